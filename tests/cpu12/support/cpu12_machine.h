// A small CPU12 test bench: a fresh machine with the CPU12 tables, RAM at $0000-$7BFF, the
// on-chip register block at $7C00-$7FFF and ROM at $8000-$FFFF, a log window with the cycle view
// and the instruction view on, and single-instruction vectors run through the engine's step.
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

namespace cpu12test {

inline constexpr std::uint32_t kRamStart = 0x0000;
inline constexpr std::uint32_t kRamEnd = 0x7BFF;
inline constexpr std::uint32_t kIoStart = 0x7C00;
inline constexpr std::uint32_t kIoEnd = 0x7FFF;
inline constexpr std::uint32_t kRomStart = 0x8000;
inline constexpr std::uint32_t kRomEnd = 0xFFFF;
inline constexpr std::uint32_t kCodeAddress = 0x1000;

struct Bytes {
  std::uint32_t address;
  std::vector<std::uint8_t> bytes;
};

// What one step left: cycles charged, the bus-cycle lines of the log (cycle text and access,
// without the newline), the trace line (without its address and newline) and SimError.
struct StepResult {
  std::uint32_t cycles = 0;
  std::vector<std::string> busLog;
  std::string trace;
  std::string simError;
};

class Cpu12Machine {
 public:
  // Fresh engine and CPU12 state, MC68HC812A4 selected (code 812), tables built.
  Cpu12Machine();
  ~Cpu12Machine();
  Cpu12Machine(const Cpu12Machine&) = delete;
  Cpu12Machine& operator=(const Cpu12Machine&) = delete;

  // Programs bytes into RAM or ROM (marked written/programmed).
  void Place(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  // Register assignments such as "A=$7F X=$1000 CCR=$01" (A B D X Y SP PC CCR EAR IR).
  void SetRegisters(std::string_view assignments);
  RegisterFile Registers() const;
  // Runs one step through ExecuteInstruction.
  StepResult Step();

 private:
  std::unique_ptr<platform::Document> logDoc_;
  platform::RichEditView* logView_ = nullptr;  // owned by logDoc_'s view list
  std::unique_ptr<platform::RichEditView> ownedView_;
};

// Applies assignments to a register file; returns false on a malformed assignment.
bool ApplyAssignments(RegisterFile& registers, std::string_view assignments);

// Expands a short bus-cycle line of a vector into the log's text: "<cycle> <address> <value>"
// with the cycle one of opcode, page2, operand, read, read.hi, read.lo, write, write.hi,
// write.lo, push, push.lo, push.hi, pull, pull.hi, pull.lo; addresses and values in hex.
// Example: "operand 1001 05" is "Operand fetch  R 0x1001 0x05 from RAM".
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
  const char* trace;                // e.g. "adda #$01", "ldd  #$1234"
  std::vector<const char*> busLog;  // short lines (ExpandBusLine)
  const char* simError = "";
};

// Runs the vector on a fresh machine and reports every difference through gtest.
void RunVector(const InstructionVector& vector);

}  // namespace cpu12test
