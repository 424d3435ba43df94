// Documents kept in files: the name parts, the new/open/save/close steps that a document type
// overrides, the save question, and the host (the desktop's document manager) that creates,
// opens and closes documents for code of any layer.
#pragma once

#include <string>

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

  // The steps of new, open, save and close; each answers false to refuse.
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
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  DocTemplate* GetDocTemplate() const { return template_; }
  void SetDocTemplate(DocTemplate* docTemplate) { template_ = docTemplate; }

 private:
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
  // The document's path name changed: its windows show the new title.
  virtual void PathNameChanged(Document*) {}
};

// The program's host; null until the desktop has installed one.
DocumentHost* GetDocumentHost();
DocumentHost* SetDocumentHost(DocumentHost* host);

}  // namespace platform
