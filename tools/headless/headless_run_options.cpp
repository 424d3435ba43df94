/*
 * Ties each on/off name taken after --set to its dialog text and to the engine's setter and getter
 * in one table, which both the name lookup and the help text walk. No option value is stored here;
 * the engine holds them all, so the help text first puts the engine into a new document's state
 * and then reads the defaults back. The speed setting stays outside the table because it takes a
 * number from a fixed list.
 */
#include "tools/headless/headless_run_options.h"

#include <cstdio>
#include <string>

#include "engine/settings.h"

namespace {

constexpr HeadlessRunOption kRunOptions[] = {
    {"halt-on-error", "Halt on memory error (Mode/Halt on Error)", SetHaltOnError, GetHaltOnError,
     false},
    {"halt-on-unwritten-ram-read", "Read from RAM not yet written to",
     SetHaltOnUninitializedRamRead, GetHaltOnUninitializedRamRead, false},
    {"halt-on-unprogrammed-rom-read", "Read from unprogrammed ROM", SetHaltOnUnprogrammedRomRead,
     GetHaltOnUnprogrammedRomRead, false},
    {"halt-on-rom-write", "Write to ROM", SetHaltOnRomWrite, GetHaltOnRomWrite, false},
    {"halt-on-unimplemented-io", "Unimplemented I/O: Halt execution", SetHaltOnUnimplementedIo,
     GetHaltOnUnimplementedIo, true},
    {"halt-on-illegal-instruction", "Illegal Instruction: Halt simulation",
     SetHaltOnIllegalInstruction, GetHaltOnIllegalInstruction, true},
    {"clear-ram-on-reset", "Effect of RESET: Clear RAM", SetClearRamOnReset, GetClearRamOnReset,
     false},
    {"break-mode", "Break mode: stop execution (0: Scan mode, log and continue)", SetBreakMode,
     GetBreakMode, false},
    {"follow-pc", "PC location is highlighed in the listing file (Mode/Follow PC)", SetFollowPc,
     GetFollowPc, false},
    {"color-by-count", "The color indicates the number of times executed.",
     SetColorByExecutionCount, GetColorByExecutionCount, false},
    {"cycle-view", "Record address/data for each cycle in the LogFile (Mode/Cycle View)",
     SetCycleView, GetCycleView, false},
    {"instruction-view",
     "Record instructions in the LogFile during execution (Mode/Instruction View)",
     SetInstructionView, GetInstructionView, false},
    {"log-record", "Information in the ViewBox is recorded in the LogFile (Mode/Log Record)",
     SetLogRecord, GetLogRecord, false},
};

}  // namespace

const HeadlessRunOption* FindHeadlessRunOption(const std::string& name) {
  // Exact, case-sensitive match. The speed name is not in the table, so it yields null like an
  // unknown name; a found pointer stays valid for the whole program.
  for (const HeadlessRunOption& option : kRunOptions)
    if (name == option.name) return &option;
  return nullptr;
}

std::uint32_t SimulationSpeedOf(const std::string& text) {
  // Matching the whole text first means stoul only sees plain digits and cannot throw: "50" gives
  // 50, while "050" or "7" gives 0.
  for (const char* speed : {"1", "5", "10", "50", "100", "500", "1000"})
    if (text == speed) return static_cast<std::uint32_t>(std::stoul(text));
  return 0;
}

void ApplyNewDocumentRunOptions() {
  ApplyProfileDefaults();
  ApplyStartupOptions();
  ApplyNewMicrocomputerDocumentOptions();
}

std::string RunOptionHelpLines() {
  // Overwrites the engine's current options, so settings applied before this call are lost.
  ApplyNewDocumentRunOptions();
  std::string text;
  char line[200];
  for (const HeadlessRunOption& option : kRunOptions) {
    // Name and padding together fill 32 columns: "break-mode" has 10 characters and gets 22
    // spaces. Names must stay shorter than 32 to keep the texts aligned.
    std::snprintf(line, sizeof line, "  %s=%u%*s%s\n", option.name, option.get(),
                  static_cast<int>(32 - std::char_traits<char>::length(option.name)), "",
                  option.dialogText);
    text += line;
  }
  // A new microcomputer document updates the windows after every instruction.
  std::snprintf(line, sizeof line, "  %s=%u%*s%s\n", kSpeedSettingName, 1u,
                static_cast<int>(32 - std::char_traits<char>::length(kSpeedSettingName)), "",
                "Instructions per screen update: 1, 5, 10, 50, 100, 500 or 1000 (Mode/Simulation "
                "Speed)");
  text += line;
  return text;
}
