#include "engine/sci.h"

#include <cstdio>
#include <string>

#include "engine/chip_description.h"
#include "engine/engine_output.h"
#include "engine/engine_state.h"
#include "engine/interrupts.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"

namespace {

// The SCI's warnings, exactly as the user sees them.
constexpr char kLostNoTxd[] = "Lost data, write to TDR when no hardware is connected to TxD";
constexpr char kLostTeOff[] = "Lost data, write to TDR when TE=0";
constexpr char kLostNoBaud[] = "Lost data, write to TDR when no CRT baud rate has been set";
constexpr char kLostNoBitRate[] = "Lost data, write to TDR when the SCI baud rate divisor is 0";
constexpr char kLostTdreClear[] = "Lost data, write to TDR when TDRE=0";
constexpr char kBadNoRxd[] = "Bad data, read from RDR when no hardware is connected to RxD";
constexpr char kBadReOff[] = "Bad data, read from RDR when RE=0";
constexpr char kBadNoBaud[] = "Bad data, read from RDR when no CRT baud rate has been set";
constexpr char kBadRdrfClear[] = "Bad data, read from RDR when RDRF=0";
constexpr char kOnlySccr1Zero[] = "Only SCCR1=0 mode implemented";

constexpr std::uint32_t kMinTerminalBaud = 300;
constexpr std::uint32_t kMaxTerminalBaud = 500000;
constexpr std::uint32_t kNoTerminalBitTime = 1000;
constexpr std::uint32_t kRateTolerancePercent = 5;
// A garbled character: what a terminal at the wrong rate makes of the bits.
constexpr std::uint8_t kGarbledTransmitXor = 0x15;
constexpr std::uint32_t kGarbledReceiveXor = 0x28;

SciState& Sci() { return Engine().sci; }
std::uint32_t Now() { return Engine().timeBase.cycleCounter; }

// The SCI whose pins the terminal is wired to; the first one also with no terminal, since a
// program polling it must find its flags there.
const ChipSciRegisters& RegistersFor(const ChipSci& sci, std::uint8_t pinMask) {
  const bool second =
      sci.secondRxdMask != 0 && (pinMask == sci.secondRxdMask || pinMask == sci.secondTxdMask);
  return second ? sci.second : sci.first;
}

// Address 0 is no SCI register of any part: it means no register has been chosen yet.
void SetStatusBit(std::uint32_t address, std::uint8_t bit, std::uint32_t on) {
  if (address == 0) return;
  const std::uint8_t old = ReadIO(address);
  WriteIO(address, static_cast<std::uint8_t>(on ? (old | bit) : (old & ~bit)));
}

void DrivePin(const TerminalPin& pin, std::uint32_t level) {
  if (!pin.connected || pin.mask == 0) return;
  const std::uint8_t old = ReadIO(pin.address);
  const auto levels = static_cast<std::uint8_t>(level ? (old | pin.mask) : (old & ~pin.mask));
  if (levels == old) return;
  WriteIO(pin.address, levels);
  ReportPortChange(static_cast<std::int32_t>(pin.address));
}

std::uint32_t Advance(std::uint32_t position) { return (position + 1) % kTerminalKeyRingSize; }

// The headless terminal takes the SCI's own bit time.
void FollowSciRate() {
  SciState& sci = Sci();
  const std::uint64_t bitTime = std::uint64_t{GetCycleTime()} * sci.sciBitCycles;
  sci.terminalBitTime = bitTime == 0 || bitTime > UINT32_MAX ? kNoTerminalBitTime
                                                             : static_cast<std::uint32_t>(bitTime);
  sci.terminalBaudSet = 1;
}

std::uint32_t RatesMatch() {
  const SciState& sci = Sci();
  if (sci.terminalFollowsSci) return 1;
  if (!sci.terminalBaudSet) return 0;
  // 64-bit: a slow SCI on a slow clock would wrap the percentage in 32 bits.
  const std::uint64_t sciBitTime = std::uint64_t{GetCycleTime()} * sci.sciBitCycles;
  const std::uint64_t terminal = sci.terminalBitTime;
  const std::uint64_t difference =
      sciBitTime > terminal ? sciBitTime - terminal : terminal - sciBitTime;
  return difference * 100 / (terminal + 1) <= kRateTolerancePercent ? 1 : 0;
}

// A frame of byte starts on RxD now.
void StartReceiveFrame(std::uint8_t byte) {
  SciState& sci = Sci();
  sci.receiverBusy = 1;
  SciSetRAF(1);
  sci.rxShiftMask = 1;
  sci.rxShiftData = byte + kSciStopBit;
  SciDriveRxD(0);
  sci.rxNextCycle = Now() + sci.sciBitCycles;
  DeviceScheduleChanged();
}

// The receiver goes on with the next typed key, or falls idle.
void ReceiveNextKey() {
  SciState& sci = Sci();
  std::uint8_t next = 0;
  if (TerminalKeyPop(next)) {
    StartReceiveFrame(next);
  } else {
    sci.receiverBusy = 0;
    SciSetRAF(0);
    sci.rxShiftMask = 0;
  }
}

void StartTransmitFrame(std::uint8_t byte) {
  SciState& sci = Sci();
  sci.txShiftData = byte + kSciStopBit;
  sci.txShiftMask = 1;
  sci.transmitterActive = 1;
  SciDriveTxD(0);  // start bit
  DeviceScheduleChanged();
}

// Reports what a completed frame shows in the terminal: its text (garbled when the rates do not
// match) or a backspace.
void ShowTransmittedFrame(std::uint32_t frame) {
  char buffer[8] = "";
  if (!Sci().sciRatesMatch) {
    std::uint32_t c = frame & 0x7F;
    if (c < 0x20) c += 0x20;
    std::snprintf(buffer, sizeof buffer, "%c", static_cast<char>(c ^ kGarbledTransmitXor));
    Output().TerminalText(buffer, true);
    return;
  }
  switch (Sci().terminalMode) {
    case kTerminalAscii: {
      const std::uint32_t c = frame & 0x7F;
      if (c == 8) {
        Output().TerminalBackspace();
        return;
      }
      if (c == 13) {
        std::snprintf(buffer, sizeof buffer, "\n");
      } else if (c == 9) {
        std::snprintf(buffer, sizeof buffer, "\t");
      } else if (c >= 32 && c <= 126) {
        std::snprintf(buffer, sizeof buffer, "%c", static_cast<char>(c));
      }
      break;
    }
    case kTerminalHex: {
      const std::uint32_t c = frame & 0xFF;
      std::snprintf(buffer, sizeof buffer, c == 13 ? "$%02X\n" : "$%02X ", c);
      break;
    }
    default: {
      const std::uint32_t c = frame & 0xFF;
      std::snprintf(buffer, sizeof buffer, c == 13 ? "%u\n" : "%u ", c);
      break;
    }
  }
  Output().TerminalText(buffer, false);
}

// First SCI pins of each derivative: the port register holding RxD and TxD and their bits.

}  // namespace

// --- Terminal mode

void SetTerminalMode(std::uint32_t mode) { Sci().terminalMode = mode; }
std::uint32_t GetTerminalMode() { return Sci().terminalMode; }

// --- Registers

void SelectSciRegisterAddresses(std::uint8_t pinMask) {
  SciState& sci = Sci();
  sci.terminalPinMask = pinMask;
  const ChipSciRegisters& registers = RegistersFor(Chip().sci, pinMask);
  sci.statusAddress = registers.status;
  sci.status2Address = registers.status2;
  sci.dataAddress = registers.data;
}

void UpdateSciRegisterAddresses() { SelectSciRegisterAddresses(Sci().terminalPinMask); }

std::uint32_t GetSciStatusAddress() { return Sci().statusAddress; }
std::uint32_t GetSciStatus2Address() { return Sci().status2Address; }
std::uint32_t GetSciDataAddress() { return Sci().dataAddress; }

// --- Flags

void SciSetTDRE(std::uint32_t on) {
  SetStatusBit(Sci().statusAddress, kSciTdre, on);
  Engine().interrupts.sciTxRequest = (on && Sci().transmitInterruptEnabled) ? 1 : 0;
  UpdateInterruptPending();
}

void SciSetTC(std::uint32_t on) { SetStatusBit(Sci().statusAddress, kSciTc, on); }

void SciSetRDRF(std::uint32_t on) {
  SetStatusBit(Sci().statusAddress, kSciRdrf, on);
  Engine().interrupts.sciRxRequest = (on && Sci().receiveInterruptEnabled) ? 1 : 0;
  UpdateInterruptPending();
}

void SciSetFE(std::uint32_t on) { SetStatusBit(Sci().statusAddress, kSciFe, on); }
void SciSetOR(std::uint32_t on) { SetStatusBit(Sci().statusAddress, kSciOr, on); }

void SciSetRAF(std::uint32_t on) {
  // Only the CPU12's SCIs have a second status register.
  if (Sci().status2Address == 0) return;
  SetStatusBit(Sci().status2Address, kSciRaf, on);
}

bool SciIsRDRF() { return ReadIO(Sci().statusAddress) & kSciRdrf; }
bool SciIsTDRE() { return ReadIO(Sci().statusAddress) & kSciTdre; }

// --- Pins

void SciDriveRxD(std::uint32_t level) { DrivePin(Sci().rxd, level); }
void SciDriveTxD(std::uint32_t level) { DrivePin(Sci().txd, level); }

// --- Terminal wiring and rate

void SetTerminalRxD(std::uint32_t connected, std::uint32_t address, std::uint8_t mask) {
  SciState& sci = Sci();
  sci.rxd = {connected, address, mask};
  SelectSciRegisterAddresses(mask != 0 ? mask : (sci.txd.connected ? sci.txd.mask : 0));
}

void SetTerminalTxD(std::uint32_t connected, std::uint32_t address, std::uint8_t mask) {
  SciState& sci = Sci();
  sci.txd = {connected, address, mask};
  SelectSciRegisterAddresses(mask != 0 ? mask : (sci.rxd.connected ? sci.rxd.mask : 0));
}

void SetTerminalBaud(std::uint32_t baud) {
  SciState& sci = Sci();
  sci.sciRatesMatch = 0;
  sci.terminalFollowsSci = 0;
  if (baud >= kMinTerminalBaud && baud <= kMaxTerminalBaud) {
    sci.terminalBitTime = 1000000000u / baud;
    sci.terminalBaudSet = 1;
  } else {
    sci.terminalBitTime = kNoTerminalBitTime;
    sci.terminalBaudSet = 0;
  }
}

std::uint32_t GetTerminalBitTime() { return Sci().terminalBitTime; }
bool IsTerminalBaudSet() { return Sci().terminalBaudSet; }

// --- Bit rate

void SetSciBitCycles(std::uint32_t cycles) {
  SciState& sci = Sci();
  const bool generatorWasOff = sci.sciBitCycles == 0;
  sci.sciBitCycles = cycles;
  if (sci.terminalFollowsSci) FollowSciRate();
  sci.sciRatesMatch = RatesMatch();
  if (!generatorWasOff || cycles == 0) return;
  DeviceScheduleChanged();
  // The generator runs again: frames that waited for it go on from now.
  if (sci.transmitterActive) sci.txNextCycle = Now() + cycles;
  if (sci.receiverBusy) {
    sci.rxNextCycle = Now() + cycles;
    DeviceScheduleChanged();
  } else {
    std::uint8_t next = 0;
    if (TerminalKeyPop(next)) StartReceiveFrame(next);
  }
}

std::uint32_t GetSciBitCycles() { return Sci().sciBitCycles; }
std::uint32_t GetSciRatesMatch() { return Sci().sciRatesMatch; }

// --- Control

void SetSciReceiverControl(std::uint32_t re, std::uint32_t rie, std::uint32_t vector) {
  SciState& sci = Sci();
  InterruptsState& irq = Engine().interrupts;
  if (sci.receiverEnabled && !re) SciDriveRxD(0);
  if (!sci.receiverEnabled && re) SciDriveRxD(1);  // idle line
  sci.receiverEnabled = re;
  sci.receiveInterruptEnabled = rie;
  irq.receiveVector = vector;
  if (!rie) irq.sciRxRequest = 0;
  if (!re) {
    sci.receiverBusy = 0;
    irq.sciRxRequest = 0;
  }
  UpdateInterruptPending();
}

void SetSciTransmitterControl(std::uint32_t te, std::uint32_t tie, std::uint32_t vector) {
  SciState& sci = Sci();
  InterruptsState& irq = Engine().interrupts;
  if (sci.transmitterEnabled && !te) SciDriveTxD(0);
  if (!sci.transmitterEnabled && te) SciDriveTxD(1);  // idle line
  sci.transmitterEnabled = te;
  sci.transmitInterruptEnabled = tie;
  irq.transmitVector = vector;
  if (!te) {
    // The frame in the shifter is abandoned with the transmitter; left there, it would keep
    // every later byte waiting behind it for ever.
    if (sci.transmitterActive) sci.txIdleSince = Now();
    sci.transmitterActive = 0;
    sci.txShiftMask = 0;
    SciSetTDRE(1);
  } else if (!sci.transmitterActive) {
    SciSetTDRE(1);
  }
  irq.sciTxRequest = (SciIsTDRE() && tie) ? 1 : 0;
  UpdateInterruptPending();
}

// --- Data register

void SciWriteTDR(std::uint8_t value) {
  SciState& sci = Sci();
  if (!sci.txd.connected) return SetSimError(kLostNoTxd);
  if (!sci.transmitterEnabled) return SetSimError(kLostTeOff);
  if (!sci.terminalBaudSet) return SetSimError(kLostNoBaud);
  if (sci.sciBitCycles == 0) {
    // No baud generator, no frame: the byte is gone, and nothing waits for it.
    SciSetTC(1);
    return SetSimError(kLostNoBitRate);
  }
  SciSetTC(0);
  if (sci.txShiftMask == 0 && SciIsTDRE()) {
    StartTransmitFrame(value);
    sci.txNextCycle = Now() + sci.sciBitCycles;
    DeviceScheduleChanged();
    return;
  }
  if (!SciIsTDRE()) return SetSimError(kLostTdreClear);
  sci.tdrBuffer = value;
  SciSetTDRE(0);
}

std::uint8_t SciReadRDR(std::uint32_t /*address*/) {
  SciState& sci = Sci();
  if (!sci.rxd.connected) return SetSimError(kBadNoRxd), 0;
  if (!sci.receiverEnabled) return SetSimError(kBadReOff), 0;
  if (!sci.terminalBaudSet) return SetSimError(kBadNoBaud), 0;
  SciSetFE(0);
  SciSetOR(0);
  const std::uint8_t value = ReadIO(sci.dataAddress);
  if (SciIsRDRF() && sci.rxShiftMask == kSciFrameDone) {
    // The byte that completed while this one waited moves in.
    WriteIO(sci.dataAddress, static_cast<std::uint8_t>(sci.rxShiftData));
    ReceiveNextKey();
    SciSetRDRF(1);
    return value;
  }
  if (!SciIsRDRF()) return SetSimError(kBadRdrfClear), 0;
  SciSetRDRF(0);
  return value;
}

// --- Per-cycle steps

bool IsSciTransmitterActive() { return Sci().transmitterActive; }
bool IsSciReceiverBusy() { return Sci().receiverBusy; }
bool IsSciReceiverEnabled() { return Sci().receiverEnabled; }
bool IsSciReceiveInterruptEnabled() { return Sci().receiveInterruptEnabled; }

void SciTransmitTick() {
  SciState& sci = Sci();
  if (Now() != sci.txNextCycle || sci.sciBitCycles == 0) return;
  sci.txNextCycle = Now() + sci.sciBitCycles;
  if (sci.txShiftMask < kSciFrameDone) {
    SciDriveTxD(sci.txShiftData & sci.txShiftMask);
    sci.txShiftMask <<= 1;
    return;
  }
  ShowTransmittedFrame(sci.txShiftData);
  if (SciIsTDRE()) {
    // Transmission complete only when nothing follows: a program that waits for TC before
    // switching the transmitter off must not cut off the byte that was waiting.
    SciSetTC(1);
    sci.transmitterActive = 0;
    sci.txShiftMask = 0;
    sci.txIdleSince = Now();
  } else {
    StartTransmitFrame(sci.tdrBuffer);
    SciSetTDRE(1);
  }
}

void SciReceiveTick() {
  SciState& sci = Sci();
  if (Now() != sci.rxNextCycle || sci.sciBitCycles == 0) return;
  sci.rxNextCycle = Now() + sci.sciBitCycles;
  if (sci.rxShiftMask < kSciFrameDone) {
    SciDriveRxD(sci.rxShiftData & sci.rxShiftMask);
    sci.rxShiftMask <<= 1;
    return;
  }
  if (!sci.sciRatesMatch) {
    sci.rxShiftData ^= kGarbledReceiveXor;
    SciSetFE(1);
  }
  if (!SciIsRDRF()) {
    WriteIO(sci.dataAddress, static_cast<std::uint8_t>(sci.rxShiftData));
    ReceiveNextKey();
    SciSetRDRF(1);
    return;
  }
  // The previous byte is still unread: this one waits in the shifter, a queued one is lost.
  std::uint8_t lost = 0;
  if (TerminalKeyPop(lost)) SciSetOR(1);
  sci.receiverBusy = 0;
  SciSetRAF(0);
}

// --- Waiting for input

namespace {

std::uint8_t ReadWatchedStatus(std::uint32_t address) {
  SciState& sci = Sci();
  ++sci.statusReads;
  return sci.watchedStatusRead(address);
}

}  // namespace

std::uint32_t SciTransmitterIdleSince() { return Sci().txIdleSince; }
std::uint32_t SciCharacterCycles() { return 10 * Sci().sciBitCycles; }

void WatchSciStatusReads(bool on) {
  SciState& sci = Sci();
  if (sci.watchedStatusRead != nullptr) {
    // Back to the wrapped handler, unless a register map has replaced the wrapper since.
    IoHandlerPair handlers = GetIoHandler(sci.watchedStatusAddress);
    if (handlers.Read == ReadWatchedStatus) {
      handlers.Read = sci.watchedStatusRead;
      SetIoHandler(sci.watchedStatusAddress, handlers);
    }
    sci.watchedStatusRead = nullptr;
  }
  if (!on || sci.statusAddress == 0) return;
  IoHandlerPair handlers = GetIoHandler(sci.statusAddress);
  if (handlers.Read == nullptr) return;  // no status register in the register block
  sci.watchedStatusAddress = sci.statusAddress;
  sci.watchedStatusRead = handlers.Read;
  handlers.Read = ReadWatchedStatus;
  SetIoHandler(sci.statusAddress, handlers);
}

std::uint32_t SciStatusReadCount() { return Sci().statusReads; }

// --- Terminal keys

std::uint32_t TerminalKey(std::uint8_t byte) {
  SciState& sci = Sci();
  if (!sci.receiverBusy && sci.sciBitCycles != 0) {
    StartReceiveFrame(byte);
    return 1;
  }
  const std::uint32_t next = Advance(sci.writePosition);
  if (next == sci.readPosition) return 0;  // full: 63 keys wait already
  sci.keyRing[sci.writePosition] = byte;
  sci.writePosition = next;
  return 1;
}

std::uint32_t TerminalKeyPop(std::uint8_t& out) {
  SciState& sci = Sci();
  if (sci.readPosition == sci.writePosition) return 0;
  out = sci.keyRing[sci.readPosition];
  sci.readPosition = Advance(sci.readPosition);
  return 1;
}

// --- Reset

void SciReset() {
  SciState& sci = Sci();
  sci.writePosition = 0;
  sci.readPosition = 0;
  sci.rxShiftMask = 0;
  sci.receiverBusy = 0;
  sci.txShiftMask = 0;
  sci.transmitterActive = 0;
  SciSetFE(0);
  SetSciReceiverControl(0, 0, 0);
  SetSciTransmitterControl(0, 0, 0);
  SciSetTC(0);
  SciSetRDRF(0);
  SciSetTDRE(1);
  SciSetOR(0);
  SciSetRAF(0);
}

// --- Shared register handlers

std::uint32_t WriteSciData(std::uint32_t /*address*/, std::uint8_t value) {
  SciWriteTDR(value);
  return 1;
}

std::uint8_t ReadSciData(std::uint32_t address) { return SciReadRDR(address); }

std::uint32_t WriteSccr1(std::uint32_t address, std::uint8_t value) {
  if (value != 0 && GetHaltOnUnimplementedIo()) {
    SetSimError(kOnlySccr1Zero);
    return 0;
  }
  WriteIO(address, 0);
  return 1;
}

// --- Headless terminal

std::uint32_t WireTerminalToSci() {
  const ChipSci& sci = Chip().sci;
  if (!sci.hasPins) return 0;
  SetTerminalMode(kTerminalAscii);
  SetTerminalTxD(1, sci.pinPort, sci.txdMask);
  SetTerminalRxD(1, sci.pinPort, sci.rxdMask);
  Sci().terminalFollowsSci = 1;
  SetSciBitCycles(GetSciBitCycles());
  return 1;
}

void UnwireTerminalFromSci() {
  SetTerminalRxD(0, 0, 0);
  SetTerminalTxD(0, 0, 0);
  SetTerminalBaud(0);
}
