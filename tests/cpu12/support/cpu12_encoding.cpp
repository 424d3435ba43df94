/*
 * Turns an instruction row into one concrete instance, as bytes to execute and as a line of GNU
 * assembler source. SampleRow starts from the row's opcode bytes, adds the second opcode byte of a
 * move, and then appends the fixed operand that ModeSamples holds for the row's mode. The text is
 * built alongside, with GnuMnemonic supplying the spelling, so bytes and text describe the same
 * operand.
 */
#include "tests/cpu12/support/cpu12_encoding.h"

#include <cstring>
#include <map>

namespace cpu12test {

namespace {

// Two views of one operand. They must be changed together, because nothing here checks one against
// the other.
struct ModeSample {
  std::vector<std::uint8_t> operand;
  const char* gnu;
};

// What follows the opcode bytes, per mode.
const std::map<std::uint32_t, ModeSample>& ModeSamples() {
  // Built on the first call and kept. The bytes are in fetch order, which can differ from the
  // source order: "#5,4,sp" is $84 $05, index postbyte first. Offsets are big-endian, so 1000 is
  // $03 $E8, and a branch offset of 0 lands on "{next}".
  static const std::map<std::uint32_t, ModeSample> samples = {
      {kCpu12ModeInherent, {{}, ""}},
      {kCpu12ModeImm8, {{0x12}, "#0x12"}},
      {kCpu12ModeImm16, {{0x12, 0x34}, "#0x1234"}},
      {kCpu12ModeRelative8, {{0x00}, "{next}"}},
      {kCpu12ModeDirect, {{0x12}, "*0x12"}},
      {kCpu12ModeExtended, {{0x12, 0x34}, "0x1234"}},
      {kCpu12ModeIdx, {{0x05}, "5,x"}},
      {kCpu12ModeIdx1, {{0xE0, 0x64}, "100,x"}},
      {kCpu12ModeIdx2, {{0xE2, 0x03, 0xE8}, "1000,x"}},
      {kCpu12ModeRegisterPair, {{}, "x,y"}},
      {kCpu12ModeSignExtendPair, {{}, "a,x"}},
      {kCpu12ModeIndirectD, {{0xE7}, "[d,x]"}},
      {kCpu12ModeIndirectIdx2, {{0xE3, 0x03, 0xE8}, "[1000,x]"}},
      {kCpu12ModeBitDirect, {{0x12, 0x01}, "*0x12,#0x01"}},
      {kCpu12ModeBitExtended, {{0x12, 0x34, 0x01}, "0x1234,#0x01"}},
      {kCpu12ModeBitIdx, {{0x05, 0x01}, "5,x,#0x01"}},
      {kCpu12ModeBitIdx1, {{0xE0, 0x64, 0x01}, "100,x,#0x01"}},
      {kCpu12ModeBitIdx2, {{0xE2, 0x03, 0xE8, 0x01}, "1000,x,#0x01"}},
      {kCpu12ModeRelative16, {{0x00, 0x00}, "{next}"}},
      {kCpu12ModeBranchBitDirect, {{0x12, 0x01, 0x00}, "*0x12,#0x01,{next}"}},
      {kCpu12ModeBranchBitExtended, {{0x12, 0x34, 0x01, 0x00}, "0x1234,#0x01,{next}"}},
      {kCpu12ModeBranchBitIdx, {{0x05, 0x01, 0x00}, "5,x,#0x01,{next}"}},
      {kCpu12ModeBranchBitIdx1, {{0xE0, 0x64, 0x01, 0x00}, "100,x,#0x01,{next}"}},
      {kCpu12ModeBranchBitIdx2, {{0xE2, 0x03, 0xE8, 0x01, 0x00}, "1000,x,#0x01,{next}"}},
      {kCpu12ModeLoopPrimitive, {{0x00}, "a,{next}"}},
      {kCpu12ModeCallExtended, {{0x12, 0x34, 0x05}, "0x1234,5"}},
      {kCpu12ModeCallIdx, {{0x05, 0x03}, "5,x,3"}},
      {kCpu12ModeCallIdx1, {{0xE0, 0x64, 0x03}, "100,x,3"}},
      {kCpu12ModeCallIdx2, {{0xE2, 0x03, 0xE8, 0x03}, "1000,x,3"}},
      {kCpu12ModeMovbImmToExt, {{0x05, 0x12, 0x34}, "#5,0x1234"}},
      {kCpu12ModeMovwImmToExt, {{0x12, 0x05, 0x12, 0x34}, "#0x1205,0x1234"}},
      {kCpu12ModeMovbImmToIdx, {{0x84, 0x05}, "#5,4,sp"}},
      {kCpu12ModeMovwImmToIdx, {{0x46, 0x12, 0x05}, "#0x1205,6,y"}},
      {kCpu12ModeMoveExtToExt, {{0x23, 0x45, 0x12, 0x34}, "0x2345,0x1234"}},
      {kCpu12ModeMoveExtToIdx, {{0x04, 0x23, 0x45}, "0x2345,4,x"}},
      {kCpu12ModeMoveIdxToExt, {{0x04, 0x12, 0x34}, "4,x,0x1234"}},
      {kCpu12ModeMoveIdxToIdx, {{0x04, 0x45}, "4,x,5,y"}},
  };
  return samples;
}

}  // namespace

std::string GnuMnemonic(const char* mnemonic) {
  static const std::map<std::string, std::string> kSpelling = {
      {"lda", "ldaa"}, {"ldb", "ldab"}, {"sta", "staa"},
      {"stb", "stab"}, {"ora", "oraa"}, {"orb", "orab"},
  };
  const auto found = kSpelling.find(mnemonic);
  // A mnemonic that is not in the map is returned as it is.
  return found == kSpelling.end() ? mnemonic : found->second;
}

RowSample SampleRow(const Cpu12InstructionRow& row) {
  RowSample sample;
  const bool isTrap = std::strcmp(row.mnemonic, "trap") == 0;
  // Only the first opcodeLength entries of the opcode array belong to the instruction.
  sample.bytes.assign(row.opcode.begin(), row.opcode.begin() + row.opcodeLength);
  // A move row holds just the prebyte $18; the second byte depends on the mode. For movb from
  // extended to indexed it is $09, so the sample is 18 09 04 23 45.
  if (const auto second = Cpu12MoveSecondOpcodeByte(row.mnemonic, row.mode)) {
    sample.bytes.push_back(*second);
  }
  std::string operand;
  if (isTrap) {
    // The trap number is the second opcode byte, whatever the mode.
    sample.bytes.push_back(0x30);
    operand = "#0x30";
  } else {
    const auto found = ModeSamples().find(row.mode);
    // A mode without an entry adds no bytes and no text, leaving the bare mnemonic.
    if (found != ModeSamples().end()) {
      sample.bytes.insert(sample.bytes.end(), found->second.operand.begin(),
                          found->second.operand.end());
      operand = found->second.gnu;
    }
  }
  sample.gnuLine = GnuMnemonic(row.mnemonic);
  if (!operand.empty()) sample.gnuLine += " " + operand;
  return sample;
}

}  // namespace cpu12test
