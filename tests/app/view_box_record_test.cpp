// The View Box line of the instruction history: register entries kept as values and formatted
// when shown must read exactly as the View Box showed them at that instruction; other entries
// are formatted at once.
#include "app/view_box_record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/values_by_name.h"
#include "engine/engine_state.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "tests/app/support/uc_bench.h"

namespace {

using ViewBoxEntries = std::map<std::string, std::string>;

// Each test records a set of entries, then compares the stored history line with the line built
// directly from the current state. HistoryLineText counts back from the newest line, which is 1.
class ViewBoxRecord : public uctest::UcBench {
 protected:
  // Y points at the text "Hi" with its closing zero, so an entry for Y can be shown as a string.
  // The other registers have high bits set in places, so that signed formats give negative values.
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();
    SetRegA(0xC3);
    SetRegB(0x41);
    SetRegX(0x8001);
    SetRegY(0x0800);
    SetRegSP(0x0BFF);
    SetRegPC(0xF000);
    SetRegCCR(0xD5);
    Program(0x0800, {'H', 'i', 0, 0x12});
  }

  // The line the View Box shows now, as WriteLogRecord always wrote it.
  static std::string LineNow(const ViewBoxEntries& viewBox) {
    std::string line;
    // The map hands out its entries sorted by name, and a blank follows every entry, the last one
    // too. The recorded text must match down to that blank.
    for (const auto& [name, format] : viewBox) line += FormatViewBoxEntry(name, format) + ' ';
    return line + '\n';
  }

  // The index names the slot to be written next, so the newest line lies one before it. Adding
  // kHistoryLines before taking 1 away keeps index 0 from going below zero; it wraps to the last
  // slot. A format pointer that is not null marks a line kept as values.
  static bool NewestIsRecord() {
    const LogAndHistoryState& w = Engine().logAndHistory;
    return w.historyRecords[(w.historyIndex + kHistoryLines - 1) % kHistoryLines].format != nullptr;
  }

  ViewBoxRecorder recorder_;
};

// The formats include repeat counts, condition code letters and an unknown "x?", since register
// entries must stay records under all of them.
TEST_F(ViewBoxRecord, RegisterEntriesReadAsTheViewBoxInEveryFormat) {
  const char* registers[] = {"A", "B", "D", "X", "Y", "SP", "PC", "CCR", "a", "pc"};
  const char* formats[] = {"",  "h", "H",  "+h", "-H", "d", "D",  "+d", "-D",
                           "b", "B", "+b", "b4", "b3", "c", "C",  "cc", "CC",
                           "v", "V", "+v", "-V", "a",  "A", "3h", "2H", "x?"};
  for (const char* name : registers) {
    for (const char* format : formats) {
      const ViewBoxEntries viewBox = {{name, format}};
      recorder_.Record(viewBox);
      EXPECT_TRUE(NewestIsRecord()) << name << " " << format;
      EXPECT_EQ(HistoryLineText(1), LineNow(viewBox)) << name << " " << format;
    }
  }
}

TEST_F(ViewBoxRecord, LinesKeepTheValuesAndEntriesOfTheirInstruction) {
  ViewBoxEntries viewBox = {{"A", "h"}, {"CCR", ""}, {"PC", "H"}, {"X", "d"}};
  recorder_.Record(viewBox);
  // The expected text is taken before the registers change, because LineNow reads their current
  // values.
  const std::string first = LineNow(viewBox);
  SetRegA(0x01);
  SetRegCCR(0x00);
  SetRegPC(0xF002);
  recorder_.Record(viewBox);
  const std::string second = LineNow(viewBox);
  // Dropping one entry and adding another between two records checks that older lines keep their
  // own set of entries.
  viewBox.erase("X");
  viewBox["B"] = "b";
  SetRegA(0x7F);
  recorder_.Record(viewBox);
  const std::string third = LineNow(viewBox);
  EXPECT_EQ(HistoryLineText(3), first);
  EXPECT_EQ(HistoryLineText(2), second);
  EXPECT_EQ(HistoryLineText(1), third);
  EXPECT_NE(first, second);
  EXPECT_EQ(third, "A=$7F B=%01000001 CCR=sxhinzvc PC=$F002 \n");
}

TEST_F(ViewBoxRecord, MemoryAndPointedTextsAreFormattedAtOnce) {
  const ViewBoxEntries cases[] = {
      {{"$0800", "h"}},
      {{"Y", "s"}, {"A", "h"}},
      {{"$0800", "2H"}, {"B", "h"}},
      {{"nowhere", "h"}},
  };
  for (const ViewBoxEntries& viewBox : cases) {
    recorder_.Record(viewBox);
    const std::string then = LineNow(viewBox);
    EXPECT_FALSE(NewestIsRecord()) << then;
    // Memory is overwritten after recording; a line formatted too late would show the new bytes.
    // One memory entry is enough to have the whole line formatted at once, as with Y beside A.
    Program(0x0800, {'Z', 'z', 0, 0x34});
    EXPECT_EQ(HistoryLineText(1), then);
    Program(0x0800, {'H', 'i', 0, 0x12});
  }
}

// The map tells upper from lower case while the register lookup does not, so the same few
// registers can fill more entries than a record holds.
TEST_F(ViewBoxRecord, MoreEntriesThanARecordHoldsAreFormattedAtOnce) {
  // Register names in any case: 17 entries.
  const ViewBoxEntries viewBox = {{"A", "h"},  {"a", "d"},  {"B", "h"},  {"b", "d"},  {"D", "H"},
                                  {"d", "D"},  {"X", "H"},  {"x", "D"},  {"Y", "H"},  {"y", "D"},
                                  {"SP", "H"}, {"sp", "D"}, {"Sp", "B"}, {"sP", "V"}, {"PC", "H"},
                                  {"pc", "D"}, {"Pc", "v"}};
  ASSERT_GT(viewBox.size(), kHistoryRecordValues);
  recorder_.Record(viewBox);
  EXPECT_FALSE(NewestIsRecord());
  EXPECT_EQ(HistoryLineText(1), LineNow(viewBox));
}

TEST_F(ViewBoxRecord, ConditionCodesKeepTheLettersOfTheFamilyOfTheirInstruction) {
  const ViewBoxEntries viewBox = {{"CCR", "cc"}};
  recorder_.Record(viewBox);
  const std::string then = LineNow(viewBox);
  // The family changes while the line is already stored. It must keep the CPU12 letters, although
  // the same entry now reads with the leading 111 of the 6805.
  SetMicrocomputer(kMc68hc05c8);
  EXPECT_EQ(HistoryLineText(1), then);
  recorder_.Record(viewBox);  // resolved again for the new family
  EXPECT_EQ(HistoryLineText(1), LineNow(viewBox));
  EXPECT_NE(HistoryLineText(1), then);
  SetMicrocomputer(kMc68hc812a4);
}

}  // namespace
