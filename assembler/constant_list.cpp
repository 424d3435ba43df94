/*
 * Cuts the operands of data lines into items and characters and counts the bytes they are stored
 * as. Positions are bytes of the UTF-8 operand while sizes count characters, so a two-byte letter
 * advances the position by two but the size by one. All walks step through ReadStoredCharacter,
 * which keeps sizing and cutting in agreement on where a character starts.
 */
#include "assembler/constant_list.h"

#include <cstdio>
#include <optional>

#include "assembler/assembler_state.h"
#include "platform/program_character.h"
#include "platform/windows1252.h"

namespace {

bool IsStringOpener(char c) { return c == '"' || c == '\'' || c == '\\'; }

// The byte where the last character of text (not empty) starts.
std::size_t LastCharacterStart(std::string_view text) {
  // No character of more than one byte holds an ASCII byte.
  if (static_cast<unsigned char>(text.back()) < 0x80) return text.size() - 1;
  // The walk starts at the front because a byte that belongs to no valid sequence is a character
  // of its own, which cannot be told by looking at the last byte alone.
  std::size_t at = 0;
  for (std::size_t k = 0; k < text.size();) {
    at = k;
    k += ReadStoredCharacter(text, k).length;
  }
  return at;
}

}  // namespace

// The length is set even for a character without a code, so callers can step past it. Code points
// above $FFFF are ruled out first, since the cast to char16_t would cut them to a different
// character.
StoredCharacter ReadWideStoredCharacter(std::string_view text, std::size_t at) {
  const platform::ProgramCharacter character = platform::ReadProgramCharacter(text, at);
  StoredCharacter stored;
  stored.length = character.length;
  const auto code = character.codePoint <= 0xFFFF
                        ? platform::ToWindows1252Byte(static_cast<char16_t>(character.codePoint))
                        : std::nullopt;
  stored.coded = code.has_value();
  stored.byte = code.value_or(0);
  return stored;
}

std::uint32_t StoredLength(std::string_view text) {
  std::uint32_t count = 0;
  for (std::size_t k = 0; k < text.size(); ++count) k += ReadStoredCharacter(text, k).length;
  return count;
}

// For "ab",5 the first call returns bytes 1 to 3 as a string and moves at_ past the quote and the
// comma; the second returns the value 5. An unclosed string leaves at_ one past the end, which is
// why the first test uses >=.
bool ConstantList::Next(ConstantItem& item) {
  if (at_ >= operand_.size()) return false;
  const char first = operand_[at_];
  if (IsStringOpener(first)) {
    const std::size_t close = operand_.find(first, at_ + 1);
    item.kind = ConstantItem::Kind::kString;
    item.start = at_ + 1;
    item.closed = close != std::string_view::npos;
    item.end = item.closed ? close : operand_.size();
    at_ = item.end + 1;
  } else {
    const std::size_t comma = operand_.find(',', at_);
    item.kind = ConstantItem::Kind::kValue;
    item.start = at_;
    item.end = comma == std::string_view::npos ? operand_.size() : comma;
    item.closed = false;
    at_ = item.end;
  }
  if (at_ < operand_.size() && operand_[at_] == ',') ++at_;
  return true;
}

// With itemSize 2 the operand "ab",5 takes 2 + 2 = 4 bytes: strings ignore itemSize.
std::uint32_t ConstantListSize(std::string_view operand, std::uint32_t itemSize) {
  ConstantList list(operand);
  ConstantItem item;
  std::uint32_t size = 0;
  while (list.Next(item)) {
    size += item.kind == ConstantItem::Kind::kString ? StoredLength(list.Text(item)) : itemSize;
  }
  return size;
}

FccString CutFccString(std::string_view operand) {
  FccString fcc;
  if (operand.empty()) return fcc;
  const std::size_t firstLength = ReadStoredCharacter(operand, 0).length;
  const std::size_t last = LastCharacterStart(operand);
  // A single character is both first and last, so last is 0 here. Two equal delimiters alone pass
  // and give an empty string.
  if (last < firstLength) return fcc;  // fewer than two characters
  if (operand.substr(0, firstLength) != operand.substr(last)) {
    fcc.form = FccString::Form::kUnequalDelimiters;
    return fcc;
  }
  fcc.form = FccString::Form::kString;
  fcc.start = firstLength;
  fcc.end = last;
  return fcc;
}

std::string UncodedCharacterText(std::string_view character) {
  // The code point names the characters that show nothing (U+FEFF) or look like others.
  char codePoint[16];
  std::snprintf(codePoint, sizeof codePoint, " (U+%04X)",
                static_cast<unsigned>(platform::ReadProgramCharacter(character, 0).codePoint));
  std::string text = std::string(character) + codePoint + " has no Windows-1252 code";
  if (Assembler().sourceIsUtf8File) text += kReadAsUtf8Note;
  return text;
}

std::string_view UncodedConstantCharacter(std::string_view valueText) {
  const std::size_t quote = valueText.find('\'');
  // Requires at least one byte and a closing quote behind the opening one.
  if (quote == std::string_view::npos || quote + 2 >= valueText.size()) return {};
  const StoredCharacter character = ReadStoredCharacter(valueText, quote + 1);
  // The closing quote must directly follow the character and end the text: with the quote at 0 and
  // a three-byte character the text must be 5 bytes long.
  if (character.coded || quote + character.length + 2 != valueText.size() ||
      valueText.back() != '\'')
    return {};
  return valueText.substr(quote + 1, character.length);
}
