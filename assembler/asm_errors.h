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

// Writers used by the expression evaluator.
void AppendAsmErrorText(std::string_view text);
void AppendAsmErrorDetail(std::string_view text);
void SetAsmErrorText(std::string_view text);
void SetAsmErrorDetail(std::string_view text);
// Removes the trailing ", " that every piece of the short text ends with.
void TrimAsmErrorText();
