/*
 * Tests how the engine chooses, enters and returns from interrupts. The tests write request flags
 * and vectors straight into the shared interrupt state, set or recompute the pending summary, and
 * then call ServePendingInterrupt or let ExecuteInstruction do the entry. The program counter
 * tells which handler was reached; stack bytes, cycles and error text show how. Entry leaves the
 * request set, so a handler has to clear it and have the summary recomputed. Each test builds its
 * machine anew because the state is global.
 */
#include "engine/interrupts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "engine/time_base.h"
#include "tests/engine/support/step_machine.h"

namespace {

using steptest::Load;
using steptest::LoadWord;
using steptest::Peek;

// Returns a reference, so assignments through it change the engine's live state.
InterruptsState& Irq() { return Engine().interrupts; }

// --- Priority ---------------------------------------------------------------------------------

struct Source {
  std::string name;
  // Leaves interruptPending alone; the caller has to run UpdateInterruptPending before the request
  // can be served.
  std::function<void(std::uint32_t vector)> raise;  // request and vector
  bool fixedVector = false;                         // IRQ: always $FFF2
};

// The order of the entries is the expected priority, highest first, and the tests use the index as
// the rank. All output compare channels come before the first input capture channel.
std::vector<Source> SourcesInPriorityOrder() {
  std::vector<Source> sources;
  sources.push_back({"rti", [](std::uint32_t v) {
                       Irq().rtiRequest = 1;
                       Irq().rtiVector = v;
                     }});
  for (std::size_t ch = 0; ch < kTimerChannels; ++ch) {
    // The channel is captured by value because the function is called long after the loop variable
    // is gone.
    sources.push_back({"oc" + std::to_string(ch), [ch](std::uint32_t v) {
                         Irq().ocRequest[ch] = 1;
                         Irq().ocVector[ch] = v;
                       }});
  }
  for (std::size_t ch = 0; ch < kTimerChannels; ++ch) {
    sources.push_back({"ic" + std::to_string(ch), [ch](std::uint32_t v) {
                         Irq().icRequest[ch] = 1;
                         Irq().icVector[ch] = v;
                       }});
  }
  for (std::size_t group = 0; group < kKeyWakeupGroups; ++group) {
    sources.push_back({"kwu" + std::to_string(group), [group](std::uint32_t v) {
                         // Uses a different pin in each group, pin 7 for group 0 and pin 6 for
                         // group 1, so a single request on whichever pin must be enough to raise
                         // its group.
                         Irq().keyWakeupRequest[group][7 - group] = 1;
                         Irq().keyWakeupVector[group] = v;
                       }});
  }
  sources.push_back({"irq", [](std::uint32_t) { Irq().irqRequest = 1; }, true});
  sources.push_back({"timer overflow", [](std::uint32_t v) {
                       Irq().timerOverflowRequest = 1;
                       Irq().timerOverflowVector = v;
                     }});
  sources.push_back({"sci receive", [](std::uint32_t v) {
                       Irq().sciRxRequest = 1;
                       Irq().receiveVector = v;
                     }});
  sources.push_back({"sci transmit", [](std::uint32_t v) {
                       Irq().sciTxRequest = 1;
                       Irq().transmitVector = v;
                     }});
  return sources;
}

class InterruptTest : public ::testing::Test {
 protected:
  void SetUp() override { steptest::SetUpCpu12Machine(); }
};

TEST_F(InterruptTest, TheFirstPendingSourceInPriorityOrderIsServed) {
  const std::vector<Source> sources = SourcesInPriorityOrder();
  // One RTI, an output compare and an input capture per timer channel, one entry per key wakeup
  // group and four more have to add up to this.
  ASSERT_EQ(sources.size(), 25u);
  for (std::size_t first = 0; first < sources.size(); ++first) {
    // Clears the requests of the previous round, which are still set after its entry.
    steptest::SetUpCpu12Machine();
    // Every source from `first` on requests, each with its own vector and handler.
    for (std::size_t i = first; i < sources.size(); ++i) {
      // Vectors are two bytes wide, hence the step of 2. The highest index, 24, gives $FFB0, which
      // stays clear of the fixed IRQ vector. Handler addresses differ by one, so with first at 3
      // the program counter must end at $6003.
      const std::uint32_t vector = sources[i].fixedVector ? kIrqVector : 0xFF80 + 2 * i;
      sources[i].raise(vector);
      LoadWord(vector, static_cast<std::uint16_t>(0x6000 + i));
    }
    UpdateInterruptPending();
    ASSERT_EQ(IsInterruptPending(), 1u) << sources[first].name;
    EXPECT_EQ(ServePendingInterrupt(), 1u) << sources[first].name;
    EXPECT_EQ(GetRegPC(), 0x6000 + first) << sources[first].name;
    EXPECT_EQ(HasSimError(), 0u) << sources[first].name << ": " << GetSimError();
  }
}

TEST_F(InterruptTest, UpdateInterruptPendingFollowsEveryRequest) {
  const std::vector<Source> sources = SourcesInPriorityOrder();
  for (const Source& source : sources) {
    steptest::SetUpCpu12Machine();
    UpdateInterruptPending();
    EXPECT_EQ(IsInterruptPending(), 0u);
    source.raise(0xFF80);
    // Makes sure that a 1 seen below can only come from the recomputation.
    Irq().interruptPending = 0;
    UpdateInterruptPending();
    EXPECT_EQ(IsInterruptPending(), 1u) << source.name;
  }
}

TEST_F(InterruptTest, ClearedKeyWakeupGroupLetsLowerSourcesBeServed) {
  Irq().keyWakeupRequest[3][2] = 1;  // port P, pin 2
  // The group summary and the overall summary are set by hand here, as no recomputation runs
  // before the first entry. The group's vector is not set either, so the entry through $FF8E
  // relies on the value the machine starts with.
  Irq().keyWakeupPending[3] = 1;
  Irq().sciRxRequest = 1;
  Irq().receiveVector = 0xFFD6;
  Irq().interruptPending = 1;
  LoadWord(0xFF8E, 0x6100);
  LoadWord(0xFFD6, 0x6200);
  ServePendingInterrupt();
  EXPECT_EQ(GetRegPC(), 0x6100u);

  Irq().keyWakeupRequest[3][2] = 0;  // what the port P flag write does
  // Recomputes both levels: the group's summary falls to 0, while the overall one stays 1 because
  // the SCI receive request is still there.
  UpdateInterruptPending();
  EXPECT_EQ(Irq().keyWakeupPending[3], 0u);
  EXPECT_EQ(IsInterruptPending(), 1u);
  SetRegCCR(0);
  ServePendingInterrupt();
  EXPECT_EQ(GetRegPC(), 0x6200u);
}

TEST_F(InterruptTest, NothingIsTakenWhileIIsSetOrNothingIsPending) {
  Irq().timerOverflowRequest = 1;
  Irq().timerOverflowVector = 0xFFDE;
  // Gives the vector a real handler, so an interrupt taken by mistake would show as $6000 in the
  // program counter.
  LoadWord(0xFFDE, 0x6000);
  SetRegPC(0x4000);
  EXPECT_EQ(ServePendingInterrupt(), 0u);  // interruptPending not set
  Irq().interruptPending = 1;
  SetRegCCR(0x10);
  EXPECT_EQ(ServePendingInterrupt(), 0u);
  EXPECT_EQ(GetRegPC(), 0x4000u);
  // An unchanged stack pointer shows that no frame was pushed either.
  EXPECT_EQ(GetRegSP(), steptest::kStackTop);
}

TEST_F(InterruptTest, ClearingIThroughAnInstructionLetsTheNextStepTakeThePendingRequest) {
  Load(0x4000, {0x10, 0xA7});  // cli; nop
  Load(0x6000, {0xA7});        // handler: nop
  LoadWord(0xFFDE, 0x6000);
  SetRegPC(0x4000);
  SetRegCCR(0x10);
  Irq().timerOverflowRequest = 1;
  Irq().timerOverflowVector = 0xFFDE;
  Irq().interruptPending = 1;

  EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(GetRegPC(), 0x4001u);  // cli executed, nothing taken
  // The pending check comes before the fetch, so the nop at $4001 is not executed in this step.
  EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(GetRegPC(), 0x6001u);  // entry and the handler's first instruction in one step
  EXPECT_EQ(GetRegCCR() & 0x10, 0x10);
  // Taking the interrupt does not clear its request.
  EXPECT_EQ(Irq().timerOverflowRequest, 1u);
}

TEST_F(InterruptTest, PendingSummaryWithoutASourceIsASimulatorError) {
  Load(0x4000, {0xA7});
  SetRegPC(0x4000);
  // The summary promises at least one request. With none set, the step reports an error, returns 0
  // and leaves the instruction at $4000 unexecuted.
  Irq().interruptPending = 1;
  EXPECT_EQ(ExecuteInstruction(), 0u);
  EXPECT_EQ(GetSimError(), "Simulator error in interrupt system??");
  EXPECT_EQ(GetRegPC(), 0x4000u);
}

// A clearing register at $0100: bits 0, 1, 2 of the value written clear the RTI, output
// compare 3 and SCI receive requests, as the chips' flag registers do.
std::uint32_t WriteTestFlags(std::uint32_t address, std::uint8_t value) {
  if (value & 1) Irq().rtiRequest = 0;
  if (value & 2) Irq().ocRequest[3] = 0;
  if (value & 4) Irq().sciRxRequest = 0;
  // Without this the summary would stay 1 after the last request is cleared, and the next step
  // would end in the simulator error for a summary without a source.
  UpdateInterruptPending();
  return WriteIO(address, value);
}

TEST_F(InterruptTest, HandlersThatClearTheirFlagsAreServedInPriorityOrder) {
  // Only writes get the special handler; reads of $0100 keep the ordinary one.
  SetIoHandler(0x0100, IoHandlerPair{ReadIO, WriteTestFlags});
  Load(0x4000, {0xA7, 0xA7, 0xA7, 0xA7});
  const std::pair<std::uint16_t, std::uint8_t> handlers[] = {
      {0x6000, 0x01}, {0x6100, 0x02}, {0x6200, 0x04}};
  for (auto [address, bit] : handlers) {
    Load(address, {0x86, bit, 0x7A, 0x01, 0x00, 0x0B});  // ldaa #bit; staa $0100; rti
  }
  Irq().rtiRequest = 1;
  Irq().rtiVector = 0xFFF0;
  Irq().ocRequest[3] = 1;
  Irq().ocVector[3] = 0xFFE8;
  Irq().sciRxRequest = 1;
  Irq().receiveVector = 0xFFD6;
  Irq().interruptPending = 1;
  LoadWord(0xFFF0, 0x6000);
  LoadWord(0xFFE8, 0x6100);
  LoadWord(0xFFD6, 0x6200);
  SetRegPC(0x4000);

  std::vector<std::uint32_t> entries;  // handlers entered, in order
  // Each handler takes three steps (entry and ldaa, staa, rti); then one main instruction.
  for (int step = 0; step < 10; ++step) {
    ExecuteInstruction();
    // The two-byte ldaa leaves the counter at handler start plus 2, for example $6102, in the step
    // that enters a handler. After staa it ends in 05 and after rti it is back below $6000, so
    // each entry is recorded once.
    if (GetRegPC() >= 0x6000 && (GetRegPC() & 0xFF) == 0x02) entries.push_back(GetRegPC() - 2);
  }
  EXPECT_EQ(entries, (std::vector<std::uint32_t>{0x6000, 0x6100, 0x6200}));
  EXPECT_EQ(IsInterruptPending(), 0u);
  EXPECT_EQ(GetRegPC(), 0x4001u);  // back in the main program, one instruction on
  // Every frame pushed on entry was pulled again by its rti.
  EXPECT_EQ(GetRegSP(), steptest::kStackTop);
}

// --- Stack frames -----------------------------------------------------------------------------

struct FrameCase {
  const char* name;
  std::uint32_t code;
  std::uint32_t ioStart, ioEnd;  // register block
  std::uint32_t sp;
  // The interrupt mask bit must be clear here or the request would not be served. That bit is $10
  // in the Cpu12 and Hc11 rows and $08 in the Hc08 and Hc05 rows, as the value after entry shows.
  std::uint8_t ccrBefore;
  std::uint8_t ccrAfter;
  // Address and expected byte for each stacked position. The wait test uses the same addresses to
  // check that nothing was written.
  std::vector<std::pair<std::uint32_t, std::uint8_t>> stacked;
  std::uint32_t spAfter;
  std::uint32_t cycles;
  // Cost of an entry that finds its frame already stacked, so it is lower than the full cost: 3
  // instead of 9 for Cpu12.
  std::uint32_t cyclesAfterWait;
};

class StackFrameTest : public ::testing::TestWithParam<FrameCase> {
 protected:
  void SetUpMachine(const FrameCase& c) {
    steptest::SetUpCpu12Machine();
    SetMicrocomputer(c.code);
    SetIORange(c.ioStart, c.ioEnd);
    SetRamRange(0x0000, 0x3FFF);
    InitIoHandlers();
    // The wait test expects zeros where a frame would lie, so the stack area must start out
    // cleared.
    ClearRam();
    SetRegCCR(c.ccrBefore);
    SetRegSP(c.sp);
    // Every byte loaded into the registers from here on is different, so a swapped byte or a wrong
    // register shows up in the frame.
    SetRegPC(0x4321);
    SetRegY(0x1122);
    SetRegX(0x3344);
    SetRegA(0x55);
    SetRegB(0x66);
    // No row expects $77 on the stack. The Hc08 frame is five bytes long and holds only the low
    // byte of X, $44.
    SetRegH(0x77);
    Irq().rtiRequest = 1;
    Irq().rtiVector = 0xFFF0;
    Irq().interruptPending = 1;
    LoadWord(0xFFF0, 0x6000);
  }
};

TEST_P(StackFrameTest, EntryStacksTheFamilysFrameAndChargesItsCycles) {
  const FrameCase& c = GetParam();
  SetUpMachine(c);
  ASSERT_EQ(ServePendingInterrupt(), 1u);
  for (auto [address, value] : c.stacked) {
    EXPECT_EQ(Peek(address), value) << std::hex << "at $" << address;
  }
  EXPECT_EQ(GetRegSP(), c.spAfter);
  // The mask is set after the old value is stacked: Hc11 pushes $01 and continues with $11.
  EXPECT_EQ(GetRegCCR(), c.ccrAfter);
  EXPECT_EQ(GetInterruptsEnabled(), 0u);
  EXPECT_EQ(GetCycleCounter(), c.cycles);
  EXPECT_EQ(GetRegEAR(), 0xFFF0u);
  EXPECT_EQ(GetRegPC(), 0x6000u);
  EXPECT_EQ(HasSimError(), 0u) << GetSimError();
}

TEST_P(StackFrameTest, AfterAWaitTheEntryStacksNothing) {
  const FrameCase& c = GetParam();
  SetUpMachine(c);
  // Tells the entry that a wait has already put the registers on the stack, so it must not push
  // them twice.
  SetWaitStacked(1);
  ASSERT_EQ(ServePendingInterrupt(), 1u);
  for (auto [address, value] : c.stacked) EXPECT_EQ(Peek(address), 0) << std::hex << address;
  EXPECT_EQ(GetRegSP(), c.sp);
  EXPECT_EQ(GetRegCCR(), c.ccrAfter);
  EXPECT_EQ(GetCycleCounter(), c.cyclesAfterWait);
  // The entry uses the flag up, so the next interrupt stacks a full frame again.
  EXPECT_EQ(IsWaitStacked(), 0u);
  EXPECT_EQ(GetRegPC(), 0x6000u);
}

// The Cpu12 stack pointer addresses the last byte pushed: from $0C00 the first byte goes to $0BFF
// and nine bytes end at $0BF7. In the other rows it addresses the next free byte, so the first
// byte goes to $00FF itself; nine bytes leave $00F6 for Hc11, five leave $00FA for Hc08 and Hc05.
INSTANTIATE_TEST_SUITE_P(
    Families, StackFrameTest,
    ::testing::Values(
        FrameCase{"Cpu12",
                  812,
                  0x0000,
                  0x01FF,
                  0x0C00,
                  0x00,
                  0x10,
                  {{0x0BFE, 0x43},
                   {0x0BFF, 0x21},
                   {0x0BFC, 0x11},
                   {0x0BFD, 0x22},
                   {0x0BFA, 0x33},
                   {0x0BFB, 0x44},
                   {0x0BF9, 0x55},
                   {0x0BF8, 0x66},
                   {0x0BF7, 0x00}},
                  0x0BF7,
                  9,
                  3},
        FrameCase{"Hc11",
                  11,
                  0x1000,
                  0x103F,
                  0x00FF,
                  0x01,
                  0x11,
                  {{0x00FE, 0x43},
                   {0x00FF, 0x21},
                   {0x00FC, 0x11},
                   {0x00FD, 0x22},
                   {0x00FA, 0x33},
                   {0x00FB, 0x44},
                   {0x00F9, 0x55},
                   {0x00F8, 0x66},
                   {0x00F7, 0x01}},
                  0x00F6,
                  14,
                  6},
        FrameCase{"Hc08",
                  8,
                  0x1000,
                  0x103F,
                  0x00FF,
                  0x60,
                  0x68,
                  {{0x00FE, 0x43}, {0x00FF, 0x21}, {0x00FD, 0x44}, {0x00FC, 0x55}, {0x00FB, 0x60}},
                  0x00FA,
                  12,
                  6},
        FrameCase{"Hc05",
                  5,
                  0x1000,
                  0x103F,
                  0x00FF,
                  0xE0,
                  0xE8,
                  {{0x00FE, 0x43}, {0x00FF, 0x21}, {0x00FD, 0x44}, {0x00FC, 0x55}, {0x00FB, 0xE0}},
                  0x00FA,
                  8,
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterruptEntryTest, AStackWriteWarningStaysPendingAndStopsTheStepBeforeTheHandler) {
  steptest::SetUpCpu12Machine();
  SetMicrocomputer(11);
  SetIORange(0x1000, 0x103F);
  InitIoHandlers();
  Load(0x6000, {0xA7});
  LoadWord(0xFFF0, 0x6000);
  SetRegCCR(0);
  SetRegSP(0x5000);  // in ROM
  SetRegPC(0x4321);
  Irq().rtiRequest = 1;
  Irq().rtiVector = 0xFFF0;
  Irq().interruptPending = 1;

  // The result is 0 although the entry was carried out, because the warning raised while stacking
  // ends the step.
  EXPECT_EQ(ExecuteInstruction(), 0u);
  // The last refused write (CCR at $4FF8) is reported with its class: the run loop's options
  // decide about it, the entry itself did complete.
  EXPECT_EQ(GetSimError(), "2Write to ROM address 0x4FF8.\n");
  // The handler's nop has not run, or the counter would read $6001.
  EXPECT_EQ(GetRegPC(), 0x6000u);
  // The pointer moves down by nine even though the writes were refused: $5000 minus 9 is $4FF7.
  EXPECT_EQ(GetRegSP(), 0x4FF7u);
}

}  // namespace
