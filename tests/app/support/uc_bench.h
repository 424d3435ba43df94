// A bench for the microcomputer document without the desktop: a fresh engine and assembler,
// log and listing windows, captured message boxes, a board link that is never connected, and
// the run loop's simulation step.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/board_link_port.h"
#include "app/uc_doc.h"
#include "platform/char_format.h"
#include "platform/document.h"
#include "platform/message_box.h"
#include "platform/rich_edit_view.h"

namespace uctest {

struct TextRun {
  std::string text;
  platform::ColorRef color;
  bool bold;
  bool operator==(const TextRun&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TextRun& run);
// The control's text as runs of one colour and weight.
std::vector<TextRun> ReadRuns(platform::RichTextControl& control);

// A rich-text window of the engine (log or listing) for the life of the object.
class OutputWindow {
 public:
  enum Role { Log, Listing };
  explicit OutputWindow(Role role);
  ~OutputWindow();
  platform::RichEditView& View() { return view_; }
  std::string Text() const { return view_.GetText(); }
  std::vector<TextRun> Runs() { return ReadRuns(view_); }

 private:
  Role role_;
  platform::Document doc_;
  platform::RichEditView view_;
};

// A view that counts its updates (the microcomputer window's place).
struct CountingView : platform::View {
  int updates = 0;
  std::vector<std::pair<long, std::uint32_t>> hints;
  void OnUpdate(platform::View*, long hint, const std::uint32_t* object) override {
    ++updates;
    if (hint) hints.emplace_back(hint, object ? *object : 0);
  }
};

// The settings that the application's start-up leaves (options, editor colours, stack and
// memory box formats, the Open S19 Mode profile defaults).
void ApplyStartupSettings();

class UcBench : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new microcomputer document (MC68HC812A4) with a counting view, registered, on board_ or
  // on the link given.
  CUCDoc& NewDoc();
  CUCDoc& NewDoc(BoardLinkPort& board);
  // Programs bytes into the MC68HC812A4's EEPROM ($F000-$FFFF) or RAM ($0800-$0BFF).
  static void Program(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  // The run loop's simulation steps until the run ends (at most limit steps).
  int RunLoop(int limit = 1000);

  std::unique_ptr<platform::CapturedMessageBoxes> boxes_;
  NoBoardLink board_;
  std::unique_ptr<OutputWindow> log_;
  std::unique_ptr<CUCDoc> doc_;
  CountingView view_;
};

}  // namespace uctest
