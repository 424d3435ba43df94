#include "output/document_registry.h"

#include "output/window_output.h"
#include "platform/document.h"

namespace {

void Unregister(platform::Document*& slot, platform::Document* doc) {
  if (doc == nullptr || doc == slot) slot = nullptr;
}

}  // namespace

platform::View* GetFirstView(const platform::Document* doc) {
  return doc != nullptr ? doc->GetFirstView() : nullptr;
}

void RegisterUCDoc(platform::Document* doc) { Windows().ucDoc = doc; }
void UnregisterUCDoc(platform::Document* doc) { Unregister(Windows().ucDoc, doc); }
platform::Document* GetUCDoc() { return Windows().ucDoc; }
void RegisterIODoc(platform::Document* doc) { Windows().ioDoc = doc; }
void UnregisterIODoc(platform::Document* doc) { Unregister(Windows().ioDoc, doc); }
platform::Document* GetIODoc() { return Windows().ioDoc; }
void RegisterStackDoc(platform::Document* doc) { Windows().stackDoc = doc; }
void UnregisterStackDoc(platform::Document* doc) { Unregister(Windows().stackDoc, doc); }
platform::Document* GetStackDoc() { return Windows().stackDoc; }

void IODocPortChanged(std::int32_t hint) {
  platform::Document* doc = Windows().ioDoc;
  if (doc == nullptr) return;
  const std::uint32_t hintObject = static_cast<std::uint32_t>(hint);
  doc->UpdateAllViews(nullptr, 0, &hintObject);
}
