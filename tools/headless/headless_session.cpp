#include "tools/headless/headless_session.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/derivative_setup.h"
#include "app/open_s19.h"
#include "app/uc_doc.h"
#include "assembler/assemble_command.h"
#include "assembler/assembly_io.h"
#include "assembler/listing_texts.h"
#include "assembler/murgo_doc.h"
#include "assembler/s19_file_sink.h"
#include "assembler/s19_output.h"
#include "assembler/text_line_source.h"
#include "assembler/text_sinks.h"
#include "assembler/window_sinks.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/scope_doc.h"
#include "output/window_roles.h"
#include "output/window_side.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/plain_text_view.h"
#include "platform/read_file.h"
#include "tools/headless/headless_board.h"
#include "tools/headless/headless_machine.h"
#include "tools/headless/headless_output.h"
#include "tools/headless/headless_reports.h"
#include "tools/headless/headless_run.h"
#include "tools/headless/headless_terminal_stand_in.h"
#include "tools/headless/headless_typing.h"

namespace {

bool WriteFile(const std::string& path, const std::string& content, std::ostream& err) {
  std::string error;
  if (!platform::WriteFileAtomically(path, content, &error)) {
    err << "murgo-headless: " << error << "\n";
    return false;
  }
  return true;
}

// An output file of the run (listing, log, terminal); never the source itself.
bool WriteOutput(const HeadlessOptions& options, const std::string& path,
                 const std::string& content, std::ostream& err) {
  if (!platform::IsSameFile(path, options.source)) return WriteFile(path, content, err);
  err << "murgo-headless: " << OutputOverSourceText(path) << "\n";
  return false;
}

std::string S19BasePathFor(const HeadlessOptions& options) {
  if (options.s19.empty()) return S19BasePathOf(options.source);
  const std::string& out = options.s19;
  if (out.size() >= 3 && out.compare(out.size() - 3, 3, "s19") == 0) {
    return out.substr(0, out.size() - 3);
  }
  return out + ".";
}

// The S19 file of an assembly, which tells whether the assembly got as far as keeping it.
class S19Output : public S19FileSink {
 public:
  bool Keep(std::string& failure) override {
    keepAsked_ = true;
    return S19FileSink::Keep(failure);
  }
  // The source assembled without errors, so its records were to be kept.
  bool KeepAsked() const { return keepAsked_; }

 private:
  bool keepAsked_ = false;
};

enum class Assembly {
  kDone,
  kFailed,        // the source has errors (the reports on err)
  kOutputFailed,  // an S19 file that could not be written (the reason on err)
};

// The assembly as the Assemble command makes it (the verdict on out).
Assembly Assemble(const HeadlessOptions& options, const std::string& source,
                  HeadlessOutput& output, std::ostream& out, std::ostream& err) {
  // The source read as lines and the listing kept as text: the assembly needs no text document.
  CMurgoDoc program;
  TextLineSource sourceLines(source);
  // Without a listing file only the reports are wanted from the listing: no listing lines.
  TextSink listingText(!options.listing.empty());
  LogWindowSink logWindow;
  AssemblyIo assemblyIo;
  assemblyIo.source = &sourceLines;
  assemblyIo.listing = &listingText;
  if (GetLogControl() != nullptr) assemblyIo.log = &logWindow;
  // The S19 file under the name asked for, whatever its extension; no output may be the source.
  const AssemblyFiles files{S19BasePathFor(options), options.s19, options.source, options.listing};
  SetAutoCreateS19(1);
  // The S19 file through a sink of our own, so that its failure is known (the assembly reports
  // it in the listing as the desktop's does). An assembly that would write over its source is
  // refused before it opens any output.
  S19Output s19;
  if (OutputOverSource(files).empty())
    s19.Open(files.s19File.empty() ? S19FileNameOf(files.s19BasePath) : files.s19File);
  assemblyIo.records = &s19;
  // No window shows the source: no colour sink, so no colours are worked out.
  const std::int32_t assembled = AssembleProgram(program, files, &assemblyIo);
  // A listing file is written from the listing window, so that a run moves its markers there as
  // in the desktop program.
  if (platform::PlainTextView* listing = output.Listing()) listing->SetText(listingText.Text());
  if (assembled == 1) {
    out << kAssemblySuccessfulText;
    return Assembly::kDone;
  }
  if (s19.KeepAsked() && !s19.Failure().empty()) {
    // The source itself has no error: only its S19 file could not be written.
    err << "murgo-headless: " << s19.Failure() << "\n";
    return Assembly::kOutputFailed;
  }
  out << FormatAssemblyFailed(program.ErrorCount);
  // The reports with their whole text, so that the reason is seen without the listing file.
  err << AssemblyErrorReports(listingText.Text());
  // A failed assembly leaves an empty S19 file; one that could not be made is an output lost.
  if (!s19.Failure().empty()) {
    err << "murgo-headless: " << s19.Failure() << "\n";
    return Assembly::kOutputFailed;
  }
  return Assembly::kFailed;
}

// The exit code of a run that ended with code, after the output files asked for are written
// (also after a failed assembly or a refused input): an output file that cannot be written
// makes it 2, unless the board failed.
int WriteOutputs(const HeadlessOptions& options, const HeadlessOutput& output, int code,
                 std::ostream& err) {
  bool written = true;
  if (const platform::PlainTextView* listing = output.Listing())
    written &= WriteOutput(options, options.listing, listing->GetText(), err);
  if (const platform::PlainTextView* log = output.Log(); log && !options.log.empty())
    written &= WriteOutput(options, options.log, log->GetText(), err);
  if (const platform::PlainTextView* terminal = output.Terminal())
    written &= WriteOutput(options, options.terminal, terminal->GetText(), err);
  if (written || code == kExitBoardFailed) return code;
  return kExitBadInput;
}

// Open S19 on the microcomputer document; false when the file was refused (the reason on err).
bool LoadS19(CUCDoc& doc, const std::string& path, std::ostream& out, std::ostream& err) {
  platform::CapturedMessageBoxes boxes;
  LoadS19File(doc, path);
  if (!IsProgramReady()) {
    for (const auto& shown : boxes.shown) err << "murgo-headless: " << shown.text << "\n";
    return false;
  }
  out << "Loaded " << path << "\n";
  return true;
}

void PrintDumps(const HeadlessOptions& options, HeadlessMachine& machine, std::ostream& out) {
  if (options.dumpRegisters) out << RegisterDumpLine() << "\n";
  for (const MemoryRange& range : options.dumpMemory) out << MemoryDump(range);
  if (options.dumpScope) {
    const auto& scopes = machine.Scopes();
    for (std::size_t k = 0; k < scopes.size(); ++k) {
      // With two oscilloscopes each channel line begins with its file's name.
      const std::string traces = DumpScopeTraces(*scopes[k]);
      if (scopes.size() == 1) {
        out << traces;
        continue;
      }
      const std::string name = std::filesystem::path(machine.ScopePaths()[k]).filename().string();
      std::istringstream lines(traces);
      for (std::string line; std::getline(lines, line);) out << name << " " << line << "\n";
    }
    if (scopes.empty()) out << "Scope: none\n";
  }
  if (options.dumpLcd) {
    if (CIODoc* io = machine.Io())
      out << DumpLcd(io->Devices.lcd, io->Lcd());
    else
      out << "LCD: none\n";
  }
}

// Real 9S12 mode: the board connected, then (with a source) reset, loaded, stepped and read.
int RunOnBoard(const HeadlessOptions& options, const std::string& source,
               HeadlessOutput& output, std::ostream& out, std::ostream& err) {
  HeadlessBoard board(options, *output.Log(), err);
  board.Connect();
  Assembly assembled = Assembly::kDone;
  if (!board.Failed() && !options.source.empty()) {
    assembled = Assemble(options, source, output, out, err);
    if (assembled == Assembly::kDone) {
      ResetSimulation();
      RunCpuReset();
      board.ResetAndDownload();
    }
  }
  if (!board.Failed() && assembled == Assembly::kDone) {
    if (options.steps > 0) board.Step(options.steps);
    if (options.dumpRegisters) board.DumpRegisters(out);
    for (const MemoryRange& range : options.dumpMemory) board.DumpMemory(range, out);
  }
  int code = kExitOk;
  if (assembled == Assembly::kFailed) code = kExitAssemblyFailed;
  if (assembled == Assembly::kOutputFailed) code = kExitBadInput;
  if (board.Failed()) code = kExitBoardFailed;
  return WriteOutputs(options, output, code, err);
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  std::string source;
  std::string error;
  if (!options.source.empty() &&
      !platform::ReadFileWithin(options.source, platform::kProgramFileLimit, source, error)) {
    err << "murgo-headless: " << error << "\n";
    return kExitBadInput;
  }
  // No window: the window side keeps its documents without the window output.
  KeepWindowSideWithoutOutput();
  // Before any I/O file opens, the companions of a microcomputer file included.
  TerminalStandIn terminalStandIn;
  HeadlessMachine machine;
  if (!machine.Open(options, err)) return kExitBadInput;
  machine.ApplySettings(options, err);
  HeadlessOutput output(options, err);
  if (!machine.OpenDeviceFiles(options, err))
    return WriteOutputs(options, output, kExitBadInput, err);
  if (options.real) return RunOnBoard(options, source, output, out, err);

  if (options.loadS19.empty()) {
    switch (Assemble(options, source, output, out, err)) {
      case Assembly::kDone:
        break;
      case Assembly::kFailed:
        return WriteOutputs(options, output, kExitAssemblyFailed, err);
      case Assembly::kOutputFailed:
        return WriteOutputs(options, output, kExitBadInput, err);
    }
    // The CPU from its reset vector, the breakpoints of the microcomputer file on the new
    // symbols.
    ResetSimulation();
    RunCpuReset();
    machine.Doc().ResolveBreakpoints();
  } else if (!LoadS19(machine.Doc(), options.loadS19, out, err)) {
    return WriteOutputs(options, output, kExitBadInput, err);
  }

  TerminalTyping typing(options.typed);
  if (options.steps > 0) {
    std::uint64_t executed = 0;
    const std::string stop = RunSteps(machine.Doc(), options.steps, typing, executed);
    if (stop.empty()) {
      out << "Ran " << executed << " steps\n";
    } else {
      out << "Stopped after " << executed << " steps: " << stop;
      if (stop.back() != '\n') out << "\n";
    }
  }
  if (typing.Pending())
    err << "murgo-headless: " << typing.Left()
        << " typed characters were not taken by the SCI receiver\n";
  PrintDumps(options, machine, out);
  return WriteOutputs(options, output, kExitOk, err);
}
