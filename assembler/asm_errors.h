// The short error text and the explanation of the last operand or expression. Only the short
// text decides whether an error is present; the explanation may hold text without it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

void ClearAsmErrors();
std::size_t GetAsmErrorLength();
std::string GetAsmErrorText();
std::string GetAsmErrorDetail();

// Every error text is cut at this length and ends in "..." then, so that a hostile line costs
// memory and time in proportion to its length.
inline constexpr std::size_t kMaxErrorText = 1000;
// The text itself, or its first part ending in "..." when it is longer than kMaxErrorText.
std::string BoundedErrorText(std::string_view text);

// Writers used by the expression evaluator; what passes kMaxErrorText is cut.
void AppendAsmErrorText(std::string_view text);
void AppendAsmErrorDetail(std::string_view text);
void SetAsmErrorText(std::string_view text);
void SetAsmErrorDetail(std::string_view text);
void InsertAsmErrorDetail(std::size_t at, std::string_view text);
// Removes the trailing ", " that every piece of the short text ends with (a cut text keeps its
// "...").
void TrimAsmErrorText();
