// The IR remote: a key click starts the key's pattern, which the engine's time base plays on
// the pattern outputs bit by bit; each press gets its bit time and acceleration from the pane's
// jitter generator.
#include "engine/bounce_pattern.h"
#include "engine/front_end_values.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_file.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_mouse.h"
#include "iodevices/ir_pattern.h"
#include "iodevices/io_schematics.h"

// The IR remote: a key click starts its pattern on the pattern outputs.
class IrRemoteModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::IrRemote; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void StartInEngine(const IoFileContents& file) override;
  void ClearInEngine() override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its schematic, drawn with the schematics' primitives: x is the cell's left edge, y the row
  // line (in and out).
  void DrawIrRemote(IoSchematics& sc, int x, int& y, IoSchematics::Part part) const;
  void StorePage(SheetPages& draft, IoPageCheck& check) override;
  void PageStored(const SheetPages& draft, IoPageCheck& check) override;
  void OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) override;

 private:
  void RemoteKeys(IoSchematics& sc, int x, int y, const std::array<int, 4>& cx) const;
};

namespace {

// One step of a linear congruential sequence. Unsigned arithmetic wraps at 32 bits by definition,
// so no jitter value needs a special case.
std::uint32_t StepJitter(std::uint32_t jitter) { return jitter * 7123u + 567891u; }

// Files before version 68 had no IR remote: pattern outputs off, idle level '1'.
constexpr std::uint32_t kFirstIrRemoteVersion = 68;

}  // namespace

std::unique_ptr<IODeviceModel> MakeIrRemoteModel(CIODoc& doc) {
  return std::make_unique<IrRemoteModel>(doc);
}

// Draws one press's timing and leaves the advanced jitter with the caller, so the next press gets
// different values. From jitter 0 with period 100 and variation 10, the first step gives 567891,
// whose remainder by 20 is 11, hence a bit time of 100 + 11 - 10 = 101. The second step gives
// 4045655484, from which mode 1 takes acceleration 9.
IrKeyTiming NextIrKeyTiming(std::uint32_t& jitter, std::uint32_t period, std::uint32_t variation,
                            std::uint32_t timingMode) {
  // Held in 64 signed bits so that a negative sum stays negative until the clamp below.
  std::int64_t bitTime = period;
  // The guard also keeps the modulus from being zero. The offset runs from -variation to variation
  // - 1, so period 100 with variation 10 gives 90 to 109. With no variation this step is skipped
  // and a press advances the jitter once instead of twice.
  if (variation != 0) {
    jitter = StepJitter(jitter);
    bitTime += static_cast<std::int64_t>(jitter % (2u * variation)) - variation;
  }
  // Steps again so that the acceleration isn't taken from the same number as the bit time.
  jitter = StepJitter(jitter);
  IrKeyTiming timing;
  // A variation above the period must not wrap around: the shortest bit lasts 1 us.
  timing.bitTime = bitTime < 1 ? 1u : static_cast<std::uint32_t>(bitTime);
  // Mode 1 gives 0 to 24 and mode 5 gives -25 to 24, both from the jitter; modes 2 and 4 are
  // fixed. Other values, 0 and 3 among them, mean no acceleration.
  switch (timingMode) {
    case 1:
      timing.acceleration = static_cast<std::int32_t>(jitter % 25);
      break;
    case 2:
      timing.acceleration = 5;
      break;
    case 4:
      timing.acceleration = -5;
      break;
    case 5:
      timing.acceleration = static_cast<std::int32_t>(jitter % 50) - 25;
      break;
    default:
      timing.acceleration = 0;
      break;
  }
  return timing;
}

// Hands both ports to the engine, each with a flag that is 1 when the port has a name. The idle
// level is the first character of key 0's expanded pattern, so the patterns must be expanded
// before this is called; an empty one gives '0'.
void ApplyIrPatternOutputs(const IrRemoteSlot& ir) {
  const std::string& first = ir.expandedPatterns[0];
  PatternSetup(ir.primary.name.empty() ? 0 : 1, ir.primary.address, ir.primary.mask,
               ir.primaryDirection.address, ir.primaryDirection.mask,
               ir.secondary.name.empty() ? 0 : 1, ir.secondary.address, ir.secondary.mask,
               ir.secondaryDirection.address, ir.secondaryDirection.mask,
               first.empty() ? '0' : first[0]);
}

// Both flags are 0 here, which is what marks the outputs as unused. The caller picks the idle
// level: '1' for older files, '0' when the device is cleared.
void PatternOutputsOff(char idle) { PatternSetup(0, 0xAE, 1, 0xAF, 1, 0, 0xAE, 2, 0xAF, 2, idle); }

// Either port alone is enough; the remote doesn't need both.
bool IrRemoteModel::IsAttached() const {
  return !Slots().ir.primary.name.empty() || !Slots().ir.secondary.name.empty();
}

bool IrRemoteModel::UsesPort(std::int32_t hint) const {
  const auto address = static_cast<std::uint32_t>(hint);
  return address == Slots().ir.primary.address || address == Slots().ir.secondary.address;
}

void IrRemoteModel::StartInEngine(const IoFileContents& file) {
  if (file.version < kFirstIrRemoteVersion) {
    PatternOutputsOff('1');
    return;
  }
  ApplyIrPatternOutputs(Slots().ir);
}

void IrRemoteModel::ClearInEngine() { PatternOutputsOff('0'); }

void IrRemoteModel::Place(IoLayoutPlanner& planner) const {
  // When exactly four cells are already counted, the count is raised to five and the planner moves
  // on before the remote is placed.
  if (planner.CellCount() == 4) {
    planner.SetCellCount(5);
    planner.NextCell();
  }
  planner.Place(*this, 0, UsesPort(planner.Hint()), MeasureIrRemote(Slots().ir));
  // Counts as two cells whatever its measured height.
  planner.Count(2);
}

void IrRemoteModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  // DrawIrRemote advances y, so it works on a copy and the placement stays as planned.
  int y = place.y;
  DrawIrRemote(s, place.x, y, IoSchematics::KeyedPart(place.action));
}

void IrRemoteModel::OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) {
  for (std::uint32_t k = 0; k < kKeyCount; ++k) {
    // The rectangles are those handed to DrawKeyButton in RemoteKeys, indexed by the same key
    // number.
    if (!hits.remoteKeys[k].Contains(p)) continue;
    const IrRemoteSlot& ir = Slots().ir;
    const IrKeyTiming timing = NextIrKeyTiming(irJitter, ir.period, ir.variation, ir.timingMode);
    // A click sets the key as pressed rather than toggling it, so clicking again starts the
    // pattern anew with fresh timing.
    SetRemoteKeyState(k, 1);
    PatternStart(timing.bitTime, timing.acceleration, ir.expandedPatterns[k]);
    RefreshUCDoc();
    Doc().OnDevicesChanged();
  }
}

// The rows and columns in use follow the labels; a named port is resolved, and the patterns are
// expanded with the typed text.
void IrRemoteModel::StorePage(SheetPages& draft, IoPageCheck& check) {
  const AttachMessageSink& message = check.Sink();
  IrRemoteSlot& ir = draft.devices.ir;
  // Keys are numbered 4 * row + column. A single label on key 6 marks row 1 and column 2 as in use
  // and leaves the others out of the drawing.
  for (std::size_t r = 0; r < 4; ++r) {
    bool used = false;
    for (std::size_t c = 0; c < 4; ++c) used = used || !ir.keyLabels[4 * r + c].empty();
    ir.rowsInUse[r] = used ? 1 : 0;
  }
  for (std::size_t c = 0; c < 4; ++c) {
    bool used = false;
    for (std::size_t r = 0; r < 4; ++r) used = used || !ir.keyLabels[4 * r + c].empty();
    ir.columnsInUse[c] = used ? 1 : 0;
  }
  // The typed patterns are kept even without a port; they are expanded once a port is named.
  const auto expand = [&] {
    for (std::size_t k = 0; k < kKeyCount; ++k)
      ir.expandedPatterns[k] = ExpandIrPatternText(ir.patternText, ir.keyLabels[k], message);
  };
  const auto port = [&](PinBinding& pin, DirectionBinding& direction, bool primary) {
    std::string& name = pin.name;
    bool empty = false;
    if (IoPageCheck::ResolveToken(name, pin.address, pin.mask, empty)) {
      std::string token;
      NextToken(0, name, token);
      ResolvePinDirection(token, direction.address, direction.mask);
      // A zero address with this mask marks a pin that can't be an input. The name is cleared,
      // which is how the rest of the model knows that a port is absent.
      if (direction == DirectionBinding{0, kOutputOnlyMask}) {
        message(name + " is output only.\nIR remote must be connected to an input");
        name.clear();
      }
      // With a primary port in place its call has already expanded the patterns, so the secondary
      // doesn't expand them again and repeat their messages.
      if (primary || ir.primary.name.empty()) expand();
    } else if (!empty) {
      message(name + " is not a valid I/O port\nIR remote must be connected to an input");
      name.clear();
    }
  };
  port(ir.primary, ir.primaryDirection, true);
  port(ir.secondary, ir.secondaryDirection, false);
  // Runs after both ports are resolved, so a rejected name is already empty here. On a clash the
  // primary keeps its port.
  if (!ir.secondary.name.empty() && ir.secondary.name == ir.primary.name) {
    message("Primary and secondary IR remote ports must be different");
    ir.secondary.name.clear();
  }
  // Keeps the variation at most period - 2. For period 100, 98 is accepted and the shortest bit is
  // 2, while 99 is reported and set to 0.
  if (ir.period < ir.variation + 2) {
    message("The IR remote time scale variation is too big\nvariation+2 must be less the the time "
            "period");
    ir.variation = 0;
  }
}

void IrRemoteModel::PageStored(const SheetPages&, IoPageCheck&) {
  // Reads the slots rather than the draft, so the page must have been copied there before this
  // call.
  ApplyIrPatternOutputs(Slots().ir);
}

// Draws the labelled keys, with cx giving each column's x offset. Unused rows take no height: with
// rows 0 and 2 in use, their keys start at y + 7 and y + 26.
void IrRemoteModel::RemoteKeys(IoSchematics& sc, int x, int y, const std::array<int, 4>& cx) const {
  const IrRemoteSlot& ir = Slots().ir;
  int k = 0;
  for (std::uint32_t r = 0; r < 4; ++r) {
    if (ir.rowsInUse[r] == 0) continue;
    for (std::uint32_t c = 0; c < 4; ++c) {
      const std::uint32_t key = 4 * r + c;
      if (ir.keyLabels[key].empty()) continue;
      sc.DrawKeyButton(sc.Hits().remoteKeys, GetRemoteKeyState(key) != 0, static_cast<int>(key),
                       x + cx[c], y + k + 7, ir.keyLabels[key]);
    }
    if (r < 3) k += 19;
  }
}

void IrRemoteModel::DrawIrRemote(IoSchematics& sc, int x, int& y, IoSchematics::Part part) const {
  const IrRemoteSlot& ir = Slots().ir;
  const std::array<int, 4> cx =
      KeyColumns({ir.columnsInUse[0] != 0, ir.columnsInUse[1] != 0, ir.columnsInUse[2] != 0,
                  ir.columnsInUse[3] != 0});
  const bool primary = !ir.primary.name.empty();
  const bool secondary = !ir.secondary.name.empty();
  // Full draws tags, wires and names; a part that is neither Full nor KeysOnly refreshes just the
  // level tag.
  if (part != IoSchematics::Part::KeysOnly) {
    int o = 0;
    if (primary) {
      sc.DrawLevelTag(x + 42, y, sc.PinLevel(ir.primary.address, ir.primary.mask) ? 1 : 0);
      if (part == IoSchematics::Part::Full) {
        sc.Wire(x + 35, y, x + cx[3] + 10, y);
        sc.Label(x + 5, y, ir.primary.name);
      }
      o = 19;
    }
    // With both ports named, the secondary gets its name one row down and a wire up to the
    // primary's tag, and the level shown is the primary's. Alone, it takes the first row and its
    // own tag.
    if (secondary) {
      if (primary) {
        if (part == IoSchematics::Part::Full) {
          const IoPoint wire[] = {{x + 35, y + o}, {x + 42, y + o}, {x + 42, y}};
          sc.Canvas().Lines(wire, sc.Foreground());
        }
      } else {
        sc.DrawLevelTag(x + 42, y, sc.PinLevel(ir.secondary.address, ir.secondary.mask) ? 1 : 0);
        if (part == IoSchematics::Part::Full) sc.Wire(x + 35, y, x + cx[3] + 10, y);
      }
      if (part == IoSchematics::Part::Full) sc.Label(x + 5, y + o, ir.secondary.name);
    }
  }
  RemoteKeys(sc, x, y, cx);
  // Uses the same measure as Place, so the drawn height and the planned height agree.
  y += MeasureIrRemote(ir);
}
