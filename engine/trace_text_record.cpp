/*
 * Builds a trace text as a list of pieces, either literal runs or numbers kept with their form,
 * and turns it into characters when it is rendered. The literal characters lie back to back in one
 * buffer and a literal piece stores only its length, so a reader walks the pieces in order and
 * keeps a running offset. A final newline is held apart as a flag and becomes a literal character
 * once something follows it. Numbers are formatted through a table indexed by their form. Text
 * beyond the capacity is cut or dropped without a report.
 */
#include "engine/trace_text_record.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

enum class NumberStyle : std::uint8_t {
  kDecimal,         // %d
  kNegatedDecimal,  // %d of the negated value (the decrement forms print a positive count)
  kHex2,            // %02X
  kHex4,            // %04X
};

// A number prints as prefix, digits, suffix: kPreDecX with the value -3 gives "3,-X".
struct TraceNumberForm {
  const char* prefix;
  NumberStyle style;
  const char* suffix;
};

// Indexed by TraceNumber.
constexpr TraceNumberForm kTraceNumberForms[] = {
    {"#$", NumberStyle::kHex2, ""},              // kImm8
    {"#$", NumberStyle::kHex4, ""},              // kImm16
    {"#", NumberStyle::kDecimal, ""},            // kImmDecimal
    {"", NumberStyle::kDecimal, ""},             // kDecimal
    {"$", NumberStyle::kHex2, ""},               // kAddr8
    {"$", NumberStyle::kHex4, ""},               // kAddr16
    {"", NumberStyle::kDecimal, ",X"},           // kIndexedX
    {"", NumberStyle::kDecimal, ",Y"},           // kIndexedY
    {"", NumberStyle::kDecimal, ",SP"},          // kIndexedSP
    {"", NumberStyle::kDecimal, ",PC"},          // kIndexedPC
    {"[", NumberStyle::kDecimal, ",X]"},         // kIndirectX
    {"[", NumberStyle::kDecimal, ",Y]"},         // kIndirectY
    {"[", NumberStyle::kDecimal, ",SP]"},        // kIndirectSP
    {"[", NumberStyle::kDecimal, ",PC]"},        // kIndirectPC
    {"", NumberStyle::kDecimal, ",+X"},          // kPreIncX
    {"", NumberStyle::kNegatedDecimal, ",-X"},   // kPreDecX
    {"", NumberStyle::kDecimal, ",X+"},          // kPostIncX
    {"", NumberStyle::kNegatedDecimal, ",X-"},   // kPostDecX
    {"", NumberStyle::kDecimal, ",+Y"},          // kPreIncY
    {"", NumberStyle::kNegatedDecimal, ",-Y"},   // kPreDecY
    {"", NumberStyle::kDecimal, ",Y+"},          // kPostIncY
    {"", NumberStyle::kNegatedDecimal, ",Y-"},   // kPostDecY
    {"", NumberStyle::kDecimal, ",+SP"},         // kPreIncSP
    {"", NumberStyle::kNegatedDecimal, ",-SP"},  // kPreDecSP
    {"", NumberStyle::kDecimal, ",SP+"},         // kPostIncSP
    {"", NumberStyle::kNegatedDecimal, ",SP-"},  // kPostDecSP
    {",#$", NumberStyle::kHex2, ""},             // kCommaImm8
    {",$", NumberStyle::kHex2, ""},              // kCommaHex2
    {",$", NumberStyle::kHex4, ""},              // kCommaHex4
};
// The table's size comes from its rows, so a form added without a row stops the build. The order
// is not checked and must follow the enumeration by hand.
static_assert(std::size(kTraceNumberForms) == static_cast<std::size_t>(TraceNumber::kCount));

// Appends the digits of value to out at pos; returns the new position.
std::size_t WriteNumber(NumberStyle style, std::int32_t value, char* out, std::size_t pos,
                        std::size_t end) {
  // The longest result is "-2147483648", 11 characters, so the conversions below always fit.
  char digits[16];
  char* last = digits;
  int width = 0;
  switch (style) {
    case NumberStyle::kDecimal:
      last = std::to_chars(digits, digits + sizeof digits, value).ptr;
      break;
    case NumberStyle::kNegatedDecimal:
      // In 64 bits, so that the most negative step has a positive count too.
      last = std::to_chars(digits, digits + sizeof digits, -static_cast<std::int64_t>(value)).ptr;
      break;
    case NumberStyle::kHex2:
    case NumberStyle::kHex4:
      // %X prints the 32-bit pattern of the value, upper case, zero-filled to the width.
      last =
          std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(value), 16).ptr;
      // std::to_chars writes hexadecimal letters in lower case.
      std::transform(digits, last, digits, [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
      // The width is a minimum and cuts nothing: with kHex2, 5 gives "05" but -1 gives "FFFFFFFF".
      width = style == NumberStyle::kHex2 ? 2 : 4;
      break;
  }
  const int length = static_cast<int>(last - digits);
  for (int i = length; i < width && pos < end; ++i) out[pos++] = '0';
  for (const char* p = digits; p != last && pos < end; ++p) out[pos++] = *p;
  return pos;
}

std::size_t WriteText(const char* text, char* out, std::size_t pos, std::size_t end) {
  for (; *text != '\0' && pos < end; ++text) out[pos++] = *text;
  return pos;
}

}  // namespace

std::size_t RenderTraceNumber(TraceNumber form, std::int32_t value,
                              std::array<char, TraceText::kMaxNumberChars>& out) {
  const auto index = static_cast<std::size_t>(form);
  // An index outside the table, kCount included, yields length 0 and leaves out untouched. The
  // result has no terminator, so callers must use the returned length.
  if (index >= std::size(kTraceNumberForms)) return 0;
  const TraceNumberForm& f = kTraceNumberForms[index];
  std::size_t pos = WriteText(f.prefix, out.data(), 0, out.size());
  pos = WriteNumber(f.style, value, out.data(), pos, out.size());
  return WriteText(f.suffix, out.data(), pos, out.size());
}

void TraceText::AppendLiteral(const char* text, std::size_t length) {
  const std::size_t room = kMaxChars - charCount_;
  length = std::min(length, room);
  if (length == 0) return;
  // Adjoining literals share one piece, which saves pieces; "ab" then "cd" is a single run of 4.
  if (pieceCount_ > 0 && pieces_[pieceCount_ - 1].literal) {
    pieces_[pieceCount_ - 1].value += static_cast<std::int32_t>(length);
  } else {
    // Leaves before the characters are copied, so the run lengths still add up to charCount_.
    if (pieceCount_ == kMaxPieces) return;
    pieces_[pieceCount_++] = Piece{TraceNumber::kDecimal, true, static_cast<std::int32_t>(length)};
  }
  std::memcpy(chars_.data() + charCount_, text, length);
  charCount_ = static_cast<std::uint8_t>(charCount_ + length);
}

// Must run before anything is added behind the flagged newline, or that newline would print after
// the addition.
void TraceText::MaterializeNewline() {
  if (!newline_) return;
  newline_ = false;
  AppendLiteral("\n", 1);
}

void TraceText::Append(std::string_view text) {
  // Empty text must not turn the flagged newline into a literal.
  if (text.empty()) return;
  MaterializeNewline();
  AppendLiteral(text.data(), text.size());
}

// A number takes one piece and no room in the character buffer.
void TraceText::AppendNumber(TraceNumber form, std::int32_t value) {
  MaterializeNewline();
  if (pieceCount_ == kMaxPieces) return;
  pieces_[pieceCount_++] = Piece{form, false, value};
}

void TraceText::Append(const TraceText& other) {
  // Appending to itself would change the pieces and their count while the loop reads them, so a
  // copy is read instead.
  if (&other == this) {
    const TraceText copy = other;
    Append(copy);
    return;
  }
  std::size_t offset = 0;
  for (std::size_t i = 0; i < other.pieceCount_; ++i) {
    const Piece& piece = other.pieces_[i];
    if (piece.literal) {
      MaterializeNewline();
      AppendLiteral(other.chars_.data() + offset, static_cast<std::size_t>(piece.value));
      offset += static_cast<std::size_t>(piece.value);
    } else {
      AppendNumber(piece.form, piece.value);
    }
  }
  // The other text's newline stays a flag here too, so later calls can still drop it cheaply.
  if (other.newline_) AppendNewline();
}

// A newline already flagged becomes a literal first, so two calls give two newlines.
void TraceText::AppendNewline() {
  MaterializeNewline();
  newline_ = true;
}

// Removes one character of the printed text, whichever way it is stored; an empty text stays as it
// is.
void TraceText::DropLastChar() {
  if (newline_) {
    newline_ = false;
    return;
  }
  if (pieceCount_ == 0) return;
  Piece& last = pieces_[pieceCount_ - 1];
  if (!last.literal) {
    // A number loses its last character: from here on it is plain text.
    std::array<char, kMaxNumberChars> digits;
    const std::size_t length = RenderTraceNumber(last.form, last.value, digits);
    --pieceCount_;
    // The digits join a literal run before them: "ab" followed by ",$05" becomes the run "ab,$05",
    // which the code below shortens to "ab,$0".
    AppendLiteral(digits.data(), length);
  }
  if (pieceCount_ == 0) return;
  Piece& run = pieces_[pieceCount_ - 1];
  --run.value;
  --charCount_;
  // An empty run is removed, so the last piece always has a character to give up.
  if (run.value == 0) --pieceCount_;
}

// Clears only the flag; a newline stored as a literal character stays.
TraceText TraceText::WithoutFinalNewline() const {
  TraceText copy = *this;
  copy.newline_ = false;
  return copy;
}

// The returned length excludes the terminator and may exceed what was written: "abcdef" with size
// 4 writes "abc" and returns 6. With size 0 nothing is written.
std::size_t TraceText::Render(char* out, std::size_t size) const {
  // Writes into out as far as it reaches, and counts the whole length.
  std::size_t length = 0;
  const auto put = [&](const char* text, std::size_t count) {
    // Written as a sum so that the subtraction below cannot wrap around when size is 0 or the
    // output is full.
    if (length + 1 < size) {
      const std::size_t room = size - 1 - length;
      std::memcpy(out + length, text, std::min(count, room));
    }
    length += count;
  };
  std::size_t offset = 0;
  for (std::size_t i = 0; i < pieceCount_; ++i) {
    const Piece& piece = pieces_[i];
    if (piece.literal) {
      put(chars_.data() + offset, static_cast<std::size_t>(piece.value));
      offset += static_cast<std::size_t>(piece.value);
    } else {
      std::array<char, kMaxNumberChars> digits;
      put(digits.data(), RenderTraceNumber(piece.form, piece.value, digits));
    }
  }
  if (newline_) put("\n", 1);
  if (size > 0) out[std::min(length, size - 1)] = '\0';
  return length;
}

void TraceText::AppendTo(std::string& out) const {
  // Room for a full character buffer, every piece at its longest as a number, the newline and the
  // terminator.
  char buffer[kMaxChars + kMaxPieces * kMaxNumberChars + 2];
  const std::size_t length = Render(buffer, sizeof buffer);
  out.append(buffer, std::min(length, sizeof buffer - 1));
}

std::string TraceText::ToString() const {
  std::string text;
  AppendTo(text);
  return text;
}
