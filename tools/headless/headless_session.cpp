#include "tools/headless/headless_session.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <utility>

#include "assembler/assemble_command.h"
#include "assembler/assembly_io.h"
#include "assembler/listing_texts.h"
#include "assembler/murgo_doc.h"
#include "assembler/s19_output.h"
#include "assembler/text_line_source.h"
#include "assembler/text_sinks.h"
#include "assembler/window_sinks.h"
#include "app/derivative_setup.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/output_windows.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "iodevices/io_doc.h"
#include "iodevices/scope_doc.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/program_text.h"
#include "platform/rich_edit_view.h"
#include "tools/headless/headless_board.h"

namespace {

struct OutputWindow {
  CMurgoDoc doc;
  platform::RichEditView view;
  OutputWindow() { doc.AddView(&view); }
};

bool ReadFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  content = text.str();
  return true;
}

bool WriteFile(const std::string& path, const std::string& content, std::ostream& err) {
  std::string error;
  if (!platform::WriteFileAtomically(path, content, &error)) {
    err << "murgo-headless: " << error << "\n";
    return false;
  }
  return true;
}

// Selects a derivative by its microcomputer code; false for a code this build cannot simulate.
// The derivative as the application selects it, through the same table.
bool SelectMicrocomputer(std::uint32_t code) {
  if (!IsDerivativeAvailable(code)) return false;
  RunDerivativeSetup(code);
  return true;
}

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

// Runs up to steps instructions as a run of the desktop program does; returns the reason the
// run stopped, empty when all ran.
std::string RunSteps(std::uint64_t steps, std::uint64_t& executed) {
  executed = 0;
  ClearSimError();
  while (executed < steps) {
    const std::uint32_t fetched = ExecuteInstruction();
    ++executed;
    if (HasBreakMessage()) return GetBreakMessage();
    if (HasSimError()) {
      std::string text = GetSimError();
      ClearSimError();
      if (ErrorStopsRun(text) || !fetched) {
        // The warning class digit is blanked, as the microcomputer window shows it.
        if (!text.empty() && text.front() >= '0' && text.front() <= '2') text.front() = ' ';
        return text;
      }
    } else if (!fetched) {
      return "the opcode fetch failed\n";
    }
    // A stop instruction, a count run out or the run-to-cursor target.
    if (!IsRunning()) return "the program halted the simulation\n";
  }
  return "";
}

std::string Run(std::uint64_t steps, std::uint64_t& executed) {
  StartRun(0, -1);
  std::string stop = RunSteps(steps, executed);
  // Writes the listing's PC marker too.
  StopRunning();
  return stop;
}

std::string S19BasePathFor(const HeadlessOptions& options, std::string& renameTo) {
  renameTo.clear();
  if (options.s19.empty()) return S19BasePathOf(options.source);
  const std::string& out = options.s19;
  if (out.size() >= 3 && out.compare(out.size() - 3, 3, "s19") == 0) {
    return out.substr(0, out.size() - 3);
  }
  // Any other name: write NAME.s19 and rename it afterwards.
  renameTo = out;
  return out + ".";
}

}  // namespace

std::string RegisterDumpLine() {
  char text[128];
  const std::uint32_t family = GetCpuFamily();
  if (family == kFamily6805 || family == kFamily6808) {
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

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  std::string source;
  if (!options.source.empty() && !ReadFile(options.source, source)) {
    err << "murgo-headless: cannot read " << options.source << "\n";
    return 2;
  }
  // The option values of the application's start-up, then the derivative as a user picks it.
  ApplyStartupOptions();
  // The profile's default listing columns, so that the PC marker follows the run as it does in
  // the desktop program.
  SetListingAddressColumn(1);
  if (!SelectMicrocomputer(options.microcomputer)) {
    err << "murgo-headless: microcomputer code " << options.microcomputer
        << " is not available (" << AvailableDerivativeCodes() << ")\n";
    return 2;
  }
  SetAutoCreateS19(1);

  OutputWindow listing;
  RegisterListingView(&listing.doc);
  std::unique_ptr<OutputWindow> log;
  // In real mode the board's results are log lines.
  if (!options.log.empty() || options.real) {
    log = std::make_unique<OutputWindow>();
    RegisterLogView(&log->doc);
  }
  std::unique_ptr<OutputWindow> terminal;
  if (!options.terminal.empty()) {
    terminal = std::make_unique<OutputWindow>();
    // ASCII mode on the first SCI's pins, at whatever rate the program sets.
    if (!AttachTerminalToSci(&terminal->doc))
      err << "murgo-headless: this microcomputer has no SCI; the terminal stays empty\n";
  }

  // The I/O devices as a user opens their file: the engine configured, the device logic run on
  // every port change.
  std::unique_ptr<CIODoc> io;
  if (!options.ioFile.empty()) {
    platform::CapturedMessageBoxes boxes;
    io = std::make_unique<CIODoc>();
    if (!io->OnOpenDocument(options.ioFile)) {
      for (const auto& shown : boxes.shown) err << "murgo-headless: " << shown.text << "\n";
      UnregisterListingView(&listing.doc);
      if (log) UnregisterLogView(&log->doc);
      if (terminal) DetachTerminalFromSci();
      return 2;
    }
  }

  // The oscilloscopes as a user opens their files: sampled at their periods of simulated time.
  std::vector<std::unique_ptr<CScopeDoc>> scopes;
  for (const std::string& file : options.scopeFiles) {
    platform::CapturedMessageBoxes boxes;
    scopes.push_back(std::make_unique<CScopeDoc>());
    if (!scopes.back()->OnOpenDocument(file)) {
      for (const auto& shown : boxes.shown) err << "murgo-headless: " << shown.text << "\n";
      for (auto& scope : scopes) scope->OnCloseDocument();
      UnregisterListingView(&listing.doc);
      if (log) UnregisterLogView(&log->doc);
      if (terminal) DetachTerminalFromSci();
      if (io) io->OnCloseDocument();
      return 2;
    }
  }

  std::unique_ptr<HeadlessBoard> board;
  if (options.real) {
    board = std::make_unique<HeadlessBoard>(options, err);
    board->Connect();
    // A failed connect ends the run; without a source the board is only stepped and read.
    if (board->Failed() || options.source.empty()) {
      if (!board->Failed()) {
        if (options.steps > 0) board->Step(options.steps);
        if (options.dumpRegisters) board->DumpRegisters(out);
        for (const MemoryRange& range : options.dumpMemory) board->DumpMemory(range, out);
      }
      const bool written = options.log.empty() || WriteFile(options.log, log->view.GetText(), err);
      UnregisterListingView(&listing.doc);
      UnregisterLogView(&log->doc);
      if (terminal) DetachTerminalFromSci();
      if (io) io->OnCloseDocument();
      for (auto& scope : scopes) scope->OnCloseDocument();
      if (board->Failed()) return 3;
      return written ? 0 : 2;
    }
  }

  // The source read as lines and the listing kept as text: the assembly needs no text document.
  CMurgoDoc program;
  TextLineSource sourceLines(std::move(source));
  // Without a listing file only the reports are wanted from the listing: no listing lines.
  TextSink listingText(!options.listing.empty());
  LogWindowSink logWindow;
  AssemblyIo assemblyIo;
  assemblyIo.source = &sourceLines;
  assemblyIo.listing = &listingText;
  if (log) assemblyIo.log = &logWindow;
  std::string renameTo;
  const std::string base = S19BasePathFor(options, renameTo);
  // No window shows the source and nothing saves it: its colours would be work for nobody.
  const std::int32_t assembled = AssembleProgram(program, base, &assemblyIo);
  // A listing file is written from the listing window, so that a run moves its markers there as
  // in the desktop program.
  if (!options.listing.empty())
    listing.view.TextDocument()->setPlainText(platform::FromProgramText(listingText.Text()));
  if (!renameTo.empty() && std::rename(S19FileNameOf(base).c_str(), renameTo.c_str()) != 0) {
    err << "murgo-headless: cannot write " << renameTo << "\n";
  }

  if (assembled == 1) {
    out << kAssemblySuccessfulText;
    ResetSimulation();
    RunCpuReset();
    if (board) {
      board->ResetAndDownload();
      if (!board->Failed() && options.steps > 0) board->Step(options.steps);
      if (options.dumpRegisters) board->DumpRegisters(out);
      for (const MemoryRange& range : options.dumpMemory) board->DumpMemory(range, out);
    } else if (options.steps > 0) {
      std::uint64_t executed = 0;
      const std::string stop = Run(options.steps, executed);
      if (stop.empty()) {
        out << "Ran " << executed << " steps\n";
      } else {
        out << "Stopped after " << executed << " steps: " << stop;
        if (stop.back() != '\n') out << "\n";
      }
    }
    if (!board && options.dumpRegisters) out << RegisterDumpLine() << "\n";
    if (!board) {
      for (const MemoryRange& range : options.dumpMemory) out << MemoryDump(range);
    }
    if (options.dumpScope) {
      for (const auto& scope : scopes) out << DumpScopeTraces(*scope);
      if (scopes.empty()) out << "Scope: none\n";
    }
    if (options.dumpLcd) {
      if (io)
        out << DumpLcd(io->Devices.lcd, io->Lcd());
      else
        out << "LCD: none\n";
    }
  } else {
    out << FormatAssemblyFailed(program.ErrorCount);
    // The reports, so that the reason is seen without the listing file.
    std::istringstream lines(listingText.Text());
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("#####", 0) == 0) err << line << "\n";
    }
  }

  bool written = true;
  if (!options.listing.empty()) written &= WriteFile(options.listing, listing.view.GetText(), err);
  if (log && !options.log.empty()) written &= WriteFile(options.log, log->view.GetText(), err);
  if (terminal) written &= WriteFile(options.terminal, terminal->view.GetText(), err);
  UnregisterListingView(&listing.doc);
  if (log) UnregisterLogView(&log->doc);
  if (terminal) DetachTerminalFromSci();
  if (io) io->OnCloseDocument();
  for (auto& scope : scopes) scope->OnCloseDocument();
  if (assembled != 1) return 1;
  if (board && board->Failed()) return 3;
  return written ? 0 : 2;
}
