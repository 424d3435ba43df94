// murgo-headless with I/O-device files: the device logic runs during a headless run, and the
// file commands write new documents and read files back through their document types.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "iodevices/io_file.h"
#include "iodevices/pin_names.h"
#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using DriverRun = benchtest::ToolRun;

DriverRun RunDriver(const QStringList& arguments, const QString& folder) {
  return benchtest::RunTool(DriverPath(), arguments, folder);
}

// A file that cannot be opened gives an empty array, the same as an empty file. A test that
// compares two files must therefore first check that one of them holds something.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open is recorded as a test failure and ends this helper, but the calling test goes on.
// ASSERT_TRUE returns without a value, so the helper has to return void.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class HeadlessIoTest : public ::testing::Test {
 protected:
  // Without the built program the tests are skipped rather than failed. The skip returns from
  // SetUp, and the test body then does not run.
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath()))
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    ASSERT_TRUE(dir_.isValid());
  }
  // Fills a binding as typing the pin's name would: the name gives the address and mask of the
  // 812's port bit, and the same name gives the direction register's bit. Pass null for a pin that
  // keeps no direction binding, such as a switch.
  static void Wire(PinBinding& pin, DirectionBinding* direction, const std::string& name) {
    pin.name = name;
    ResolvePinNameFor(812, pin.name, pin.address, pin.mask);
    if (!direction) return;
    // The direction lookup gets its own copy of the name, so pin.name stays as the first lookup
    // left it.
    std::string typed = name;
    ResolvePinDirectionFor(812, typed, direction->address, direction->mask);
  }
  // The folder and its files are removed when the fixture is destroyed, so each test starts with
  // an empty one.
  QTemporaryDir dir_;
};

// The program drives the two rows in turn and stores what it reads back in RAM, where the memory
// dump can show it. Pins 0 and 1 are the wired rows, pins 4 to 7 the columns and pin 8 the AND
// output. The remaining rows stay unwired.
TEST_F(HeadlessIoTest, TheKeypadIsScannedAndTheSwitchHeldDuringTheRun) {
  IoDevices devices;
  KeypadSlot& pad = devices.keypad;
  Wire(pad.pins[0], &pad.directions[0], "PA0");
  Wire(pad.pins[1], &pad.directions[1], "PA1");
  for (std::size_t c = 0; c < 4; ++c)
    Wire(pad.pins[4 + c], &pad.directions[4 + c], "PB" + std::to_string(c));
  Wire(pad.pins[8], &pad.directions[8], "PB4");
  Wire(devices.switches[0].pin, nullptr, "PJ0");
  // State 1 holds the pin high, so the byte read from $28 has bit 0 set.
  devices.switchStates[0] = 1;
  std::array<std::uint32_t, kKeyCount> keys{};
  keys[1] = 1;  // row 0, column 1
  // The pressed key travels in the file, since no one can press keys during a headless run.
  const std::vector<std::uint8_t> file = EncodeIoFile(devices, keys, 0);
  const QString ioPath = dir_.filePath("keys.IO");
  WriteBytes(ioPath, QByteArray(reinterpret_cast<const char*>(file.data()),
                                static_cast<qsizetype>(file.size())));
  const QString source = dir_.filePath("keys.asm");
  WriteBytes(source,
             "        org $F000\r\n"
             "        ldaa #$03\r\n"
             "        staa $02\r\n"    // rows are outputs
             "        ldaa #$02\r\n"
             "        staa $00\r\n"    // row 0 low, row 1 high
             "        ldaa $01\r\n"
             "        staa $0900\r\n"  // the columns and the AND output
             "        ldaa #$01\r\n"
             "        staa $00\r\n"    // row 0 high, row 1 low
             "        ldaa $01\r\n"
             "        staa $0901\r\n"
             "        ldaa $28\r\n"
             "        staa $0902\r\n"  // the switch's port
             "        bra *\r\n"
             "        org $FFFE\r\n"
             "        fdb $F000\r\n");
  // Twelve instructions reach the final bra, which uses up the remaining steps without touching
  // the stored bytes.
  const DriverRun run = RunDriver({"--uc", "812", "--source", source, "--io", ioPath, "--steps",
                                   "20", "--dump-mem", "0900:0902"},
                                  dir_.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Key 1 pulls column 1 low while row 0 is low; the AND output follows; nothing when row 0
  // is high. The switch holds PJ0 high.
  EXPECT_NE(run.out.find("$0900: 0D 1F 01"), std::string::npos) << run.out;
}

// A character LCD on port A (data) and port B (E, RS, R/W), 16 characters on 2 lines.
QString LcdFile(const QTemporaryDir& dir, bool eightBit) {
  IoDevices devices;
  Hd44780Slot& lcd = devices.lcd;
  lcd.dataMsNibble = {"PA4", 0x00, 0xF0};
  // This binding and the file name are the only differences between the two wirings. Left empty,
  // it tells the model that bytes come as two nibbles on PA7..PA4.
  if (eightBit) lcd.dataLsNibble = {"PA0", 0x00, 0x0F};
  // The masks must agree with the programs below, which pulse E with #$01 and select data by
  // writing $02 to port B.
  lcd.enable = {"PB0", 0x01, 0x01};
  lcd.registerSelect = {"PB1", 0x01, 0x02};
  lcd.readWrite = {"PB2", 0x01, 0x04};
  lcd.glyphWidth = 5;
  lcd.glyphHeight = 12;
  lcd.charsPerLine = 16;
  lcd.lines = 2;
  lcd.sizeIndex = 2;
  const std::vector<std::uint8_t> file = EncodeIoFile(devices, {}, 0);
  const QString path = dir.filePath(eightBit ? "lcd8.io" : "lcd4.io");
  WriteBytes(path, QByteArray(reinterpret_cast<const char*>(file.data()),
                              static_cast<qsizetype>(file.size())));
  return path;
}

// Sets the stack pointer, which jsr and rts need, and makes ports A and B outputs before the first
// LCD command.
constexpr const char* kLcdProgramHead =
    "        org $F000\r\n"
    "main    lds #$0C00\r\n"
    "        ldaa #$FF\r\n"
    "        staa $02\r\n"
    "        staa $03\r\n";
// Sends the text up to its zero byte: loading the zero sets the Z flag, which ends the loop. It
// calls dat, which the test's program must define and which must leave X alone, since X walks
// through the text.
constexpr const char* kLcdProgramTail =
    "        ldx #msg\r\n"
    "loop    ldaa 1,x+\r\n"
    "        beq done\r\n"
    "        jsr dat\r\n"
    "        bra loop\r\n"
    "done    bra done\r\n"
    "msg     fcc \"Hi 6812\"\r\n"
    "        fcb 0\r\n";
// Goes last in each program because its org moves the assembly address to the reset vector, which
// starts the program at main.
constexpr const char* kResetVector =
    "        org $FFFE\r\n"
    "        fdb main\r\n";

TEST_F(HeadlessIoTest, CharacterLcdInEightBitWiring) {
  const QString source = dir_.filePath("lcd8.asm");
  // The commands select two lines (0x38), switch the display and cursor on (0x0E) and clear it
  // (0x01). In cmd and dat, RS is set and the byte is on port A before bset raises E. The program
  // does not wait between bytes, so the text arrives whole only if the file's default busy mode
  // lets them through.
  WriteBytes(source, QByteArray(kLcdProgramHead) +
                         "        ldaa #$38\r\n"
                         "        jsr cmd\r\n"
                         "        ldaa #$0E\r\n"
                         "        jsr cmd\r\n"
                         "        ldaa #$01\r\n"
                         "        jsr cmd\r\n" +
                         kLcdProgramTail +
                         "cmd     clr $01\r\n"
                         "        staa $00\r\n"
                         "        bset $01,#$01\r\n"
                         "        bclr $01,#$01\r\n"
                         "        rts\r\n"
                         "dat     movb #$02,$01\r\n"
                         "        staa $00\r\n"
                         "        bset $01,#$01\r\n"
                         "        bclr $01,#$01\r\n"
                         "        rts\r\n" +
                         kResetVector);
  // LcdFile writes the device file while the arguments are being built, before the program starts.
  // The text is finished after about 90 instructions, so 400 steps end in the loop at done.
  const DriverRun run = RunDriver({"--uc", "812", "--source", source, "--io", LcdFile(dir_, true),
                                   "--steps", "400", "--dump-lcd"},
                                  dir_.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The seven characters are followed by nine blanks up to the 16 columns. The second line must be
  // there and blank.
  EXPECT_NE(run.out.find("LCD1: |Hi 6812         |\nLCD2: |                |\n"),
            std::string::npos)
      << run.out;
}

TEST_F(HeadlessIoTest, CharacterLcdInFourBitWiring) {
  const QString source = dir_.filePath("lcd4.asm");
  // The interface starts 8-bit, so nib sends single pulses until $20 has switched it to 4-bit.
  // From then on send puts out the high nibble, shifts A left four times and sends the low one:
  // $28 goes out as $28 and then $80, with the low four lines unwired. nib leaves A unchanged, so
  // one load serves three calls, while cmd and dat do not.
  WriteBytes(source, QByteArray(kLcdProgramHead) +
                         "        ldaa #$30\r\n"
                         "        jsr nib\r\n"
                         "        jsr nib\r\n"
                         "        jsr nib\r\n"
                         "        ldaa #$20\r\n"
                         "        jsr nib\r\n"
                         "        ldaa #$28\r\n"
                         "        jsr cmd\r\n"
                         "        ldaa #$0C\r\n"
                         "        jsr cmd\r\n"
                         "        ldaa #$01\r\n"
                         "        jsr cmd\r\n" +
                         kLcdProgramTail +
                         "nib     clr $01\r\n"
                         "        staa $00\r\n"
                         "        bset $01,#$01\r\n"
                         "        bclr $01,#$01\r\n"
                         "        rts\r\n"
                         "cmd     clr $01\r\n"
                         "        bra send\r\n"
                         "dat     movb #$02,$01\r\n"
                         "send    staa $00\r\n"
                         "        bset $01,#$01\r\n"
                         "        bclr $01,#$01\r\n"
                         "        lsla\r\n"
                         "        lsla\r\n"
                         "        lsla\r\n"
                         "        lsla\r\n"
                         "        staa $00\r\n"
                         "        bset $01,#$01\r\n"
                         "        bclr $01,#$01\r\n"
                         "        rts\r\n" +
                         kResetVector);
  // Two pulses and four shifts per byte make this program longer than the 8-bit one, hence the
  // higher step count.
  const DriverRun run = RunDriver({"--uc", "812", "--source", source, "--io", LcdFile(dir_, false),
                                   "--steps", "600", "--dump-lcd"},
                                  dir_.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("LCD1: |Hi 6812         |\n"), std::string::npos) << run.out;
}

TEST_F(HeadlessIoTest, NewFilesAndResaves) {
  // The extensions differ in case on purpose of the check: the document type must be found from
  // .IO, .uc and .Plt alike.
  for (const char* name : {"new.IO", "new.uc", "new.Plt"}) {
    const QString path = dir_.filePath(name);
    const DriverRun made = RunDriver({"--new-file", path}, dir_.path());
    ASSERT_EQ(made.exitCode, 0) << name << made.err;
    const QByteArray bytes = ReadBytes(path);
    // Without this check a missing file and a missing copy would both read as empty and compare
    // equal.
    ASSERT_FALSE(bytes.isEmpty()) << name;
    const QString copy = dir_.filePath(QString("copy_") + name);
    const DriverRun resaved = RunDriver({"--resave", path, copy}, dir_.path());
    ASSERT_EQ(resaved.exitCode, 0) << name << resaved.err;
    // Reading a new file and writing it again must give the same bytes, so nothing is lost or
    // reordered on the way.
    EXPECT_EQ(ReadBytes(copy), bytes) << name;
  }
}

TEST_F(HeadlessIoTest, ARefusedFileExitsWithTheReadersMessage) {
  const QString bad = dir_.filePath("bad.io");
  // The length is given because the bytes contain zeros, at which a plain C string would end.
  WriteBytes(bad, QByteArray("\x89\x00\x00\x00\x01", 5));
  const DriverRun resaved = RunDriver({"--resave", bad, dir_.filePath("out.io")}, dir_.path());
  EXPECT_EQ(resaved.exitCode, 2);
  EXPECT_NE(resaved.err.find("was not opened"), std::string::npos) << resaved.err;
  // A refused input must not leave an output file behind, not even an empty one.
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("out.io")));
  const DriverRun run = RunDriver({"--uc", "812", "--source", bad, "--io", bad}, dir_.path());
  EXPECT_EQ(run.exitCode, 2);
  // The type is chosen by the extension, so an unknown one is refused with a message that lists
  // the known ones.
  const DriverRun unknown = RunDriver({"--new-file", dir_.filePath("x.txt")}, dir_.path());
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("not an .IO, .UC, .PLT or .SCP file"), std::string::npos);
}

}  // namespace
