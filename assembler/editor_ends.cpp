// The source editor's ends of an assembly, set as the maker of every program that has editors
// (this file is linked whole): a pass over every line reads the text once and paints when it
// ends; a line on its own is read and painted at once.
#include <memory>

#include "assembler/document_io.h"
#include "assembler/editor_coloring.h"
#include "assembler/pass_source_editor.h"
#include "assembler/window_sinks.h"

namespace {

class EveryLineEnds : public EditorEnds {
 public:
  explicit EveryLineEnds(platform::RichTextControl& editor) : pass_(editor) {
    source = &pass_;
    colors = &pass_;
  }
  void Apply() override { pass_.Apply(); }

 private:
  PassSourceEditor pass_;
};

class OneLineEnds : public EditorEnds {
 public:
  explicit OneLineEnds(platform::RichTextControl& editor) : lines_(editor), colors_(editor) {
    source = &lines_;
    colors = &colors_;
  }

 private:
  EditorLineSource lines_;
  EditorColorSink colors_;
};

std::unique_ptr<EditorEnds> MakeEditorEnds(platform::RichTextControl& editor, bool everyLine) {
  if (everyLine) return std::make_unique<EveryLineEnds>(editor);
  return std::make_unique<OneLineEnds>(editor);
}

[[maybe_unused]] const bool g_makerSet = [] {
  SetEditorEndsMaker(MakeEditorEnds);
  return true;
}();

}  // namespace
