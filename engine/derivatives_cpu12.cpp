// The CPU12 and 9S12 parts: MC68HC812A4, MC68HC912B32, MC68HC912D60, MC9S12C32 and
// MC9S12DP512 (which also stands for the 9S12DG256).
#include <string_view>

#include "engine/derivative_record.h"
#include "engine/pin_interrupts.h"
#include "engine/settings.h"

namespace {

// --- Peripheral addresses ----------------------------------------------------------------------

constexpr ChipKeyWakeupPort kMc68hc812a4KeyWakeup[] = {
    {0x0005, 0, 0x0021, 0x0020, 0, kKeyWakeupGroupD, 0xFFF2, 0xFF},
    {0x0024, 0, 0x0027, 0x0026, 0, kKeyWakeupGroupH, 0xFFCE, 0xFF},
    {0x0028, 0, 0x002B, 0x002A, 0x002C, kKeyWakeupGroupJ, 0xFFD0, 0xFF},
};

// A row gives the port's data, direction, flag, enable and polarity registers, then the group, the
// vector and the mask of pins that may request. The registers keep fixed distances from the port:
// for port P, 0x0258 + 2 is DDRP, + 7 PIFP, + 6 PIEP and + 5 PPSP, as kNamesDp512 lists them. The
// mask 0xC3 is pins 7, 6, 1 and 0, the same pins kPorts712 gives port J.
constexpr ChipKeyWakeupPort kMc9s12dp512KeyWakeup[] = {
    {0x0258, 0x025A, 0x025F, 0x025E, 0x025D, kKeyWakeupGroupP, 0xFF8E, 0xFF},
    {0x0260, 0x0262, 0x0267, 0x0266, 0x0265, kKeyWakeupGroupH, 0xFFCC, 0xFF},
    // Port J pins 5 to 2 have no wake-up function: their flags set, but they never request.
    {0x0268, 0x026A, 0x026F, 0x026E, 0x026D, kKeyWakeupGroupJ, 0xFFCE, 0xC3},
};

// Bit 7 of the flag register at timer + $0F, which is 0x8F on the HC12 parts and 0x4F on the 9S12
// parts.
constexpr std::uint8_t kCpu12OverflowFlag = 0x80;  // TOF
// Both block layouts use this vector, so it is a constant and not a member of Cpu12Blocks.
constexpr std::uint32_t kCpu12OverflowVector = 0xFFDE;
constexpr std::uint8_t kTcre = 0x08;

// Where a CPU12 part's blocks sit: the timer (its TCNT at + 4, OC7M and OC7D at + 2 and + 3,
// TSCR2 or TMSK2 with TCRE at + $0D, TFLG2 at + $0F), port T, SCI0 and its pins, the ATD.
struct Cpu12Blocks {
  std::uint32_t timer;
  // The data register itself, PORTT at 0x00AE or PTT at 0x0240. It cannot be derived from the
  // timer base: the distance is 0x2E in one layout and 0x200 in the other.
  std::uint32_t portT;
  // Status register 1, status register 2 and the low data byte, in this order. The high data byte
  // is skipped, hence the gap from 0x00C5 to 0x00C7.
  ChipSciRegisters sci;
  // Data register of port S. The same address stands in the pin requirements below (0xD6 or
  // 0x248), and the two must agree.
  std::uint32_t sciPins;
  // Begins with the first result register, the distance between results and their number: 0x0070,
  // 2, 8 covers ADR0H at 0x70 to ADR7H at 0x70 + 7 x 2 = 0x7E. Then come the status register with
  // its sequence complete flag, 0x80, and the second status byte.
  ChipAtd atd;
};

// MC68HC812A4, MC68HC912B32, MC68HC912D60.
constexpr Cpu12Blocks kHc12Blocks = {
    0x0080, 0x00AE, {0x00C4, 0x00C5, 0x00C7}, 0x00D6, {0x0070, 2, 8, 0x0066, 0x80, 0x0067, false}};
// MC9S12C32, MC9S12DP512: 16-bit justified results, fixed sequence length, eight channels.
constexpr Cpu12Blocks kS12Blocks = {
    0x0040, 0x0240, {0x00CC, 0x00CD, 0x00CF}, 0x0248, {0x0090, 2, 8, 0x0086, 0x80, 0x008B, true}};

// Fills in what the five parts have in common; a part's own function sets its extras on the
// returned copy. The key wake-up rows are kept as a view and not copied, so the caller must pass
// an array that lives as long as the description. A part that passes none has no key wake-up
// ports. Members not assigned here keep the defaults of ChipDescription.
constexpr ChipDescription Cpu12Chip(std::uint32_t code, const Cpu12Blocks& blocks,
                                    std::span<const ChipKeyWakeupPort> keyWakeup = {}) {
  ChipDescription chip;
  chip.code = code;
  const std::uint32_t t = blocks.timer;
  // With t = 0x0040 the counter is at 0x0044 and the flag register at 0x004F. kNoRegister fills a
  // slot for which these parts supply no address.
  chip.timer = {t + 0x04, kNoRegister, t + 0x0F, kCpu12OverflowFlag, true, kCpu12OverflowVector};
  // Channel 7 with TCRE set restarts the counter and drives the OC7M pins of port T.
  chip.comparePortAction = {7, t + 0x02, t + 0x03, blocks.portT, 0xFF, t + 0x0D, kTcre};
  // The second SCI is left at its default here; only Mc9s12dp512Chip fills it.
  chip.sci.first = blocks.sci;
  chip.sci.hasPins = true;
  chip.sci.pinPort = blocks.sciPins;
  chip.sci.rxdMask = 0x01;
  chip.sci.txdMask = 0x02;
  chip.atd = blocks.atd;
  chip.keyWakeupPorts = keyWakeup;
  return chip;
}

constexpr ChipDescription Mc68hc812a4Chip() {
  ChipDescription chip = Cpu12Chip(kMc68hc812a4, kHc12Blocks, kMc68hc812a4KeyWakeup);
  chip.programPageRegister = 0x0035;  // PPAGE
  return chip;
}

constexpr ChipDescription Mc9s12dp512Chip() {
  ChipDescription chip = Cpu12Chip(kMc9s12dp512, kS12Blocks, kMc9s12dp512KeyWakeup);
  // SCI1, when the terminal is wired to PS2 and PS3.
  chip.sci.second = {0x00D4, 0x00D5, 0x00D7};
  // PS2 and PS3 as bit masks, read on the same pinPort as SCI0's pins. They are the second entries
  // of the mask pairs in kDp512Requirements: {1, 4} for RxD and {2, 8} for TxD.
  chip.sci.secondRxdMask = 0x04;
  chip.sci.secondTxdMask = 0x08;
  return chip;
}

// --- Reset --------------------------------------------------------------------------------------

// The 9S12: 10-bit A/D results, the PLL flags showing locked and tracking, ATD0CTL4's prescaler.
constexpr RegisterValue kS12ResetValues[] = {{0x0037, 0x1C}, {0x0084, 0x05}};
// Members left out keep the DerivativeReset defaults, such as the vector at 0xFFFE. One constant
// serves both 9S12 parts because the two addresses mean the same registers in both: 0x0037 is
// CRGFLG, and 0x0084 is ATDCTL4 or ATD0CTL4. Ten bits put a full-scale result at 1023 instead of
// 255.
constexpr DerivativeReset kS12Reset = {.atdResolutionBits = 10, .registerValues = kS12ResetValues};

// --- Pin names ---------------------------------------------------------------------------------

constexpr PortRow kPorts812[] = {
    {"PA", PinReg(0x00), PinReg(0x02)}, {"PB", PinReg(0x01), PinReg(0x03)},
    {"PC", PinReg(0x04), PinReg(0x06)}, {"PD", PinReg(0x05), PinReg(0x07)},
    {"PE", PinReg(0x08), PinReg(0x09)}, {"PF", PinReg(0x30), PinReg(0x32)},
    {"PG", PinReg(0x31), PinReg(0x33)}, {"PH", PinReg(0x24), PinReg(0x25)},
    {"PJ", PinReg(0x28), PinReg(0x29)}, {"PS", PinReg(0xD6), PinReg(0xD7)},
    {"PT", PinReg(0xAE), PinReg(0xAF)}, {"PAD", PinReg(0x6F), PinIn()},
};
// Used by the MC68HC912B32. A row gives the port's prefix, its data register and its direction
// register, so PB3 is bit 3 of 0x01 with its direction in 0x03. An optional fourth value masks the
// pins that exist: 0x7F leaves out pin 7. PinIn() stands where port AD has no direction register,
// its pins being inputs only.
constexpr PortRow kPorts912[] = {
    {"PA", PinReg(0x00), PinReg(0x02)},    {"PB", PinReg(0x01), PinReg(0x03)},
    {"PE", PinReg(0x08), PinReg(0x07)},    {"PG", PinReg(0x28), NoPin()},
    {"PH", PinReg(0x29), NoPin()},         {"PP", PinReg(0x56), PinReg(0x57)},
    {"PDLC", NoPin(), PinReg(0xFF), 0x7F}, {"PS", PinReg(0xD6), PinReg(0xD7)},
    {"PT", PinReg(0xAE), PinReg(0xAF)},    {"PAD", PinReg(0x6F), PinIn()},
};
// Used by the MC68HC912D60. The rows of ports A, B, P, S, T and AD repeat those of kPorts912, so a
// change to one of them usually belongs in both tables.
constexpr PortRow kPorts512[] = {
    {"PA", PinReg(0x00), PinReg(0x02)},    {"PB", PinReg(0x01), PinReg(0x03)},
    {"PE", PinReg(0x08), PinReg(0x07)},    {"PG", NoPin(), PinReg(0x2A)},
    {"PH", NoPin(), PinReg(0x2B)},         {"PP", PinReg(0x56), PinReg(0x57)},
    {"PDLC", PinReg(0xFE), NoPin(), 0x7F}, {"PS", PinReg(0xD6), PinReg(0xD7)},
    {"PT", PinReg(0xAE), PinReg(0xAF)},    {"PAD", PinReg(0x6F), PinIn()},
};
// Used by the MC9S12C32. Ports T, S, M and P follow each other eight bytes apart from 0x240, each
// with its direction register two above the data register. The masks hold the pins on offer: 0xC0
// is PJ7 and PJ6, 0x3F is PM0 to PM5, 0x0F is PS0 to PS3. Port AD has a direction register here,
// 0x272, so its pins are not fixed as inputs.
constexpr PortRow kPorts612[] = {
    {"PA", PinReg(0x00), PinReg(0x02)},         {"PB", PinReg(0x01), PinReg(0x03)},
    {"PE", PinReg(0x08), PinReg(0x09)},         {"PJ", PinReg(0x268), PinReg(0x26A), 0xC0},
    {"PM", PinReg(0x250), PinReg(0x252), 0x3F}, {"PP", PinReg(0x258), PinReg(0x25A)},
    {"PS", PinReg(0x248), PinReg(0x24A), 0x0F}, {"PT", PinReg(0x240), PinReg(0x242)},
    {"PAD", PinReg(0x270), PinReg(0x272)},
};
// Used by the MC9S12DP512. The mask 0xBF drops PK6. PAD has no data register in its row because a
// row holds one register and these pins are spread over two; kNumbered712 gives both.
constexpr PortRow kPorts712[] = {
    {"PA", PinReg(0x00), PinReg(0x02)},
    {"PB", PinReg(0x01), PinReg(0x03)},
    {"PE", PinReg(0x08), PinReg(0x09)},
    {"PH", PinReg(0x260), PinReg(0x262)},
    {"PJ", PinReg(0x268), PinReg(0x26A), 0xC3},
    {"PK", PinReg(0x32), PinReg(0x33), 0xBF},
    {"PM", PinReg(0x250), PinReg(0x252)},
    {"PP", PinReg(0x258), PinReg(0x25A)},
    {"PS", PinReg(0x248), PinReg(0x24A)},
    {"PT", PinReg(0x240), PinReg(0x242)},
    {"PAD", NoPin(), PinIn()},
};
// Further names for two pins of port S. The last column is a bit number, not a mask: 0 is PS0 and
// 1 is PS1, while the requirements below write the same pins as 1 and 2. SCI1 has no entry, so its
// pins go by PS2 and PS3.
constexpr SpecialName kSpecials712[] = {
    {"RXD", PinReg(0x248), PinReg(0x24A), 0},
    {"RXD0", PinReg(0x248), PinReg(0x24A), 0},
    {"TXD", PinReg(0x248), PinReg(0x24A), 1},
    {"TXD0", PinReg(0x248), PinReg(0x24A), 1},
};
// Both prefixes lead to the same two registers, PORTAD0 at 0x8F and the second A/D converter's
// port at 0x12F.
constexpr NumberedName kNumbered712[] = {{"PAD", 0x8F, 0x12F}, {"AN", 0x8F, 0x12F}};

// Shared by the three HC12 parts. An entry gives the register a pin must belong to, the accepted
// masks and the text that follows the pin's name, hence its leading space. The two masks are equal
// because the descriptions of these parts have one SCI: {1, 1} accepts PS0 alone. With kAnyPinMask
// the bit does not matter, just the register.
constexpr PinRequirements kHc12Requirements = {
    {0xD6, {1, 1}, " is not a valid 6812 SCI RxD pin\nTry PS0"},
    {0xD6, {2, 2}, " is not a valid 6812 SCI TxD pin\nTry PS1"},
    {0x6F, {kAnyPinMask}, " is not a valid 6812 A/D Input pin\nTry PAD0 through PAD7"}};
// The A/D entry names 0x270 (PTAD) because kPorts612 places PAD0 to PAD7 there and not in PORTAD0
// at 0x8F. The two must change together, or the part's A/D pin names would no longer fit the
// requirement.
constexpr PinRequirements kC32Requirements = {
    {0x248, {1, 1}, " is not a valid 9S12C32 SCI RxD pin\nTry PS0"},
    {0x248, {2, 2}, " is not a valid 9S12C32 SCI TxD pin\nTry PS1"},
    {0x270, {kAnyPinMask}, " is not a valid 9S12C32 A/D Input pin\nTry PAD0 through PAD7"}};
// The position in a mask pair stands for the SCI: first PS0 and PS1, then PS2 and PS3. TxD on PS1
// with RxD on PS2 gives masks 2 and 4, each accepted for its own line but from different
// positions, which is the case the last text is for. The A/D entry names 0x8F alone, so pins in
// 0x12F do not meet it.
constexpr PinRequirements kDp512Requirements = {
    {0x248, {1, 4}, " is not a valid 9S12DP512 SCI RxD pin\nTry PS0 or PS2"},
    {0x248, {2, 8}, " is not a valid 9S12DP512 SCI TxD pin\nTry PS1 or PS3"},
    {0x8F, {kAnyPinMask}, " is not a valid 9S12DP512 A/D Input pin\nTry PAD0 through PAD7"},
    " are not matched.\nTry PS1/PS0 or PS3/PS2"};

// --- Register names ----------------------------------------------------------------------------

constexpr RegisterName kNames812[] = {
    {"PORTA", 0x00},   {"PORTB", 0x01},   {"DDRA", 0x02},    {"DDRB", 0x03},    {"PORTC", 0x04},
    {"PORTD", 0x05},   {"DDRC", 0x06},    {"DDRD", 0x07},    {"PORTE", 0x08},   {"DDRE", 0x09},
    {"RTICTL", 0x14},  {"RTIFLG", 0x15},  {"COPCTL", 0x16},  {"COPRST", 0x17},  {"KWIED", 0x20},
    {"KWIFD", 0x21},   {"PORTH", 0x24},   {"DDRH", 0x25},    {"KWIEH", 0x26},   {"KWIFH", 0x27},
    {"PORTJ", 0x28},   {"DDRJ", 0x29},    {"KWIEJ", 0x2A},   {"KWIFJ", 0x2B},   {"KPOLJ", 0x2C},
    {"PUPSJ", 0x2D},   {"PULEJ", 0x2E},   {"PORTF", 0x30},   {"PORTG", 0x31},   {"DDRF", 0x32},
    {"DDRG", 0x33},    {"DPAGE", 0x34},   {"PPAGE", 0x35},   {"EPAGE", 0x36},   {"ATDCTL0", 0x60},
    {"ATDCTL1", 0x61}, {"ATDCTL2", 0x62}, {"ATDCTL3", 0x63}, {"ATDCTL4", 0x64}, {"ATDCTL5", 0x65},
    {"ATDSTAT", 0x66}, {"PORTAD", 0x6F},  {"ADR0H", 0x70},   {"ADR1H", 0x72},   {"ADR2H", 0x74},
    {"ADR3H", 0x76},   {"ADR4H", 0x78},   {"ADR5H", 0x7A},   {"ADR6H", 0x7C},   {"ADR7H", 0x7E},
    {"TIOS", 0x80},    {"TCNT", 0x84},    {"TSCR", 0x86},    {"TCTL1", 0x88},   {"TCTL2", 0x89},
    {"TCTL3", 0x8A},   {"TCTL4", 0x8B},   {"TMSK1", 0x8C},   {"TMSK2", 0x8D},   {"TFLG1", 0x8E},
    {"TFLG2", 0x8F},   {"TC0", 0x90},     {"TC1", 0x92},     {"TC2", 0x94},     {"TC3", 0x96},
    {"TC4", 0x98},     {"TC5", 0x9A},     {"TC6", 0x9C},     {"TC7", 0x9E},     {"PORTT", 0xAE},
    {"DDRT", 0xAF},    {"SC0BD", 0xC0},   {"SC0BDH", 0xC0},  {"SC0BDL", 0xC1},  {"SC0CR1", 0xC2},
    {"SC0CR2", 0xC3},  {"SC0SR1", 0xC4},  {"SC0SR2", 0xC5},  {"SC0DRL", 0xC7},  {"PORTS", 0xD6},
    {"DDRS", 0xD7},
};

// The MC68HC912B32 and MC68HC912D60 lack these of the MC68HC812A4's names.
constexpr std::string_view kNot912[] = {"PORTC", "PORTD", "DDRC",  "DDRD",  "KWIED", "KWIFD",
                                        "PORTH", "DDRH",  "KWIEH", "KWIFH", "PORTJ", "DDRJ",
                                        "KWIEJ", "KWIFJ", "KPOLJ", "PUPSJ", "PULEJ", "PORTF",
                                        "PORTG", "DDRF",  "DDRG",  "DPAGE", "PPAGE", "EPAGE"};
constexpr RegisterName kAdded912[] = {
    {"PORTP", 0x56}, {"DDRP", 0x57}, {"PORTDLC", 0xFE}, {"DDRDLC", 0xFF}};
// PORTG, PORTH, DDRG and DDRH also stand in kNames812 at other addresses: PORTG is 0x31 there and
// 0x28 here. kNot912 must keep listing these four, or the set would hold two addresses for one
// name.
constexpr RegisterName kAdded512[] = {{"PORTP", 0x56},  {"DDRP", 0x57},  {"PORTDLC", 0xFE},
                                      {"DDRDLC", 0xFF}, {"PORTG", 0x28}, {"PORTH", 0x29},
                                      {"DDRG", 0x2A},   {"DDRH", 0x2B}};

// Complete in itself: the record passes no offset, omissions or additions with it. Some addresses
// carry two names. PWMCNT0 and PWMCNT01 are both 0xEC, the second for channels 0 and 1 joined into
// one 16-bit counter over 0xEC and 0xED. A 16-bit register is named at its high byte, so SCIBD is
// 0xC8 and its low byte SCIBDL is 0xC9, and TC0 to TC7 step by two.
constexpr RegisterName kNamesC32[] = {
    {"PORTE", 0x08},    {"DDRE", 0x09},     {"MODE", 0x0B},     {"INTCR", 0x1E},
    {"HPRIO", 0x1F},    {"PPAGE", 0x30},    {"SYNR", 0x34},     {"REFDV", 0x35},
    {"CRGFLG", 0x37},   {"CRGINT", 0x38},   {"CLKSEL", 0x39},   {"PLLCTL", 0x3A},
    {"RTICTL", 0x3B},   {"COPCTL", 0x3C},   {"TIOS", 0x40},     {"CFORC", 0x41},
    {"OC7M", 0x42},     {"OC7D", 0x43},     {"TCNT", 0x44},     {"TSCR1", 0x46},
    {"TCTL1", 0x48},    {"TCTL2", 0x49},    {"TCTL3", 0x4A},    {"TCTL4", 0x4B},
    {"TIE", 0x4C},      {"TSCR2", 0x4D},    {"TFLG1", 0x4E},    {"TFLG2", 0x4F},
    {"TC0", 0x50},      {"TC1", 0x52},      {"TC2", 0x54},      {"TC3", 0x56},
    {"TC4", 0x58},      {"TC5", 0x5A},      {"TC6", 0x5C},      {"TC7", 0x5E},
    {"PACTL", 0x60},    {"PAFLG", 0x61},    {"PACNT", 0x62},    {"ATDCTL0", 0x80},
    {"ATDCTL1", 0x81},  {"ATDCTL2", 0x82},  {"ATDCTL3", 0x83},  {"ATDCTL4", 0x84},
    {"ATDCTL5", 0x85},  {"ATDSTAT0", 0x86}, {"ATDSTAT1", 0x8B}, {"ATDDIEN", 0x8D},
    {"PORTAD0", 0x8F},  {"ATDDR0", 0x90},   {"ATDDR1", 0x92},   {"ATDDR2", 0x94},
    {"ATDDR3", 0x96},   {"ATDDR4", 0x98},   {"ATDDR5", 0x9A},   {"ATDDR6", 0x9C},
    {"ATDDR7", 0x9E},   {"SCIBD", 0xC8},    {"SCIBDL", 0xC9},   {"SCICR1", 0xCA},
    {"SCICR2", 0xCB},   {"SCISR1", 0xCC},   {"SCISR2", 0xCD},   {"SCIDRH", 0xCE},
    {"SCIDRL", 0xCF},   {"SPICR1", 0xD8},   {"SPICR2", 0xD9},   {"SPIBR", 0xDA},
    {"SPISR", 0xDB},    {"SPIDR", 0xDD},    {"PWME", 0xE0},     {"PWMPOL", 0xE1},
    {"PWMCLK", 0xE2},   {"PWMPRCLK", 0xE3}, {"PWMCAE", 0xE4},   {"PWMCTL", 0xE5},
    {"PWMSCLA", 0xE8},  {"PWMSCLB", 0xE9},  {"PWMCNT0", 0xEC},  {"PWMCNT01", 0xEC},
    {"PWMCNT1", 0xED},  {"PWMCNT2", 0xEE},  {"PWMCNT23", 0xEE}, {"PWMCNT3", 0xEF},
    {"PWMCNT4", 0xF0},  {"PWMCNT45", 0xF0}, {"PWMCNT5", 0xF1},  {"PWMPER0", 0xF2},
    {"PWMPER01", 0xF2}, {"PWMPER1", 0xF3},  {"PWMPER2", 0xF4},  {"PWMPER23", 0xF4},
    {"PWMPER3", 0xF5},  {"PWMPER4", 0xF6},  {"PWMPER45", 0xF6}, {"PWMPER5", 0xF7},
    {"PWMDTY0", 0xF8},  {"PWMDTY01", 0xF8}, {"PWMDTY1", 0xF9},  {"PWMDTY2", 0xFA},
    {"PWMDTY23", 0xFA}, {"PWMDTY3", 0xFB},  {"PWMDTY4", 0xFC},  {"PWMDTY45", 0xFC},
    {"PWMDTY5", 0xFD},  {"PWMSDN", 0xFE},   {"PTT", 0x0240},    {"PTIT", 0x0241},
    {"DDRT", 0x0242},   {"PERT", 0x0244},   {"PTS", 0x0248},    {"PTIS", 0x0249},
    {"DDRS", 0x024A},   {"PERS", 0x024C},   {"PTM", 0x0250},    {"PTIM", 0x0251},
    {"DDRM", 0x0252},   {"PERM", 0x0254},   {"PTP", 0x0258},    {"PTIP", 0x0259},
    {"DDRP", 0x025A},   {"PERP", 0x025C},   {"PTAD", 0x0270},   {"PTIAD", 0x0271},
    {"DDRAD", 0x0272},  {"PERAD", 0x0274},
};

// The MC9S12DP512 has two of the A/D converters, SCIs and SPIs, ports A, B, H, J and K, and
// its PWM block $40 lower than the MC9S12C32.
constexpr RegisterName kNamesDp512[] = {
    {"PORTE", 0x0008},     {"DDRE", 0x0009},      {"MODE", 0x000B},     {"INTCR", 0x001E},
    {"HPRIO", 0x001F},     {"PPAGE", 0x0030},     {"SYNR", 0x0034},     {"REFDV", 0x0035},
    {"CRGFLG", 0x0037},    {"CRGINT", 0x0038},    {"CLKSEL", 0x0039},   {"PLLCTL", 0x003A},
    {"RTICTL", 0x003B},    {"COPCTL", 0x003C},    {"TIOS", 0x0040},     {"CFORC", 0x0041},
    {"OC7M", 0x0042},      {"OC7D", 0x0043},      {"TCNT", 0x0044},     {"TSCR1", 0x0046},
    {"TCTL1", 0x0048},     {"TCTL2", 0x0049},     {"TCTL3", 0x004A},    {"TCTL4", 0x004B},
    {"TIE", 0x004C},       {"TSCR2", 0x004D},     {"TFLG1", 0x004E},    {"TFLG2", 0x004F},
    {"TC0", 0x0050},       {"TC1", 0x0052},       {"TC2", 0x0054},      {"TC3", 0x0056},
    {"TC4", 0x0058},       {"TC5", 0x005A},       {"TC6", 0x005C},      {"TC7", 0x005E},
    {"PACTL", 0x0060},     {"PAFLG", 0x0061},     {"PACNT", 0x0062},    {"PORTAD0", 0x008F},
    {"PWME", 0x00A0},      {"PWMPOL", 0x00A1},    {"PWMCLK", 0x00A2},   {"PWMPRCLK", 0x00A3},
    {"PWMCAE", 0x00A4},    {"PWMCTL", 0x00A5},    {"PWMSCLA", 0x00A8},  {"PWMSCLB", 0x00A9},
    {"PWMCNT0", 0x00AC},   {"PWMCNT01", 0x00AC},  {"PWMCNT1", 0x00AD},  {"PWMCNT2", 0x00AE},
    {"PWMCNT23", 0x00AE},  {"PWMCNT3", 0x00AF},   {"PWMCNT4", 0x00B0},  {"PWMCNT45", 0x00B0},
    {"PWMCNT5", 0x00B1},   {"PWMPER0", 0x00B2},   {"PWMPER01", 0x00B2}, {"PWMPER1", 0x00B3},
    {"PWMPER2", 0x00B4},   {"PWMPER23", 0x00B4},  {"PWMPER3", 0x00B5},  {"PWMPER4", 0x00B6},
    {"PWMPER45", 0x00B6},  {"PWMPER5", 0x00B7},   {"PWMDTY0", 0x00B8},  {"PWMDTY01", 0x00B8},
    {"PWMDTY1", 0x00B9},   {"PWMDTY2", 0x00BA},   {"PWMDTY23", 0x00BA}, {"PWMDTY3", 0x00BB},
    {"PWMDTY4", 0x00BC},   {"PWMDTY45", 0x00BC},  {"PWMDTY5", 0x00BD},  {"PWMSDN", 0x00BE},
    {"PTT", 0x0240},       {"PTIT", 0x0241},      {"DDRT", 0x0242},     {"PERT", 0x0244},
    {"PTS", 0x0248},       {"PTIS", 0x0249},      {"DDRS", 0x024A},     {"PERS", 0x024C},
    {"PTM", 0x0250},       {"PTIM", 0x0251},      {"DDRM", 0x0252},     {"PERM", 0x0254},
    {"PTP", 0x0258},       {"PTIP", 0x0259},      {"DDRP", 0x025A},     {"PERP", 0x025C},
    {"PORTA", 0x0000},     {"PORTB", 0x0001},     {"DDRA", 0x0002},     {"DDRB", 0x0003},
    {"PORTK", 0x0032},     {"DDRK", 0x0033},      {"ATD0CTL0", 0x0080}, {"ATD0CTL1", 0x0081},
    {"ATD0CTL2", 0x0082},  {"ATD0CTL3", 0x0083},  {"ATD0CTL4", 0x0084}, {"ATD0CTL5", 0x0085},
    {"ATD0STAT0", 0x0086}, {"ATD0STAT1", 0x008B}, {"ATD0DIEN", 0x008D}, {"ATD0DR0", 0x0090},
    {"ATD0DR1", 0x0092},   {"ATD0DR2", 0x0094},   {"ATD0DR3", 0x0096},  {"ATD0DR4", 0x0098},
    {"ATD0DR5", 0x009A},   {"ATD0DR6", 0x009C},   {"ATD0DR7", 0x009E},  {"SCI0BD", 0x00C8},
    {"SCI0BDL", 0x00C9},   {"SCI0CR1", 0x00CA},   {"SCI0CR2", 0x00CB},  {"SCI0SR1", 0x00CC},
    {"SCI0SR2", 0x00CD},   {"SCI0DRH", 0x00CE},   {"SCI0DRL", 0x00CF},  {"SCI1BD", 0x00D0},
    {"SCI1BDL", 0x00D1},   {"SCI1CR1", 0x00D2},   {"SCI1CR2", 0x00D3},  {"SCI1SR1", 0x00D4},
    {"SCI1SR2", 0x00D5},   {"SCI1DRH", 0x00D6},   {"SCI1DRL", 0x00D7},  {"SPI0CR1", 0x00D8},
    {"SPI0CR2", 0x00D9},   {"SPI0BR", 0x00DA},    {"SPI0SR", 0x00DB},   {"SPI0DR", 0x00DD},
    {"SPI1CR1", 0x00F0},   {"SPI1CR2", 0x00F1},   {"SPI1BR", 0x00F2},   {"SPI1SR", 0x00F3},
    {"SPI1DR", 0x00F5},    {"PPST", 0x0245},      {"PPSS", 0x024D},     {"PPSM", 0x0255},
    {"PPSP", 0x025D},      {"PIEP", 0x025E},      {"PIFP", 0x025F},     {"PTH", 0x0260},
    {"PTIH", 0x0261},      {"DDRH", 0x0262},      {"PPSH", 0x0265},     {"PIEH", 0x0266},
    {"PIFH", 0x0267},      {"PTJ", 0x0268},       {"PTIJ", 0x0269},     {"DDRJ", 0x026A},
    {"PPSJ", 0x026D},      {"PIEJ", 0x026E},      {"PIFJ", 0x026F},
};

// --- The parts ---------------------------------------------------------------------------------

constexpr DerivativeRecord kRecords[] = {
    {.code = kMc68hc812a4,
     .family = kFamilyCpu12,
     .selectionName = "MC68HC812A4",
     .documentName = "MC68HC812A4",
     .selectionButton = 5513,
     .cycleTimeNs = 125,
     .stackTopOffset = 0,
     .memory = {.io = {0x0000, 0x01FF},
                .ram = {0x0800, 0x0BFF},
                .rom = {0x0700, 0x06FF},
                .eeprom = {0xF000, 0xFFFF},
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kMc68hc812a4,
     .reset = {},
     .chip = Mc68hc812a4Chip(),
     .pins = {kPorts812, {}, {}, 0, false, kHc12Requirements},
     .registerNames = {kNames812},
     .help = {{525, "MC68HC812A4 &Memory map", true},
              {577, "MC68HC812A4 &I/O map", true},
              {593, "MC68HC812A4 Interrupt &Vectors", true}}},
    {.code = kMc68hc912b32,
     .family = kFamilyCpu12,
     .selectionName = "MC68HC912B32",
     .documentName = "MC68HC912B32",
     .selectionButton = 5514,
     .cycleTimeNs = 125,
     .stackTopOffset = 0,
     .memory = {.io = {0x0000, 0x01FF},
                .ram = {0x0800, 0x0BFF},
                .rom = {0x8000, 0xFFFF},
                .eeprom = {0xF000, 0xEFFF},
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kMc68hc912b32,
     .reset = {},
     .chip = Cpu12Chip(kMc68hc912b32, kHc12Blocks),
     .pins = {kPorts912, {}, {}, 0, false, kHc12Requirements},
     .registerNames = {kNames812, 0, kNot912, kAdded912},
     .help = {{526, "MC68HC912B32 &Memory map", true},
              {578, "MC68HC912B32 &I/O map", true},
              {594, "MC68HC912B32 Interrupt &Vectors", true}}},
    {.code = kMc68hc912d60,
     .family = kFamilyCpu12,
     .selectionName = "MC68HC912D60",
     .documentName = "MC68HC912D60",
     .selectionButton = 5515,
     .cycleTimeNs = 125,
     .stackTopOffset = 0,
     .memory = {.io = {0x0000, 0x01FF},
                .ram = {0x0800, 0x0FFF},
                .rom = {0x1000, 0xFFFF},
                .eeprom = kNoRegion,
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kMc68hc912d60,
     .reset = {},
     .chip = Cpu12Chip(kMc68hc912d60, kHc12Blocks),
     .pins = {kPorts512, {}, {}, 0, false, kHc12Requirements},
     .registerNames = {kNames812, 0, kNot912, kAdded512},
     .help = {{527, "MC68HC912D60 &Memory map", true},
              {580, "MC68HC912D60 &I/O map", false},
              {596, "MC68HC912D60 Interrupt &Vectors", false}}},
    {.code = kMc9s12c32,
     .family = kFamilyCpu12,
     .selectionName = "MC9S12C32",
     .documentName = "MC9S12C32",
     .selectionButton = 5516,
     .cycleTimeNs = 250,
     .stackTopOffset = 0,
     .runsOnRealBoard = true,
     .memory = {.io = {0x0000, 0x03FF},
                .ram = {0x3800, 0x3FFF},
                .rom = {0xC000, 0xFFFF},
                .eeprom = {0x4000, 0x7FFF},
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kMc9s12c32,
     .reset = kS12Reset,
     .chip = Cpu12Chip(kMc9s12c32, kS12Blocks),
     .pins = {kPorts612, {}, {}, 0, false, kC32Requirements},
     .registerNames = {kNamesC32},
     .help = {{528, "9S12C32 &Memory map", true},
              {579, "9S12C32 &I/O map", true},
              {595, "9S12C32 Interrupt &Vectors", true}}},
    {.code = kMc9s12dp512,
     .family = kFamilyCpu12,
     .selectionName = "MC9S12DP512 or 9S12DG256",
     .documentName = "MC9S12DP512",
     .selectionButton = 5517,
     .cycleTimeNs = 125,
     .stackTopOffset = 0,
     .runsOnRealBoard = true,
     .memory = {.io = {0x0000, 0x03FF},
                .ram = {0x0800, 0x3FFF},
                .rom = {0x4000, 0xFFFF},
                .eeprom = {0x0400, 0x07FF},
                .extRam = kNoRegion},
     .registerMap = RegisterMapId::kMc9s12dp512,
     .reset = kS12Reset,
     .chip = Mc9s12dp512Chip(),
     .pins = {kPorts712, kSpecials712, kNumbered712, 0, false, kDp512Requirements},
     .registerNames = {kNamesDp512},
     .help = {{529, "9S12DP512 &Memory map", true},
              {580, "9S12DP512 &I/O map", true},
              {596, "9S12DP512 Interrupt &Vectors", true}}},
};

}  // namespace

// The array is initialized at compile time, so it can be read even while other globals are being
// built, and the span stays valid for the whole run. Copies of a record share the register name
// and wake-up arrays above, since they hold views of them. Two parts write an absent region out in
// place of kNoRegion: the MC68HC812A4's rom, 0x0700 to 0x06FF, and the MC68HC912B32's eeprom,
// 0xF000 to 0xEFFF. A part added to kRecords is included without a change here, as the span takes
// the array's length.
std::span<const DerivativeRecord> Cpu12Derivatives() { return kRecords; }
