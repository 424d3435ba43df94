// A bench for single-instruction vectors of every CPU family: a fresh engine laid out by the
// family's set-up, a log window with the cycle view and the instruction view on, and one step at
// a time through the engine's ExecuteInstruction. A family describes its bench as data (a
// BenchLayout) and wraps the functions below with it.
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

namespace benchtest {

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

// Where the regions of a bench's map lie, for the log texts of the short bus lines: the
// register block, the EEPROM (none when eepromStart > eepromEnd), ROM from romStart up, RAM
// elsewhere.
struct BenchMap {
  std::uint32_t ioStart;
  std::uint32_t ioEnd;
  std::uint32_t eepromStart;
  std::uint32_t eepromEnd;
  std::uint32_t romStart;
  std::uint32_t nullCycleAddress;  // what a bare "null" line reads (erased ROM)
};

struct BenchLayout {
  void (*setUp)();             // lays out the machine after a fresh engine state
  const char* startRegisters;  // set after the layout, e.g. "CCR=$E0 SP=$FF PC=$1000"
  std::uint32_t codeAddress;   // where a vector's code goes unless it sets PC
  BenchMap map;
  // The register block is compared after a step unless a free-running counter lives there.
  bool compareRegisterBlock;
  // A vector without bus lines checks no log (the 6811's vectors list only some logs).
  bool emptyBusLogUnchecked;
};

class VectorBench {
 public:
  explicit VectorBench(const BenchLayout& layout);
  virtual ~VectorBench();
  VectorBench(const VectorBench&) = delete;
  VectorBench& operator=(const VectorBench&) = delete;

  // Bytes into RAM, ROM or EEPROM (marked written or programmed), registers with WriteIO.
  void Place(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  // "A=$7F X=$10 HX=$0100 D=$1234 CCR=$E1 SP=$FF PC=$1000" (ApplyAssignments).
  void SetRegisters(std::string_view assignments);
  RegisterFile Registers() const;
  StepResult Step();

 private:
  std::unique_ptr<platform::Document> logDoc_;
  std::unique_ptr<platform::RichEditView> logView_;
};

// Register assignments A B D H HX X Y SP PC CCR EAR IR, values in hex after '$'; false on a
// malformed one.
bool ApplyAssignments(RegisterFile& registers, std::string_view assignments);

// Short bus lines: "<cycle> <address> <value>" with cycle one of opcode, page2, page3, page4,
// operand, read, read.hi, read.lo, write, write.hi, write.lo, push, push.lo, push.hi, pull,
// pull.hi, pull.lo, vector.hi, vector.lo, dummy or dummypc (PC fetch), dummysp, null; a bare
// "null" (or "null 33", a placed byte) reads map.nullCycleAddress from ROM. The region follows
// from the address. Example: "operand d001 05" is "Operand fetch  R 0xD001 0x05 from ROM".
std::string ExpandBusLine(std::string_view shortLine, const BenchMap& map);

// One instruction and what it must do.
struct InstructionVector {
  const char* name;
  std::vector<std::uint8_t> code;  // at the layout's code address (or at PC= of `before`)
  const char* before;              // register assignments before the step
  std::vector<Bytes> memory;       // data before the step
  const char* after;               // registers that change; PC defaults to just after the code
  std::vector<Bytes> written;      // memory that changes; all other memory must stay
  std::uint32_t cycles;
  const char* trace;                // e.g. "adda #$01"
  std::vector<const char*> busLog;  // short lines (ExpandBusLine)
  const char* simError = "";
};

// Runs the vector on a fresh bench and reports every difference through gtest.
void RunVector(const InstructionVector& vector, const BenchLayout& layout);

// The pattern letter of one logged bus cycle (p f n r w s u v), '?' for anything else.
char PatternLetter(const std::string& busLine);

}  // namespace benchtest
