/*
 * Holds the short error text and its explanation in the shared Assembler() state and keeps both
 * within kMaxErrorText. Appends and inserts go through AppendBounded on the stored string, while
 * the setters replace it with a bounded copy.
 */
#include "assembler/asm_errors.h"

#include "assembler/assembler_state.h"

void ClearAsmErrors() {
  Assembler().asmErrorText.clear();
  Assembler().asmErrorDetail.clear();
}

std::size_t GetAsmErrorLength() { return Assembler().asmErrorText.size(); }
std::string GetAsmErrorText() { return Assembler().asmErrorText; }
std::string GetAsmErrorDetail() { return Assembler().asmErrorDetail; }

namespace {

constexpr std::string_view kCut = "...";

// Appends what fits of text; once cut, the text takes nothing more.
void AppendBounded(std::string& to, std::string_view text) {
  if (to.size() + text.size() <= kMaxErrorText) {
    to += text;
    return;
  }
  // With the limit at 1000, a text of 990 characters given 20 more takes 7 of them and "...",
  // which makes 1000. One of 998 has no room for the mark, so its end from position 997 is
  // overwritten instead.
  if (to.size() > kMaxErrorText - kCut.size() || to.ends_with(kCut)) {
    if (!to.ends_with(kCut)) to.replace(kMaxErrorText - kCut.size(), std::string::npos, kCut);
    return;
  }
  to += text.substr(0, kMaxErrorText - kCut.size() - to.size());
  to += kCut;
}

}  // namespace

std::string BoundedErrorText(std::string_view text) {
  std::string bounded;
  AppendBounded(bounded, text);
  return bounded;
}

void AppendAsmErrorText(std::string_view text) { AppendBounded(Assembler().asmErrorText, text); }
void AppendAsmErrorDetail(std::string_view text) {
  AppendBounded(Assembler().asmErrorDetail, text);
}
void SetAsmErrorText(std::string_view text) { Assembler().asmErrorText = BoundedErrorText(text); }
void SetAsmErrorDetail(std::string_view text) {
  Assembler().asmErrorDetail = BoundedErrorText(text);
}

// The tail is taken off and appended again after the new text, so an overflow costs the tail
// first. A position at or past the end is a plain append.
void InsertAsmErrorDetail(std::size_t at, std::string_view text) {
  std::string& detail = Assembler().asmErrorDetail;
  if (at >= detail.size()) return AppendBounded(detail, text);
  std::string tail = detail.substr(at);
  detail.erase(at);
  AppendBounded(detail, text);
  AppendBounded(detail, tail);
}

void TrimAsmErrorText() {
  std::string& text = Assembler().asmErrorText;
  if (text.ends_with(", ")) text.erase(text.size() - 2);
}
