// A small document/view layer: a document knows its views and tells them to update, with a hint
// code and an optional one-value hint object, synchronously.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Document;

class View {
 public:
  virtual ~View();
  Document* GetDocument() const { return document_; }
  // Called by Document::UpdateAllViews for every view but the sender.
  virtual void OnUpdate(View* sender, long hint, const std::uint32_t* hintObject) {}

 private:
  friend class Document;
  Document* document_ = nullptr;
};

class Document {
 public:
  virtual ~Document();

  void AddView(View* view);
  void RemoveView(View* view);
  View* GetFirstView() const { return views_.empty() ? nullptr : views_.front(); }

  // Virtual so that a document can do its own work once per update before its views paint.
  virtual void UpdateAllViews(View* sender, long hint = 0,
                              const std::uint32_t* hintObject = nullptr);

  bool IsModified() const { return modified_; }
  virtual void SetModifiedFlag(bool modified = true) { modified_ = modified; }

 private:
  std::vector<View*> views_;
  bool modified_ = false;
};

}  // namespace platform
