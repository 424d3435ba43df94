// A document type: its resource id, its description string (the seven newline-separated fields
// of a Windows document template), the factory of its documents, its open documents and an
// optional limit on how many may be open at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_document.h"

namespace platform {

struct DocTemplateStrings {
  std::string windowTitle;
  std::string docName;      // base of new documents' titles ("Murgo" gives "Murgo1")
  std::string fileNewName;  // name in the New dialog
  std::string filterName;   // "Program Files (*.rtf)"
  std::string filterExt;    // ".RTF"
  std::string regFileTypeId;
  std::string regFileTypeName;

  static DocTemplateStrings Parse(const std::string& text);
};

class DocTemplate {
 public:
  using Factory = std::function<std::unique_ptr<FileDocument>()>;

  DocTemplate(unsigned resourceId, const std::string& strings, Factory factory);
  ~DocTemplate();
  DocTemplate(const DocTemplate&) = delete;
  DocTemplate& operator=(const DocTemplate&) = delete;

  unsigned ResourceId() const { return resourceId_; }
  const DocTemplateStrings& Strings() const { return strings_; }

  // Another extension (".ASM") whose files documents of this type open as their own: matched
  // by MatchesPath and listed in the dialog filter after the type's own extension.
  void AddOpenedExtension(const std::string& extension);

  // True when the path's extension is the template's or an added one (letter case ignored).
  bool MatchesPath(const std::string& path) const;
  // Qt file-dialog filter: the filter name with each extension in both letter cases, "Program
  // Files (*.rtf *.RTF)", or "Program Files (*.rtf *.RTF *.asm *.ASM)" with ".ASM" added.
  std::string DialogFilter() const;

  // A new document attached to this template, or null when the factory makes none.
  std::unique_ptr<FileDocument> CreateDocument();
  // Title for the next new document: docName followed by 1, 2, ...
  std::string NextUntitledTitle();

  const std::vector<FileDocument*>& Documents() const { return documents_; }
  void RemoveDocument(FileDocument* doc);

 private:
  unsigned resourceId_;
  DocTemplateStrings strings_;
  std::vector<std::string> openedExtensions_;
  Factory factory_;
  unsigned untitledCount_ = 0;
  std::vector<FileDocument*> documents_;
};

}  // namespace platform
