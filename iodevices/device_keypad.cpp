// The 4 x 4 matrix keypad: each port change evaluates the matrix (row levels and pressed keys
// give the column and AND-gate levels, written into the chip's input ports); a click presses or
// releases a key and starts its bounce in the engine's time base.
#include <cstdio>

#include "engine/bounce_pattern.h"
#include "engine/chip_description.h"
#include "engine/family_record.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/pin_interrupts.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_file.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"

namespace {

constexpr int H = kCellHeight;

// Index layout shared by pins, directions and scanState: rows 0 to 3, columns 4 to 7, AND gate
// output 8. The loops in Scan and CheckPage rely on this order.
constexpr std::size_t kRowPins = 0;
constexpr std::size_t kColumnPins = 4;
constexpr std::size_t kAndPin = 8;
// Negative markers, distinct from the levels 0 and 1. They are stored in scanState as unsigned and
// cast back to signed before use.
constexpr std::int32_t kNotDriven = -1;
constexpr std::int32_t kConflict = -2;

bool Is(std::int32_t address, const PinBinding& pin) {
  return static_cast<std::uint32_t>(address) == pin.address;
}

// A line without a direction register counts as an output.
bool IsChipOutput(const DirectionBinding& direction) {
  // Starting from the mask means that with no register to read the answer depends on the mask
  // alone: nonzero is an output, zero is not.
  std::uint8_t bits = direction.mask;
  if (direction.address != 0) PeekByte(direction.address, bits);
  return (bits & direction.mask) != 0;
}

// A port in wired-or mode (the 6811's port C) cannot drive high. Its registers move with the
// part's register block.
bool MayDriveHigh(const DirectionBinding& direction) {
  const WiredOrPort& wiredOr = SelectedFamily().keypadWiredOrPort;
  // A mode bit of 0 means the family has no such port, so its pins can drive high.
  if (wiredOr.modeBit == 0) return true;
  const std::uint32_t base = Chip().registerBase;
  // The port is recognised by its direction register, computed from the current register base
  // because that block can move.
  if (direction.address != base + wiredOr.directionOffset) return true;
  std::uint8_t control = 0;
  PeekByte(base + wiredOr.controlOffset, control);
  return (control & wiredOr.modeBit) == 0;
}

}  // namespace

std::unique_ptr<IODeviceModel> MakeKeypadModel(CIODoc& doc) {
  return std::make_unique<KeypadModel>(doc);
}

// Needs at least one named row and one named column; the AND output alone doesn't count.
bool KeypadModel::IsAttached() const {
  const auto& pins = Slots().keypad.pins;
  bool row = false, column = false;
  for (std::size_t i = 0; i < 4; ++i) {
    row = row || !pins[kRowPins + i].name.empty();
    column = column || !pins[kColumnPins + i].name.empty();
  }
  return row && column;
}

// Also true for the hint of a bouncing key, with or without a keypad.
bool KeypadModel::UsesPort(std::int32_t hint) const {
  if (hint == kIOHintBouncingKey) return true;
  for (const PinBinding& pin : Slots().keypad.pins)
    if (Is(hint, pin)) return true;
  return false;
}

void KeypadModel::OnPortChange(std::int32_t, std::uint32_t) {
  // Which port changed doesn't matter: the whole matrix is evaluated again from the current
  // registers.
  if (IsAttached()) Scan();
}

void KeypadModel::StartInEngine(const IoFileContents& file) {
  // Restores the keys as they were saved, so a key held down in the file is down again after
  // loading.
  for (std::uint32_t key = 0; key < kKeyCount; ++key) SetKeypadKeyState(key, file.keyStates[key]);
  SetBounceTime(file.bounceTime);
}

void KeypadModel::ClearInEngine() {
  for (std::uint32_t key = 0; key < kKeyCount; ++key) SetKeypadKeyState(key, 0);
  SetBounceTime(0);
}

void KeypadModel::Place(IoLayoutPlanner& planner) const {
  // One measurement supplies both the height and the cell count, and DrawKeypad uses the same one.
  const KeypadExtent keypad = MeasureKeypad(Slots().keypad);
  planner.Place(*this, 0, UsesPort(planner.Hint()), keypad.advance);
  planner.Count(keypad.cells);
}

void KeypadModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  int y = place.y;
  DrawKeypad(s, place.x, y, IoSchematics::KeyedPart(place.action));
}

void KeypadModel::OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t&) {
  for (std::uint32_t k = 0; k < kKeyCount; ++k) {
    if (!hits.keypadKeys[k].Contains(p)) continue;
    // Toggles, so a key stays down until it is clicked a second time.
    SetKeypadKeyState(k, GetKeypadKeyState(k) == 0 ? 1 : 0);
    // The scan comes before the bounce, so the port pins already hold the key's new level when
    // StartKeyBounce runs.
    Scan();
    StartKeyBounce(k);
    RefreshUCDoc();
    Doc().OnDevicesChanged();
  }
}

// Works in a fixed order: rows drive columns through pressed keys, undriven columns are pulled up,
// conflicts are reported, the AND level is formed, and the results are saved for drawing and then
// written to the chip's input pins.
void KeypadModel::Scan() {
  KeypadSlot& pad = Slots().keypad;
  std::array<std::int32_t, 4> rows, columns;
  rows.fill(kNotDriven);
  columns.fill(kNotDriven);

  for (std::uint32_t r = 0; r < 4; ++r) {
    const PinBinding& pin = pad.pins[kRowPins + r];
    const DirectionBinding& direction = pad.directions[kRowPins + r];
    // A row that is unnamed or set as an input stays undriven and has no influence on the columns,
    // whatever keys are pressed on it.
    if (pin.name.empty() || !IsChipOutput(direction)) continue;
    std::uint8_t value = 0;
    PeekByte(pin.address, value);
    const bool high = (value & pin.mask) != 0;
    // In wired-or mode a 1 only releases the line, so the row counts as undriven and the pull-up
    // decides.
    if (high && !MayDriveHigh(direction)) continue;
    rows[r] = high ? 1 : 0;
    // The first driving row sets a column and a row of the same level changes nothing. An opposite
    // level makes a conflict, which no later row can undo. With keys 0 and 4 pressed, row 0 low
    // and row 1 high, column 0 becomes 0 and then kConflict.
    for (std::uint32_t c = 0; c < 4; ++c) {
      if (GetKeypadKeyState(4 * r + c) == 0) continue;
      if (high) {
        if (columns[c] == kNotDriven) columns[c] = 1;
        else if (columns[c] == 0) columns[c] = kConflict;
      } else {
        if (columns[c] == kNotDriven) columns[c] = 0;
        else if (columns[c] == 1) columns[c] = kConflict;
      }
    }
  }
  // Must wait until every row has been handled. Had the columns started at 1, a single low row
  // would look like a conflict.
  for (std::int32_t& level : columns)
    if (level == kNotDriven) level = 1;  // pulled up
  for (std::uint32_t c = 0; c < 4; ++c) {
    // A conflict is reported but doesn't stop the scan; below, the column is treated as low
    // because its level isn't 1.
    if (columns[c] != kConflict) continue;
    char text[96];
    std::snprintf(text, sizeof text,
                  "Hardware fault on keyboard column %u\nYou are driving this line both high and "
                  "low\n",
                  c);
    SetSimError(text);
  }
  // Low as soon as one column is not 1. If row 0 is low and key 2 is pressed, the columns are 1,
  // 1, 0, 1 and the output is 0, so one pin can signal a key press.
  const std::int32_t andLevel =
      (columns[0] == 1 && columns[1] == 1 && columns[2] == 1 && columns[3] == 1) ? 1 : 0;

  // Kept for DrawKeypad, which shows these levels without scanning again.
  for (std::size_t r = 0; r < 4; ++r) pad.scanState[kRowPins + r] = static_cast<std::uint32_t>(rows[r]);
  for (std::size_t c = 0; c < 4; ++c)
    pad.scanState[kColumnPins + c] = static_cast<std::uint32_t>(columns[c]);
  pad.scanState[kAndPin] = static_cast<std::uint32_t>(andLevel);

  // The AND output directly follows the columns, so one loop serves all five pins.
  for (std::size_t i = kColumnPins; i <= kAndPin; ++i) {
    const PinBinding& pin = pad.pins[i];
    // A pin the program has set as an output is left alone, since its level belongs to the chip.
    if (pin.name.empty() || IsChipOutput(pad.directions[i])) continue;
    std::uint8_t value = 0;
    // Read anew for each pin, because an earlier pass may have changed another bit of the same
    // port. A low column with mask 0x10 turns 0xFF into 0xEF.
    PeekByte(pin.address, value);
    const bool high = static_cast<std::int32_t>(pad.scanState[i]) == 1;
    const std::uint8_t driven = high ? (value | pin.mask) : (value & ~pin.mask);
    // Without this test, a scan that changes nothing would still report an input change for each
    // pin.
    if (driven == value) continue;
    PokeByte(pin.address, driven);
    InputPinChanged(pin.address, driven, pin.mask);
  }
}

// Takes the pins in index order. Rows are refused when the pin is input only; columns and the AND
// output are refused when it is output only.
void KeypadModel::CheckPage(SheetPages& draft, IoPageCheck& check) {
  KeypadSlot& pad = draft.devices.keypad;
  for (std::size_t i = 0; i < kKeypadPinCount; ++i) {
    std::string role;
    const char* wrongWay = nullptr;
    DirectionBinding marker;
    if (i < 4) {
      role = "Row" + std::to_string(i) + " must be output";
      wrongWay = " is input only.\n";
      marker = {0, kInputOnlyMask};
    } else if (i < 8) {
      role = "Column" + std::to_string(i - 4) + " must be input";
      wrongWay = " is output only.\n";
      marker = {0, kOutputOnlyMask};
    } else {
      role = "Output of AND gate must be connected to an input";
      wrongWay = " is output only.\n";
      marker = {0, kOutputOnlyMask};
    }
    std::string& field = pad.pins[i].name;
    // A field that doesn't pass is skipped, so a direction is resolved only for an accepted name.
    if (!check.CheckOrReject(field, pad.pins[i].address, pad.pins[i].mask,
                             (" is not a valid I/O port\n" + role).c_str()))
      continue;
    std::string token;
    NextToken(0, field, token);
    ResolvePinDirection(token, pad.directions[i].address, pad.directions[i].mask);
    // Just the one-way markers are compared here. A pin with a direction register passes even if
    // it currently points the wrong way, since the program can change it.
    if (pad.directions[i] == marker) check.Reject(field, wrongWay + role);
  }
}

// The bounce time is the engine's.
void KeypadModel::PageStored(const SheetPages& draft, IoPageCheck&) {
  SetBounceTime(draft.bounceTime);
}

void KeypadModel::KeypadKeys(IoSchematics& sc, int x, int y, const std::array<int, 4>& cx) const {
  const KeypadSlot& pad = Slots().keypad;
  int k = 0;
  for (std::uint32_t r = 0; r < 4; ++r) {
    // An unnamed row takes no height, so the rows below move up. A key is drawn only when its row,
    // its column and its label are all present.
    if (pad.pins[r].name.empty()) continue;
    for (std::uint32_t c = 0; c < 4; ++c) {
      const std::uint32_t key = 4 * r + c;
      if (pad.pins[4 + c].name.empty() || pad.keyLabels[key].empty()) continue;
      sc.DrawKeyButton(sc.Hits().keypadKeys, GetKeypadKeyState(key) != 0, static_cast<int>(key),
                       x + cx[c], y + k + 7, pad.keyLabels[key]);
    }
    k += 19;
  }
}

int KeypadModel::DrawKeypad(IoSchematics& sc, int x, int& y, IoSchematics::Part part) const {
  const KeypadSlot& pad = Slots().keypad;
  const auto named = [&](std::size_t pin) { return !pad.pins[pin].name.empty(); };
  const std::array<int, 4> cx = KeyColumns({named(4), named(5), named(6), named(7)});
  const KeypadExtent extent = MeasureKeypad(pad);
  const auto level = [&](std::size_t pin) { return static_cast<std::int32_t>(pad.scanState[pin]); };
  if (part != IoSchematics::Part::KeysOnly) {
    // With four rows named the columns start at offset 77. The gate drawing below uses extent.k
    // for that same offset, so MeasureKeypad must agree with these steps.
    static constexpr std::array<int, 4> kRowSteps = {19, 19, 20, 19};
    int o = 0;
    for (std::size_t r = 0; r < 4; ++r) {
      if (!named(r)) continue;
      sc.DrawLevelTag(x + 42, y + o, level(r));
      if (part == IoSchematics::Part::Full) {
        sc.Wire(x + 35, y + o, x + cx[3] + 10, y + o);
        sc.Label(x + 5, y + o, pad.pins[r].name);
      }
      o += kRowSteps[r];
    }
    for (std::size_t c = 0; c < 4; ++c) {
      if (!named(4 + c)) continue;
      sc.DrawLevelTag(x + 42, y + o, level(4 + c));
      if (part == IoSchematics::Part::Full) {
        // Runs right to the column's x position, then up to the first row line.
        const IoPoint wire[] = {{x + 35, y + o}, {x + cx[c] + 7, y + o}, {x + cx[c] + 7, y}};
        sc.Canvas().Lines(wire, sc.Foreground());
        sc.Label(x + 5, y + o, pad.pins[4 + c].name);
      }
      o += 17;
    }
  }
  KeypadKeys(sc, x, y, cx);
  if (part != IoSchematics::Part::KeysOnly && named(8)) {
    // Packs the named columns together: with columns 0 and 2 named it holds 0, 2 and n is 2, so
    // the gate gets one input per named column.
    std::array<std::size_t, 4> columns{};
    int n = 0;
    for (std::size_t c = 0; c < 4; ++c)
      if (named(4 + c)) columns[static_cast<std::size_t>(n++)] = c;
    const int yA = y + extent.k + 17 * n;
    sc.DrawLevelTag(x + 42, yA, level(8));
    if (part == IoSchematics::Part::Full) {
      const IoPoint gate[] = {{x + 35, yA},     {x + 50, yA},     {x + 52, yA - 6},
                              {x + 56, yA - 8}, {x + 58, yA - 8}, {x + 58, yA + 8},
                              {x + 56, yA + 8}, {x + 52, yA + 6}, {x + 50, yA}};
      sc.Canvas().Lines(gate, sc.Foreground());
      sc.Label(x + 5, yA, pad.pins[8].name);
      for (int i = 1; i <= n; ++i) {
        const int wireX = x + cx[columns[static_cast<std::size_t>(i - 1)]] + 7;
        // Spreads the inputs over the gate's 16-pixel side with integer steps. Four inputs are 3
        // apart, from yA - 5 to yA + 4; a single one meets the middle.
        const int yi = yA - 8 + i * (16 / (n + 1));
        sc.Wire(x + 58, yi, wireX, yi);
        // Up to the column's own wire, broken where a later column's wire crosses.
        int from = yi;
        // Works upward from the gate. For the first of three columns it leaves a 4-pixel gap at
        // the third column's wire, then at the second's, and ends on its own.
        for (int j = n; j > i; --j) {
          const int cross = y + extent.k + 17 * (j - 1);
          sc.Wire(wireX, from, wireX, cross + 2);
          from = cross - 2;
        }
        sc.Wire(wireX, from, wireX, y + extent.k + 17 * (i - 1));
      }
    }
  }
  y += extent.advance;
  return extent.cells;
}
