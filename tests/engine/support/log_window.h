// A log window for engine tests: a document whose first view is a rich-edit view, registered
// as the log for the lifetime of the object.
#pragma once

#include <vector>

#include "engine/log_and_history.h"
#include "output/window_roles.h"
#include "platform/document.h"
#include "platform/rich_edit_view.h"
#include "tests/engine/support/text_runs.h"

namespace enginetest {

class TestLogWindow {
 public:
  TestLogWindow() {
    doc_.AddView(&view_);
    RegisterLogView(&doc_);
  }
  ~TestLogWindow() { UnregisterLogView(&doc_); }
  TestLogWindow(const TestLogWindow&) = delete;
  TestLogWindow& operator=(const TestLogWindow&) = delete;

  std::string Text() const { return view_.GetText(); }
  std::vector<TextRun> Runs() { return ReadRuns(view_); }
  void Clear() { view_.Clear(); }

 private:
  platform::Document doc_;
  platform::RichEditView view_;
};

}  // namespace enginetest
