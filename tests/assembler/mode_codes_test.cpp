/*
 * Checks how many operand bytes each addressing mode code takes on four CPU families, by two
 * routes: the function of each family and the document's own dispatcher. A table of code ranges
 * holds the expected counts, a lookup turns one code into four numbers, and the sweep compares
 * both routes with them. The dispatcher goes by the document's CpuFamily field, so the tests set
 * that field before they ask.
 */
#include "assembler/mode_codes.h"

#include <gtest/gtest.h>

#include "assembler/murgo_doc.h"
#include "support/assembler_fixture.h"

namespace {

// Expected operand bytes per code for the 6805, 6808, 6811 and CPU12; codes absent here give 0
// on every family.
struct ByteCountRow {
  // Both ends belong to the range: the row 44 to 51 covers eight codes.
  int first, last;
  int hc05, hc08, hc11, cpu12;
};

// The lookup takes the first row that fits, so ranges must not overlap. Gaps such as 23 to 25 and
// 41 read as 0.
constexpr ByteCountRow kRows[] = {
    {3, 3, 1, 1, 1, 1},   {4, 4, 0, 2, 2, 2},   {5, 6, 1, 1, 1, 1},   {7, 7, 2, 2, 2, 2},
    {8, 8, 0, 0, 1, 1},   {9, 9, 1, 1, 0, 2},   {10, 10, 2, 2, 0, 3}, {11, 12, 0, 0, 0, -1},
    {13, 13, 0, 0, 0, 1}, {14, 14, 0, 0, 0, 3}, {15, 15, 0, 0, 2, 2}, {16, 16, 0, 0, 0, 3},
    {17, 17, 0, 2, 2, 2}, {18, 18, 0, 0, 0, 3}, {19, 19, 0, 0, 0, 4}, {20, 20, 0, 0, 0, 2},
    {21, 21, 0, 4, 4, 4}, {22, 22, 0, 0, 0, 5}, {26, 27, 0, 0, 0, 3}, {28, 28, 0, 0, 0, 2},
    {29, 29, 0, 0, 0, 3}, {30, 31, 0, 0, 0, 4}, {32, 32, 0, 0, 0, 5}, {33, 33, 0, 0, 0, 3},
    {34, 34, 0, 0, 0, 4}, {35, 35, 0, 0, 0, 5}, {36, 37, 0, 0, 0, 4}, {38, 38, 0, 0, 0, 3},
    {39, 39, 0, 0, 1, 0}, {40, 40, 0, 0, 2, 0}, {42, 42, 0, 1, 0, 0}, {43, 43, 0, 2, 0, 0},
    {44, 51, 1, 1, 0, 0}, {52, 59, 2, 2, 0, 0}, {60, 61, 0, 2, 0, 0}, {62, 63, 0, 1, 0, 0},
    {64, 64, 0, 2, 0, 0}, {65, 65, 0, 1, 0, 0}, {66, 67, 0, 2, 0, 0}, {68, 68, 0, 1, 0, 0},
    {69, 70, 0, 2, 0, 0},
};

// The order of the four results must match families[] in the sweep, which uses one index for both.
std::array<int, 4> Expected(int code) {
  for (const ByteCountRow& row : kRows) {
    if (code >= row.first && code <= row.last) return {row.hc05, row.hc08, row.hc11, row.cpu12};
  }
  return {0, 0, 0, 0};
}

using ModeCodesTest = AssemblerTest;

TEST_F(ModeCodesTest, EveryCodeOfEveryFamily) {
  CMurgoDoc doc;
  const std::uint32_t families[] = {5, 8, 11, 12};
  // The table covers 3 to 70, so the sweep also proves 0 for negative codes and for codes far
  // above it.
  for (int code = -80; code <= 200; ++code) {
    const std::array<int, 4> expected = Expected(code);
    EXPECT_EQ(Hc05OperandBytes(code), expected[0]) << code;
    EXPECT_EQ(Hc08OperandBytes(code), expected[1]) << code;
    EXPECT_EQ(Hc11OperandBytes(code), expected[2]) << code;
    EXPECT_EQ(Cpu12OperandBytes(code), expected[3]) << code;
    for (std::size_t k = 0; k < 4; ++k) {
      doc.CpuFamily = families[k];
      EXPECT_EQ(doc.OperandByteCount(code), expected[k]) << code << " family " << families[k];
    }
    // 112 and 812 end in 12 and must still give 0: only the exact family number counts.
    for (std::uint32_t other : {0u, 6u, 12u + 100u, 812u}) {
      doc.CpuFamily = other;
      EXPECT_EQ(doc.OperandByteCount(code), 0) << code << " family " << other;
    }
  }
}

TEST_F(ModeCodesTest, NamedCases) {
  CMurgoDoc doc;
  doc.CpuFamily = 5;
  EXPECT_EQ(doc.OperandByteCount(kModeIndexed), 0);
  doc.CpuFamily = 8;
  EXPECT_EQ(doc.OperandByteCount(kModeIndexed), 0);
  doc.CpuFamily = 11;
  EXPECT_EQ(doc.OperandByteCount(kModeIndexed), 1);
  EXPECT_EQ(doc.OperandByteCount(kModeRegisterPair), 0);
  EXPECT_EQ(doc.OperandByteCount(kModeBitBranchIndexedY), 0);
  doc.CpuFamily = 12;
  EXPECT_EQ(doc.OperandByteCount(kModeIndexed), 1);
  EXPECT_EQ(doc.OperandByteCount(kModeRegisterPair), -1);
  EXPECT_EQ(doc.OperandByteCount(kModeRegisterPairSignExtend), -1);
}

}  // namespace
