/*
 * Links documents and views by plain pointers on both sides, neither owning the other. Each
 * destructor clears the pointer the other side holds, so the two may go away in either order.
 */
#include "platform/document.h"

#include <algorithm>

namespace platform {

View::~View() {
  if (document_) document_->RemoveView(this);
}

Document::~Document() {
  for (View* view : views_) view->document_ = nullptr;
}

void Document::AddView(View* view) {
  // A view has one document at a time. Adding it again to the same document moves it to the end.
  if (view->document_) view->document_->RemoveView(view);
  views_.push_back(view);
  view->document_ = this;
}

void Document::RemoveView(View* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  views_.erase(it);
  view->document_ = nullptr;
}

void Document::UpdateAllViews(View* sender, long hint, const std::uint32_t* hintObject) {
  // A copy: a view may close itself while it updates.
  const std::vector<View*> views = views_;
  for (View* view : views)
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

}  // namespace platform
