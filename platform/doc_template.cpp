/*
 * Parses a document type's description, derives path matching and the dialog filter from its
 * extensions, and lists the documents made through it. The list and each document's template
 * pointer change together: CreateDocument sets both and RemoveDocument clears both. Whichever of
 * template and document is destroyed first detaches itself from the other. The list owns nothing;
 * the caller of CreateDocument owns the document.
 */
#include "platform/doc_template.h"

#include <algorithm>
#include <cctype>

#include "platform/letter_case.h"

namespace platform {

DocTemplateStrings DocTemplateStrings::Parse(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    fields.push_back(
        text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Missing fields become empty and extra ones are dropped, so the indexes below stay in range:
  // "\nMurgo" gives an empty windowTitle, docName "Murgo" and five empty fields.
  fields.resize(7);
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

DocTemplate::DocTemplate(unsigned resourceId, const std::string& strings, Factory factory)
    : resourceId_(resourceId),
      strings_(DocTemplateStrings::Parse(strings)),
      factory_(std::move(factory)) {}

DocTemplate::~DocTemplate() {
  // A document that outlives the template would otherwise call RemoveDocument on it from its own
  // destructor.
  for (FileDocument* doc : documents_) doc->SetDocTemplate(nullptr);
}

void DocTemplate::AddOpenedExtension(const std::string& extension) {
  openedExtensions_.push_back(extension);
}

bool DocTemplate::MatchesPath(const std::string& path) const {
  const std::string lowerPath = LowerCase(path);
  const std::size_t slash = lowerPath.find_last_of('/');
  const std::string name = slash == std::string::npos ? lowerPath : lowerPath.substr(slash + 1);
  auto endsWith = [&name](const std::string& extension) {
    const std::string ext = LowerCase(extension);
    // An empty extension would match every name, and a file named just ".rtf" has no base name, so
    // neither counts as a match.
    return !ext.empty() && name.size() > ext.size() &&
           name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
  };
  return endsWith(strings_.filterExt) ||
         std::any_of(openedExtensions_.begin(), openedExtensions_.end(), endsWith);
}

std::string DocTemplate::DialogFilter() const {
  if (strings_.filterName.empty()) return {};
  std::string filter = strings_.filterName;
  // Linux file names are case-sensitive: offer both spellings of each extension.
  const std::size_t open = filter.find("(*");
  if (open != std::string::npos && !strings_.filterExt.empty()) {
    std::string patterns;
    auto add = [&patterns](const std::string& extension) {
      // front() needs a non-empty string; both places that call add check for that first.
      const std::string bare = extension.substr(extension.front() == '.' ? 1 : 0);
      if (!patterns.empty()) patterns += ' ';
      patterns += "*." + LowerCase(bare) + " *." + UpperCase(bare);
    };
    add(strings_.filterExt);
    for (const std::string& extension : openedExtensions_)
      if (!extension.empty()) add(extension);
    filter = filter.substr(0, open) + "(" + patterns + ")";
  }
  return filter;
}

std::unique_ptr<FileDocument> DocTemplate::CreateDocument() {
  std::unique_ptr<FileDocument> doc = factory_();
  if (!doc) return nullptr;
  doc->SetDocTemplate(this);
  documents_.push_back(doc.get());
  return doc;
}

std::string DocTemplate::NextUntitledTitle() {
  return strings_.docName + std::to_string(++untitledCount_);
}

void DocTemplate::RemoveDocument(FileDocument* doc) {
  // A document that is not listed leaves the list as it is, but still loses its template pointer.
  documents_.erase(std::remove(documents_.begin(), documents_.end(), doc), documents_.end());
  doc->SetDocTemplate(nullptr);
}

}  // namespace platform
