#include "tests/engine/support/vector_bench.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/output_windows.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "engine/time_base.h"
#include "platform/document.h"
#include "platform/rich_edit_view.h"

namespace benchtest {

namespace {
constexpr std::uint32_t kCodeAddress = 0x1000;
platform::RichEditView* g_logView = nullptr;
}  // namespace

VectorBench::VectorBench(const std::function<void()>& setUp) {
  ResetEngineState();
  SetBuilderFaultsAbort(false);
  setUp();
  ClearRam();
  SetRegCCR(0xE0);
  SetRegSP(0xFF);
  SetRegPC(kCodeAddress);

  logDoc_ = std::make_unique<platform::Document>();
  ownedView_ = std::make_unique<platform::RichEditView>();
  g_logView = ownedView_.get();
  logDoc_->AddView(g_logView);
  RegisterLogView(logDoc_.get());
  SetCycleView(1);
  SetInstructionView(1);
}

VectorBench::~VectorBench() {
  UnregisterLogView(logDoc_.get());
  logDoc_->RemoveView(g_logView);
  g_logView = nullptr;
}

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
    } else if (name == "H") {
      r.H = static_cast<std::uint8_t>(value);
    } else if (name == "X") {
      r.X = value & 0xFFFF;
    } else if (name == "HX") {
      r.H = static_cast<std::uint8_t>(value >> 8);
      r.X = value & 0xFF;
    } else if (name == "SP") {
      r.SP = value & 0xFFFF;
    } else if (name == "PC") {
      r.PC = value & 0xFFFF;
    } else if (name == "CCR") {
      r.CCR = static_cast<std::uint8_t>(value);
    } else {
      return false;
    }
  }
  return true;
}

void VectorBench::SetRegisters(std::string_view assignments) {
  RegisterFile r = GetRegisterFile();
  EXPECT_TRUE(ApplyAssignments(r, assignments)) << assignments;
  SetRegisterFile(r);
}

RegisterFile VectorBench::Registers() const { return GetRegisterFile(); }

StepResult VectorBench::Step() {
  g_logView->Clear();
  ClearSimError();
  const std::uint32_t before = GetCycleCounter();
  ExecuteInstruction();
  StepResult result;
  result.cycles = GetCycleCounter() - before;
  result.simError = GetSimError();
  std::istringstream lines(g_logView->GetText());
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.rfind("0x", 0) == 0) {
      result.trace = line.size() > 8 ? line.substr(8) : "";
      while (!result.trace.empty() && result.trace.back() == ' ') result.trace.pop_back();
    } else {
      result.busLog.push_back(line);
    }
  }
  return result;
}

std::string ExpandBusLine(std::string_view shortLine, const BenchRegions& regions) {
  static const std::map<std::string, std::pair<const char*, bool>> kCycles = {
      {"opcode", {"Opcode fetch   ", false}},    {"page2", {"Page2 op fetch ", false}},
      {"operand", {"Operand fetch  ", false}},   {"read", {"Fetch using EAR", false}},
      {"write", {"Store using EAR", true}},      {"read.hi", {"Fetch msb @ EAR", false}},
      {"read.lo", {"Fetch lsb @ EAR", false}},   {"write.hi", {"Store msb @ EAR", true}},
      {"write.lo", {"Store lsb @ EAR", true}},   {"push", {"Stack store    ", true}},
      {"push.lo", {"Stack store lsb", true}},    {"push.hi", {"Stack store msb", true}},
      {"pull", {"Stack read     ", false}},    {"pull.hi", {"Stack read msb ", false}},
      {"pull.lo", {"Stack read lsb ", false}},   {"vector.hi", {"Fetch msb @ EAR", false}},
      {"vector.lo", {"Fetch lsb @ EAR", false}}, {"dummy", {"Dummy PC fetch ", false}},
      {"dummysp", {"Dummy SP read  ", false}},
  };
  char text[80];
  if (shortLine.rfind("null", 0) == 0) {
    // "null" reads erased ROM; "null 33" a byte the vector placed there.
    const std::string placed(shortLine.size() > 5 ? shortLine.substr(5) : "FF");
    const auto value = static_cast<unsigned>(std::stoul(placed, nullptr, 16));
    std::snprintf(text, sizeof text, "Null Cycle     R 0x%04X 0x%02X from ROM",
                  regions.nullCycleAddress, value);
    return text;
  }
  std::istringstream in{std::string(shortLine)};
  std::string cycle, addressText, valueText;
  in >> cycle >> addressText >> valueText;
  const auto found = kCycles.find(cycle);
  if (found == kCycles.end()) return "?? " + std::string(shortLine);
  const auto address = static_cast<unsigned>(std::stoul(addressText, nullptr, 16));
  const auto value = static_cast<unsigned>(std::stoul(valueText, nullptr, 16));
  const bool write = found->second.second;
  const bool io = address < regions.ramStart;
  const char* region = address >= regions.romStart ? "ROM" : io ? "I/O" : "RAM";
  if (write) {
    std::snprintf(text, sizeof text, "W 0x%04X 0x%02X to %s", address, value,
                  io ? "I/O port" : region);
  } else {
    std::snprintf(text, sizeof text, "R 0x%04X 0x%02X from %s", address, value, region);
  }
  return std::string(found->second.first) + text;
}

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

std::uint8_t MemoryByte(std::uint32_t address) {
  std::uint8_t value = 0;
  PeekByte(address, value);
  return value;
}

}  // namespace

void RunVector(const InstructionVector& v, const std::function<void()>& setUp,
               const BenchRegions& regions) {
  SCOPED_TRACE(v.name);
  VectorBench machine(setUp);
  RegisterFile start = machine.Registers();
  start.PC = kCodeAddress;
  ASSERT_TRUE(ApplyAssignments(start, v.before)) << v.before;
  SetRegisterFile(start);
  machine.Place(start.PC, v.code);
  for (const Bytes& m : v.memory) machine.Place(m.address, m.bytes);

  std::vector<std::uint8_t> expectedMemory(0x10000);
  for (std::uint32_t a = regions.ramStart; a <= 0xFFFF; ++a) expectedMemory[a] = MemoryByte(a);
  for (const Bytes& w : v.written) {
    for (std::size_t i = 0; i < w.bytes.size(); ++i) {
      expectedMemory[(w.address + i) & 0xFFFF] = w.bytes[i];
    }
  }
  RegisterFile expected = machine.Registers();
  expected.PC = (start.PC + static_cast<std::uint32_t>(v.code.size())) & 0xFFFF;
  ASSERT_TRUE(ApplyAssignments(expected, v.after)) << v.after;

  const StepResult result = machine.Step();
  const RegisterFile actual = machine.Registers();
  EXPECT_EQ(Hex(actual.A, 2), Hex(expected.A, 2)) << "A";
  EXPECT_EQ(Hex(actual.H, 2), Hex(expected.H, 2)) << "H";
  EXPECT_EQ(Hex(actual.X, 4), Hex(expected.X, 4)) << "X";
  EXPECT_EQ(Hex(actual.SP, 4), Hex(expected.SP, 4)) << "SP";
  EXPECT_EQ(Hex(actual.PC, 4), Hex(expected.PC, 4)) << "PC";
  EXPECT_EQ(Hex(actual.CCR, 2), Hex(expected.CCR, 2)) << "CCR";
  EXPECT_EQ(result.cycles, v.cycles) << "cycles";
  EXPECT_EQ(result.trace, v.trace) << "trace";
  EXPECT_EQ(result.simError, v.simError) << "SimError";
  std::vector<std::string> expectedLog;
  for (const char* line : v.busLog) expectedLog.push_back(ExpandBusLine(line, regions));
  EXPECT_EQ(result.busLog, expectedLog) << "bus-cycle log";
  int differences = 0;
  // The register block belongs to the timer; memory from RAM up must match.
  for (std::uint32_t a = regions.ramStart; a <= 0xFFFF && differences < 8; ++a) {
    const std::uint8_t now = MemoryByte(a);
    if (now != expectedMemory[a]) {
      ADD_FAILURE() << "memory " << Hex(a, 4) << " is " << Hex(now, 2) << ", expected "
                    << Hex(expectedMemory[a], 2);
      ++differences;
    }
  }
}

}  // namespace benchtest
