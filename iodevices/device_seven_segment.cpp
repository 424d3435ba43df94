// The seven-segment display: four nibble ports shown as sign, decimal points and three digits.
#include "engine/memory.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"

namespace {

// Shows up to four port nibbles as one display cell: the first port carries the sign and the
// decimal points, the other three carry a digit each. Place asks for a single cell however many
// ports are named, and Draw paints it in full or, on an update, repaints only the panel.
// DrawSevenSegDisplay adds the labels and leader lines of the named ports and then leaves the
// sign, points and digits to DrawDisplayPanel, which reads the ports afresh each time.
constexpr int H = kCellHeight;

}  // namespace

std::unique_ptr<IODeviceModel> MakeSevenSegmentModel(CIODoc& doc) {
  return std::make_unique<SevenSegmentModel>(doc);
}

bool SevenSegmentModel::IsAttached() const {
  for (const PinBinding& port : Slots().display.ports)
    if (!port.name.empty()) return true;
  return false;
}

// Masks are not compared.
bool SevenSegmentModel::UsesPort(std::int32_t hint) const {
  for (const PinBinding& port : Slots().display.ports)
    if (port.address == static_cast<std::uint32_t>(hint)) return true;
  return false;
}

void SevenSegmentModel::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, 0, UsesPort(planner.Hint()), kCellHeight);
  planner.Count(1);
}

void SevenSegmentModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  DrawSevenSegDisplay(s, place.x, y, place.action == IoPassAction::Update);
}

// Each port's mask is the nibble its page box chose.
void SevenSegmentModel::CheckPage(SheetPages& draft, IoPageCheck& check) {
  for (PinBinding& port : draft.devices.display.ports) {
    // The mask found by the check goes into a scratch byte, since storing it in port.mask would
    // overwrite the nibble choice.
    std::uint8_t discarded = 0;
    check.CheckOrReject(port.name, port.address, discarded,
                        " is not a valid I/O port for the LCD display");
  }
}

void SevenSegmentModel::DrawDisplayPanel(IoSchematics& sc, int x, int y) const {
  const SevenSegmentSlot& display = Slots().display;
  int named = 0;
  for (const PinBinding& port : display.ports) named += port.name.empty() ? 0 : 1;
  std::array<std::uint8_t, 4> values{};
  for (std::size_t i = 0; i < 4; ++i) PeekByte(display.ports[i].address, values[i]);
  auto nibble = [&](std::size_t i) -> std::uint32_t {
    // A mask without bits in its lower half selects the upper nibble: a port value of 0x5A gives 5
    // with mask 0xF0 and 10 with mask 0x0F.
    const bool high = (display.ports[i].mask & 0x0F) == 0;
    return high ? (values[i] >> 4) & 0x0F : values[i] & 0x0F;
  };
  sc.Canvas().Box({x + 50, y - H / 4, x + 50 + 20 * named, y + H / 4}, kPanelGrey, kPanelGrey);
  const bool sign = !display.ports[0].name.empty();
  const std::uint32_t signNibble = sign ? nibble(0) : 0;
  if (sign) {
    sc.Canvas().Line(x + 59, y, x + 67, y, kBlack, 4);
    // The bar alone is a minus; a clear bit 3 adds the upright stroke that makes it a plus.
    if ((signNibble & 0x08) == 0) sc.Canvas().Line(x + 63, y - 4, x + 63, y + 4, kBlack, 4);
  }
  // Unnamed ports take no room: the digits close up to the left, in step with the panel width of
  // 20 units per named port.
  int xd = sign ? x + 74 : x + 54;
  for (std::size_t i = 1; i < 4; ++i) {
    if (display.ports[i].name.empty()) continue;
    const std::uint32_t pointBit = 1u << (3 - i);  // bit 2 before the most significant digit
    // A sign nibble of 0x5 is a plus with points before the first and third digits.
    if (sign && (signNibble & pointBit) != 0)
      sc.Canvas().Line(xd - 5, y + H / 4 - 2, xd - 6, y + H / 4 - 2, kBlack, 4);
    sc.DrawSevenSegDigit(xd, y + H / 4 - 2, H / 5, nibble(i));
    xd += 20;
  }
}

void SevenSegmentModel::DrawSevenSegDisplay(IoSchematics& sc, int x, int& y, bool update) const {
  const SevenSegmentSlot& display = Slots().display;
  // Labels and leaders do not depend on pin values, so an update skips them.
  if (!update) {
    if (!display.label.empty()) sc.Label(x + 50, y - H / 4 - 1, display.label);
    static constexpr std::array<int, 4> kTextOffsets = {-H / 4 - 3, -3, H / 4 - 3, H / 2 - 3};
    static constexpr std::array<int, 4> kLeaderEnds = {-9, -3, 3, 9};
    for (std::size_t i = 0; i < 4; ++i) {
      const PinBinding& port = display.ports[i];
      if (port.name.empty()) continue;
      const int baseline = y + kTextOffsets[i];
      sc.Label(x + 5, baseline, NibblePortText(port.name, port.mask));
      sc.Wire(x + 37, baseline - 2, x + 50, y + kLeaderEnds[i]);
    }
  }
  DrawDisplayPanel(sc, x, y);
  y += H;
}
