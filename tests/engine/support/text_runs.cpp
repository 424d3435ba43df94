/*
 * Rebuilds a control's text as runs by selecting one character at a time and starting a new run
 * where colour or boldness changes, and prints runs for test messages.
 */
#include "tests/engine/support/text_runs.h"

#include <iomanip>

namespace enginetest {

std::ostream& operator<<(std::ostream& out, const TextRun& run) {
  // std::hex stays set on a stream, so std::dec is put back for whatever is printed next.
  return out << "{\"" << run.text << "\", 0x" << std::hex << std::setw(6) << std::setfill('0')
             << run.color << std::dec << (run.bold ? ", bold}" : ", plain}");
}

std::vector<TextRun> ReadRuns(platform::RichTextControl& control) {
  std::vector<TextRun> runs;
  const std::string text = control.GetText();
  for (long i = 0; i < static_cast<long>(text.size()); ++i) {
    // A line break takes the format of the text before it; windows may store it apart.
    if (text[static_cast<std::size_t>(i)] == '\n' && !runs.empty()) {
      runs.back().text += '\n';
      continue;
    }
    control.SetSel(i, i + 1);
    const platform::CharFormat format = control.GetSelectionCharFormat();
    const bool bold = (format.dwEffects & platform::kEffectBold) != 0;
    // The first character opens a run, even a line break, since there is no earlier run for it to
    // join.
    if (runs.empty() || runs.back().color != format.crTextColor || runs.back().bold != bold) {
      runs.push_back({std::string(), format.crTextColor, bold});
    }
    runs.back().text += text[static_cast<std::size_t>(i)];
  }
  return runs;
}

}  // namespace enginetest
