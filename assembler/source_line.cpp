/*
 * Reads one editor line into a SourceLine and cuts its text into label, operation, operand and
 * comment. PeekSourceLine does the reading; ReadSourceLine adds the selection, whose range
 * SourceLineSelection derives from the line alone. Editor positions count characters, while
 * CutSourceFields needs no editor and gives byte offsets; the ascii flag tells when the two agree.
 */
#include "assembler/source_line.h"

#include "assembler/utf8_text.h"
#include "engine/settings.h"
#include "platform/rich_text.h"

namespace {

bool Delimiter(char c) { return IsDelimiter(static_cast<unsigned char>(c)); }
bool StringOpener(char c) { return c == '"' || c == '\'' || c == '\\'; }

std::size_t SkipDelimiters(std::string_view text, std::size_t i) {
  while (i < text.size() && Delimiter(text[i])) ++i;
  return i;
}

void AssignLowerCase(std::string& lower, std::string_view text) {
  lower.assign(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

}  // namespace

bool IsCommentChar(unsigned char c) { return (c == ';' || c == '*'); }

SourceLine ReadSourceLine(platform::RichTextControl& editor, long lineIndex) {
  SourceLine line = PeekSourceLine(editor, lineIndex);
  if (const auto selection = SourceLineSelection(line))
    editor.SetSel(selection->first, selection->second);
  return line;
}

std::optional<std::pair<long, long>> SourceLineSelection(const SourceLine& line) {
  if (line.pastEnd) return std::nullopt;
  // The count includes the line break: "ab\n" starting at 10 gives {10, 13}.
  const long characters =
      static_cast<long>(line.ascii ? line.text.size() : Utf8Length(line.text));
  return std::pair{line.start, line.start + characters};
}

SourceLine PeekSourceLine(platform::RichTextControl& editor, long lineIndex) {
  SourceLine line;
  line.start = editor.LineIndex(lineIndex);
  if (line.start < 0) {
    line.start = editor.GetTextLength();
    line.pastEnd = true;
    return line;
  }
  line.text = editor.GetLine(lineIndex);
  if (lineIndex + 1 < editor.GetLineCount()) line.text += kSourceLineBreak;
  const std::size_t characters = Utf8Length(line.text);
  // Continuation bytes are not counted, so the two sizes are equal only when there are none.
  line.ascii = characters == line.text.size();
  return line;
}

SourceFields CutSourceFields(std::string_view line) {
  SourceFields fields;
  if (line.empty()) return fields;
  // The line break ends every field, also an open string.
  const std::string_view content =
      line.back() == kSourceLineBreak ? line.substr(0, line.size() - 1) : line;
  const std::size_t end = content.size();
  fields.contentEnd = end;
  fields.commentStart = end;

  std::size_t i = SkipDelimiters(content, 0);
  // A lone line break has empty content and returns here, so content[0] exists below.
  if (i == end || IsCommentChar(static_cast<unsigned char>(content[i]))) {
    fields.kind = SourceLineKind::CommentOrBlank;
    fields.commentStart = i;
    return fields;
  }
  fields.kind = SourceLineKind::Statement;

  // A label starts in the first column and ends at a delimiter or '='.
  std::size_t labelEnd = 0;
  if (!Delimiter(content[0])) {
    while (labelEnd < end && !Delimiter(content[labelEnd]) && content[labelEnd] != '=') {
      ++labelEnd;
    }
  }
  fields.label.assign(content.substr(0, labelEnd));
  fields.labelSpan = {0, labelEnd};

  i = SkipDelimiters(content, labelEnd);
  if (i == end) return fields;
  if (IsCommentChar(static_cast<unsigned char>(content[i]))) {
    fields.commentStart = i;
    return fields;
  }
  const std::size_t opStart = i;
  // '=' is an operation by itself and needs no delimiters around it: "A=5" gives label "A",
  // operation "=" and operand "5".
  if (content[i] == '=') {
    ++i;
  } else {
    while (i < end && !Delimiter(content[i])) ++i;
  }
  AssignLowerCase(fields.operation, content.substr(opStart, i - opStart));
  fields.operationSpan = {opStart, i};

  i = SkipDelimiters(content, i);
  const std::size_t operandStart = i;
  // Only ';' starts a comment here; a '*' in this place begins an operand.
  if (i < end && content[i] != ';') {
    char closer = 0;
    while (i < end) {
      const char c = content[i];
      // Inside a string, delimiters are plain text until the opening character comes again, so 'a
      // b' stays one operand.
      if (closer != 0) {
        if (c == closer) closer = 0;
        ++i;
        continue;
      }
      if (Delimiter(c)) break;
      if (StringOpener(c)) closer = c;
      ++i;
    }
    fields.openString = closer;
  }
  fields.operand.assign(content.substr(operandStart, i - operandStart));
  fields.operandSpan = {operandStart, i};
  // With blanks as delimiters, "L1 LDAA #$12 ; x" gives the spans {0, 2}, {3, 7} and {8, 12}, and
  // the comment starts at 12, the blank before ';'.
  fields.commentStart = i;
  return fields;
}
