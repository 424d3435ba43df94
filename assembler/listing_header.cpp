/*
 * Joins the notice, the program title and a time stamp into one line. The stamp comes from a clock
 * function held in the shared assembler state, so a replacement stays in force until
 * SetListingClock is called again.
 */
#include "assembler/listing_header.h"

#include <QLocale>

#include "assembler/assembler_state.h"
#include "assembler/listing_texts.h"
#include "engine/front_end_values.h"

void SetListingClock(std::function<QDateTime()> clock) {
  Assembler().localClock = std::move(clock);
}

std::string ListingTimeText() {
  const auto& clock = Assembler().localClock;
  // One reading supplies both parts, so date and time cannot straddle midnight.
  const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
  const QLocale locale;
  return (locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
          locale.toString(now.time(), QLocale::ShortFormat))
      .toStdString();
}

std::string ListingHeaderText() {
  return kListingNotice + GetProgramTitle() + ListingTimeText() + "\n";
}
