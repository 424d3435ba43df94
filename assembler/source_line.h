// Source lines and their fields: one editor paragraph is one statement of up to four fields,
// label, operation, operand and comment. Both passes and the colouring cut lines here, so
// they cannot disagree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class RichTextControl;
}

// ';' and '*'.
bool IsCommentChar(unsigned char c);

// The line break that ends every source line but the last one.
inline constexpr char kSourceLineBreak = '\n';

struct SourceLine {
  std::string text;  // the whole line, its line break included unless it is the last line
  long start = 0;    // editor position of its first character
  bool ascii = false;  // every character one byte: byte offsets are character offsets
  bool pastEnd = false;  // no such line: start is the end of the text
};

// Reads editor line lineIndex whole and leaves the editor's selection on it.
SourceLine ReadSourceLine(platform::RichTextControl& editor, long lineIndex);
// Reads it the same way and leaves the selection as it is.
SourceLine PeekSourceLine(platform::RichTextControl& editor, long lineIndex);
// The selection ReadSourceLine leaves on a line, [start, end); none past the last line.
std::optional<std::pair<long, long>> SourceLineSelection(const SourceLine& line);

enum class SourceLineKind {
  Empty,           // no character at all (only the empty last line of a text)
  CommentOrBlank,  // delimiters only, or a comment character first
  Statement,       // a label, an operation or both
};

// Byte positions [start, end) in the line text.
struct TextSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const TextSpan&) const = default;
};

struct SourceFields {
  SourceLineKind kind = SourceLineKind::Empty;
  std::string label;      // as typed
  std::string operation;  // lower-cased; "=" for an assignment
  std::string operand;    // as typed
  TextSpan labelSpan;
  TextSpan operationSpan;
  TextSpan operandSpan;
  // Where the comment starts: the first comment character of a comment line, a comment in the
  // operation's place, or the end of the last field; contentEnd when the line has none.
  std::size_t commentStart = 0;
  std::size_t contentEnd = 0;  // end of the line without its line break
  char openString = 0;         // the opener of a string the line ends inside, else 0
};

// Cuts a line (as ReadSourceLine gives it) into its fields.
SourceFields CutSourceFields(std::string_view line);
