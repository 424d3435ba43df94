#include <array>

#include "engine/chip_description.h"
#include "engine/engine_state.h"
#include "engine/pin_interrupts.h"
#include "engine/settings.h"
#include "engine/time_base.h"

namespace {

// --- CPU12 ------------------------------------------------------------------------------------

constexpr ChipKeyWakeupPort kMc68hc812a4KeyWakeup[] = {
    {0x0005, 0, 0x0021, 0x0020, 0, kKeyWakeupGroupD, 0xFFF2, 0xFF},
    {0x0024, 0, 0x0027, 0x0026, 0, kKeyWakeupGroupH, 0xFFCE, 0xFF},
    {0x0028, 0, 0x002B, 0x002A, 0x002C, kKeyWakeupGroupJ, 0xFFD0, 0xFF},
};

constexpr ChipKeyWakeupPort kMc9s12dp512KeyWakeup[] = {
    {0x0258, 0x025A, 0x025F, 0x025E, 0x025D, kKeyWakeupGroupP, 0xFF8E, 0xFF},
    {0x0260, 0x0262, 0x0267, 0x0266, 0x0265, kKeyWakeupGroupH, 0xFFCC, 0xFF},
    // Port J pins 5 to 2 have no wake-up function: their flags set, but they never request.
    {0x0268, 0x026A, 0x026F, 0x026E, 0x026D, kKeyWakeupGroupJ, 0xFFCE, 0xC3},
};

constexpr std::uint8_t kCpu12OverflowFlag = 0x80;  // TOF
constexpr std::uint32_t kCpu12OverflowVector = 0xFFDE;
constexpr std::uint8_t kTcre = 0x08;

// Where a CPU12 part's blocks sit: the timer (its TCNT at + 4, OC7M and OC7D at + 2 and + 3,
// TSCR2 or TMSK2 with TCRE at + $0D, TFLG2 at + $0F), port T, SCI0 and its pins, the ATD.
struct Cpu12Blocks {
  std::uint32_t timer;
  std::uint32_t portT;
  ChipSciRegisters sci;
  std::uint32_t sciPins;
  ChipAtd atd;
};

// MC68HC812A4, MC68HC912B32, MC68HC912D60.
constexpr Cpu12Blocks kHc12Blocks = {
    0x0080, 0x00AE, {0x00C4, 0x00C5, 0x00C7}, 0x00D6, {0x0070, 2, 8, 0x0066, 0x80, 0x0067, false}};
// MC9S12C32, MC9S12DP512: 16-bit justified results, fixed sequence length, eight channels.
constexpr Cpu12Blocks kS12Blocks = {
    0x0040, 0x0240, {0x00CC, 0x00CD, 0x00CF}, 0x0248, {0x0090, 2, 8, 0x0086, 0x80, 0x008B, true}};

constexpr ChipDescription Cpu12Chip(std::uint32_t code, const Cpu12Blocks& blocks,
                                    std::span<const ChipKeyWakeupPort> keyWakeup = {}) {
  ChipDescription chip;
  chip.code = code;
  const std::uint32_t t = blocks.timer;
  chip.timer = {t + 0x04, kNoRegister, t + 0x0F, kCpu12OverflowFlag, true, kCpu12OverflowVector};
  // Channel 7 with TCRE set restarts the counter and drives the OC7M pins of port T.
  chip.comparePortAction = {7, t + 0x02, t + 0x03, blocks.portT, 0xFF, t + 0x0D, kTcre};
  chip.sci.first = blocks.sci;
  chip.sci.hasPins = true;
  chip.sci.pinPort = blocks.sciPins;
  chip.sci.rxdMask = 0x01;
  chip.sci.txdMask = 0x02;
  chip.atd = blocks.atd;
  chip.keyWakeupPorts = keyWakeup;
  return chip;
}

constexpr ChipDescription Mc9s12dp512Chip() {
  ChipDescription chip = Cpu12Chip(kMc9s12dp512, kS12Blocks, kMc9s12dp512KeyWakeup);
  // SCI1, when the terminal is wired to PS2 and PS3.
  chip.sci.second = {0x00D4, 0x00D5, 0x00D7};
  chip.sci.secondRxdMask = 0x04;
  chip.sci.secondTxdMask = 0x08;
  return chip;
}

// --- 6811 -------------------------------------------------------------------------------------

// The 64 registers of a 6811 part from base ($1000, or $0000 on the parts 211, 411 and 611).
constexpr ChipDescription Hc11Chip(std::uint32_t code, std::uint32_t base) {
  ChipDescription chip;
  chip.code = code;
  chip.registerBase = base;
  chip.timer = {base + 0x0E, kNoRegister, base + 0x25, 0x80, false, 0xFFDE};
  // Output compare 1 drives the OC1M pins of port A with the OC1D levels.
  chip.comparePortAction = {1, base + 0x0C, base + 0x0D, base + 0x00, 0xF8, kNoRegister, 0};
  chip.sci.first = {base + 0x2E, 0, base + 0x2F};
  chip.sci.hasPins = true;
  chip.sci.pinPort = base + 0x08;  // PORTD
  chip.sci.rxdMask = 0x01;
  chip.sci.txdMask = 0x02;
  // Four result registers ADR1..ADR4; CCF in ADCTL.
  chip.atd = {base + 0x31, 1, 4, base + 0x30, 0x80, kNoRegister, false};
  chip.strobeA = {base + 0x38, base + 0x02, base + 0x03, base + 0x05};
  return chip;
}

constexpr std::uint32_t kHc11HighBlock = 0x1000;
constexpr std::uint32_t kHc11LowBlock = 0x0000;

// --- 6808 and 6805 ----------------------------------------------------------------------------

constexpr ChipDescription Hc08Chip(std::uint32_t code) {
  ChipDescription chip;
  chip.code = code;
  chip.timer = {0x0022, kNoRegister, 0x0020, 0x80, false, 0xFFEC};
  chip.sci.first = {0x0016, 0, 0x0018};
  chip.sci.hasPins = true;
  chip.sci.pinPort = 0x0008;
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
  chip.sci.first = {0x0010, 0, 0x0011};
  return chip;
}

constexpr std::array kRows = {
    Cpu12Chip(kMc68hc812a4, kHc12Blocks, kMc68hc812a4KeyWakeup),
    Cpu12Chip(kMc68hc912b32, kHc12Blocks),
    Cpu12Chip(kMc68hc912d60, kHc12Blocks),
    Cpu12Chip(kMc9s12c32, kS12Blocks),
    Mc9s12dp512Chip(),
    Hc11Chip(11, kHc11HighBlock),
    Hc11Chip(211, kHc11LowBlock),
    Hc11Chip(311, kHc11HighBlock),
    Hc11Chip(411, kHc11LowBlock),
    Hc11Chip(511, kHc11HighBlock),
    Hc11Chip(611, kHc11LowBlock),
    Hc11Chip(711, kHc11HighBlock),
    Hc11Chip(811, kHc11HighBlock),
    Hc08Chip(kMc68hc708xl36),
    Hc08Chip(kMc68hc08ab32),
    Mc68hc05c8Chip(),
    Mc68hc705j1aChip(),
};

// Family defaults for codes without a row of their own.
constexpr ChipDescription kOther6811 = Hc11Chip(0, kHc11HighBlock);
constexpr ChipDescription kNoChip = {};

}  // namespace

const ChipDescription& ChipDescriptionFor(std::uint32_t code) {
  for (const ChipDescription& row : kRows) {
    if (row.code == code) return row;
  }
  if (code % 100 == kFamily6811) return kOther6811;
  return kNoChip;
}

std::span<const ChipDescription> ChipDescriptionRows() { return kRows; }

const ChipDescription& Chip() { return Engine().chip; }

void InstallChipDescription(const ChipDescription& description) {
  Engine().chip = description;
  TimerSettingsChanged();
}
