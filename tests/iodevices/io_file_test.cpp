/*
 * Turns IoDevices settings into .IO bytes with EncodeIoFile, reads them back with DecodeIoFile,
 * and checks both directions. New documents are compared with bytes built by NewDocumentFileBytes,
 * and a fully changed set with a file kept on disk. ChangedDevices supplies that set for the
 * layout, page copy, round trip and truncation tests, so an edit to it moves the kept file's bytes
 * too. The decode tests then cover older and newer versions, cut or corrupted input, and odd
 * values that must come through unaltered.
 */
#include "iodevices/io_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

#include "platform/atomic_file.h"
#include "tests/iodevices/support/io_file_bytes.h"

namespace {

// Key states with nothing pressed, passed wherever a test does not care about the keys and
// compared against when key states must stay untouched.
const std::array<std::uint32_t, kKeyCount> kReleased = {};

// The helper takes one state for all keys, which is why the array is filled with 1 to match its
// second argument. Both the all-released and the all-pressed form are compared byte for byte.
TEST(IoFileWriteTest, ANewDocumentFollowsTheFieldTable) {
  EXPECT_EQ(EncodeIoFile(IoDevices(), kReleased, 0), NewDocumentFileBytes(kIoFileVersion));
  std::array<std::uint32_t, kKeyCount> pressed;
  pressed.fill(1);
  EXPECT_EQ(EncodeIoFile(IoDevices(), pressed, 20000),
            NewDocumentFileBytes(kIoFileVersion, 1, 20000));
}

TEST(IoFileWriteTest, TheDefaultPatternTextHasTheThreeBytePrefix) {
  const std::string text = DefaultIrPatternText();
  // A text of 254 bytes or fewer would not need the long length form, so the prefix check below
  // would be pointless. The assertion keeps the default text long enough.
  ASSERT_GT(text.size(), 254u);
  EXPECT_TRUE(text.starts_with(";Remote\r\nMacro B=1100000001  ;beginning code\r\n"));
  EXPECT_NE(text.find("\r\nPattern 1=BSSSSSSSLSSSSE  ;\"1\" key\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("Pattern m=BSSLSLSSLSSSSE  ;\"m\" key, mute\r\n"));
  // The long form is one 0xFF byte followed by the length in 16 bits, low byte first. A text of
  // 0x0312 bytes, for example, would be preceded by FF 12 03. Searching for prefix and text joined
  // together proves that they are adjacent.
  const std::vector<std::uint8_t> bytes = EncodeIoFile(IoDevices(), kReleased, 0);
  const std::string prefix = {'\xFF', static_cast<char>(text.size() & 0xFF),
                              static_cast<char>(text.size() >> 8)};
  const std::string all(bytes.begin(), bytes.end());
  EXPECT_NE(all.find(prefix + text), std::string::npos);
}

// Builds settings that differ from the defaults across the device groups, with mostly distinct
// values so that two swapped fields show up. Fractions such as 0.5, -0.25 and 30.5 are exact in
// binary, so comparing with == after a round trip is sound. The analog periods must not be below
// the minimums the reader enforces, or the round trip test would see them raised.
IoDevices ChangedDevices() {
  IoDevices d;
  // Written to the file, but not expected back: the reader replaces the view extent with 1024 by
  // 1024.
  d.viewWidth = 7;
  d.viewColors = {1, 2, 3, 4};
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    // One bit per index, so pin 0 has mask 0x01 and pin 3 has mask 0x08.
    d.switches[i].pin = {"PT" + std::to_string(i), 0xAE, static_cast<std::uint8_t>(1u << i)};
    d.switches[i].label = "S" + std::to_string(i);
    d.switches[i].color = 0x100 + i;
    d.leds[i].pin = {"PA" + std::to_string(i), 0x00, static_cast<std::uint8_t>(1u << i)};
    d.leds[i].label = "L" + std::to_string(i);
    d.leds[i].color = 0x200 + i;
    d.switchStates[i] = i & 1;
  }
  d.switchLogic = 1;
  d.ledLogic = 1;
  d.display.label = "Display";
  d.display.ports[3] = {"PB0", 0x01, 0x01};
  d.crt = {0xD6, 0xD6, 2, 1, 9600, "PS0", "PS1", 2};
  d.analog = {"PAD3", 4000, 100, 50, 700, 2000, 2, 0x6F, 0x08};
  d.motor.a = 0.5;
  d.motor.e = -0.25;
  d.motor.minPower = 1.0;
  d.motor.maxSpeed = 3.5;
  d.motor.gain = 2.0;
  d.motor.dacBits = 6;
  d.motor.timeConstant = 5000;
  d.motor.simulationPeriod = 100;
  d.motor.tachometerName = "PAD1";
  d.motor.actuatorName = "PB";
  d.motor.model = 1;
  d.motor.actuatorAddress = 0x01;
  d.motor.tachometerAddress = 0x6F;
  d.motor.tachometerMask = 2;
  d.robot.type = 2;
  d.robot.backSensor = {"PJ0", 0x28, 1};
  d.robot.rightStepper = {"PH4", 0x24, 0x10};
  d.robot.arenaSize = 800;
  d.robot.tireCircumference = 30.5;
  d.robot.leftSlotSensor = {"PJ2", 0x28, 4};
  d.robot.carLength = 12.0;
  d.robot.slotCount = 9;
  d.robot.wheelbase = 6.0;
  d.robot.rightTrackSensor = {"PJ7", 0x28, 0x80};
  d.robot.steps = 36;
  d.robot.maxSpeed = 500;
  d.robot.analog = 1;
  d.robot.mapWidth = 42;
  // The first and last cells of the map are marked, so a map that is shifted or cut short by one
  // cell is noticed.
  d.robot.map[0] = '0';
  d.robot.map[9999] = '9';
  d.spareText1 = "one";
  d.spareWord2 = 77;
  d.spareText2 = "two";
  d.spareWords = {1, 2, 3, 4, 5};
  d.lcd.label = "LCD";
  d.lcd.dataMsNibble = {"PH4", 0x24, 0x10};
  d.lcd.dataLsNibble = {"PH0", 0x24, 0x01};
  d.lcd.enable = {"PJ0", 0x28, 1};
  d.lcd.charsPerLine = 20;
  d.lcd.lines = 2;
  d.lcd.sizeIndex = 4;
  d.lcd.busyMode = 2;
  d.keypad.scanState = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  d.keypad.keyLabels[15] = "#";
  d.keypad.pins[8] = {"PJ6", 0x28, 0x40};
  d.keypad.directions[8] = {0x29, 0x40};
  d.keypad.pins[0] = {"PH0", 0x24, 1};
  d.keypad.directions[0] = {0, 255};
  d.ir.period = 300;
  d.ir.variation = 0;
  d.ir.primary = {"PT0", 0xAE, 1};
  d.ir.patternText = "Pattern 1=0101\r\n";
  d.ir.expandedPatterns[0] = "0101";
  d.ir.keyLabels[3] = "";
  d.ir.rowsInUse = {1, 0, 1, 0};
  d.ir.timingMode = 5;
  return d;
}

// Every device set: the file's bytes are the ones kept beside the tests, so that a change of how
// the settings are listed cannot move a field of the .IO layout. A new device changes them on
// purpose: run this test with MURGO_WRITE_EVERY_DEVICE_IO=1 to write the kept file again (then
// check with cmp -l that only the version and the new group's bytes at the end differ).
TEST(IoFileWriteTest, EveryDeviceSetKeepsTheKeptBytes) {
  std::array<std::uint32_t, kKeyCount> keys{};
  keys[5] = 1;
  const std::vector<std::uint8_t> bytes = EncodeIoFile(ChangedDevices(), keys, 15000);
  const std::string path = std::string(MURGO_TEST_DATA) + "/every_device.io";
  // Setting the variable to any value, even 0, selects writing, because just its presence is
  // tested. The early return means such a run compares nothing, so the test must be run again
  // without it.
  if (std::getenv("MURGO_WRITE_EVERY_DEVICE_IO")) {
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        &error))
        << path << ": " << error;
    return;
  }
  // Binary mode matters because the pattern text holds carriage returns and line feeds, which text
  // mode may translate on some platforms.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  // The extra parentheses around the first iterator stop the line from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> kept((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, kept);
}

// The attach sheet's copy: a kind's on-page fields, value for value (no file rounding), and
// nothing the running simulation or the document keeps.
TEST(IoPageCopyTest, OnlyTheOnPageFieldsOfTheKind) {
  IoFileContents from;
  from.devices = ChangedDevices();
  // A copy that went through the file format would lose the high part: 0x12345 cut to 16 bits is
  // 0x2345.
  from.devices.analog.maximum = 0x12345;  // more than the file's 16 bits
  from.keyStates[2] = 1;
  from.bounceTime = 300;
  IoFileContents to;
  // One kind is copied first into a fresh target, which shows that copying the LEDs brings their
  // logic along and leaves the switches at their defaults.
  CopyPageFields(IoDeviceKind::Led, from, to);
  EXPECT_EQ(to.devices.leds, from.devices.leds);
  EXPECT_EQ(to.devices.ledLogic, 1u);
  EXPECT_EQ(to.devices.switches, IoDevices().switches);
  // Copying the remaining kinds into the same target also shows that no kind undoes what another
  // has copied. The cast relies on the enumerators running from 0 to kIoDeviceKindCount - 1.
  for (std::size_t k = 0; k < kIoDeviceKindCount; ++k)
    CopyPageFields(static_cast<IoDeviceKind>(k), from, to);
  const IoDevices fresh;
  EXPECT_EQ(to.devices.switches, from.devices.switches);
  EXPECT_EQ(to.devices.crt, from.devices.crt);
  EXPECT_EQ(to.devices.display, from.devices.display);
  EXPECT_EQ(to.devices.analog, from.devices.analog);
  EXPECT_EQ(to.devices.motor, from.devices.motor);
  EXPECT_EQ(to.devices.lcd, from.devices.lcd);
  EXPECT_EQ(to.devices.ir, from.devices.ir);
  EXPECT_EQ(to.devices.keypad.pins, from.devices.keypad.pins);
  EXPECT_EQ(to.devices.keypad.keyLabels, from.devices.keypad.keyLabels);
  EXPECT_EQ(to.devices.robot.rightStepper, from.devices.robot.rightStepper);
  EXPECT_EQ(to.devices.robot.tireCircumference, from.devices.robot.tireCircumference);
  // The bounce time sits beside the devices in IoFileContents, yet it is copied as an on-page
  // field, unlike keyStates.
  EXPECT_EQ(to.bounceTime, 300u);
  // Off the page: switch and key states, the robot's map, the view and the spares.
  EXPECT_EQ(to.devices.switchStates, fresh.switchStates);
  EXPECT_EQ(to.devices.keypad.scanState, fresh.keypad.scanState);
  EXPECT_EQ(to.keyStates, kReleased);
  EXPECT_EQ(to.devices.robot.map, fresh.robot.map);
  EXPECT_EQ(to.devices.robot.mapWidth, fresh.robot.mapWidth);
  EXPECT_EQ(to.devices.viewColors, fresh.viewColors);
  EXPECT_EQ(to.devices.spareText1, fresh.spareText1);
}

TEST(IoFileReadTest, AWrittenFileReadsBackWithTheExtentReset) {
  IoDevices written = ChangedDevices();
  // These two robot fields are not stored, so they are given non-default values here and expected
  // back as empty and 0.
  written.robot.mapText = "kept out of the file";
  written.robot.wallBounce = 1;
  std::array<std::uint32_t, kKeyCount> keys{};
  keys[5] = 1;
  const auto file = DecodeIoFile(EncodeIoFile(written, keys, 15000));
  ASSERT_TRUE(file);
  IoDevices expected = written;
  // Every other field must equal what was written; the extent is fixed by the reader, whatever the
  // file says.
  expected.viewWidth = expected.viewHeight = 1024;
  expected.robot.mapText.clear();
  expected.robot.wallBounce = 0;
  EXPECT_TRUE(file->devices == expected);
  EXPECT_EQ(file->keyStates, keys);
  EXPECT_EQ(file->bounceTime, 15000u);
  EXPECT_EQ(file->version, kIoFileVersion);
}

// The reader lifts periods that are too short: 900 becomes 1000 and a noise period of 100 becomes
// 500. The encoder takes the short values without complaint.
TEST(IoFileReadTest, ShortAnalogPeriodsAreRaised) {
  IoDevices d;
  d.analog.period = 900;
  d.analog.noisePeriod = 100;
  const auto file = DecodeIoFile(EncodeIoFile(d, kReleased, 0));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->devices.analog.period, 1000u);
  EXPECT_EQ(file->devices.analog.noisePeriod, 500u);
}

TEST(IoFileReadTest, ANewerVersionIsReadAsTheNewestLayout) {
  std::vector<std::uint8_t> bytes = EncodeIoFile(ChangedDevices(), kReleased, 0);
  // The version comes first in the file with its low byte leading, so changing one byte is enough
  // to make it 200.
  bytes[0] = 200;
  const auto file = DecodeIoFile(bytes);
  ASSERT_TRUE(file);
  // The result reports the version whose layout was used, not the 200 found in the file. An older
  // file, by contrast, keeps its own number.
  EXPECT_EQ(file->version, kIoFileVersion);
  EXPECT_EQ(file->devices.crt.displayMode, 2u);
}

// Older files: the groups they lack take the defaults of their version.
struct OlderVersionCase {
  std::uint32_t version;
  void (*adjust)(IoDevices&);
};

// Below version 68 the remote's timing differs from today's defaults as well as the LCD size; from
// 68 to 115 just the LCD size does.
void Before68(IoDevices& d) {
  d.ir.period = 10;
  d.ir.variation = 0;
  d.lcd.sizeIndex = 1;
}
void Before116(IoDevices& d) { d.lcd.sizeIndex = 1; }
void AsNew(IoDevices&) {}

// The neighbours 67 and 68, and 115 and 116, pin the exact versions at which the expected defaults
// change.
const OlderVersionCase kOlderVersions[] = {
    {1, Before68},    {64, Before68},   {65, Before68},   {67, Before68},   {68, Before116},
    {100, Before116}, {101, Before116}, {102, Before116}, {115, Before116}, {116, AsNew},
    {117, AsNew},     {118, AsNew},     {120, AsNew},     {131, AsNew},     {133, AsNew},
    {135, AsNew},     {136, AsNew},     {137, AsNew},
};

class IoFileOlderVersionTest : public ::testing::TestWithParam<OlderVersionCase> {};

TEST_P(IoFileOlderVersionTest, LoadsWithTheDefaultsOfItsVersion) {
  const OlderVersionCase& c = GetParam();
  // Every key state is 1 and the bounce time is 300, so values that are really read can be told
  // from zero defaults.
  const auto file = DecodeIoFile(NewDocumentFileBytes(c.version, 1, 300));
  ASSERT_TRUE(file);
  IoDevices expected;
  c.adjust(expected);
  EXPECT_TRUE(file->devices == expected);
  EXPECT_EQ(file->version, c.version);
  EXPECT_EQ(file->keyStates[15], 1u);
  EXPECT_EQ(file->bounceTime, 300u);
}

INSTANTIATE_TEST_SUITE_P(Versions, IoFileOlderVersionTest, ::testing::ValuesIn(kOlderVersions));

// A plain TEST may share the name of the parameterised class, because the instantiated suite is
// registered with its prefix, as Versions/IoFileOlderVersionTest.
TEST(IoFileOlderVersionTest, AVersion120FileHasAMapButNoLogic) {
  std::vector<std::uint8_t> bytes = NewDocumentFileBytes(120);
  // A version 120 file ends with the map, so its last byte is cell 9999. The logic settings are
  // absent and must load as 0.
  bytes[bytes.size() - 1] = '7';  // the last map cell
  const auto file = DecodeIoFile(bytes);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->devices.robot.map[9999], '7');
  EXPECT_EQ(file->devices.switchLogic, 0u);
  EXPECT_EQ(file->devices.ledLogic, 0u);
  EXPECT_EQ(file->devices.motor.dacBits, 8u);
}

TEST(IoFileDamageTest, EveryTruncationIsRefusedWhereItEnds) {
  const std::vector<std::uint8_t> bytes = EncodeIoFile(ChangedDevices(), kReleased, 0);
  // Each length up to 2000 is tried, then one in 97 to keep the run short over the long remainder.
  // The version at the front stays the newest, so a cut between two groups is refused rather than
  // taken for an older file.
  for (std::size_t size = 0; size < bytes.size(); size += size < 2000 ? 1 : 97) {
    IoFileProblem problem;
    const auto file = DecodeIoFile(std::span<const std::uint8_t>(bytes.data(), size), &problem);
    ASSERT_FALSE(file) << size;
    EXPECT_TRUE(problem.damaged);
    // The reported position may not lie beyond the bytes that were handed over.
    EXPECT_LE(problem.offset, size);
    EXPECT_EQ(problem.reason, "the file ends early or holds an impossible length");
  }
}

TEST(IoFileDamageTest, AHugeTextLengthIsRefused) {
  std::vector<std::uint8_t> bytes = EncodeIoFile(IoDevices(), kReleased, 0);
  // The first switch's name follows the version, the extent and the colours.
  const std::size_t at = 4 + 8 + 16;
  // The offset is 4 + 8 + 16 = 28. An unnamed switch is stored as a single zero length byte, which
  // the assertion confirms before it is replaced.
  ASSERT_EQ(bytes[at], 0);
  // The length escalates: FF announces 16 bits, FF FF announces 32 bits, and FF FF FF 7F is
  // 0x7FFFFFFF, low byte first. The reader must refuse it instead of trying to take that many
  // bytes.
  const std::uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  bytes.erase(bytes.begin() + at);
  bytes.insert(bytes.begin() + at, std::begin(huge), std::end(huge));
  IoFileProblem problem;
  EXPECT_FALSE(DecodeIoFile(bytes, &problem));
  EXPECT_TRUE(problem.damaged);
  // The problem is reported at the start of the text's length, 28, not after the seven bytes that
  // encode it.
  EXPECT_EQ(problem.offset, at);
}

// Values a hand-edited file may hold that the device models cannot use as they stand: the
// reader keeps them as read (the models guard their own arithmetic), so the file loses no
// device setting.
struct HandEditedValueCase {
  const char* what;
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  void (*edit)(IoDevices&);
};

const HandEditedValueCase kHandEditedValues[] = {
    {"zero steps", [](IoDevices& d) { d.robot.steps = 0; }},
    {"zero speed", [](IoDevices& d) { d.robot.maxSpeed = 0; }},
    {"zero map width", [](IoDevices& d) { d.robot.mapWidth = 0; }},
    {"map width 100", [](IoDevices& d) { d.robot.mapWidth = 100; }},
    {"arena size 1", [](IoDevices& d) { d.robot.arenaSize = 1; }},
    {"no characters", [](IoDevices& d) { d.lcd.charsPerLine = 0; }},
    {"41 characters", [](IoDevices& d) { d.lcd.charsPerLine = 41; }},
    {"no lines", [](IoDevices& d) { d.lcd.lines = 0; }},
    {"three lines", [](IoDevices& d) { d.lcd.lines = 3; }},
    {"zero time constant", [](IoDevices& d) { d.motor.timeConstant = 0; }},
    {"empty speed range",
     [](IoDevices& d) {
       // A motor counts as attached when both names are set, so the speed range in this case
       // belongs to a motor in use.
       d.motor.tachometerName = "PAD0";
       d.motor.actuatorName = "PB0";
       d.motor.maxSpeed = d.motor.minSpeed;
     }},
    {"minimum speed above the maximum",
     [](IoDevices& d) {
       d.motor.tachometerName = "PAD0";
       d.motor.actuatorName = "PB0";
       d.motor.minSpeed = d.motor.maxSpeed + 1.0;
     }},
};

class IoFileHandEditedValueTest : public ::testing::TestWithParam<HandEditedValueCase> {};

TEST_P(IoFileHandEditedValueTest, IsReadAsWritten) {
  IoDevices d;
  GetParam().edit(d);
  IoFileProblem problem;
  const auto file = DecodeIoFile(EncodeIoFile(d, kReleased, 0), &problem);
  ASSERT_TRUE(file) << problem.reason;
  // Comparing with the unedited extent works because a fresh IoDevices already has the 1024 by
  // 1024 that the reader puts in.
  EXPECT_TRUE(file->devices == d);
}

INSTANTIATE_TEST_SUITE_P(Values, IoFileHandEditedValueTest,
                         ::testing::ValuesIn(kHandEditedValues));

// Kept apart from the table because NaN is unequal to itself, so comparing whole devices with ==
// would fail even when the value survives.
TEST(IoFileHandEditedValueTest, ASpeedThatIsNoNumberIsKept) {
  IoDevices d;
  d.motor.tachometerName = "PAD0";
  d.motor.actuatorName = "PB0";
  d.motor.maxSpeed = std::numeric_limits<double>::quiet_NaN();
  const auto file = DecodeIoFile(EncodeIoFile(d, kReleased, 0));
  ASSERT_TRUE(file);
  EXPECT_TRUE(std::isnan(file->devices.motor.maxSpeed));
}

}  // namespace
