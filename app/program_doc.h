// The program document as the desktop holds it: the assembler's document with a file side and
// a rich-text first view. The log and listing windows are program documents too.
//
// Its files (rich or plain text, name parts, output roles, backup copies, companion files) are
// handled in program_doc_files.cpp, its Assemble menu in assemble_commands.cpp.
#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assembler/murgo_doc.h"
#include "platform/command_target.h"
#include "platform/file_document.h"
#include "platform/rich_edit_view.h"
#include "platform/widgets/rich_edit_widget.h"

class CProgramDoc : public platform::FileDocumentOf<CMurgoDoc>, public platform::CommandTarget {
 public:
  CProgramDoc();
  ~CProgramDoc() override;

  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void OnCloseDocument() override;
  bool SaveModified() override;
  // Its own file, and the source that Assemble saved as the .rtf it shows now; a NAME.rtf opened
  // again answers for the NAME.asm beside it when that has not changed since.
  bool ShowsFile(const std::string& canonicalPath) const override;
  // An output document never takes the modified flag.
  void SetModifiedFlag(bool modified = true) override;

  platform::RichEditView& Editor() { return editor_; }

  // The log, listing or terminal document.
  bool IsOutputDocument() const;
  // Clears the modified flag of an output document: it is never saved.
  void ClearOutputModifiedFlag();
  // The numbered copy and the source saved again (Assemble with "Save source file whenever
  // assembled"); nothing for an untitled program.
  void SaveBackupCopy();
  // The whole text as plain text into a file; a failure is shown.
  bool SaveTextFile(const std::string& path);
  // Before Assemble writes anything: every existing file that the save step would replace and
  // that this document neither loaded nor wrote, and every file it would replace that another
  // window has open, is named in a question: replace it, save the program under another name
  // (Save As proposes a free numbered name beside it), or cancel. False when the user cancels;
  // nothing may then be written.
  bool ConfirmAssembleWrites();

  // Name parts of the path, recomputed at every open and save.
  std::string FullPath;
  std::string BasePath;
  std::string Extension;
  // The numbered copies, and the .asm mirrors written with them: file name -> time text.
  std::map<std::string, std::string> BackupCopies;
  std::uint32_t NextBackupNumber = 0;

 private:
  void SetNameParts(const std::string& path);
  void TakeOutputRole(bool clearText);
  void OpenCompanionFiles();
  // Before a write to path: a file there that is foreign to this document (IsForeignFile) is
  // first kept as the next numbered copy, with a line in the log. False when it cannot be kept;
  // it must then not be replaced.
  bool KeepForeignFile(const std::string& path);
  // The name the save step of Assemble saves the source under: base path + "rtf".
  std::string SourceCopyName() const;
  // Saves the source under that name, which the window shows from then on.
  void SaveSourceCopy(const std::string& source);
  // The existing files the save step of Assemble would replace.
  std::vector<std::string> AssembleSaveFiles() const;
  // An existing file this document neither was loaded from nor wrote, and not its .asm mirror
  // holding the text the document read from its .rtf (IsMirrorAsRead).
  bool IsForeignFile(const std::string& path) const;
  // True when path is NAME.asm beside the NAME.rtf the document was read from and holds exactly
  // that text: the mirror an earlier run of the program wrote with it.
  bool IsMirrorAsRead(const std::string& path) const;

  platform::RichEditView editor_;
  std::set<std::string> ownFiles_;  // loaded from or written by this document
  // The source the window showed before Assemble saved it as the .rtf it shows now.
  std::string assembledFrom_;
  // The plain-text mirror of the .rtf as the document read it; none for another source.
  std::optional<std::string> mirrorAsRead_;
  QMetaObject::Connection textModifiedWatch_;
};

// The window of a program document: edits its first view's text.
class CProgramWindow : public platform::RichEditWidget, public platform::CommandTarget {
  Q_OBJECT
 public:
  explicit CProgramWindow(CProgramDoc* doc, QWidget* parent = nullptr);
};

// Deletes the document's numbered backup copies when "Discard temporary files on quit" is on;
// a copy that is gone already is skipped.
void DeleteBackupCopies(CProgramDoc& doc);
