// CPU12 programs talking to the terminal through SCI0: one prints "Hello", one echoes the keys
// typed in the terminal window. Both run through the engine's step in simulated time, with the
// terminal wired as the I/O-device window wires it (TxD on PS1, RxD on PS0, 9600 baud).
//
// The bytes were made with the GNU assembler for the 68HC12 (binutils-m68hc1x):
//   m68hc11-as -m68hc12 --defsym BASE=0xC8 -o hello.o hello.s    (BASE=0xC0 for the HC12)
//   m68hc11-ld -m m68hc12elf -T ram.ld -o hello.elf hello.o       (ram.ld: .text at $0800)
//   m68hc11-objcopy -O binary -j .text hello.elf hello.bin
// from these sources (BDH = BASE, BDL = BASE+1, CR2 = BASE+3, SR1 = BASE+4, DRL = BASE+7):
//
//   hello.s                                  echo.s
//   start: lds   #0x0BF0                     start: movb  #0,BDH
//          movb  #0,BDH                             movb  #52,BDL     ; 9600 baud
//          movb  #52,BDL      ; 9600 baud           movb  #0x0C,CR2   ; TE, RE
//          movb  #0x0C,CR2    ; TE, RE       key:   brclr SR1,#0x20,key   ; RDRF
//          ldx   #msg                               ldaa  DRL
//   next:  ldaa  1,x+                        wait:  brclr SR1,#0x80,wait  ; TDRE
//          beq   done                               staa  DRL
//   wait:  brclr SR1,#0x80,wait  ; TDRE             bra   key
//          staa  DRL
//          bra   next
//   done:  brclr SR1,#0x40,done  ; TC
//   idle:  bra   idle
//   msg:   .ascii "Hello"
//          .byte 0
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_setup.h"
#include "cpu12/cpu12_state.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "engine/time_base.h"
#include "output/window_roles.h"
#include "platform/document.h"
#include "platform/rich_edit_view.h"

namespace {

constexpr std::uint32_t kCodeStart = 0x0800;
constexpr std::uint32_t kHelloIdle = 0x0828;
constexpr std::uint32_t kFrameCycles = 10 * 52 * 16;  // ten bits at SBR 52

const std::vector<std::uint8_t> kHelloS12 = {
    0xcf, 0x0b, 0xf0, 0x18, 0x0b, 0x00, 0x00, 0xc8, 0x18, 0x0b, 0x34, 0x00, 0xc9, 0x18, 0x0b, 0x0c,
    0x00, 0xcb, 0xce, 0x08, 0x2a, 0xa6, 0x30, 0x27, 0x0a, 0x1f, 0x00, 0xcc, 0x80, 0xfb, 0x7a, 0x00,
    0xcf, 0x20, 0xf2, 0x1f, 0x00, 0xcc, 0x40, 0xfb, 0x20, 0xfe, 0x48, 0x65, 0x6c, 0x6c, 0x6f, 0x00};
const std::vector<std::uint8_t> kHelloHc12 = {
    0xcf, 0x0b, 0xf0, 0x18, 0x0b, 0x00, 0x00, 0xc0, 0x18, 0x0b, 0x34, 0x00, 0xc1, 0x18, 0x0b, 0x0c,
    0x00, 0xc3, 0xce, 0x08, 0x2a, 0xa6, 0x30, 0x27, 0x0a, 0x1f, 0x00, 0xc4, 0x80, 0xfb, 0x7a, 0x00,
    0xc7, 0x20, 0xf2, 0x1f, 0x00, 0xc4, 0x40, 0xfb, 0x20, 0xfe, 0x48, 0x65, 0x6c, 0x6c, 0x6f, 0x00};
const std::vector<std::uint8_t> kEchoS12 = {0x18, 0x0b, 0x00, 0x00, 0xc8, 0x18, 0x0b, 0x34, 0x00,
                                            0xc9, 0x18, 0x0b, 0x0c, 0x00, 0xcb, 0x1f, 0x00, 0xcc,
                                            0x20, 0xfb, 0xb6, 0x00, 0xcf, 0x1f, 0x00, 0xcc, 0x80,
                                            0xfb, 0x7a, 0x00, 0xcf, 0x20, 0xee};
const std::vector<std::uint8_t> kEchoHc12 = {0x18, 0x0b, 0x00, 0x00, 0xc0, 0x18, 0x0b, 0x34, 0x00,
                                             0xc1, 0x18, 0x0b, 0x0c, 0x00, 0xc3, 0x1f, 0x00, 0xc4,
                                             0x20, 0xfb, 0xb6, 0x00, 0xc7, 0x1f, 0x00, 0xc4, 0x80,
                                             0xfb, 0x7a, 0x00, 0xc7, 0x20, 0xee};

struct Part {
  const char* name;
  std::uint32_t code;
  std::uint32_t portS;
  const std::vector<std::uint8_t>* hello;
  const std::vector<std::uint8_t>* echo;
};

class SciProgramTest : public ::testing::TestWithParam<Part> {
 protected:
  void SetUp() override {
    ResetEngineState();
    ResetCpu12State();
    ResetCpu12DerivativeState();
    SetBuilderFaultsAbort(false);
    Cpu12SetupDerivative(GetParam().code);
    terminalDoc.AddView(&terminal);
    RegisterTerminalView(&terminalDoc);
    // As the I/O-device window attaches the CRT: transmit pin, receive pin, rate.
    SetTerminalBaud(9600);
    SetTerminalTxD(1, GetParam().portS, 0x02);
    SetTerminalRxD(1, GetParam().portS, 0x01);
    ResetSimulation();
  }
  void TearDown() override {
    UnregisterTerminalView(nullptr);
    terminalDoc.RemoveView(&terminal);
  }

  static void Load(const std::vector<std::uint8_t>& program) {
    for (std::size_t i = 0; i < program.size(); ++i) {
      StoreRam(kCodeStart + static_cast<std::uint32_t>(i), program[i]);
    }
    SetRegPC(kCodeStart);
  }
  // One step; fails the test on any report.
  static void Step() {
    ExecuteInstruction();
    ASSERT_EQ(GetSimError(), "") << "at PC " << GetRegPC();
  }
  std::string Text() const { return terminal.GetText(); }

  platform::Document terminalDoc;
  platform::RichEditView terminal;
};

TEST_P(SciProgramTest, HelloReachesTheTerminalOneFrameAfterAnother) {
  Load(*GetParam().hello);
  std::vector<std::uint32_t> shownAt;
  for (int steps = 0; steps < 100000 && GetRegPC() != kHelloIdle; ++steps) {
    const std::size_t before = Text().size();
    ASSERT_NO_FATAL_FAILURE(Step());
    if (Text().size() != before) shownAt.push_back(GetCycleCounter());
  }
  EXPECT_EQ(GetRegPC(), kHelloIdle) << "the program waits for TC at the end";
  EXPECT_EQ(Text(), "Hello");
  ASSERT_EQ(shownAt.size(), 5u);
  // Each character needs a whole frame of simulated time; the waiting byte follows at once, so
  // the characters are shown one frame apart (within the instruction that saw it happen).
  EXPECT_GE(shownAt[0], kFrameCycles);
  for (std::size_t i = 1; i < shownAt.size(); ++i) {
    EXPECT_GE(shownAt[i] - shownAt[i - 1] + 8, kFrameCycles) << i;
    EXPECT_LE(shownAt[i] - shownAt[i - 1], kFrameCycles + 8) << i;
  }
  EXPECT_EQ(GetSciRatesMatch(), 1u);
}

TEST_P(SciProgramTest, TypedKeysAreEchoed) {
  Load(*GetParam().echo);
  for (int i = 0; i < 50; ++i) ASSERT_NO_FATAL_FAILURE(Step());
  const auto runUntil = [this](const std::string& wanted) {
    for (int steps = 0; steps < 200000 && Text() != wanted; ++steps) {
      ASSERT_NO_FATAL_FAILURE(Step());
    }
  };
  const std::uint32_t typedAt = GetCycleCounter();
  for (char c : std::string("hi!")) ASSERT_EQ(TerminalKey(static_cast<std::uint8_t>(c)), 1u);
  ASSERT_NO_FATAL_FAILURE(runUntil("h"));
  EXPECT_GE(GetCycleCounter() - typedAt, 2 * kFrameCycles) << "in and out again";
  ASSERT_NO_FATAL_FAILURE(runUntil("hi!"));
  EXPECT_EQ(Text(), "hi!");
  TerminalKey(13);
  ASSERT_NO_FATAL_FAILURE(runUntil("hi!\n"));
  EXPECT_EQ(Text(), "hi!\n");
  for (int i = 0; i < 5000; ++i) ASSERT_NO_FATAL_FAILURE(Step());
  EXPECT_EQ(Text(), "hi!\n") << "nothing more without keys";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SciProgramTest,
    ::testing::Values(Part{"MC9S12DP512", kMc9s12dp512, 0x0248, &kHelloS12, &kEchoS12},
                      Part{"MC68HC812A4", kMc68hc812a4, 0x00D6, &kHelloHc12, &kEchoHc12}),
    [](const auto& info) { return std::string(info.param.name); });

// With no terminal attached the MC9S12DP512's model uses SCI0's own status register, so a
// program waiting for TDRE there goes on (its bytes are lost, which it is told).
TEST(SciProgramWithoutTerminal, PollingSci0DoesNotHang) {
  ResetEngineState();
  ResetCpu12State();
  ResetCpu12DerivativeState();
  SetBuilderFaultsAbort(false);
  Cpu12SetupDerivative(kMc9s12dp512);
  ResetSimulation();
  for (std::size_t i = 0; i < kHelloS12.size(); ++i) {
    StoreRam(kCodeStart + static_cast<std::uint32_t>(i), kHelloS12[i]);
  }
  SetRegPC(kCodeStart);
  std::vector<std::string> reports;
  constexpr std::uint32_t kHelloDone = 0x0823;  // past the last TDRE wait
  for (int steps = 0; steps < 1000 && GetRegPC() != kHelloDone; ++steps) {
    ExecuteInstruction();
    if (HasSimError()) reports.push_back(GetSimError());
    ClearSimError();
  }
  EXPECT_EQ(GetRegPC(), kHelloDone);
  ASSERT_EQ(reports.size(), 5u);
  EXPECT_EQ(reports[0], "Lost data, write to TDR when no hardware is connected to TxD");
}

}  // namespace
