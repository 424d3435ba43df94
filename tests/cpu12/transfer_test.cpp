// tfr, exg and sex (opcode $B7) for every register pair, the special exchanges, the CCR X rule
// and Cpu12SignExtend. Registers start at A=B=0, X=Y=0, SP=$0C00, CCR=0, PC=$1000 unless a
// vector says otherwise.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cpu12/cpu12_exec_transfer.h"
#include "tests/cpu12/support/cpu12_machine.h"
#include "tests/cpu12/support/owned_vector.h"

namespace {

using cpu12test::Format;
using cpu12test::InstructionVector;
using cpu12test::OwnedVector;
using cpu12test::RunVector;

// Register codes 0..7: A, B, CCR, the placeholder, D, X, Y, SP. Distinct values: A negative,
// B positive, CCR with X set (so a transfer into CCR may set every bit).
constexpr char kStart[] = "A=$81 B=$12 CCR=$C5 X=$A4B5 Y=$C6D7 SP=$E8F9";
// Code 3 has a different name on each side, TMP3 as a source and TMP2 as a destination, so the
// trace text needs two tables.
constexpr std::array<const char*, 8> kSourceNames = {"A", "B", "CCR", "TMP3", "D", "X", "Y", "SP"};
constexpr std::array<const char*, 8> kDestinationNames = {"A", "B", "CCR", "TMP2",
                                                          "D", "X", "Y",   "SP"};
// What a transfer from each register delivers to an 8-bit and to a 16-bit destination (8-bit
// sources sign-extended, the placeholder 0).
constexpr std::array<std::uint32_t, 8> kTransferByte = {0x81, 0x12, 0xC5, 0x00,
                                                        0x12, 0xB5, 0xD7, 0xF9};
// A = $81 becomes $FF81 and B = $12 becomes $0012, while D is A and B joined, $8112.
constexpr std::array<std::uint32_t, 8> kTransferWord = {0xFF81, 0x0012, 0xFFC5, 0x0000,
                                                        0x8112, 0xA4B5, 0xC6D7, 0xE8F9};
// What an exchange takes from its source (8-bit registers zero-extended) and from its
// destination (A zero-extended, B and CCR with $FF above, the placeholder 0).
constexpr std::array<std::uint32_t, 8> kExchangeSource = {0x0081, 0x0012, 0x00C5, 0x0000,
                                                          0x8112, 0xA4B5, 0xC6D7, 0xE8F9};
// The $FF above B and CCR shows up only when the other register is 16 bits wide. exg X,B ($D1)
// leaves X=$FF12, but exg B,X ($95) leaves X=$0012, because there B is the source and is
// zero-extended.
constexpr std::array<std::uint32_t, 8> kExchangeOldDestination = {0x0081, 0xFF12, 0xFFC5, 0x0000,
                                                                  0x8112, 0xA4B5, 0xC6D7, 0xE8F9};

// Builds one piece of an expected register state, such as "X=$FF81 ", with a trailing space so
// that pieces can be joined. The value is cut to the register's width, which lets the exchange
// tables hold 16-bit entries for 8-bit registers too.
std::string Assignment(std::uint32_t code, std::uint32_t value) {
  static constexpr std::array<const char*, 8> kNames = {"A", "B", "CCR", "", "D", "X", "Y", "SP"};
  // The placeholder is no register of the machine state, so there is nothing to expect of it.
  if (code == 3) return "";
  return Format(code < 3 ? "%s=$%02X " : "%s=$%04X ", kNames[code],
                code < 3 ? value & 0xFF : value & 0xFFFF);
}

// The parameter is a postbyte with the source code in bits 6-4 and the destination code in bits
// 2-0. Bits 7 and 3 are clear; the exchange test sets bit 7 itself.
class TransferPairTest : public ::testing::TestWithParam<std::uint32_t> {};

// The expected value depends on the destination's width, not the source's: $05 (A to X) must give
// X=$FF81, and $50 (X to A) must give A=$B5, the low byte. CCR starts with X set, so a transfer
// into CCR is not masked here.
TEST_P(TransferPairTest, TransfersFromEverySourceToEveryDestination) {
  const std::uint32_t postbyte = GetParam();
  const std::uint32_t source = postbyte >> 4;
  const std::uint32_t destination = postbyte & 7;
  OwnedVector v;
  v.name = Format("tfr $%02X", postbyte);
  v.code = {0xB7, static_cast<std::uint8_t>(postbyte)};
  v.before = kStart;
  v.after =
      Assignment(destination, destination >= 4 ? kTransferWord[source] : kTransferByte[source]);
  v.cycles = 1;
  // Affects only the mnemonic in the trace. A postbyte below $30 has an 8-bit source, and
  // destination codes from 3 up include TMP2, so $03 reads "sex  A,TMP2".
  const bool signExtend = postbyte < 0x30 && destination >= 3;
  v.trace = Format("%s  %s,%s", signExtend ? "sex" : "tfr", kSourceNames[source],
                   kDestinationNames[destination]);
  v.busLog = {"opcode 1000 B7", Format("operand 1001 %02X", postbyte)};
  v.Run();
}

TEST_P(TransferPairTest, ExchangesEveryPair) {
  // Bit 7 of the postbyte selects the exchange, so $05 becomes $85, exg A,X.
  const std::uint32_t postbyte = 0x80 | GetParam();
  // These two do not follow the tables. With A=$12 and B=$34, the general rule for $84 would end
  // by writing the low byte of old D, $34, into A, but A becomes $00. For $C0 it would end with
  // D=$0012, but A and B are swapped.
  if (postbyte == 0x84 || postbyte == 0xC0) GTEST_SKIP() << "special exchanges below";
  const std::uint32_t source = (postbyte >> 4) & 7;
  const std::uint32_t destination = postbyte & 7;
  OwnedVector v;
  v.name = Format("exg $%02X", postbyte);
  v.code = {0xB7, static_cast<std::uint8_t>(postbyte)};
  v.before = kStart;
  // The destination is written first, then the source: where the two overlap (D with A or B)
  // the source's write is the later one.
  v.after = Assignment(destination, kExchangeSource[source]) +
            Assignment(source, kExchangeOldDestination[destination]);
  v.cycles = 1;
  v.trace = Format("exg  %s,%s", kSourceNames[source], kDestinationNames[destination]);
  v.busLog = {"opcode 1000 B7", Format("operand 1001 %02X", postbyte)};
  v.Run();
}

// Yields 64 postbytes, $00 to $77 with bit 3 clear. Both parameterized tests run over them, so
// transfers and exchanges cover the same pairs.
std::vector<std::uint32_t> AllPairs() {
  std::vector<std::uint32_t> pairs;
  for (std::uint32_t source = 0; source < 8; ++source) {
    for (std::uint32_t destination = 0; destination < 8; ++destination) {
      pairs.push_back(source << 4 | destination);
    }
  }
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(EveryPair, TransferPairTest, ::testing::ValuesIn(AllPairs()),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                           // Makes names such as S5_D0 for $50, in the letters, digits and
                           // underscores that GoogleTest accepts.
                           return Format("S%u_D%u", info.param >> 4, info.param & 7);
                         });

// Covers what the pair tests leave out: postbytes with bit 3 set, the two special exchanges and a
// CCR that starts with X clear. X is bit 6 and an instruction here may clear it but not set it:
// $FF into a CCR of $00 gives $BF, while $00 into a CCR of $40 gives $00. An exchange obeys the
// same rule whichever side CCR is on. With bit 3 set the result and trace are those of the
// postbyte without it, so $0D acts as $05 and $C8 as the special $C0.
const InstructionVector kTransferVectors[] = {
    {"tfr A,B",
     {0xB7, 0x01},
     "A=$5A",
     {},
     "B=$5A",
     {},
     1,
     "tfr  A,B",
     {"opcode 1000 B7", "operand 1001 01"}},
    {"sex A,X",
     {0xB7, 0x05},
     "A=$80",
     {},
     "X=$FF80",
     {},
     1,
     "sex  A,X",
     {"opcode 1000 B7", "operand 1001 05"}},
    {"tfr X,A takes the low byte",
     {0xB7, 0x50},
     "X=$1234",
     {},
     "A=$34",
     {},
     1,
     "tfr  X,A",
     {"opcode 1000 B7", "operand 1001 50"}},
    {"tfr A,CCR with X clear leaves X clear",
     {0xB7, 0x02},
     "A=$FF CCR=$00",
     {},
     "CCR=$BF",
     {},
     1,
     "tfr  A,CCR",
     {"opcode 1000 B7", "operand 1001 02"}},
    {"tfr A,CCR with X set may clear it",
     {0xB7, 0x02},
     "A=$00 CCR=$40",
     {},
     "CCR=$00",
     {},
     1,
     "tfr  A,CCR",
     {"opcode 1000 B7", "operand 1001 02"}},
    {"tfr TMP3,X writes 0",
     {0xB7, 0x35},
     "X=$1234",
     {},
     "X=$0000",
     {},
     1,
     "tfr  TMP3,X",
     {"opcode 1000 B7", "operand 1001 35"}},
    {"tfr bit 3 takes no part",
     {0xB7, 0x0D},
     "A=$80",
     {},
     "X=$FF80",
     {},
     1,
     "sex  A,X",
     {"opcode 1000 B7", "operand 1001 0D"}},
    {"tfr into SP keeps the flags",
     {0xB7, 0x57},
     "X=$0000 CCR=$0F",
     {},
     "SP=$0000",
     {},
     1,
     "tfr  X,SP",
     {"opcode 1000 B7", "operand 1001 57"}},
    {"exg A,B swaps",
     {0xB7, 0x81},
     "A=$12 B=$34",
     {},
     "A=$34 B=$12",
     {},
     1,
     "exg  A,B",
     {"opcode 1000 B7", "operand 1001 81"}},
    {"exg A,X",
     {0xB7, 0x85},
     "A=$80 X=$1234",
     {},
     "A=$34 X=$0080",
     {},
     1,
     "exg  A,X",
     {"opcode 1000 B7", "operand 1001 85"}},
    {"exg X,B",
     {0xB7, 0xD1},
     "B=$05 X=$1234",
     {},
     "B=$34 X=$FF05",
     {},
     1,
     "exg  X,B",
     {"opcode 1000 B7", "operand 1001 D1"}},
    {"exg B,X",
     {0xB7, 0x95},
     "B=$80 X=$1234",
     {},
     "B=$34 X=$0080",
     {},
     1,
     "exg  B,X",
     {"opcode 1000 B7", "operand 1001 95"}},
    {"exg A,D is special",
     {0xB7, 0x84},
     "A=$12 B=$34",
     {},
     "A=$00 B=$12",
     {},
     1,
     "exg  A,D",
     {"opcode 1000 B7", "operand 1001 84"}},
    {"exg D,A is special",
     {0xB7, 0xC0},
     "A=$12 B=$34",
     {},
     "A=$34 B=$12",
     {},
     1,
     "exg  D,A",
     {"opcode 1000 B7", "operand 1001 C0"}},
    {"exg $8D is $85",
     {0xB7, 0x8D},
     "A=$80 X=$1234",
     {},
     "A=$34 X=$0080",
     {},
     1,
     "exg  A,X",
     {"opcode 1000 B7", "operand 1001 8D"}},
    {"exg $C8 is the special $C0",
     {0xB7, 0xC8},
     "A=$12 B=$34",
     {},
     "A=$34 B=$12",
     {},
     1,
     "exg  D,A",
     {"opcode 1000 B7", "operand 1001 C8"}},
    {"exg A,TMP2 clears A",
     {0xB7, 0x83},
     "A=$55",
     {},
     "A=$00",
     {},
     1,
     "exg  A,TMP2",
     {"opcode 1000 B7", "operand 1001 83"}},
    {"exg A,CCR with X clear cannot set X",
     {0xB7, 0x82},
     "A=$FF CCR=$01",
     {},
     "A=$01 CCR=$BF",
     {},
     1,
     "exg  A,CCR",
     {"opcode 1000 B7", "operand 1001 82"}},
    {"exg CCR,A with X clear cannot set X",
     {0xB7, 0xA0},
     "A=$FF CCR=$01",
     {},
     "A=$01 CCR=$BF",
     {},
     1,
     "exg  CCR,A",
     {"opcode 1000 B7", "operand 1001 A0"}},
    {"exg X,Y",
     {0xB7, 0xD6},
     "X=$1234 Y=$5678",
     {},
     "X=$5678 Y=$1234",
     {},
     1,
     "exg  X,Y",
     {"opcode 1000 B7", "operand 1001 D6"}},
};

// Each vector carries its own start values, so the order of the table does not matter to its
// expectations.
TEST(TransferTest, Vectors) {
  for (const InstructionVector& v : kTransferVectors) RunVector(v);
}

// Bit 7 alone decides the fill and the argument's upper bits are dropped: $12F0 is taken as $F0
// and gives $FFF0, while $1234 gives $0034. The result stays within 16 bits, so $FF gives $FFFF
// and not a 32-bit negative value.
TEST(TransferTest, SignExtend) {
  EXPECT_EQ(Cpu12SignExtend(0x00), 0x0000u);
  EXPECT_EQ(Cpu12SignExtend(0x7F), 0x007Fu);
  EXPECT_EQ(Cpu12SignExtend(0x80), 0xFF80u);
  EXPECT_EQ(Cpu12SignExtend(0xFF), 0xFFFFu);
  EXPECT_EQ(Cpu12SignExtend(0x1234), 0x0034u);
  EXPECT_EQ(Cpu12SignExtend(0x12F0), 0xFFF0u);
}

}  // namespace
