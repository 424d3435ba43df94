// The source editor as a line loop of the passes uses it: the text is read once, and what the
// lines do to the editor (the selection that each line read and each colour painted leaves, the
// colours of the text) is gathered and done once when the loop ends; the colours go to the view,
// which writes them when a window shows the source or anyone reads its formats. Moving the
// selection or changing a format costs a layout of the line in a window showing the source, and
// reading a line by its number a search; done per line they made a long source assemble slowly.
// The text, its formats and the selection end exactly as when each change is made at once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include <QTextCharFormat>

#include "assembler/assembly_io.h"
#include "assembler/source_line.h"
#include "assembler/source_text.h"
#include "platform/char_format.h"
#include "platform/format_paints.h"

namespace platform {
class RichTextControl;
class RichEditView;
}  // namespace platform

class PassSourceEditor : public AsmLineSource, public AsmColorSink {
 public:
  // A loop over a few lines reads each from the editor instead of the whole text.
  explicit PassSourceEditor(platform::RichTextControl& editor, bool readWholeText = true);

  platform::RichTextControl& Editor() const { return editor_; }
  // Line lineIndex as PeekSourceLine reads it (the text as it was at the first line read, which
  // the passes do not change).
  SourceLine Line(long lineIndex);
  // The line source of the passes: a line as ReadSourceLine reads it; its selection waits.
  long LineCount() override;
  SourceLine ReadLine(long lineIndex) override;
  // The selection a line or a paint leaves; the last one stays.
  void Select(long start, long end);
  // Paints [start, end) with a format (in a rich-edit control's way: the members in its mask
  // change, the others stay) and leaves the selection on the range. formatKey names the format;
  // the same key always comes with the same format.
  void Paint(long start, long end, std::size_t formatKey,
             const platform::CharFormat& format) override;
  // Hands the paints to the view, which writes them as one change of the text when they are
  // first needed, and sets the last selection.
  void Apply();

  static constexpr std::size_t kFormatKeys = platform::FormatPaints::kKeys;

 private:
  void ReadText();

  platform::RichTextControl& editor_;
  platform::RichEditView* view_;  // the editor when it is our view; others paint at once

  platform::FormatPaints paints_;
  std::array<std::optional<QTextCharFormat>, kFormatKeys> formats_{};
  std::optional<std::pair<long, long>> selection_;

  bool textRead_ = false;
  SourceText text_;  // the whole text; empty when it could not be cut into the editor's lines
};
