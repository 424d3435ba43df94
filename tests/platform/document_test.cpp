/*
 * Checks how a document passes updates to its views and forgets a view that is destroyed. A
 * recording view keeps the hints it gets, so the tests can tell who was told and with what.
 */
#include "platform/document.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingView : platform::View {
  std::vector<std::pair<long, long>> updates;  // hint code, hint value (-1 when none)
  void OnUpdate(platform::View*, long hint, const std::uint32_t* object) override {
    updates.emplace_back(hint, object ? static_cast<long>(*object) : -1);
  }
};

TEST(Document, UpdatesEveryViewButTheSenderWithTheHint) {
  platform::Document doc;
  RecordingView first, second;
  doc.AddView(&first);
  doc.AddView(&second);
  EXPECT_EQ(doc.GetFirstView(), &first);

  const std::uint32_t port = 0x0001;
  doc.UpdateAllViews(&first, 0, &port);
  EXPECT_TRUE(first.updates.empty());
  ASSERT_EQ(second.updates.size(), 1u);
  EXPECT_EQ(second.updates[0], std::make_pair(0L, 1L));

  // A null sender excludes nobody, so the first view now gets its first update; without a hint
  // object the value is recorded as -1.
  doc.UpdateAllViews(nullptr);
  EXPECT_EQ(first.updates.size(), 1u);
  EXPECT_EQ(second.updates.back(), std::make_pair(0L, -1L));
}

TEST(Document, ViewLeavesItsDocumentWhenDestroyed) {
  platform::Document doc;
  {
    // The inner block destroys the view while the document lives on, which must not keep a pointer
    // to it.
    RecordingView view;
    doc.AddView(&view);
    EXPECT_EQ(view.GetDocument(), &doc);
  }
  EXPECT_EQ(doc.GetFirstView(), nullptr);
}

}  // namespace
