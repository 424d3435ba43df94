// The analog source on an A/D input: the engine's time base steps its waveform; as a slide pot
// the mouse moves it (a click by one step, a double click by 64).
#include "engine/atd.h"
#include "engine/io_notify.h"
#include "engine/settings.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_file.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_mouse.h"
#include "iodevices/io_schematics.h"

// The analog source on an A/D input: a waveform the engine's time base steps, or the slide pot
// the user moves with the mouse.
class AnalogSourceModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::AnalogSource; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void StartInEngine(const IoFileContents& file) override;
  void DetachFromEngine() override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its schematic, drawn with the schematics' primitives: x is the cell's left edge, y the row
  // line (in and out).
  void DrawAnalogSource(IoSchematics& sc, int x, int& y, bool update) const;
  void CheckPage(SheetPages& draft, IoPageCheck& check) override;
  void PageStored(const SheetPages& draft, IoPageCheck& check) override;
  void OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) override;
  void OnDoubleClick(const IoHitRects& hits, IoPoint p) override;

 private:
  void DrawPot(IoSchematics& sc, int x, int y, int t) const;
};

namespace {

// The value of "Slide pot" in the sheet's list of shapes, counted from 0.
constexpr std::uint32_t kSlidePot = 5;

constexpr int H = kCellHeight;
constexpr std::uint32_t kPotMax = 1023;
constexpr std::uint32_t kCoarseStep = 64;

}  // namespace

std::unique_ptr<IODeviceModel> MakeAnalogSourceModel(CIODoc& doc) {
  return std::make_unique<AnalogSourceModel>(doc);
}

// Hands the slot to the engine, or switches the source off if no pin is named. Starting, storing
// the page and detaching all come through here, so the engine is set up the same way in each case.
void StartAnalogSource(const AnalogSourceSlot& a) {
  if (a.name.empty()) {
    // The first argument 0 means off. The rest are placeholders in the order of the call below:
    // shape 1, 5000 down to 0 mV, period 1000, no noise, address 0 and mask 1.
    AnalogSourceSetup(0, 1, 5000, 0, 1000, 0, 1000, 0, 1);
    return;
  }
  AnalogSourceSetup(1, a.shape, a.maximum, a.minimum, a.period, a.noiseAmplitude, a.noisePeriod,
                    a.address, a.mask);
}

bool AnalogSourceModel::IsAttached() const { return !Slots().analog.name.empty(); }

bool AnalogSourceModel::UsesPort(std::int32_t hint) const { return hint == kIOHintAnalogSource; }

void AnalogSourceModel::StartInEngine(const IoFileContents&) { StartAnalogSource(Slots().analog); }

void AnalogSourceModel::DetachFromEngine() {
  ResetAtd();
  // A default slot has no pin name and so takes the branch that switches the source off.
  StartAnalogSource(AnalogSourceSlot());
}

void AnalogSourceModel::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, 0, UsesPort(planner.Hint()), H);
  planner.Count(1);
}

void AnalogSourceModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  const int x = place.x;
  // A copy, because the drawing function moves y on to the next row while the placement is const.
  int y = place.y;
  // The hit areas are set before the test for Skip, so the mouse finds the pot even in a pass that
  // paints nothing. Up is the quarter cell from y - H / 2 to y - H / 4, down the one from y to y +
  // H / 4; the quarter between them does nothing.
  s.Hits().potUp = {x, y - H / 2, x + kCellWidth, y - H / 4};
  s.Hits().potDown = {x, y, x + kCellWidth, y + H / 4};
  if (place.action != IoPassAction::Skip)
    DrawAnalogSource(s, x, y, place.action == IoPassAction::Update);
}

void AnalogSourceModel::OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t&) {
  // Stops at the top of the 10-bit range: 1022 goes to 1023, and 1023 stays.
  if (hits.potUp.Contains(p) && GetSlidePotValue() + 1 <= kPotMax)
    SetSlidePotValue(GetSlidePotValue() + 1);
  // The value is unsigned, so stepping down from 0 would wrap; the test leaves 0 alone.
  if (hits.potDown.Contains(p) && GetSlidePotValue() >= 1)
    SetSlidePotValue(GetSlidePotValue() - 1);
}

void AnalogSourceModel::OnDoubleClick(const IoHitRects& hits, IoPoint p) {
  SlidePotDoubleClick(hits, p);
}

void SlidePotDoubleClick(const IoHitRects& hits, IoPoint p) {
  if (hits.potUp.Contains(p) && GetSlidePotValue() + kCoarseStep < kPotMax)
    SetSlidePotValue(GetSlidePotValue() + kCoarseStep);
  // A value below 64 stays as it is instead of being cut to 0, since the unsigned subtraction
  // would wrap: 64 goes to 0, 63 stays 63.
  if (hits.potDown.Contains(p) && GetSlidePotValue() >= kCoarseStep)
    SetSlidePotValue(GetSlidePotValue() - kCoarseStep);
}

void AnalogSourceModel::CheckPage(SheetPages& draft, IoPageCheck& check) {
  AnalogSourceSlot& a = draft.devices.analog;
  // The name has to resolve first, because the A/D rule is tested on the address that
  // CheckOrReject fills in.
  if (check.CheckOrReject(a.name, a.address, a.mask, " is not a valid A/D Input pin"))
    check.Rule(CheckAdcPin(GetMicrocomputer(), a.address), a.name);
}

void AnalogSourceModel::PageStored(const SheetPages&, IoPageCheck&) {
  // Reads the model's own slot and not the draft, so the stored settings must already be in place
  // when this is called.
  StartAnalogSource(Slots().analog);
}

void AnalogSourceModel::DrawPot(IoSchematics& sc, int x, int y, int t) const {
  sc.Canvas().Box({x + 92, y - H / 2, x + 104, y + H / 4}, kBlack, kPotGrey);
  // The knob rises as the value grows: t runs from 0 to 50, so its top moves from 30 to 5 pixels
  // below the top of the body. The update branch of DrawAnalogSource repeats this formula, and the
  // two must agree.
  const int k = y - H / 2 + 30 - t / 2;
  sc.Canvas().Box({x + 104, k, x + 114, k + 5}, kBlack, kPotGrey);
}

void AnalogSourceModel::DrawAnalogSource(IoSchematics& sc, int x, int& y, bool update) const {
  const AnalogSourceSlot& source = Slots().analog;
  const std::uint32_t value = GetAtdInputByMask(source.mask);
  // Scales 0 to 1023 to 0 to 50, multiplying before the integer division: 512 gives 25600 / 1023 =
  // 25. Dividing first would give 0 for everything below 1023.
  const int t = static_cast<int>(50 * value / 1023);
  const bool pot = source.shape == kSlidePot;
  if (update) {
    sc.DrawWideTag(x + 52, y, AnalogVoltageText(value));
    if (pot) {
      // Clears the knob's whole track before drawing it at the new height, or the old knob would
      // remain. The strip starts at x + 105, just right of the pot's body edge at x + 104.
      sc.Canvas().Box({x + 105, y - H / 2, x + 115, y + H / 4}, sc.Background(), sc.Background());
      const int k = y - H / 2 + 30 - t / 2;
      sc.Canvas().Box({x + 104, k, x + 114, k + 5}, kBlack, kPotGrey);
    }
    // Both paths move y down by one cell, so the caller's next row is the same for an update and a
    // full drawing.
    y += H;
    return;
  }
  sc.Wire(x + 40, y, x + 52, y);
  sc.DrawWideTag(x + 52, y, AnalogVoltageText(value));
  if (pot) {
    sc.Wire(x + 52, y, x + 92, y);
    DrawPot(sc, x, y, t);
    sc.Canvas().Text(x + 70, y - 10, "pot", sc.Accent1());
    sc.Wire(x + 98, y + H / 4 - 3, x + 98, y + H / 4 - 13);
    const IoPoint top = sc.DrawResistor(x + 98, y + H / 4 - 13, 50);
    sc.Wire(top.x, top.y, top.x, top.y - 8);
  } else {
    sc.Wire(x + 52, y, x + 74, y);
    sc.Canvas().Box({x + 74, y - H / 2, x + 128, y + H / 4}, sc.Accent2(), sc.Accent2());
    sc.Canvas().Text(x + 76, y + 3, "out", sc.Accent1());
    sc.Canvas().Text(x + 76, y - 10, AnalogShapeName(source.shape), sc.Accent1());
  }
  sc.Label(x + 5, y - H / 3 + 4, source.name);
  sc.Label(x + 5, y + 2, "A/D");
  y += H;
}
