/*
 * Carries test programs to SDCC's 6808 tools and turns the text they produce back into values.
 * AssembleWithSdas leaves an Intel hex file and a listing, which ReadIntelHex and the Listed
 * functions take as text; ReadS19 followed by IntelHexOf converts an S19 image for shc08 instead.
 * RunShc08 writes a command script, runs the simulator on it and gives the output to
 * ParseShc08Output. Problems come back as error text, nullopt or an empty result, except in
 * ExpectSameMemory, which reports them to gtest.
 */
#include "tests/hc08/support/shc08_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/memory.h"
#include "tests/engine/support/tool_runs.h"
#include "tests/hc08/support/hc08_machine.h"

namespace hc08test {

namespace {

// The hex number after key in line, from position from on; false when absent.
bool HexAfter(const std::string& line, const char* key, unsigned& value,
              std::size_t from = 0) {
  const std::size_t at = line.find(key, from);
  if (at == std::string::npos) return false;
  // strtoul stops at the first character that is no hex digit, so "6a 106 j" gives $6A. With no
  // digits at all, end stays at the start and value is left untouched.
  const std::string digits = line.substr(at + std::string(key).size());
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(digits.c_str(), &end, 16);
  if (end == digits.c_str()) return false;
  value = static_cast<unsigned>(parsed);
  return true;
}

// The bytes of a dump line inside first..last. Data lines hold up to 16 bytes in the columns
// before the characters at column 71 ("0x0050                 46 d2 00 ... F..."); bytes that
// shc08 has run as code are shown disassembled instead ("0x00b8    cc 87 e4    jmp ...").
void ReadDumpLine(const std::string& line, std::uint32_t first, std::uint32_t last,
                  std::vector<int>& bytes) {
  constexpr std::size_t kCharacterColumn = 71;
  // Cutting the line here keeps the character column out of the fields, where text such as "46"
  // would otherwise pass for a data byte.
  std::istringstream fields(line.substr(0, kCharacterColumn));
  std::string word;
  fields >> word;
  // Skips the "0x"; the caller passes only lines that begin with it, so the word has at least two
  // characters.
  const unsigned long address = std::strtoul(word.c_str() + 2, nullptr, 16);
  if (address < first || address > last) return;
  std::vector<int> found;
  while (found.size() < 16 && fields >> word) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(word.c_str(), &end, 16);
    // The first word that is not exactly two hex digits ends the bytes: "cc 87 e4 jmp" yields
    // three and stops at the mnemonic.
    if (word.size() != 2 || *end != '\0') break;
    found.push_back(static_cast<int>(value));
  }
  for (std::size_t k = 0; k < found.size() && address + k <= last; ++k) {
    bytes[address + k - first] = found[k];
  }
}

}  // namespace

std::string StateText(const CpuState& s) {
  char text[80];
  std::snprintf(text, sizeof text, "PC=$%04X A=$%02X HX=$%04X SP=$%04X CCR=$%02X", s.pc, s.a,
                s.hx, s.sp, s.ccr);
  return text;
}

CpuState StateOf(const RegisterFile& r) {
  // The values fill CpuState by position (a, hx, sp, pc, ccr), so its field order must not change
  // without this line. H = $01 and X = $23 give HX = $0123.
  return {r.A, r.H * 256u + (r.X & 0xFF), r.SP & 0xFFFF, r.PC & 0xFFFF, r.CCR};
}

void PlaceImage(Hc08Machine& machine, const std::vector<benchtest::Bytes>& image) {
  for (const benchtest::Bytes& record : image) machine.Place(record.address, record.bytes);
  // The reset vector is read only after the records are placed, because the image itself carries
  // it. It is stored high byte first: $80 at $FFFE and $00 at $FFFF give PC=$8000.
  std::uint8_t high = 0, low = 0;
  PeekByte(0xFFFE, high);
  PeekByte(0xFFFF, low);
  char start[40];
  std::snprintf(start, sizeof start, "PC=$%02X%02X CCR=$68", high, low);
  machine.SetRegisters(start);
}

Shc08Result ParseShc08Output(const std::string& out, std::uint32_t dumpFirst,
                             std::uint32_t dumpLast) {
  Shc08Result result;
  // -1 marks an address that no dump line has supplied; it lies outside the byte range, so a
  // dumped 0 still counts as present.
  std::vector<int> bytes(dumpLast + 1 - dumpFirst, -1);
  std::istringstream in(out);
  int ticks = -1;
  bool inBlock = false, wantPc = false, inDump = false;
  Shc08Step step;
  for (std::string line; std::getline(in, line);) {
    // Lines starting with "0x" also occur as disassembly after register blocks, so they count as
    // memory only once a line starting with "dump " has been seen.
    if (line.rfind("dump ", 0) == 0) inDump = true;
    unsigned value = 0;
    // The tick line precedes its register block, so the count is held until the block's header
    // takes it.
    if (const std::size_t at = line.find("stepped "); at != std::string::npos) {
      ticks = std::atoi(line.c_str() + at + 8);
      continue;
    }
    if (line.rfind("V--HINZC", 0) == 0) {
      // "V--HINZC  Flags= $6a 106 j  A= $6a 106 j": A comes after the flags' three fields.
      step = {};
      step.ticks = ticks;
      // Cleared once used, so that a block without its own tick line, as from "info registers",
      // keeps -1 instead of the previous step's count.
      ticks = -1;
      // The offset for A is computed only when the flags were found, so it never starts from npos.
      // A missing value clears inBlock, and the rest of the block is then ignored.
      inBlock = HexAfter(line, "Flags= $", step.state.ccr) &&
                HexAfter(line, " A= $", step.state.a, line.find("Flags= $") + 12);
      continue;
    }
    if (inBlock && line.find("H= $") != std::string::npos) {
      unsigned h = 0, x = 0;
      inBlock = HexAfter(line, "H= $", h) && HexAfter(line, " X= $", x, line.find("H= $") + 8);
      step.state.hx = h * 256 + x;
      continue;
    }
    if (inBlock && line.rfind("SP= $", 0) == 0) {
      inBlock = HexAfter(line, "SP= $", step.state.sp);
      wantPc = inBlock;
      continue;
    }
    if (wantPc && line.rfind("0x", 0) == 0 && HexAfter(line, "0x", value)) {
      // The first address after the registers is the PC (a label line may come first).
      step.state.pc = value;
      wantPc = inBlock = false;
      // Only a count of exactly 0 is dropped; the -1 of a block without a tick line passes.
      if (step.ticks != 0) result.steps.push_back(step);
      continue;
    }
    if (inDump && !wantPc && line.rfind("0x", 0) == 0) ReadDumpLine(line, dumpFirst, dumpLast, bytes);
  }
  // One address still at -1 leaves memory empty, which RunShc08 reports as an incomplete dump.
  bool complete = true;
  for (int b : bytes) complete = complete && b >= 0;
  if (complete) result.memory.assign(bytes.begin(), bytes.end());
  return result;
}

std::string AssembleWithSdas(const QString& dir, const QString& name) {
  // This run leaves NAME.rel, which the linker below needs, and the listing NAME.lst.
  const benchtest::ToolRun as = benchtest::RunTool("sdas6808", {"-los", name + ".s"}, dir);
  if (as.exitCode != 0) return "sdas6808 failed: " + as.out + as.err;
  const benchtest::ToolRun ld =
      benchtest::RunTool("sdld6808", {"-n", "-i", name + ".ihx", name + ".rel"}, dir);
  if (ld.exitCode != 0) return "sdld6808 failed: " + ld.out + ld.err;
  return "";
}

namespace {

// The bytes of a record line after its type characters (":" or "Sn"), their sum checked; empty
// when malformed.
std::vector<std::uint8_t> RecordBytes(const std::string& line, std::size_t from,
                                      unsigned checksumComplement) {
  // Digits must come in pairs, with at least one pair. The caller gives the low byte that the sum
  // must have: ":00000001FF" adds up to $100, so $00 for Intel hex, and "S9030000FC" to $FF for S
  // records.
  if (line.size() < from + 2 || (line.size() - from) % 2 != 0) return {};
  std::vector<std::uint8_t> raw;
  unsigned sum = 0;
  for (std::size_t at = from; at < line.size(); at += 2) {
    char* end = nullptr;
    const std::string pair = line.substr(at, 2);
    const unsigned long b = std::strtoul(pair.c_str(), &end, 16);
    if (*end != '\0') return {};
    raw.push_back(static_cast<std::uint8_t>(b));
    sum += static_cast<unsigned>(b);
  }
  if ((sum & 0xFF) != checksumComplement) return {};
  return raw;
}

// A carriage return left from a CRLF file would make the digit count odd and the record malformed.
std::string TrimmedLine(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

}  // namespace

std::optional<std::vector<benchtest::Bytes>> ReadIntelHex(const std::string& text) {
  std::vector<benchtest::Bytes> records;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line = TrimmedLine(line);
    if (line.empty()) continue;
    if (line[0] != ':') return std::nullopt;
    // Length, address, type, data and checksum add up to 0.
    const std::vector<std::uint8_t> raw = RecordBytes(line, 1, 0x00);
    // The length byte counts data only; the other five bytes are the length, two of address, the
    // type and the checksum. An empty result from RecordBytes fails here too.
    if (raw.size() < 5 || raw.size() != raw[0] + 5u) return std::nullopt;
    // The end record stops the reading, so later lines are not even checked. Other types that are
    // not data must be well formed but add nothing.
    if (raw[3] == 0x01) break;
    if (raw[3] != 0x00) continue;
    records.push_back({static_cast<std::uint32_t>(raw[1] * 256 + raw[2]),
                       std::vector<std::uint8_t>(raw.begin() + 4, raw.end() - 1)});
  }
  return records;
}

std::optional<std::vector<benchtest::Bytes>> ReadS19(const std::string& text) {
  std::vector<benchtest::Bytes> records;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line = TrimmedLine(line);
    if (line.empty()) continue;
    if (line.size() < 2 || line[0] != 'S') return std::nullopt;
    // Count, address, data and checksum add up to $FF.
    const std::vector<std::uint8_t> raw = RecordBytes(line, 2, 0xFF);
    // Here the count covers address, data and checksum, everything but itself. Records other than
    // S1 pass the same checks before they are skipped.
    if (raw.size() < 4 || raw.size() != raw[0] + 1u) return std::nullopt;
    if (line[1] != '1') continue;
    records.push_back({static_cast<std::uint32_t>(raw[1] * 256 + raw[2]),
                       std::vector<std::uint8_t>(raw.begin() + 3, raw.end() - 1)});
  }
  return records;
}

std::string IntelHexOf(const std::vector<benchtest::Bytes>& image) {
  std::string text;
  char piece[8];
  for (const benchtest::Bytes& record : image) {
    for (std::size_t from = 0; from < record.bytes.size(); from += 16) {
      const std::size_t count = std::min<std::size_t>(16, record.bytes.size() - from);
      // Addresses wrap at 16 bits, the width of the record's address field.
      const std::uint32_t address = (record.address + from) & 0xFFFF;
      std::vector<std::uint8_t> raw = {static_cast<std::uint8_t>(count),
                                       static_cast<std::uint8_t>(address >> 8),
                                       static_cast<std::uint8_t>(address), 0x00};
      raw.insert(raw.end(), record.bytes.begin() + from, record.bytes.begin() + from + count);
      unsigned sum = 0;
      for (std::uint8_t b : raw) sum += b;
      // The negated sum makes the whole record add up to 0 modulo 256. One byte $05 at $0100 sums
      // to $07, so the checksum is $F9 and the line ":0101000005F9".
      raw.push_back(static_cast<std::uint8_t>(-sum));
      text += ":";
      for (std::uint8_t b : raw) {
        std::snprintf(piece, sizeof piece, "%02X", b);
        text += piece;
      }
      text += "\n";
    }
  }
  return text + ":00000001FF\n";
}

std::optional<std::uint32_t> ListedLabelAddress(const std::string& listing,
                                                const std::string& label) {
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    // The leading space and the colon keep "done" from matching "undone:" or a branch to done. The
    // first matching line that starts with a hex address wins.
    const std::size_t at = line.find(" " + label + ":");
    if (at == std::string::npos || line.size() < 8) continue;
    unsigned address = 0;
    if (std::sscanf(line.c_str(), " %4x", &address) == 1) return address;
  }
  return std::nullopt;
}

std::map<unsigned, int> ListedCycles(const std::string& listing) {
  std::map<unsigned, int> cycles;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    unsigned address = 0, first = 0, second = 0;
    int count = 0;
    const std::size_t bracket = line.find('[');
    // Two fields are enough, since a one-byte instruction lists only its address and opcode.
    if (bracket == std::string::npos || std::sscanf(line.c_str() + bracket, "[%d]", &count) != 1 ||
        std::sscanf(line.c_str(), " %4x %2x %2x", &address, &first, &second) < 2) {
      continue;
    }
    // Page 2 opcodes take their second byte into the key: 9E E6 becomes $9EE6. emplace keeps the
    // count of an opcode's first appearance.
    cycles.emplace(first == 0x9E ? 0x9E00 + second : first, count);
  }
  return cycles;
}

Shc08Result RunShc08(const QString& dir, const QString& name, const Shc08Plan& plan,
                     std::string& error) {
  char range[40];
  std::snprintf(range, sizeof range, "0x%04X 0x%04X", plan.first, plan.last);
  // The fill makes RAM that the program never writes read 0, as the engine's cleared RAM does.
  std::string commands = std::string("fill rom ") + range + " 0\nfile \"" +
                         name.toStdString() + ".ihx\"\nreset\nset error stack off\n";
  // stopAt takes precedence, and plan.steps is then unused. The run gets an explicit register dump
  // at its end.
  if (plan.stopAt) {
    char stop[40];
    std::snprintf(stop, sizeof stop, "break 0x%04X\nrun\n", *plan.stopAt);
    commands += std::string(stop) + "info registers\n";
  } else {
    for (unsigned k = 0; k < plan.steps; ++k) commands += "step\n";
  }
  commands += std::string("dump rom ") + range + " 16\nquit\n";
  Shc08Result result;
  if (!benchtest::WriteText(dir + "/" + name + ".cmd", commands)) {
    error = "cannot write the shc08 commands";
    return result;
  }
  const benchtest::ToolRun run = benchtest::RunTool("shc08", {"-b", "-C", name + ".cmd"}, dir);
  if (run.exitCode != 0) {
    error = "shc08 failed: " + run.err;
    return result;
  }
  result = ParseShc08Output(run.out, plan.first, plan.last);
  // The steps already parsed stay in the result even when the dump is incomplete.
  if (result.memory.empty()) error = "shc08 printed no complete dump:\n" + run.out.substr(0, 4000);
  return result;
}

void ExpectSameMemory(const std::vector<std::uint8_t>& ours,
                      const std::vector<std::uint8_t>& shc08, std::uint32_t first) {
  // Unequal sizes end the comparison here, which keeps the index below within both vectors.
  ASSERT_EQ(ours.size(), shc08.size());
  int reported = 0;
  // At most 16 differences are reported, so that a wholly different image does not flood the test
  // output.
  for (std::size_t k = 0; k < ours.size() && reported < 16; ++k) {
    if (ours[k] != shc08[k]) {
      ++reported;
      char text[64];
      std::snprintf(text, sizeof text, "$%04zX: ours $%02X, shc08 $%02X", first + k, ours[k],
                    shc08[k]);
      ADD_FAILURE() << text;
    }
  }
}

}  // namespace hc08test
