// The 6811 instruction records against the GNU assembler for the 68HC11: every record but the
// placeholder and the two trap records is assembled with one sample operand, linked at $8000
// with a label per line, and the bytes of each line compared with the record's opcode bytes
// followed by the sample operand. Skipped when binutils-m68hc1x is not installed.
//
// Left out: the placeholder "aaaaaa", and trap (GNU has no trap mnemonic; its $1A n is checked
// by the table tests). Written differently for GNU: lda, ldb, ora, orb, sta, stb as ldaa, ldab,
// oraa, orab, staa, stab; direct forms with "*"; the direct records of the memory-modify
// instructions and jmp as the address 0x0040; branch targets as labels. No compared record
// differs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/tables.h"
#include "tests/hc11/support/gnu_assembler.h"
#include "tests/hc11/support/hc11_encoding.h"
#include "tests/hc11/support/hc11_machine.h"

namespace {

constexpr std::uint32_t kLinkAddress = 0x8000;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char digits[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X ", b);
    text += digits;
  }
  return text;
}

TEST(Hc11GnuAssemblerTest, EveryRecordEncodesAsTheGnuAssemblerDoes) {
  if (!hc11test::HaveGnuTools()) GTEST_SKIP() << "binutils-m68hc1x is not installed";
  ResetEngineState();
  hc11test::LayOutHc11Machine();

  std::vector<InstructionRecord> records;
  for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) {
    const InstructionRecord record = GetInstructionRecord(i);
    if (std::string(record.mnemonic) != "trap") records.push_back(record);
  }
  ASSERT_EQ(records.size(), 357u);

  std::string source;
  std::vector<hc11test::RecordSample> samples;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const InstructionRecord& r = records[i];
    hc11test::RecordSample sample =
        hc11test::SampleRecord(r.mnemonic, r.mode, r.opcode, r.opcodeLength);
    std::string line = sample.gnuLine;
    const auto next = line.find("{next}");
    if (next != std::string::npos) line.replace(next, 6, "L" + std::to_string(i + 1));
    source += "L" + std::to_string(i) + ":\t" + line + "\n";
    samples.push_back(std::move(sample));
  }
  source += "L" + std::to_string(records.size()) + ":\n";

  hc11test::GnuImage image;
  std::string error;
  ASSERT_TRUE(hc11test::GnuAssemble(source, kLinkAddress, image, error)) << error;

  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint32_t start = image.symbols["L" + std::to_string(i)] - kLinkAddress;
    const std::uint32_t end = image.symbols["L" + std::to_string(i + 1)] - kLinkAddress;
    ASSERT_LE(end, image.bytes.size());
    const std::vector<std::uint8_t> gnu(image.bytes.begin() + start, image.bytes.begin() + end);
    EXPECT_EQ(Hex(gnu), Hex(samples[i].bytes))
        << records[i].mnemonic << " mode " << records[i].mode << ": " << samples[i].gnuLine;
  }
}

}  // namespace
