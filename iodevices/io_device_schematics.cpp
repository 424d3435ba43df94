// Each device's schematic: the full renderer and the update renderer that redraws only the
// parts that change (tags, symbols, values, keys).
#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/memory.h"
#include "engine/plant.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_schematics.h"

namespace {

// Offsets are integer fractions of the cell height, so they round down; most renderers move y down
// by one H per row.
constexpr int H = kCellHeight;
constexpr std::uint32_t kSlidePot = 5;

std::string_view Level(bool high) { return high ? "5" : "0"; }

// The x offsets of the keypad's or remote's four key columns from the cell's left edge.
std::array<int, 4> KeyColumns(const std::array<bool, 4>& used) {
  // A column in use pushes the later ones right, by 19 after the first step from 63 to 82. With
  // columns 0 and 2 in use the result is 63, 82, 82, 101: an unused column shares the place of the
  // next one and leaves no gap. The last entry is where the row wires end.
  std::array<int, 4> cx = {63, 63, 63, 63};
  if (used[0]) cx[1] = cx[2] = cx[3] = 82;
  if (used[1]) cx[2] += 19, cx[3] += 19;
  if (used[2]) cx[3] += 19;
  return cx;
}

// Cuts off toward zero and does not round: 2.567 V gives 256.
int HundredthsOf(double volts) { return static_cast<int>(volts * 100.0); }

}  // namespace

// Without a label the port name sits on the row line; with one, the two names are stacked around
// it.
void IoSchematics::DeviceNames(int x, int y, std::string_view port, std::string_view label) {
  if (label.empty()) {
    Label(x + 5, y, port);
    return;
  }
  Label(x + 5, y - H / 3 + 4, port);
  Label(x + 5, y + 2, label);
}

void IoSchematics::DrawLed(int index, int x, int& y, bool update) {
  const LedSlot& led = doc_.Devices.leds[static_cast<std::size_t>(index)];
  const bool negative = doc_.Devices.ledLogic != 0;
  const bool high = PinLevel(led.pin.address, led.pin.mask);
  // The LED lights when its driver pulls the output to 0. With ledLogic 0 the driver inverts, so a
  // high pin gives "0" and a lit LED; with negative logic a high pin gives "z" and a dark one.
  const bool lit = high != negative;
  const int s = H / 2;
  // The driver's output end is computed here because an update pass does not draw the driver but
  // still has to place the output tag and the LED symbol.
  const int end = x + 42 + 20 + s + s / 2;
  const std::string_view output = negative ? (high ? "z" : "0") : (high ? "0" : "z");
  if (!update) {
    DeviceNames(x, y, led.pin.name, led.label);
    Wire(x + 40, y, x + 42, y);
  }
  DrawPinTag(x + 42, y, Level(high));
  if (!update) {
    if (negative)
      DrawDriver(x + 42, y, s);
    else
      DrawInvertingDriver(x + 42, y, s);
  }
  DrawPinTag(end, y, output);
  if (!update) Wire(end, y, end + H / 2, y);
  // The symbol is drawn in both passes since its colour carries the state; its top end is where
  // the full pass hangs the resistor.
  const IoPoint top = DrawLedSymbol(end + H / 2, y, H, lit ? led.color : kDarkDevice);
  if (!update) DrawResistor(top.x, top.y, H);
  y += H;
}

void IoSchematics::DrawSwitch(int index, int x, int& y) {
  const std::size_t i = static_cast<std::size_t>(index);
  const SwitchSlot& sw = doc_.Devices.switches[i];
  const bool negative = doc_.Devices.switchLogic != 0;
  const bool on = doc_.Devices.switchStates[i] != 0;
  const int s = H / 2;
  DeviceNames(x, y, sw.pin.name, sw.label);
  Wire(x + 40, y, x + 42, y);
  // The pin's level is derived from the switch state by the same rule as in DriveSwitches, not
  // read from the port.
  DrawPinTag(x + 42, y, Level(on != negative));
  const IoPoint e = negative ? DrawReceiver(x + 42, y, s) : DrawInvertingReceiver(x + 42, y, s);
  Wire(e.x, y, e.x + 4, y);
  // This is the contact's side of the receiver: a closed switch grounds it whatever the logic, and
  // the receiver, inverting or not, turns that into the pin level shown at the left.
  DrawPinTag(e.x + 4, y, on ? "0" : "5");
  const IoPoint bend[] = {{e.x + 4, y}, {e.x + 19, y}, {e.x + 19, y - 5}};
  canvas_.Lines(bend, Foreground());
  DrawResistor(e.x + 19, y - 5, H);
  const IoPoint bottom = DrawSwitchContact(e.x + 19, y, H, on ? sw.color : kDarkDevice, on);
  DrawGround(bottom.x, bottom.y);
  y += H;
}

void IoSchematics::SerialBox(int x, int top, int bottom, std::string_view upper,
                             std::string_view lower, int upperY, int lowerY) {
  canvas_.Box({x, top, x + 25, bottom}, Accent2(), Accent2());
  canvas_.Text(x + 2, upperY, upper, Accent1());
  canvas_.Text(x + 2, lowerY, lower, Accent1());
}

void IoSchematics::UpdateSerialPin(int x, int y, bool high) {
  DrawPinTag(x + 42, y, Level(high));
  // The line side is inverted as in RS-232: a high pin shows -12 and a low one +12. Both serial
  // pins have their line tag at this x, so one routine updates either.
  DrawWideTag(x + 62 + H / 2, y, high ? "-12" : "+12");
}

void IoSchematics::DrawTxd(int x, int& y, bool update) {
  const CrtSlot& crt = doc_.Devices.crt;
  const bool high = PinLevel(crt.txdAddress, crt.txdMask);
  if (!update) {
    Label(x + 5, y - H / 3, crt.txdName);
    Label(x + 5, y, "TxD");
    Wire(x + 40, y, x + 42, y);
    DrawLineDriver(x + 42, y, H / 2);
  }
  UpdateSerialPin(x, y, high);
  if (!update) {
    const int boxX = x + 62 + H / 2 + 16;
    Wire(boxX - 16, y, boxX, y);
    const bool withRxd = !crt.rxdName.empty();
    // With RxD wired too, this box reaches down H/2, to where DrawRxd's box starts on the next row
    // (one H lower, its top H/2 above that line), so the two read as one terminal. Alone, it has
    // the same proportions as the RxD box.
    const int top = withRxd ? y - H / 4 : y - H / 2;
    const int bottom = withRxd ? y + H / 2 : y + H / 4;
    const int m = top + H / 2;
    SerialBox(boxX, top, bottom, "CRT", "in", m - 13, m + 3);
  }
  y += H;
}

void IoSchematics::DrawRxd(int x, int& y, bool update) {
  const CrtSlot& crt = doc_.Devices.crt;
  const bool high = PinLevel(crt.rxdAddress, crt.rxdMask);
  if (!update) {
    Label(x + 5, y - H / 3, crt.rxdName);
    Label(x + 5, y, "RxD");
    Wire(x + 40, y, x + 42, y);
    const IoPoint e = DrawLineReceiver(x + 42, y, H / 2);
    Wire(e.x, y, e.x + 10, y);
  }
  UpdateSerialPin(x, y, high);
  if (!update) {
    const int boxX = x + 62 + H / 2 + 16;
    Wire(boxX - 16, y, boxX, y);
    SerialBox(boxX, y - H / 2, y + H / 4, "CRT", "out", y - 13, y + 3);
  }
  y += H;
}

void IoSchematics::DrawPot(int x, int y, int t) {
  canvas_.Box({x + 92, y - H / 2, x + 104, y + H / 4}, kBlack, kPotGrey);
  // The knob travels 25 pixels: t = 0 puts it 30 below the body's top, t = 50 puts it 5 below.
  // DrawAnalogSource repeats this formula for updates, so the two must change together.
  const int k = y - H / 2 + 30 - t / 2;
  canvas_.Box({x + 104, k, x + 114, k + 5}, kBlack, kPotGrey);
}

void IoSchematics::DrawAnalogSource(int x, int& y, bool update) {
  const AnalogSourceSlot& source = doc_.Devices.analog;
  const std::uint32_t value = GetAtdInputByMask(source.mask);
  // Scales the reading from 0..1023 to 0..50, multiplying before the integer division: 512 gives
  // 25 and 1023 gives 50. Dividing first would give 0 for every reading below 1023.
  const int t = static_cast<int>(50 * value / 1023);
  const bool pot = source.shape == kSlidePot;
  if (update) {
    DrawWideTag(x + 52, y, AnalogVoltageText(value));
    if (pot) {
      // Clears the strip the knob slides in before drawing it at its new height, or the old knob
      // would stay visible. The strip starts one pixel right of the body's edge at x + 104, which
      // is left standing.
      canvas_.Box({x + 105, y - H / 2, x + 115, y + H / 4}, Background(), Background());
      const int k = y - H / 2 + 30 - t / 2;
      canvas_.Box({x + 104, k, x + 114, k + 5}, kBlack, kPotGrey);
    }
    // The update pass must advance y just as the full pass does, or the rows below would be
    // redrawn in the wrong place.
    y += H;
    return;
  }
  Wire(x + 40, y, x + 52, y);
  DrawWideTag(x + 52, y, AnalogVoltageText(value));
  if (pot) {
    Wire(x + 52, y, x + 92, y);
    DrawPot(x, y, t);
    canvas_.Text(x + 70, y - 10, "pot", Accent1());
    // Wire and resistor lie on the centre line of the pot's body (x + 92 to x + 104), so they are
    // drawn after DrawPot, whose filled box would cover them.
    Wire(x + 98, y + H / 4 - 3, x + 98, y + H / 4 - 13);
    const IoPoint top = DrawResistor(x + 98, y + H / 4 - 13, 50);
    Wire(top.x, top.y, top.x, top.y - 8);
  } else {
    Wire(x + 52, y, x + 74, y);
    canvas_.Box({x + 74, y - H / 2, x + 128, y + H / 4}, Accent2(), Accent2());
    canvas_.Text(x + 76, y + 3, "out", Accent1());
    canvas_.Text(x + 76, y - 10, AnalogShapeName(source.shape), Accent1());
  }
  Label(x + 5, y - H / 3 + 4, source.name);
  Label(x + 5, y + 2, "A/D");
  y += H;
}

void IoSchematics::DrawDcMotor(int x, int& y, bool update) {
  const DcMotorSlot& motor = doc_.Devices.motor;
  const int p = HundredthsOf(GetPlantInput());
  const int q = HundredthsOf(GetPlantOutput());
  if (!update) {
    Wire(x + 40, y + 32, x + 52, y + 32);
    Wire(x + 52, y + 32, x + 74, y + 32);
    Wire(x + 40, y, x + 52, y);
    Wire(x + 52, y, x + 74, y);
    canvas_.Box({x + 74, y - H / 2, x + 134, y + 3 * H / 4}, Accent2(), Accent2());
    canvas_.Text(x + 76, y + 2, "Power", Accent1());
    canvas_.Text(x + 101, y - 15, "Motor", Accent1());
    canvas_.Text(x + 76, y + 32, "Speed", Accent1());
    Label(x + 5, y + 2, DacPortText(motor.actuatorName, GetPlantDacBits()));
    Label(x + 5, y + 32, motor.tachometerName);
  }
  DrawVoltage(x + 52, y + 32, q);
  DrawVoltage(x + 52, y, p);
  y += H + H / 2;
}

void IoSchematics::DrawDisplayPanel(int x, int y) {
  const SevenSegmentSlot& display = doc_.Devices.display;
  int named = 0;
  for (const PinBinding& port : display.ports) named += port.name.empty() ? 0 : 1;
  std::array<std::uint8_t, 4> values{};
  for (std::size_t i = 0; i < 4; ++i) PeekByte(display.ports[i].address, values[i]);
  auto nibble = [&](std::size_t i) -> std::uint32_t {
    // The mask tells which half of the port is wired: without any of the low four bits it means
    // the high nibble. A port value of 0xA5 gives 0xA with mask 0xF0 and 5 with mask 0x0F.
    const bool high = (display.ports[i].mask & 0x0F) == 0;
    return high ? (values[i] >> 4) & 0x0F : values[i] & 0x0F;
  };
  // The panel is 20 pixels wide per named port. Filling it first wipes the old sign, points and
  // digits, so the same code serves full and update passes.
  canvas_.Box({x + 50, y - H / 4, x + 50 + 20 * named, y + H / 4}, kPanelGrey, kPanelGrey);
  const bool sign = !display.ports[0].name.empty();
  const std::uint32_t signNibble = sign ? nibble(0) : 0;
  if (sign) {
    canvas_.Line(x + 59, y, x + 67, y, kBlack, 4);
    // Bit 3 of the sign nibble clear adds the upright stroke that turns the minus into a plus.
    if ((signNibble & 0x08) == 0) canvas_.Line(x + 63, y - 4, x + 63, y + 4, kBlack, 4);
  }
  int xd = sign ? x + 74 : x + 54;
  for (std::size_t i = 1; i < 4; ++i) {
    if (display.ports[i].name.empty()) continue;
    // Each point belongs to its port, not to the digit's place on the panel. A sign nibble of 0xA
    // shows a minus (bit 3) and a point before the digit of port 2 (bit 1); if that port has no
    // name, its point is left out with it.
    const std::uint32_t pointBit = 1u << (3 - i);  // bit 2 before the most significant digit
    if (sign && (signNibble & pointBit) != 0)
      canvas_.Line(xd - 5, y + H / 4 - 2, xd - 6, y + H / 4 - 2, kBlack, 4);
    DrawSevenSegDigit(xd, y + H / 4 - 2, H / 5, nibble(i));
    xd += 20;
  }
}

void IoSchematics::DrawSevenSegDisplay(int x, int& y, bool update) {
  const SevenSegmentSlot& display = doc_.Devices.display;
  if (!update) {
    if (!display.label.empty()) Label(x + 50, y - H / 4 - 1, display.label);
    static constexpr std::array<int, 4> kTextOffsets = {-H / 4 - 3, -3, H / 4 - 3, H / 2 - 3};
    // The leaders start at labels spread over the cell's height and come together 6 pixels apart
    // at the panel's left edge.
    static constexpr std::array<int, 4> kLeaderEnds = {-9, -3, 3, 9};
    for (std::size_t i = 0; i < 4; ++i) {
      const PinBinding& port = display.ports[i];
      if (port.name.empty()) continue;
      const int baseline = y + kTextOffsets[i];
      Label(x + 5, baseline, NibblePortText(port.name, port.mask));
      Wire(x + 37, baseline - 2, x + 50, y + kLeaderEnds[i]);
    }
  }
  DrawDisplayPanel(x, y);
  y += H;
}

void IoSchematics::KeypadKeys(int x, int y, const std::array<int, 4>& cx) {
  const KeypadSlot& pad = doc_.Devices.keypad;
  int k = 0;
  for (std::uint32_t r = 0; r < 4; ++r) {
    // A row without a name takes no height, so the rows below move up. The key number still counts
    // all four columns of each row, so row 1, column 2 is key 6 whichever rows are wired.
    if (pad.pins[r].name.empty()) continue;
    for (std::uint32_t c = 0; c < 4; ++c) {
      const std::uint32_t key = 4 * r + c;
      if (pad.pins[4 + c].name.empty() || pad.keyLabels[key].empty()) continue;
      DrawKeyButton(hits_.keypadKeys, GetKeypadKeyState(key) != 0, static_cast<int>(key),
                    x + cx[c], y + k + 7, pad.keyLabels[key]);
    }
    k += 19;
  }
}

int IoSchematics::DrawKeypad(int x, int& y, Part part) {
  const KeypadSlot& pad = doc_.Devices.keypad;
  // Pins 0 to 3 are the rows, 4 to 7 the columns and 8 the AND gate's output; the same indexes
  // select the levels in scanState.
  const auto named = [&](std::size_t pin) { return !pad.pins[pin].name.empty(); };
  const std::array<int, 4> cx = KeyColumns({named(4), named(5), named(6), named(7)});
  const KeypadExtent extent = MeasureKeypad(pad);
  const auto level = [&](std::size_t pin) { return static_cast<std::int32_t>(pad.scanState[pin]); };
  if (part != Part::KeysOnly) {
    static constexpr std::array<int, 4> kRowSteps = {19, 19, 20, 19};
    int o = 0;
    for (std::size_t r = 0; r < 4; ++r) {
      if (!named(r)) continue;
      DrawLevelTag(x + 42, y + o, level(r));
      if (part == Part::Full) {
        Wire(x + 35, y + o, x + cx[3] + 10, y + o);
        Label(x + 5, y + o, pad.pins[r].name);
      }
      o += kRowSteps[r];
    }
    for (std::size_t c = 0; c < 4; ++c) {
      if (!named(4 + c)) continue;
      DrawLevelTag(x + 42, y + o, level(4 + c));
      if (part == Part::Full) {
        // A column's wire runs right to the middle of its key column and then up to the first row;
        // each named column starts 17 pixels below the one before.
        const IoPoint wire[] = {{x + 35, y + o}, {x + cx[c] + 7, y + o}, {x + cx[c] + 7, y}};
        canvas_.Lines(wire, Foreground());
        Label(x + 5, y + o, pad.pins[4 + c].name);
      }
      o += 17;
    }
  }
  // The keys are drawn after the wires so that the buttons lie on top of them.
  KeypadKeys(x, y, cx);
  if (part != Part::KeysOnly && named(8)) {
    std::array<std::size_t, 4> columns{};
    int n = 0;
    for (std::size_t c = 0; c < 4; ++c)
      if (named(4 + c)) columns[static_cast<std::size_t>(n++)] = c;
    // The gate sits one step below the last column wire. This and the crossings below count from
    // extent.k, so it has to match the height o had after the rows.
    const int yA = y + extent.k + 17 * n;
    DrawLevelTag(x + 42, yA, level(8));
    if (part == Part::Full) {
      const IoPoint gate[] = {{x + 35, yA},     {x + 50, yA},     {x + 52, yA - 6},
                              {x + 56, yA - 8}, {x + 58, yA - 8}, {x + 58, yA + 8},
                              {x + 56, yA + 8}, {x + 52, yA + 6}, {x + 50, yA}};
      canvas_.Lines(gate, Foreground());
      Label(x + 5, yA, pad.pins[8].name);
      for (int i = 1; i <= n; ++i) {
        const int wireX = x + cx[columns[static_cast<std::size_t>(i - 1)]] + 7;
        // Spreads the n inputs over the gate's 16-pixel side: one column enters at the middle,
        // four enter at -5, -2, +1 and +4 around yA.
        const int yi = yA - 8 + i * (16 / (n + 1));
        Wire(x + 58, yi, wireX, yi);
        // Up to the column's own wire, broken where a later column's wire crosses.
        int from = yi;
        // Later columns run further right and so cross this wire; each crossing gets a 4-pixel gap
        // to show that the wires do not join. With three columns, the first one's wire breaks at
        // 34 and 17 below extent.k and ends on its own wire at 0.
        for (int j = n; j > i; --j) {
          const int cross = y + extent.k + 17 * (j - 1);
          Wire(wireX, from, wireX, cross + 2);
          from = cross - 2;
        }
        Wire(wireX, from, wireX, y + extent.k + 17 * (i - 1));
      }
    }
  }
  y += extent.advance;
  return extent.cells;
}

void IoSchematics::RemoteKeys(int x, int y, const std::array<int, 4>& cx) {
  const IrRemoteSlot& ir = doc_.Devices.ir;
  int k = 0;
  for (std::uint32_t r = 0; r < 4; ++r) {
    // Rows are left out by their in-use flag, while a single key is left out by its empty label;
    // the column flags act through cx alone.
    if (ir.rowsInUse[r] == 0) continue;
    for (std::uint32_t c = 0; c < 4; ++c) {
      const std::uint32_t key = 4 * r + c;
      if (ir.keyLabels[key].empty()) continue;
      DrawKeyButton(hits_.remoteKeys, GetRemoteKeyState(key) != 0, static_cast<int>(key),
                    x + cx[c], y + k + 7, ir.keyLabels[key]);
    }
    if (r < 3) k += 19;
  }
}

void IoSchematics::DrawIrRemote(int x, int& y, Part part) {
  const IrRemoteSlot& ir = doc_.Devices.ir;
  const std::array<int, 4> cx =
      KeyColumns({ir.columnsInUse[0] != 0, ir.columnsInUse[1] != 0, ir.columnsInUse[2] != 0,
                  ir.columnsInUse[3] != 0});
  const bool primary = !ir.primary.name.empty();
  const bool secondary = !ir.secondary.name.empty();
  if (part != Part::KeysOnly) {
    int o = 0;
    if (primary) {
      DrawLevelTag(x + 42, y, PinLevel(ir.primary.address, ir.primary.mask) ? 1 : 0);
      if (part == Part::Full) {
        Wire(x + 35, y, x + cx[3] + 10, y);
        Label(x + 5, y, ir.primary.name);
      }
      o = 19;
    }
    if (secondary) {
      // With both pins named, the secondary is drawn joined to the primary's wire and gets no
      // level tag of its own; its name goes 19 pixels lower. Named alone, it takes the primary's
      // place at y, with o still 0.
      if (primary) {
        if (part == Part::Full) {
          const IoPoint wire[] = {{x + 35, y + o}, {x + 42, y + o}, {x + 42, y}};
          canvas_.Lines(wire, Foreground());
        }
      } else {
        DrawLevelTag(x + 42, y, PinLevel(ir.secondary.address, ir.secondary.mask) ? 1 : 0);
        if (part == Part::Full) Wire(x + 35, y, x + cx[3] + 10, y);
      }
      if (part == Part::Full) Label(x + 5, y + o, ir.secondary.name);
    }
  }
  RemoteKeys(x, y, cx);
  // The height comes from the measuring function in each kind of pass, so an update leaves y where
  // the full drawing did.
  y += MeasureIrRemote(ir);
}
