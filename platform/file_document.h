// Documents kept in files: the name parts, the new/open/save/close steps that a document type
// overrides, the save question, and the host (the desktop's document manager) that creates,
// opens and closes documents for code of any layer.
#pragma once

#include <string>

#include "platform/disk_identity.h"
#include "platform/document.h"

namespace platform {

class DocTemplate;

// The file side of a document, mixed into a Document class (see FileDocumentOf): documents of
// lower layers derive from Document alone, and the program adds the file handling on top.
class FileDocument {
 public:
  virtual ~FileDocument();
  virtual Document* AsDocument() = 0;
  const Document* AsDocument() const { return const_cast<FileDocument*>(this)->AsDocument(); }

  // The steps of new, open, save and close; each answers false to refuse. A document's open
  // reads the file before it calls FileDocument::OnOpenDocument, which takes the file's identity.
  virtual bool OnNewDocument();
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);
  // Called once before the document and its windows go away.
  virtual void OnCloseDocument() {}
  virtual void DeleteContents() {}
  // Asks whether to save a modified document: false when the user cancels.
  virtual bool SaveModified();

  const std::string& GetPathName() const { return pathName_; }
  virtual void SetPathName(const std::string& path);
  // True when the document's window shows the file at path (a canonical path, CanonicalPath):
  // its own file, through whatever links or other names.
  virtual bool ShowsFile(const std::string& canonicalPath) const;
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  DocTemplate* GetDocTemplate() const { return template_; }
  void SetDocTemplate(DocTemplate* docTemplate) { template_ = docTemplate; }

  // The files this window read or wrote, as they were then: every save of the window asks
  // DiskFiles().MayReplace before it writes and calls Remember once the write committed.
  KnownFiles& DiskFiles() { return diskFiles_; }

 private:
  KnownFiles diskFiles_;
  std::string pathName_;
  std::string title_;
  DocTemplate* template_ = nullptr;
};

// A document class with the file side added.
template <class DocumentClass = Document>
class FileDocumentOf : public DocumentClass, public FileDocument {
 public:
  Document* AsDocument() override { return this; }
};

// The text of the save question for a document title.
std::string SaveChangesQuestion(const std::string& title);

// The absolute path with its symbolic links followed and "." and ".." resolved as far as it
// exists (a file not yet written keeps its name under its folder's canonical path): two names of
// one file give one canonical path.
std::string CanonicalPath(const std::string& path);
// True when path names the file at canonicalPath: the same canonical path, or one existing file
// under two names (hard links).
bool NamesFile(const std::string& path, const std::string& canonicalPath);

// Creates, opens, saves and closes documents with their windows.
class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  // The open document of that path (activated), or a new one read from it; null on failure.
  virtual Document* OpenDocumentFile(const std::string& path) = 0;
  // A new empty document of the template with that resource id; null on failure or refusal.
  virtual Document* NewDocument(unsigned templateId) = 0;
  // Closes the document and its windows without asking.
  virtual void CloseDocument(Document* doc) = 0;
  // Saves under its name, or asks for a name when it has none or askForName is set.
  virtual bool SaveDocument(Document* doc, bool askForName) = 0;
  // Save As with the name the dialog proposes.
  virtual bool SaveDocumentAs(Document* doc, const std::string& proposed) {
    (void)proposed;
    return SaveDocument(doc, true);
  }
  // The document's path name changed from former: its windows show the new title.
  virtual void PathNameChanged(Document*, const std::string& former) { (void)former; }
  // The open document other than except whose window shows the file at path; null when none.
  virtual Document* DocumentShowing(const std::string& path, const Document* except) const {
    (void)path;
    (void)except;
    return nullptr;
  }
};

// After the program itself rewrote the file at path (the output windows' files): the window that
// shows it takes the file as it is now, so that the window's own Save does not ask.
void RememberInWindowShowing(const std::string& path);

// The program's host; null until the desktop has installed one.
DocumentHost* GetDocumentHost();
DocumentHost* SetDocumentHost(DocumentHost* host);

}  // namespace platform
