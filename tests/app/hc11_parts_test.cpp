// The 6811 parts in the front end: a .UC file naming one, Reset, the Run Mode options that
// rebuild the tables, switching parts with a timer program run in between, and a picture of
// the microcomputer window after a few steps on the MC68HC711E9.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/run_loop.h"
#include "app/run_mode_dlg.h"
#include "app/run_options.h"
#include "app/uc_form_view.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "engine/timer_channels.h"
#include "hc11/hc11_exec_flow.h"
#include "tests/app/support/uc_bench.h"
#include "tests/app/support/uc_field_table.h"

namespace {

// Bytes go to consecutive addresses from address upwards, so a 16-bit vector is passed high byte
// first: {0xD0, 0x10} at 0xFFFE makes the vector 0xD010.
void ProgramRom(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t byte : bytes) StoreRom(address++, byte);
}

class Hc11Parts : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();
  }
};

TEST_F(Hc11Parts, AUcFileWithCode611ReopensOnTheD3) {
  std::vector<uctest::UcFieldRow> rows = uctest::NewDocumentRows();
  uctest::SetField(rows, 15, 611);
  uctest::SetField(rows, 16, 500);
  // The process id in the name keeps test processes running at the same time off each other's
  // file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("murgo_d3_" + std::to_string(::getpid()) + ".uc");
  {
    const std::vector<std::uint8_t> bytes = uctest::BuildUcBytes(rows, 137);
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file is closed before OnOpenDocument reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  doc_ = std::make_unique<CUCDoc>();
  ASSERT_TRUE(doc_->OnOpenDocument(path.string()));
  std::filesystem::remove(path);
  EXPECT_EQ(GetMicrocomputer(), 611u);
  EXPECT_EQ(doc_->DerivativeName, "MC68HC711D3");
  EXPECT_EQ(GetIoRegion().start, 0x0000u);
  EXPECT_EQ(GetRegCCR(), 0x50);
}

TEST_F(Hc11Parts, ResetTakesPcFromTheVector) {
  doc_->SelectDerivative(711);
  EXPECT_EQ(doc_->DerivativeName, "MC68HC711E9");
  ProgramRom(0xFFFE, {0xD0, 0x10});
  // A nonzero A beforehand makes the zero expected after OnReset evidence that the reset cleared
  // it.
  SetRegA(5);
  doc_->OnReset();
  EXPECT_EQ(GetRegPC(), 0xD010u);
  EXPECT_EQ(GetRegA(), 0);
  EXPECT_EQ(GetRegCCR(), 0x50);
}

TEST_F(Hc11Parts, RunModeOptionsRebuildTheTablesWithOrWithoutTheTrap) {
  doc_->SelectDerivative(711);
  // The second 0 checks that the trap is taken out again, not just put in.
  for (const std::uint32_t halt : {0u, 1u, 0u}) {
    CRunModeDlg dlg;
    // Filling the dialog from the document first leaves the halt option as the only one the test
    // changes before applying.
    FillRunModeDialog(*doc_, dlg);
    dlg.HaltOnIllegalInstruction = halt;
    ApplyRunModeDialog(*doc_, dlg);
    const OpcodeHandler expected = halt ? &TrapUnimplementedOpcode : &Hc11IllegalOpcode;
    EXPECT_EQ(GetOpcodeEntryPage1(0x41).handler, expected) << halt;
    EXPECT_EQ(GetMicrocomputer(), 711u);
  }
}

// std $1018 (TOC2), ldaa #$0C, staa $102D (SCCR2), bra *
const std::vector<std::uint8_t> kTimerProgram = {0xCC, 0x00, 0x40, 0xFD, 0x10, 0x18, 0x86,
                                                 0x0C, 0xB7, 0x10, 0x2D, 0x20, 0xFE};

TEST_F(Hc11Parts, SwitchingPartsLeavesNoModelOnThePreviousChipsRegisters) {
  doc_->SelectDerivative(711);
  ProgramRom(0xD000, kTimerProgram);
  SetRegPC(0xD000);
  // Six steps cover ldd, std, ldaa and staa, then two passes of the branch to itself.
  for (int i = 0; i < 6; ++i) ExecuteInstruction();
  EXPECT_EQ(Engine().timerChannels.outputCompare[2].enabled, 1u);
  EXPECT_EQ(GetSciDataAddress(), 0x102Fu);

  doc_->SelectDerivative(611);
  EXPECT_EQ(Engine().timerChannels.outputCompare[2].enabled, 0u);
  // The same SCI register offset, 0x2F, now counts from a register block at 0x0000 instead of
  // 0x1000.
  EXPECT_EQ(GetSciDataAddress(), 0x002Fu);
  EXPECT_EQ(GetSciStatusAddress(), 0x002Eu);

  doc_->SelectDerivative(812);
  EXPECT_EQ(doc_->DerivativeName, "MC68HC812A4");
  EXPECT_NE(GetSciDataAddress(), 0x002Fu);

  doc_->SelectDerivative(711);
  EXPECT_EQ(GetSciDataAddress(), 0x102Fu);
  // The compare channel that the first run on this part switched on stays off when the part is
  // selected again.
  EXPECT_EQ(Engine().timerChannels.outputCompare[2].enabled, 0u);
  EXPECT_EQ(GetBaseCycleTime(), 500u);
}

TEST_F(Hc11Parts, PictureOfTheMicrocomputerWindowAfterAFewSteps) {
  doc_->SelectDerivative(711);
  // ldaa #1; inca; staa $40; bra *-3
  ProgramRom(0xD000, {0x86, 0x01, 0x4C, 0x97, 0x40, 0x20, 0xFB});
  ProgramRom(0xFFFE, {0xD0, 0x00});
  SetProgramReady();
  doc_->OnReset();
  // Step 1 loads 1, steps 2 to 4 run inca, staa and bra, and steps 5 to 7 repeat them: A ends at 3
  // and PC is back on inca at 0xD002.
  for (int i = 0; i < 7; ++i) doc_->OnStep();
  EXPECT_EQ(GetRegA(), 3);
  // The bench's own view is detached before a real form is made on the same document.
  doc_->RemoveView(&view_);
  auto form = std::make_unique<CUCView>(doc_.get());
  form->show();
  form->Edit(ucform::kFormatEdit)->setText("h");
  form->OnRegisters();
  const std::vector<std::string> lines = form->Lines(ucform::kViewBoxList);
  for (const char* wanted : {"A=$03", "PC=$D002", "CC=$50"}) {
    // Whole lines are compared, so extra text or another number format would fail.
    EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end()) << wanted;
  }
  // The picture stays in the current directory for a person to look at; the test checks only that
  // it could be saved.
  const QString path = QDir::current().absoluteFilePath("murgo_hc11_microcomputer.png");
  EXPECT_TRUE(form->grab().save(path)) << path.toStdString();
}

}  // namespace
