// What the engine's device models need to know of the selected derivative: where its registers
// and pins are and which bits they use. Each derivative's record (engine/derivative_record.h)
// holds its description; SetMicrocomputer installs the one of the code it is given, and the
// models (time base, timer channels, SCI, A/D converter, pin interrupts) read Chip() instead of
// testing microcomputer codes. A new derivative adds a description to its record, not a branch
// in a model.
//
// A block left at its defaults means the part has no such unit (kNoRegister addresses, absent
// pins). A set-up or a test may also install a description of its own with
// InstallChipDescription after SetMicrocomputer.
#pragma once

#include <cstdint>
#include <span>

// An address that no register has.
inline constexpr std::uint32_t kNoRegister = 0xFFFFFFFFu;
inline constexpr std::uint32_t kNoChannel = 0xFFFFFFFFu;

// The 16-bit free-running counter and its overflow flag.
struct ChipTimer {
  std::uint32_t counterHigh = kNoRegister;  // high byte; the low byte follows
  std::uint32_t mirrorHigh = kNoRegister;   // a second counter that shows the same value
  std::uint32_t overflowFlagRegister = kNoRegister;
  std::uint8_t overflowFlagMask = 0;
  bool overflowFlagWrittenAlone = false;  // the flag register is written with the mask alone
  std::uint32_t overflowVector = 0;
  // The output-compare level bit alone sets or clears the pin, and an input capture's single
  // edge bit chooses rising (set) or falling (clear) edges.
  bool singleLevelBits = false;
};

// The output compare that also drives a group of port pins: port = (port AND NOT M) OR
// (data AND M), M = the mask register AND maskBits. When counterResetRegister is given, the
// action (and a reset of the counter to 0 before it) needs counterResetMask set there.
struct ChipComparePortAction {
  std::uint32_t channel = kNoChannel;
  std::uint32_t maskRegister = kNoRegister;
  std::uint32_t dataRegister = kNoRegister;
  std::uint32_t port = kNoRegister;
  std::uint8_t maskBits = 0xFF;
  std::uint32_t counterResetRegister = kNoRegister;
  std::uint8_t counterResetMask = 0;
};

// An SCI's status, second status and data registers; 0 means none (no part's SCI is at $0000).
struct ChipSciRegisters {
  std::uint32_t status = 0;
  std::uint32_t status2 = 0;
  std::uint32_t data = 0;
};

struct ChipSci {
  ChipSciRegisters first;
  // Chosen when the terminal is wired to one of these pin masks (0: the part has one SCI).
  ChipSciRegisters second;
  std::uint8_t secondRxdMask = 0;
  std::uint8_t secondTxdMask = 0;
  // The first SCI's receive and transmit pins.
  bool hasPins = false;
  std::uint32_t pinPort = 0;
  std::uint8_t rxdMask = 0;
  std::uint8_t txdMask = 0;
};

// The A/D converter's result registers and flags.
struct ChipAtd {
  std::uint32_t firstResult = 0;               // result of the first conversion
  std::uint32_t resultStep = 0;                // between result registers (0: one register for all)
  std::uint32_t resultCount = 8;               // conversions beyond the last register reuse it
  std::uint32_t sequenceStatus = kNoRegister;  // the sequence-complete flag's register
  std::uint8_t sequenceCompleteMask = 0;
  std::uint32_t conversionFlags = kNoRegister;  // one flag per finished conversion
  bool wordResults = false;  // 9S12: 16-bit justified results, fixed length, 8 channels
};

// A port whose pin edges set flags and request the key wake-up interrupt of a group.
struct ChipKeyWakeupPort {
  std::uint32_t data;
  std::uint32_t direction;  // 0: none
  std::uint32_t flags;
  std::uint32_t enables;
  std::uint32_t polarity;  // 0: falling edges only
  std::uint32_t group;
  std::uint32_t vector;
  std::uint8_t requestPins;  // pins whose edges may request an interrupt
};

// The 6811 strobe A input and the registers it latches.
struct ChipStrobeA {
  std::uint32_t input = kNoRegister;    // the STRA pin's port address (pin mask $01)
  std::uint32_t control = kNoRegister;  // PIOC
  std::uint32_t portC = kNoRegister;
  std::uint32_t portCLatch = kNoRegister;
};

struct ChipDescription {
  std::uint32_t code = 0;          // microcomputer code; 0 for no derivative
  std::uint32_t registerBase = 0;  // first address of the on-chip register block
  ChipTimer timer;
  ChipComparePortAction comparePortAction;
  ChipSci sci;
  ChipAtd atd;
  std::span<const ChipKeyWakeupPort> keyWakeupPorts;
  ChipStrobeA strobeA;
  // CPU12: the program page register that CALL and RTC use (kNoRegister: the page is kept in
  // the CPU).
  std::uint32_t programPageRegister = kNoRegister;
};

// The description of a microcomputer code: its record's, else the default of its family (a
// 6811 code without a record keeps its registers at $1000), else an empty description.
const ChipDescription& ChipDescriptionFor(std::uint32_t code);
// The descriptions of every record, in the records' order (tests walk them).
std::span<const ChipDescription> ChipDescriptionRows();

// The selected derivative's description (an empty one before the first selection).
const ChipDescription& Chip();
void InstallChipDescription(const ChipDescription& description);
