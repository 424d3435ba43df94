// The format codes in which registers and memory are shown and typed ("h", "+d", "4h", "cc",
// ...): an optional repeat count, then the code. A code with a lower-case letter shows bytes;
// any other shows 16-bit words (high byte first in memory).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A format split into its repeat count and its code: a leading digit counts only when more
// characters follow it ("0" is 10, "1" is 16, "2".."9" themselves); else the count is 1.
struct SplitFormat {
  std::uint32_t count = 1;
  std::string code;
};
SplitFormat SplitRepeatCount(std::string_view format);

// The display form (View Box): values separated by ",". code has no repeat count.
std::string FormatValues(std::span<const std::uint32_t> values, std::string_view code);
// The column form (stack window's Memory Box): fixed widths, values separated by a blank.
std::string FormatValuesPadded(std::span<const std::uint32_t> values, std::string_view code);
// One value of each form.
std::string FormatValue(std::uint32_t value, std::string_view code);
std::string FormatValuePadded(std::uint32_t value, std::string_view code);

// The condition-code letters of the selected family: upper case for a bit that is 1.
std::string ConditionCodeLetters(std::uint8_t ccr, std::uint32_t family);

// "v", "V", "s", "S" and the empty code become "h"; any other code is lower-cased.
std::string NormalizeByteFormat(std::string_view format);
// True when the format holds a lower-case letter.
bool HasByteFormat(std::string_view format);
// Memory bytes that the format shows: the repeat count, doubled for a word format (first
// letter after the count upper-case); 1 for an empty code, a lone digit or no letter at all.
std::uint32_t FormatByteCount(std::string_view format);
