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

// Connects the engine's SCI to a terminal through a TxD and an RxD pin and draws both with their
// line voltages. StartInEngine hands over the loaded pins, baud rate and display mode, while the
// property page takes two steps: CheckPage validates the draft and already gives the engine the
// pins, then PageStored adds the mode and baud rate from the stored slots. Either pin may be
// missing, in which case the engine gets zeros or a cleared flag for it. Place and Draw treat the
// pins as two separate cells.
constexpr int H = kCellHeight;

constexpr std::uint32_t kMinTerminalBaud = 300;
constexpr std::uint32_t kMaxTerminalBaud = 500000;

}  // namespace

std::unique_ptr<IODeviceModel> MakeTerminalModel(CIODoc& doc) {
  return std::make_unique<TerminalModel>(doc);
}

bool TerminalModel::IsAttached() const {
  return !Slots().crt.txdName.empty() || !Slots().crt.rxdName.empty();
}

bool TerminalModel::UsesPort(std::int32_t hint) const {
  const CrtSlot& crt = Slots().crt;
  const auto address = static_cast<std::uint32_t>(hint);
  // An address counts only while its pin is named, so a leftover address of a cleared pin matches
  // nothing.
  return (!crt.txdName.empty() && address == crt.txdAddress) ||
         (!crt.rxdName.empty() && address == crt.rxdAddress);
}

void TerminalModel::StartInEngine(const IoFileContents&) {
  const CrtSlot& crt = Slots().crt;
  SetTerminalBaud(crt.baud);
  // The first argument tells the engine whether the pin is connected; it follows the name, not the
  // address.
  SetTerminalTxD(crt.txdName.empty() ? 0 : 1, crt.txdAddress, crt.txdMask);
  SetTerminalRxD(crt.rxdName.empty() ? 0 : 1, crt.rxdAddress, crt.rxdMask);
  // A baud rate outside 300 to 500000 still reaches the engine, but opens no window. A window that
  // is already open is kept.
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
  // Detaching goes further than ClearInEngine: it also zeroes the baud rate and the settings of
  // the SCI receiver and transmitter.
  SetTerminalBaud(0);
  SetSciReceiverControl(0, 0, 0);
  SetSciTransmitterControl(0, 0, 0);
}

void TerminalModel::Place(IoLayoutPlanner& planner) const {
  const CrtSlot& crt = Slots().crt;
  const auto address = static_cast<std::uint32_t>(planner.Hint());
  if (!crt.txdName.empty()) {
    // Index 0 stands for TxD and index 1 for RxD; Draw picks the drawing routine by this number.
    planner.Place(*this, 0, address == crt.txdAddress, kCellHeight);
    planner.SetCellCount(1);
  }
  if (!crt.rxdName.empty()) {
    planner.Place(*this, 1, address == crt.rxdAddress, kCellHeight);
    planner.Count(1, false);
  }
}

void TerminalModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  const bool update = place.action == IoPassAction::Update;
  if (place.index == 0)
    DrawTxd(s, place.x, y, update);
  else
    DrawRxd(s, place.x, y, update);
}

// The pins are resolved again for the derivative selected now, over the addresses loaded when
// the sheet opened.
void TerminalModel::CheckPage(SheetPages& draft, IoPageCheck& check) {
  CrtSlot& crt = draft.devices.crt;
  using Result = IoPageCheck::Result;
  bool rxdAttached = false, txdAttached = false;
  // An empty field is a valid choice, so it is sorted out first and disconnects the pin without
  // the rejection text. A named pin must then pass both the port check and the RxD rule for the
  // selected chip.
  if (check.Check(crt.rxdName, crt.rxdAddress, crt.rxdMask) == Result::Empty) {
    SetTerminalRxD(0, 0, 0);
  } else if (!check.CheckOrReject(crt.rxdName, crt.rxdAddress, crt.rxdMask,
                                  " is not a valid SCI RxD pin") ||
             !check.Rule(CheckRxdPin(GetMicrocomputer(), crt.rxdAddress, crt.rxdMask),
                         crt.rxdName)) {
    SetTerminalRxD(0, 0, 0);
  } else {
    SetTerminalRxD(1, crt.rxdAddress, crt.rxdMask);
    rxdAttached = true;
  }
  // TxD comes second because the pair check below needs the RxD name and mask already settled.
  if (check.Check(crt.txdName, crt.txdAddress, crt.txdMask) == Result::Empty) {
    SetTerminalTxD(0, 0, 0);
  } else if (!check.CheckOrReject(crt.txdName, crt.txdAddress, crt.txdMask,
                                  " is not a valid SCI TxD pin") ||
             !check.Rule(CheckTxdPin(GetMicrocomputer(), crt.txdAddress, crt.txdMask),
                         crt.txdName)) {
    SetTerminalTxD(0, 0, 0);
  } else if (const auto unmatched = CheckSciPinPair(GetMicrocomputer(), crt.rxdMask, crt.txdMask);
             unmatched && !crt.rxdName.empty()) {
    // The message is put together before the names in it are cleared. Both pins are then
    // disconnected, since RxD may have been connected above.
    const std::string text = crt.rxdName + " and " + crt.txdName + unmatched->message;
    crt.rxdName.clear();
    crt.txdName.clear();
    SetTerminalRxD(0, 0, 0);
    SetTerminalTxD(0, 0, 0);
    check.Say(text);
  } else {
    SetTerminalTxD(1, crt.txdAddress, crt.txdMask);
    txdAttached = true;
  }
  if ((txdAttached || rxdAttached) && GetTerminalDoc() == nullptr) CIODoc::OpenTerminalWindow();
}

void TerminalModel::PageStored(const SheetPages&, IoPageCheck&) {
  SetTerminalMode(Slots().crt.displayMode);
  SetTerminalBaud(Slots().crt.baud);
}

void TerminalModel::SerialBox(IoSchematics& sc, int x, int top, int bottom, std::string_view upper,
                              std::string_view lower, int upperY, int lowerY) const {
  sc.Canvas().Box({x, top, x + 25, bottom}, sc.Accent2(), sc.Accent2());
  sc.Canvas().Text(x + 2, upperY, upper, sc.Accent1());
  sc.Canvas().Text(x + 2, lowerY, lower, sc.Accent1());
}

void TerminalModel::UpdateSerialPin(IoSchematics& sc, int x, int y, bool high) const {
  sc.DrawPinTag(x + 42, y, PinLevelText(high));
  // The line side is inverted as in RS-232: a logic 1 shows as -12 volts and a 0 as +12.
  sc.DrawWideTag(x + 62 + H / 2, y, high ? "-12" : "+12");
}

void TerminalModel::DrawTxd(IoSchematics& sc, int x, int& y, bool update) const {
  const CrtSlot& crt = Slots().crt;
  const bool high = sc.PinLevel(crt.txdAddress, crt.txdMask);
  if (!update) {
    sc.Label(x + 5, y - H / 3, crt.txdName);
    sc.Label(x + 5, y, "TxD");
    sc.Wire(x + 40, y, x + 42, y);
    sc.DrawLineDriver(x + 42, y, H / 2);
  }
  // The level tags are drawn on updates as well, as they are the part that changes while the
  // program runs.
  UpdateSerialPin(sc, x, y, high);
  if (!update) {
    const int boxX = x + 62 + H / 2 + 16;
    sc.Wire(boxX - 16, y, boxX, y);
    const bool withRxd = !crt.rxdName.empty();
    // With RxD present the box is shifted down to end at y + H / 2, where the box of an RxD cell
    // directly below begins, so the two look like one terminal. Without it the box has the same
    // height but sits around the TxD line.
    const int top = withRxd ? y - H / 4 : y - H / 2;
    const int bottom = withRxd ? y + H / 2 : y + H / 4;
    const int m = top + H / 2;
    SerialBox(sc, boxX, top, bottom, "CRT", "in", m - 13, m + 3);
  }
  y += H;
}

void TerminalModel::DrawRxd(IoSchematics& sc, int x, int& y, bool update) const {
  const CrtSlot& crt = Slots().crt;
  const bool high = sc.PinLevel(crt.rxdAddress, crt.rxdMask);
  if (!update) {
    sc.Label(x + 5, y - H / 3, crt.rxdName);
    sc.Label(x + 5, y, "RxD");
    sc.Wire(x + 40, y, x + 42, y);
    const IoPoint e = sc.DrawLineReceiver(x + 42, y, H / 2);
    sc.Wire(e.x, y, e.x + 10, y);
  }
  UpdateSerialPin(sc, x, y, high);
  if (!update) {
    const int boxX = x + 62 + H / 2 + 16;
    sc.Wire(boxX - 16, y, boxX, y);
    SerialBox(sc, boxX, y - H / 2, y + H / 4, "CRT", "out", y - 13, y + 3);
  }
  // Moves only the local y of Draw; the placement itself is not changed.
  y += H;
}
