/*
 * Follows an I/O device document through creating, opening, refusing, saving and closing, and
 * checks what each step does to the engine. The document holds the device settings, while key
 * states, bounce time, terminal, analog source and plant state live in the global engine, so most
 * tests look at both sides. One document at a time can be registered, and it hears the pins as a
 * port listener and passes the news on to its views. Message boxes are captured, so refusals are
 * checked by their text. Each test starts from a reset engine in a folder of its own.
 */
#include "iodevices/io_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cpu12/cpu12_setup.h"
#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/io_notify.h"
#include "engine/plant.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "iodevices/hd44780.h"
#include "output/document_registry.h"
#include "platform/message_box.h"

namespace {

namespace fs = std::filesystem;

class IoDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    // The test's name is part of the folder name, so the tests of one run do not find each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("murgo_iodoc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    previousDir_ = fs::current_path();
    // Opening a document with a terminal rate creates TheCRT.RTF in the current folder. Working
    // inside dir_ keeps that file out of the caller's folder and lets the tests look for it.
    fs::current_path(dir_);
  }
  void TearDown() override {
    // The old folder is restored first, because some platforms refuse to remove a folder that is
    // in use as the current one.
    fs::current_path(previousDir_);
    fs::remove_all(dir_);
  }

  // The stream is closed when the function returns, so the caller can open the returned path at
  // once and find the whole file.
  std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  // A file of a configured document: terminal, analog source, plant, keys, bounce.
  std::vector<std::uint8_t> ConfiguredFile() {
    IoDevices d;
    d.crt = {0xD6, 0xD6, 2, 1, 9600, "PS0", "PS1", 1};
    // The noise period 100 and the period 900 are below what opening accepts, so a test can see
    // them raised to 500 and 1000.
    d.analog = {"PAD3", 4000, 100, 0, 100, 900, 2, 0x6F, 0x08};
    d.motor.tachometerName = "PAD1";
    d.motor.actuatorName = "PH";
    d.motor.actuatorAddress = 0x24;
    d.motor.tachometerMask = 2;
    std::array<std::uint32_t, kKeyCount> keys{};
    // Key 6 and the bounce time of 20000 are not part of the devices. They are stored beside them
    // in the file and go to the engine on opening.
    keys[6] = 1;
    return EncodeIoFile(d, keys, 20000);
  }

  // Captures for the whole life of the fixture, and its list keeps growing during a test, so tests
  // with several refusals count upwards.
  platform::CapturedMessageBoxes boxes_;
  fs::path dir_;
  fs::path previousDir_;
};

TEST_F(IoDocTest, ANewDocumentRegistersItselfModifiedWithTheDefaults) {
  // Key and bounce time are set beforehand, so that the zeros found later show that the new
  // document cleared them.
  SetKeypadKeyState(4, 1);
  SetBounceTime(3000);
  CIODoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(GetIODoc(), &doc);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.Devices.viewWidth, 1024);
  EXPECT_EQ(doc.Devices.viewHeight, 1024);
  EXPECT_EQ(GetKeypadKeyState(4), 0u);
  EXPECT_EQ(GetBounceTime(), 0u);
  EXPECT_TRUE(boxes_.shown.empty());
}

// A refused second document: the message, the open document keeps its slots and the refused
// file is not read; the refused document's start has reset the engine's terminal pins, key
// states, bounce time and pattern outputs, which stay so until the open document is applied
// again. The terminal's rate and the analog source stay the open document's.
TEST_F(IoDocTest, ASecondDocumentIsRefusedAndResetsTheDeviceDefaults) {
  const std::string firstPath = WriteFile("first.io", ConfiguredFile());
  CIODoc first;
  ASSERT_TRUE(first.OnOpenDocument(firstPath));
  const std::string path = WriteFile("second.io", ConfiguredFile());
  // The first pass tries a new document, the second an opened one. The engine values are set again
  // in each pass, because the refusal in the first has already cleared them.
  for (bool open : {false, true}) {
    SetKeypadKeyState(2, 1);
    SetBounceTime(5000);
    SetTerminalRxD(1, 0xD6, 1);
    SetTerminalTxD(1, 0xD6, 2);
    PatternSetup(1, 0x01, 4, 0x03, 4, 1, 0x01, 8, 0x03, 8, '1');
    CIODoc second;
    EXPECT_FALSE(open ? second.OnOpenDocument(path) : second.OnNewDocument());
    // The list of boxes is not emptied between the passes: one box after the first, two after the
    // second.
    ASSERT_EQ(boxes_.shown.size(), open ? 2u : 1u);
    EXPECT_EQ(boxes_.shown.back().text,
              "Only one I/O port allowed open at a time, close other one first.");
    EXPECT_EQ(GetIODoc(), &first);
    for (std::uint32_t key = 0; key < kKeyCount; ++key)
      EXPECT_EQ(GetKeypadKeyState(key), 0u) << key << (open ? " open" : " new");
    EXPECT_EQ(GetBounceTime(), 0u);
    EXPECT_EQ(Engine().sci.rxd.connected, 0u);
    EXPECT_EQ(Engine().sci.txd.connected, 0u);
    const PatternGenerator& pattern = Engine().bouncePattern.pattern;
    // The sum is zero only if both outputs are off, as the flags are unsigned.
    EXPECT_EQ(pattern.outputs[0].enabled + pattern.outputs[1].enabled, 0u);
    EXPECT_EQ(pattern.idleLevel, 0u);
    EXPECT_EQ(IsTerminalBaudSet(), 1u);
    EXPECT_TRUE(IsAnalogSourceActive());
    EXPECT_EQ(first.Devices.crt.baud, 9600u);
    EXPECT_EQ(first.Devices.crt.rxdName, "PS0");
  }
}

TEST_F(IoDocTest, OpeningConfiguresTheEngineFromTheFile) {
  const std::string path = WriteFile("robot.io", ConfiguredFile());
  CIODoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(GetIODoc(), &doc);
  // Opening raises two analog periods, but that does not mark the document as changed.
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(GetKeypadKeyState(6), 1u);
  EXPECT_EQ(GetBounceTime(), 20000u);
  EXPECT_EQ(IsTerminalBaudSet(), 1u);
  EXPECT_EQ(GetTerminalMode(), 1u);
  EXPECT_TRUE(IsAnalogSourceActive());
  EXPECT_TRUE(IsPlantActive());
  EXPECT_EQ(doc.Devices.analog.period, 1000u);      // raised from 900
  EXPECT_EQ(doc.Devices.analog.noisePeriod, 500u);  // raised from 100
  // With a rate and no terminal window the terminal file is created (or emptied).
  EXPECT_TRUE(fs::exists(dir_ / "TheCRT.RTF"));
}

TEST_F(IoDocTest, AFailedOpenLeavesTheEngineAsItWas) {
  std::vector<std::uint8_t> bytes = ConfiguredFile();
  // Half of a valid file: it starts correctly and breaks off, so the reader has already accepted
  // some fields when it fails.
  bytes.resize(bytes.size() / 2);
  const std::string damaged = WriteFile("damaged.io", bytes);
  // These values differ from the engine's reset state. Finding them afterwards shows that a failed
  // open neither applied the file nor reset the devices.
  SetKeypadKeyState(2, 1);
  SetBounceTime(5000);
  for (const std::string& path : {damaged, (dir_ / "missing.io").string()}) {
    CIODoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
  }
  ASSERT_EQ(boxes_.shown.size(), 2u);
  // The message ends with a byte position that depends on the file's length, so only its beginning
  // is compared.
  EXPECT_TRUE(boxes_.shown[0].text.starts_with(
      "The I/O device file " + damaged +
      " was not opened: the file ends early or holds an impossible length (at byte "));
  EXPECT_EQ(boxes_.shown[1].text,
            "Cannot open the I/O device file " + (dir_ / "missing.io").string() +
                ".\nCannot read " + (dir_ / "missing.io").string() + ": No such file or directory");
  EXPECT_EQ(GetIODoc(), nullptr);
  EXPECT_EQ(GetKeypadKeyState(2), 1u);
  EXPECT_EQ(GetBounceTime(), 5000u);
  EXPECT_FALSE(IsTerminalBaudSet());
  EXPECT_FALSE(fs::exists(dir_ / "TheCRT.RTF"));
}

// A hand-edited file with values the models cannot use as they stand opens with every value
// kept; the models guard their arithmetic, so the devices run and draw without harm.
TEST_F(IoDocTest, AHandEditedFileOpensWithItsValuesKept) {
  IoDevices d;
  d.robot.steps = 0;
  d.robot.maxSpeed = 0;
  d.robot.mapWidth = 0;
  d.robot.arenaSize = 1;
  d.lcd.charsPerLine = 41;
  d.lcd.lines = 0;
  d.lcd.dataMsNibble.name = "PA";
  d.motor.timeConstant = 0;
  d.motor.tachometerName = "PAD1";
  d.motor.actuatorName = "PH";
  // Tachometer and actuator are both named, so the equal speeds are what keeps the plant from
  // becoming active below.
  d.motor.maxSpeed = d.motor.minSpeed;
  const std::string path = WriteFile("edited.io", EncodeIoFile(d, {}, 0));
  CIODoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(doc.Devices.robot.steps, 0u);
  EXPECT_EQ(doc.Devices.robot.mapWidth, 0u);
  EXPECT_EQ(doc.Devices.lcd.charsPerLine, 41u);
  EXPECT_EQ(doc.Devices.lcd.lines, 0u);
  EXPECT_EQ(doc.Devices.motor.timeConstant, 0u);
  // Reset and one run of the device logic take the models through the zero steps, widths and time
  // constant. A division by one of them would show here.
  doc.OnSimulationReset();
  doc.RunDeviceLogic();
  EXPECT_FALSE(IsPlantActive());  // an empty speed range keeps the plant off
  // The data pins carry a name, so the display counts as wired, and the dump says "off" where an
  // empty binding gives "none".
  EXPECT_EQ(DumpLcd(doc.Devices.lcd, doc.Lcd()), "LCD: off\n");
}

// Closing takes away the terminal rate and the analog source. The plant, the pressed key and the
// bounce time belong to the engine and outlast the document.
TEST_F(IoDocTest, ClosingDetachesTerminalAndAnalogSourceButNotThePlant) {
  const std::string path = WriteFile("motor.io", ConfiguredFile());
  CIODoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  doc.OnCloseDocument();
  EXPECT_EQ(GetIODoc(), nullptr);
  EXPECT_FALSE(IsTerminalBaudSet());
  EXPECT_FALSE(IsAnalogSourceActive());
  EXPECT_TRUE(IsPlantActive());
  EXPECT_EQ(GetKeypadKeyState(6), 1u);
  EXPECT_EQ(GetBounceTime(), 20000u);
}

// With the engine's list of port listeners full the devices could never hear the pins: the
// document is not opened, says why, and leaves its devices detached.
TEST_F(IoDocTest, ADocumentTheEngineCannotListenToIsNotOpened) {
  // A listener that ignores its calls. It serves to take up places in the engine's list.
  struct Deaf : PortListener {
    void OnPortChange(std::int32_t) override {}
    void OnSimulationReset() override {}
  };
  std::array<Deaf, kMaxPortListeners> others;
  // That each one is accepted also shows that the list was empty before, so it is now exactly
  // full.
  for (Deaf& other : others) ASSERT_TRUE(AddPortListener(&other));
  const std::string path = WriteFile("motor.io", ConfiguredFile());
  for (bool open : {false, true}) {
    CIODoc doc;
    EXPECT_FALSE(open ? doc.OnOpenDocument(path) : doc.OnNewDocument());
    ASSERT_EQ(boxes_.shown.size(), open ? 2u : 1u);
    EXPECT_EQ(boxes_.shown.back().text, kIoDocUnheard);
    EXPECT_EQ(GetIODoc(), nullptr);
    // The file sets a rate and an analog source, so finding neither shows that the refused
    // document took back, or did not apply, its settings.
    EXPECT_FALSE(IsTerminalBaudSet()) << open;
    EXPECT_FALSE(IsAnalogSourceActive()) << open;
  }
  // The places are given back before the listeners go out of scope, as the engine was handed
  // pointers to them.
  for (Deaf& other : others) RemovePortListener(&other);
  CIODoc doc;
  // The same file now opens, so it was the full list and not the file that caused the refusal.
  EXPECT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(GetIODoc(), &doc);
}

TEST_F(IoDocTest, SavingTakesKeysBounceAndTerminalModeFromTheEngine) {
  CIODoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.Devices.switches[0].pin = {"PT0", 0xAE, 1};
  // Key, bounce time and terminal mode are changed in the engine alone. Saving has to fetch them,
  // or the file would hold the old values.
  SetKeypadKeyState(9, 1);
  SetBounceTime(700);
  SetTerminalMode(2);
  const std::string path = (dir_ / "saved.io").string();
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_FALSE(doc.IsModified());
  // The mode is copied into the document as well as the file, so the comparison of the two further
  // down can succeed.
  EXPECT_EQ(doc.Devices.crt.displayMode, 2u);
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  const auto file = DecodeIoFile(bytes);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->devices == doc.Devices);
  EXPECT_EQ(file->keyStates[9], 1u);
  EXPECT_EQ(file->bounceTime, 700u);
}

TEST_F(IoDocTest, BlackBackgroundTogglesTheSchemes) {
  CIODoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // A new document starts out modified. Clearing the flag lets the last check show that changing
  // the colors does not set it.
  doc.SetModifiedFlag(false);
  // The text names the scheme that the next use of the command brings: White before viewColors[0]
  // turns to 0xFFFFFF, Black before it goes back to 0.
  EXPECT_EQ(doc.BlackBackgroundMenuText(), "White &Background");
  doc.OnBlackBackground();
  EXPECT_EQ(doc.Devices.viewColors,
            (std::array<std::uint32_t, 4>{0xFFFFFF, 0, 0xFF0000, 0x00FFFF}));
  EXPECT_EQ(doc.BlackBackgroundMenuText(), "Black &Background");
  doc.OnBlackBackground();
  EXPECT_EQ(doc.Devices.viewColors,
            (std::array<std::uint32_t, 4>{0, 0xFFFFFF, 0x00FFFF, 0xFF0000}));
  EXPECT_FALSE(doc.IsModified());
}

// Records what reaches it: a hint, or kNoHint for a plain update.
class RecordingView : public platform::View {
 public:
  // Lies outside the 32-bit range, so no real hint can be mistaken for it.
  static constexpr std::int64_t kNoHint = 1LL << 40;
  void OnUpdate(platform::View*, long, const std::uint32_t* hint) override {
    // The hint is copied at once, not kept as a pointer. The cast to a signed 32-bit value lets a
    // negative hint compare equal to its constant.
    hints.push_back(hint ? static_cast<std::int32_t>(*hint) : kNoHint);
  }
  std::vector<std::int64_t> hints;
};

TEST_F(IoDocTest, NotificationsReachEveryView) {
  CIODoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  RecordingView first, second;
  doc.AddView(&first);
  doc.AddView(&second);
  // The engine reports to the document, its registered listener, which passes the value to both
  // views as a hint. The last call goes past the engine and carries no hint, so it is recorded as
  // kNoHint.
  ReportPortChange(0xAE);
  ReportPortChange(kIOHintPlant);
  doc.UpdateAllViews(nullptr);
  // The vectors are compared in full, so order counts as well, and a notification that arrived
  // twice would fail the test.
  const std::vector<std::int64_t> expected = {0xAE, kIOHintPlant, RecordingView::kNoHint};
  EXPECT_EQ(first.hints, expected);
  EXPECT_EQ(second.hints, expected);
}

}  // namespace
