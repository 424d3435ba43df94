// The program document as the desktop holds it: the assembler's document with a file side and
// a rich-text first view. The log and listing windows are program documents too.
//
// Reading and writing the program files (RTF source, plain-text mirror, companion files) belongs
// to the program document's file handling; until that is in the build this class reads plain
// text only and refuses to overwrite a rich-text file that it could not read.
#pragma once

#include <QWidget>
#include <string>

#include "assembler/murgo_doc.h"
#include "platform/command_target.h"
#include "platform/file_document.h"
#include "platform/rich_edit_view.h"
#include "platform/widgets/rich_edit_widget.h"

class CProgramDoc : public platform::FileDocumentOf<CMurgoDoc> {
 public:
  CProgramDoc();
  ~CProgramDoc() override;

  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void OnCloseDocument() override;

  platform::RichEditView& Editor() { return editor_; }

 private:
  platform::RichEditView editor_;
  bool unreadRichText_ = false;
};

// The window of a program document: edits its first view's text.
class CProgramWindow : public platform::RichEditWidget, public platform::CommandTarget {
  Q_OBJECT
 public:
  explicit CProgramWindow(CProgramDoc* doc, QWidget* parent = nullptr);
};

// Message shown when a rich-text file that could not be read would be overwritten.
inline constexpr const char* kCannotSaveUnreadRtf =
    "This rich-text file could not be read by this version; it is left unchanged.";
