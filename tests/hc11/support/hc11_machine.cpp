#include "tests/hc11/support/hc11_machine.h"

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
#include "engine/time_base.h"
#include "hc11/hc11_tables.h"
#include "platform/document.h"
#include "platform/rich_edit_view.h"

namespace hc11test {

void LayOutHc11Machine() {
  SetExtRamRange(1, 0);
  SetRamRange(kRamStart, kRamEnd);
  SetIORange(kIoStart, kIoEnd);
  SetEepromRange(kEepromStart, kEepromEnd);
  SetRomRange(kRomStart, kRomEnd);
  SetMicrocomputer(711);
  SetBaseCycleTime(500);
  Hc11BuildTables();
  InitIoHandlers();
}

Hc11Machine::Hc11Machine() {
  ResetEngineState();
  LayOutHc11Machine();
  ClearRam();
  SetRegCCR(0);
  SetRegSP(0x01FF);

  logDoc_ = std::make_unique<platform::Document>();
  ownedView_ = std::make_unique<platform::RichEditView>();
  logView_ = ownedView_.get();
  logDoc_->AddView(logView_);
  RegisterLogView(logDoc_.get());
  SetCycleView(1);
  SetInstructionView(1);
}

Hc11Machine::~Hc11Machine() {
  UnregisterLogView(logDoc_.get());
  logDoc_->RemoveView(logView_);
}

void Hc11Machine::Place(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes) {
    const std::uint32_t a = address++ & 0xFFFF;
    if (a >= kRomStart) {
      StoreRom(a, b);
    } else if (a >= kEepromStart && a <= kEepromEnd) {
      StoreEeprom(a, b);
    } else if (a >= kIoStart && a <= kIoEnd) {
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
    } else if (name == "B") {
      r.B = static_cast<std::uint8_t>(value);
    } else if (name == "D") {
      r.A = static_cast<std::uint8_t>(value >> 8);
      r.B = static_cast<std::uint8_t>(value);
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

void Hc11Machine::SetRegisters(std::string_view assignments) {
  RegisterFile r = GetRegisterFile();
  EXPECT_TRUE(ApplyAssignments(r, assignments)) << assignments;
  SetRegisterFile(r);
}

RegisterFile Hc11Machine::Registers() const { return GetRegisterFile(); }

StepResult Hc11Machine::Step() {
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

namespace {

const char* RegionName(std::uint32_t address, bool write) {
  if (address >= kIoStart && address <= kIoEnd) return write ? "I/O port" : "I/O";
  if (address >= kRomStart) return "ROM";
  if (address >= kEepromStart && address <= kEepromEnd) return "EEPROM";
  return "RAM";
}

}  // namespace

std::string ExpandBusLine(std::string_view shortLine) {
  static const std::map<std::string, std::pair<const char*, bool>> kCycles = {
      {"opcode", {"Opcode fetch   ", false}},  {"page2", {"Page2 op fetch ", false}},
      {"page3", {"Page3 op fetch ", false}},   {"page4", {"Page4 op fetch ", false}},
      {"operand", {"Operand fetch  ", false}}, {"read", {"Fetch using EAR", false}},
      {"read.hi", {"Fetch msb @ EAR", false}}, {"read.lo", {"Fetch lsb @ EAR", false}},
      {"write", {"Store using EAR", true}},    {"write.hi", {"Store msb @ EAR", true}},
      {"write.lo", {"Store lsb @ EAR", true}}, {"push", {"Stack store    ", true}},
      {"push.lo", {"Stack store lsb", true}},  {"push.hi", {"Stack store msb", true}},
      {"pull", {"Stack read     ", false}},    {"pull.hi", {"Stack read msb ", false}},
      {"pull.lo", {"Stack read lsb ", false}}, {"null", {"Null Cycle     ", false}},
      {"dummypc", {"Dummy PC fetch ", false}}, {"dummysp", {"Dummy SP read  ", false}},
  };
  std::istringstream in{std::string(shortLine)};
  std::string cycle, addressText, valueText;
  in >> cycle >> addressText >> valueText;
  const auto found = kCycles.find(cycle);
  if (found == kCycles.end() || valueText.empty()) return "?? " + std::string(shortLine);
  const auto address = static_cast<unsigned>(std::stoul(addressText, nullptr, 16));
  const auto value = static_cast<unsigned>(std::stoul(valueText, nullptr, 16));
  const bool write = found->second.second;
  char text[64];
  std::snprintf(text, sizeof text, write ? "W 0x%04X 0x%02X to %s" : "R 0x%04X 0x%02X from %s",
                address, value, RegionName(address, write));
  return std::string(found->second.first) + text;
}

namespace {

std::string Hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "$%0*X", digits, value);
  return text;
}

void ExpectRegisters(const RegisterFile& actual, const RegisterFile& expected) {
  EXPECT_EQ(Hex(actual.A, 2), Hex(expected.A, 2)) << "A";
  EXPECT_EQ(Hex(actual.B, 2), Hex(expected.B, 2)) << "B";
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

void RunVector(const InstructionVector& v) {
  SCOPED_TRACE(v.name);
  Hc11Machine machine;
  RegisterFile start = machine.Registers();
  start.PC = kCodeAddress;
  ASSERT_TRUE(ApplyAssignments(start, v.before)) << v.before;
  SetRegisterFile(start);
  machine.Place(start.PC, v.code);
  for (const Bytes& m : v.memory) machine.Place(m.address, m.bytes);

  std::vector<std::uint8_t> expectedMemory(0x10000);
  for (std::uint32_t a = 0; a <= 0xFFFF; ++a) expectedMemory[a] = MemoryByte(a);
  for (const Bytes& w : v.written) {
    for (std::size_t i = 0; i < w.bytes.size(); ++i) {
      expectedMemory[(w.address + i) & 0xFFFF] = w.bytes[i];
    }
  }

  RegisterFile expected = machine.Registers();
  expected.PC = (start.PC + static_cast<std::uint32_t>(v.code.size())) & 0xFFFF;
  ASSERT_TRUE(ApplyAssignments(expected, v.after)) << v.after;

  const StepResult result = machine.Step();

  ExpectRegisters(machine.Registers(), expected);
  EXPECT_EQ(result.cycles, v.cycles) << "cycles";
  EXPECT_EQ(result.trace, v.trace) << "trace";
  EXPECT_EQ(result.simError, v.simError) << "SimError";
  if (!v.busLog.empty()) {
    std::vector<std::string> expectedLog;
    for (const char* line : v.busLog) expectedLog.push_back(ExpandBusLine(line));
    EXPECT_EQ(result.busLog, expectedLog) << "bus-cycle log";
  }
  // The register block holds the free-running counter, which every cycle moves.
  int differences = 0;
  for (std::uint32_t a = 0; a <= 0xFFFF && differences < 8; ++a) {
    if (a >= kIoStart && a <= kIoEnd) continue;
    const std::uint8_t actual = MemoryByte(a);
    if (actual != expectedMemory[a]) {
      ADD_FAILURE() << "memory " << Hex(a, 4) << " is " << Hex(actual, 2) << ", expected "
                    << Hex(expectedMemory[a], 2);
      ++differences;
    }
  }
}

}  // namespace hc11test
