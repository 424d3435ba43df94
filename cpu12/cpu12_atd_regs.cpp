/*
 * Handles CPU writes to the A/D control, enable and port registers, and merges digital-input
 * enables into port reads. A map builder picks the read and write handler for each address of a
 * derivative. Control writes keep their byte in the I/O space and pass length, resolution, format
 * and start requests to the engine's converter; a conversion starts only from ATDCTL5, and only if
 * ADPU was set in ATDCTL2 before. Handlers return 1 for an accepted write and 0 for a refused one.
 * Port AD shares the latch in the derivative state.
 */
#include "cpu12/cpu12_atd_regs.h"

#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_ports.h"
#include "engine/atd.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/settings.h"

namespace {

constexpr char kHc12Atdctl2Bits[] = "MC68HC12 ATDCTL2 bits 6,5,1,0 not implemented";
constexpr char kHc12ScanMode[] = "MC68HC12 ATDCTL5 scan mode not implemented";
constexpr char kS12Atdctl2Bits[] = "MC9S12 ATDCTL2 bits 6-1 are not implemented";
constexpr char kS12FifoMode[] = "MC9S12 ATDCTL3 FIFO mode is not implemented";
constexpr char kS12ScanMode[] = "MC9S12 ATDCTL5 scan mode not implemented";
constexpr char kAtdstatInputOnly[] = "MC68HC12 ATDSTAT is input only";
constexpr char kPortadReadOnly[] = "PORTAD is read only";
constexpr char kPortad0ReadOnly[] = "PORTAD0 is read only";
constexpr char kPortad1ReadOnly[] = "PORTAD1 is read only";
constexpr char kAdrReadOnly[] = "MC68HC12 ADR's are read only";

// HC12 converter.
constexpr std::uint32_t kHc12Atdctl2 = 0x0062;
constexpr std::uint32_t kHc12Atdstat0 = 0x0066;
constexpr std::uint32_t kHc12Atdstat1 = 0x0067;
constexpr std::uint8_t kHc12Atdctl2Unmodelled = 0x63;  // bits 6, 5, 1, 0
// 9S12 ATD0 and ATD1.
constexpr std::uint32_t kS12Atdctl2 = 0x0082;
constexpr std::uint32_t kS12Atdstat0 = 0x0086;
constexpr std::uint32_t kS12Atdstat1 = 0x008B;
constexpr std::uint32_t kAtd0Dien = 0x008D;
constexpr std::uint32_t kPortad0 = 0x008F;
constexpr std::uint32_t kAtd1Dien = 0x012D;
constexpr std::uint32_t kPortad1 = 0x012F;
constexpr std::uint8_t kS12Atdctl2Unmodelled = 0x7E;  // bits 6-1
// MC9S12C32 port AD.
constexpr std::uint32_t kPtad = 0x0270;

constexpr std::uint8_t kAdpu = 0x80;
constexpr std::uint8_t kScan = 0x20;
constexpr std::uint8_t kFifo = 0x04;
constexpr std::uint8_t kSres8 = 0x80;
constexpr std::uint8_t kDjm = 0x80;
constexpr std::uint8_t kDsgn = 0x40;
constexpr std::uint8_t kS12Atdctl5Stored = 0xD7;  // SCAN and CD read back as 0
constexpr std::uint8_t kS12StartBits = 0x17;      // MULT and channels 0-7

// While this setting is 0, writes that ask for unmodelled features are accepted without a message.
bool Unimplemented() { return GetHaltOnUnimplementedIo() != 0; }

// Stores nothing itself, so a read-only register that is written keeps its byte.
std::uint32_t Refuse(const char* text) {
  SetSimError(text);
  return 0;
}

// Stores before checking, so even a refused write changes the register. Bit 0 is dropped: on the
// HC12, $C3 is stored as $C2, then $C3 & $63 = $43 makes it refusable.
std::uint32_t StoreMaskedControl2(std::uint32_t address, std::uint8_t value,
                                  std::uint8_t unmodelled, const char* warning) {
  WriteIO(address, value & 0xFE);
  if ((value & unmodelled) != 0 && Unimplemented()) return Refuse(warning);
  return 1;
}

// A disabled input is forced to 1: pins $0F with enables $3C give $0F | $C3 = $CF.
std::uint8_t DigitalPins(std::uint32_t pins, std::uint32_t enables) {
  return static_cast<std::uint8_t>(ReadIO(pins) | ~ReadIO(enables));
}

using Pair = IoHandlerPair;
constexpr Pair Write(std::uint32_t (*handler)(std::uint32_t, std::uint8_t)) {
  return {ReadIO, handler};
}

}  // namespace

// --- HC12

std::uint32_t WriteAtdctl2(std::uint32_t address, std::uint8_t value) {
  return StoreMaskedControl2(address, value, kHc12Atdctl2Unmodelled, kHc12Atdctl2Bits);
}

std::uint32_t WriteAtdctl5(std::uint32_t address, std::uint8_t value) {
  // Scan mode is refused before anything is stored or started, unlike on the 9S12, where the write
  // goes on after the message.
  if ((value & kScan) != 0 && Unimplemented()) return Refuse(kHc12ScanMode);
  if ((ReadIO(kHc12Atdctl2) & kAdpu) != 0) {
    // The status bytes are cleared before the start, so that clearing cannot wipe a flag set by
    // the new conversion.
    WriteIO(kHc12Atdstat0, 0);
    WriteIO(kHc12Atdstat1, 0);
    AtdStartConversion(value);
  }
  WriteIO(address, value & 0x7F);
  return 1;
}

// --- 9S12

std::uint32_t WriteAtdctl2S12(std::uint32_t address, std::uint8_t value) {
  return StoreMaskedControl2(address, value, kS12Atdctl2Unmodelled, kS12Atdctl2Bits);
}

std::uint32_t WriteAtdctl3S12(std::uint32_t address, std::uint8_t value) {
  // The byte is stored even if FIFO mode is then refused; in that case the engine keeps its former
  // sequence length.
  WriteIO(address, value & 0x7F);
  if ((value & kFifo) != 0 && Unimplemented()) return Refuse(kS12FifoMode);
  const std::uint32_t conversions = (value >> 3) & 0x0F;  // S8C-S1C
  // A count of 0 and counts above 8 both mean 8: $20 gives 4 conversions, $00 gives 8, and $50
  // (count 10) gives 8.
  SetAtdSequenceLength(conversions >= 1 && conversions <= 8 ? conversions : 8);
  return 1;
}

std::uint32_t WriteAtdctl4S12(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  SetAtdResolution((value & kSres8) != 0 ? 8 : 10);
  return 1;
}

std::uint32_t WriteAtdctl5S12(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value & kS12Atdctl5Stored);
  if ((value & kScan) != 0 && Unimplemented()) SetSimError(kS12ScanMode);  // still accepted
  // The format is set before the start below, so the new conversion already runs under it. Each
  // argument is the masked bit, zero or nonzero, not 0 or 1.
  SetAtdResultFormat(value & kDjm, value & kDsgn);
  if ((ReadIO(kS12Atdctl2) & kAdpu) != 0) {
    WriteIO(kS12Atdstat0, 0);
    WriteIO(kS12Atdstat1, 0);
    // The engine gets only MULT and the channel: $B5 is stored as $95 but starts with $15.
    AtdStartConversion(value & kS12StartBits);
  }
  return 1;
}

// Replays the port latch, then reports the port even if no pin byte changed, because the enables
// alone alter what a digital read returns.
std::uint32_t WriteAtdDienC32(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  WritePtad(kPtad, GetCpu12PortLatch(kCpu12PortAD));
  ReportPortChange(kPtad);
  return 1;
}

// The pin byte stays as it is, but ReadPortad0 now masks it differently, hence the report.
std::uint32_t WriteAtd0Dien(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  ReportPortChange(kPortad0);
  return 1;
}

std::uint32_t WriteAtd1Dien(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  ReportPortChange(kPortad1);
  return 1;
}

// The latch takes the whole value, including bits for input pins, so that WriteDdrad can drive
// them later. With old pins $F0, DDRAD $0F and value $55, the pins become $F5. The direction
// register is found at address + 2, so the address must be that of PTAD.
std::uint32_t WritePtad(std::uint32_t address, std::uint8_t value) {
  SetCpu12PortLatch(kCpu12PortAD, value);
  const std::uint8_t old = ReadIO(address);
  const std::uint8_t outputs = ReadIO(address + 2);  // DDRAD
  const auto pins = static_cast<std::uint8_t>((old & ~outputs) | (value & outputs));
  if (pins != old) {
    WriteIO(address, pins);
    ReportPortChange(static_cast<std::int32_t>(address));
  }
  return 1;
}

// The new direction must be stored first, since WritePtad reads it back. Pins that become outputs
// then take their latched bits: latch $55 with DDRAD going from $00 to $0F drives the low four
// pins to $5.
std::uint32_t WriteDdrad(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  WritePtad(kPtad, GetCpu12PortLatch(kCpu12PortAD));
  ReportPortChange(kPtad);
  return 1;
}

// --- Read-only registers

std::uint32_t RefuseAtdstatWrite(std::uint32_t, std::uint8_t) { return Refuse(kAtdstatInputOnly); }
std::uint32_t RefusePortadWrite(std::uint32_t, std::uint8_t) { return Refuse(kPortadReadOnly); }
std::uint32_t RefusePortad0Write(std::uint32_t, std::uint8_t) { return Refuse(kPortad0ReadOnly); }
std::uint32_t RefusePortad1Write(std::uint32_t, std::uint8_t) { return Refuse(kPortad1ReadOnly); }
std::uint32_t RefuseAdrWrite(std::uint32_t, std::uint8_t) { return Refuse(kAdrReadOnly); }

// --- Digital reads

std::uint8_t ReadPortad0(std::uint32_t address) { return DigitalPins(address, kAtd0Dien); }
std::uint8_t ReadPortad1(std::uint32_t address) { return DigitalPins(address, kAtd1Dien); }
// Ignores its address because the pin levels live in the PTAD byte; on the MC9S12C32 it serves
// both $008F and $0271.
std::uint8_t ReadPtiad(std::uint32_t /*address*/) { return DigitalPins(kPtad, kAtd0Dien); }

// --- Register map entries

void AppendCpu12AtdMap(RegisterMapId id, std::vector<Cpu12RegisterMapEntry>& map) {
  const Pair status = Write(RefuseAtdstatWrite);
  const Pair result = Write(RefuseAdrWrite);
  switch (id) {
    case RegisterMapId::kMc68hc812a4:
    case RegisterMapId::kMc68hc912b32:
    case RegisterMapId::kMc68hc912d60:
      map.insert(map.end(), {
                                {kHc12Atdctl2, Write(WriteAtdctl2)},
                                {0x0065, Write(WriteAtdctl5)},
                                {kHc12Atdstat0, status},
                                {kHc12Atdstat1, status},
                                {0x006F, Write(RefusePortadWrite)},
                            });
      // The HC12 results are mapped at even addresses only, eight entries in all.
      for (std::uint32_t address = 0x0070; address <= 0x007E; address += 2) {
        map.push_back({address, result});
      }
      return;
    case RegisterMapId::kMc9s12c32:
    case RegisterMapId::kMc9s12dp512: {
      // The two parts share the ATD0 registers but differ in the pins behind them: the C32
      // handlers work on PTAD, the DP512 ones on the PORTAD0 byte.
      const bool dp512 = id == RegisterMapId::kMc9s12dp512;
      map.insert(map.end(), {
                                {kS12Atdctl2, Write(WriteAtdctl2S12)},
                                {0x0083, Write(WriteAtdctl3S12)},
                                {0x0084, Write(WriteAtdctl4S12)},
                                {0x0085, Write(WriteAtdctl5S12)},
                                {kS12Atdstat0, status},
                                {kS12Atdstat1, status},
                                {kAtd0Dien, Write(dp512 ? WriteAtd0Dien : WriteAtdDienC32)},
                                {kPortad0, dp512 ? Pair{ReadPortad0, RefusePortad0Write}
                                                 : Pair{ReadPtiad, RefusePortadWrite}},
                            });
      // Every byte is mapped here, so writes to either half of a result word are refused.
      for (std::uint32_t address = 0x0090; address <= 0x009F; ++address) {
        map.push_back({address, result});
      }
      if (dp512) {
        map.insert(map.end(), {
                                  {kAtd1Dien, Write(WriteAtd1Dien)},
                                  {kPortad1, {ReadPortad1, RefusePortad1Write}},
                              });
      } else {
        // A write to PTIAD goes to the ignoring handler instead of one that posts a read-only
        // message.
        map.insert(map.end(), {
                                  {kPtad, {ReadPortad0, WritePtad}},
                                  {kPtad + 1, {ReadPtiad, IgnoreIoWrite}},  // PTIAD
                                  {kPtad + 2, Write(WriteDdrad)},
                              });
      }
      return;
    }
    // Other derivatives get no A/D entries; the map is left as it was.
    default:
      return;
  }
}
