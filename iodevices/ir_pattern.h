// The IR remote's key patterns: pattern lines ("Pattern K=" bits and macro letters) and macro
// lines ("Macro X=" bits), each with an optional comment after ';'.
#pragma once

#include <functional>
#include <string>

// The key's pattern expanded into '0' and '1'; each problem goes to the sink. Linear in the text.
std::string ExpandIrPatternText(const std::string& text, const std::string& label,
                                const std::function<void(const std::string&)>& message);
