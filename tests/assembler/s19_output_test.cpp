// The S19 writer and the store of assembled bytes; every file written is read back by srec_cat
// when srecord is installed.
#include "assembler/s19_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assembler/symbol_table.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/message_box.h"
#include "support/program_fixture.h"
#include "tests/common/file_size_limit.h"

namespace {

// srec_cat reads the file as Motorola S-records; "" when it accepts it, else its complaint.
std::string SrecCatComplaint(const std::string& path) {
  // Without the tool the answer is "", the same as for an accepted file. A test that relies on the
  // tool alone must therefore look for it first, as the golden file test does.
  const QString tool = QStandardPaths::findExecutable("srec_cat");
  if (tool.isEmpty()) return "";
  QProcess process;
  // The records are converted to standard output and dropped; only the exit status and the error
  // text are used.
  process.start(tool, {QString::fromStdString(path), "-motorola", "-o", "-", "-motorola"});
  process.waitForFinished(30000);
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return "";
  return process.readAllStandardError().toStdString();
}

// Gives each test its own temporary directory and an S19 target inside it, with writing of the
// file switched on.
class S19OutputTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    // The base ends in a dot because the writer appends only "s19" to it.
    base_ = dir_.path().toStdString() + "/prog.";
    SetAutoCreateS19(1);
    SetS19Target(nullptr, base_);
  }
  // Writes the bytes (address, value) and closes with keep; returns the file.
  std::string Write(const std::vector<std::pair<std::uint32_t, std::uint8_t>>& bytes,
                    std::uint32_t keep = 1) {
    // The file must be open before the first byte is stored: without an open file a byte goes to
    // memory only.
    EXPECT_EQ(OpenS19(), 1u);
    for (const auto& [address, value] : bytes) {
      StoreAssembledByte(static_cast<std::uint16_t>(address), value);
    }
    EXPECT_EQ(CloseS19(keep), 1u);
    const std::string path = base_ + "s19";
    EXPECT_EQ(SrecCatComplaint(path), "");
    return ReadWholeFile(path);
  }

  QTemporaryDir dir_;
  std::string base_;
};

// The count 04 covers two address bytes, one data byte and the checksum. The checksum is the
// complement of the low byte of the sum: 04 + F0 + 00 + 86 = 17A, and 7A inverted is 85. For the
// end record 03 + F0 + 00 = F3 gives 0C.
TEST_F(S19OutputTest, OneByteAndTheEndRecord) {
  EXPECT_EQ(Write({{0xF000, 0x86}}), "S104F0008685\r\nS903F0000C\r\n");
  std::uint8_t byte = 0;
  ASSERT_EQ(PeekByte(0xF000, byte), 1u);
  EXPECT_EQ(byte, 0x86);
}

// A record holds at most 30 data bytes. Its count is 30 + 3 = 33, written 21, and its length 4 + 2
// * 33 = 70 characters before the line end. Byte 31 goes to F000 + 1E = F01E in a record of its
// own.
TEST_F(S19OutputTest, ThirtyOneBytesMakeRecordsOfThirtyAndOne) {
  std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes;
  for (std::uint32_t k = 0; k < 31; ++k) bytes.emplace_back(0xF000 + k, k);
  const std::string file = Write(bytes);
  const std::size_t first = file.find("\r\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(first, 70u);  // 72 characters with CR LF
  EXPECT_EQ(file.substr(0, 8), "S121F000");
  EXPECT_EQ(file.substr(first + 2), "S104F01E1ECF\r\nS903F0000C\r\n");
}

// A record goes on only while addresses rise by one. The step from FFFF to 0000 also splits it,
// though the 16-bit address simply wraps. The second Write uses the same file name and must
// replace the first content, not add to it.
TEST_F(S19OutputTest, AGapOrAWrapStartsANewRecord) {
  EXPECT_EQ(Write({{0xF000, 1}, {0xF001, 2}, {0xE000, 3}}),
            "S105F000010207\r\nS104E0000318\r\nS903F0000C\r\n");
  EXPECT_EQ(Write({{0xFFFF, 1}, {0x0000, 2}}), "S104FFFF01FC\r\nS104000002F9\r\nS903F0000C\r\n");
}

// Closing with keep 0 still reports success, as Write checks, but the file ends up without even an
// end record.
TEST_F(S19OutputTest, AFailedAssemblyLeavesAnEmptyFile) {
  EXPECT_EQ(Write({{0xF000, 1}}, 0), "");
  EXPECT_EQ(IsS19FileOpen(), 0u);
}

// Both switches are read for each byte, not once when the file is opened. A colouring pass returns
// 1 although it stores nothing, so the result alone does not prove that memory changed.
TEST_F(S19OutputTest, NothingIsWrittenWhileTheOptionIsOffOrColouring) {
  ASSERT_EQ(OpenS19(), 1u);
  SetAutoCreateS19(0);
  StoreAssembledByte(0xF000, 1);
  SetAutoCreateS19(1);
  SetColoringPass(1);
  EXPECT_EQ(StoreAssembledByte(0xF001, 2), 1u);
  SetColoringPass(0);
  ASSERT_EQ(CloseS19(1), 1u);
  EXPECT_EQ(ReadWholeFile(base_ + "s19"), "S903F0000C\r\n");
  std::uint8_t byte = 0;
  PeekByte(0xF000, byte);
  EXPECT_EQ(byte, 1);  // memory still takes it
  PeekByte(0xF001, byte);
  EXPECT_NE(byte, 2);  // the colouring stores nothing
}

// The result and the error text speak of memory only. The record is still written, with 04 + 40 +
// 00 + 07 = 4B inverted to B4 as its checksum.
TEST_F(S19OutputTest, AnUnmappedAddressGoesToTheFileButNotToMemory) {
  ASSERT_EQ(OpenS19(), 1u);
  EXPECT_EQ(StoreAssembledByte(0x4000, 7), 0u);
  EXPECT_EQ(GetSimError(), "Try to set to undefined address 0x4000.\n");
  ASSERT_EQ(CloseS19(1), 1u);
  EXPECT_EQ(ReadWholeFile(base_ + "s19"), "S104400007B4\r\nS903F0000C\r\n");
}

// No file was opened, so this tests the memory side alone: the value must come back unchanged
// through ReadIO.
TEST_F(S19OutputTest, RegisterBlockBytesSkipTheHandlers) {
  ASSERT_EQ(StoreAssembledByte(0x0000, 0x5A), 1u);
  EXPECT_EQ(ReadIO(0x0000), 0x5A);
}

TEST_F(S19OutputTest, AFileThatCannotBeCreatedIsReported) {
  // The capture has to exist before the call that fails, so that the message is collected for the
  // checks below.
  platform::CapturedMessageBoxes boxes;
  SetS19Target(nullptr, base_ + "missing/dir.");
  EXPECT_EQ(OpenS19(), 0u);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Can't create S19 file");
  EXPECT_EQ(IsS19FileOpen(), 0u);
  EXPECT_EQ(StoreAssembledByte(0xF000, 1), 1u);  // memory only
  EXPECT_EQ(CloseS19(1), 0u);
}

// The extension starts at the last dot of the file name, so the dot in the directory u.v2 is left
// alone and prog.tar.asm loses only .asm. A dot that begins the name, as in .hidden, does not
// start an extension.
TEST(S19BasePathTest, TheFileNamesOwnExtensionOnly) {
  struct Case {
    const char* source;
    const char* base;
  };
  const Case kCases[] = {
      {"/home/u/prog.asm", "/home/u/prog."},   {"/home/u/prog", "/home/u/prog."},
      {"/home/u.v2/prog", "/home/u.v2/prog."}, {"/home/u.v2/Prog.RTF", "/home/u.v2/Prog."},
      {"prog.tar.asm", "prog.tar."},           {"/home/u/.hidden", "/home/u/.hidden."},
  };
  for (const Case& c : kCases) EXPECT_EQ(S19BasePathOf(c.source), c.base) << c.source;
  EXPECT_EQ(S19FileNameOf(""), "untiled.s19");
  EXPECT_EQ(S19FileNameOf("/a/b."), "/a/b.s19");
}

// The number in each function name is the lowest bit of the digit it takes: for 0x9ABC, bits 12 to
// 15 give 9 and bits 0 to 3 give C.
TEST(S19HexDigitTest, EveryNibble) {
  EXPECT_EQ(HexDigit(0xA), 'A');
  EXPECT_EQ(HexDigitBits12(0x9ABC), '9');
  EXPECT_EQ(HexDigitBits8(0x9ABC), 'A');
  EXPECT_EQ(HexDigitBits4(0x9ABC), 'B');
  EXPECT_EQ(HexDigitBits0(0x9ABC), 'C');
}

// Every S19 file that the golden sources leave is accepted by srec_cat.
TEST_F(S19OutputTest, SrecCatReadsEveryGoldenFile) {
  if (QStandardPaths::findExecutable("srec_cat").isEmpty()) GTEST_SKIP() << "srecord missing";
  const QDir golden(QString(MURGO_TEST_DATA) + "/golden");
  int checked = 0;
  for (const QString& name : golden.entryList({"*.s19"}, QDir::Files)) {
    const std::string path = golden.filePath(name).toStdString();
    // An empty file is what a failed assembly leaves, and it has no records to read.
    if (ReadWholeFile(path).empty()) continue;
    EXPECT_EQ(SrecCatComplaint(path), "") << path;
    ++checked;
  }
  // Without this lower limit a wrong or empty directory would pass, because the loop would check
  // nothing.
  EXPECT_GE(checked, 2);
}

}  // namespace

namespace {

// A program whose S19 file is about 84 KB: 2,000 records of the same 16 bytes.
std::string BigProgram() {
  // The org before each data line sets the address back, so consecutive lines cannot be joined
  // into one record and the file grows well past the 20 KB limit used below.
  std::string text;
  for (int line = 0; line < 2000; ++line)
    text += "        org  $F000\n        fcb  1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n";
  return text;
}

constexpr const char* kOldS19 = "S104F0008685\r\nS903F0000C\r\n";

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// anything reads it. Binary mode keeps CR LF as written.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// One way to make the output fail. prepare runs after the old file is in place, and the size limit
// applies only during the assembly.
struct S19FailureCase {
  const char* name;
  std::function<void(const std::string& s19)> prepare;
  rlim_t sizeLimit;  // 0: none
  const char* reason;
  bool createBox;  // "Can't create S19 file" shown
};

// The two cases fail at different points: the size limit strikes while records are being written,
// the read-only file is refused when the output is created, and only the latter shows a message
// box. Both must give result 0, one counted error and the old file byte for byte.
TEST_F(S19OutputTest, AnS19ThatCannotBeWrittenFailsTheAssemblyAndKeepsTheOldFile) {
  const std::string s19 = base_ + "s19";
  const S19FailureCase cases[] = {
      {"a full disk", [](const std::string&) {}, 20 * 1024, "File too large", false},
      {"a read-only S19 file", [](const std::string& path) { ::chmod(path.c_str(), 0444); }, 0,
       "the file is read-only", true},
  };
  const std::string program = BigProgram();
  for (const S19FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(s19, kOldS19);
    c.prepare(s19);
    platform::CapturedMessageBoxes boxes;
    std::int32_t result = 1;
    {
      // The limit ends with this block, so the test's own later writes are not held by it. It is
      // optional because the second case needs none.
      std::optional<testing_support::FileSizeLimit> limit;
      if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
      result = Assemble(program, base_);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadWholeFile(s19), kOldS19);
    // The temporary name starts with a dot, and QDir leaves such files out unless Hidden is asked
    // for.
    EXPECT_TRUE(
        QDir(dir_.path()).entryList({".murgo-tmp-*"}, QDir::Files | QDir::Hidden).isEmpty());
    const std::string report = "##### Cannot write " + s19 + ": " + c.reason + "\n";
    EXPECT_NE(Log().find(report + "##### Assembly failed, 1 errors!\n"), std::string::npos)
        << Log();
    EXPECT_NE(Listing().find(report), std::string::npos);
    EXPECT_EQ(Log().find("Assembly successful"), std::string::npos);
    EXPECT_EQ(boxes.shown.size(), c.createBox ? 1u : 0u);
    ::chmod(s19.c_str(), 0644);
  }
  // With room again the same program assembles and its file replaces the old one.
  ASSERT_EQ(Assemble(program, base_), 1);
  // 16 data bytes, two address bytes and the checksum make 19, written 13.
  EXPECT_EQ(ReadWholeFile(s19).substr(0, 8), "S113F000");
}

// An output is refused when it is the same file as the source, whatever name leads to it: in the
// third case link.s19 is a symbolic link to other.asm. The source text must survive in each case.
TEST_F(S19OutputTest, AnOutputThatIsTheSourceItselfIsRefused) {
  const std::string source = base_ + "s19";  // a source named prog.s19
  const std::string other = dir_.path().toStdString() + "/other.asm";
  const std::string link = dir_.path().toStdString() + "/link.s19";
  const std::string text = "        org  $F000\n        ldaa #1\n";
  struct Case {
    const char* name;
    AssemblyFiles files;
    std::string sourceFile;
    std::string output;
  };
  // In the first case no S19 name is given, so the name comes from the base: "prog." plus "s19" is
  // the source itself.
  const Case cases[] = {
      {"the S19 beside a source named .s19", {base_, "", source, ""}, source, source},
      {"an S19 name that is the source", {base_, other, other, ""}, other, other},
      {"an S19 name that links to the source", {base_, link, other, ""}, other, link},
      {"a listing file that is the source", {"", "", other, other}, other, other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(c.sourceFile, text);
    std::error_code ignored;
    // create_symlink fails when the name exists, so the link of the round before is removed first.
    std::filesystem::remove(link, ignored);
    std::filesystem::create_symlink(other, link);
    // The log grows over the rounds. Searching only behind the old length keeps a message of an
    // earlier case from satisfying this one.
    const std::string logBefore = Log();
    EXPECT_EQ(Assemble(text, c.files), 0);
    EXPECT_EQ(ReadWholeFile(c.sourceFile), text);
    EXPECT_NE(Log()
                  .substr(logBefore.size())
                  .find("##### Not assembled: the output file " + c.output +
                        " is the source file itself\n"),
              std::string::npos)
        << Log();
  }
}

}  // namespace
