#include "engine/io_notify.h"

#include "engine/registry.h"
#include "platform/document.h"

void NotifyIOViews(std::int32_t hint) {
  platform::Document* doc = GetIODoc();
  if (doc == nullptr) return;
  const std::uint32_t hintObject = static_cast<std::uint32_t>(hint);
  doc->UpdateAllViews(nullptr, 0, &hintObject);
}
