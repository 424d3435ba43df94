/*
 * Keeps a document's path, title and modified flag in step through new, open, save and close, and
 * holds the one pointer to the host that does the window work. Questions of whether two paths mean
 * one file go through CanonicalPath and NamesFile.
 */
#include "platform/file_document.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/doc_template.h"
#include "platform/message_box.h"

namespace platform {
namespace {
DocumentHost* g_documentHost = nullptr;

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

FileDocument::~FileDocument() {
  // RemoveDocument only compares the pointer and calls the non-virtual SetDocTemplate, so it works
  // on an object already being destroyed.
  if (template_) template_->RemoveDocument(this);
}

bool FileDocument::OnNewDocument() {
  DeleteContents();
  // Comes after DeleteContents, so that a flag set while the contents are cleared does not stay.
  AsDocument()->SetModifiedFlag(false);
  return true;
}

bool FileDocument::OnOpenDocument(const std::string& path) {
  diskFiles_.Remember(path);
  DeleteContents();
  AsDocument()->SetModifiedFlag(false);
  return true;
}

bool FileDocument::OnSaveDocument(const std::string&) {
  AsDocument()->SetModifiedFlag(false);
  return true;
}

void FileDocument::SetPathName(const std::string& path) {
  const std::string former = std::move(pathName_);
  pathName_ = path;
  title_ = FileNameOf(path);
  // The save question and the window name the same file.
  if (g_documentHost) g_documentHost->PathNameChanged(AsDocument(), former);
}

bool FileDocument::ShowsFile(const std::string& canonicalPath) const {
  return !pathName_.empty() && NamesFile(pathName_, canonicalPath);
}

std::string CanonicalPath(const std::string& path) {
  if (path.empty()) return {};
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  // Reached when the links cannot be resolved, as in a loop of links. The path is then tidied as
  // text only: "/a/x/../b" becomes "/a/b" even where x is a link to another folder.
  if (ec) return std::filesystem::absolute(path, ec).lexically_normal().string();
  return canonical.string();
}

bool NamesFile(const std::string& path, const std::string& canonicalPath) {
  // Two empty paths are not the same file, so documents without a name never match each other.
  if (path.empty() || canonicalPath.empty()) return false;
  return CanonicalPath(path) == canonicalPath || IsSameFile(path, canonicalPath);
}

std::string SaveChangesQuestion(const std::string& title) {
  return "Save changes to " + title + "?";
}

// True means that the caller may go on, not that anything was saved: the answer No also gives true
// and leaves the document modified. After Yes the result is that of the save, so a save that fails
// stops the caller just as Cancel does.
bool FileDocument::SaveModified() {
  if (!AsDocument()->IsModified()) return true;
  switch (ShowMessageBox(SaveChangesQuestion(title_), kMbYesNoCancel | kMbIconExclamation)) {
    case kIdCancel:
      return false;
    case kIdYes:
      return g_documentHost ? g_documentHost->SaveDocument(AsDocument(), false)
                            : OnSaveDocument(pathName_);
    default:
      return true;
  }
}

void RememberInWindowShowing(const std::string& path) {
  if (!g_documentHost) return;
  // Document and FileDocument are unrelated bases, so this casts across to the file side. It gives
  // null both when no window shows the path and when the document has no file side.
  if (auto* doc = dynamic_cast<FileDocument*>(g_documentHost->DocumentShowing(path, nullptr)))
    doc->DiskFiles().Remember(path);
}

DocumentHost* GetDocumentHost() { return g_documentHost; }

DocumentHost* SetDocumentHost(DocumentHost* host) {
  DocumentHost* previous = g_documentHost;
  g_documentHost = host;
  return previous;
}

}  // namespace platform
