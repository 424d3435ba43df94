/*
 * Feeds clicks at chosen points to ClickDevices and DoubleClickDevices and checks what they change
 * in the document and the simulated microcomputer. The fixture holds the hit rectangles by hand,
 * so most tests need no window; each test sets the rectangle and pins of its device, clicks, then
 * reads port bytes, key states or the error text. The engine state is global and is reset before
 * every fixture test. The last test sends real Qt mouse events through a shown frame instead.
 */
#include "iodevices/io_mouse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "cpu12/cpu12_setup.h"
#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_split_frame.h"
#include "iodevices/io_view.h"
#include "output/document_registry.h"
#include "tests/iodevices/support/recording_canvas.h"

namespace {

// The two areas leave a gap from 10 to 20, so each point below lies in exactly one of them.
constexpr IoRect kUp{0, 0, 10, 10};
constexpr IoRect kDown{0, 20, 10, 30};
constexpr IoPoint kInUp{5, 5};
constexpr IoPoint kInDown{5, 25};

class IoMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, then the derivative, which ResolvedPin needs for its port addresses.
    // Registering the document makes a microcomputer available; without one a switch click leaves
    // the switch state alone.
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    RegisterUCDoc(&computer_);
    hits_.potUp = kUp;
    hits_.potDown = kDown;
  }
  // Removes the registered pointer before the fixture's document is destroyed.
  void TearDown() override { UnregisterUCDoc(&computer_); }
  void Click(IoPoint p) { ClickDevices(doc_, hits_, p, jitter_); }

  platform::Document computer_;
  CIODoc doc_;
  IoHitRects hits_;
  // Carried from one click to the next by reference. It starts at 0, which makes the remote's
  // first key timing repeatable.
  std::uint32_t jitter_ = 0;
};

struct PotCase {
  std::uint32_t start;
  bool up, doubleClick;
  std::uint32_t end;
};

TEST_F(IoMouseTest, SlidePotSteps) {
  // A click moves by 1 and a double click by a further 64, but a large step that does not fit is
  // dropped, not clamped. From 957, 958 + 64 gives 1022; from 958, 959 + 64 would be 1023 and the
  // value stays 959. Downwards, 70 ends at 69 - 64 = 5, while 64 stops at 63.
  const PotCase cases[] = {{1023, true, false, 1023}, {1022, true, false, 1023},
                           {957, true, true, 1022},   {958, true, true, 959},
                           {0, false, false, 0},      {70, false, true, 5},
                           {64, false, true, 63}};
  for (const PotCase& c : cases) {
    SetSlidePotValue(c.start);
    const IoPoint p = c.up ? kInUp : kInDown;
    Click(p);
    // The ordinary click goes first, as with a real mouse, so its single step is part of the
    // expected result.
    if (c.doubleClick) DoubleClickDevices(hits_, p);
    EXPECT_EQ(GetSlidePotValue(), c.end) << c.start << (c.up ? " up" : " down");
  }
}

struct SwitchCase {
  const char* name;
  std::uint32_t logic;
  std::uint8_t expectedPin;  // PH0 after switching on
};

TEST_F(IoMouseTest, SwitchDrivesItsPinWithAnEdge) {
  for (const SwitchCase& c : {SwitchCase{"Positive", 0, 1}, SwitchCase{"Negative", 1, 0}}) {
    // The pin starts at the opposite level, so switching on produces an edge: rising with logic 0,
    // falling with logic 1. The flag byte at 0x27 is cleared so that a set bit must come from this
    // click.
    PokeByte(0x24, c.expectedPin ? 0x00 : 0x01);
    PokeByte(0x27, 0x00);
    doc_.Devices.switches[0].pin = ResolvedPin("PH0");
    doc_.Devices.switchLogic = c.logic;
    // Without this the second round would switch off the switch left on by the first.
    doc_.Devices.switchStates[0] = 0;
    hits_.switches[0] = {0, 40, 150, 80};
    SetSimError("");
    Click({20, 50});
    EXPECT_EQ(doc_.Devices.switchStates[0], 1u) << c.name;
    std::uint8_t pins = 0, flags = 0;
    PeekByte(0x24, pins);
    PeekByte(0x27, flags);
    EXPECT_EQ(pins & 1, c.expectedPin) << c.name;
    // Port H wakes up on falling edges only.
    EXPECT_EQ(flags & 1, c.expectedPin ? 0 : 1) << c.name;
    EXPECT_EQ(GetSimError(), "") << c.name;
  }
}

TEST_F(IoMouseTest, SwitchOnAnOutputIsReportedAndStillDriven) {
  doc_.Devices.switches[3].pin = ResolvedPin("PT0");
  hits_.switches[3] = {0, 40, 150, 80};
  // Bit 0 of the direction byte at 0xAF makes PT0 an output, which triggers the message. The click
  // must still set bit 0 of the data byte at 0xAE.
  PokeByte(0xAF, 0x01);  // PT0 an output
  PokeByte(0xAE, 0x00);
  Click({20, 50});
  EXPECT_EQ(GetSimError(), "The PT0 output pin is connected to a switch");
  std::uint8_t pins = 0;
  PeekByte(0xAE, pins);
  EXPECT_EQ(pins & 1, 1);
}

TEST_F(IoMouseTest, SwitchOnAFixedOutput) {
  // The microcomputer and its I/O range must be set before the pin is resolved, since they move
  // PB0 to 0x1004. The assertion checks this before the click.
  SetMicrocomputer(11);
  SetIORange(0x1000, 0x103F);
  doc_.Devices.switches[0].pin = ResolvedPin("PB0");
  ASSERT_EQ(doc_.Devices.switches[0].pin.address, 0x1004u);
  hits_.switches[0] = {0, 40, 150, 80};
  Click({20, 50});
  EXPECT_EQ(GetSimError(), "The PB0 fixed output is connected to a switch");
}

TEST_F(IoMouseTest, SwitchWithoutAMicrocomputerOnlyRedraws) {
  // TearDown unregisters the same document again, so this test relies on a second call being
  // harmless.
  UnregisterUCDoc(&computer_);
  doc_.Devices.switches[0].pin = ResolvedPin("PT0");
  hits_.switches[0] = {0, 40, 150, 80};
  Click({20, 50});
  EXPECT_EQ(doc_.Devices.switchStates[0], 0u);
}

TEST_F(IoMouseTest, KeypadKeyTogglesScansAndBounces) {
  KeypadSlot& pad = doc_.Devices.keypad;
  pad.pins[0] = ResolvedPin("PA0");
  // The address and mask of the row's direction bit. The pokes below make PA0 an output and drive
  // it low, so a pressed key can pull its column low.
  pad.directions[0] = {0x02, 0x01};
  for (int c = 0; c < 4; ++c) pad.pins[4 + c] = ResolvedPin("PB" + std::to_string(c));
  PokeByte(0x02, 0x01);
  PokeByte(0x00, 0x00);
  // Key 1 is row 0, column 1, and so connects PA0 with PB1. Pressing it clears bit 1 of the
  // columns: 0x0F becomes 0x0D.
  hits_.keypadKeys[1] = {100, 100, 117, 117};
  Click({105, 110});
  EXPECT_EQ(GetKeypadKeyState(1), 1u);
  std::uint8_t columns = 0;
  PeekByte(0x01, columns);
  EXPECT_EQ(columns & 0x0F, 0x0D);  // column 1 pulled low at once
  Click({105, 110});
  EXPECT_EQ(GetKeypadKeyState(1), 0u);
  // With a bounce time the key toggles eight more times after the click.
  SetBounceTime(1000);
  Click({105, 110});
  int toggles = 0;
  // Sampled after the click, so the click's own change is not counted as a bounce.
  std::uint32_t state = GetKeypadKeyState(1);
  // The cycle limit ends the loop even if the bouncing never stops. An even number of toggles
  // leaves the key pressed, as the click set it.
  for (int cycle = 0; cycle < 200000 && IsKeyBouncing(1); ++cycle) {
    TickDevices(1);
    if (GetKeypadKeyState(1) != state) {
      ++toggles;
      state = GetKeypadKeyState(1);
    }
  }
  EXPECT_EQ(toggles, 8);
  EXPECT_EQ(GetKeypadKeyState(1), 1u);
}

struct TimingCase {
  std::uint32_t variation, mode;
  std::uint32_t bitTime;
  std::int32_t acceleration;
};

// A jitter of 0 is what a new view starts with. Modes 2, 3 and 4 give fixed accelerations of 5, 0
// and -5, while modes 1 and 5 give the same 9 here. With variation 30000, subtracting from the
// unsigned period 400 could wrap to a huge number, so the bit time is held at 1.
TEST(IrKeyTiming, FirstPressAfterTheViewIsBuilt) {
  const TimingCase cases[] = {
      {5, 1, 396, 9}, {5, 5, 396, 9}, {0, 3, 400, 0}, {0, 2, 400, 5}, {0, 4, 400, -5},
      {30000, 3, 1, 0},  // a variation above the period never wraps
  };
  for (const TimingCase& c : cases) {
    std::uint32_t jitter = 0;
    const IrKeyTiming timing = NextIrKeyTiming(jitter, 400, c.variation, c.mode);
    EXPECT_EQ(timing.bitTime, c.bitTime) << c.variation << " " << c.mode;
    EXPECT_EQ(timing.acceleration, c.acceleration) << c.variation << " " << c.mode;
  }
}

TEST_F(IoMouseTest, RemoteKeySendsItsPattern) {
  IrRemoteSlot& ir = doc_.Devices.ir;
  ir.expandedPatterns[2] = "1010";
  hits_.remoteKeys[2] = {100, 100, 117, 117};
  hits_.remoteKeys[3] = {120, 100, 137, 117};
  Click({105, 110});
  EXPECT_EQ(IsPatternActive(), 1u);
  EXPECT_EQ(GetRemoteKeyState(2), 1u);
  // The exact value depends on the jitter starting at 0 and on how often one key press advances
  // it, so an extra click before this point would change it.
  EXPECT_EQ(jitter_, 4045655484u);
  PatternSetup(0, 0xAE, 1, 0xAF, 1, 0, 0xAE, 2, 0xAF, 2, '0');
  Click({125, 110});  // an empty pattern sends nothing
  EXPECT_EQ(IsPatternActive(), 0u);
  EXPECT_EQ(GetRemoteKeyState(3), 0u);
}

// A double click arrives as press, release, double click, release: the switch flips once.
TEST_F(IoMouseTest, DoubleClickOnASwitchTogglesItOnce) {
  doc_.Devices.switches[0].pin = ResolvedPin("PT0");
  ASSERT_TRUE(doc_.OnNewDocument());
  // Set again after OnNewDocument, so that the switch is attached whatever that call does to the
  // devices.
  doc_.Devices.switches[0].pin = ResolvedPin("PT0");
  CIOSplitFrame frame(&doc_);
  frame.resize(400, 300);
  frame.show();
  // The view needs its real size and a redraw before its hit rectangles can be used; the assertion
  // on the target catches a view that has not been laid out.
  QApplication::processEvents();
  doc_.UpdateAllViews(nullptr);
  CIOView* view = frame.Pane(0, 0);
  const IoRect target = view->HitRects().switches[0];
  ASSERT_FALSE(target.IsEmpty());
  const QPointF at(target.left + 10, target.top + 10);
  // Qt sends the second press as a double click event. A view that handled it like another press
  // would flip the switch back to 0.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // A release reports no buttons held, because the left one is already up, while the other
    // events report it as down. The events go to the viewport, where a scroll area receives its
    // mouse input.
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
  }
  EXPECT_EQ(doc_.Devices.switchStates[0], 1u);
  // The frame is a local object, so it is destroyed after this call but before the document it
  // points to.
  doc_.OnCloseDocument();
}

}  // namespace
