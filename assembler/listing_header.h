// The header line of a listing: notice, program title, local date and time.
#pragma once

#include <QDateTime>
#include <functional>
#include <string>

// Replaces the clock of the header (tests fix the time); an empty function restores the
// machine's clock.
void SetListingClock(std::function<QDateTime()> clock);
// The date and the time of the clock in the default locale's short formats, date first.
std::string ListingTimeText();
// The whole header line, "\n" included.
std::string ListingHeaderText();
