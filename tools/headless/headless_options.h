// The command line of murgo-headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
  // File commands, which need no microcomputer or source.
  std::string newFile;
  std::string resaveIn, resaveOut;
  bool IsFileCommand() const { return !newFile.empty() || !resaveIn.empty(); }
};

inline constexpr const char* kHeadlessUsage =
    "usage: murgo-headless --uc CODE --source FILE [--s19 OUT] [--listing OUT] [--log OUT]\n"
    "                      [--terminal OUT] [--io FILE] [--steps N] [--dump-regs] [--dump-lcd]\n"
    "                      [--dump-mem START:END]\n"
    "       murgo-headless --new-file PATH\n"
    "       murgo-headless --resave IN OUT\n";

// The options, or nullopt with the reason in error.
std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& arguments,
                                                    std::string& error);
// A hex address with or without '$' (0 to $FFFF).
std::optional<std::uint32_t> ParseHexAddress(const std::string& text);
