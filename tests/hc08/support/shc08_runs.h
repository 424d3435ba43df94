// SDCC's 6808 tools as an outside oracle: sdas6808 and sdld6808 make an Intel hex image of a
// test program, and shc08 (ucsim) runs it in batch mode, one step at a time or to a
// breakpoint, with its registers, tick counts and a memory dump read back from its output.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/support/vector_bench.h"

namespace hc08test {

struct CpuState {
  unsigned a = 0, hx = 0, sp = 0, pc = 0, ccr = 0;
  bool operator==(const CpuState&) const = default;
};
// "PC=$8000 A=$12 HX=$0100 SP=$00FF CCR=$68"
std::string StateText(const CpuState& state);
CpuState StateOf(const RegisterFile& registers);

class Hc08Machine;
// The image into the machine's memory, PC from its reset vector and CCR $68 as after a reset.
void PlaceImage(Hc08Machine& machine, const std::vector<benchtest::Bytes>& image);

struct Shc08Step {
  CpuState state;  // after the step
  int ticks = -1;  // as shc08 counts them; -1 when it printed none
};

struct Shc08Result {
  std::vector<Shc08Step> steps;  // the steps or register dumps, in order
  std::vector<std::uint8_t> memory;  // the dumped range, empty when not dumped completely
};

// Reads what shc08 printed for `step`, `run` and `info registers` commands (each a register
// block, with "stepped N ticks" before it for steps) and for one `dump rom first last 16`.
// Steps of 0 ticks (the first step after a reset, which only loads the reset vector) are
// dropped.
Shc08Result ParseShc08Output(const std::string& out, std::uint32_t dumpFirst,
                             std::uint32_t dumpLast);

// NAME.s in dir assembled with `sdas6808 -los` and linked with `sdld6808 -n -i`; the error
// text is empty on success.
std::string AssembleWithSdas(const QString& dir, const QString& name);

// The data records of an Intel hex file; nullopt when a line is malformed or a checksum is
// wrong.
std::optional<std::vector<benchtest::Bytes>> ReadIntelHex(const std::string& text);

// The S1 records of an S19 file; nullopt when a line is malformed or a checksum is wrong.
std::optional<std::vector<benchtest::Bytes>> ReadS19(const std::string& text);
// The records as an Intel hex file for shc08, 16 bytes a line.
std::string IntelHexOf(const std::vector<benchtest::Bytes>& image);

// The address of the label in sdas6808's listing ("   8015 20 FE   [ 3]   17 done:  bra done").
std::optional<std::uint32_t> ListedLabelAddress(const std::string& listing,
                                                const std::string& label);

// The cycles of each opcode (page 2 as $9Exx) in the instruction lines of sdas6808's listing
// ("   8000 9E E6 10      [ 4]   12 \tlda 0x10,s"), the CPU08 manual's counts.
std::map<unsigned, int> ListedCycles(const std::string& listing);

// shc08 on dir/NAME.ihx: RAM first..last filled with 0 before loading, a reset, `steps` single
// steps (or, with stopAt, a run to a breakpoint there and `info registers`), then a dump of
// first..last.
struct Shc08Plan {
  unsigned steps = 0;
  std::optional<std::uint32_t> stopAt;
  std::uint32_t first = 0x0050;
  std::uint32_t last = 0x044F;
};
Shc08Result RunShc08(const QString& dir, const QString& name, const Shc08Plan& plan,
                     std::string& error);

// Reports the first differing bytes of two images of memory from first on.
void ExpectSameMemory(const std::vector<std::uint8_t>& ours,
                      const std::vector<std::uint8_t>& shc08, std::uint32_t first);

}  // namespace hc08test
