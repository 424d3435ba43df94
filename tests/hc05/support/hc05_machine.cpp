#include "tests/hc05/support/hc05_machine.h"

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
#include "hc05/hc05_derivative_state.h"
#include "hc05/hc05_setup.h"
#include "hc05/hc05_tables.h"
#include "platform/document.h"
#include "platform/rich_edit_view.h"

namespace hc05test {

Hc05Machine::Hc05Machine(Bench bench) {
  ResetEngineState();
  ResetHc05DerivativeState();
  SetBuilderFaultsAbort(false);
  if (bench == Bench::kJ1a) {
    Hc05SetupMC68HC705J1A();
  } else {
    SetExtRamRange(1, 0);
    SetIORange(0x0000, 0x001F);
    SetRamRange(0x0020, 0x0FFF);
    SetRomRange(kRomStart, 0x1FFF);
    SetEepromRange(1, 0);
    SetMicrocomputer(kMc68hc05c8);
    SetBaseCycleTime(500);
    Hc05BuildTables();
    InitIoHandlers();
  }
  ClearRam();
  SetRegCCR(0xE0);
  SetRegSP(0xFF);
  SetRegPC(kCodeAddress);

  logDoc_ = std::make_unique<platform::Document>();
  ownedView_ = std::make_unique<platform::RichEditView>();
  logView_ = ownedView_.get();
  logDoc_->AddView(logView_);
  RegisterLogView(logDoc_.get());
  SetCycleView(1);
  SetInstructionView(1);
}

Hc05Machine::~Hc05Machine() {
  UnregisterLogView(logDoc_.get());
  logDoc_->RemoveView(logView_);
}

void Hc05Machine::Place(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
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

void Hc05Machine::SetRegisters(std::string_view assignments) {
  RegisterFile r = GetRegisterFile();
  EXPECT_TRUE(ApplyAssignments(r, assignments)) << assignments;
  SetRegisterFile(r);
}

RegisterFile Hc05Machine::Registers() const { return GetRegisterFile(); }

StepResult Hc05Machine::Step() {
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
    if (line.rfind("0x", 0) == 0) {
      result.trace = line.size() > 8 ? line.substr(8) : "";
      while (!result.trace.empty() && result.trace.back() == ' ') result.trace.pop_back();
    } else {
      result.busLog.push_back(line);
    }
  }
  return result;
}

std::string ExpandBusLine(std::string_view shortLine) {
  static const std::map<std::string, std::pair<const char*, bool>> kCycles = {
      {"opcode", {"Opcode fetch   ", false}},    {"operand", {"Operand fetch  ", false}},
      {"read", {"Fetch using EAR", false}},      {"write", {"Store using EAR", true}},
      {"push", {"Stack store    ", true}},       {"push.lo", {"Stack store lsb", true}},
      {"push.hi", {"Stack store msb", true}},    {"pull", {"Stack read     ", false}},
      {"pull.hi", {"Stack read msb ", false}},   {"pull.lo", {"Stack read lsb ", false}},
      {"vector.hi", {"Fetch msb @ EAR", false}}, {"vector.lo", {"Fetch lsb @ EAR", false}},
      {"dummy", {"Dummy PC fetch ", false}},     {"dummysp", {"Dummy SP read  ", false}},
  };
  if (shortLine == "null") return "Null Cycle     R 0x1FFF 0xFF from ROM";
  std::istringstream in{std::string(shortLine)};
  std::string cycle, addressText, valueText;
  in >> cycle >> addressText >> valueText;
  const auto found = kCycles.find(cycle);
  if (found == kCycles.end()) return "?? " + std::string(shortLine);
  const auto address = static_cast<unsigned>(std::stoul(addressText, nullptr, 16));
  const auto value = static_cast<unsigned>(std::stoul(valueText, nullptr, 16));
  const bool write = found->second.second;
  const char* region = address >= kRomStart ? "ROM" : address >= 0x20 ? "RAM" : "I/O";
  char text[64];
  if (write) {
    std::snprintf(text, sizeof text, "W 0x%04X 0x%02X to %s", address, value,
                  address < 0x20 ? "I/O port" : region);
  } else {
    std::snprintf(text, sizeof text, "R 0x%04X 0x%02X from %s", address, value, region);
  }
  return std::string(found->second.first) + text;
}

char PatternLetter(const std::string& line) {
  static const std::pair<const char*, char> kLetters[] = {
      {"Opcode fetch   ", 'p'}, {"Operand fetch  ", 'p'}, {"Dummy PC fetch ", 'f'},
      {"Null Cycle     ", 'n'}, {"Fetch using EAR", 'r'}, {"Store using EAR", 'w'},
      {"Stack store    ", 's'}, {"Stack store lsb", 's'}, {"Stack store msb", 's'},
      {"Stack read     ", 'u'}, {"Stack read msb ", 'u'}, {"Stack read lsb ", 'u'},
      {"Fetch msb @ EAR", 'v'}, {"Fetch lsb @ EAR", 'v'}, {"Dummy SP read  ", 'n'},
  };
  for (const auto& [text, letter] : kLetters) {
    if (line.rfind(text, 0) == 0) return letter;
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

void RunVector(const InstructionVector& v) {
  SCOPED_TRACE(v.name);
  Hc05Machine machine;
  RegisterFile start = machine.Registers();
  start.PC = kCodeAddress;
  ASSERT_TRUE(ApplyAssignments(start, v.before)) << v.before;
  SetRegisterFile(start);
  machine.Place(start.PC, v.code);
  for (const Bytes& m : v.memory) machine.Place(m.address, m.bytes);

  std::vector<std::uint8_t> expectedMemory(0x10000);
  for (std::uint32_t a = 0x20; a <= 0xFFFF; ++a) expectedMemory[a] = MemoryByte(a);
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
  for (const char* line : v.busLog) expectedLog.push_back(ExpandBusLine(line));
  EXPECT_EQ(result.busLog, expectedLog) << "bus-cycle log";
  int differences = 0;
  // The register block ($00-$1F) belongs to the timer; memory from $20 on must match.
  for (std::uint32_t a = 0x20; a <= 0xFFFF && differences < 8; ++a) {
    const std::uint8_t now = MemoryByte(a);
    if (now != expectedMemory[a]) {
      ADD_FAILURE() << "memory " << Hex(a, 4) << " is " << Hex(now, 2) << ", expected "
                    << Hex(expectedMemory[a], 2);
      ++differences;
    }
  }
}

}  // namespace hc05test
