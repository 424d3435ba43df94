// Every 6811 instruction in every mode, assembled by this assembler and by the GNU assembler for
// the 68HC11 (m68hc11-as -m68hc11, binutils-m68hc1x), byte for byte; srec_cat reads the S19 file
// this assembler writes. Skipped when the tools are not installed.
//
// Written for GNU: lda, ldb, ora, orb, sta, stb as ldaa, ldab, oraa, orab, staa, stab (GNU does
// not know them); direct forms with "*"; the direct records of the memory-modify instructions
// and jmp as the address 0x0040 (GNU encodes it the same way); branch targets as labels. trap is
// not compared (GNU has no trap; the golden files check it). The forms where the two differ by
// design are listed below with their reasons.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/symbol_table.h"
#include "engine/memory.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "support/program_fixture.h"

namespace {

constexpr std::uint32_t kOrigin = 0xD000;

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

bool RunTool(const QString& program, const QStringList& arguments, QByteArray* out,
             std::string* error) {
  QProcess process;
  process.start(program, arguments);
  const bool finished = process.waitForFinished(120000);
  if (out != nullptr) *out = process.readAllStandardOutput();
  if (error != nullptr) *error = process.readAllStandardError().toStdString();
  return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Assembles and links at kOrigin; the image and the label addresses.
bool GnuAssemble(const QTemporaryDir& dir, const std::string& source, QByteArray& image,
                 std::map<std::string, std::uint32_t>& symbols, std::string& error) {
  const QString s = dir.filePath("all.s"), o = dir.filePath("all.o"), e = dir.filePath("all.elf"),
                b = dir.filePath("all.bin"), l = dir.filePath("link.ld");
  QFile file(s), link(l);
  if (!file.open(QIODevice::WriteOnly) || !link.open(QIODevice::WriteOnly)) return false;
  file.write(source.c_str());
  file.close();
  link.write("SECTIONS { .text 0xD000 : { *(.text) } }\n");
  link.close();
  QByteArray names;
  if (!RunTool(Tool("m68hc11-as"), {"-m68hc11", "-o", o, s}, nullptr, &error) ||
      !RunTool(Tool("m68hc11-ld"), {"-m", "m68hc11elf", "-T", l, "-o", e, o}, nullptr, &error) ||
      !RunTool(Tool("m68hc11-objcopy"), {"-O", "binary", "-j", ".text", e, b}, nullptr, &error) ||
      !RunTool(Tool("m68hc11-nm"), {e}, &names, &error)) {
    return false;
  }
  QFile binary(b);
  if (!binary.open(QIODevice::ReadOnly)) return false;
  image = binary.readAll();
  std::istringstream nm(names.toStdString());
  for (std::string address, type, name; nm >> address >> type >> name;) {
    symbols[name] = static_cast<std::uint32_t>(std::stoul(address, nullptr, 16));
  }
  return true;
}

bool HaveTools() {
  return !Tool("m68hc11-as").isEmpty() && !Tool("m68hc11-ld").isEmpty() &&
         !Tool("m68hc11-objcopy").isEmpty() && !Tool("m68hc11-nm").isEmpty();
}

// A record's sample operand in both syntaxes; "@" stands for the next line's label.
struct Sample {
  const char* ours;
  const char* gnu;
};

Sample SampleOfMode(std::uint32_t mode, bool directOfExtended) {
  switch (mode) {
    case 3:
      return {"#$12", "#0x12"};
    case 4:
      return {"#$1234", "#0x1234"};
    case 5:
      return {"@", "@"};
    case 6:
      return {"$40", directOfExtended ? "0x0040" : "*0x40"};
    case 7:
      return {"$0100", "0x0100"};
    case 8:
      return {"5,x", "5,x"};
    case 39:
      return {"5,y", "5,y"};
    case 15:
      return {"$40,#$01", "*0x40 #0x01"};
    case 17:
      return {"5,x,#$01", "5,x #0x01"};
    case 40:
      return {"5,y,#$01", "5,y #0x01"};
    case 21:
      return {"$40,#$01,@", "*0x40 #0x01 @"};
    case 23:
      return {"5,x,#$01,@", "5,x #0x01 @"};
    case 41:
      return {"5,y,#$01,@", "5,y #0x01 @"};
    default:
      return {"", ""};
  }
}

std::string GnuMnemonic(const std::string& mnemonic) {
  static const std::map<std::string, std::string> kNames = {
      {"lda", "ldaa"}, {"ldb", "ldab"}, {"ora", "oraa"},
      {"orb", "orab"}, {"sta", "staa"}, {"stb", "stab"},
  };
  const auto found = kNames.find(mnemonic);
  return found == kNames.end() ? mnemonic : found->second;
}

std::string WithLabel(std::string text, const std::string& label) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, label);
  return text;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char digits[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X ", b);
    text += digits;
  }
  return text;
}

class Hc11GnuCompareTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SelectMicrocomputer(711);
  }
};

TEST_F(Hc11GnuCompareTest, EveryInstructionInEveryModeEncodesAsTheGnuAssemblerDoes) {
  if (!HaveTools()) GTEST_SKIP() << "binutils-m68hc1x is not installed";
  struct Line {
    std::string ours, gnu;
  };
  std::vector<Line> lines;
  for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) {
    const InstructionRecord r = GetInstructionRecord(i);
    const std::string mnemonic = r.mnemonic;
    if (mnemonic == "trap") continue;
    const bool directOfExtended = r.mode == 6 && r.opcodeLength == 2 && r.opcode[1] == 0;
    const Sample sample = SampleOfMode(r.mode, directOfExtended);
    const std::string next = "L" + std::to_string(lines.size() + 1);
    const std::string ours = WithLabel(sample.ours, next);
    const std::string gnu = WithLabel(sample.gnu, next);
    lines.push_back({mnemonic + (ours.empty() ? "" : " " + ours),
                     GnuMnemonic(mnemonic) + (gnu.empty() ? "" : " " + gnu)});
  }
  ASSERT_EQ(lines.size(), 357u);

  std::string gnuSource, ourSource = "        org  $D000\n";
  for (std::size_t k = 0; k < lines.size(); ++k) {
    gnuSource += "L" + std::to_string(k) + ": " + lines[k].gnu + "\n";
    ourSource += "L" + std::to_string(k) + " " + lines[k].ours + "\n";
  }
  const std::string last = "L" + std::to_string(lines.size());
  gnuSource += last + ":\n";
  ourSource += last + " nop\n";

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray image;
  std::map<std::string, std::uint32_t> gnuLabels;
  std::string error;
  ASSERT_TRUE(GnuAssemble(dir, gnuSource, image, gnuLabels, error)) << error;

  SetAutoCreateS19(1);
  const std::string base = dir.path().toStdString() + "/ours.";
  ASSERT_EQ(Assemble(ourSource, base), 1) << Listing();

  std::size_t compared = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string label = "L" + std::to_string(k);
    const std::string nextLabel = "L" + std::to_string(k + 1);
    std::uint32_t start = 0, end = 0;
    ASSERT_TRUE(LookupSymbol(label, start));
    ASSERT_TRUE(LookupSymbol(nextLabel, end));
    std::vector<std::uint8_t> ours;
    for (std::uint32_t a = start; a < end; ++a) {
      std::uint8_t byte = 0;
      PeekByte(a, byte);
      ours.push_back(byte);
    }
    const std::uint32_t gnuStart = gnuLabels[label] - kOrigin;
    const std::uint32_t gnuEnd = gnuLabels[nextLabel] - kOrigin;
    std::vector<std::uint8_t> gnu(image.begin() + gnuStart, image.begin() + gnuEnd);
    EXPECT_EQ(Hex(ours), Hex(gnu)) << lines[k].ours << " / " << lines[k].gnu;
    ++compared;
  }
  EXPECT_EQ(compared, 357u);

  const QString srecCat = Tool("srec_cat");
  if (!srecCat.isEmpty()) {
    QByteArray out;
    EXPECT_TRUE(RunTool(srecCat, {QString::fromStdString(base + "s19"), "-o", "-", "-hex_dump"},
                        &out, &error))
        << error;
  }
}

// Where the two differ by design: this assembler keeps the low byte and reports nothing, GNU
// refuses the line with "Operand out of 8-bit range".
struct KnownDifference {
  const char* ours;
  const char* gnu;
  const char* bytes;  // what this assembler emits
  const char* reason;
};

const KnownDifference kKnownDifferences[] = {
    {"ldaa #$1234", "ldaa #0x1234", "86 34 ",
     "an 8-bit immediate out of range keeps its low byte (the shared immediate rule)"},
    {"bset $40,#$1FF", "bset *0x40 #0x1FF", "14 40 FF ",
     "a bit mask out of range keeps its low byte"},
    {"ldaa <$1234", "ldaa *0x1234", "96 34 ", "'<' forces a 16-bit address to its low byte"},
};

TEST_F(Hc11GnuCompareTest, KnownDifferences) {
  const bool gnu = HaveTools();
  for (const KnownDifference& known : kKnownDifferences) {
    SCOPED_TRACE(known.reason);
    ASSERT_EQ(Assemble(std::string("        org  $D000\n        ") + known.ours + "\n"), 1);
    std::vector<std::uint8_t> ours;
    const auto length = static_cast<std::uint32_t>(std::string(known.bytes).size() / 3);
    for (std::uint32_t a = kOrigin; a < kOrigin + length; ++a) {
      std::uint8_t byte = 0;
      PeekByte(a, byte);
      ours.push_back(byte);
    }
    EXPECT_EQ(Hex(ours), known.bytes);
    if (!gnu) continue;
    QTemporaryDir dir;
    QByteArray image;
    std::map<std::string, std::uint32_t> labels;
    std::string error;
    EXPECT_FALSE(GnuAssemble(dir, std::string(known.gnu) + "\n", image, labels, error));
    EXPECT_NE(error.find("out of 8-bit range"), std::string::npos) << error;
  }
}

}  // namespace
