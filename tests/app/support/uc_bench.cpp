/*
 * Brings the engine to a known state, steps a simulated program and reads back what the output
 * windows show. UcBench::SetUp resets engine and assembler before it applies the settings, then
 * opens the log window. A test calls NewDoc, loads bytes with Program and steps them with RunLoop,
 * which needs the document. The simulation state is global to the engine, so nothing but the
 * resets separates one test from the next.
 */
#include "tests/app/support/uc_bench.h"

#include <iomanip>

#include "assembler/assembler_state.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/editor_colors.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"

namespace uctest {

std::ostream& operator<<(std::ostream& out, const TextRun& run) {
  // The width holds for one value only, but hex persists in the stream and is set back to dec.
  return out << "{\"" << run.text << "\", 0x" << std::hex << std::setw(6) << std::setfill('0')
             << run.color << std::dec << (run.bold ? ", bold}" : ", plain}");
}

std::vector<TextRun> ReadRuns(platform::RichTextControl& control) {
  std::vector<TextRun> runs;
  const std::string text = control.GetText();
  for (long i = 0; i < static_cast<long>(text.size()); ++i) {
    // A line break takes the format of the text before it.
    if (text[static_cast<std::size_t>(i)] == '\n' && !runs.empty()) {
      runs.back().text += '\n';
      continue;
    }
    // The format can only be read through the selection, so each character is selected in turn;
    // the control's previous selection is lost.
    control.SetSel(i, i + 1);
    const platform::CharFormat format = control.GetSelectionCharFormat();
    const bool bold = (format.dwEffects & platform::kEffectBold) != 0;
    // A new run starts at the first character and wherever colour or weight changes; other format
    // differences do not split runs.
    if (runs.empty() || runs.back().color != format.crTextColor || runs.back().bold != bold)
      runs.push_back({std::string(), format.crTextColor, bold});
    runs.back().text += text[static_cast<std::size_t>(i)];
  }
  return runs;
}

OutputWindow::OutputWindow(Role role) : role_(role) {
  doc_.AddView(&view_);
  if (role_ == Log) {
    // The view is attached before the engine learns of the document, and the destructor goes the
    // other way round, so the engine never holds a document without its view.
    RegisterLogView(&doc_);
  } else {
    RegisterListingView(&doc_);
  }
}

OutputWindow::~OutputWindow() {
  if (role_ == Log) {
    UnregisterLogView(&doc_);
  } else {
    UnregisterListingView(&doc_);
  }
  doc_.RemoveView(&view_);
}

void ApplyStartupSettings() {
  SetMicrocomputer(kMc68hc812a4);
  SetDefaultEditorColors();
  SetShowLinkTraffic(1);
  SetStackFormat("H");
  SetMemoryBoxFormat("h");
  SetMemoryBoxBegin("");
  SetMemoryBoxEnd("");
  SetStackBottomAutomatic(1);
  ApplyProfileDefaults();
  ApplyStartupOptions();
  ClearBreakpoints();
  ClearRunToCursor();
  SetFileFilterIndex(1);
  SetVersionNumber(137);
}

void UcBench::SetUp() {
  ResetEngineState();
  ResetAssemblerState();
  boxes_ = std::make_unique<platform::CapturedMessageBoxes>();
  board_.SetBoardTimeout(100);
  ApplyStartupSettings();
  log_ = std::make_unique<OutputWindow>(OutputWindow::Log);
}

void UcBench::TearDown() {
  // Tests that never call NewDoc have no document to close.
  if (doc_) {
    doc_->OnCloseDocument();
    // view_ belongs to the fixture, not to the document, so it is detached before the document
    // goes.
    doc_->RemoveView(&view_);
    doc_.reset();
  }
  log_.reset();
  boxes_.reset();
}

CUCDoc& UcBench::NewDoc() { return NewDoc(board_); }

CUCDoc& UcBench::NewDoc(BoardLinkPort& board) {
  doc_ = std::make_unique<CUCDoc>(board);
  doc_->AddView(&view_);
  EXPECT_TRUE(doc_->OnNewDocument());
  return *doc_;
}

void UcBench::Program(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t byte : bytes) {
    // The address of each byte picks the memory: $F000 and up goes to EEPROM, anything lower to
    // RAM. A block that starts at $EFFF would therefore put its first byte in RAM and the rest in
    // EEPROM.
    if (address >= 0xF000) {
      StoreEeprom(address, byte);
    } else {
      StoreRam(address, byte);
    }
    ++address;
  }
}

int UcBench::RunLoop(int limit) {
  int steps = 0;
  // Returns 0 at once if the simulation is not running; the limit stops programs that never halt.
  while (IsRunning() && steps < limit) {
    ++steps;
    ExecuteInstruction();
    doc_->WriteLogRecord();
    // An error does not leave the loop here: a break in the same step is still reported, and the
    // halt then ends the loop at its condition.
    if (doc_->ReportSimError()) {
      HaltSimulation();
      MarkPcInListing(1);
    }
    if (doc_->ReportBreak()) {
      HaltSimulation();
      MarkPcInListing(1);
      break;
    }
  }
  return steps;
}

}  // namespace uctest
