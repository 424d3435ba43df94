// Whole 6808 programs against SDCC's 6808 simulator shc08: each program of data/shc08 is
// assembled with sdas6808 and linked to Intel hex, run by shc08 one step at a time and by the
// engine on the MC68HC08AB32 set-up. After every instruction both must hold the same A, H:X,
// SP, PC and CCR, and the engine must have spent the cycles that sdas6808 lists for the
// instruction (the manual's; shc08's own tick counts depart from them for about sixty opcodes);
// at the end RAM must be equal. Skipped when sdas6808, sdld6808 or shc08 is not installed.
//
// Where shc08 0.6.4 departs from the CPU08 manual in a register, kShc08Quirks names the opcode
// and the register: there the engine is held to the manual's rule and then takes shc08's value
// so that both runs go on together. The programs leave out what cannot be taken over like that:
// - DIV with a quotient above 255: the chip leaves A and H undefined and shc08 does otherwise
//   than the engine.
// - 16-bit index offsets that wrap past $FFFF: shc08 does not wrap the address.
// - WAIT and STOP: they need an interrupt or end the run; the engine's WAIT also charges its
//   stacking on the first execution.
// - The reset's I bit: shc08 leaves it clear, so every program begins with SEI.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/tables.h"
#include "hc08/hc08_tables.h"
#include "tests/engine/support/tool_runs.h"
#include "tests/hc08/support/hc08_machine.h"
#include "tests/hc08/support/shc08_runs.h"

namespace {

using hc08test::CpuState;
using hc08test::StateOf;
using hc08test::StateText;

constexpr std::uint32_t kRamFirst = 0x0050;
constexpr std::uint32_t kRamLast = 0x044F;
constexpr unsigned kMaxSteps = 16000;

enum Field : unsigned { kA = 1, kSp = 2, kCcr = 4 };

struct Shc08Quirk {
  unsigned opcode;  // page 2 as $9Exx
  unsigned fields;  // registers that shc08 leaves otherwise
  // The manual's rule for those registers; null where another test holds it.
  bool (*manualRule)(const CpuState& before, const CpuState& after);
};

bool FlagsKept(const CpuState& before, const CpuState& after) { return after.ccr == before.ccr; }
bool HighByteOfSpKept(const CpuState& before, const CpuState& after) {
  return after.sp == ((before.sp & 0xFF00) | 0xFF);
}
bool InterruptsMasked(const CpuState& before, const CpuState& after) {
  return after.ccr == (before.ccr | 0x08);
}

const Shc08Quirk kShc08Quirks[] = {
    // DBNZ changes no flag; shc08 sets N, Z and V from the decremented byte.
    {0x3B, kCcr, &FlagsKept},
    {0x4B, kCcr, &FlagsKept},
    {0x5B, kCcr, &FlagsKept},
    {0x6B, kCcr, &FlagsKept},
    {0x7B, kCcr, &FlagsKept},
    {0x9E6B, kCcr, &FlagsKept},
    // shc08 sets C but leaves A as it was ($9A stays $9A instead of $00); alu_test holds DAA to
    // the manual's table.
    {0x72, kA | kCcr, nullptr},
    // RSP only sets the low byte of SP; shc08 sets SP to $00FF.
    {0x9C, kSp, &HighByteOfSpKept},
    // SWI masks interrupts; shc08 enters the handler with I clear.
    {0x83, kCcr, &InterruptsMasked},
};

const Shc08Quirk* QuirkOf(unsigned opcode) {
  for (const Shc08Quirk& q : kShc08Quirks) {
    if (q.opcode == opcode) return &q;
  }
  return nullptr;
}

// The engine's registers where shc08 has other values, so that the runs go on together.
void TakeOver(hc08test::Hc08Machine& machine, unsigned fields, const CpuState& shc08) {
  char piece[16];
  std::string assignments;
  for (const auto& [field, format, value] :
       {std::tuple{kA, "A=$%02X ", shc08.a}, {kSp, "SP=$%04X ", shc08.sp},
        {kCcr, "CCR=$%02X ", shc08.ccr}}) {
    if ((fields & field) == 0) continue;
    std::snprintf(piece, sizeof piece, format, value);
    assignments += piece;
  }
  machine.SetRegisters(assignments);
}

CpuState Masked(CpuState state, unsigned fields) {
  if (fields & kA) state.a = 0;
  if (fields & kSp) state.sp = 0;
  if (fields & kCcr) state.ccr = 0;
  return state;
}

const char* const kPrograms[] = {"arith", "modes", "branches", "stack"};

class Shc08CompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"sdas6808", "sdld6808", "shc08"}) {
      if (!benchtest::HaveTool(tool)) {
        GTEST_SKIP() << tool << " (packages sdcc, sdcc-ucsim) is not installed";
      }
    }
    ASSERT_TRUE(dir_.isValid());
  }
  // data/shc08/NAME.s assembled and linked in the test's folder.
  void Assemble(const QString& name) {
    ASSERT_TRUE(QFile::copy(QString(MURGO_TEST_DATA) + "/shc08/" + name + ".s",
                            dir_.filePath(name + ".s")));
    ASSERT_EQ(hc08test::AssembleWithSdas(dir_.path(), name), "");
  }
  QTemporaryDir dir_;
};

class Shc08CompareProgramTest : public Shc08CompareTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(Shc08CompareProgramTest, EveryStepMatchesShc08) {
  const QString name = GetParam();
  ASSERT_NO_FATAL_FAILURE(Assemble(name));
  const auto image = hc08test::ReadIntelHex(benchtest::ReadText(dir_.filePath(name + ".ihx")));
  ASSERT_TRUE(image.has_value());

  hc08test::Shc08Plan plan;
  plan.steps = kMaxSteps + 1;  // the first step only loads the reset vector
  plan.first = kRamFirst;
  plan.last = kRamLast;
  std::string error;
  const hc08test::Shc08Result theirs = hc08test::RunShc08(dir_.path(), name, plan, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(theirs.steps.size(), kMaxSteps);

  const std::map<unsigned, int> cycles =
      hc08test::ListedCycles(benchtest::ReadText(dir_.filePath(name + ".lst")));
  hc08test::Hc08Machine machine(hc08test::Bench::kAB32);
  hc08test::PlaceImage(machine, *image);
  // Until a step leaves PC where it was: the final self-branch.
  std::map<unsigned, std::string> otherCycles;  // the first step of each opcode
  std::size_t k = 0;
  for (bool done = false; !done && k < kMaxSteps; ++k) {
    const CpuState before = StateOf(machine.Registers());
    const benchtest::StepResult step = machine.Step();
    const RegisterFile registers = machine.Registers();
    const CpuState ours = StateOf(registers);
    const hc08test::Shc08Step& shc08 = theirs.steps[k];
    done = ours.pc == before.pc;
    char where[64];
    std::snprintf(where, sizeof where, "step %zu, opcode $%02X at $%04X", k + 1, registers.IR,
                  before.pc);
    ASSERT_EQ(step.simError, "") << where;

    const Shc08Quirk* quirk = QuirkOf(registers.IR);
    const unsigned fields = quirk != nullptr ? quirk->fields : 0;
    ASSERT_EQ(StateText(Masked(ours, fields)), StateText(Masked(shc08.state, fields)))
        << where << "\n ours:  " << StateText(ours) << "\n shc08: " << StateText(shc08.state);
    if (quirk != nullptr && quirk->manualRule != nullptr) {
      EXPECT_TRUE(quirk->manualRule(before, ours)) << where << "\n before: " << StateText(before)
                                                   << "\n after:  " << StateText(ours);
    }
    if (fields != 0) TakeOver(machine, fields, shc08.state);
    // shc08's ticks depart from the manual for about sixty opcodes (STA ,X takes 3, RTS 6):
    // the engine is held to the cycles that sdas6808 lists, which are the manual's.
    const auto listed = cycles.find(registers.IR);
    const int expected = listed != cycles.end() ? listed->second : shc08.ticks;
    if (static_cast<int>(step.cycles) != expected) {
      otherCycles.try_emplace(registers.IR, std::string(where) + ": " +
                                                std::to_string(step.cycles) + " cycles, not " +
                                                std::to_string(expected));
    }
  }
  for (const auto& [opcode, text] : otherCycles) ADD_FAILURE() << text;
  ASSERT_LT(k, kMaxSteps) << "the program never reached its final self-branch";

  std::vector<std::uint8_t> ram;
  for (std::uint32_t a = kRamFirst; a <= kRamLast; ++a) ram.push_back(ReadRamRaw(a));
  hc08test::ExpectSameMemory(ram, theirs.memory, kRamFirst);
}

INSTANTIATE_TEST_SUITE_P(Programs, Shc08CompareProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param); });

// Every opcode of the instruction records stands in some program, but WAIT and STOP.
TEST_F(Shc08CompareTest, TheProgramsTogetherHoldEveryOpcodeButWaitAndStop) {
  std::set<unsigned> listed;
  for (const char* name : kPrograms) {
    ASSERT_NO_FATAL_FAILURE(Assemble(name));
    for (const auto& [opcode, cycles] :
         hc08test::ListedCycles(benchtest::ReadText(dir_.filePath(QString(name) + ".lst")))) {
      listed.insert(opcode);
    }
  }
  ResetEngineState();
  Hc08BuildTables();
  std::set<unsigned> missing;
  for (std::uint32_t k = 1; k < GetInstructionCount(); ++k) {  // slot 0 is the placeholder
    const InstructionRecord r = GetInstructionRecord(k);
    const unsigned opcode = r.opcodeLength == 2 ? r.opcode[0] * 256u + r.opcode[1] : r.opcode[0];
    if (listed.count(opcode) == 0) missing.insert(opcode);
  }
  EXPECT_EQ(missing, (std::set<unsigned>{0x8E, 0x8F}));
}

}  // namespace
