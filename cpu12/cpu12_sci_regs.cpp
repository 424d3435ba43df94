/*
 * Serves the SCI and port S registers by turning register writes into settings of the engine's SCI
 * model and into pin levels. The two halves meet in control register 2: its stored enable bits
 * decide which port S pins the SCI takes, and the port handlers read them back on each write. Port
 * writes also go to a latch, which the direction handlers replay after storing a new direction.
 * Handlers return 1 when a write is accepted and 0 after reporting an error. AppendCpu12SciMap
 * ties the handlers to the addresses of each part.
 */
#include "cpu12/cpu12_sci_regs.h"

#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_ports.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/sci.h"
#include "engine/settings.h"

namespace {

constexpr char kSc0BdhBits[] = "SC0BDH bits 7,6,5 not implemented";
constexpr char kSci1BdhBits[] = "SCI1BDH bits 7,6,5 not implemented";
constexpr char kOnlySc0Cr1Zero[] = "Only SC0CR1=0 mode implemented";
constexpr char kOnlySci1Cr1Zero[] = "Only SCI1CR1=0 mode implemented";
constexpr char kCr2Unimplemented[] = "TCIE, ILIE, RWU, SBK not implemented";
constexpr char kSc0Sr1ReadOnly[] = "SC0SR1 is read only";
constexpr char kSci1Sr1ReadOnly[] = "SCI1SR1 is read only";
constexpr char kSc0Sr2ReadOnly[] = "SC0SR2 is read only";
constexpr char kRafReadOnly[] = "RAF is read only";
constexpr char kSci0Sr2Zero[] = "These SCI0SR2 are zero";
constexpr char kSci1Sr2Zero[] = "These SCI1SR2 are zero";
constexpr char kBk13Txdir[] = "BK13 and TXDIR are not implemented";
constexpr char kNineBitData[] = "9 bit data mode not implemented";

constexpr std::uint8_t kBdhUnimplemented = 0xE0;
constexpr std::uint8_t kSbrHighBits = 0x1F;
constexpr std::uint32_t kCyclesPerSbr = 16;
constexpr std::uint8_t kTie = 0x80;
constexpr std::uint8_t kRie = 0x20;
constexpr std::uint8_t kTe = 0x08;
constexpr std::uint8_t kRe = 0x04;
constexpr std::uint8_t kCr2Unmodelled = 0x53;  // TCIE, ILIE, RWU, SBK
constexpr std::uint8_t kSr2Raf = 0x01;
constexpr std::uint8_t kSr2TxdirBk13 = 0x06;

// HC12 port S and SCI0 control register 2.
constexpr std::uint32_t kHc12Ports = 0x00D6;
constexpr std::uint32_t kHc12Ddrs = 0x00D7;
constexpr std::uint32_t kHc12Sc0Cr2 = 0x00C3;
// 9S12 control registers 2.
constexpr std::uint32_t kS12Sci0Cr2 = 0x00CB;
constexpr std::uint32_t kDp512Sci1Cr2 = 0x00D3;
constexpr std::uint8_t kC32PortSPins = 0x0F;

// Asked at each write, so a changed setting counts from the next one. It governs the baud, control
// and data high registers; the status registers refuse writes regardless of it.
bool Unimplemented() { return GetHaltOnUnimplementedIo() != 0; }

// Returns the failure code itself, so a handler can report and leave in one statement.
std::uint32_t Refuse(const char* text) {
  SetSimError(text);
  return 0;
}

// Stores before it checks, so a refused write still changes the register: 0xE1 leaves 0x01 behind.
// The bit period stays as it was until the low byte is written.
std::uint32_t Bdh(std::uint32_t address, std::uint8_t value, const char* warning) {
  WriteIO(address, value & kSbrHighBits);
  if ((value & kBdhUnimplemented) != 0 && Unimplemented()) return Refuse(warning);
  return 1;
}

// Checks before it stores, so a refused write leaves the register alone. With halting off, a
// nonzero value is accepted but 0 is stored.
std::uint32_t Cr1(std::uint32_t address, std::uint8_t value, const char* warning) {
  if (value != 0 && Unimplemented()) return Refuse(warning);
  WriteIO(address, 0);
  return 1;
}

// A refusal comes before any change to the SCI model or the register. A value of 0x2C enables
// receiver and transmitter, with the receive interrupt on and the transmit interrupt off.
std::uint32_t Cr2(std::uint32_t address, std::uint8_t value, std::uint32_t vector) {
  if ((value & kCr2Unmodelled) != 0 && Unimplemented()) return Refuse(kCr2Unimplemented);
  SetSciReceiverControl(value & kRe, value & kRie, vector);
  SetSciTransmitterControl(value & kTe, value & kTie, vector);
  // Stored whole, because SciDrivenPins reads RE and TE from here at the next write to port S or
  // its direction register.
  WriteIO(address, value);
  return 1;
}

// Stores nothing; the value only selects the message. RAF takes precedence: 0x07 reports RAF, 0x06
// reports BK13 and TXDIR, and 0x80 reports the zero bits.
std::uint32_t Sr2(std::uint8_t value, const char* zeroWarning) {
  if ((value & kSr2Raf) != 0) return Refuse(kRafReadOnly);
  if ((value & kSr2TxdirBk13) == 0) return Refuse(zeroWarning);
  return Refuse(kBk13Txdir);
}

// Pins an enabled receiver or transmitter drives are no outputs of the port.
std::uint8_t SciDrivenPins(std::uint32_t cr2, std::uint8_t rxdPin, std::uint8_t txdPin) {
  const std::uint8_t control = ReadIO(cr2);
  std::uint8_t pins = 0;
  if ((control & kRe) != 0) pins |= rxdPin;
  if ((control & kTe) != 0) pins |= txdPin;
  return pins;
}

// Only pins that are outputs and not taken by the SCI follow the value; the others keep their
// level. With old 0x0F, direction 0x0A, SCI pins 0x02 and value 0, the outputs are 0x08 and the
// result is 0x07.
std::uint32_t ApplyPortS(std::uint32_t pts, std::uint32_t ddrs, std::uint8_t value,
                         std::uint8_t sciPins) {
  const std::uint8_t old = ReadIO(pts);
  const auto outputs = static_cast<std::uint8_t>(ReadIO(ddrs) & ~sciPins);
  const auto pins = static_cast<std::uint8_t>((old & ~outputs) | (value & outputs));
  // An unchanged level is neither stored nor reported.
  if (pins != old) {
    WriteIO(pts, pins);
    ReportPortChange(static_cast<std::int32_t>(pts));
  }
  return 1;
}

using Pair = IoHandlerPair;
constexpr Pair Write(std::uint32_t (*handler)(std::uint32_t, std::uint8_t)) {
  return {ReadIO, handler};
}

}  // namespace

std::uint32_t WriteSc0Bdh(std::uint32_t address, std::uint8_t value) {
  return Bdh(address, value, kSc0BdhBits);
}
std::uint32_t WriteSci1Bdh(std::uint32_t address, std::uint8_t value) {
  return Bdh(address, value, kSci1BdhBits);
}

std::uint32_t WriteSciBdl(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  // Relies on the high byte lying directly below the low byte. Only this write updates the bit
  // period, so the high byte has to be written first: 0x01 and 0x04 give SBR 260, or 4160 cycles
  // per bit.
  const std::uint32_t sbr = ReadIO(address - 1) * 256u + value;
  SetSciBitCycles(sbr * kCyclesPerSbr);
  return 1;
}

std::uint32_t WriteSc0Cr1(std::uint32_t address, std::uint8_t value) {
  return Cr1(address, value, kOnlySc0Cr1Zero);
}
std::uint32_t WriteSci1Cr1(std::uint32_t address, std::uint8_t value) {
  return Cr1(address, value, kOnlySci1Cr1Zero);
}

// The two SCIs differ here only in the interrupt vector handed to the shared model.
std::uint32_t WriteSc0Cr2(std::uint32_t address, std::uint8_t value) {
  return Cr2(address, value, kSci0Vector);
}
std::uint32_t WriteSci1Cr2(std::uint32_t address, std::uint8_t value) {
  return Cr2(address, value, kSci1Vector);
}

std::uint32_t RefuseSc0Sr1Write(std::uint32_t, std::uint8_t) { return Refuse(kSc0Sr1ReadOnly); }
std::uint32_t RefuseSci1Sr1Write(std::uint32_t, std::uint8_t) { return Refuse(kSci1Sr1ReadOnly); }
std::uint32_t RefuseSc0Sr2Write(std::uint32_t, std::uint8_t) { return Refuse(kSc0Sr2ReadOnly); }
std::uint32_t WriteSci0Sr2(std::uint32_t, std::uint8_t value) { return Sr2(value, kSci0Sr2Zero); }
std::uint32_t WriteSci1Sr2(std::uint32_t, std::uint8_t value) { return Sr2(value, kSci1Sr2Zero); }

std::uint32_t WriteSciDrh(std::uint32_t address, std::uint8_t value) {
  if (Unimplemented()) return Refuse(kNineBitData);
  WriteIO(address, value);
  return 1;
}

// --- Port S

std::uint32_t WritePortS(std::uint32_t /*address*/, std::uint8_t value) {
  // The latch keeps the bits of input and SCI pins too, so that a later change of direction can
  // drive them.
  SetCpu12PortLatch(kCpu12PortS, value);
  return ApplyPortS(kHc12Ports, kHc12Ddrs, value, SciDrivenPins(kHc12Sc0Cr2, 0x01, 0x02));
}

std::uint32_t WritePtsC32(std::uint32_t address, std::uint8_t value) {
  // Masked before the latch is set, so bits 7-4 reach neither the latch nor the register.
  value &= kC32PortSPins;
  SetCpu12PortLatch(kCpu12PortS, value);
  // The direction register lies two above the data register, with the input register between them.
  return ApplyPortS(address, address + 2, value, SciDrivenPins(kS12Sci0Cr2, 0x01, 0x02));
}

std::uint32_t WritePtsDp512(std::uint32_t address, std::uint8_t value) {
  SetCpu12PortLatch(kCpu12PortS, value);
  // SCI0 can take PS0 and PS1, SCI1 PS2 and PS3; with RE and TE set in both, the mask is 0x0F.
  const auto sciPins = static_cast<std::uint8_t>(SciDrivenPins(kS12Sci0Cr2, 0x01, 0x02) |
                                                 SciDrivenPins(kDp512Sci1Cr2, 0x04, 0x08));
  return ApplyPortS(address, address + 2, value, sciPins);
}

std::uint32_t WriteDdrs(std::uint32_t /*address*/, std::uint8_t value) {
  // The new direction must be stored before the replay, since ApplyPortS reads it back. A latched
  // 1 on a former input then appears on the pin.
  WriteIO(kHc12Ddrs, value);
  WritePortS(kHc12Ports, GetCpu12PortLatch(kCpu12PortS));
  // Reports the port even when no level changed, because the direction may have.
  ReportPortChange(kHc12Ports);
  return 1;
}

std::uint32_t WriteDdrsC32(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value & kC32PortSPins);
  // Steps back from the direction register to the data register, as 0x024A - 2 = 0x0248.
  WritePtsC32(address - 2, GetCpu12PortLatch(kCpu12PortS));
  ReportPortChange(static_cast<std::int32_t>(address - 2));
  return 1;
}

std::uint32_t WriteDdrsDp512(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  WritePtsDp512(address - 2, GetCpu12PortLatch(kCpu12PortS));
  ReportPortChange(static_cast<std::int32_t>(address - 2));
  return 1;
}

// --- Register map entries

void AppendCpu12SciMap(RegisterMapId id, std::vector<Cpu12RegisterMapEntry>& map) {
  // The one pair here whose read side is not ReadIO.
  const Pair data = {ReadSciData, WriteSciData};
  switch (id) {
    case RegisterMapId::kMc68hc812a4:
    case RegisterMapId::kMc68hc912b32:
    case RegisterMapId::kMc68hc912d60:
      map.insert(map.end(), {
                                {0x00C0, Write(WriteSc0Bdh)},
                                {0x00C1, Write(WriteSciBdl)},
                                {0x00C2, Write(WriteSc0Cr1)},
                                {0x00C3, Write(WriteSc0Cr2)},
                                {0x00C4, Write(RefuseSc0Sr1Write)},
                                {0x00C5, Write(RefuseSc0Sr2Write)},
                                {0x00C6, Write(WriteSciDrh)},
                                {0x00C7, data},
                                {0x00D6, Write(WritePortS)},
                                {0x00D7, Write(WriteDdrs)},
                            });
      return;
    case RegisterMapId::kMc9s12c32:
    case RegisterMapId::kMc9s12dp512: {
      // Both 9S12 parts share these addresses; the flag picks the handlers for SR2 and port S.
      const bool dp512 = id == RegisterMapId::kMc9s12dp512;
      map.insert(map.end(), {
                                {0x00C8, Write(WriteSc0Bdh)},
                                {0x00C9, Write(WriteSciBdl)},
                                {0x00CA, Write(WriteSc0Cr1)},
                                {0x00CB, Write(WriteSc0Cr2)},
                                {0x00CC, Write(RefuseSc0Sr1Write)},
                                {0x00CD, Write(dp512 ? WriteSci0Sr2 : RefuseSc0Sr2Write)},
                                {0x00CE, Write(WriteSciDrh)},
                                {0x00CF, data},
                                {0x0248, Write(dp512 ? WritePtsDp512 : WritePtsC32)},
                                {0x024A, Write(dp512 ? WriteDdrsDp512 : WriteDdrsC32)},
                            });
      // The second SCI exists only on the MC9S12DP512. There 0x00D6 and 0x00D7 are its data
      // registers, whereas the HC12 parts have port S at those addresses.
      if (!dp512) return;
      map.insert(map.end(), {
                                {0x00D0, Write(WriteSci1Bdh)},
                                {0x00D1, Write(WriteSciBdl)},
                                {0x00D2, Write(WriteSci1Cr1)},
                                {0x00D3, Write(WriteSci1Cr2)},
                                {0x00D4, Write(RefuseSci1Sr1Write)},
                                {0x00D5, Write(WriteSci1Sr2)},
                                {0x00D6, Write(WriteSciDrh)},
                                {0x00D7, data},
                            });
      return;
    }
    default:
      return;
  }
}
