/*
 * Writes to ports A, C and D are first remembered whole in the port latch, then merged into I/O
 * memory under a direction mask, so input pins keep their level. The DDRC, DDRD and PIOC handlers
 * send the latch back through that same path, which is why they store their own register first.
 * The strobe handshake needs two reads in order: PIOC, which notes whether bit 7 was set, then
 * PORTCL, which clears that bit and the interrupt request. Write handlers return 1 when the value
 * is accepted and 0 after reporting a simulation error.
 */
#include "hc11/hc11_ports.h"

#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/pin_interrupts.h"
#include "hc11/hc11_state.h"

namespace {

constexpr std::uint32_t kBlockHigh = 0x1000;
constexpr std::uint32_t kBlockPage0 = 0x0000;

// Offsets in the register block.
constexpr std::uint32_t kPortA = 0x00;
constexpr std::uint32_t kPioc = 0x02;
constexpr std::uint32_t kPortC = 0x03;
constexpr std::uint32_t kPortCl = 0x05;
constexpr std::uint32_t kDdrc = 0x07;
constexpr std::uint32_t kPortD = 0x08;
constexpr std::uint32_t kDdrd = 0x09;
constexpr std::uint32_t kPactl = 0x26;
constexpr std::uint32_t kSccr2 = 0x2D;

constexpr char kPortD76Text[] = "MC68HC11 PORTD bits 7,6 don't exist";
constexpr char kPortD76TextD3[] = "MC68HC711D3 PORTD bits 7,6 don't exist";

// The merge rule: only the output bits take the value; a change is stored and notified.
void MergeOutputs(std::uint32_t address, std::uint8_t value, std::uint8_t mask) {
  // Bits outside the mask keep what the register holds: old $0F, value $F0 and mask $3C merge to
  // $33.
  const std::uint8_t old = ReadIO(address);
  const auto merged = static_cast<std::uint8_t>((old & ~mask) | (value & mask));
  if (merged == old) return;
  WriteIO(address, merged);
  ReportPortChange(static_cast<std::int32_t>(address));
}

// A bit is an output if it is in fixedOutputs, or if it is in pactlMask and set in PACTL. With $80
// and $78, bit 7 follows PACTL, bits 6 to 3 drive at all times and bits 2 to 0 are inputs.
std::uint32_t WritePortA(std::uint32_t block, std::uint8_t value, std::uint8_t pactlMask,
                         std::uint8_t fixedOutputs) {
  Hc11().portLatch.portA = value;
  const auto mask = static_cast<std::uint8_t>((ReadIO(block + kPactl) & pactlMask) | fixedOutputs);
  MergeOutputs(block + kPortA, value, mask);
  return 1;
}

// PORTC and PORTCL show the same pins; `written` is the one the program wrote.
std::uint32_t WritePortC(std::uint32_t block, std::uint32_t written, std::uint8_t value) {
  // The latch takes input bits too, so that a later DDRC write can drive the bits it turns into
  // outputs.
  Hc11().portLatch.portC = value;
  const std::uint8_t old = ReadIO(block + written);
  const std::uint8_t mask = ReadIO(block + kDdrc);
  const auto merged = static_cast<std::uint8_t>((old & ~mask) | (value & mask));
  if (merged == old) return 1;
  // Both registers get the merged byte, while the change is reported for the written one alone.
  WriteIO(block + kPortC, merged);
  WriteIO(block + kPortCl, merged);
  ReportPortChange(static_cast<std::int32_t>(block + written));
  return 1;
}

std::uint32_t WriteDdrc(std::uint32_t block, std::uint8_t value) {
  // The new direction must be stored before the latch is re-applied, because WritePortC reads its
  // mask from DDRC. With latch $FF and PORTC $00, writing $0F here turns PORTC into $0F.
  WriteIO(block + kDdrc, value);
  WritePortC(block, kPortC, Hc11().portLatch.portC);
  // WritePortC stays silent when the byte comes out equal, so this call makes a new direction
  // known even then.
  ReportPortChange(static_cast<std::int32_t>(block + kPortC));
  return 1;
}

std::uint32_t WritePortD(std::uint32_t block, std::uint8_t value, const char* bits76Text) {
  // Dropping bits 7 and 6 lets a DDRD write re-apply the latch without meeting the error below.
  Hc11().portLatch.portD = static_cast<std::uint8_t>(value & 0x3F);
  std::uint8_t mask = ReadIO(block + kDdrd);
  const std::uint8_t sccr2 = ReadIO(block + kSccr2);
  // The SCI owns PD0 while the receiver and PD1 while the transmitter is on.
  if (sccr2 & 0x04) mask &= static_cast<std::uint8_t>(~0x01);
  if (sccr2 & 0x08) mask &= static_cast<std::uint8_t>(~0x02);
  // The merge comes before the check of bits 7 and 6, so a refused write has still updated the
  // latch and the output pins.
  MergeOutputs(block + kPortD, value, mask);
  if (value & 0xC0) {
    SetSimError(bits76Text);
    return 0;
  }
  return 1;
}

std::uint8_t ReadPortCl(std::uint32_t block, std::uint32_t address) {
  const std::uint8_t value = ReadIO(address);
  Hc11State& state = Hc11();
  // Without an earlier PIOC read that saw bit 7 set, the byte is returned and PIOC and the request
  // stay as they are.
  if (state.stafSeen) {
    state.stafSeen = false;
    const auto pioc = static_cast<std::uint8_t>(ReadIO(block + kPioc) & 0x7F);
    ClearIrqRequest();
    WriteIO(block + kPioc, pioc);
  }
  return value;
}

// Only the simple strobed input mode is simulated.
std::uint32_t WritePioc(std::uint32_t block, std::uint8_t value) {
  // This precedes the refusal, so a value with bit 6 clear withdraws the request even when it is
  // then refused.
  if ((value & 0x40) == 0) ClearIrqRequest();
  if (value & 0x1D) {
    SetSimError("Simulation currently does not support STRB");
    return 0;
  }
  WriteIO(block + kPioc, value);
  // WritePortC compares against the named register alone, so the second call catches output bits
  // that differ from the latch only in PORTCL.
  WritePortC(block, kPortC, Hc11().portLatch.portC);
  WritePortC(block, kPortCl, Hc11().portLatch.portC);
  return 1;
}

}  // namespace

std::uint32_t Hc11WritePortA(std::uint32_t, std::uint8_t value) {
  return WritePortA(kBlockHigh, value, 0x80, 0x78);
}
std::uint32_t Hc11WritePortAPage0(std::uint32_t, std::uint8_t value) {
  return WritePortA(kBlockPage0, value, 0x80, 0x78);
}
std::uint32_t Hc11WritePortADdra3(std::uint32_t, std::uint8_t value) {
  return WritePortA(kBlockHigh, value, 0x88, 0x70);
}

std::uint32_t Hc11WritePortB(std::uint32_t address, std::uint8_t value) {
  // Mask $FF makes all eight pins outputs, so no value has to be remembered for a direction
  // change.
  MergeOutputs(address, value, 0xFF);
  return 1;
}

std::uint32_t Hc11WritePortC(std::uint32_t, std::uint8_t value) {
  return WritePortC(kBlockHigh, kPortC, value);
}
std::uint32_t Hc11WritePortCPage0(std::uint32_t, std::uint8_t value) {
  return WritePortC(kBlockPage0, kPortC, value);
}
std::uint32_t Hc11WritePortCl(std::uint32_t, std::uint8_t value) {
  return WritePortC(kBlockHigh, kPortCl, value);
}
std::uint32_t Hc11WritePortClPage0(std::uint32_t, std::uint8_t value) {
  return WritePortC(kBlockPage0, kPortCl, value);
}
std::uint32_t Hc11WriteDdrc(std::uint32_t, std::uint8_t value) {
  return WriteDdrc(kBlockHigh, value);
}
std::uint32_t Hc11WriteDdrcPage0(std::uint32_t, std::uint8_t value) {
  return WriteDdrc(kBlockPage0, value);
}

std::uint32_t Hc11WritePortD(std::uint32_t, std::uint8_t value) {
  return WritePortD(kBlockHigh, value, kPortD76Text);
}
std::uint32_t Hc11WritePortDPage0(std::uint32_t, std::uint8_t value) {
  return WritePortD(kBlockPage0, value, kPortD76TextD3);
}

std::uint32_t Hc11WriteDdrd(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, static_cast<std::uint8_t>(value & 0x3F));
  if (value & 0xC0) {
    SetSimError(kPortD76Text);
    return 0;
  }
  // The block follows from the address: $1009 gives $1000 and $0009 gives $0000.
  const std::uint32_t block = address - kDdrd;
  const std::uint8_t latch = Hc11().portLatch.portD;
  if (block == kBlockPage0) {
    Hc11WritePortDPage0(block + kPortD, latch);
  } else {
    Hc11WritePortD(block + kPortD, latch);
  }
  ReportPortChange(static_cast<std::int32_t>(block + kPortD));
  return 1;
}

std::uint32_t Hc11WritePortE(std::uint32_t, std::uint8_t) {
  SetSimError("MC68HC11 PORTE is input only");
  return 0;
}

std::uint8_t Hc11ReadPioc(std::uint32_t address) {
  const std::uint8_t value = ReadIO(address);
  // The mark is set anew at each read, so a read with bit 7 clear cancels an earlier mark.
  Hc11().stafSeen = (value & 0x80) != 0;
  return value;
}

std::uint8_t Hc11ReadPortCl(std::uint32_t address) { return ReadPortCl(kBlockHigh, address); }
std::uint8_t Hc11ReadPortClPage0(std::uint32_t address) {
  return ReadPortCl(kBlockPage0, address);
}

std::uint32_t Hc11WritePioc(std::uint32_t, std::uint8_t value) {
  return WritePioc(kBlockHigh, value);
}
std::uint32_t Hc11WritePiocPage0(std::uint32_t, std::uint8_t value) {
  return WritePioc(kBlockPage0, value);
}
