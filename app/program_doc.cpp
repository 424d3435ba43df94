/*
 * Connects a text document with its editor and its window. The document owns the editor and
 * registers it as a view; the window is a rich edit widget over that same editor, so it needs a
 * living document. Edits in the window mark the document modified, except in the output windows,
 * whose flags are kept clear.
 */
#include "app/program_doc.h"

#include <QApplication>
#include <QClipboard>

#include "app/assemble_commands.h"
#include "engine/log_and_history.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"

CProgramDoc::CProgramDoc() {
  AddView(&editor_);
  AddProgramDocCommands(*this);
  // Every edit of the text sets its own modified flag; the output windows drop it at once, so
  // that neither flag of theirs ever reads as modified.
  textModifiedWatch_ = QObject::connect(editor_.TextDocument(), &QTextDocument::modificationChanged,
                                        [this](bool modified) {
                                          // Clearing the flag emits the signal again with false,
                                          // which this test ignores, so the handler does not loop.
                                          if (modified && IsOutputDocument())
                                            editor_.SetModified(false);
                                        });
}

CProgramDoc::~CProgramDoc() {
  // The handler captures this document, so it is disconnected before the teardown begins.
  QObject::disconnect(textModifiedWatch_);
  DeleteBackupCopies(*this);
  // The editor is a member and must leave the view list before it is destroyed.
  RemoveView(&editor_);
}

CProgramWindow::CProgramWindow(CProgramDoc* doc, QWidget* parent)
    : platform::RichEditWidget(&doc->Editor(), parent) {
  connect(document(), &QTextDocument::contentsChanged, this, [doc] {
    // The output windows are never marked modified.
    if (doc != GetLogDoc() && doc != GetListingDoc() && doc != GetTerminalDoc())
      doc->SetModifiedFlag(true);
  });
  // Cut and Copy share this update: both are enabled only with a selection.
  auto hasSelection = [this](platform::CommandUpdate& u) { u.Enable(textCursor().hasSelection()); };
  AddCommand(
      cmd::kEditUndo, [this](unsigned) { undo(); },
      [this](platform::CommandUpdate& u) { u.Enable(document()->isUndoAvailable()); });
  AddCommand(
      cmd::kEditCut, [this](unsigned) { cut(); }, hasSelection);
  AddCommand(
      cmd::kEditCopy, [this](unsigned) { copy(); }, hasSelection);
  AddCommand(
      cmd::kEditPaste,
      [this, doc](unsigned) {
        paste();
        // Has to follow the paste, as the paste is the edit that may set the flag.
        doc->ClearOutputModified();
      },
      [this](platform::CommandUpdate& u) { u.Enable(canPaste()); });
  AddCommand(cmd::kEditSelectAll, [this](unsigned) { selectAll(); });
}
