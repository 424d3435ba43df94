#include <array>

#include "iodevices/ir_pattern.h"

namespace {

constexpr const char* kExample = "10110011001";

// Ends a pattern or a macro: a byte below '0' as a signed char (line ends, tabs, and every byte
// from $80 up), or a comment.
bool EndsBits(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < '0' || byte >= 0x80 || c == ';';
}

// A macro is read once per expansion however often the pattern uses it, so the work stays
// linear in the text.
struct MacroBits {
  bool read = false, found = false, bad = false;
  std::string bits;
};

void ReadMacro(const std::string& text, const std::string& head, MacroBits& macro) {
  macro.read = true;
  const std::size_t at = text.find(head);
  if (at == std::string::npos) return;
  macro.found = true;
  for (std::size_t j = at + head.size(); j < text.size(); ++j) {
    const char m = text[j];
    if (m == '0' || m == '1') {
      macro.bits += m;
    } else if (m == ' ' || m == ',') {
      continue;
    } else if (EndsBits(m)) {
      return;
    } else {
      macro.bad = true;
      macro.bits.clear();
      return;
    }
  }
}

}  // namespace

std::string ExpandIrPatternText(const std::string& text, const std::string& label,
                                const std::function<void(const std::string&)>& message) {
  std::string result;
  if (label.empty()) return result;
  std::array<MacroBits, 256> macros;
  const std::string head = "Pattern " + label + "=";
  const std::size_t found = text.find(head);
  if (found == std::string::npos) {
    message("There is no pattern for " + label + ". E.g.,\n" + head + kExample);
    return result;
  }
  for (std::size_t i = found + head.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (c == '0' || c == '1') {
      result += c;
      continue;
    }
    if (c == ' ' || c == ',') continue;
    if (EndsBits(c)) break;
    const std::string macroHead = std::string("Macro ") + c + "=";
    MacroBits& macro = macros[static_cast<unsigned char>(c)];
    if (!macro.read) ReadMacro(text, macroHead, macro);
    if (!macro.found) {
      message(std::string("There is no Macro definition for ") + c + ". E.g.,\n" + head +
              kExample);
      continue;
    }
    if (macro.bad) {
      message(std::string("The Macro Definition for ") + c + " has an error\n" +
              "Macro definitions should only contain 0 and 1" + ". E.g.,\n" + macroHead + kExample);
      continue;
    }
    result += macro.bits;
  }
  return result;
}
