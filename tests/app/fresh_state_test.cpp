// The machine, the assembler and the microcomputer document are made twice in one process, with
// different derivatives: nothing of the first survives into the second.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/board_access.h"
#include "app/run_loop.h"
#include "assembler/assembler_state.h"
#include "assembler/s19_output.h"
#include "assembler/symbol_table.h"
#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_state.h"
#include "engine/chip_description.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "tests/app/support/uc_bench.h"

namespace {

namespace fs = std::filesystem;

class FreshState : public uctest::UcBench {};

TEST_F(FreshState, ASecondMachineSeesNothingOfTheFirst) {
  const fs::path dir = fs::path(testing::TempDir()) / "fresh_state";
  fs::create_directories(dir);

  // First: an MC68HC812A4 with an S19 file half written, a symbol, CPU12 latches and a
  // document's Open S19 dialog.
  CUCDoc& first = NewDoc();
  first.SelectDerivative(kMc68hc812a4);
  ASSERT_EQ(Chip().code, static_cast<std::uint32_t>(kMc68hc812a4));
  SetS19Target(nullptr, (dir / "first.").string());
  ASSERT_EQ(OpenS19(), 1u);
  S19PutByte(0x0800, 0x86);
  DefineSymbol("FIRSTONLY", 0x1234);
  Cpu12().indirectPointerAddress = 0x2010;
  Cpu12().programPage = 7;
  Cpu12Derivative().portLatch[kCpu12PortT] = 0x55;
  Cpu12Derivative().counterLatch = 0x12;
  first.ChooseS19File = [] { return std::string("/nowhere.s19"); };

  // Second: everything made again, an MC9S12DP512 this time.
  TearDown();
  SetUp();
  CUCDoc& second = NewDoc();
  second.SelectDerivative(kMc9s12dp512);

  EXPECT_EQ(GetMicrocomputer(), static_cast<std::uint32_t>(kMc9s12dp512));
  EXPECT_EQ(Chip().code, static_cast<std::uint32_t>(kMc9s12dp512));
  EXPECT_EQ(Chip().timer.counterHigh, 0x0044u);
  EXPECT_FALSE(Assembler().s19Writer.file.IsOpen());
  EXPECT_EQ(Assembler().s19Writer.nextAddress, kNoRecordPending);
  EXPECT_EQ(IsS19FileOpen(), 0u);
  std::uint32_t value = 0;
  EXPECT_EQ(LookupSymbol("FIRSTONLY", value), 0u);
  EXPECT_EQ(Cpu12().indirectPointerAddress, 0u);
  EXPECT_EQ(Cpu12().programPage, 0u);
  EXPECT_EQ(Cpu12Derivative().portLatch[kCpu12PortT], 0u);
  EXPECT_EQ(Cpu12Derivative().counterLatch, kCpu12CounterLatchEmpty);
  EXPECT_FALSE(second.ChooseS19File);

  // The first S19 file was abandoned with the first assembler: nothing holds it any more, and
  // neither it nor its temporary file is left.
  EXPECT_FALSE(fs::exists(dir / "first.s19"));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_NE(entry.path().filename().string().rfind(".murgo-tmp-", 0), 0u) << entry.path();
  fs::remove_all(dir);
}

}  // namespace

namespace {

// A document drives the link it was given; one made without a link holds a fresh one of its own,
// and the front end outside the document reaches the open document's link.
TEST(FreshBoardLink, EachDocumentDrivesItsOwnLink) {
  NoBoardLink given;
  given.SetComPort(3);
  given.SetLastBoardPoll(500);
  CUCDoc withLink(given);
  EXPECT_EQ(&withLink.Board(), &given);
  {
    CUCDoc first;
    first.Board().SetComPort(4);
    first.Board().SetLastBoardPoll(700);
  }
  CUCDoc second;
  EXPECT_EQ(second.Board().GetComPort(), 0u);
  EXPECT_EQ(second.Board().GetLastBoardPoll(), 0u);
  EXPECT_EQ(OpenBoardLink(), nullptr);
  RegisterUCDoc(&withLink);
  EXPECT_EQ(OpenBoardLink(), &given);
  EXPECT_EQ(GetLastBoardPoll(), 500u);
  UnregisterUCDoc(&withLink);
  EXPECT_EQ(OpenBoardLink(), nullptr);
}

}  // namespace
