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

// One line in both syntaxes, behind its own label L<n> in each source.
struct Line {
  std::string ours, gnu;
};

class GnuAsCompareTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (!FindGnuTools(tools_)) GTEST_SKIP() << "binutils-m68hc1x is not installed";
    SelectMicrocomputer(kMc9s12dp512);
  }

  // Assembles the lines at $4000 with both assemblers (each source ends with fwd equated to 64):
  // ours_[k] and gnu_[k] are line k's bytes in hex (gnu_[k] empty when GNU made no label for
  // it), refused_ the lines the GNU assembler refused, which its source then leaves out.
  void AssembleWithBoth(const std::vector<Line>& lines);

  GnuTools tools_;
  std::vector<std::string> ours_, gnu_;
  std::set<std::size_t> refused_;
};

void GnuAsCompareTest::AssembleWithBoth(const std::vector<Line>& lines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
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
  refused_.clear();
  for (int attempt = 0; attempt < 3; ++attempt) {
    QFile file(asmPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gnuSource(refused_).c_str());
    file.close();
    QByteArray err;
    if (RunTool(tools_.as, {"-m68hc12", "-o", obj, asmPath}, nullptr, &err)) break;
    const QRegularExpression error(":(\\d+): Error");
    auto matches = error.globalMatch(QString::fromLocal8Bit(err));
    bool found = false;
    while (matches.hasNext()) {
      refused_.insert(matches.next().captured(1).toULong() - 1);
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
  ASSERT_TRUE(RunTool(tools_.ld, {"-m", "m68hc12elf", "-T", script, "-o", elf, obj}, nullptr, &err))
      << err.toStdString();
  ASSERT_TRUE(RunTool(tools_.objcopy, {"-O", "binary", "-j", ".text", elf, bin}, nullptr, &err))
      << err.toStdString();
  ASSERT_TRUE(RunTool(tools_.nm, {elf}, &symbols, &err)) << err.toStdString();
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
  ours += "L" + std::to_string(lines.size()) + "\nfwd     equ  64\n";  // where the last line ends
  SetMaxErrors(20);
  Assemble(ours);
  std::map<std::size_t, std::uint32_t> ourLabels;
  for (std::size_t k = 0; k <= lines.size(); ++k) {
    std::uint32_t value = 0;
    ASSERT_TRUE(LookupSymbol("L" + std::to_string(k), value)) << k;
    ourLabels[k] = value;
  }

  const auto ourBytes = [&](std::size_t k) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a = ourLabels[k]; a < ourLabels[k + 1] && a < ourLabels[k] + 8; ++a) {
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
  ours_.assign(lines.size(), std::string());
  gnu_.assign(lines.size(), std::string());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ours_[k] = Hex(ourBytes(k));
    if (refused_.count(k) == 0 && gnuLabels.count(k) != 0) gnu_[k] = Hex(gnuBytes(k));
  }
}

TEST_F(GnuAsCompareTest, EveryInstructionInEveryModeEncodesAsTheGnuAssemblerDoes) {
  // One line per row and sample, each with its own label L<n>.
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
  AssembleWithBoth(lines);
  ASSERT_FALSE(HasFatalFailure());

  std::size_t compared = 0;
  const std::size_t knownStart = lines.size() - std::size(kKnownDifferences);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (gnu_[k].empty()) continue;
    if (k >= knownStart) {
      EXPECT_NE(ours_[k], gnu_[k])
          << lines[k].ours
          << " was listed as a known difference: " << kKnownDifferences[k - knownStart].reason;
      continue;
    }
    EXPECT_EQ(ours_[k], gnu_[k]) << lines[k].ours << " / GNU: " << lines[k].gnu;
    ++compared;
  }
  EXPECT_GT(compared, 400u);
  std::cout << "compared " << compared << " lines; the GNU assembler refused " << refused_.size()
            << ":";
  for (std::size_t k : refused_) std::cout << " " << lines[k].gnu << ";";
  std::cout << "\n";
}

// The indexed forms a move takes: those of one postbyte (5-bit constant offsets, accumulator
// offsets, auto increment and decrement), on every register they apply to.
const char* const kMoveIndexedForms[] = {
    "-16,x", "15,y", "0,sp", "5,pc", "-5,pc", "a,x",   "b,x",   "d,x",
    "a,y",   "b,y",  "d,y",  "a,sp", "b,sp",  "d,sp",  "a,pc",  "b,pc",
    "d,pc",  "1,x+", "8,-x", "1,+y", "8,y-",  "4,sp+", "3,-sp",
};
// Extended addresses; one that fits a byte is still a 16-bit address in a move.
const char* const kMoveAddresses[] = {"4660", "64"};

// A move's n,pc part in GNU's spelling. Here n,pc is the address n bytes after the move, the next
// instruction, as everywhere; the CPU counts a move's PC-relative part from elsewhere (the CPU12
// manual's PC offsets for moves: immediate to indexed +1 for movb and +2 for movw, extended to
// indexed +2, indexed to extended -2, indexed to indexed -1 for the source and +1 for the
// destination), so the postbyte holds n less that offset. GNU writes n as typed, so by
// definition its n,pc differs: the same bytes are its n - offset,pc.
std::string GnuMovePart(const std::string& part, int pcOffset) {
  const std::size_t comma = part.find(',');
  if (part.substr(comma + 1) != "pc" || part[0] == 'a' || part[0] == 'b' || part[0] == 'd') {
    return part;
  }
  return std::to_string(std::stoi(part.substr(0, comma)) - pcOffset) + ",pc";
}

// Every pair of source and destination forms of movb and movw, byte for byte. Not compared: what
// only one of the two assemblers spells. Only GNU takes an empty offset before the destination
// register of an indexed-to-indexed move (",x,,y" and "0,x,,y" are refused here; an empty offset
// is taken in the other forms, ",x,4660" and "#1,,x"). Only this assembler takes s for sp, < and
// > before an address, $ for hex (GNU reads $1000 as a symbol's name) and target,pcr parts.
TEST_F(GnuAsCompareTest, EveryMoveFormPairEncodesAsTheGnuAssemblerDoes) {
  struct Move {
    const char* mnemonic;
    const char* immediate;
    int immediateToIndexedPcOffset;
  };
  const Move kMoves[] = {{"movb", "#18", 1}, {"movw", "#4660", 2}};
  std::vector<Line> lines;
  for (const Move& move : kMoves) {
    const std::string m = std::string(move.mnemonic) + " ";
    const auto add = [&](const std::string& from, int fromOffset, const std::string& to,
                         int toOffset) {
      lines.push_back({m + from + "," + to,
                       m + GnuMovePart(from, fromOffset) + "," + GnuMovePart(to, toOffset)});
    };
    for (const char* to : kMoveAddresses) add(move.immediate, 0, to, 0);
    for (const char* to : kMoveIndexedForms) {
      add(move.immediate, 0, to, move.immediateToIndexedPcOffset);
    }
    for (const char* from : kMoveAddresses) {
      for (const char* to : kMoveAddresses) add(from, 0, to, 0);
      for (const char* to : kMoveIndexedForms) add(from, 0, to, 2);
    }
    for (const char* from : kMoveIndexedForms) {
      for (const char* to : kMoveAddresses) add(from, -2, to, 0);
      for (const char* to : kMoveIndexedForms) add(from, -1, to, 1);
    }
  }
  AssembleWithBoth(lines);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Program().ErrorCount, 0u) << Listing();
  EXPECT_TRUE(refused_.empty()) << lines[*refused_.begin()].gnu;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(ours_[k], gnu_[k]) << lines[k].ours << " / GNU: " << lines[k].gnu;
  }
}

}  // namespace
