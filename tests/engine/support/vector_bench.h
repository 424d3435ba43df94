// A bench for single-instruction vectors of the 6805 and 6808 cores: a fresh engine laid out by
// the family's set-up callback, a log window with the cycle view and the instruction view on,
// and one step at a time through the engine's ExecuteInstruction.
//
// Map of the vectors: registers $0000-$001F (or $003F), RAM from there to $0FFF, ROM
// $1000-$FFFF as the set-up lays it out; the expansion of short bus lines names the region by
// these bounds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registers_state.h"

namespace platform {
class Document;
class RichEditView;
}  // namespace platform

namespace benchtest {

struct Bytes {
  std::uint32_t address;
  std::vector<std::uint8_t> bytes;
};

struct StepResult {
  std::uint32_t cycles = 0;
  std::vector<std::string> busLog;
  std::string trace;
  std::string simError;
};

// Where the regions of the vector map begin, for the log texts.
struct BenchRegions {
  std::uint32_t ramStart;
  std::uint32_t romStart;
  std::uint32_t nullCycleAddress;  // $1FFF (6805) or $FFFF (6808)
};

class VectorBench {
 public:
  // setUp lays out the machine after a fresh engine state; the log window is opened after it.
  explicit VectorBench(const std::function<void()>& setUp);
  ~VectorBench();
  VectorBench(const VectorBench&) = delete;
  VectorBench& operator=(const VectorBench&) = delete;

  // Bytes into RAM, ROM or EEPROM (marked written or programmed), registers with WriteIO.
  void Place(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  // "A=$7F X=$10 HX=$0100 H=$01 CCR=$E1 SP=$FF PC=$1000".
  void SetRegisters(std::string_view assignments);
  RegisterFile Registers() const;
  StepResult Step();

 private:
  std::unique_ptr<platform::Document> logDoc_;
  std::unique_ptr<platform::RichEditView> ownedView_;
};

bool ApplyAssignments(RegisterFile& registers, std::string_view assignments);

// Short bus lines: "<cycle> <address> <value>" with cycle one of opcode, page2, operand, read,
// write, push, push.lo, push.hi, pull, pull.hi, pull.lo, read.hi, read.lo, write.hi, write.lo,
// vector.hi, vector.lo, dummy (PC fetch), dummysp; and "null" for the null cycle (reading
// erased ROM, or "null 33" a placed byte).
std::string ExpandBusLine(std::string_view shortLine, const BenchRegions& regions);

struct InstructionVector {
  const char* name;
  std::vector<std::uint8_t> code;  // at PC ($1000 unless `before` sets PC)
  const char* before;
  std::vector<Bytes> memory;
  const char* after;  // registers that change; PC defaults to just after the code
  std::vector<Bytes> written;
  std::uint32_t cycles;
  const char* trace;
  std::vector<const char*> busLog;
  const char* simError = "";
};

// Runs the vector on a fresh bench and reports every difference through gtest. Memory from
// regions.ramStart up must stay as it was except where `written` says.
void RunVector(const InstructionVector& vector, const std::function<void()>& setUp,
               const BenchRegions& regions);

// The pattern letter of one logged bus cycle (p f n r w s u v), '?' for anything else.
char PatternLetter(const std::string& busLine);

}  // namespace benchtest
