/*
 * One table of rows yields all the maps here. The installer resets the I/O handlers, walks the
 * rows, skips the groups a map leaves out, swaps in an override with the same offset and installs
 * the reader and writer for the chosen block. Program accesses then reach the port, timer, serial
 * and converter handlers through those pairs. Selection takes two steps: the lookup by map id
 * returns a function without parameters, and nothing is installed until the caller runs it.
 */
#include "hc11/hc11_register_maps.h"

#include <span>

#include "engine/alu.h"
#include "engine/memory.h"
#include "engine/sci.h"
#include "hc11/hc11_ports.h"
#include "hc11/hc11_sci_atd_regs.h"
#include "hc11/hc11_timer_regs.h"

namespace {

// The block address does two jobs: it is added to each row's offset and it decides which handler
// column is used.
constexpr std::uint32_t kBlockHigh = 0x1000;
constexpr std::uint32_t kBlockPage0 = 0x0000;

// Groups of registers that some maps leave at the default pair.
enum RegisterGroup : std::uint8_t {
  // The other groups are single bits, so a map can combine them with OR. Zero has no bit in common
  // with a mask, so these rows go into every map.
  kAlways = 0,
  kSingleChipPorts = 1,  // PIOC, PORTC, PORTB, PORTCL, DDRC (lost in expanded modes)
  kPortE = 2,
  kAtd = 4,  // ADCTL, ADR1-ADR4
};

// One register: its readers and writers for the block at $1000 and at $0000.
struct RegisterRow {
  // Counted from the start of the block: $26 lands at $1026 or at $0026.
  std::uint32_t offset;
  // The High and Page0 members hold the same function where one handler serves both blocks, as
  // ReadIO does. They differ where the block is fixed inside the handler, as in the PIOC writers;
  // the wrong column would then act on registers of the other block.
  IoReadHandler readHigh;
  IoReadHandler readPage0;
  IoWriteHandler writeHigh;
  IoWriteHandler writePage0;
  // One RegisterGroup value, taken from the base table; the group of an override row is not looked
  // at.
  std::uint8_t group;
};

// Each offset appears once, and offsets without a row, such as $01 and $06, keep the pair from
// InitIoHandlers. The output compare registers take two rows each: the high byte is a plain write,
// and the low byte goes to the handler of its channel. In the $1000 column PORTA and PACTL use the
// DDRA3 forms, which the A1 map replaces.
constexpr RegisterRow kRegisters[] = {
    {0x00, ReadIO, ReadIO, Hc11WritePortADdra3, Hc11WritePortAPage0, kAlways},  // PORTA
    {0x02, Hc11ReadPioc, Hc11ReadPioc, Hc11WritePioc, Hc11WritePiocPage0, kSingleChipPorts},
    {0x03, ReadIO, ReadIO, Hc11WritePortC, Hc11WritePortCPage0, kSingleChipPorts},
    {0x04, ReadIO, ReadIO, Hc11WritePortB, Hc11WritePortB, kSingleChipPorts},
    {0x05, Hc11ReadPortCl, Hc11ReadPortClPage0, Hc11WritePortCl, Hc11WritePortClPage0,
     kSingleChipPorts},
    {0x07, ReadIO, ReadIO, Hc11WriteDdrc, Hc11WriteDdrcPage0, kSingleChipPorts},
    {0x08, ReadIO, ReadIO, Hc11WritePortD, Hc11WritePortDPage0, kAlways},
    {0x09, ReadIO, ReadIO, Hc11WriteDdrd, Hc11WriteDdrd, kAlways},
    {0x0A, ReadIO, ReadIO, Hc11WritePortE, Hc11WritePortE, kPortE},
    {0x0B, ReadIO, ReadIO, Hc11WriteCforc, Hc11WriteCforc, kAlways},
    {0x0C, ReadIO, ReadIO, Hc11WriteOc1m, Hc11WriteOc1m, kAlways},
    {0x0D, ReadIO, ReadIO, Hc11WriteOc1d, Hc11WriteOc1d, kAlways},
    {0x0E, Hc11ReadTcntHigh, Hc11ReadTcntHigh, RefuseTcntWrite, RefuseTcntWrite, kAlways},
    {0x0F, Hc11ReadTcntLow, Hc11ReadTcntLow, RefuseTcntWrite, RefuseTcntWrite, kAlways},
    {0x10, ReadIO, ReadIO, Hc11WriteInputCapture, Hc11WriteInputCapture, kAlways},  // TIC1
    {0x11, ReadIO, ReadIO, Hc11WriteInputCapture, Hc11WriteInputCapture, kAlways},
    {0x12, ReadIO, ReadIO, Hc11WriteInputCapture, Hc11WriteInputCapture, kAlways},  // TIC2
    {0x13, ReadIO, ReadIO, Hc11WriteInputCapture, Hc11WriteInputCapture, kAlways},
    {0x14, ReadIO, ReadIO, Hc11WriteInputCapture, Hc11WriteInputCapture, kAlways},  // TIC3
    {0x15, ReadIO, ReadIO, Hc11WriteInputCapture, Hc11WriteInputCapture, kAlways},
    {0x16, ReadIO, ReadIO, PlainIoWrite, PlainIoWrite, kAlways},  // TOC1
    {0x17, ReadIO, ReadIO, Hc11WriteTocLow<1>, Hc11WriteTocLowPage0<1>, kAlways},
    {0x18, ReadIO, ReadIO, PlainIoWrite, PlainIoWrite, kAlways},  // TOC2
    {0x19, ReadIO, ReadIO, Hc11WriteTocLow<2>, Hc11WriteTocLowPage0<2>, kAlways},
    {0x1A, ReadIO, ReadIO, PlainIoWrite, PlainIoWrite, kAlways},  // TOC3
    {0x1B, ReadIO, ReadIO, Hc11WriteTocLow<3>, Hc11WriteTocLowPage0<3>, kAlways},
    {0x1C, ReadIO, ReadIO, PlainIoWrite, PlainIoWrite, kAlways},  // TOC4
    {0x1D, ReadIO, ReadIO, Hc11WriteTocLow<4>, Hc11WriteTocLowPage0<4>, kAlways},
    {0x1E, ReadIO, ReadIO, PlainIoWrite, PlainIoWrite, kAlways},  // TOC5
    {0x1F, ReadIO, ReadIO, Hc11WriteTocLow<5>, Hc11WriteTocLowPage0<5>, kAlways},
    {0x20, ReadIO, ReadIO, PlainIoWrite, PlainIoWrite, kAlways},  // TCTL1
    {0x21, ReadIO, ReadIO, Hc11WriteTctl2, Hc11WriteTctl2Page0, kAlways},
    {0x22, ReadIO, ReadIO, Hc11WriteTmsk1, Hc11WriteTmsk1, kAlways},
    {0x23, ReadIO, ReadIO, Hc11WriteTflg1, Hc11WriteTflg1, kAlways},
    {0x24, ReadIO, ReadIO, Hc11WriteTmsk2, Hc11WriteTmsk2Page0, kAlways},
    {0x25, ReadIO, ReadIO, Hc11WriteTflg2, Hc11WriteTflg2, kAlways},
    {0x26, ReadIO, ReadIO, Hc11WritePactlDdra3, Hc11WritePactlPage0, kAlways},  // PACTL
    {0x27, ReadIO, ReadIO, Hc11WritePacnt, Hc11WritePacnt, kAlways},
    {0x2B, ReadIO, ReadIO, Hc11WriteBaud, Hc11WriteBaud, kAlways},
    {0x2C, ReadIO, ReadIO, WriteSccr1, WriteSccr1, kAlways},
    {0x2D, ReadIO, ReadIO, Hc11WriteSccr2, Hc11WriteSccr2, kAlways},
    {0x2E, ReadIO, ReadIO, Hc11WriteScsr, Hc11WriteScsr, kAlways},
    {0x2F, ReadSciData, ReadSciData, WriteSciData, WriteSciData, kAlways},
    {0x30, ReadIO, ReadIO, Hc11WriteAdctl, Hc11WriteAdctlPage0, kAtd},
    {0x31, ReadIO, ReadIO, Hc11WriteAdr, Hc11WriteAdr, kAtd},
    {0x32, ReadIO, ReadIO, Hc11WriteAdr, Hc11WriteAdr, kAtd},
    {0x33, ReadIO, ReadIO, Hc11WriteAdr, Hc11WriteAdr, kAtd},
    {0x34, ReadIO, ReadIO, Hc11WriteAdr, Hc11WriteAdr, kAtd},
    {0x39, ReadIO, ReadIO, Hc11WriteOption, Hc11WriteOption, kAlways},
};

// The MC68HC11A1 has no DDRA3: its PORTA and PACTL writes are the forms without it.
constexpr RegisterRow kA1Overrides[] = {
    {0x00, ReadIO, ReadIO, Hc11WritePortA, Hc11WritePortA, kAlways},
    {0x26, ReadIO, ReadIO, Hc11WritePactl, Hc11WritePactl, kAlways},
};

void InstallMap(std::uint32_t block, std::uint8_t groupsLeftOut,
                std::span<const RegisterRow> overrides = {}) {
  // This must run first, because the rows below replace the default pairs it lays down. Rows that
  // are left out simply stay at that default.
  InitIoHandlers();
  for (const RegisterRow& row : kRegisters) {
    // For the D3 map groupsLeftOut is 2 | 4 = 6: rows of group 2 and 4 are skipped, while 1 & 6
    // and 0 & 6 are zero, so those rows are installed.
    if (row.group & groupsLeftOut) continue;
    const RegisterRow* chosen = &row;
    // Overrides are searched from the base rows, so one whose offset has no base row would never
    // be installed. A match replaces the whole row, readers included.
    for (const RegisterRow& override : overrides) {
      if (override.offset == row.offset) chosen = &override;
    }
    // A block other than $1000 takes the Page0 column: row $05 in block $0000 puts
    // Hc11ReadPortClPage0 and Hc11WritePortClPage0 at $0005.
    const bool high = block == kBlockHigh;
    SetIoHandler(block + row.offset, {high ? chosen->readHigh : chosen->readPage0,
                                      high ? chosen->writeHigh : chosen->writePage0});
  }
}

}  // namespace

void Hc11MapRegisters() { InstallMap(kBlockHigh, 0); }
void Hc11MapRegistersE2() { Hc11MapRegisters(); }
// The override rows hold the plain forms in both columns, and the PORTA one works on the $1000
// block, so they suit this block alone.
void Hc11MapRegistersA1() { InstallMap(kBlockHigh, 0, kA1Overrides); }
void Hc11MapRegistersExpanded() { InstallMap(kBlockHigh, kSingleChipPorts); }
void Hc11MapRegistersD3() { InstallMap(kBlockPage0, kPortE | kAtd); }
void Hc11MapRegistersD3Expanded() { InstallMap(kBlockPage0, kSingleChipPorts | kPortE | kAtd); }
void Hc11MapRegistersE0() { InstallMap(kBlockPage0, kSingleChipPorts); }

Hc11RegisterMapInstaller Hc11RegisterMap(RegisterMapId id) {
  switch (id) {
    case RegisterMapId::kHc11:
      return Hc11MapRegisters;
    case RegisterMapId::kHc11E2:
      return Hc11MapRegistersE2;
    case RegisterMapId::kHc11A1:
      return Hc11MapRegistersA1;
    case RegisterMapId::kHc11Expanded:
      return Hc11MapRegistersExpanded;
    case RegisterMapId::kHc11D3:
      return Hc11MapRegistersD3;
    case RegisterMapId::kHc11D3Expanded:
      return Hc11MapRegistersD3Expanded;
    case RegisterMapId::kHc11E0:
      return Hc11MapRegistersE0;
    default:
      // InitIoHandlers fits the same function type, so the caller can run the result without a
      // null test.
      return InitIoHandlers;
  }
}
