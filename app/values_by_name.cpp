#include "app/values_by_name.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

#include "app/board_access.h"
#include "app/cpu_register_names.h"
#include "app/value_formats.h"
#include "assembler/expression.h"
#include "engine/family_record.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/letter_case.h"
#include "platform/message_box.h"

namespace {

constexpr std::uint32_t kMaxStringCharacters = 20;

std::string HexAddressText(const char* format, std::uint32_t address) {
  char text[48];
  std::snprintf(text, sizeof text, format, address & 0xFFFF);
  return text;
}

// The open microcomputer document's board while real 9S12 mode has it connected, else null.
BoardLinkPort* BoardInUse() {
  BoardLinkPort* board = OpenBoardLink();
  return IsReal9S12Mode() && board && board->IsBoardConnected() ? board : nullptr;
}

// Brings count bytes from the board into the memory image first (real 9S12 mode); a failed read
// is logged and the image shows what it holds.
void RefreshFromBoard(std::uint32_t address, std::uint32_t count, bool viewBox) {
  BoardLinkPort* board = BoardInUse();
  if (!board) return;
  if (viewBox) board->AddViewBoxRange(address & 0xFFFF, count);
  if (!board->ReadBoardMemory(address & 0xFFFF, count))
    LogError(HexAddressText("Unable to read 9S12 at $%04X\n", address));
}

// count bytes, or count big-endian words, from address; false when a byte is not mapped.
bool ReadValues(std::uint32_t address, std::uint32_t count, bool bytes,
                std::vector<std::uint32_t>& values) {
  const std::uint32_t width = bytes ? 1 : 2;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t value = 0;
    for (std::uint32_t b = 0; b < width; ++b) {
      std::uint8_t byte = 0;
      if (!PeekByte((address + i * width + b) & 0xFFFF, byte)) return false;
      value = value * 256 + byte;
    }
    values.push_back(value);
  }
  return true;
}

// A text in memory: ends at 0 or $04; at most 20 characters, a 21st shows as ">>>".
std::string StringAt(std::uint32_t address) {
  std::string text = "\"";
  for (std::uint32_t i = 0;; ++i) {
    RefreshFromBoard(address + i, 1, false);
    std::uint8_t byte = 0;
    if (!PeekByte((address + i) & 0xFFFF, byte)) return "***";
    if (byte == 0 || byte == 0x04) break;
    if (i == kMaxStringCharacters) {
      text += ">>>";
      break;
    }
    text += byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '.';
  }
  return text + "\"";
}

// A format code with its repeat count and sign taken off ("+v" and "-v" mark a signed value).
struct ValueFormat {
  std::uint32_t count;
  std::string code;
  bool isSigned = false;
};

ValueFormat TakeFormatApart(std::string_view format) {
  const SplitFormat split = SplitRepeatCount(format);
  ValueFormat out{split.count, split.code};
  if (out.code == "v" || out.code == "V") out.count = 1;
  if (out.code.size() == 2 && (out.code[0] == '+' || out.code[0] == '-') &&
      (out.code[1] == 'v' || out.code[1] == 'V')) {
    out.code.erase(0, 1);
    out.count = 1;
    out.isSigned = true;
  }
  return out;
}

bool IsValueCode(std::string_view code) { return code == "v" || code == "V"; }
bool IsStringCode(std::string_view code) { return code == "s" || code == "S"; }

// The text of step 4 for a value (a register's or an expression's) and the values read.
std::string TextByCode(const ValueFormat& f, std::uint32_t value,
                       const std::vector<std::uint32_t>& values) {
  if (IsStringCode(f.code)) return StringAt(value);
  if (f.code == "a" || f.code == "A") return "asmbly..";
  if (f.code == "v") return FormatValue(value, f.isSigned ? "+D" : "D");
  if (f.code == "V") return FormatValue(value, f.isSigned ? "+H" : "H");
  return FormatValues(values, f.code);
}

// The format as the register shows it.
ValueFormat RegisterFormat(const CpuRegisterName& reg, ValueFormat f) {
  switch (reg.width) {
    case RegisterWidth::Byte:
      f.code = NormalizeByteFormat(f.code);
      break;
    case RegisterWidth::Word:
      // "v" and "V" show the register's own value, "s" and "S" the text it points at.
      if (!IsValueCode(f.code)) f.code = platform::UpperCase(f.code);
      break;
    case RegisterWidth::ConditionCode:
      f.code = f.code.empty() || IsValueCode(f.code) || IsStringCode(f.code)
                   ? "cc"
                   : NormalizeByteFormat(f.code);
      break;
    case RegisterWidth::BitField:
      if (IsStringCode(f.code)) f.code = "h";
      break;
  }
  return f;
}

std::string RegisterValueText(const CpuRegisterName& reg, const ValueFormat& f) {
  const std::uint32_t value = reg.read();
  const std::uint32_t one[] = {value};
  std::vector<std::uint32_t> values(one, one + 1);
  return TextByCode(RegisterFormat(reg, f), value, values);
}

bool IsConditionCodeCode(std::string_view code) { return code == "cc" || code == "CC"; }

}  // namespace

bool ResolveRegisterEntry(std::string_view name, std::string_view format,
                          ResolvedRegisterEntry& out) {
  const CpuRegisterName* reg = FindCpuRegisterName(name);
  if (reg == nullptr) return false;
  const ValueFormat f = RegisterFormat(*reg, TakeFormatApart(format));
  if (IsStringCode(f.code)) return false;
  out = {reg, f.code, f.isSigned, GetCpuFamily()};
  return true;
}

std::string ResolvedRegisterText(const ResolvedRegisterEntry& entry, std::uint32_t value) {
  if (IsConditionCodeCode(entry.code))
    return ConditionCodeLetters(static_cast<std::uint8_t>(value), entry.family);
  const ValueFormat f{1, entry.code, entry.isSigned};
  const std::uint32_t one[] = {value};
  std::vector<std::uint32_t> values(one, one + 1);
  return TextByCode(f, value, values);
}

bool IsCpuRegisterName(std::string_view name) { return FindCpuRegisterName(name) != nullptr; }

std::string LookupValueByName(std::string_view name, std::string_view format) {
  const ValueFormat f = TakeFormatApart(format);
  if (const CpuRegisterName* reg = FindCpuRegisterName(name)) return RegisterValueText(*reg, f);

  std::int32_t address = 0;
  if (!EvaluateExpression(name, address, 0)) return "not defined";
  std::vector<std::uint32_t> values;
  if (!IsValueCode(f.code) && !IsStringCode(f.code)) {
    const bool bytes = HasByteFormat(f.code);
    const std::uint32_t byteCount = f.count * (bytes ? 1 : 2);
    RefreshFromBoard(static_cast<std::uint32_t>(address), byteCount, true);
    if (!ReadValues(static_cast<std::uint32_t>(address), f.count, bytes, values))
      return bytes ? "***" : "*****";
  }
  return TextByCode(f, static_cast<std::uint32_t>(address), values);
}

std::string FormatMemoryValue(std::string_view addressText, std::string_view format) {
  ValueFormat f = TakeFormatApart(format);
  static constexpr std::string_view kShownAsHex[] = {"v", "V", "s", "S", "a", "A"};
  for (std::string_view code : kShownAsHex)
    if (f.code == code) f.code = "h";
  std::int32_t address = 0;
  if (!EvaluateExpression(addressText, address, 0)) return "Address not defined";
  const bool bytes = HasByteFormat(f.code);
  RefreshFromBoard(static_cast<std::uint32_t>(address), f.count * (bytes ? 1 : 2), false);
  std::vector<std::uint32_t> values;
  if (!ReadValues(static_cast<std::uint32_t>(address), f.count, bytes, values))
    return bytes ? "***" : "*****";
  return FormatValuesPadded(values, f.code);
}

namespace {

// The bit of a condition-code letter (upper case; '1' for a bit that always reads 1) in the
// family's letters, bit 7 first; 0 when the family has no such letter.
std::uint8_t CcrBit(std::string_view letters, char letter) {
  const std::size_t at = letters.find(letter);
  return at < 8 ? static_cast<std::uint8_t>(0x80u >> at) : 0;
}

// Applies condition-code letters to ccr; false on a character that is no letter of the family
// (a '1' passes where the family has bits that always read 1).
bool ApplyCcrLetters(std::string_view data, std::string_view letters, std::uint8_t& ccr) {
  for (char c : data) {
    if (c == '1' && CcrBit(letters, '1') != 0) continue;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::uint8_t bit = upper == '1' ? 0 : CcrBit(letters, upper);
    if (bit == 0) return false;
    if (c == upper) {
      ccr |= bit;
    } else {
      ccr &= static_cast<std::uint8_t>(~bit);
    }
  }
  return true;
}

// The bits that always read 1.
std::uint8_t CcrFixedBits(std::string_view letters) {
  std::uint8_t bits = 0;
  for (std::size_t i = 0; i < letters.size() && i < 8; ++i)
    if (letters[i] == '1') bits |= static_cast<std::uint8_t>(0x80u >> i);
  return bits;
}

// The first value of a value list; false when the data is none (or an empty one).
bool FirstValue(std::string_view data, std::int32_t& first, std::uint32_t& count,
                std::array<std::int32_t, kMaxListValues>& values) {
  if (!ParseValueList(data, count, values) || count == 0) return false;
  first = values[0];
  return true;
}

void WriteBoardRegister(int which) {
  BoardLinkPort* found = BoardInUse();
  if (!found) return;
  BoardLinkPort& board = *found;
  switch (which) {
    case kBoardA:
      board.WriteBoardA();
      break;
    case kBoardB:
      board.WriteBoardB();
      break;
    case kBoardD:
      board.WriteBoardD();
      break;
    case kBoardX:
      board.WriteBoardX();
      break;
    case kBoardY:
      board.WriteBoardY();
      break;
    case kBoardPc:
      board.WriteBoardPc();
      break;
    case kBoardSp:
      board.WriteBoardRegisters();
      break;
    case kBoardCcr:
      board.WriteBoardCcr();
      break;
    default:
      break;
  }
}

std::uint32_t WriteConditionCodes(std::string_view data) {
  const std::string_view letters = SelectedFamily().ccrLetters;
  std::array<std::int32_t, kMaxListValues> values{};
  std::uint32_t count = 0;
  std::int32_t first = 0;
  std::uint8_t ccr = GetRegCCR();
  if (FirstValue(data, first, count, values)) {
    ccr = static_cast<std::uint8_t>(first);
  } else if (!ApplyCcrLetters(data, letters, ccr)) {
    platform::ShowMessageBox(kNotValidCcrValue);
    return 0;
  }
  // The fixed bits of the smaller cores always read as 1.
  ccr |= CcrFixedBits(letters);
  SetRegCCR(ccr);
  // (Real 9S12 mode, the only one with a board, runs CPU12 parts alone.)
  WriteBoardRegister(kBoardCcr);
  return 1;
}

}  // namespace

std::uint32_t WriteRegisterOrMemory(std::string_view name, std::string_view format,
                                    std::string_view data) {
  if (format == "v" || format == "V") return 1;
  const CpuRegisterName* reg = FindCpuRegisterName(name);
  if (reg && reg->width == RegisterWidth::ConditionCode) return WriteConditionCodes(data);

  std::array<std::int32_t, kMaxListValues> values{};
  std::uint32_t count = 0;
  if (reg) {
    std::int32_t first = 0;
    if (!FirstValue(data, first, count, values)) {
      platform::ShowMessageBox(kDataFieldInvalid);
      return 0;
    }
    // The low CCR bits are changed on the board's own CCR.
    BoardLinkPort* board = BoardInUse();
    if (reg->width == RegisterWidth::BitField && board) board->ReadBoardRegisters();
    reg->write(static_cast<std::uint32_t>(first));
    WriteBoardRegister(reg->boardRegister);
    return 1;
  }

  std::int32_t address = 0;
  if (!EvaluateExpression(name, address, 0)) {
    platform::ShowMessageBox(kAddressFieldInvalid);
    return 0;
  }
  if (!ParseValueList(data, count, values) || count == 0) {
    platform::ShowMessageBox(kDataFieldInvalid);
    return 0;
  }
  const bool bytes = HasByteFormat(format);
  const std::uint32_t start = static_cast<std::uint32_t>(address) & 0xFFFF;
  std::uint32_t written = 0;
  bool mapped = true;
  for (std::uint32_t i = 0; i < count && mapped; ++i) {
    const std::uint32_t v = static_cast<std::uint32_t>(values[i]);
    std::uint8_t parts[2] = {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    for (std::uint8_t byte : bytes ? std::span(parts + 1, 1) : std::span(parts, 2)) {
      if (!PokeByte((start + written) & 0xFFFF, byte)) {
        platform::ShowMessageBox(kMemoryAddressDoesNotExist);
        mapped = false;
        break;
      }
      ++written;
    }
  }
  BoardLinkPort* board = written > 0 ? BoardInUse() : nullptr;
  if (board && !board->WriteBoardMemory(start, written))
    LogError(HexAddressText("Unable to write 9S12 at $%04X\n", start));
  return 0;
}

std::string FormatViewBoxEntry(std::string_view name, std::string_view format) {
  const bool shownAsValue = !IsCpuRegisterName(name) && IsValueCode(TakeFormatApart(format).code);
  return std::string(name) + (shownAsValue ? "~" : "=") + LookupValueByName(name, format);
}
