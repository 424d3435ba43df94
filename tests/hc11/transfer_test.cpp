// Register executors: aba, cba, sba, daa, the transfers and the exchanges.
#include <gtest/gtest.h>

#include "tests/hc11/support/hc11_machine.h"

namespace {

using hc11test::InstructionVector;
using hc11test::RunVector;

// The flags can be worked out by hand: $00 - $01 gives $FF with N ($08) and C ($01), so CCR=$09.
// tab clears V but keeps C, which turns $03 into $09. tap can clear the X bit ($40) but not set
// it, so $FF arrives as $BF when X was clear. tsx loads SP + 1 and txs stores X - 1, both modulo
// 65536.
const InstructionVector kTransferVectors[] = {
    {"aba half carry", {0x1B}, "A=$0F B=$01", {}, "A=$10 CCR=$20", {}, 2, "aba",
     {"opcode d000 1b", "dummypc d001 ff"}},
    {"cba equal leaves A", {0x11}, "A=$05 B=$05", {}, "CCR=$04", {}, 2, "cba",
     {"opcode d000 11", "dummypc d001 ff"}},
    {"sba borrow", {0x10}, "A=$00 B=$01", {}, "A=$FF CCR=$09", {}, 2, "sba", {}},
    {"daa 99+01", {0x19}, "A=$9A", {}, "A=$00 CCR=$05", {}, 2, "daa",
     {"opcode d000 19", "dummypc d001 ff"}},
    {"daa 15+27", {0x19}, "A=$3C", {}, "A=$42 CCR=$00", {}, 2, "daa", {}},
    {"tab", {0x16}, "A=$80 CCR=$03", {}, "B=$80 CCR=$09", {}, 2, "tab", {}},
    {"tba zero", {0x17}, "A=$80 B=$00 CCR=$02", {}, "A=$00 CCR=$04", {}, 2, "tba", {}},
    {"tap X clear keeps X clear", {0x06}, "A=$FF CCR=$00", {}, "CCR=$BF", {}, 2, "tap", {}},
    {"tap X set takes all", {0x06}, "A=$FF CCR=$40", {}, "CCR=$FF", {}, 2, "tap", {}},
    {"tap clears X", {0x06}, "A=$00 CCR=$40", {}, "CCR=$00", {}, 2, "tap", {}},
    {"tpa", {0x07}, "CCR=$D5", {}, "A=$D5", {}, 2, "tpa", {}},
    {"tsx wraps", {0x30}, "SP=$FFFF", {}, "X=$0000", {}, 3, "tsx",
     {"opcode d000 30", "dummypc d001 ff", "dummysp ffff ff"}},
    {"tsy", {0x18, 0x30}, "SP=$01FF", {}, "Y=$0200", {}, 4, "tsy",
     {"opcode d000 18", "page2 d001 30", "dummypc d002 ff", "dummysp 01ff 00"}},
    {"txs wraps", {0x35}, "X=$0000", {}, "SP=$FFFF", {}, 3, "txs",
     {"opcode d000 35", "dummypc d001 ff", "null ffff ff"}},
    {"tys", {0x18, 0x35}, "Y=$0200", {}, "SP=$01FF", {}, 4, "tys", {}},
    {"xgdx", {0x8F}, "D=$1234 X=$5678", {}, "D=$5678 X=$1234", {}, 3, "xgdx",
     {"opcode d000 8f", "dummypc d001 ff", "null ffff ff"}},
    {"xgdy", {0x18, 0x8F}, "D=$1234 Y=$5678", {}, "D=$5678 Y=$1234", {}, 4, "xgdy",
     {"opcode d000 18", "page2 d001 8f", "dummypc d002 ff", "null ffff ff"}},
};

TEST(Hc11TransferTest, Vectors) {
  // Each vector gets a fresh machine, so the order of the rows does not matter.
  for (const InstructionVector& v : kTransferVectors) RunVector(v);
}

// Every row of the decimal-adjust table, one combination without correction, and V kept.
struct DaaCase {
  // Registers before the step; the text also serves as the vector's name in the loop below.
  const char* before;
  const char* after;
};
// The correction adds $06, $60 or $66: $8A becomes $90, $29 with carry becomes $89, and $9A wraps
// to $00 with Z and C set ($05). A carry that was set on entry stays set. Adding two decimal
// digits with a half carry leaves a low digit of at most 3, so $15 with H set is no such sum and
// stays unchanged, as does $45 with carry.
const DaaCase kDaaRows[] = {
    {"A=$99 CCR=$00", "A=$99 CCR=$08"}, {"A=$8A CCR=$00", "A=$90 CCR=$08"},
    {"A=$93 CCR=$20", "A=$99 CCR=$28"}, {"A=$A9 CCR=$00", "A=$09 CCR=$01"},
    {"A=$9A CCR=$00", "A=$00 CCR=$05"}, {"A=$A3 CCR=$20", "A=$09 CCR=$21"},
    {"A=$29 CCR=$01", "A=$89 CCR=$09"}, {"A=$2A CCR=$01", "A=$90 CCR=$09"},
    {"A=$33 CCR=$21", "A=$99 CCR=$29"}, {"A=$15 CCR=$20", "A=$15 CCR=$20"},
    {"A=$99 CCR=$02", "A=$99 CCR=$0A"}, {"A=$45 CCR=$01", "A=$45 CCR=$01"},
};

TEST(Hc11TransferTest, DecimalAdjustTable) {
  for (const DaaCase& c : kDaaRows) {
    RunVector({c.before, {0x19}, c.before, {}, c.after, {}, 2, "daa", {}});
  }
}

}  // namespace
