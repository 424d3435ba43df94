// A small 6811 test bench: a fresh machine laid out like the MC68HC711E9 (RAM $0000-$01FF,
// register block $1000-$103F without its register map, EEPROM $B600-$B7FF, ROM $D000-$FFFF;
// code 711, 500 ns, the 6811 tables), a log window with the cycle view and the instruction
// view on, and single-instruction vectors run through the engine's step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registers_state.h"

namespace platform {
class Document;
class RichEditView;
}  // namespace platform

namespace hc11test {

inline constexpr std::uint32_t kRamStart = 0x0000;
inline constexpr std::uint32_t kRamEnd = 0x01FF;
inline constexpr std::uint32_t kIoStart = 0x1000;
inline constexpr std::uint32_t kIoEnd = 0x103F;
inline constexpr std::uint32_t kEepromStart = 0xB600;
inline constexpr std::uint32_t kEepromEnd = 0xB7FF;
inline constexpr std::uint32_t kRomStart = 0xD000;
inline constexpr std::uint32_t kRomEnd = 0xFFFF;
inline constexpr std::uint32_t kCodeAddress = 0xD000;

struct Bytes {
  std::uint32_t address;
  std::vector<std::uint8_t> bytes;
};

// What one step left: cycles charged, the bus-cycle lines of the log (without the newline),
// the trace line (without its address, trailing blanks and newline) and SimError.
struct StepResult {
  std::uint32_t cycles = 0;
  std::vector<std::string> busLog;
  std::string trace;
  std::string simError;
};

// Lays out the memory map, selects code 711 at 500 ns and builds the 6811 tables on the engine
// as it is (the caller resets it first when it wants a fresh one).
void LayOutHc11Machine();

class Hc11Machine {
 public:
  // Fresh engine, the layout above, CCR $00, SP $01FF.
  Hc11Machine();
  ~Hc11Machine();
  Hc11Machine(const Hc11Machine&) = delete;
  Hc11Machine& operator=(const Hc11Machine&) = delete;

  // Programs bytes into RAM, ROM or EEPROM (marked written or programmed).
  void Place(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  // Register assignments such as "A=$7F X=$1000 CCR=$01" (A B D X Y SP PC CCR EAR IR).
  void SetRegisters(std::string_view assignments);
  RegisterFile Registers() const;
  // Runs one step through ExecuteInstruction.
  StepResult Step();

 private:
  std::unique_ptr<platform::Document> logDoc_;
  platform::RichEditView* logView_ = nullptr;
  std::unique_ptr<platform::RichEditView> ownedView_;
};

bool ApplyAssignments(RegisterFile& registers, std::string_view assignments);

// Expands a short bus-cycle line: "<cycle> <address> <value>", cycle one of opcode, page2,
// page3, page4, operand, read, read.hi, read.lo, write, write.hi, write.lo, push, push.lo,
// push.hi, pull, pull.hi, pull.lo, null, dummypc, dummysp; the region follows from the address.
// Example: "operand d001 05" is "Operand fetch  R 0xD001 0x05 from ROM".
std::string ExpandBusLine(std::string_view shortLine);

// One instruction and what it must do.
struct InstructionVector {
  const char* name;
  std::vector<std::uint8_t> code;  // placed at kCodeAddress (or at PC= of `before`)
  const char* before;              // register assignments before the step
  std::vector<Bytes> memory;       // data before the step
  const char* after;               // registers that change; PC defaults to just after the code
  std::vector<Bytes> written;      // memory that changes; all other memory must stay
  std::uint32_t cycles;
  const char* trace;                // e.g. "adda #$01"
  std::vector<const char*> busLog;  // short lines (ExpandBusLine); empty: not compared
  const char* simError = "";
};

// Runs the vector on a fresh machine and reports every difference through gtest.
void RunVector(const InstructionVector& vector);

}  // namespace hc11test
