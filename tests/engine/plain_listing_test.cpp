// A listing kept in a plain-text view (murgo-headless's) takes the same marker moves as the
// rich-edit view's: breakpoints, the run-to-cursor target, the PC marker moved at once, in a
// run's lane and flushed, a reset's blackening and a listing that changes under the index leave
// the same text and selection after every operation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"
#include "platform/document.h"
#include "platform/plain_text_view.h"
#include "platform/rich_edit_view.h"
#include "tests/engine/support/step_machine.h"

namespace {

std::string Line(std::string column, const std::string& source) {
  column.resize(22, ' ');
  return column + source;
}

std::string ListingText() {
  const std::vector<std::string> lines = {
      Line("", "; test program \xBB quoted"),
      Line("$0800", "start"),
      Line("$0800 8612", "       ldaa #$12"),
      Line("$0802 7A0900", "loop   staa $0900"),
      Line("$0805 A7", "       nop"),
      Line("$0806 20F8", "       bra  loop"),
      Line("$0a00 01", "lower  err"),
      Line("$0900:", "       numbered"),
      Line("$0806 <", "value line"),
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct Snapshot {
  std::string text;
  long start = 0;
  long end = 0;
  bool operator==(const Snapshot&) const = default;
};

using Step = std::function<void(platform::RichTextControl& listing)>;

// Runs the steps on a fresh machine whose listing window shows view; the text and selection
// after each step.
template <class View>
std::vector<Snapshot> Walk(const std::vector<Step>& steps) {
  steptest::SetUpCpu12Machine();
  SetListingAddressColumn(1);
  SetListingLabelColumn(22);
  SetFollowPc(1);
  SetColorByExecutionCount(1);
  platform::Document doc;
  View view;
  doc.AddView(&view);
  RegisterListingView(&doc);
  view.ReplaceSel(ListingText(), false);
  std::vector<Snapshot> seen;
  for (const Step& step : steps) {
    step(view);
    Snapshot shot;
    shot.text = view.GetText();
    view.GetSel(shot.start, shot.end);
    seen.push_back(shot);
  }
  StopRunning();
  UnregisterListingView(nullptr);
  return seen;
}

void MoveTo(std::uint32_t pc) {
  SetRegPC(pc);
  MarkPcAfterStep();
}

// A run's steps in the lane: the marker moves there and reaches the listing at the flush.
void RunThrough(const std::vector<std::uint32_t>& pcs) {
  StartRun(0, -1);
  for (std::uint32_t pc : pcs) {
    SetRegPC(pc);
    if (!Engine().markers.lane.MoveInLane(pc)) MarkPcAfterStep();
  }
  FlushListingMarkers();
}

TEST(PlainListingTest, MarkerMovesLeaveTheSameListingAsInTheRichEditView) {
  const std::vector<Step> steps = {
      [](platform::RichTextControl&) { AddBreakpoint(0x0802); },
      [](platform::RichTextControl&) { MoveTo(0x0800); },
      [](platform::RichTextControl&) { MoveTo(0x0802); },
      [](platform::RichTextControl&) { MoveTo(0x0900); },
      [](platform::RichTextControl&) { MoveTo(0x0805); },
      [](platform::RichTextControl&) { RunThrough({0x0806, 0x0802, 0x0805, 0x0806, 0x0802}); },
      [](platform::RichTextControl&) { StopRunning(); },
      [](platform::RichTextControl& listing) {
        listing.SetSel(listing.LineIndex(4) + 2, listing.LineIndex(4) + 2);
        SetRunToCursor();
      },
      [](platform::RichTextControl&) { RunThrough({0x0800, 0x0802, 0x0805}); },
      [](platform::RichTextControl&) { RemoveRunToCursorMarkers(); },
      [](platform::RichTextControl&) { BlackenListing(); },
      [](platform::RichTextControl&) { MoveTo(0x0806); },
      // The listing changes under the index: a line inserted before the marker.
      [](platform::RichTextControl& listing) {
        listing.SetSel(0, 0);
        listing.ReplaceSel("inserted line\n", false);
      },
      [](platform::RichTextControl&) { MoveTo(0x0802); },
      [](platform::RichTextControl&) { RunThrough({0x0805, 0x0806, 0x0a00, 0x0800}); },
      [](platform::RichTextControl&) { ClearBreakpoints(); },
      [](platform::RichTextControl&) { MoveTo(0x1234); },
  };
  const std::vector<Snapshot> rich = Walk<platform::RichEditView>(steps);
  const std::vector<Snapshot> plain = Walk<platform::PlainTextView>(steps);
  ASSERT_EQ(rich.size(), plain.size());
  for (std::size_t k = 0; k < rich.size(); ++k) {
    EXPECT_EQ(plain[k].text, rich[k].text) << "after step " << k;
    EXPECT_EQ(plain[k].start, rich[k].start) << "after step " << k;
    EXPECT_EQ(plain[k].end, rich[k].end) << "after step " << k;
  }
  // The walk moved markers: the first move took the marker character out of the comment (the
  // plain search of the text), the run's moves went through the index.
  EXPECT_EQ(rich[1].text.find("program \xC2\xBB"), std::string::npos);
  EXPECT_NE(rich[8].text.find("$0805 \xC2\xBB\xC2\xA7" "A7"), std::string::npos);
  EXPECT_NE(rich[14].text.find("$0800 \xC2\xBB" "8612"), std::string::npos);
}

}  // namespace
