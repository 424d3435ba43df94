// The program document's own ends of an assembly, set while no other are: its source editor, the
// listing and log windows and the editor's colours. A pass over every line reads the editor's
// text once and changes the editor's selection and colours when it ends; a line routine called
// on its own reads and paints the editor at once, as the user sees each change.
#pragma once

#include <memory>
#include <optional>

#include "assembler/assembly_io.h"
#include "assembler/window_sinks.h"
#include "platform/rich_text.h"

class CMurgoDoc;

// The source editor's ends of an assembly: its lines and its colours. The editor's side makes
// them (assembler/editor_ends.cpp) and sets its maker when the program starts; without a maker
// an assembly reads no editor.
class EditorEnds {
 public:
  virtual ~EditorEnds() = default;
  // The waiting selection and colours made now.
  virtual void Apply() {}
  AsmLineSource* source = nullptr;
  AsmColorSink* colors = nullptr;
};
using EditorEndsMaker = std::unique_ptr<EditorEnds> (*)(platform::RichTextControl& editor,
                                                        bool everyLine);
void SetEditorEndsMaker(EditorEndsMaker maker);

class DocumentIo {
 public:
  enum class Reach { kOneLine, kEveryLine };
  // Sets the document's ends when none are set (no source without an editor); else changes
  // nothing.
  DocumentIo(CMurgoDoc& doc, Reach reach);
  ~DocumentIo();
  DocumentIo(const DocumentIo&) = delete;
  DocumentIo& operator=(const DocumentIo&) = delete;

  // True when this scope set the document's editor and windows as the ends.
  bool Made() const { return made_; }
  bool ReadsEditor() const { return made_ && io_.source != nullptr; }
  // Makes the editor's waiting selection and colours now (again at the end of the scope).
  void ApplyEditor();

 private:
  CMurgoDoc& doc_;
  bool made_ = false;
  AssemblyIo io_;
  // The listing's lines reach its window in a few inserts, not one change of it per line.
  std::optional<platform::AppendBatch> listingBatch_;
  std::unique_ptr<EditorEnds> editor_;
  ListingWindowSink listing_;
  LogWindowSink log_;
};
