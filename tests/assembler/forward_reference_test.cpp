// Forward references to addresses in the direct page: pass 1 cannot evaluate them and sizes the
// line with an extended address, so pass 2 must keep the extended form although the value fits
// one byte (the GNU assembler for the 68HC11/68HC12 encodes them so too), or every later address
// moves and the labels after the line are out of phase. A backward reference keeps the direct
// form.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "support/program_fixture.h"

namespace {

struct ForwardCase {
  const char* name;
  std::uint32_t code;  // microcomputer
  const char* source;
  const char* bytes;  // at $F000 on
  const char* gnuSource;  // the same lines for m68hc11-as; null: not comparable
};

constexpr char kPastTheVector[] =
    "        org  $F000\n"
    "main    jsr  sub\n"
    "next    bra  next\n"
    "        org  $FFFE\n"
    "        fdb  main\n"
    "sub     rts\n";

constexpr char kEquLater[] =
    "        org  $F000\n"
    "main    ldaa var\n"
    "        jsr  sub\n"
    "next    bra  next\n"
    "var     equ  $40\n"
    "sub     equ  $50\n";

constexpr char kEquLaterGnu[] =
    "main:   ldaa var\n"
    "        jsr  sub\n"
    "next:   bra  next\n"
    "var     = 0x40\n"
    "sub     = 0x50\n";

constexpr char kEquBefore[] =
    "var     equ  $40\n"
    "        org  $F000\n"
    "main    ldaa var\n"
    "next    bra  next\n";

const ForwardCase kCases[] = {
    // The vector's fdb at $FFFE wraps the counter: sub is at $0000.
    {"CPU12 jsr to a label past the reset vector", 812, kPastTheVector, "16 00 00 20 FE", nullptr},
    {"6811 jsr to a label past the reset vector", 711, kPastTheVector, "BD 00 00 20 FE", nullptr},
    {"CPU12 load and jsr to later equates", 812, kEquLater, "B6 00 40 16 00 50 20 FE",
     kEquLaterGnu},
    {"6811 load and jsr to later equates", 711, kEquLater, "B6 00 40 BD 00 50 20 FE",
     kEquLaterGnu},
    // The GNU assembler writes the direct form only for "*" operands: not compared.
    {"CPU12 load of an earlier equate", 812, kEquBefore, "96 40 20 FE", nullptr},
    {"6811 load of an earlier equate", 711, kEquBefore, "96 40 20 FE", nullptr},
};

std::string Spaced(const QByteArray& bytes) {
  std::string text;
  char digits[4];
  for (char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

// The .text bytes that m68hc11-as makes of the source; empty when a tool is missing or fails.
std::string GnuBytes(const std::string& source, bool cpu12) {
  const QString as = QStandardPaths::findExecutable("m68hc11-as");
  const QString objcopy = QStandardPaths::findExecutable("m68hc11-objcopy");
  QTemporaryDir dir;
  if (as.isEmpty() || objcopy.isEmpty() || !dir.isValid()) return "";
  QFile file(dir.filePath("forward.s"));
  if (!file.open(QIODevice::WriteOnly)) return "";
  file.write(source.c_str());
  file.close();
  const auto run = [](const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
  };
  const QString object = dir.filePath("forward.o"), image = dir.filePath("forward.bin");
  if (!run(as, {cpu12 ? "-m68hc12" : "-m68hc11", "-o", object, file.fileName()}) ||
      !run(objcopy, {"-O", "binary", "-j", ".text", object, image})) {
    return "";
  }
  QFile bytes(image);
  if (!bytes.open(QIODevice::ReadOnly)) return "";
  return Spaced(bytes.readAll());
}

class ForwardReference : public ProgramTest {};

TEST_F(ForwardReference, PassTwoKeepsTheSizeOfPassOne) {
  for (const ForwardCase& c : kCases) {
    SCOPED_TRACE(c.name);
    SelectMicrocomputer(c.code);
    EXPECT_EQ(Assemble(c.source), 1) << Listing();
    EXPECT_EQ(Listing().find("Phasing error"), std::string::npos) << Listing();
    const std::string expected = c.bytes;
    const std::uint32_t count = static_cast<std::uint32_t>((expected.size() + 1) / 3);
    EXPECT_EQ(MemoryHex(0xF000, 0xF000 + count - 1), expected);
    if (c.gnuSource == nullptr) continue;
    const std::string gnu = GnuBytes(c.gnuSource, c.code == 812);
    if (gnu.empty()) continue;  // binutils-m68hc1x is not installed
    EXPECT_EQ(gnu, expected) << "m68hc11-as";
  }
}

}  // namespace
