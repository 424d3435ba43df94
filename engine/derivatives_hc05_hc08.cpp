// The 6805 parts (MC68HC705J1A, MC68HC05C8A) and the 6808 parts (MC68HC708XL36,
// MC68HC08AB32).
#include <string_view>

#include "engine/derivative_record.h"
#include "engine/settings.h"

namespace {

// --- Peripheral addresses ----------------------------------------------------------------------

constexpr ChipDescription Hc08Chip(std::uint32_t code) {
  // Fields not assigned here keep the defaults of ChipDescription. Each 6808 record has to pass
  // the same code that it carries itself.
  ChipDescription chip;
  chip.code = code;
  // The counter is TCNT at $0022, with no alternate address, and its flag is bit 7 of TSC at
  // $0020; kNamesAb32 lists the same addresses.
  chip.timer = {0x0022, kNoRegister, 0x0020, 0x80, false, 0xFFEC};
  chip.sci.first = {0x0016, 0, 0x0018};
  chip.sci.hasPins = true;
  chip.sci.pinPort = 0x0008;
  // Masks within PORTE at $0008: 0x02 is PE1 and 0x04 is PE2. kRxd6808 and kTxd6808 ask for the
  // same pins, so a change here belongs there too.
  chip.sci.rxdMask = 0x02;
  chip.sci.txdMask = 0x04;
  // One result register ADR for every conversion; COCO in ADSCR.
  chip.atd = {0x0039, 0, 8, 0x0038, 0x80, kNoRegister, false};
  return chip;
}

constexpr ChipDescription Mc68hc05c8Chip() {
  ChipDescription chip;
  chip.code = kMc68hc05c8;
  // The counter at $0018 shows also in the alternate counter at $001A.
  chip.timer = {0x0018, 0x001A, 0x0013, 0x20, false, 0x1FF8, true};
  chip.sci.first = {0x0010, 0, 0x0011};
  chip.sci.hasPins = true;
  chip.sci.pinPort = 0x0003;
  chip.sci.rxdMask = 0x01;
  chip.sci.txdMask = 0x02;
  return chip;
}

// The MC68HC705J1A has neither a 16-bit timer nor an SCI; its SCI registers are those a
// program polling a 6805 SCI would find.
constexpr ChipDescription Mc68hc705j1aChip() {
  ChipDescription chip;
  chip.code = kMc68hc705j1a;
  // The same two addresses as on the MC68HC05C8A, but kNamesJ1a calls them PDRA and PDRB. No pin
  // port or masks are set, and hasPins keeps its default.
  chip.sci.first = {0x0010, 0, 0x0011};
  return chip;
}

// --- Pin names ---------------------------------------------------------------------------------

constexpr PortRow kPorts708[] = {
    {"PA", PinReg(0x00), PinReg(0x04)},       {"PB", PinReg(0x01), PinReg(0x05)},
    {"PC", PinReg(0x02), PinReg(0x06)},       {"PD", PinReg(0x03), PinReg(0x07)},
    {"PE", PinReg(0x08), PinReg(0x0C)},       {"PF", PinReg(0x09), PinReg(0x0D), 0x3F},
    {"PG", PinReg(0x0A), PinReg(0x0E), 0x0F}, {"PH", PinReg(0x0B), PinReg(0x0F), 0x0F},
};
// The last value of a row masks the pins that exist: 0x3F leaves PC0 to PC5, 0x7F PF0 to PF6, 0x07
// PG0 to PG2 and 0x03 PH0 and PH1. The addresses equal those of kPorts708; only the masks differ.
constexpr PortRow kPorts8[] = {
    {"PA", PinReg(0x00), PinReg(0x04)},       {"PB", PinReg(0x01), PinReg(0x05)},
    {"PC", PinReg(0x02), PinReg(0x06), 0x3F}, {"PD", PinReg(0x03), PinReg(0x07)},
    {"PE", PinReg(0x08), PinReg(0x0C)},       {"PF", PinReg(0x09), PinReg(0x0D), 0x7F},
    {"PG", PinReg(0x0A), PinReg(0x0E), 0x07}, {"PH", PinReg(0x0B), PinReg(0x0F), 0x03},
};
// The data-direction registers that the 6805 register maps install at port + 4; port D of the
// MC68HC05C8A is input only.
constexpr PortRow kPorts5[] = {
    {"PA", PinReg(0x00), PinReg(0x04)},
    {"PB", PinReg(0x01), PinReg(0x05)},
    {"PC", PinReg(0x02), PinReg(0x06)},
    {"PD", PinReg(0x03), PinIn(), 0xBF},
};
constexpr PortRow kPorts705[] = {
    {"PA", PinReg(0x00), PinReg(0x04)},
    {"PB", PinReg(0x01), PinReg(0x05), 0x3F},
};
// Both names use address $001F, the last one in the I/O region of either 6805 part; the closing 0
// or 1 tells them apart.
constexpr SpecialName kTimerPins6805[] = {
    {"TCAP", PinReg(0x1F), PinIn(), 0},
    {"TCMP", PinReg(0x1F), PinOut(), 1},
};

// No row of the port tables has the address 0xFFFFFFFF, so no pin can match it, whatever its mask.
// The closing true is set only in the entries for parts without a converter.
constexpr PinRequirement kNoAtdOn705 = {
    0xFFFFFFFF,
    {kAnyPinMask},
    " MC68HC705J1A doesn't have an A/D\nTry using the 68HC08AB32 6811 or 6812",
    true};
// In the order RxD, TxD, A/D. Port $0003 with masks 1 and 2 means PD0 and PD1, the same pins that
// Mc68hc05c8Chip sets; keep the two in step.
constexpr PinRequirements kC8Requirements = {
    {0x03, {1, 1}, " is not a valid MC68HC05C8 SCI RxD pin\nTry PD0"},
    {0x03, {2, 2}, " is not a valid MC68HC05C8 SCI TxD pin\nTry PD1"},
    {0xFFFFFFFF,
     {kAnyPinMask},
     " MC68HC05C8 doesn't have an A/D\nTry using the 68HC08AB32 6811 or 6812",
     true}};
constexpr PinRequirement kRxd6808 = {0x08, {2, 2}, " is not a valid 6808 SCI RxD pin\nTry PE1"};
constexpr PinRequirement kTxd6808 = {0x08, {4, 4}, " is not a valid 6808 SCI TxD pin\nTry PE2"};
constexpr PinRequirements kXl36Requirements = {
    kRxd6808,
    kTxd6808,
    {0xFFFFFFFF,
     {kAnyPinMask},
     " MC68HC708XL36 doesn't have an A/D\nTry using the 68HC08AB32",
     true}};
constexpr PinRequirements kAb32Requirements = {
    kRxd6808, kTxd6808, {0x01, {kAnyPinMask}, " is not a valid 6808 A/D pin\nTry PB0 through PB7"}};

// --- Register names ----------------------------------------------------------------------------

constexpr RegisterName kNamesC8[] = {
    {"PORTA", 0x00}, {"PORTB", 0x01}, {"PORTC", 0x02}, {"PORTD", 0x03},  {"DDRA", 0x04},
    {"DDRB", 0x05},  {"DDRC", 0x06},  {"BAUD", 0x0D},  {"SCCR1", 0x0E},  {"SCCR2", 0x0F},
    {"SCSR", 0x10},  {"SCDR", 0x11},  {"SCDAT", 0x11}, {"TCR", 0x12},    {"TSR", 0x13},
    {"ICR", 0x14},   {"OCR", 0x16},   {"TCNT", 0x18},  {"ALTCNT", 0x1A},
};

// The 6805 parts cannot share a table, because the same name can sit elsewhere: TCR is $0009 here
// and $0012 in kNamesC8.
constexpr RegisterName kNamesJ1a[] = {
    {"PORTA", 0x00}, {"PORTB", 0x01}, {"DDRA", 0x04}, {"DDRB", 0x05}, {"TSCR", 0x08},
    {"TCR", 0x09},   {"ISCR", 0x0A},  {"PDRA", 0x10}, {"PDRB", 0x11},
};

// Both 6808 records use this table. The MC68HC708XL36 leaves out the names in kNoAtd, so a name
// added here shows on that part too unless it is listed there.
constexpr RegisterName kNamesAb32[] = {
    {"PORTA", 0x00}, {"PORTB", 0x01}, {"PORTC", 0x02}, {"PORTD", 0x03}, {"DDRA", 0x04},
    {"DDRB", 0x05},  {"DDRC", 0x06},  {"DDRD", 0x07},  {"PORTE", 0x08}, {"PORTF", 0x09},
    {"PORTG", 0x0A}, {"PORTH", 0x0B}, {"DDRE", 0x0C},  {"DDRF", 0x0D},  {"DDRG", 0x0E},
    {"DDRH", 0x0F},  {"SCC1", 0x13},  {"SCC2", 0x14},  {"SCC3", 0x15},  {"SCS1", 0x16},
    {"SCS2", 0x17},  {"SCDR", 0x18},  {"SCBR", 0x19},  {"TSC", 0x20},   {"TCNT", 0x22},
    {"TMOD", 0x24},  {"TSC0", 0x26},  {"TCH0", 0x27},  {"TSC1", 0x29},  {"TCH1", 0x2A},
    {"TSC2", 0x2C},  {"TCH2", 0x2D},  {"TSC3", 0x2F},  {"TCH3", 0x30},  {"ADSCR", 0x38},
    {"ADR", 0x39},   {"ADCLK", 0x3A},
};

// The MC68HC708XL36 has no A/D converter.
constexpr std::string_view kNoAtd[] = {"ADSCR", "ADR", "ADCLK"};

// --- The parts ---------------------------------------------------------------------------------

constexpr std::uint32_t kStackTopOffset = 1;

// No help topics: the memory map entry shows the part's name, disabled.
constexpr DerivativeHelp kNoHelp(const char* memoryText) {
  // The memory entry has a text but no topic, the other two a topic but a null text, so code that
  // reads the texts has to allow for null.
  return {{std::nullopt, memoryText, false}, {580, nullptr, false}, {596, nullptr, false}};
}

// Regions include both ends: RAM from $00C0 to $00FF is 64 bytes. On both parts the vectors lie in
// the region given as eeprom, not in rom. pcMask equals the last address, so $0FFE masked with
// 0x07FF becomes $07FE. The code stands in the record and again in its chip entry, and the two
// have to match. A cycle of 500 ns makes 2,000,000 cycles a second.
constexpr DerivativeRecord kHc05Records[] = {
    {.code = kMc68hc705j1a,
     .family = kFamily6805,
     .selectionName = "MC68HC705J1A",
     .documentName = "MC68HC705J1A",
     .selectionButton = 5501,
     .cycleTimeNs = 500,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = {0x0000, 0x001F},
                .ram = {0x00C0, 0x00FF},
                .rom = {0x0300, 0x07CF},
                .eeprom = {0x07F0, 0x07FF},
                .extRam = kNoRegion,
                .pcMask = 0x07FF},
     .registerMap = RegisterMapId::kMc68hc705j1a,
     .reset = {.vector = 0x07FE, .swiVector = 0x07FC},
     .chip = Mc68hc705j1aChip(),
     .pins = {kPorts705, kTimerPins6805, {}, 0, false, {.adc = kNoAtdOn705}},
     .registerNames = {kNamesJ1a},
     .help = kNoHelp("MC68HC705J1A &Memory map")},
    {.code = kMc68hc05c8,
     .family = kFamily6805,
     .selectionName = "MC68HC05C8A",
     .documentName = "MC68HC05C8A",
     .selectionButton = 5502,
     .cycleTimeNs = 500,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = {0x0000, 0x001F},
                .ram = {0x0050, 0x00FF},
                .rom = {0x0100, 0x1EFF},
                .eeprom = {0x1FDF, 0x1FFF},
                .extRam = kNoRegion,
                .pcMask = 0x1FFF},
     .registerMap = RegisterMapId::kMc68hc05c8a,
     .reset = {.vector = 0x1FFE, .swiVector = 0x1FFC},
     .chip = Mc68hc05c8Chip(),
     .pins = {kPorts5, kTimerPins6805, {}, 0, true, kC8Requirements},
     .registerNames = {kNamesC8},
     .help = kNoHelp("MC68HC05C8 &Memory map")},
};

// On the MC68HC708XL36 rom ends at $FDFF and the reset vector at $FFFE lies in the region given as
// eeprom; on the MC68HC08AB32 rom runs to $FFFF and holds the vector. pcMask is not given and
// keeps its default. A cycle of 125 ns makes 8,000,000 cycles a second.
constexpr DerivativeRecord kHc08Records[] = {
    {.code = kMc68hc708xl36,
     .family = kFamily6808,
     .selectionName = "MC68HC708XL36",
     .documentName = "MC68HC708XL36",
     .selectionButton = 5503,
     .cycleTimeNs = 125,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = {0x0000, 0x004F},
                .ram = {0x0050, 0x044F},
                .rom = {0x6E00, 0xFDFF},
                .eeprom = {0xFFE0, 0xFFFF},
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kMc68hc708xl36,
     .reset = {.vector = 0xFFFE, .clearsPortLatches = false},
     .chip = Hc08Chip(kMc68hc708xl36),
     .pins = {kPorts708, {}, {}, 0, true, kXl36Requirements},
     .registerNames = {kNamesAb32, 0, kNoAtd},
     .help = kNoHelp("MC68HC708XL36 &Memory map")},
    {.code = kMc68hc08ab32,
     .family = kFamily6808,
     .selectionName = "MC68HC08AB32",
     .documentName = "MC68HC08AB32",
     .selectionButton = 5504,
     .cycleTimeNs = 125,
     .stackTopOffset = kStackTopOffset,
     .memory = {.io = {0x0000, 0x004F},
                .ram = {0x0050, 0x044F},
                .rom = {0x8000, 0xFFFF},
                .eeprom = {0x1000, 0x11FF},
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kMc68hc08ab32,
     .reset = {.vector = 0xFFFE, .clearsPortLatches = true},
     .chip = Hc08Chip(kMc68hc08ab32),
     .pins = {kPorts8, {}, {}, 0, true, kAb32Requirements},
     .registerNames = {kNamesAb32},
     .help = kNoHelp("MC68HC08AB32 &Memory map")},
};

// A 6808 code without a record: the SCI pins of the 6808 parts.
constexpr DerivativeRecord kOther6808 = {
    .code = 0, .family = kFamily6808, .pins = {.requirements = {kRxd6808, kTxd6808}}};

}  // namespace

std::span<const DerivativeRecord> Hc05Derivatives() { return kHc05Records; }

std::span<const DerivativeRecord> Hc08Derivatives() { return kHc08Records; }

// The record holds code 0, not the code that was looked for, and its memory, reset and register
// names keep their defaults.
const DerivativeRecord& Hc08DefaultDerivative() { return kOther6808; }
