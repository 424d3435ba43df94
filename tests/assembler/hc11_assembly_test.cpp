// 6811 source through the Assemble command's sequence: colouring of the parser's field classes,
// and a program that assembles, resets and runs on the MC68HC711E9 layout.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <string>

#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "hc11/hc11_reset.h"
#include "output/editor_colors.h"
#include "platform/char_format.h"
#include "platform/text_overlay.h"
#include "support/program_fixture.h"

namespace {

using platform::CharFormat;

// Checks that operand fields are painted by how the 6811 parser judged them, and that an assembled
// program gives the right sum when it is executed. SetUp selects part 711 and turns on default and
// automatic colours for both tests. The first test reads the shown format back from the text
// document by searching for a piece of source. The second passes through shared engine state in a
// fixed order: assemble, reset, start the run, step, then read memory and registers.
class Hc11AssemblyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SelectMicrocomputer(711);
    SetDefaultEditorColors();
    SetColorAfterAssembly(1);
    SetAutoColorMode(1);
  }

  CharFormat FormatOf(TextWindow& window, const std::string& text) {
    // The search starts at position 0, so the text must not occur earlier in the source; "12"
    // works because only the ldaa line contains it.
    const long at = window.view.FindText(0, -1, text);
    EXPECT_GE(at, 0) << text;
    return platform::FromQtFormat(
        platform::ShownCharFormat(*window.view.TextDocument(), static_cast<int>(at)));
  }
};

TEST_F(Hc11AssemblyTest, RecolorPaintsTheParsersFieldClasses) {
  TextWindow window(
      "        org  $D000\n"
      "        bset 4,z,#$0F\n"
      "        brset 4,y,#$AA,nowhere\n"
      "        ldaa 12,x\n");
  window.doc.CpuFamily = GetCpuFamily();
  window.doc.Recolor();
  const auto illegal = GetIllegalNumberTextFormat().crTextColor;
  const auto number = GetNumberTextFormat().crTextColor;
  EXPECT_EQ(FormatOf(window, "z,").crTextColor, illegal);
  EXPECT_EQ(FormatOf(window, "$0F").crTextColor, number);
  EXPECT_EQ(FormatOf(window, "nowhere").crTextColor, illegal);
  // A target that does not evaluate marks the mask too.
  EXPECT_EQ(FormatOf(window, "$AA").crTextColor, illegal);
  EXPECT_EQ(FormatOf(window, "12").crTextColor, number);
}

// Sums a table with Y-indexed reads and a subroutine, then stops.
TEST_F(Hc11AssemblyTest, AssembledProgramRunsOnTheMicrocomputer) {
  const std::string source =
      "total   equ  $0040\n"
      "        org  $D000\n"
      "start   lds  #$01FF\n"
      "        ldy  #table\n"
      "        clra\n"
      "        ldab #4\n"
      "loop    bsr  add\n"
      "        iny\n"
      "        decb\n"
      "        bne  loop\n"
      "        staa total\n"
      "        stop\n"
      "add     adda 0,y\n"
      "        rts\n"
      "table   fcb  1,2,3,4\n"
      "        org  $FFFE\n"
      "        fdb  start\n";
  ASSERT_EQ(Assemble(source), 1) << Listing();
  Hc11Reset();
  EXPECT_EQ(GetRegPC(), 0xD000u);
  StartRun(0, 0);
  // The program needs 30 instructions: 4 to set up, 6 in each of 4 passes, then staa and stop. The
  // limit of 100 ends a run that fails to stop.
  for (int i = 0; i < 100 && IsRunning(); ++i) ExecuteInstruction();
  EXPECT_EQ(IsRunning(), 0u);
  // 1+2+3+4 is 10, stored as 0A.
  EXPECT_EQ(MemoryHex(0x0040, 0x0040), "0A");
  EXPECT_EQ(GetRegA(), 0x0A);
  EXPECT_EQ(GetRegSP(), 0x01FFu);
}

}  // namespace
