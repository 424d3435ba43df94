// The source editor's colouring: the editor's own formats painted by an assembly, and the
// colours laid over its text while the user types (CMurgoDoc::Recolor).
#pragma once

#include <QTextCharFormat>
#include <array>
#include <cstddef>
#include <optional>

#include "assembler/assembly_io.h"
#include "output/editor_colors.h"

namespace platform {
class OverlayBatch;
class RichTextControl;
}  // namespace platform

// The editor's own formats painted at once, each line's paints one change of the text; the
// selection is left on the range painted.
class EditorColorSink : public AsmColorSink {
 public:
  explicit EditorColorSink(platform::RichTextControl& editor) : editor_(editor) {}
  void Paint(long start, long end, std::size_t formatKey,
             const platform::CharFormat& format) override;

 private:
  platform::RichTextControl& editor_;
};

// Colours laid over the editor's text (the colouring while the user types).
class OverlayColorSink : public AsmColorSink {
 public:
  explicit OverlayColorSink(platform::OverlayBatch& overlays) : overlays_(overlays) {}
  void Paint(long start, long end, std::size_t formatKey,
             const platform::CharFormat& format) override;

 private:
  platform::OverlayBatch& overlays_;
  std::array<std::optional<QTextCharFormat>, 2 * kEditorTextClasses> formats_{};
};
