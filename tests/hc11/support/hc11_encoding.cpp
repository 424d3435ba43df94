/*
 * Builds a sample instruction in two parallel forms, the machine bytes and the GNU source line,
 * from an opcode and a mode number. SampleRecord sets operand bytes and operand text side by side
 * in one switch, so a change to one needs the same change to the other. It spells the name through
 * GnuMnemonic, which CanonicalMnemonic also falls back on.
 */
#include "tests/hc11/support/hc11_encoding.h"

#include <map>

namespace hc11test {

std::string GnuMnemonic(const std::string& mnemonic) {
  static const std::map<std::string, std::string> kNames = {
      {"lda", "ldaa"}, {"ldb", "ldab"}, {"ora", "oraa"},
      {"orb", "orab"}, {"sta", "staa"}, {"stb", "stab"},
  };
  const auto found = kNames.find(mnemonic);
  return found == kNames.end() ? mnemonic : found->second;
}

// asl gives lsl from this table; lda is missing here and becomes ldaa in GnuMnemonic; aba is in
// neither table and comes back unchanged.
std::string CanonicalMnemonic(const std::string& mnemonic) {
  static const std::map<std::string, std::string> kNames = {
      {"asl", "lsl"},   {"asla", "lsla"}, {"aslb", "lslb"}, {"asld", "lsld"},
      {"bhs", "bcc"},   {"blo", "bcs"},
  };
  const auto found = kNames.find(mnemonic);
  return found == kNames.end() ? GnuMnemonic(mnemonic) : found->second;
}

RecordSample SampleRecord(const char* mnemonic, std::uint32_t mode, const std::uint8_t* opcode,
                          std::uint32_t opcodeLength) {
  RecordSample s;
  s.bytes.assign(opcode, opcode + opcodeLength);
  const std::string name = GnuMnemonic(mnemonic);
  // Here the high address byte already belongs to the opcode: 0x78 0x00 with operand 0x40 is asl
  // at the 16-bit address 0x0040.
  const bool directRecordOfExtended = mode == 6 && opcodeLength == 2 && opcode[1] == 0x00;
  std::vector<std::uint8_t> operand;
  std::string text;
  switch (mode) {
    case 3:
      operand = {0x12};
      text = "#0x12";
      break;
    case 4:
      operand = {0x12, 0x34};
      text = "#0x1234";
      break;
    case 5:
      operand = {0x00};
      text = "{next}";
      break;
    case 6:
      operand = {0x40};
      text = directRecordOfExtended ? "0x0040" : "*0x40";
      break;
    case 7:
      operand = {0x01, 0x00};
      text = "0x0100";
      break;
    case 8:
      operand = {0x05};
      text = "5,x";
      break;
    // The prefix byte of the Y form is part of opcode, so the operand is one offset byte as for X.
    case 39:
      operand = {0x05};
      text = "5,y";
      break;
    case 15:
      operand = {0x40, 0x01};
      text = "*0x40 #0x01";
      break;
    case 17:
      operand = {0x05, 0x01};
      text = "5,x #0x01";
      break;
    case 40:
      operand = {0x05, 0x01};
      text = "5,y #0x01";
      break;
    case 21:
      operand = {0x40, 0x01, 0x00};
      text = "*0x40 #0x01 {next}";
      break;
    case 23:
      operand = {0x05, 0x01, 0x00};
      text = "5,x #0x01 {next}";
      break;
    case 41:
      operand = {0x05, 0x01, 0x00};
      text = "5,y #0x01 {next}";
      break;
    // Other modes add no operand, and the line is the bare mnemonic.
    default:
      break;
  }
  s.bytes.insert(s.bytes.end(), operand.begin(), operand.end());
  s.operandBytes = static_cast<std::uint32_t>(operand.size());
  s.gnuLine = text.empty() ? name : name + " " + text;
  return s;
}

}  // namespace hc11test
