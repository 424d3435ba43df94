/*
 * Runs a single instruction on a freshly reset engine and compares what it did with a written
 * vector. VectorBench sets up the engine and captures its log in a private rich-edit view, and
 * Step splits that log into the trace line and the bus-cycle lines. RunVector places code and
 * data, predicts registers and memory, steps once and compares. The engine's state is global, so a
 * new bench resets what an earlier one left, and two benches must not be used side by side.
 */
#include "tests/engine/support/vector_bench.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/window_roles.h"
#include "platform/document.h"
#include "platform/rich_edit_view.h"

namespace benchtest {

// The reset comes before layout.setUp so that it cannot undo the family's set-up. Both log views
// are switched on because Step reads its results from the log text.
VectorBench::VectorBench(const BenchLayout& layout)
    : logDoc_(std::make_unique<platform::Document>()),
      logView_(std::make_unique<platform::RichEditView>()) {
  ResetEngineState();
  layout.setUp();
  ClearRam();
  SetRegisters(layout.startRegisters);

  logDoc_->AddView(logView_.get());
  RegisterLogView(logDoc_.get());
  SetCycleView(1);
  SetInstructionView(1);
}

// The members are destroyed only after this body, so the document is unregistered while it still
// exists and the engine keeps no pointer to a dead one.
VectorBench::~VectorBench() {
  UnregisterLogView(logDoc_.get());
  logDoc_->RemoveView(logView_.get());
}

// The region is chosen for each byte, with ROM tested first and RAM as the fallback. Addresses
// wrap at 16 bits: two bytes placed at $FFFF go to $FFFF and $0000.
void VectorBench::Place(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes) {
    const std::uint32_t a = address++ & 0xFFFF;
    if (GetRomRegion().Contains(a)) {
      StoreRom(a, b);
    } else if (GetEepromRegion().Contains(a)) {
      StoreEeprom(a, b);
    } else if (GetIoRegion().Contains(a)) {
      WriteIO(a, b);
    } else {
      StoreRam(a, b);
    }
  }
}

// Reads blank-separated NAME=$HEX tokens and cuts each value to its register's width, except EAR
// and IR. D and HX set a pair: D=$1234 gives A $12 and B $34. A bad token returns false, but the
// tokens before it have already changed r.
bool ApplyAssignments(RegisterFile& r, std::string_view assignments) {
  std::istringstream in{std::string(assignments)};
  std::string token;
  while (in >> token) {
    const auto eq = token.find('=');
    if (eq == std::string::npos || eq + 2 > token.size() || token[eq + 1] != '$') return false;
    const std::string name = token.substr(0, eq);
    const std::uint32_t value = std::stoul(token.substr(eq + 2), nullptr, 16);
    if (name == "A") {
      r.A = static_cast<std::uint8_t>(value);
    } else if (name == "B") {
      r.B = static_cast<std::uint8_t>(value);
    } else if (name == "D") {
      r.A = static_cast<std::uint8_t>(value >> 8);
      r.B = static_cast<std::uint8_t>(value);
    } else if (name == "H") {
      r.H = static_cast<std::uint8_t>(value);
    } else if (name == "HX") {
      r.H = static_cast<std::uint8_t>(value >> 8);
      r.X = value & 0xFF;
    } else if (name == "X") {
      r.X = value & 0xFFFF;
    } else if (name == "Y") {
      r.Y = value & 0xFFFF;
    } else if (name == "SP") {
      r.SP = value & 0xFFFF;
    } else if (name == "PC") {
      r.PC = value & 0xFFFF;
    } else if (name == "CCR") {
      r.CCR = static_cast<std::uint8_t>(value);
    } else if (name == "EAR") {
      r.EAR = value;
    } else if (name == "IR") {
      r.IR = value;
    } else {
      return false;
    }
  }
  return true;
}

void VectorBench::SetRegisters(std::string_view assignments) {
  // Starting from the current registers keeps those that the text does not name. A bad token is
  // reported without stopping, and what was applied before it is still stored.
  RegisterFile r = GetRegisterFile();
  EXPECT_TRUE(ApplyAssignments(r, assignments)) << assignments;
  SetRegisterFile(r);
}

RegisterFile VectorBench::Registers() const { return GetRegisterFile(); }

StepResult VectorBench::Step() {
  logView_->Clear();
  ClearSimError();
  const std::uint32_t before = GetCycleCounter();
  ExecuteInstruction();
  StepResult result;
  result.cycles = GetCycleCounter() - before;
  result.simError = GetSimError();
  std::istringstream lines(logView_->GetText());
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Trace lines begin with the address, bus lines with the name of the cycle. The eight
    // characters cut are 0x, four digits and two blanks.
    if (line.rfind("0x", 0) == 0) {
      // "0x%04X  " and the trace.
      result.trace = line.size() > 8 ? line.substr(8) : "";
      while (!result.trace.empty() && result.trace.back() == ' ') result.trace.pop_back();
    } else {
      result.busLog.push_back(line);
    }
  }
  return result;
}

namespace {

bool InRange(std::uint32_t address, std::uint32_t start, std::uint32_t end) {
  return address >= start && address <= end;
}

// The order of the tests decides where ranges overlap: I/O wins over ROM, ROM over EEPROM, and RAM
// is what remains. Only I/O is named differently for a write.
const char* RegionName(std::uint32_t address, bool write, const BenchMap& map) {
  if (InRange(address, map.ioStart, map.ioEnd)) return write ? "I/O port" : "I/O";
  if (address >= map.romStart) return "ROM";
  if (InRange(address, map.eepromStart, map.eepromEnd)) return "EEPROM";
  return "RAM";
}

}  // namespace

std::string ExpandBusLine(std::string_view shortLine, const BenchMap& map) {
  static const std::map<std::string, std::pair<const char*, bool>> kCycles = {
      {"opcode", {"Opcode fetch   ", false}},    {"page2", {"Page2 op fetch ", false}},
      {"page3", {"Page3 op fetch ", false}},     {"page4", {"Page4 op fetch ", false}},
      {"operand", {"Operand fetch  ", false}},   {"read", {"Fetch using EAR", false}},
      {"read.hi", {"Fetch msb @ EAR", false}},   {"read.lo", {"Fetch lsb @ EAR", false}},
      {"write", {"Store using EAR", true}},      {"write.hi", {"Store msb @ EAR", true}},
      {"write.lo", {"Store lsb @ EAR", true}},   {"push", {"Stack store    ", true}},
      {"push.lo", {"Stack store lsb", true}},    {"push.hi", {"Stack store msb", true}},
      {"pull", {"Stack read     ", false}},    {"pull.hi", {"Stack read msb ", false}},
      {"pull.lo", {"Stack read lsb ", false}},   {"vector.hi", {"Fetch msb @ EAR", false}},
      {"vector.lo", {"Fetch lsb @ EAR", false}}, {"null", {"Null Cycle     ", false}},
      {"dummy", {"Dummy PC fetch ", false}},     {"dummypc", {"Dummy PC fetch ", false}},
      {"dummysp", {"Dummy SP read  ", false}},
  };
  std::istringstream in{std::string(shortLine)};
  std::string cycle, addressText, valueText;
  in >> cycle >> addressText >> valueText;
  if (cycle == "null" && valueText.empty()) {
    // A bare "null" reads erased ROM; "null 33" a byte the vector placed there.
    valueText = addressText.empty() ? "FF" : addressText;
    char address[8];
    std::snprintf(address, sizeof address, "%X", map.nullCycleAddress);
    addressText = address;
  }
  const auto found = kCycles.find(cycle);
  if (found == kCycles.end() || valueText.empty()) return "?? " + std::string(shortLine);
  const auto address = static_cast<unsigned>(std::stoul(addressText, nullptr, 16));
  const auto value = static_cast<unsigned>(std::stoul(valueText, nullptr, 16));
  const bool write = found->second.second;
  char text[64];
  std::snprintf(text, sizeof text, write ? "W 0x%04X 0x%02X to %s" : "R 0x%04X 0x%02X from %s",
                address, value, RegionName(address, write, map));
  return std::string(found->second.first) + text;
}

// The names are compared with their padding, so Stack store does not also take the lines of Stack
// store lsb. An unknown line gives ?, which keeps one letter per line.
char PatternLetter(const std::string& line) {
  static const std::pair<const char*, char> kLetters[] = {
      {"Opcode fetch   ", 'p'}, {"Operand fetch  ", 'p'}, {"Page2 op fetch ", 'p'},
      {"Dummy PC fetch ", 'f'}, {"Null Cycle     ", 'n'}, {"Dummy SP read  ", 'n'},
      {"Fetch using EAR", 'r'}, {"Fetch msb @ EAR", 'r'}, {"Fetch lsb @ EAR", 'r'},
      {"Store using EAR", 'w'}, {"Store msb @ EAR", 'w'}, {"Store lsb @ EAR", 'w'},
      {"Stack store    ", 's'}, {"Stack store lsb", 's'}, {"Stack store msb", 's'},
      {"Stack read     ", 'u'}, {"Stack read msb ", 'u'}, {"Stack read lsb ", 'u'},
  };
  for (const auto& [text, letter] : kLetters) {
    if (line.rfind(text, 0) != 0) continue;
    // A word read from the top of a vector area is a vector fetch.
    unsigned address = 0;
    // Among the r names only the msb and lsb reads have @ EAR at column 10, so a single-byte read
    // stays r. $FFFC gives $0FF0 under the mask and becomes v, while $0150 stays r.
    if (letter == 'r' && line.size() > 18 && line.compare(10, 5, "@ EAR") == 0 &&
        std::sscanf(line.c_str() + 15, "%*c 0x%x", &address) == 1 && (address & 0x0FF0u) == 0x0FF0u) {
      return 'v';
    }
    return letter;
  }
  return '?';
}

namespace {

std::string Hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "$%0*X", digits, value);
  return text;
}

// Values are compared as hex text so that a failure reads like the vectors. EAR and IR are not
// compared.
void ExpectRegisters(const RegisterFile& actual, const RegisterFile& expected) {
  EXPECT_EQ(Hex(actual.A, 2), Hex(expected.A, 2)) << "A";
  EXPECT_EQ(Hex(actual.B, 2), Hex(expected.B, 2)) << "B";
  EXPECT_EQ(Hex(actual.H, 2), Hex(expected.H, 2)) << "H";
  EXPECT_EQ(Hex(actual.X, 4), Hex(expected.X, 4)) << "X";
  EXPECT_EQ(Hex(actual.Y, 4), Hex(expected.Y, 4)) << "Y";
  EXPECT_EQ(Hex(actual.SP, 4), Hex(expected.SP, 4)) << "SP";
  EXPECT_EQ(Hex(actual.PC, 4), Hex(expected.PC, 4)) << "PC";
  EXPECT_EQ(Hex(actual.CCR, 2), Hex(expected.CCR, 2)) << "CCR";
}

std::uint8_t MemoryByte(std::uint32_t address) {
  std::uint8_t value = 0;
  PeekByte(address, value);
  return value;
}

}  // namespace

void RunVector(const InstructionVector& v, const BenchLayout& layout) {
  SCOPED_TRACE(v.name);
  VectorBench machine(layout);
  RegisterFile start = machine.Registers();
  // The layout's code address is a default: a PC in v.before replaces it, and the code is placed
  // wherever PC then points.
  start.PC = layout.codeAddress;
  ASSERT_TRUE(ApplyAssignments(start, v.before)) << v.before;
  SetRegisterFile(start);
  machine.Place(start.PC, v.code);
  for (const Bytes& m : v.memory) machine.Place(m.address, m.bytes);

  // Everything not named as written must read the same after the step.
  std::vector<std::uint8_t> expectedMemory(0x10000);
  // The snapshot is taken after code and data are placed and before the step, and the expected
  // writes are then laid over it.
  for (std::uint32_t a = 0; a <= 0xFFFF; ++a) expectedMemory[a] = MemoryByte(a);
  for (const Bytes& w : v.written) {
    for (std::size_t i = 0; i < w.bytes.size(); ++i) {
      expectedMemory[(w.address + i) & 0xFFFF] = w.bytes[i];
    }
  }
  // Registers that v.after does not name must stay as they were. PC is expected past the code, so
  // three bytes at $1000 give $1003 unless v.after sets it.
  RegisterFile expected = machine.Registers();
  expected.PC = (start.PC + static_cast<std::uint32_t>(v.code.size())) & 0xFFFF;
  ASSERT_TRUE(ApplyAssignments(expected, v.after)) << v.after;

  const StepResult result = machine.Step();

  ExpectRegisters(machine.Registers(), expected);
  EXPECT_EQ(result.cycles, v.cycles) << "cycles";
  EXPECT_EQ(result.trace, v.trace) << "trace";
  EXPECT_EQ(result.simError, v.simError) << "SimError";
  // An empty expected log still demands that no bus cycles were logged, unless the layout sets
  // emptyBusLogUnchecked.
  if (!v.busLog.empty() || !layout.emptyBusLogUnchecked) {
    std::vector<std::string> expectedLog;
    for (const char* line : v.busLog) expectedLog.push_back(ExpandBusLine(line, layout.map));
    EXPECT_EQ(result.busLog, expectedLog) << "bus-cycle log";
  }
  int differences = 0;
  // Stops after eight differences so that a step that wrote widely does not flood the report.
  for (std::uint32_t a = 0; a <= 0xFFFF && differences < 8; ++a) {
    if (!layout.compareRegisterBlock && InRange(a, layout.map.ioStart, layout.map.ioEnd)) continue;
    const std::uint8_t now = MemoryByte(a);
    if (now != expectedMemory[a]) {
      ADD_FAILURE() << "memory " << Hex(a, 4) << " is " << Hex(now, 2) << ", expected "
                    << Hex(expectedMemory[a], 2);
      ++differences;
    }
  }
}

}  // namespace benchtest
