/*
 * Checks which document ReportPortChange reaches and what its views receive. The fixture attaches
 * two recording views to one document but leaves it unregistered, so each test chooses the
 * registration it needs and then reads the recorded updates.
 */
#include "engine/io_notify.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_state.h"
#include "engine/front_end_values.h"
#include "output/document_registry.h"
#include "platform/document.h"

namespace {

// Records hint code and hint value of every update; the value is read during the call, as the
// hint object lives only that long.
struct HintRecordingView : platform::View {
  struct Update {
    long hint;
    bool hasObject;
    std::uint32_t value;
  };
  std::vector<Update> updates;
  void OnUpdate(platform::View*, long hint, const std::uint32_t* object) override {
    // A null object is stored as value 0, just like a delivered hint of 0x0000; only hasObject
    // tells the two apart.
    updates.push_back({hint, object != nullptr, object ? *object : 0u});
  }
};

class ReportPortChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    ioDoc.AddView(&first);
    ioDoc.AddView(&second);
  }
  platform::Document ioDoc;
  HintRecordingView first, second;
};

TEST_F(ReportPortChangeTest, NothingHappensWithoutAnIODocument) {
  ReportPortChange(0x0001);
  EXPECT_TRUE(first.updates.empty());
  EXPECT_TRUE(second.updates.empty());
}

TEST_F(ReportPortChangeTest, OtherRegisteredDocumentsAreNotUpdated) {
  // The views hang on this same document, so an update sent through either of these roles would
  // show up in first.
  RegisterUCDoc(&ioDoc);
  RegisterStackDoc(&ioDoc);
  ReportPortChange(0x0001);
  EXPECT_TRUE(first.updates.empty());
}

TEST_F(ReportPortChangeTest, EveryViewGetsTheHintAsItsOneValueObject) {
  struct Case {
    std::int32_t hint;
    // The hint's 32-bit two's complement pattern: -2 arrives as 0xFFFFFFFE, while 0xFFFF stays
    // 0x0000FFFF and cannot be mistaken for a negative hint.
    std::uint32_t delivered;
  };
  const Case cases[] = {
      {0x0000, 0x00000000u},       {0x0001, 0x00000001u},  // a port data register
      {0xFFFF, 0x0000FFFFu},       {kIOHintAnalogSource, 0xFFFFFFFEu},
      {kIOHintPlant, 0xFFFFFFFDu}, {kIOHintBouncingKey, 0xFFFFFFFCu},
  };
  RegisterIODoc(&ioDoc);
  for (const Case& c : cases) {
    // Emptied for each case, so that a size of 1 below counts this call alone.
    first.updates.clear();
    second.updates.clear();
    ReportPortChange(c.hint);
    for (const HintRecordingView* view : {&first, &second}) {
      ASSERT_EQ(view->updates.size(), 1u) << c.hint;
      EXPECT_EQ(view->updates[0].hint, 0) << c.hint;
      EXPECT_TRUE(view->updates[0].hasObject) << c.hint;
      EXPECT_EQ(view->updates[0].value, c.delivered) << c.hint;
    }
  }
  EXPECT_EQ(kIOHintAnalogSource, -2);
  EXPECT_EQ(kIOHintPlant, -3);
  EXPECT_EQ(kIOHintBouncingKey, -4);
}

TEST_F(ReportPortChangeTest, TwoChangesCauseTwoUpdates) {
  RegisterIODoc(&ioDoc);
  // Equal hints in a row must not be merged into one update.
  ReportPortChange(0x0000);
  ReportPortChange(0x0000);
  EXPECT_EQ(first.updates.size(), 2u);
}

TEST_F(ReportPortChangeTest, StopsOnceTheDocumentUnregisters) {
  RegisterIODoc(&ioDoc);
  UnregisterIODoc(&ioDoc);
  ReportPortChange(0x0001);
  EXPECT_TRUE(first.updates.empty());
}

}  // namespace
