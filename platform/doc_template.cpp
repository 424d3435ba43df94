#include "platform/doc_template.h"

#include <algorithm>
#include <cctype>

#include "platform/letter_case.h"
#include "platform/message_box.h"

namespace platform {
namespace {

}  // namespace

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
  fields.resize(7);
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

DocTemplate::DocTemplate(unsigned resourceId, const std::string& strings, Factory factory)
    : resourceId_(resourceId),
      strings_(DocTemplateStrings::Parse(strings)),
      factory_(std::move(factory)) {}

DocTemplate::~DocTemplate() {
  for (FileDocument* doc : documents_) doc->SetDocTemplate(nullptr);
}

bool DocTemplate::MatchesPath(const std::string& path) const {
  if (strings_.filterExt.empty()) return false;
  const std::string ext = LowerCase(strings_.filterExt);
  const std::string lowerPath = LowerCase(path);
  const std::size_t slash = lowerPath.find_last_of('/');
  const std::string name = slash == std::string::npos ? lowerPath : lowerPath.substr(slash + 1);
  return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

std::string DocTemplate::DialogFilter() const {
  if (strings_.filterName.empty()) return {};
  std::string filter = strings_.filterName;
  // Linux file names are case-sensitive: offer both spellings of the extension.
  const std::size_t open = filter.find("(*");
  if (open != std::string::npos && !strings_.filterExt.empty()) {
    const std::string lower = LowerCase(strings_.filterExt.substr(1));
    const std::string upper = UpperCase(strings_.filterExt.substr(1));
    filter = filter.substr(0, open) + "(*." + lower + " *." + upper + ")";
  }
  return filter;
}

void DocTemplate::SetInstanceLimit(unsigned count, std::string message) {
  limit_ = count;
  limitMessage_ = std::move(message);
}

std::unique_ptr<FileDocument> DocTemplate::CreateDocument() {
  if (limit_ != 0 && documents_.size() >= limit_) {
    if (!limitMessage_.empty()) ShowMessageBox(limitMessage_, kMbOk | kMbIconExclamation);
    return nullptr;
  }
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
  documents_.erase(std::remove(documents_.begin(), documents_.end(), doc), documents_.end());
  doc->SetDocTemplate(nullptr);
}

}  // namespace platform
