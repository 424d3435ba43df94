// A small 6805 test bench: a fresh machine with the 6805 tables, a log window with the cycle
// view and the instruction view on, and single-instruction vectors run through the engine's step.
//
// The vector map (code 5): registers $0000-$001F, RAM $0020-$0FFF, ROM $1000-$1FFF, so the null
// cycle's read of $1FFF is logged (from erased ROM, its warning dropped) and the SWI vector is
// $1FFC. The J1A bench is the real MC68HC705J1A set-up.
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

namespace hc05test {

inline constexpr std::uint32_t kCodeAddress = 0x1000;
inline constexpr std::uint32_t kRomStart = 0x1000;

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

enum class Bench { kVectors, kJ1a };

class Hc05Machine {
 public:
  explicit Hc05Machine(Bench bench = Bench::kVectors);
  ~Hc05Machine();
  Hc05Machine(const Hc05Machine&) = delete;
  Hc05Machine& operator=(const Hc05Machine&) = delete;

  // Bytes into RAM, ROM or EEPROM (marked written or programmed), registers with WriteIO.
  void Place(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  // "A=$7F X=$10 CCR=$E1 SP=$FF PC=$1000".
  void SetRegisters(std::string_view assignments);
  RegisterFile Registers() const;
  StepResult Step();

 private:
  std::unique_ptr<platform::Document> logDoc_;
  std::unique_ptr<platform::RichEditView> ownedView_;
  platform::RichEditView* logView_ = nullptr;
};

bool ApplyAssignments(RegisterFile& registers, std::string_view assignments);

// Short bus lines: "<cycle> <address> <value>" with cycle one of opcode, operand, read, write,
// push, push.lo, push.hi, pull, pull.hi, pull.lo, vector.hi, vector.lo, dummy (PC fetch),
// dummysp; and "null" alone for the null cycle at $1FFF.
std::string ExpandBusLine(std::string_view shortLine);

struct InstructionVector {
  const char* name;
  std::vector<std::uint8_t> code;  // at PC (kCodeAddress unless `before` sets PC)
  const char* before;
  std::vector<Bytes> memory;
  const char* after;  // registers that change; PC defaults to just after the code
  std::vector<Bytes> written;
  std::uint32_t cycles;
  const char* trace;
  std::vector<const char*> busLog;
  const char* simError = "";
};

void RunVector(const InstructionVector& vector);

// The pattern letter of one logged bus cycle (p f n r w s u v), '?' for anything else.
char PatternLetter(const std::string& busLine);

}  // namespace hc05test
