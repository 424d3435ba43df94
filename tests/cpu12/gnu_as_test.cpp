// The CPU12 instruction records against the GNU assembler for the 68HC12 (binutils-m68hc1x):
// every record's mnemonic and mode is assembled with one sample operand, linked at $1000 with a
// label per line, and the bytes of each line compared with the record's opcode bytes followed by
// the sample operand (postbytes included). Skipped when the tools are not installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cpu12/cpu12_instruction_rows.h"
#include "tests/cpu12/support/cpu12_encoding.h"

namespace {

// Full paths of the four programs and the switches that go in front of each call's own arguments.
// A path is empty when the program was not found; the fields can be relied on only after FindTools
// has returned true.
struct GnuTools {
  QString as;
  QStringList asArguments;
  QString ld;
  QStringList ldArguments;
  QString objcopy;
  QString nm;
};

// m68hc12-* when present, else the m68hc11-* tools in 68HC12 mode.
bool FindTools(GnuTools& tools) {
  const auto find = [](const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
  };
  // A prefix counts only when all four tools exist under it, so tools from the two sets are never
  // mixed. When neither set is complete, the struct keeps the results of the last prefix tried.
  for (const char* prefix : {"m68hc12-", "m68hc11-"}) {
    const QString p = QString::fromLatin1(prefix);
    tools.as = find((p + "as").toLatin1());
    tools.ld = find((p + "ld").toLatin1());
    tools.objcopy = find((p + "objcopy").toLatin1());
    tools.nm = find((p + "nm").toLatin1());
    if (!tools.as.isEmpty() && !tools.ld.isEmpty() && !tools.objcopy.isEmpty() &&
        !tools.nm.isEmpty()) {
      tools.asArguments = {"-m68hc12"};
      tools.ldArguments = {"-m", "m68hc12elf"};
      return true;
    }
  }
  return false;
}

// Runs a program to its end, for at most 60 seconds. A failed start, a timeout, a crash and a
// nonzero exit code all return false, with the command line and the standard error text in error.
// The output pointer may be null, error may not.
bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output,
             QString* error) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    *error = program + " " + arguments.join(' ') + ": " +
             QString::fromLocal8Bit(process.readAllStandardError());
    return false;
  }
  if (output != nullptr) *output = process.readAllStandardOutput();
  return true;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  // Two digits, a space and the terminating zero fill the four characters exactly.
  char digits[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X ", b);
    text += digits;
  }
  return text;
}

TEST(GnuAssemblerTest, EveryRecordEncodesAsTheGnuAssemblerDoes) {
  GnuTools tools;
  if (!FindTools(tools)) GTEST_SKIP() << "binutils-m68hc1x is not installed";

  const auto rows = Cpu12InstructionRows();
  std::string source;
  std::vector<cpu12test::RowSample> samples;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    cpu12test::RowSample sample = cpu12test::SampleRow(rows[i]);
    std::string line = sample.gnuLine;
    const auto next = line.find("{next}");
    // The placeholder is six characters long and becomes the label of the following line, so such
    // an operand refers to the address just past its own instruction.
    if (next != std::string::npos) line.replace(next, 6, "L" + std::to_string(i + 1));
    source += "L" + std::to_string(i) + ":\t" + line + "\n";
    samples.push_back(std::move(sample));
  }
  // One label more than there are records; it marks where the last record's bytes end.
  source += "L" + std::to_string(rows.size()) + ":\n";

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString asm_ = dir.filePath("records.s");
  const QString obj = dir.filePath("records.o");
  const QString elf = dir.filePath("records.elf");
  const QString bin = dir.filePath("records.bin");
  const QString script = dir.filePath("link.ld");
  {
    // The inner block closes both files before the tools run; without that, buffered text might
    // not be on disk yet.
    QFile file(asm_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source.c_str());
    QFile link(script);
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    // The base 0x1000 must agree with the value subtracted from the labels below to get offsets
    // into the image.
    link.write("SECTIONS { .text 0x1000 : { *(.text) } }\n");
  }
  QString error;
  ASSERT_TRUE(RunTool(tools.as, tools.asArguments + QStringList{"-o", obj, asm_}, nullptr, &error))
      << error.toStdString();
  ASSERT_TRUE(RunTool(tools.ld, tools.ldArguments + QStringList{"-T", script, "-o", elf, obj},
                      nullptr, &error))
      << error.toStdString();
  ASSERT_TRUE(RunTool(tools.objcopy, {"-O", "binary", "-j", ".text", elf, bin}, nullptr, &error))
      << error.toStdString();
  QByteArray symbols;
  ASSERT_TRUE(RunTool(tools.nm, {elf}, &symbols, &error)) << error.toStdString();

  QFile binary(bin);
  ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
  const QByteArray image = binary.readAll();

  std::map<std::size_t, std::uint32_t> labels;  // line index -> address
  std::istringstream lines(symbols.toStdString());
  std::string address, type, name;
  while (lines >> address >> type >> name) {
    if (name.size() > 1 && name[0] == 'L') {
      labels[std::stoul(name.substr(1))] =
          static_cast<std::uint32_t>(std::stoul(address, nullptr, 16));
    }
  }
  // Guards the loop below, where labels[] would silently insert address 0 for a missing label and
  // the subtraction would wrap.
  ASSERT_EQ(labels.size(), rows.size() + 1);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Cpu12InstructionRow& row = rows[i];
    const std::size_t start = labels[i] - 0x1000;
    // Neighbouring labels bound one record: with L0 at 0x1000 and L1 at 0x1002, record 0 is image
    // bytes 0 and 1.
    const std::size_t end = labels[i + 1] - 0x1000;
    ASSERT_LE(end, static_cast<std::size_t>(image.size()));
    std::vector<std::uint8_t> gnu(image.begin() + start, image.begin() + end);
    std::vector<std::uint8_t> expected = samples[i].bytes;
    // Register pairs and loop primitives: the record holds the postbyte's base; the operand adds
    // the register codes (exg bit 7; dbeq..ibne bits 7..5 select the primitive).
    if (gnu.size() >= 2 && expected.size() >= 2) {
      // Only the assembler's bytes are masked, since the expected ones already hold the base. A
      // pair postbyte of $C5 becomes $80, a loop postbyte of $34 becomes $20.
      if (row.mode == kCpu12ModeRegisterPair || row.mode == kCpu12ModeSignExtendPair) {
        gnu[1] &= 0x80;
      } else if (row.mode == kCpu12ModeLoopPrimitive) {
        gnu[1] &= 0xE0;
      }
    }
    EXPECT_EQ(Hex(gnu), Hex(expected))
        << row.mnemonic << " mode " << row.mode << ": " << samples[i].gnuLine;
  }
}

}  // namespace
