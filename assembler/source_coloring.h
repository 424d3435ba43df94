// The source colouring: pass 2 paints each field of a line with the format of its token class
// (the document's TokenFormats, copies of the editor colours), and CMurgoDoc::Recolor runs the
// passes in colouring mode while the user edits. Every paint does nothing while the option
// "Color-coded source code after assembly" is off. An assembly paints the text's own formats;
// Recolor lays its colours over the text (platform/text_overlay.h), so that colouring while the
// user types is no edit: the undo history is neither emptied nor given a step.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <memory>
#include <string>

#include "assembler/assembly_io.h"
#include "assembler/operand_fields.h"
#include "assembler/source_line.h"
#include "engine/log_and_history.h"
#include "output/editor_colors.h"
#include "platform/rich_text.h"

class CMurgoDoc;
struct Pass2Line;

// Makes the colours an assembly paints on one source line one change of the editor's text, so
// that the line is laid out once and not once per token (a long data line has thousands).
// It begins with the line's first paint.
class LineColorChanges {
 public:
  LineColorChanges();
  ~LineColorChanges();
  LineColorChanges(const LineColorChanges&) = delete;
  LineColorChanges& operator=(const LineColorChanges&) = delete;

  // Joins the editor's changes to the line's one (assembler/editor_coloring.cpp).
  void Join(platform::RichTextControl& editor);
  // The changes of the line pass 2 assembles now, or null.
  static LineColorChanges* Current();

  // The editor's side of the joined changes: ends them as it goes.
  class Group {
   public:
    virtual ~Group() = default;
  };

 private:
  std::unique_ptr<Group> group_;
};

// The effects a token class paints besides its colour.
inline constexpr std::uint32_t kTokenEffectMasks = platform::kMaskBold | platform::kMaskItalic |
                                                   platform::kMaskUnderline |
                                                   platform::kMaskStrikeout;

// The key of a class's paint: its colour alone or with its effects.
inline std::size_t TokenPaintKey(EditorTextClass tokenClass, bool withEffects) {
  return static_cast<std::size_t>(tokenClass) * 2 + (withEffects ? 1 : 0);
}

// Paints bytes [start, end) of a source line (as ReadSourceLine read it) with a token class:
// its text colour alone, or its colour and its effects (bold, italic, underline, strikeout).
// Font and size stay. Painting the text's own formats leaves the editor's selection on the range.
void PaintTokenRange(CMurgoDoc& doc, const SourceLine& line, std::size_t start, std::size_t end,
                     EditorTextClass tokenClass, bool withEffects);

// What pass 2 learnt of a line that decides its colours at the line's end.
struct LineColoring {
  bool pseudoOp = false;     // a directive that colours its op and whole operand
  bool instruction = false;  // an instruction: op and operand fields
  bool undefinedOp = false;  // the line got "Undefined op code"
  bool operandError = false;
  bool inherent = false;  // the op has an inherent record: the operand is a comment
  OperandFieldSpans spans{};
};

// The label of a line, painted first: Label colour, or the Illegal Number format when pass 1
// met the label twice and the op is not "set".
void PaintLabel(CMurgoDoc& doc, const SourceLine& line, const SourceFields& fields);
// The comment of a line: from the first comment character of a comment line, or the comment in
// the op's place after a label, to the end of the line.
void PaintCommentLine(CMurgoDoc& doc, const SourceLine& line, const SourceFields& fields);
// The line's end: the text after the operand as comment, then the op and operand by the flags.
// In single-line colouring the field classes count by their absolute value and the operand error
// as clear, so that lines seen without pass 1 show no false errors.
void PaintLineEnd(CMurgoDoc& doc, const SourceLine& line, const SourceFields& fields,
                  const LineColoring& coloring);

// Pass 2's colouring of one line at its end: label, comment, op and operand as the line's flags
// say. Nothing while the option is off.
void PaintPass2Line(const Pass2Line& line);
