// The serial terminal on the SCI pins: the engine's SCI moves the characters, the model shows
// the two pins and hands the engine the pins and the baud rate.
#include "engine/log_and_history.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"
#include "iodevices/pin_rules.h"
#include "output/window_roles.h"

namespace {

constexpr int H = kCellHeight;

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

void TerminalModel::ClearInEngine() {
  SetTerminalRxD(0, 0, 0);
  SetTerminalTxD(0, 0, 0);
}

void TerminalModel::DetachFromEngine() {
  SetTerminalRxD(0, 0, 0);
  SetTerminalTxD(0, 0, 0);
  SetTerminalBaud(0);
  SetSciReceiverControl(0, 0, 0);
  SetSciTransmitterControl(0, 0, 0);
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

void TerminalModel::LoadPage(SheetPages& pages) {
  CrtSlot& crt = Slots().crt;
  crt.displayMode = GetTerminalMode();
  pages.crt.txd = {crt.txdName, crt.txdAddress, crt.txdMask};
  pages.crt.rxd = {crt.rxdName, crt.rxdAddress, crt.rxdMask};
  pages.crt.baud = crt.baud;
  pages.crt.displayMode = crt.displayMode;
}

// The pins are attached with what the checks resolve now (not the page's copies, which belong
// to the derivative selected when the sheet opened).
void TerminalModel::CheckPage(SheetPages& pages, IoPageCheck& check) {
  CrtSlot& slot = Slots().crt;
  CrtPage& crt = pages.crt;
  using Result = IoPageCheck::Result;
  bool rxdAttached = false, txdAttached = false;
  if (check.Check(crt.rxd.name, slot.rxdAddress, slot.rxdMask) == Result::Empty) {
    SetTerminalRxD(0, 0, 0);
  } else if (!check.CheckOrReject(crt.rxd.name, slot.rxdAddress, slot.rxdMask,
                                  " is not a valid SCI RxD pin") ||
             !check.Rule(CheckRxdPin(GetMicrocomputer(), slot.rxdAddress, slot.rxdMask),
                         crt.rxd.name)) {
    SetTerminalRxD(0, 0, 0);
  } else {
    SetTerminalRxD(1, slot.rxdAddress, slot.rxdMask);
    rxdAttached = true;
  }
  if (check.Check(crt.txd.name, slot.txdAddress, slot.txdMask) == Result::Empty) {
    SetTerminalTxD(0, 0, 0);
  } else if (!check.CheckOrReject(crt.txd.name, slot.txdAddress, slot.txdMask,
                                  " is not a valid SCI TxD pin") ||
             !check.Rule(CheckTxdPin(GetMicrocomputer(), slot.txdAddress, slot.txdMask),
                         crt.txd.name)) {
    SetTerminalTxD(0, 0, 0);
  } else if (const auto unmatched = CheckSciPinPair(GetMicrocomputer(), slot.rxdMask, slot.txdMask);
             unmatched && !crt.rxd.name.empty()) {
    const std::string text = crt.rxd.name + " and " + crt.txd.name + unmatched->message;
    crt.rxd.name.clear();
    crt.txd.name.clear();
    SetTerminalRxD(0, 0, 0);
    SetTerminalTxD(0, 0, 0);
    check.Say(text);
  } else {
    SetTerminalTxD(1, slot.txdAddress, slot.txdMask);
    txdAttached = true;
  }
  if ((txdAttached || rxdAttached) && GetTerminalDoc() == nullptr) CIODoc::OpenTerminalWindow();
}

void TerminalModel::StorePage(SheetPages& pages, IoPageCheck&) {
  CrtSlot& slot = Slots().crt;
  const CrtPage& crt = pages.crt;
  slot.txdName = crt.txd.name;
  slot.rxdName = crt.rxd.name;
  slot.baud = crt.baud;
  slot.displayMode = crt.displayMode;
  SetTerminalMode(crt.displayMode);
  SetTerminalBaud(crt.baud);
}

void IoSchematics::SerialBox(int x, int top, int bottom, std::string_view upper,
                             std::string_view lower, int upperY, int lowerY) {
  canvas_.Box({x, top, x + 25, bottom}, Accent2(), Accent2());
  canvas_.Text(x + 2, upperY, upper, Accent1());
  canvas_.Text(x + 2, lowerY, lower, Accent1());
}

void IoSchematics::UpdateSerialPin(int x, int y, bool high) {
  DrawPinTag(x + 42, y, PinLevelText(high));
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
