// murgo-headless runs the I/O devices with no window output at all: the engine reports to the
// session's own output, and the devices hear the pins through the engine's port listeners. The
// device file (data/keypad_lcd.io, for the MC68HC812A4) wires a character LCD to PA (the data
// bus) with E on PB0, RS on PB1 and R/W on PB2, and a keypad with rows on PT0 and PT1, columns on
// PH0..PH3 and its AND output on PH4; the key of row 0, column 1 is held down.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine_output.h"
#include "engine/engine_state.h"
#include "tools/headless/headless_options.h"
#include "tools/headless/headless_session.h"

namespace {

// Reads the keypad with row 0 low, then turns the display on and writes an M.
constexpr const char* kProgram =
    "PORTA   equ  $00\n"
    "PORTB   equ  $01\n"
    "DDRA    equ  $02\n"
    "DDRB    equ  $03\n"
    "PORTH   equ  $24\n"
    "PORTT   equ  $AE\n"
    "DDRT    equ  $AF\n"
    "        org  $F000\n"
    "main    lds  #$0C00\n"
    "        ldaa #$FF\n"
    "        staa DDRA\n"
    "        staa DDRB\n"
    "        ldaa #$03\n"
    "        staa DDRT\n"
    "        ldaa #$02\n"
    "        staa PORTT\n"
    "        ldab PORTH\n"
    "        stab $0800\n"
    "        ldaa #$0C\n"
    "        bsr  command\n"
    "        ldaa #'M'\n"
    "        bsr  data\n"
    "done    bra  done\n"
    "command clrb\n"
    "        bra  pulse\n"
    "data    ldab #$02\n"
    "pulse   staa PORTA\n"
    "        stab PORTB\n"
    "        orab #$01\n"
    "        stab PORTB\n"
    "        andb #$FE\n"
    "        stab PORTB\n"
    "        rts\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

std::string ReadText(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HeadlessDevices, AKeypadAndAnLcdRunWithNoWindowOutput) {
  ResetEngineState();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QFile::copy(MURGO_TEST_DATA "/keypad_lcd.io", dir.filePath("keypad_lcd.io")));
  {
    std::ofstream source(dir.filePath("keys.asm").toStdString(), std::ios::binary);
    source << kProgram;
  }
  const HeadlessCommandLine line = ParseHeadlessCommandLine(
      {"--uc", "812", "--io", dir.filePath("keypad_lcd.io"), "--source", dir.filePath("keys.asm"),
       "--steps", "200", "--listing", dir.filePath("keys.lst"), "--log", dir.filePath("keys.log"),
       "--dump-mem", "0800:0800", "--dump-lcd"});
  ASSERT_EQ(line.kind, HeadlessCommandLine::kRun) << line.error;

  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunHeadless(line.options, out, err), kExitOk) << err.str();
  EXPECT_EQ(GetFrontEndOutput(), nullptr);

  // Columns 0, 2 and 3 high, column 1 pulled low by the key, the AND output low (PH reads 0
  // without the keypad); the LCD on, showing the M.
  EXPECT_EQ(out.str(),
            "Assembly successful\n"
            "Ran 200 steps\n"
            "$0800: 0D\n"
            "LCD1: |M       |\n");
  EXPECT_EQ(err.str(), "");
  // The log's trace of the run and the listing's PC marker at the loop it ended in.
  const std::string log = ReadText(dir.filePath("keys.log"));
  EXPECT_NE(log.find("Assembly successful\n"), std::string::npos);
  EXPECT_NE(log.find("stab $01"), std::string::npos);
  const std::string listing = ReadText(dir.filePath("keys.lst"));
  EXPECT_NE(listing.find("\u00BB"), std::string::npos);
  ResetEngineState();
}

}  // namespace
