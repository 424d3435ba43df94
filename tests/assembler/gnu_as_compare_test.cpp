// Every CPU12 instruction in every mode, assembled by this assembler and by the GNU assembler for
// the 68HC12 (binutils-m68hc1x), byte for byte. Skipped when the GNU tools are not installed.
// Lines the GNU assembler does not know (the alternate mnemonics of the instruction set's
// glossary) are left out of the comparison; the forms where this assembler deliberately encodes
// otherwise are listed below with the reason and must differ as stated.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/symbol_table.h"
#include "cpu12/cpu12_instruction_rows.h"
#include "engine/memory.h"
#include "engine/settings.h"
#include "support/program_fixture.h"

namespace {

constexpr std::uint32_t kOrigin = 0x4000;

// One source line in both syntaxes (GNU writes a direct address as *n).
struct Sample {
  std::string ours;
  std::string gnu;
};

std::vector<Sample> SamplesOfMode(std::uint32_t mode) {
  switch (mode) {
    case 2:
      return {{"", ""}};
    case 3:
      return {{"#18", "#18"}, {"#-2", "#-2"}};
    case 4:
      return {{"#4660", "#4660"}};
    case 5:
    case 20:
      return {{"@", "@"}};  // @: the line's own label
    case 6:
      return {{"64", "*64"}};
    case 7:
      return {{"4660", "4660"}, {">64", "64"}};
    case 8:
      return {{"4,x", "4,x"},   {"-16,y", "-16,y"}, {"15,sp", "15,sp"}, {"-1,pc", "-1,pc"},
              {"a,x", "a,x"},   {"b,y", "b,y"},     {"d,sp", "d,sp"},   {"1,x+", "1,x+"},
              {"8,-y", "8,-y"}, {"3,sp-", "3,sp-"}, {"2,+x", "2,+x"},   {"@,pcr", "@,pcr"}};
    case 9:
      return {
          {"100,x", "100,x"}, {"-100,y", "-100,y"}, {"255,sp", "255,sp"}, {"-256,pc", "-256,pc"}};
    case 10:
      return {{"1000,sp", "1000,sp"}, {"-1000,x", "-1000,x"}};
    case 11:
      return {{"a,b", "a,b"}, {"x,y", "x,y"}, {"d,a", "d,a"}};
    case 12:
      return {{"b,x", "b,x"}, {"a,d", "a,d"}};
    case 13:
      return {{"[d,x]", "[d,x]"}, {"[d,pc]", "[d,pc]"}};
    case 14:
      return {{"[100,y]", "[100,y]"}, {"[-4,sp]", "[-4,sp]"}};
    case 15:
      return {{"64,#3", "*64,#3"}};
    case 16:
      return {{"4660,#3", "4660,#3"}};
    case 17:
      return {{"4,x,#3", "4,x,#3"}, {"a,y,#3", "a,y,#3"}};
    case 18:
      return {{"100,x,#3", "100,x,#3"}};
    case 19:
      return {{"1000,x,#3", "1000,x,#3"}};
    case 21:
      return {{"64,#3,@", "*64,#3,@"}};
    case 22:
      return {{"4660,#3,@", "4660,#3,@"}};
    case 23:
      return {{"4,x,#3,@", "4,x,#3,@"}};
    case 24:
      return {{"100,x,#3,@", "100,x,#3,@"}};
    case 25:
      return {{"1000,x,#3,@", "1000,x,#3,@"}};
    case 26:
      return {{"a,@", "a,@"}, {"y,@", "y,@"}};
    case 27:
      return {{"4660,2", "4660,2"}};
    case 28:
      return {{"4,x,2", "4,x,2"}};
    case 29:
      return {{"100,x,2", "100,x,2"}};
    case 30:
      return {{"1000,x,2", "1000,x,2"}};
    case 31:
      return {{"#18,4660", "#18,4660"}};
    case 32:
      return {{"#4660,4660", "#4660,4660"}};
    case 33:
      return {{"#18,4,x", "#18,4,x"}};
    case 34:
      return {{"#4660,4,x", "#4660,4,x"}};
    case 35:
      return {{"4660,4662", "4660,4662"}};
    case 36:
      return {{"4660,4,x", "4660,4,x"}};
    case 37:
      return {{"4,x,4660", "4,x,4660"}};
    case 38:
      return {{"4,x,2,y", "4,x,2,y"}, {"1,x+,a,y", "1,x+,a,y"}};
    default:
      return {};
  }
}

// Lines where the two assemblers disagree by design, with the reason.
struct KnownDifference {
  const char* line;  // as written for this assembler
  const char* reason;
};

const KnownDifference kKnownDifferences[] = {
    {"ldaa 65535,x",
     "a constant offset is taken as a 16-bit value: $FFFF is -1 and fits the 5-bit form; GNU "
     "keeps $FFFF as a 16-bit offset"},
    {"movw 1,pc,4660",
     "a pc part of a move is adjusted to the move's own PC (here +2); GNU writes the offset as "
     "typed"},
    {"ldaa fwd,x",
     "a forward constant offset is sized by pass 1 as the 5-bit form and reported as a phasing "
     "error when it grows; GNU relaxes it to the needed size"},
};

struct GnuTools {
  QString as, ld, objcopy, nm;
};

bool FindGnuTools(GnuTools& tools) {
  for (const char* prefix : {"m68hc12-", "m68hc11-"}) {
    const QString p = QString::fromLatin1(prefix);
    tools.as = QStandardPaths::findExecutable(p + "as");
    tools.ld = QStandardPaths::findExecutable(p + "ld");
    tools.objcopy = QStandardPaths::findExecutable(p + "objcopy");
    tools.nm = QStandardPaths::findExecutable(p + "nm");
    if (!tools.as.isEmpty() && !tools.ld.isEmpty() && !tools.objcopy.isEmpty() &&
        !tools.nm.isEmpty()) {
      return true;
    }
  }
  return false;
}

bool RunTool(const QString& program, const QStringList& arguments, QByteArray* out,
             QByteArray* err) {
  QProcess process;
  process.start(program, arguments);
  const bool finished = process.waitForFinished(120000);
  if (out != nullptr) *out = process.readAllStandardOutput();
  if (err != nullptr) *err = process.readAllStandardError();
  return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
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

class GnuAsCompareTest : public ProgramTest {};

TEST_F(GnuAsCompareTest, EveryInstructionInEveryModeEncodesAsTheGnuAssemblerDoes) {
  GnuTools tools;
  if (!FindGnuTools(tools)) GTEST_SKIP() << "binutils-m68hc1x is not installed";
  SelectMicrocomputer(kMc9s12dp512);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  // One line per row and sample, each with its own label L<n>.
  struct Line {
    std::string ours, gnu;
  };
  std::vector<Line> lines;
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) {
    for (const Sample& sample : SamplesOfMode(row.mode)) {
      Line line;
      const std::string label = "L" + std::to_string(lines.size());
      auto withLabel = [&](std::string operand) {
        for (std::size_t at; (at = operand.find('@')) != std::string::npos;) {
          operand.replace(at, 1, label);
        }
        return std::string(row.mnemonic) + (operand.empty() ? "" : " " + operand);
      };
      line.ours = withLabel(sample.ours);
      line.gnu = withLabel(sample.gnu);
      lines.push_back(line);
    }
  }
  for (const KnownDifference& known : kKnownDifferences) {
    lines.push_back({known.line, known.line});
  }
  const auto gnuSource = [&](const std::set<std::size_t>& skipped) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      text +=
          (skipped.count(k) ? "; " : "") + ("L" + std::to_string(k) + ": " + lines[k].gnu) + "\n";
    }
    return text + "fwd = 64\n";
  };

  // GNU: assemble, leaving out the lines it refuses.
  const QString asmPath = dir.filePath("all.s"), obj = dir.filePath("all.o"),
                elf = dir.filePath("all.elf"), bin = dir.filePath("all.bin"),
                script = dir.filePath("link.ld");
  std::set<std::size_t> refused;
  for (int attempt = 0; attempt < 3; ++attempt) {
    QFile file(asmPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gnuSource(refused).c_str());
    file.close();
    QByteArray err;
    if (RunTool(tools.as, {"-m68hc12", "-o", obj, asmPath}, nullptr, &err)) break;
    const QRegularExpression error(":(\\d+): Error");
    auto matches = error.globalMatch(QString::fromLocal8Bit(err));
    bool found = false;
    while (matches.hasNext()) {
      refused.insert(matches.next().captured(1).toULong() - 1);
      found = true;
    }
    ASSERT_TRUE(found) << err.toStdString();
  }
  {
    QFile link(script);
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("SECTIONS { .text 0x4000 : { *(.text) } }\n");
  }
  QByteArray err, symbols;
  ASSERT_TRUE(RunTool(tools.ld, {"-m", "m68hc12elf", "-T", script, "-o", elf, obj}, nullptr, &err))
      << err.toStdString();
  ASSERT_TRUE(RunTool(tools.objcopy, {"-O", "binary", "-j", ".text", elf, bin}, nullptr, &err))
      << err.toStdString();
  ASSERT_TRUE(RunTool(tools.nm, {elf}, &symbols, &err)) << err.toStdString();
  QFile binary(bin);
  ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
  const QByteArray image = binary.readAll();
  std::map<std::size_t, std::uint32_t> gnuLabels;
  std::istringstream nm(symbols.toStdString());
  for (std::string address, type, name; nm >> address >> type >> name;) {
    if (name.size() > 1 && name[0] == 'L') {
      gnuLabels[std::stoul(name.substr(1))] = std::stoul(address, nullptr, 16);
    }
  }

  // This assembler, all lines (the S19 option off).
  std::string ours = "        org  $4000\n";
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ours += "L" + std::to_string(k) + ": " + lines[k].ours + "\n";
  }
  ours += "fwd     equ  64\n";
  SetMaxErrors(20);
  Assemble(ours);
  std::map<std::size_t, std::uint32_t> ourLabels;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::uint32_t value = 0;
    ASSERT_TRUE(LookupSymbol("L" + std::to_string(k), value)) << k;
    ourLabels[k] = value;
  }

  const auto ourBytes = [&](std::size_t k) {
    const std::uint32_t end = k + 1 < lines.size() ? ourLabels[k + 1] : ourLabels[k] + 6;
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a = ourLabels[k]; a < end && a < ourLabels[k] + 8; ++a) {
      std::uint8_t byte = 0;
      PeekByte(a, byte);
      bytes.push_back(byte);
    }
    return bytes;
  };
  const auto gnuBytes = [&](std::size_t k) {
    std::vector<std::uint8_t> bytes;
    auto next = gnuLabels.upper_bound(k);
    const std::uint32_t start = gnuLabels[k] - kOrigin;
    const std::uint32_t end =
        next == gnuLabels.end() ? static_cast<std::uint32_t>(image.size()) : next->second - kOrigin;
    for (std::uint32_t a = start; a < end && a < static_cast<std::uint32_t>(image.size()); ++a) {
      bytes.push_back(static_cast<std::uint8_t>(image[static_cast<int>(a)]));
    }
    return bytes;
  };

  std::size_t compared = 0;
  const std::size_t knownStart = lines.size() - std::size(kKnownDifferences);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (refused.count(k) != 0 || gnuLabels.count(k) == 0) continue;
    const std::string a = Hex(ourBytes(k));
    const std::string b = Hex(gnuBytes(k));
    if (k >= knownStart) {
      EXPECT_NE(a, b) << lines[k].ours << " was listed as a known difference: "
                      << kKnownDifferences[k - knownStart].reason;
      continue;
    }
    EXPECT_EQ(a, b) << lines[k].ours << " / GNU: " << lines[k].gnu;
    ++compared;
  }
  EXPECT_GT(compared, 400u);
  std::cout << "compared " << compared << " lines; the GNU assembler refused " << refused.size()
            << ":";
  for (std::size_t k : refused) std::cout << " " << lines[k].gnu << ";";
  std::cout << "\n";
}

}  // namespace
