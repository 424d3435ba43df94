// The operands that store characters and value lists: the lists of fcb, fdb, dc.l and their
// kin, the string of fcc, and the characters of strings and character constants. Pass 1 sizes a
// line with these and pass 2 encodes it with them, so the two passes cannot disagree on a size.
// Nothing here allocates: both passes run them on every data line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A source character as the assembler stores it: one byte, its Windows-1252 code, which is the
// character the program document and the listing show. Lines are UTF-8 (a byte that starts no
// valid UTF-8 sequence is a Windows-1252 character of its own, as everywhere in the program).
struct StoredCharacter {
  std::size_t length = 1;  // bytes the character takes in the line
  std::uint8_t byte = 0;   // its code; 0 when the code page has no such character
  bool coded = true;       // the code page has the character
};

StoredCharacter ReadWideStoredCharacter(std::string_view text, std::size_t at);

// The character at byte at (below text.size()).
inline StoredCharacter ReadStoredCharacter(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {1, byte, true};
  return ReadWideStoredCharacter(text, at);
}

// Characters of text, which is the number of bytes they are stored as.
std::uint32_t StoredLength(std::string_view text);

// One item of a constant list. A string item opens with '"', '\'' or '\\' and runs to the next
// same character or the end of the operand; a value item runs to the next ',' or the end. A
// ',' after an item is skipped, so "1,,2" holds three items (the middle one empty, value 0) and
// "1," one.
struct ConstantItem {
  enum class Kind { kValue, kString };
  Kind kind = Kind::kValue;
  // Bytes [start, end) of the operand: a value item's text (empty for an empty item); a string
  // item's characters, without its delimiters.
  std::size_t start = 0;
  std::size_t end = 0;
  bool closed = false;  // a string item ended by its delimiter
};

class ConstantList {
 public:
  explicit ConstantList(std::string_view operand) : operand_(operand) {}
  // The next item; false after the last.
  bool Next(ConstantItem& item);
  std::string_view Text(const ConstantItem& item) const {
    return operand_.substr(item.start, item.end - item.start);
  }

 private:
  std::string_view operand_;
  std::size_t at_ = 0;
};

// The bytes a constant line stores with itemSize bytes per value item (1, 2 or 4).
std::uint32_t ConstantListSize(std::string_view operand, std::uint32_t itemSize);

// The operand of fcc: a string between two equal delimiters, any character.
struct FccString {
  enum class Form { kString, kTooShort, kUnequalDelimiters };
  Form form = Form::kTooShort;
  std::size_t start = 0;  // bytes [start, end) of the operand: the characters between
  std::size_t end = 0;
};
FccString CutFccString(std::string_view operand);

// The error of a character that has no Windows-1252 code: the short text, which names the
// character and its code point (to which the callers add their separator), and its explanation.
// When the source is a file read as UTF-8 the short text says why it was, since such a file may be
// Windows-1252 whose accented bytes pass for UTF-8 by chance ($DF $93, s-sharp and an opening
// quote, read as U+07D3).
std::string UncodedCharacterText(std::string_view character);
inline constexpr const char* kReadAsUtf8Note =
    "; the file was read as UTF-8 because all of it is valid UTF-8";
// The character of a character constant ('c', perhaps after blanks and a sign) that has no
// code, which is why the constant fails; empty for any other text.
std::string_view UncodedConstantCharacter(std::string_view valueText);
inline constexpr const char* kUncodedCharacterDetail =
    "Each character of a string or a character constant is stored as one byte, its "
    "Windows-1252 code.\n";
