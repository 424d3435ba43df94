// The serial terminal on the SCI pins: the engine's SCI moves the characters, the model shows
// the two pins and hands the engine the pins and the baud rate.
#include "engine/output_windows.h"
#include "engine/sci.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_schematics.h"

namespace {

constexpr std::uint32_t kMinTerminalBaud = 300;
constexpr std::uint32_t kMaxTerminalBaud = 500000;

}  // namespace

bool TerminalModel::IsAttached() const {
  return !Slots().crt.txdName.empty() || !Slots().crt.rxdName.empty();
}

bool TerminalModel::UsesPort(std::int32_t hint) const {
  const CrtSlot& crt = Slots().crt;
  const auto address = static_cast<std::uint32_t>(hint);
  return (!crt.txdName.empty() && address == crt.txdAddress) ||
         (!crt.rxdName.empty() && address == crt.rxdAddress);
}

void TerminalModel::StartInEngine(const IoFileContents&) {
  const CrtSlot& crt = Slots().crt;
  SetTerminalBaud(crt.baud);
  SetTerminalTxD(crt.txdName.empty() ? 0 : 1, crt.txdAddress, crt.txdMask);
  SetTerminalRxD(crt.rxdName.empty() ? 0 : 1, crt.rxdAddress, crt.rxdMask);
  if (crt.baud >= kMinTerminalBaud && crt.baud <= kMaxTerminalBaud && !GetTerminalDoc())
    CIODoc::OpenTerminalWindow();
  SetTerminalMode(crt.displayMode);
}

void TerminalModel::Place(IoLayoutPlanner& planner) const {
  const CrtSlot& crt = Slots().crt;
  const auto address = static_cast<std::uint32_t>(planner.Hint());
  if (!crt.txdName.empty()) {
    planner.Place(*this, IoDeviceKind::Txd, 0, address == crt.txdAddress, kCellHeight);
    planner.SetCellCount(1);
  }
  if (!crt.rxdName.empty()) {
    planner.Place(*this, IoDeviceKind::Rxd, 0, address == crt.rxdAddress, kCellHeight);
    planner.Count(1, false);
  }
}

void TerminalModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  const bool update = place.action == IoPassAction::Update;
  if (place.kind == IoDeviceKind::Txd)
    s.DrawTxd(place.x, y, update);
  else
    s.DrawRxd(place.x, y, update);
}
