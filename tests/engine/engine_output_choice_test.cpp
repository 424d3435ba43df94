// Which output the engine reports to: the one a test sets, else the windows', else none.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine_output.h"
#include "engine/engine_state.h"
#include "engine/io_notify.h"
#include "engine/silent_output.h"
#include "output/document_registry.h"
#include "platform/document.h"
#include "tests/engine/support/hint_recorder.h"

namespace {

struct HintOutput final : SilentOutput {
  std::vector<std::int32_t> hints;
  void PortChanged(std::int32_t hint) override { hints.push_back(hint); }
};

TEST(EngineOutputChoice, SetOutputFirstThenTheWindowsThenNone) {
  ResetEngineState();
  EXPECT_EQ(GetFrontEndOutput(), nullptr);
  ReportPortChange(0x10);  // nobody listens: nothing happens

  HintOutput recording;
  SetEngineOutput(&recording);
  EXPECT_EQ(&Output(), &recording);

  platform::Document ioDoc;
  benchtest::HintRecorder view;
  ioDoc.AddView(&view);
  RegisterIODoc(&ioDoc);  // makes the window output, which waits behind the one set
  ASSERT_NE(GetFrontEndOutput(), nullptr);
  ReportPortChange(0x11);
  EXPECT_EQ(recording.hints, std::vector<std::int32_t>{0x11});
  EXPECT_TRUE(view.hints.empty());

  SetEngineOutput(nullptr);
  EXPECT_EQ(&Output(), GetFrontEndOutput());
  ReportPortChange(0x12);
  EXPECT_EQ(view.hints, std::vector<std::uint32_t>{0x12});
  UnregisterIODoc(&ioDoc);

  ResetEngineState();  // a fresh machine has no window output
  EXPECT_EQ(GetFrontEndOutput(), nullptr);
  EXPECT_FALSE(IsLogWindowOpen());
  EXPECT_FALSE(IsListingWindowOpen());
}

}  // namespace
