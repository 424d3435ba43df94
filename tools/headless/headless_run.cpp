#include "tools/headless/headless_run.h"

#include <cstdio>

#include "app/uc_doc.h"
#include "engine/execution.h"
#include "engine/family_record.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/window_roles.h"
#include "tools/headless/headless_typing.h"

namespace {

// What the microcomputer window does with a pending simulation error after a step: with Halt on
// Error the text stops the run unless its warning class is switched off; otherwise it is dropped.
bool ErrorStopsRun(const std::string& text) {
  if (!GetHaltOnError()) return false;
  if (text.empty()) return false;
  switch (text.front()) {
    case '0':
      return GetHaltOnUninitializedRamRead() != 0;
    case '1':
      return GetHaltOnUnprogrammedRomRead() != 0;
    case '2':
      return GetHaltOnRomWrite() != 0;
    default:
      return true;
  }
}

// The View Box recorded in the log at a window update, as Log Record does; a run without a log
// or without View Box entries has nothing to record.
class ViewBoxLogging {
 public:
  explicit ViewBoxLogging(CUCDoc& doc)
      : doc_(doc),
        history_(!doc.ViewBox.empty()),
        every_(doc.InstructionsPerUpdate ? doc.InstructionsPerUpdate : 1),
        active_(GetLogControl() != nullptr && !doc.ViewBox.empty()) {}
  // Whether anything is done after each step; if not, the steps run in one engine call until
  // something must be reported.
  bool WatchesEachStep() const { return history_ || active_; }
  // The instruction history's View Box line (for BackDump).
  void Record() {
    if (history_) doc_.WriteLogRecord();
  }
  void AfterStep() {
    if (!active_ || ++count_ < every_) return;
    count_ = 0;
    if (GetLogRecord()) doc_.LogViewBoxRecord();
  }
  // A breakpoint in Scan mode: an entry in the log, and the run goes on.
  void AtScanPoint() {
    if (active_) doc_.LogViewBoxRecord();
  }

 private:
  CUCDoc& doc_;
  bool history_;
  std::uint32_t every_;
  std::uint32_t count_ = 0;
  bool active_;
};

}  // namespace

std::string RunSteps(CUCDoc& doc, std::uint64_t steps, TerminalTyping& typing,
                     std::uint64_t& executed) {
  executed = 0;
  ClearSimError();
  ClearBreakMessage();
  ViewBoxLogging viewBox(doc);
  StartRun(0, -1);
  std::string stop;
  while (executed < steps) {
    std::uint32_t fetched = 1;
    if (typing.Pending() || viewBox.WatchesEachStep()) {
      if (typing.Pending()) typing.Offer();
      fetched = ExecuteInstruction();
      ++executed;
      viewBox.Record();
    } else {
      executed += ExecuteInstructions(steps - executed, fetched);
    }
    if (HasSimError()) {
      std::string text = GetSimError();
      ClearSimError();
      if (ErrorStopsRun(text) || !fetched) {
        // The warning class digit is blanked, as the microcomputer window shows it.
        if (!text.empty() && text.front() >= '0' && text.front() <= '2') text.front() = ' ';
        stop = text;
        break;
      }
    } else if (!fetched) {
      stop = "the opcode fetch failed\n";
      break;
    }
    if (HasBreakMessage()) {
      std::string text = GetBreakMessage();
      ClearBreakMessage();
      if (GetBreakMode()) {
        stop = text;
        break;
      }
      viewBox.AtScanPoint();
    }
    viewBox.AfterStep();
    // A stop instruction, a count run out or the run-to-cursor target.
    if (!IsRunning()) {
      stop = "the program halted the simulation\n";
      break;
    }
  }
  // Writes the listing's PC marker too.
  StopRunning();
  return stop;
}

std::string RegisterDumpLine() {
  char text[128];
  const CpuRegisters registers = SelectedFamily().cpuRegisters;
  if (registers == CpuRegisters::k6805 || registers == CpuRegisters::k6808) {  // 8-bit X, and H
    std::snprintf(text, sizeof text, "PC=$%04X SP=$%04X H=$%02X X=$%02X A=$%02X CCR=$%02X CYCLES=%u",
                  GetRegPC(), GetRegSP(), GetRegH(), GetRegX() & 0xFFu, GetRegA(), GetRegCCR(),
                  GetCycleCounter());
  } else {
    std::snprintf(text, sizeof text,
                  "PC=$%04X SP=$%04X X=$%04X Y=$%04X D=$%04X CCR=$%02X CYCLES=%u", GetRegPC(),
                  GetRegSP(), GetRegX(), GetRegY(), GetRegD(), GetRegCCR(), GetCycleCounter());
  }
  return text;
}

std::string MemoryDump(const MemoryRange& range) {
  std::string text;
  char piece[16];
  for (std::uint32_t address = range.first; address <= range.last; ++address) {
    if ((address - range.first) % 16 == 0) {
      if (address != range.first) text += "\n";
      std::snprintf(piece, sizeof piece, "$%04X:", address);
      text += piece;
    }
    std::uint8_t byte = 0;
    if (PeekByte(address, byte)) {
      std::snprintf(piece, sizeof piece, " %02X", byte);
      text += piece;
    } else {
      text += " --";
    }
  }
  return text + "\n";
}
