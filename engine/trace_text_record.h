// A trace text (mnemonic or operand) kept as a compact record: literal characters and numbers
// with their display form, turned into characters only when the trace is shown or logged.
//
// Executors set their trace text on every instruction whether or not anyone looks at it, so
// setting must cost no more than a few stores: a number is stored as it is, a literal is copied,
// and nothing is formatted. Rendering gives exactly the printf texts of the formats listed in
// kTraceNumberForms. The record is a fixed-size value (no allocation), so the instruction history
// can keep whole records and copying one is a plain copy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How a number of a trace text reads. The comment gives the equivalent printf format.
enum class TraceNumber : std::uint8_t {
  kImm8,        // "#$%02X"
  kImm16,       // "#$%04X"
  kImmDecimal,  // "#%d"
  kDecimal,     // "%d"
  kAddr8,       // "$%02X"
  kAddr16,      // "$%04X"
  kIndexedX,    // "%d,X"
  kIndexedY,    // "%d,Y"
  kIndexedSP,   // "%d,SP"
  kIndexedPC,   // "%d,PC"
  kIndirectX,   // "[%d,X]"
  kIndirectY,   // "[%d,Y]"
  kIndirectSP,  // "[%d,SP]"
  kIndirectPC,  // "[%d,PC]"
  kPreIncX,     // "%d,+X"
  kPreDecX,     // "%d,-X" of the negated value
  kPostIncX,    // "%d,X+"
  kPostDecX,    // "%d,X-" of the negated value
  kPreIncY,     // "%d,+Y"
  kPreDecY,     // "%d,-Y" of the negated value
  kPostIncY,    // "%d,Y+"
  kPostDecY,    // "%d,Y-" of the negated value
  kPreIncSP,    // "%d,+SP"
  kPreDecSP,    // "%d,-SP" of the negated value
  kPostIncSP,   // "%d,SP+"
  kPostDecSP,   // "%d,SP-" of the negated value
  kCommaImm8,   // ",#$%02X"
  kCommaHex2,   // ",$%02X"
  kCommaHex4,   // ",$%04X"
  kCount
};

class TraceText {
 public:
  // Room for the longest texts any executor writes (about 40 characters, 3 numbers) with a
  // wide margin. A text beyond it is cut off; the trace line still ends where it should.
  static constexpr std::size_t kMaxChars = 80;
  static constexpr std::size_t kMaxPieces = 16;
  // Longest rendering of one number: "[-2147483648,SP]".
  static constexpr std::size_t kMaxNumberChars = 24;

  TraceText() = default;
  explicit TraceText(std::string_view text) { Append(text); }

  void Clear() {
    pieceCount_ = 0;
    charCount_ = 0;
    newline_ = false;
  }
  // True when the text renders to no character at all.
  bool IsEmpty() const { return pieceCount_ == 0 && !newline_; }

  void Assign(std::string_view text) {
    Clear();
    Append(text);
  }
  // A text of at most kShortChars characters kept padded, so that it is set in a few stores:
  // the executors that name their instruction or operand at run time do it on every step.
  static constexpr std::size_t kShortChars = 8;
  struct Short {
    char chars[kShortChars];
    std::uint8_t length;
  };
  static constexpr Short MakeShort(std::string_view text) {
    Short made{};
    made.length = static_cast<std::uint8_t>(text.size() < kShortChars ? text.size() : kShortChars);
    for (std::size_t i = 0; i < made.length; ++i) made.chars[i] = text[i];
    return made;
  }
  // Assign(text), and with lineEnd the operand's newline after it.
  [[gnu::always_inline]] void AssignShort(const Short& text, bool lineEnd) {
    for (std::size_t i = 0; i < kShortChars; ++i) chars_[i] = text.chars[i];
    pieces_[0] = Piece{TraceNumber::kDecimal, true, text.length};
    pieceCount_ = text.length != 0 ? 1 : 0;
    charCount_ = text.length;
    newline_ = lineEnd;
  }
  // AssignShort(text, true) of a text of at least one character, then a number before the
  // newline.
  [[gnu::always_inline]] void AssignShortNumberLine(const Short& text, TraceNumber form,
                                                    std::int32_t value) {
    AssignShort(text, true);
    pieces_[1] = Piece{form, false, value};
    pieceCount_ = 2;
  }
  void Append(std::string_view text);
  void AppendNumber(TraceNumber form, std::int32_t value);
  // The whole text made the newline alone, or one number and the newline: the operands of
  // most instructions, set on every step, so a few stores.
  void AssignNewline() {
    pieceCount_ = 0;
    charCount_ = 0;
    newline_ = true;
  }
  void AssignNumberLine(TraceNumber form, std::int32_t value) {
    pieces_[0] = Piece{form, false, value};
    pieceCount_ = 1;
    charCount_ = 0;
    newline_ = true;
  }
  // Puts a number before the final newline (or, without one, appends the number and a
  // newline).
  void InsertNumberBeforeNewline(TraceNumber form, std::int32_t value) {
    if (newline_ && pieceCount_ < kMaxPieces) {
      pieces_[pieceCount_++] = Piece{form, false, value};
      return;
    }
    DropLastChar();
    AppendNumber(form, value);
    AppendNewline();
  }
  void Append(const TraceText& other);
  // Appends one "\n"; kept apart from the characters so that it survives a cut-off text.
  void AppendNewline();
  // Drops the last character, if any.
  void DropLastChar();
  // A copy without its final newline (the text unchanged when it has none).
  TraceText WithoutFinalNewline() const;

  // Writes the characters and a NUL into out (at most size bytes, NUL included) and returns
  // the full length of the text, as snprintf does.
  std::size_t Render(char* out, std::size_t size) const;
  void AppendTo(std::string& out) const;
  std::string ToString() const;

 private:
  struct Piece {
    TraceNumber form;    // unused for a literal run
    bool literal;        // a run of `value` characters of chars_
    std::int32_t value;  // the number, or the run's length
  };

  void AppendLiteral(const char* text, std::size_t length);
  void MaterializeNewline();

  std::array<Piece, kMaxPieces> pieces_{};
  std::array<char, kMaxChars> chars_{};
  std::uint8_t pieceCount_ = 0;
  std::uint8_t charCount_ = 0;
  bool newline_ = false;
};

// Renders one number as its form prints it; returns the length (at most kMaxNumberChars).
std::size_t RenderTraceNumber(TraceNumber form, std::int32_t value,
                              std::array<char, TraceText::kMaxNumberChars>& out);
