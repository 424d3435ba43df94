#include "app/program_doc.h"

#include <QApplication>
#include <QClipboard>
#include <fstream>
#include <sstream>

#include "engine/output_windows.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/program_text.h"

CProgramDoc::CProgramDoc() { AddView(&editor_); }

CProgramDoc::~CProgramDoc() { RemoveView(&editor_); }

bool CProgramDoc::OnNewDocument() {
  editor_.Clear();
  unreadRichText_ = false;
  SetModifiedFlag(false);
  return true;
}

bool CProgramDoc::OnOpenDocument(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    platform::ShowMessageBox("Cannot open " + path + ".",
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  editor_.Clear();
  unreadRichText_ = text.rfind("{\\rtf", 0) == 0;
  if (!unreadRichText_) {
    editor_.TextDocument()->setPlainText(platform::FromProgramText(text));
    editor_.SetSel(0, 0);
  }
  editor_.SetModified(false);
  SetModifiedFlag(false);
  return true;
}

bool CProgramDoc::OnSaveDocument(const std::string& path) {
  if (unreadRichText_ && path == GetPathName()) {
    platform::ShowMessageBox(kCannotSaveUnreadRtf, platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << platform::ToProgramText(editor_.TextDocument()->toPlainText());
  if (!out) return false;
  unreadRichText_ = false;
  SetModifiedFlag(false);
  return true;
}

void CProgramDoc::OnCloseDocument() {
  // An output window leaves its role when it closes.
  UnregisterLogView(this);
  UnregisterListingView(this);
  UnregisterTerminalView(this);
}

CProgramWindow::CProgramWindow(CProgramDoc* doc, QWidget* parent)
    : platform::RichEditWidget(&doc->Editor(), parent) {
  connect(document(), &QTextDocument::contentsChanged, this, [doc] {
    // The output windows are never marked modified.
    if (doc != GetLogDoc() && doc != GetListingDoc() && doc != GetTerminalDoc())
      doc->SetModifiedFlag(true);
  });
  auto hasSelection = [this](platform::CommandUpdate& u) { u.Enable(textCursor().hasSelection()); };
  AddCommand(
      cmd::kEditUndo, [this](unsigned) { undo(); },
      [this](platform::CommandUpdate& u) { u.Enable(document()->isUndoAvailable()); });
  AddCommand(
      cmd::kEditCut, [this](unsigned) { cut(); }, hasSelection);
  AddCommand(
      cmd::kEditCopy, [this](unsigned) { copy(); }, hasSelection);
  AddCommand(
      cmd::kEditPaste, [this](unsigned) { paste(); },
      [this](platform::CommandUpdate& u) { u.Enable(canPaste()); });
  AddCommand(cmd::kEditSelectAll, [this](unsigned) { selectAll(); });
}
