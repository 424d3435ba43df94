// The command line of murgo-headless.
#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct MemoryRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// One --set NAME=VALUE, checked against the run option table.
struct RunOptionSetting {
  std::string name;
  std::uint32_t value = 0;
};

struct HeadlessOptions {
  std::uint32_t microcomputer = 0;
  bool haveMicrocomputer = false;
  std::string ucFile;  // a microcomputer file opened in place of --uc
  std::string source;
  std::string loadS19;  // an S19 file loaded as Open S19 does, in place of an assembly
  std::string s19;      // empty: beside the source
  std::string listing;
  std::string log;
  std::string terminal;
  std::string typed;  // --type texts, escapes resolved, in order
  bool typing = false;
  std::uint64_t steps = 0;
  bool dumpRegisters = false;
  std::vector<MemoryRange> dumpMemory;
  std::vector<RunOptionSetting> settings;
  // --set speed=N: instructions per screen update (Simulation Speed); 0 keeps the document's.
  std::uint32_t instructionsPerUpdate = 0;
  std::string ioFile;  // an I/O-device document open during the run
  bool dumpLcd = false;
  std::vector<std::string> scopeFiles;  // oscilloscope documents open during the run (two at most)
  bool dumpScope = false;
  // File commands, which need no source.
  std::string newFile;
  std::string resaveIn, resaveOut;
  // Real 9S12 mode: the board on a COM port (0 searches), the device paths of the COM numbers.
  bool real = false;
  std::uint32_t comPort = 1;
  std::uint32_t boardTimeoutMs = 100;
  std::vector<std::pair<std::uint32_t, std::string>> comPaths;
  bool IsFileCommand() const { return !newFile.empty() || !resaveIn.empty(); }
};

// What the command line asks for.
struct HeadlessCommandLine {
  enum Kind { kRun, kHelp, kVersion, kError } kind = kRun;
  HeadlessOptions options;
  std::string error;  // kError: one line, without the program's name
};

inline constexpr const char* kHeadlessVersion = "murgo-headless 1.37";

inline constexpr const char* kHeadlessUsage =
    "usage: murgo-headless (--uc CODE | --uc-file FILE.uc) (--source FILE | --load-s19 FILE)\n"
    "                      [--s19 OUT] [--listing OUT] [--log OUT] [--terminal OUT]\n"
    "                      [--type TEXT]... [--set NAME=VALUE]... [--io FILE] [--scp FILE]...\n"
    "                      [--steps N] [--dump-regs] [--dump-lcd] [--dump-scope]\n"
    "                      [--dump-mem START:END]...\n"
    "       murgo-headless --uc 612|712 --real [--source FILE] [--com N=PATH]... [--com-port N]\n"
    "                      [--board-timeout MS] [--log OUT] [--steps N] [--dump-regs]\n"
    "                      [--dump-mem START:END]\n"
    "       murgo-headless [--uc CODE] --new-file PATH\n"
    "       murgo-headless [--uc CODE] --resave IN OUT\n"
    "       murgo-headless --help | --version\n";

// The exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitAssemblyFailed = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitBoardFailed = 3;

// arguments without the program's name, one character per byte of the command line (Latin-1):
// the values come back as those bytes, whatever the locale, so a file name is used as given. A
// value that begins with "--" is refused: it is an option whose value was left out.
HeadlessCommandLine ParseHeadlessCommandLine(const QStringList& arguments);
// The text of --help: the usage, every option, the run options with their defaults and the exit
// codes.
std::string HeadlessHelpText();
// A hex address with or without '$' (0 to $FFFF).
std::optional<std::uint32_t> ParseHexAddress(const std::string& text);
// The text of --type with \r, \n, \t, \\ and \xHH resolved; nullopt for a bad escape.
std::optional<std::string> ResolveTypedEscapes(const std::string& text);
