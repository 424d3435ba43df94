// The log window of board tests: a registered log document whose lines are read back with
// their colour ('k' black, 'b' blue, 'r' red).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/document.h"
#include "platform/rich_edit_view.h"

using ColouredLine = std::pair<char, std::string>;

class BoardLog {
 public:
  BoardLog();
  ~BoardLog();
  BoardLog(const BoardLog&) = delete;
  BoardLog& operator=(const BoardLog&) = delete;

  // Again, after the engine state was replaced.
  void Register();
  std::string Text() const { return view_.GetText(); }
  // Each line with its line break, coloured by its first character.
  std::vector<ColouredLine> Lines();
  void Clear() { view_.Clear(); }

 private:
  platform::Document doc_;
  platform::RichEditView view_;
};
