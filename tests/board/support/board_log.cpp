/*
 * Attaches a view to a log document, registers that document on construction and unregisters it on
 * destruction, and recovers coloured lines by selecting into the view's text.
 */
#include "tests/board/support/board_log.h"

#include "engine/log_and_history.h"
#include "output/window_roles.h"

BoardLog::BoardLog() {
  doc_.AddView(&view_);
  RegisterLogView(&doc_);
}

void BoardLog::Register() { RegisterLogView(&doc_); }

BoardLog::~BoardLog() { UnregisterLogView(&doc_); }

std::vector<ColouredLine> BoardLog::Lines() {
  std::vector<ColouredLine> lines;
  const std::string text = view_.GetText();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    // The colour comes from a one-character selection, so reading the lines moves the view's
    // selection. An empty line reports its line break's colour.
    view_.SetSel(static_cast<long>(start), static_cast<long>(start + 1));
    const platform::ColorRef colour = view_.GetSelectionCharFormat().crTextColor;
    const char letter = colour == kColorRed ? 'r' : colour == kColorBlue ? 'b' : colour == kColorBlack ? 'k' : '?';
    lines.emplace_back(letter, text.substr(start, end - start));
    start = end;
  }
  return lines;
}
