// The command line of murgo-headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct MemoryRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

struct HeadlessOptions {
  std::uint32_t microcomputer = 0;
  std::string source;
  std::string s19;  // empty: beside the source
  std::string listing;
  std::string log;
  std::string terminal;
  std::uint64_t steps = 0;
  bool dumpRegisters = false;
  std::vector<MemoryRange> dumpMemory;
  std::string ioFile;  // an I/O-device document open during the run
  bool dumpLcd = false;
  std::vector<std::string> scopeFiles;  // oscilloscope documents open during the run (two at most)
  bool dumpScope = false;
  // File commands, which need no microcomputer or source.
  std::string newFile;
  std::string resaveIn, resaveOut;
  // Real 9S12 mode: the board on a COM port (0 searches), the device paths of the COM numbers.
  bool real = false;
  std::uint32_t comPort = 1;
  std::uint32_t boardTimeoutMs = 100;
  std::vector<std::pair<std::uint32_t, std::string>> comPaths;
  bool IsFileCommand() const { return !newFile.empty() || !resaveIn.empty(); }
};

inline constexpr const char* kHeadlessUsage =
    "usage: murgo-headless --uc CODE --source FILE [--s19 OUT] [--listing OUT] [--log OUT]\n"
    "                      [--terminal OUT] [--io FILE] [--scp FILE]... [--steps N] [--dump-regs]\n"
    "                      [--dump-lcd] [--dump-scope] [--dump-mem START:END]\n"
    "       murgo-headless --uc 612|712 --real [--source FILE] [--com N=PATH]... [--com-port N]\n"
    "                      [--board-timeout MS] [--log OUT] [--steps N] [--dump-regs]\n"
    "                      [--dump-mem START:END]\n"
    "       murgo-headless --new-file PATH\n"
    "       murgo-headless --resave IN OUT\n";

// The options, or nullopt with the reason in error.
std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& arguments,
                                                    std::string& error);
// A hex address with or without '$' (0 to $FFFF).
std::optional<std::uint32_t> ParseHexAddress(const std::string& text);
