/*
 * Drives the real I/O window: a test attaches devices to the document, opens a split frame on it,
 * and changes ports by pokes, program-style writes or executed instructions. The document passes
 * changes to its panes, whose pictures are then compared pixel by pixel or saved as PNG files in
 * the working directory. Several tests also compare memory before and after, to show that drawing
 * and printing change no port. The code needs a running QApplication, and tests that depend on
 * queued painting process events explicitly.
 */
#include "iodevices/io_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSplitter>

#include "cpu12/cpu12_setup.h"
#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/plant.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_print.h"
#include "iodevices/io_split_frame.h"
#include "iodevices/plot_doc.h"
#include "iodevices/plot_view.h"
#include "engine/io_notify.h"
#include "engine/settings.h"
#include "iodevices/pin_names.h"
#include "output/document_registry.h"
#include "tests/iodevices/support/recording_canvas.h"

namespace {

class CountingView : public platform::View {
 public:
  void OnUpdate(platform::View*, long, const std::uint32_t*) override { ++updates; }
  int updates = 0;
};

// Tests share the engine's global memory, so each one starts from a reset engine and a new
// document. Devices must be attached before Show if the first picture is to contain them.
class IoViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    ASSERT_TRUE(doc_.OnNewDocument());
  }
  void TearDown() override {
    // The panes are views of doc_, so the frame goes before the document is closed.
    frame_.reset();
    doc_.OnCloseDocument();
    // This also runs after tests that never registered ucDoc_.
    UnregisterUCDoc(&ucDoc_);
  }
  // Replaces any earlier frame, so a pane reference from a previous call is no longer valid. The
  // update comes after the pending events, when the panes have received their sizes.
  CIOView& Show(int width = 700, int height = 420) {
    frame_ = std::make_unique<CIOSplitFrame>(&doc_);
    frame_->resize(width, height);
    frame_->show();
    QApplication::processEvents();
    doc_.UpdateAllViews(nullptr);
    return *frame_->Pane(0, 0);
  }
  void Save(const std::string& name) {
    // Delivers queued repaints first, so that the grabbed image shows the latest state.
    QApplication::processEvents();
    const QString path = QDir::current().absoluteFilePath(QString::fromStdString(name + ".png"));
    ASSERT_TRUE(frame_->grab().save(path)) << path.toStdString();
  }
  void Attach(PinBinding& pin, const std::string& name) { pin = ResolvedPin(name); }
  // Rows go on PA0 to PA3, columns on PB0 to PB3, and the optional AND gate output on PB4. Each
  // row and column also gets the address and mask of its direction bit.
  void AttachKeypad(bool andGate) {
    KeypadSlot& pad = doc_.Devices.keypad;
    for (int r = 0; r < 4; ++r) {
      Attach(pad.pins[r], "PA" + std::to_string(r));
      // The call gets a local copy, so the name stored in the binding stays as it is.
      std::string name = pad.pins[r].name;
      ResolvePinDirection(name, pad.directions[r].address, pad.directions[r].mask);
    }
    for (int c = 0; c < 4; ++c) {
      Attach(pad.pins[4 + c], "PB" + std::to_string(c));
      std::string name = pad.pins[4 + c].name;
      ResolvePinDirection(name, pad.directions[4 + c].address, pad.directions[4 + c].mask);
    }
    if (andGate) Attach(pad.pins[8], "PB4");
  }
  // Wires nearly every device kind at once. Some pins serve two devices: PT0 is both the motor's
  // actuator and an LED, and PJ0 to PJ3 carry a display digit as well as the switches, so changing
  // one device can alter another.
  void AttachMany(bool negativeLeds) {
    IoDevices& d = doc_.Devices;
    d.crt = {0xD6, 0xD6, 2, 1, 9600, "PS0", "PS1", 0};
    AttachKeypad(true);
    PokeByte(0x02, 0x0F);  // rows are outputs
    PokeByte(0x00, 0x0E);  // row 0 low
    // Key 5 is row 1, column 1, and key 0 is row 0, column 0. With 0x0E on the rows, one pressed
    // key meets a high row and the other the low one.
    SetKeypadKeyState(5, 1);
    SetKeypadKeyState(0, 1);
    Attach(d.ir.primary, "PT6");
    d.display.ports[0] = {"PJ4", 0x28, 0xF0};
    d.display.ports[1] = {"PJ0", 0x28, 0x0F};
    d.display.ports[2] = {"PH4", 0x24, 0xF0};
    d.display.ports[3] = {"PH0", 0x24, 0x0F};
    d.display.label = "Volts";
    PokeByte(0x28, 0x45);
    PokeByte(0x24, 0x9C);
    d.analog.name = "PAD3";
    d.analog.mask = 0x08;
    d.analog.shape = 5;
    d.motor.actuatorName = "PT0";
    d.motor.tachometerName = "PAD1";
    d.ledLogic = negativeLeds ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
      Attach(d.leds[i].pin, "PT" + std::to_string(i));
      // LED i takes default colour i and switch i takes i + 2, so the table needs at least six
      // entries.
      d.leds[i].color = kDefaultDeviceColors[static_cast<std::size_t>(i)];
      Attach(d.switches[i].pin, "PJ" + std::to_string(i));
      d.switches[i].color = kDefaultDeviceColors[static_cast<std::size_t>(i + 2)];
      d.switchStates[static_cast<std::size_t>(i)] = i % 2;
    }
    d.leds[1].label = "run";
    d.switches[1].label = "start";
    // 0x05 sets PT0 and PT2 high and PT1 and PT3 low, so the four LED pins differ under either
    // logic.
    PokeByte(0xAE, 0x05);
  }

  CIODoc doc_;
  platform::Document ucDoc_;
  std::unique_ptr<CIOSplitFrame> frame_;
};

TEST_F(IoViewTest, EveryDeviceKindInBothSchemes) {
  AttachMany(false);
  Show(760, 560);
  Save("io_devices_dark");
  doc_.OnBlackBackground();
  Save("io_devices_light");
  // The light scheme's background fills the picture.
  EXPECT_EQ(frame_->Pane(0, 0)->Picture().pixelColor(1000, 1000), QColor(Qt::white));
}

TEST_F(IoViewTest, SerialPinsAloneNegativeLedsAndAShape) {
  AttachMany(true);
  // An empty name detaches one serial line, so the transmit side is drawn alone. The second half
  // swaps the roles.
  doc_.Devices.crt.rxdName = "";
  doc_.Devices.analog.shape = 2;
  doc_.Devices.keypad = KeypadSlot();
  Show(760, 420);
  Save("io_txd_alone_negative_leds");
  doc_.Devices.crt.rxdName = "PS0";
  doc_.Devices.crt.txdName = "";
  doc_.UpdateAllViews(nullptr);
  Save("io_rxd_alone");
}

TEST_F(IoViewTest, NothingAttachedShowsTheBackground) {
  CIOView& view = Show(300, 200);
  const QImage& picture = view.Picture();
  // A null picture has zero size, and the loops below would then pass without checking anything.
  ASSERT_FALSE(picture.isNull());
  // Samples every 37th pixel in both directions instead of the whole picture.
  for (int y = 0; y < picture.height(); y += 37)
    for (int x = 0; x < picture.width(); x += 37)
      ASSERT_EQ(picture.pixelColor(x, y), QColor(Qt::black)) << x << " " << y;
}

// Pixels that differ between two pictures lie inside the rectangle.
void ExpectChangesOnlyInside(const QImage& before, const QImage& after, QRect inside) {
  // The loops read both images at the same coordinates, so the sizes must agree. A failed
  // assertion here leaves only this helper, not the calling test.
  ASSERT_EQ(before.size(), after.size());
  int changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) {
        ++changed;
        ASSERT_TRUE(inside.contains(x, y)) << x << " " << y;
      }
  // Without this, a view that redrew nothing would pass.
  EXPECT_GT(changed, 0);
}

// Runs a small program that switches an LED on and off, and checks that each step touches just
// that LED's cell. No events are processed in between, so Picture() has to be up to date when it
// is called.
TEST_F(IoViewTest, ToggledLedRedrawsOnlyItsCell) {
  Attach(doc_.Devices.leds[0].pin, "PT0");
  doc_.Devices.leds[0].color = 0x0000FF;
  CIOView& view = Show(400, 300);
  // ldaa #1 / staa $AE / clra / staa $AE
  const std::uint8_t program[] = {0x86, 0x01, 0x5A, 0xAE, 0x87, 0x5A, 0xAE};
  for (std::size_t i = 0; i < sizeof program; ++i)
    PokeByte(0x0800 + static_cast<std::uint32_t>(i), program[i]);
  // The direction bit is set before the program runs, because a write to the port of an input pin
  // would not change the LED.
  PokeByte(0xAF, 0x01);  // PT0 is an output
  SetRegPC(0x0800);
  // copy() freezes the pixels, as the view goes on drawing into its own picture.
  QImage before = view.Picture().copy();
  // The cell starts at y = 38 - 25 = 13.
  const QRect cell(5, 38 - 25, kCellWidth, kCellHeight);
  // Two instructions, load and store, make one port write.
  for (int step = 0; step < 2; ++step) ExecuteInstruction();
  QImage lit = view.Picture().copy();
  ExpectChangesOnlyInside(before, lit, cell);
  for (int step = 0; step < 2; ++step) ExecuteInstruction();
  ExpectChangesOnlyInside(lit, view.Picture(), cell);
}

// An LED whose pin is an input shows "z"; the program writes the port first and then makes the
// pin an output: the LED shows the pin's new level at once, as a whole redraw would.
TEST_F(IoViewTest, AnInputLedShowsItsLevelWhenThePinBecomesAnOutput) {
  Attach(doc_.Devices.leds[0].pin, "PT0");
  doc_.Devices.leds[0].color = 0x0000FF;
  CIOView& view = Show(400, 300);
  // ldaa #1 / staa $AE / ldaa #1 / staa $AF
  const std::uint8_t program[] = {0x86, 0x01, 0x5A, 0xAE, 0x86, 0x01, 0x5A, 0xAF};
  for (std::size_t i = 0; i < sizeof program; ++i)
    PokeByte(0x0800 + static_cast<std::uint32_t>(i), program[i]);
  PokeByte(0xAF, 0x00);  // PT0 is an input
  PokeByte(0xAE, 0x00);
  // Draws the starting state in full, so that the comparison begins from the poked values.
  doc_.UpdateAllViews(nullptr);
  SetRegPC(0x0800);
  const QImage input = view.Picture().copy();
  for (int step = 0; step < 2; ++step) ExecuteInstruction();
  EXPECT_EQ(view.Picture(), input);  // the latch alone drives no pin
  for (int step = 0; step < 2; ++step) ExecuteInstruction();
  // This picture comes from the partial redraw. The full update below must give the same pixels,
  // or the partial redraw has left something stale.
  const QImage output = view.Picture().copy();
  EXPECT_NE(output, input);
  doc_.UpdateAllViews(nullptr);
  EXPECT_EQ(output, view.Picture());
  Save("io_led_input_became_output");
}

TEST_F(IoViewTest, SwitchHoldsItsPinAgainstTheProgram) {
  Attach(doc_.Devices.switches[0].pin, "PH0");
  doc_.Devices.switchLogic = 1;  // negative: on drives 0
  doc_.Devices.switchStates[0] = 1;
  CountingView ucView;
  ucDoc_.AddView(&ucView);
  // Registration is what lets the engine's refreshes reach ucView.
  RegisterUCDoc(&ucDoc_);
  Show(400, 300);
  WriteByte(0x25, 0x01);  // PH0 an output
  std::uint8_t flags = 0;
  // Clears the flag after the direction write, so that the flag found later can come only from the
  // port write below.
  PokeByte(0x27, 0x00);
  const int refreshes = ucView.updates;
  // The program drives PH0 to 1 and the switch pulls it back to 0, which makes the falling edge
  // and the refresh checked below.
  WriteByte(0x24, 0x01);
  // Starts with all bits set, so a peek that stored nothing would fail the check.
  std::uint8_t pins = 0xFF;
  PeekByte(0x24, pins);
  EXPECT_EQ(pins & 0x01, 0);
  PeekByte(0x27, flags);
  EXPECT_EQ(flags & 0x01, 0x01);  // the falling edge reached key wake-up H
  EXPECT_GT(ucView.updates, refreshes);
}

TEST_F(IoViewTest, PaintingResizingSplittingAndPrintingLeaveThePortsAlone) {
  AttachMany(false);
  Show(700, 420);
  // Covers addresses 0 to 0x3FF, which include all the ports and registers wired above.
  std::array<std::uint8_t, 0x400> before{};
  for (std::uint32_t a = 0; a < before.size(); ++a) PeekByte(a, before[a]);
  frame_->resize(500, 300);
  QApplication::processEvents();
  // Opens the second row and column, so four panes lay out and paint the same document.
  frame_->Split(150, 250);
  QApplication::processEvents();
  frame_->grab();
  frame_->Pane(1, 1)->grab();
  for (std::uint32_t a = 0; a < before.size(); ++a) {
    std::uint8_t now = 0;
    PeekByte(a, now);
    ASSERT_EQ(now, before[a]) << a;
  }
}

TEST_F(IoViewTest, TwoByTwoSplit) {
  AttachMany(false);
  Show(700, 460);
  // The row height comes first and the column width second: half of 460 and half of 700.
  frame_->Split(230, 350);
  QApplication::processEvents();
  doc_.UpdateAllViews(nullptr);
  Save("io_split_2x2");
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_GE(frame_->Pane(r, c)->width(), 10);
  // Each pane lays out by its own height.
  EXPECT_EQ(frame_->Pane(0, 0)->PaneRowsPerColumn(),
            RowsPerColumn(frame_->Pane(0, 0)->height()));
}

TEST_F(IoViewTest, SecondRowAndColumnStartClosed) {
  Show(500, 300);
  EXPECT_GT(frame_->Pane(0, 0)->width(), 400);
  EXPECT_FALSE(frame_->IsSecondRowOpen());
  EXPECT_FALSE(frame_->IsSecondColumnOpen());
  // A closed pane still exists and can be asked for, but none of it is visible.
  EXPECT_TRUE(frame_->Pane(1, 1)->visibleRegion().isEmpty());
  frame_->Split(100, 200);
  EXPECT_TRUE(frame_->IsSecondRowOpen());
  EXPECT_TRUE(frame_->IsSecondColumnOpen());
}

// A view that notifies again while it is updated.
class Renotifying : public platform::View {
   public:
    void OnUpdate(platform::View*, long, const std::uint32_t* hint) override {
      // A missing hint is recorded as -100, which keeps it apart from the port addresses used
      // here.
      const std::int64_t value = hint ? static_cast<std::int32_t>(*hint) : -100;
      order.push_back(value);
      // Only the first hint triggers further notifications. Reacting to 0x24 as well would make
      // the view notify without end. depthOk turns false if 0xAE arrives again while it is still
      // being handled.
      if (value == 0xAE) {
        depthOk = depthOk && !inside;
        inside = true;
        GetDocument()->UpdateAllViews(nullptr, 0, &kAgain);
        GetDocument()->UpdateAllViews(nullptr, 0, &kAgain);
        GetDocument()->UpdateAllViews(nullptr);
        inside = false;
      }
    }
    // Static storage keeps the hint's address valid even when the notification is served after
    // OnUpdate has returned.
    static constexpr std::uint32_t kAgain = 0x24;
    std::vector<std::int64_t> order;
    bool inside = false, depthOk = true;
};

// The second notification is served after the first, not inside it, and once however often it
// is repeated.
TEST_F(IoViewTest, ANotificationDuringAnUpdateWaitsItsTurn) {
  Renotifying view;
  doc_.AddView(&view);
  const std::uint32_t hint = 0xAE;
  doc_.UpdateAllViews(nullptr, 0, &hint);
  // Four notifications give three calls: the repeated 0x24 is merged, and the one without a hint
  // keeps its place at the end.
  EXPECT_EQ(view.order, (std::vector<std::int64_t>{0xAE, 0x24, -100}));
  EXPECT_TRUE(view.depthOk);
}

}  // namespace

namespace {

// One display setup and the file name of its picture. cursor is an address in the display memory,
// where the second line starts at 64: 64 + 3 is its fourth character.
struct LcdPicture {
  const char* name;
  std::uint32_t chars, lines, glyphWidth, glyphHeight;
  bool displayOn, cursorOn, blinkOn;
  std::uint8_t cursor;
};

TEST_F(IoViewTest, CharacterLcdPictures) {
  const LcdPicture pictures[] = {
      {"io_lcd_16x2_cursor", 16, 2, 5, 12, true, true, false, 5},
      {"io_lcd_16x2_blink", 16, 2, 5, 12, true, true, true, 64 + 3},
      {"io_lcd_8x1_large", 8, 1, 10, 24, true, true, false, 2},
      {"io_lcd_40x2", 40, 2, 5, 12, true, true, false, 30},
      {"io_lcd_off", 16, 2, 5, 12, false, false, false, 0},
  };
  for (const LcdPicture& p : pictures) {
    Hd44780Slot& slot = doc_.Devices.lcd;
    slot.dataMsNibble = {"PA4", 0x00, 0xF0};
    slot.dataLsNibble = {"PA0", 0x00, 0x0F};
    slot.enable = {"PB0", 0x01, 0x01};
    slot.registerSelect = {"PB1", 0x01, 0x02};
    slot.readWrite = {"PB2", 0x01, 0x04};
    slot.label = "LCD";
    slot.charsPerLine = p.chars;
    slot.lines = p.lines;
    slot.glyphWidth = p.glyphWidth;
    slot.glyphHeight = p.glyphHeight;
    LcdControllerState& s = doc_.Lcd().MutableState();
    // Clears the controller, so that text and flags from the previous picture do not carry over.
    s = LcdControllerState();
    const std::string line1 = "Hello, world! 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The literal is split after \xDF because C is a hexadecimal digit and would be read as part
    // of the escape.
    const std::string line2 = "Temp 21.5\xDF" "C  <\x7E\x7F>{|}";
    // Fills the full 40 characters of the first line whatever the display's width. line1 has 50,
    // so the index stays inside it.
    for (std::size_t i = 0; i < 40; ++i) s.ddram[i] = static_cast<unsigned char>(line1[i]);
    for (std::size_t i = 0; i < line2.size(); ++i)
      s.ddram[64 + i] = static_cast<unsigned char>(line2[i]);
    s.twoLines = p.lines == 2;
    s.displayOn = p.displayOn;
    s.cursorOn = p.cursorOn;
    s.blinkOn = p.blinkOn;
    s.addressCounter = p.cursor;
    // One window serves all the pictures; the full update below redraws it for each setup.
    if (!frame_) Show(520, 260);
    doc_.UpdateAllViews(nullptr);
    Save(p.name);
  }
}

}  // namespace

namespace {

// Printing must not write to the ports either. The page uses the pane's rows per column, so its
// layout follows the window. The PNG conversion runs only if the tool is installed, and its result
// is not checked.
TEST_F(IoViewTest, PrintedPageLeavesThePortsAlone) {
  AttachMany(false);
  Show(700, 420);
  std::array<std::uint8_t, 0x400> before{};
  for (std::uint32_t a = 0; a < before.size(); ++a) PeekByte(a, before[a]);
  const std::string path = QDir::current().absoluteFilePath("io_printed.pdf").toStdString();
  ASSERT_TRUE(PrintIoPage(doc_, path, frame_->Pane(0, 0)->PaneRowsPerColumn()));
  // A size check catches an empty file that printing reported as a success.
  EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 1000);
  for (std::uint32_t a = 0; a < before.size(); ++a) {
    std::uint8_t now = 0;
    PeekByte(a, now);
    ASSERT_EQ(now, before[a]) << a;
  }
  // The PDF as a picture, to look at.
  if (!QStandardPaths::findExecutable("pdftoppm").isEmpty())
    QProcess::execute("pdftoppm", {"-png", "-r", "60", "-singlefile",
                                   QString::fromStdString(path), "io_printed"});
}

}  // namespace

namespace {

// Steps both motors through 2400 moves and checks that the car has turned. The status window and
// the plotted field are saved as pictures.
TEST_F(IoViewTest, RobotCarStatusAndItsField) {
  RobotCarSlot& car = doc_.Devices.robot;
  car.leftStepper = {"PA0", 0x00, 0x0F};
  car.rightStepper = {"PA4", 0x00, 0xF0};
  car.frontSensor = {"PT0", 0xAE, 0x01};
  car.leftTrackSensor = {"PT2", 0xAE, 0x04};
  car.rightTrackSensor = {"PT3", 0xAE, 0x08};
  car.maxSpeed = 1000000;
  car.mapWidth = 20;
  // The map is indexed by c * kMapSide + r. The stride stays kMapSide even though only 20 by 20
  // cells are in use.
  for (std::size_t c = 2; c < 18; ++c) car.map[c * kMapSide + 10] = '1';
  car.map[4 * kMapSide + 10] = '0';
  for (std::size_t r = 0; r < 20; ++r) car.map[19 * kMapSide + r] = 'W';
  CPlotDoc plot;
  ASSERT_TRUE(plot.OnNewDocument());
  CPlotView plotView(&plot);
  plotView.resize(380, 380);
  plotView.show();
  Show(520, 300);
  // Both nibbles hold 5, the same phase as left and right below, so the first step is a regular
  // one.
  PokeByte(0x00, 0x55);
  ResetSimulation();
  // The step cycle is 5, 6, 10, 9 and back to 5. Each step flips two bits, alternating between the
  // lower and the upper pair of the nibble.
  const auto next = [](std::uint8_t p) -> std::uint8_t {
    return p == 5 ? 6 : p == 6 ? 10 : p == 10 ? 9 : 5;
  };
  std::uint8_t left = 5, right = 5;
  // The left wheel misses every 30th step: 80 of 2400, so it makes 2320 steps against 2400 on the
  // right.
  for (int i = 0; i < 2400; ++i) {
    // The right wheel a little faster: the car curves to the left.
    left = i % 30 == 29 ? left : next(left);
    right = next(right);
    PokeByte(0x00, static_cast<std::uint8_t>(left | (right << 4)));
    // Simulated time advances before the change is reported, so successive steps lie 8000 cycles
    // apart.
    Engine().timeBase.cycleCounter += 8000;
    ReportPortChange(0x00);
  }
  doc_.UpdateAllViews(nullptr);
  Save("io_robot_status");
  QApplication::processEvents();
  ASSERT_TRUE(plotView.grab().save(QDir::current().absoluteFilePath("plot_robot_field.png")));
  EXPECT_NE(doc_.Robot().State().theta, 0.0);
  plot.OnCloseDocument();
}

}  // namespace

namespace {

// Many port changes between two screen refreshes: the device logic runs on every one (the
// switch is forced back onto its pin after each write of the program), the window is drawn
// once, at the refresh, and shows the state of that moment.
TEST_F(IoViewTest, PortChangesRunTheLogicEachTimeAndTheWindowDrawsOnce) {
  for (int i = 0; i < 8; ++i) Attach(doc_.Devices.leds[i].pin, "PT" + std::to_string(i));
  Attach(doc_.Devices.switches[0].pin, "PH0");
  doc_.Devices.switchLogic = 1;  // negative: on drives 0
  doc_.Devices.switchStates[0] = 1;
  CIOView& view = Show(400, 600);
  WriteByte(0xAF, 0xFF);  // port T all outputs
  WriteByte(0x25, 0x01);  // PH0 an output
  // Drains the repaints already queued, so that the count taken next is a firm baseline.
  QApplication::processEvents();
  const int passes = view.PassesDrawn();
  for (int i = 1; i <= 200; ++i) {
    WriteByte(0xAE, static_cast<std::uint8_t>(i));
    WriteByte(0x24, 0x01);
    std::uint8_t pins = 0xFF;
    PeekByte(0x24, pins);
    // Checked after every write, so one missed run of the switch logic fails at once.
    ASSERT_EQ(pins & 0x01, 0) << i;
  }
  // 400 port writes have drawn nothing yet, because no events were processed.
  EXPECT_EQ(view.PassesDrawn(), passes);
  QApplication::processEvents();
  // The queued changes collapse into one pass. Port T then holds 200, or 0xC8, with bits 3, 6 and
  // 7 high.
  EXPECT_EQ(view.PassesDrawn(), passes + 1);
  // The picture is the one a full drawing of the final state makes.
  QImage shown = view.Picture().copy();
  doc_.UpdateAllViews(nullptr);
  EXPECT_EQ(view.Picture(), shown);
  QApplication::processEvents();
  // The full update adds exactly one more pass.
  EXPECT_EQ(view.PassesDrawn(), passes + 2);
}

}  // namespace
