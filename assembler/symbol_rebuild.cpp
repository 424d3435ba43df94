#include "assembler/symbol_rebuild.h"

#include <string>
#include <string_view>

#include "assembler/register_names.h"
#include "assembler/symbol_table.h"
#include "assembler/utf8_text.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "platform/rich_text.h"
#include "platform/rich_text.h"

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The address in the four characters from column, when the line reaches past them and they
// are all hex digits.
bool AddressAt(std::string_view line, std::size_t column, std::uint32_t& address) {
  if (Utf8Length(line) <= column + 4) return false;
  const std::string_view digits = line.substr(Utf8ByteOffset(line, column));
  address = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const int digit = k < digits.size() ? HexDigitValue(digits[k]) : -1;
    if (digit < 0) return false;
    address = address * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

// The symbol characters from column on.
std::string LabelAt(std::string_view line, std::size_t column) {
  const std::size_t start = Utf8ByteOffset(line, column);
  std::size_t end = start;
  while (end < line.size() && IsSymbolChar(static_cast<unsigned char>(line[end]))) ++end;
  return std::string(line.substr(start, end - start));
}

}  // namespace

void RebuildSymbolTable() {
  platform::RichTextControl* listing = GetListingControl();
  if (listing == nullptr) return;
  ClearSymbolTable();
  LoadRegisterNames();

  const std::size_t addressColumn = GetListingAddressColumn();
  const std::size_t labelColumn = GetListingLabelColumn();
  const long lineCount = listing->GetLineCount();
  std::string pending;
  for (long index = 0; index < lineCount; ++index) {
    // Lines are read whole; the line break counts as a character, as it does in the window.
    std::string line = listing->GetLine(index);
    if (index + 1 < lineCount) line += '\n';
    const bool reachesLabel = Utf8Length(line) > labelColumn;
    std::uint32_t address = 0;
    if (AddressAt(line, addressColumn, address)) {
      if (reachesLabel) DefineSymbol(LabelAt(line, labelColumn), address);
      DefineSymbol(pending, address);
      pending.clear();
    } else if (reachesLabel) {
      pending = LabelAt(line, labelColumn);
    }
  }
}
