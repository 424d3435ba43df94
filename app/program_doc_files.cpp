// The program document's files: open and save in rich or plain text, the name parts, the output
// roles, the numbered backup copies and the companion files of the project.
#include <QDateTime>
#include <QLocale>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/assemble_commands.h"
#include "app/murgo_app.h"
#include "app/program_doc.h"
#include "app/program_files.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "output/companion_documents.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/atomic_file.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/program_text.h"
#include "platform/read_file.h"

namespace {

bool EditorOnlyMode() { return TheApp() != nullptr && TheApp()->EditorOnly != 0; }
bool MirrorToAsmOn() { return TheApp() != nullptr && TheApp()->MirrorToAsm != 0; }

// NAME.NNNN.asm, the plain-text mirror of the copy NAME.NNNN.rtf.
std::string BackupMirrorName(const std::string& basePath, std::uint32_t number) {
  return SplitProgramPath(BackupFileName(basePath, number)).basePath + "asm";
}

// True when anything has that name, a link that leads nowhere too.
bool NameTaken(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The first number from number on that neither a copy nor its mirror takes: a copy and its
// mirror are written together, so a NAME.NNNN.asm left behind when its copy was deleted (or one
// the user made) is never replaced under the copy's number, and never asked about.
std::uint32_t FreeBackupNumber(const std::string& basePath, std::uint32_t number) {
  while (number < kMaxBackupCopies && (NameTaken(BackupFileName(basePath, number)) ||
                                       NameTaken(BackupMirrorName(basePath, number))))
    ++number;
  return number;
}

}  // namespace

void CProgramDoc::SetNameParts(const std::string& path) {
  const ProgramPathParts parts = SplitProgramPath(path);
  FullPath = parts.fullPath;
  BasePath = parts.basePath;
  Extension = parts.extension;
}

bool CProgramDoc::IsOutputDocument() const {
  const platform::Document* self = this;
  return self == GetLogDoc() || self == GetListingDoc() || self == GetTerminalDoc();
}

void CProgramDoc::ClearOutputModifiedFlag() {
  if (!IsOutputDocument()) return;
  editor_.SetModified(false);
  SetModifiedFlag(false);
}

void CProgramDoc::SetModifiedFlag(bool modified) {
  platform::FileDocumentOf<CMurgoDoc>::SetModifiedFlag(modified && !IsOutputDocument());
}

bool CProgramDoc::SaveModified() {
  ClearOutputModifiedFlag();
  return platform::FileDocument::SaveModified();
}

bool CProgramDoc::OnNewDocument() {
  editor_.Clear();
  editor_.TextDocument()->clearUndoRedoStacks();
  ClearProgramReady();
  HaltSimulation();
  editor_.SetModified(false);
  SetModifiedFlag(false);
  return true;
}

void CProgramDoc::TakeOutputRole(bool clearText) {
  const OutputRole role = OutputRoleOf(FullPath);
  if (role == OutputRole::kNone) return;
  if (clearText) {
    editor_.Clear();
    editor_.TextDocument()->clearUndoRedoStacks();
  }
  if (role == OutputRole::kLog) RegisterLogView(this);
  if (role == OutputRole::kListing) RegisterListingView(this);
  if (role == OutputRole::kTerminal) RegisterTerminalView(this);
  ClearOutputModifiedFlag();
}

bool CProgramDoc::OnOpenDocument(const std::string& path) {
  SetNameParts(path);
  std::string error, read;
  if (!LoadProgramText(path, SameExtension(Extension, "rtf"), *editor_.TextDocument(), error,
                       &EditorReadAsUtf8File, &read)) {
    platform::ShowMessageBox(error, platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  DiskFiles().Remember(path, read);
  mirrorAsRead_.reset();
  editor_.SetSel(0, 0);
  editor_.SetModified(false);
  SetModifiedFlag(false);
  if (OutputRoleOf(FullPath) != OutputRole::kNone) {
    // The window starts empty whatever the file held.
    TakeOutputRole(true);
    return true;
  }
  ownFiles_.insert(FullPath);
  if (SameExtension(Extension, "rtf"))
    mirrorAsRead_ = platform::ToProgramText(editor_.TextDocument()->toRawText());
  if (Extension.empty() || EditorOnlyMode()) return true;
  AddOpenSource(BasePath);
  const BackupScan found = ScanBackupCopies(BasePath);
  for (const auto& [name, time] : found.copies) BackupCopies[name] = time;
  NextBackupNumber = std::max(NextBackupNumber, found.nextNumber);
  OpenCompanionFiles();
  return true;
}

void CProgramDoc::OpenCompanionFiles() { OpenCompanionsOfBase(BasePath, kCompanionsOfSource); }

bool CProgramDoc::KeepForeignFile(const std::string& path) {
  if (!IsForeignFile(path)) return true;
  const ProgramPathParts parts = SplitProgramPath(path);
  const std::uint32_t number = FreeBackupNumber(parts.basePath, NextBackupNumber);
  if (number >= kMaxBackupCopies) {
    LogText(path + " was not replaced: the 1000 numbered copies are used up.\n");
    return false;
  }
  std::string copy = BackupFileName(parts.basePath, number);
  if (parts.extension.empty()) {
    copy.erase(copy.size() - 4);
  } else {
    copy.replace(copy.size() - 3, 3, parts.extension);
  }
  std::string bytes;
  std::string error;
  if (!platform::ReadFileWithin(path, platform::kProgramFileLimit, bytes, error) ||
      !platform::WriteFileAtomically(copy, bytes)) {
    LogText(path + " was not replaced: it could not be kept as " + copy + ".\n");
    return false;
  }
  if (parts.basePath == BasePath) NextBackupNumber = number + 1;
  LogText("The existing " + path + " was kept as " + copy + ".\n");
  return true;
}

std::string CProgramDoc::SourceCopyName() const {
  // A source that is RTF already keeps its own name, whatever the case of its extension.
  return SameExtension(Extension, "rtf") ? FullPath : BasePath + "rtf";
}

bool CProgramDoc::IsForeignFile(const std::string& path) const {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  if (ownFiles_.count(path) != 0 || OutputRoleOf(path) != OutputRole::kNone) return false;
  return FullPath.empty() || (!platform::IsSameFile(path, FullPath) && !IsMirrorAsRead(path));
}

bool CProgramDoc::IsMirrorAsRead(const std::string& path) const {
  if (!mirrorAsRead_ || !platform::NamesFile(path, platform::CanonicalPath(BasePath + "asm")))
    return false;
  std::string bytes, error;
  return platform::ReadFileWithin(path, mirrorAsRead_->size(), bytes, error) &&
         bytes == *mirrorAsRead_;
}

std::vector<std::string> CProgramDoc::AssembleSaveFiles() const {
  std::vector<std::string> files;
  if (!GetSaveOnAssemble() || FullPath.empty()) return files;
  // The source saved as .rtf, and with the mirror on the .asm copies of it and of the backup.
  files.push_back(SourceCopyName());
  if (MirrorToAsmOn()) {
    files.push_back(BasePath + "asm");
    const std::uint32_t number = FreeBackupNumber(BasePath, NextBackupNumber);
    if (number < kMaxBackupCopies) files.push_back(BackupMirrorName(BasePath, number));
  }
  return files;
}

bool CProgramDoc::ShowsFile(const std::string& canonicalPath) const {
  if (platform::FileDocument::ShowsFile(canonicalPath)) return true;
  if (!assembledFrom_.empty())
    return GetPathName() == SplitProgramPath(assembledFrom_).basePath + "rtf" &&
           platform::NamesFile(assembledFrom_, canonicalPath);
  // NAME.rtf opened again (a project's file brings it along) is the program Assemble saved
  // from NAME.asm beside it, unless that .asm changed after: the plain-text mirror is written
  // a moment after the .rtf, so two seconds count as the same save.
  if (!SameExtension(Extension, "rtf") || OutputRoleOf(FullPath) != OutputRole::kNone) return false;
  const std::string plain = BasePath + "asm";
  if (!platform::NamesFile(plain, canonicalPath)) return false;
  std::error_code ec;
  const auto plainWritten = std::filesystem::last_write_time(plain, ec);
  if (ec) return false;
  const auto richWritten = std::filesystem::last_write_time(FullPath, ec);
  return !ec && plainWritten <= richWritten + std::chrono::seconds(2);
}

bool CProgramDoc::ConfirmAssembleWrites() {
  platform::DocumentHost* host = platform::GetDocumentHost();
  // A name for Save As that no file and no window takes, so that it does not lead back here.
  const auto taken = [host](const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(name, ec)) ||
           (host != nullptr && host->DocumentShowing(name, nullptr) != nullptr);
  };
  // Every name the user gives is checked again.
  for (;;) {
    bool renamed = false;
    for (const std::string& file : AssembleSaveFiles()) {
      const bool foreign = IsForeignFile(file);
      const bool openElsewhere = host != nullptr && host->DocumentShowing(file, this) != nullptr;
      if (!foreign && !openElsewhere) continue;
      const int answer =
          platform::ShowMessageBox(ForeignFileQuestion(file, foreign, openElsewhere),
                                   platform::kMbYesNoCancel | platform::kMbIconExclamation);
      if (answer == platform::kIdYes) {
        ownFiles_.insert(file);
        continue;
      }
      if (answer != platform::kIdNo || host == nullptr ||
          !host->SaveDocumentAs(this, FreeProgramName(FullPath, taken)))
        return false;
      renamed = true;
      break;
    }
    if (!renamed) return true;
  }
}

bool CProgramDoc::SaveTextFile(const std::string& path) {
  if (path.empty()) return false;
  if (!DiskFiles().MayReplace(path) || !KeepForeignFile(path)) return false;
  ownFiles_.insert(path);
  std::string error;
  const std::string bytes = platform::ToProgramText(editor_.TextDocument()->toRawText());
  const bool written = platform::WriteFileAtomically(path, bytes, &error);
  if (written) {
    DiskFiles().Remember(path, bytes);
  } else {
    platform::ShowMessageBox(std::string(kPlainTextWriteError) + "\n" + error,
                             platform::kMbOk | platform::kMbIconExclamation);
  }
  // Writing the copy ends the undo history, whether or not it was written.
  editor_.TextDocument()->clearUndoRedoStacks();
  return written;
}

bool CProgramDoc::OnSaveDocument(const std::string& path) {
  if (!DiskFiles().MayReplace(path) || !KeepForeignFile(SplitProgramPath(path).fullPath))
    return false;
  SetNameParts(path);
  ownFiles_.insert(FullPath);
  // Rich text for .rtf; every other source (.c, .h, .asm, ...) as plain text.
  const bool rich = SameExtension(Extension, "rtf");
  std::string error, written;
  if (!SaveProgramText(path, rich, *editor_.TextDocument(), &error, &written)) {
    platform::ShowMessageBox(rich ? error : std::string(kPlainTextWriteError) + "\n" + error,
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  DiskFiles().Remember(path, written);
  editor_.SetModified(false);
  SetModifiedFlag(false);
  if (OutputRoleOf(FullPath) != OutputRole::kNone) {
    TakeOutputRole(false);
    return true;
  }
  AddOpenSource(BasePath);
  if (!SameExtension(Extension, "asm") && MirrorToAsmOn()) SaveTextFile(BasePath + "asm");
  return true;
}

void CProgramDoc::SaveBackupCopy() {
  // An untitled program has no name to number: no file is named after its empty path ("rtf",
  // "0000.rtf"). It is saved when the user gives it a name.
  if (FullPath.empty()) return;
  const std::string source = SourceCopyName();
  NextBackupNumber = FreeBackupNumber(BasePath, NextBackupNumber);
  if (NextBackupNumber >= kMaxBackupCopies) {
    platform::ShowMessageBox(kTooManyBackups, platform::kMbOk | platform::kMbIconExclamation);
    SaveSourceCopy(source);
    return;
  }
  // The copy is written directly: it is no open source of its own.
  const std::string backup = BackupFileName(BasePath, NextBackupNumber);
  ownFiles_.insert(backup);
  std::string error;
  if (!SaveProgramText(backup, true, *editor_.TextDocument(), &error))
    platform::ShowMessageBox(error, platform::kMbOk | platform::kMbIconExclamation);
  const std::string written =
      QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
  // The mirror goes with its copy when the copies are discarded.
  const std::string mirror = BackupMirrorName(BasePath, NextBackupNumber);
  if (MirrorToAsmOn() && SaveTextFile(mirror)) BackupCopies[mirror] = written;
  SaveSourceCopy(source);
  BackupCopies[backup] = written;
  ++NextBackupNumber;
}

void CProgramDoc::SaveSourceCopy(const std::string& source) {
  const std::string shown = GetPathName();
  if (!OnSaveDocument(source)) return;
  // The window shows the .rtf from now on; opening the source it was made from finds it.
  if (!shown.empty() && shown != source) assembledFrom_ = shown;
  SetPathName(source);
}

void CProgramDoc::OnCloseDocument() {
  // An output window leaves its role when it closes.
  UnregisterLogView(this);
  ReleaseS19Target(this);
  UnregisterListingView(this);
  UnregisterTerminalView(this);
  RemoveOpenSource(BasePath);
}

void DeleteBackupCopies(CProgramDoc& doc) {
  if (!GetDiscardTempFiles()) return;
  for (const auto& [name, time] : doc.BackupCopies) {
    std::error_code ec;  // a copy removed meanwhile is skipped
    std::filesystem::remove(name, ec);
  }
}
