// The 6811 parts: single chips and the boards that add external memory to them.
#include <string_view>

#include "engine/derivative_record.h"
#include "engine/settings.h"

namespace {

// The two bases of the register block. A record has to use one base throughout: in memory.io, the
// chip entry, its pin tables and registerNames. Mixed bases would, for example, name TCNT at $100E
// while the chip entry has the counter at $000E.
constexpr std::uint32_t kHighBlock = 0x1000;
constexpr std::uint32_t kLowBlock = 0x0000;
// Makes 2,000,000 cycles a second for each part in kRecords.
constexpr std::uint32_t kCycleTimeNs = 500;
constexpr std::uint32_t kStackTopOffset = 1;

// --- Peripheral addresses ----------------------------------------------------------------------

// The 64 registers of a 6811 part from base ($1000, or $0000 on the parts 211, 411 and 611).
constexpr ChipDescription Hc11Chip(std::uint32_t code, std::uint32_t base) {
  ChipDescription chip;
  chip.code = code;
  // The register addresses below are this base plus the offsets of kHc11Names: TCNT at 0x0E
  // becomes $100E with base $1000 and $000E with base $0000.
  chip.registerBase = base;
  // The flag is bit 7 of TFLG2 at offset 0x25. The 0xFFDE is absolute and does not move with the
  // base.
  chip.timer = {base + 0x0E, kNoRegister, base + 0x25, 0x80, false, 0xFFDE};
  // Output compare 1 drives the OC1M pins of port A with the OC1D levels.
  chip.comparePortAction = {1, base + 0x0C, base + 0x0D, base + 0x00, 0xF8, kNoRegister, 0};
  chip.sci.first = {base + 0x2E, 0, base + 0x2F};
  chip.sci.hasPins = true;
  chip.sci.pinPort = base + 0x08;  // PORTD
  // PD0 and PD1. The requirement tables repeat these masks, with port D at $1008 or $0008 to suit
  // the base, so both places have to change together.
  chip.sci.rxdMask = 0x01;
  chip.sci.txdMask = 0x02;
  // Four result registers ADR1..ADR4; CCF in ADCTL.
  chip.atd = {base + 0x31, 1, 4, base + 0x30, 0x80, kNoRegister, false};
  // Offset 0x38 is where the pin tables place STRA; the others are PIOC, PORTC and PORTCL. This is
  // set for every part, even where the record names no strobe pins.
  chip.strobeA = {base + 0x38, base + 0x02, base + 0x03, base + 0x05};
  return chip;
}

// --- Pin names ---------------------------------------------------------------------------------

constexpr PortRow kPortsAt1000[] = {
    {"PA", PinReg(0x1000), PortABits(0x1026)}, {"PB", PinReg(0x1004), PinOut()},
    {"PC", PinReg(0x1003), PinReg(0x1007)},    {"PD", PinReg(0x1008), PinReg(0x1009), 0x3F},
    {"PE", PinReg(0x100A), PinIn()},
};
// The ports of kPortsAt1000 moved down to $0000, without port E. The mask 0x3F leaves PD0 to PD5.
constexpr PortRow kPorts611[] = {
    {"PA", PinReg(0x00), PortABits(0x26)},
    {"PB", PinReg(0x04), PinOut()},
    {"PC", PinReg(0x03), PinReg(0x07)},
    {"PD", PinReg(0x08), PinReg(0x09), 0x3F},
};
// Leaves out ports B and C, which carry the address and data bus when a 6811 runs with external
// memory. Port E is absent as in kPorts611.
constexpr PortRow kPorts411[] = {
    {"PA", PinReg(0x00), PortABits(0x26)},
    {"PD", PinReg(0x08), PinReg(0x09), 0x3F},
};
// Like kPorts411, but with port E, whose pins are inputs only and serve as the A/D inputs in
// kE0Requirements.
constexpr PortRow kPorts211[] = {
    {"PA", PinReg(0x00), PortABits(0x26)},
    {"PD", PinReg(0x08), PinReg(0x09), 0x3F},
    {"PE", PinReg(0x0A), PinIn()},
};
// The records with codes 311 and 511 both use this table, so a change shows on both.
constexpr PortRow kPorts311[] = {
    {"PA", PinReg(0x1000), PortABits(0x1026)},
    {"PD", PinReg(0x1008), PinReg(0x1009), 0x3F},
    {"PE", PinReg(0x100A), PinIn()},
};
// STRA and STRB share $1038, and the closing 0 or 1 tells them apart. The address has to equal the
// first one of strobeA in Hc11Chip, which is $1038 for base $1000.
constexpr SpecialName kStrobesAt1000[] = {
    {"STRA", PinReg(0x1038), PinIn(), 0},
    {"STRB", PinReg(0x1038), PinOut(), 1},
};
// The same pair for the register block at $0000. Of the parts with that base, only code 611 names
// its strobes.
constexpr SpecialName kStrobes611[] = {
    {"STRA", PinReg(0x38), PinIn(), 0},
    {"STRB", PinReg(0x38), PinOut(), 1},
};
// The port A bits with a direction bit in PACTL: bit 7 (DDRA7), and bit 3 (DDRA3) on the parts
// that have it.
constexpr std::uint8_t kDdra7 = 0x80;
// This is 0x80 for DDRA7 plus 0x08 for DDRA3. A PACTL of 0x0C gives 0x08 under this mask but 0
// under kDdra7, so a part given the wrong mask gains or loses PA3 as a pin with a direction bit.
constexpr std::uint8_t kDdra7And3 = 0x88;

// The SCI pins on port D and the A/D inputs on port E.
constexpr PinRequirements kRequirementsAt1000 = {
    {0x1008, {1, 1}, " is not a valid 6811 SCI RxD pin\nTry PD0"},
    {0x1008, {2, 2}, " is not a valid 6811 SCI TxD pin\nTry PD1"},
    {0x100A, {kAnyPinMask}, " is not a valid 6811 A/D Input pin\nTry PE0 through PE7"}};
// Port D at $0008. kD3Requirements and kE0Requirements both take this entry and kTxdAt0000, so a
// change of port, mask or text reaches the parts of either.
constexpr PinRequirement kRxdAt0000 = {
    0x08, {1, 1}, " is not a valid 68HC711D3 SCI RxD pin\nTry PD0"};
constexpr PinRequirement kTxdAt0000 = {
    0x08, {2, 2}, " is not a valid 68HC711D3 SCI TxD pin\nTry PD1"};
// No port has the address 0xFFFFFFFF, so no pin can meet the A/D entry. This suits kPorts611 and
// kPorts411, which have no port E.
constexpr PinRequirements kD3Requirements = {
    kRxdAt0000,
    kTxdAt0000,
    {0xFFFFFFFF, {kAnyPinMask}, "There is no ADC on the MC68HC711D3\nTry the MC68HC711E9", true}};
constexpr PinRequirements kE0Requirements = {
    kRxdAt0000,
    kTxdAt0000,
    {0x0A, {kAnyPinMask}, " is not a valid 6811 A/D Input pin\nTry PE0 through PE7"}};

// --- Register names ----------------------------------------------------------------------------

// Offsets from the register block.
constexpr RegisterName kHc11Names[] = {
    {"PORTA", 0x00}, {"PIOC", 0x02},  {"PORTC", 0x03},  {"PORTB", 0x04},  {"PORTCL", 0x05},
    {"DDRC", 0x07},  {"PORTD", 0x08}, {"DDRD", 0x09},   {"PORTE", 0x0A},  {"CFORC", 0x0B},
    {"OC1M", 0x0C},  {"OC1D", 0x0D},  {"TCNT", 0x0E},   {"TIC1", 0x10},   {"TIC2", 0x12},
    {"TIC3", 0x14},  {"TOC1", 0x16},  {"TOC2", 0x18},   {"TOC3", 0x1A},   {"TOC4", 0x1C},
    {"TOC5", 0x1E},  {"TCTL1", 0x20}, {"TCTL2", 0x21},  {"TMSK1", 0x22},  {"TFLG1", 0x23},
    {"TMSK2", 0x24}, {"TFLG2", 0x25}, {"PACTL", 0x26},  {"PACNT", 0x27},  {"SPCR", 0x28},
    {"SPSR", 0x29},  {"SPDR", 0x2A},  {"BAUD", 0x2B},   {"SCCR1", 0x2C},  {"SCCR2", 0x2D},
    {"SCSR", 0x2E},  {"SCDR", 0x2F},  {"ADCTL", 0x30},  {"ADR1", 0x31},   {"ADR2", 0x32},
    {"ADR3", 0x33},  {"ADR4", 0x34},  {"OPTION", 0x39}, {"COPRST", 0x3A}, {"PPROG", 0x3B},
    {"HPRIO", 0x3C}, {"INIT", 0x3D},  {"TEST1", 0x3E},  {"CONFIG", 0x3F},
};

// The names that a part without the single-chip ports B and C, without port E or without the
// A/D converter lacks.
constexpr std::string_view kNoSingleChipPorts[] = {"PIOC", "PORTC", "PORTB", "PORTCL", "DDRC"};
// Unlike the list above, this one lets PIOC stay. Entries have to be spelled as in kHc11Names to
// mean the same register.
constexpr std::string_view kNoPortBAndC[] = {"PORTC", "PORTB", "PORTCL", "DDRC"};
// Used by the two MC68HC711D3 records, whose pin tables have no PE row and whose requirements
// refuse every A/D pin.
constexpr std::string_view kNoPortEAndAtd[] = {"PORTE", "ADCTL", "ADR1", "ADR2", "ADR3", "ADR4"};

// --- The parts ---------------------------------------------------------------------------------

constexpr MemoryRegion kBlockAt1000 = {0x1000, 0x103F};
// 64 bytes, both ends included. The parts with the block here start their RAM at $0040, right
// behind it, while those with the block at $1000 start it at $0000.
constexpr MemoryRegion kBlockAt0000 = {0x0000, 0x003F};
constexpr MemoryRegion kEeprom = {0xB600, 0xB7FF};

// Only the memory map is switched on and has a text. The other two entries are off with null
// texts, so code that reads the texts has to allow for null.
constexpr DerivativeHelp kNoMaps(unsigned memoryTopic, const char* memoryText) {
  return {{memoryTopic, memoryText, true}, {580, nullptr, false}, {596, nullptr, false}};
}

// Regions of one record can overlap: with code 511 the external RAM from $0200 to $CFFF encloses
// the registers at $1000 and the EEPROM at $B600, and with code 211 the ROM from $8000 encloses
// the EEPROM. Which region such an address belongs to depends on the order of testing. Each record
// gives its code twice, as .code and to Hc11Chip, and the two have to match. Button numbers go on
// from the 5504 of the 6808 parts but not in table order, so a new part needs one not yet taken.
constexpr DerivativeRecord kRecords[] = {
    {.code = 711,
     .family = kFamily6811,
     .selectionName = "MC68HC711E9",
     .documentName = "MC68HC711E9",
     .selectionButton = 5505,
     .cycleTimeNs = kCycleTimeNs,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = kBlockAt1000,
                .ram = {0x0000, 0x01FF},
                .rom = {0xD000, 0xFFFF},
                .eeprom = kEeprom,
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kHc11,
     .reset = {},
     .chip = Hc11Chip(711, kHighBlock),
     .pins = {kPortsAt1000, kStrobesAt1000, {}, kDdra7And3, false, kRequirementsAt1000},
     .registerNames = {kHc11Names, kHighBlock},
     .help = {{517, "MC68HC711E9 &Memory map", true},
              {576, "MC68HC711E9 &I/O map", true},
              {592, "MC68HC711E9 Interrupt &Vectors", true}}},
    {.code = 511,
     .family = kFamily6811,
     .selectionName = "MC68HC711E9 Axiom EVB",
     .documentName = "MC68HC711E9 Axiom",
     .selectionButton = 5511,
     .cycleTimeNs = kCycleTimeNs,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = kBlockAt1000,
                .ram = {0x0000, 0x01FF},
                .rom = {0xD000, 0xFFFF},
                .eeprom = kEeprom,
                .extRam = {0x0200, 0xCFFF}},
     .registerMap = RegisterMapId::kHc11Expanded,
     .reset = {},
     .chip = Hc11Chip(511, kHighBlock),
     .pins = {kPorts311, {}, {}, kDdra7And3, false, kRequirementsAt1000},
     .registerNames = {kHc11Names, kHighBlock, kNoSingleChipPorts},
     .help = {{520, "MC68HC711E9 EVB &Memory map", true},
              {576, "MC68HC711E9 &I/O map", true},
              {592, "MC68HC711E9 Interrupt &Vectors", true}}},
    {.code = 811,
     .family = kFamily6811,
     .selectionName = "MC68HC811E2",
     .documentName = "MC68HC811E2",
     .selectionButton = 5506,
     .cycleTimeNs = kCycleTimeNs,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = kBlockAt1000,
                .ram = {0x0000, 0x00FF},
                .rom = {0xF800, 0xFFFF},
                .eeprom = kEeprom,
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kHc11E2,
     .reset = {},
     .chip = Hc11Chip(811, kHighBlock),
     .pins = {kPortsAt1000, kStrobesAt1000, {}, kDdra7And3, false, kRequirementsAt1000},
     .registerNames = {kHc11Names, kHighBlock},
     .help = {{518, "MC68HC811E2 &Memory map", true},
              {576, "MC68HC811E2 &I/O map", true},
              {592, "MC68HC811E2 Interrupt &Vectors", true}}},
    {.code = 11,
     .family = kFamily6811,
     .selectionName = "MC68HC11A1 EVB",
     .documentName = "MC68HC11A1/EVB",
     .selectionButton = 5507,
     .cycleTimeNs = kCycleTimeNs,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = kBlockAt1000,
                .ram = {0x0000, 0x00FF},
                .rom = {0xC000, 0xFFFF},
                .eeprom = kEeprom,
                .extRam = {0x6000, 0x7FFF}},
     .registerMap = RegisterMapId::kHc11A1,
     .reset = {},
     .chip = Hc11Chip(11, kHighBlock),
     .pins = {kPortsAt1000, kStrobesAt1000, {}, kDdra7, false, kRequirementsAt1000},
     .registerNames = {kHc11Names, kHighBlock},
     .help = kNoMaps(519, "MC68HC11A1 EVB &Memory map")},
    {.code = 611,
     .family = kFamily6811,
     .selectionName = "MC68HC711D3",
     .documentName = "MC68HC711D3",
     .selectionButton = 5508,
     .cycleTimeNs = kCycleTimeNs,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = kBlockAt0000,
                .ram = {0x0040, 0x00FF},
                .rom = {0xF000, 0xFFFF},
                .eeprom = kNoRegion,
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kHc11D3,
     .reset = {},
     .chip = Hc11Chip(611, kLowBlock),
     .pins = {kPorts611, kStrobes611, {}, kDdra7, false, kD3Requirements},
     .registerNames = {kHc11Names, kLowBlock, kNoPortEAndAtd},
     .help = kNoMaps(521, "MC68HC711D3 &Memory map")},
    {.code = 411,
     .family = kFamily6811,
     .selectionName = "MC68HC711D3 (Pelm-372)",
     .documentName = "MC68HC711D3/Pelm-372",
     .selectionButton = 5509,
     .cycleTimeNs = kCycleTimeNs,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = kBlockAt0000,
                .ram = {0x0040, 0x00FF},
                .rom = {0x8000, 0xFFFF},
                .eeprom = kNoRegion,
                .extRam = {0x0100, 0x7FFF}},
     .registerMap = RegisterMapId::kHc11D3Expanded,
     .reset = {},
     .chip = Hc11Chip(411, kLowBlock),
     .pins = {kPorts411, {}, {}, kDdra7, false, kD3Requirements},
     .registerNames = {kHc11Names, kLowBlock, kNoPortEAndAtd},
     .help = kNoMaps(522, "MC68HC711D3 &Memory map")},
    {.code = 311,
     .family = kFamily6811,
     .selectionName = "MC68HC711E0 (Pelm-372)",
     .documentName = "MC68HC711E0/Pelm-372",
     .selectionButton = 5510,
     .cycleTimeNs = kCycleTimeNs,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = kBlockAt1000,
                .ram = {0x0000, 0x01FF},
                .rom = {0x8000, 0xFFFF},
                .eeprom = kNoRegion,
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kHc11Expanded,
     .reset = {},
     .chip = Hc11Chip(311, kHighBlock),
     .pins = {kPorts311, {}, {}, kDdra7And3, false, kRequirementsAt1000},
     .registerNames = {kHc11Names, kHighBlock, kNoSingleChipPorts},
     .help = {{524, "MC68HC711E0 &Memory map", true},
              {576, "MC68HC711E0 Exp &I/O map", true},
              {592, "MC68HC711E0 Interrupt &Vectors", true}}},
    {.code = 211,
     .family = kFamily6811,
     .selectionName = "MC68HC11E0CFN (expanded mode)",
     .documentName = "MC68HC11E0CFN2",
     .selectionButton = 5512,
     .cycleTimeNs = kCycleTimeNs,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = kBlockAt0000,
                .ram = {0x0040, 0x01FF},
                .rom = {0x8000, 0xFFFF},
                .eeprom = kEeprom,
                .extRam = {0x0200, 0x7FFF}},
     .registerMap = RegisterMapId::kHc11E0,
     .reset = {},
     .chip = Hc11Chip(211, kLowBlock),
     .pins = {kPorts211, {}, {}, kDdra7And3, false, kE0Requirements},
     .registerNames = {kHc11Names, kLowBlock, kNoPortBAndC},
     .help = {{523, "MC68HC11E0 &Memory map", true},
              {576, "MC68HC11E0 &I/O map", true},
              {592, "MC68HC11E0 Interrupt &Vectors", true}}},
};

// A 6811 code without a record: the registers and their names at $1000, no pin names, the
// SCI and A/D pins of the parts with the register block at $1000.
constexpr DerivativeRecord kOther6811 = {.code = 0,
                                         .family = kFamily6811,
                                         .chip = Hc11Chip(0, kHighBlock),
                                         .pins = {.requirements = kRequirementsAt1000},
                                         .registerNames = {kHc11Names, kHighBlock}};

}  // namespace

// A view of the static table, valid for the whole run. The codes are not sorted, so a search by
// code has to go through the records one by one.
std::span<const DerivativeRecord> Hc11Derivatives() { return kRecords; }

// Code 0 stands in the record and in its chip entry, so the code that was looked for cannot be
// read back from it. Memory and reset keep their defaults.
const DerivativeRecord& Hc11DefaultDerivative() { return kOther6811; }
