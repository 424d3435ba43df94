/*
 * Checks the engine's lookup tables: four opcode pages that map a byte to a handler, and the
 * instruction and keyword tables, which are ordered by a packed 64-bit sort key. The tables live
 * in one global engine state, so each test starts from a reset and then fills them through the
 * builder calls. Records must arrive in ascending key order, and the instruction table must start
 * with its placeholder. A broken rule counts as a builder fault, whose number and last message the
 * tests read back. Lookups return 1 and fill the caller's record, or return 0 and leave it alone.
 */
#include "engine/tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/trace_text.h"

namespace {

// Lives outside the engine state, so ResetEngineState does not clear it; SetUp does that by hand.
int g_calls = 0;
void CountingHandler() { ++g_calls; }
void OtherHandler() {}
void FamilyTrap() {}

class TablesTest : public ::testing::Test {
 protected:
  // The reset has to come first, because it also puts the abort setting back to the default of the
  // build, which is on in debug builds.
  void SetUp() override {
    ResetEngineState();
    // Observe builder faults here; one death test checks the abort of debug builds.
    SetBuilderFaultsAbort(false);
    g_calls = 0;
  }
};

// --- Sort keys ------------------------------------------------------------------------------

struct SortKeyCase {
  const char* name;
  // Wider than the single byte that enters the key, so a case can show that the upper bits are
  // dropped.
  std::uint32_t mode;
  std::int64_t expected;
};

TEST_F(TablesTest, SortKeyPacksSevenCharactersAndTheModeByte) {
  // Character i (from 0) is added at bit 56 - 8*i and the mode fills the lowest byte: "abc" with
  // mode 5 gives 61 62 63 00 00 00 00 05. Because characters are added as signed values, a
  // negative one borrows from its left neighbour: "a\xFF" is 0x61 shifted by 56 plus -1 shifted by
  // 48, which is 0x60FF000000000000.
  const SortKeyCase cases[] = {
      {"abc", 5, 0x6162630000000005},
      {"aaaaaa", 2, 0x6161616161610002},
      {"absentry", 0, 0x616273656E747200},  // the eighth character does not count
      {"ldaa", 0x103, 0x6C64616100000003},  // only the low byte of the mode
      {"", 7, 7},
      {"=", 0, 0x3D00000000000000},
      {"\x7F\x7F\x7F\x7F\x7F\x7F\x7F", 0xFF, 0x7F7F7F7F7F7F7FFF},
      {"\x80", 0, INT64_MIN},  // characters count as signed bytes
      {"a\xFF", 0, 0x6100000000000000 - 0x0001000000000000},
  };
  for (const SortKeyCase& c : cases) {
    EXPECT_EQ(MakeSortKey(c.name, c.mode), c.expected) << c.name;
  }
  EXPECT_EQ(MakeSortKey("absentry", 0), MakeSortKey("absentr", 0));
  EXPECT_EQ(MakeSortKey("ab\0cd", 1), MakeSortKey("ab", 1));
  EXPECT_NE(MakeSortKey("ABC", 0), MakeSortKey("abc", 0));
  EXPECT_EQ(MakeSortKey(nullptr, 4), 4);
  // The padding zeros of a short name rank below any positive character, so even the largest mode
  // cannot lift "ab" over "ab\x01": 0x61620000000000FF is less than 0x6162010000000000.
  EXPECT_LT(MakeSortKey("ab", 0xFF), MakeSortKey("ab\x01", 0));  // shorter first
  // The largest key that seven positive characters can give is 0x7F7F7F7F7F7F7FFF. The empty
  // marker must lie above it, so that unused slots sort behind the records and the table stays
  // ordered to its end.
  EXPECT_LT(MakeSortKey("\x7F\x7F\x7F\x7F\x7F\x7F\x7F", 0xFF), kEmptySortKey);
}

// --- Dispatch pages -------------------------------------------------------------------------

using PageGetter = const OpcodeEntry& (*)(std::uint8_t);
using PageSetter = void (*)(std::uint32_t, const OpcodeEntry&);
// Indexed from 0 while the pages are numbered from 1, so index 0 is page 1; kSetters below has to
// keep the same order.
const PageGetter kGetters[] = {GetOpcodeEntryPage1, GetOpcodeEntryPage2, GetOpcodeEntryPage3,
                               GetOpcodeEntryPage4};
const PageSetter kSetters[] = {SetOpcodeEntryPage1, SetOpcodeEntryPage2, SetOpcodeEntryPage3,
                               SetOpcodeEntryPage4};

// Looks at all 4 * 256 = 1024 slots. The unprefixed page has a trap of its own, since the trap
// must know whether one or two opcode bytes precede PC. ASSERT leaves this helper at the first
// wrong slot but does not end the calling test.
void ExpectDefaultPages() {
  for (int page = 0; page < 4; ++page) {
    const OpcodeHandler trap =
        page == 0 ? TrapUnimplementedOpcode : TrapUnimplementedPrefixedOpcode;
    for (int opcode = 0; opcode < 256; ++opcode) {
      const OpcodeEntry& entry = kGetters[page](static_cast<std::uint8_t>(opcode));
      ASSERT_EQ(entry.handler, trap) << "page " << page + 1 << " opcode " << opcode;
      ASSERT_EQ(entry.name[0], '\0');
    }
  }
}

TEST_F(TablesTest, FreshStateDispatchesToTheTraps) { ExpectDefaultPages(); }

TEST_F(TablesTest, EntriesGoToTheirPageAndSlot) {
  for (int page = 0; page < 4; ++page) {
    OpcodeEntry entry{"ldd ", CountingHandler};
    // Each page gets a different slot, 0x10 to 0x13, so that a store landing on the wrong page
    // shows up: page 2's entry put on page 1 would sit at 0x11, the very neighbour checked below
    // for page 1.
    kSetters[page](0x10 + page, entry);
  }
  for (int page = 0; page < 4; ++page) {
    const OpcodeEntry& entry = kGetters[page](static_cast<std::uint8_t>(0x10 + page));
    EXPECT_STREQ(entry.name, "ldd ");  // trailing blank kept
    entry.handler();
    // The neighbouring slot keeps its trap.
    EXPECT_NE(kGetters[page](static_cast<std::uint8_t>(0x11 + page)).handler, CountingHandler);
  }
  // One call from each page proves that the stored handlers can be run, not just compared.
  EXPECT_EQ(g_calls, 4);

  // An empty name is allowed as long as there is a handler; the fault count below stays 0.
  SetOpcodeEntryPage1(0x10, OpcodeEntry{"", OtherHandler});  // a later store replaces
  EXPECT_EQ(GetOpcodeEntryPage1(0x10).handler, OtherHandler);
  EXPECT_STREQ(GetOpcodeEntryPage1(0x10).name, "");
  EXPECT_EQ(GetBuilderFaultCount(), 0u);
}

TEST_F(TablesTest, RowsAndTrapRangesFillThePages) {
  const OpcodeRow rows[] = {
      {0x86, "ldaa", CountingHandler},
      {0x18, "", OtherHandler},
      {0xFF, "lds ", CountingHandler},
  };
  SetOpcodeRows(1, rows);
  // Both ends of the range belong to it: 0x30 and 0x39 are filled while 0x2F and 0x3A keep the
  // default trap. The second range ends at 0xFF, the last slot of a page, where a counter only
  // eight bits wide would wrap and never finish.
  FillOpcodeRange(2, 0x30, 0x39, FamilyTrap);
  FillOpcodeRange(2, 0x40, 0xFF, FamilyTrap);
  EXPECT_STREQ(GetOpcodeEntryPage1(0x86).name, "ldaa");
  EXPECT_EQ(GetOpcodeEntryPage1(0x86).handler, CountingHandler);
  EXPECT_EQ(GetOpcodeEntryPage1(0x18).handler, OtherHandler);
  EXPECT_STREQ(GetOpcodeEntryPage1(0xFF).name, "lds ");
  EXPECT_EQ(GetOpcodeEntryPage1(0x3C).handler, TrapUnimplementedOpcode);
  EXPECT_EQ(GetOpcodeEntryPage2(0x2F).handler, TrapUnimplementedPrefixedOpcode);
  EXPECT_EQ(GetOpcodeEntryPage2(0x30).handler, FamilyTrap);
  EXPECT_EQ(GetOpcodeEntryPage2(0x39).handler, FamilyTrap);
  EXPECT_EQ(GetOpcodeEntryPage2(0x3A).handler, TrapUnimplementedPrefixedOpcode);
  EXPECT_EQ(GetOpcodeEntryPage2(0xFF).handler, FamilyTrap);
  EXPECT_EQ(GetOpcodeEntryPage3(0x40).handler, TrapUnimplementedPrefixedOpcode);
  EXPECT_EQ(GetBuilderFaultCount(), 0u);

  // Initialising again must wipe the rows and ranges stored above, not only fill slots that are
  // still empty.
  InitOpcodeTables();
  ExpectDefaultPages();
}

// --- Unimplemented opcodes ------------------------------------------------------------------

struct TrapCase {
  const char* label;
  std::uint32_t page;  // the page whose default handler runs
  std::uint8_t opcode;
  std::uint32_t ir;
  std::uint32_t pc;  // as the dispatch leaves it: past the last opcode byte
  const char* expected;
};

TEST_F(TablesTest, UnimplementedOpcodesReportOpcodeAndAddress) {
  // The handlers take no arguments, so the report is built from IR and PC. The address is PC less
  // one byte on page 1 and less two on the prefixed pages, kept to 16 bits: PC 0x0001 after a
  // prefixed opcode gives 0xFFFF. The opcode is printed with two digits on page 1 and with four,
  // prefix included, on the others.
  const TrapCase cases[] = {
      {"page 1", 1, 0x3C, 0x3C, 0x1235,
       "Attempt to execute an unimplemented opcode 0x3C at 0x1234.\n"},
      {"page 1 at $0000", 1, 0x00, 0x00, 0x0001,
       "Attempt to execute an unimplemented opcode 0x00 at 0x0000.\n"},
      {"page 1 at $FFFF", 1, 0x41, 0x41, 0x0000,
       "Attempt to execute an unimplemented opcode 0x41 at 0xFFFF.\n"},
      {"page 2", 2, 0xFF, 0x18FF, 0x2002,
       "Attempt to execute an unimplemented opcode 0x18FF at 0x2000.\n"},
      {"page 2, prefix at $FFFF", 2, 0x30, 0x1830, 0x0001,
       "Attempt to execute an unimplemented opcode 0x1830 at 0xFFFF.\n"},
      {"page 3", 3, 0x05, 0x1A05, 0x8002,
       "Attempt to execute an unimplemented opcode 0x1A05 at 0x8000.\n"},
      {"page 4", 4, 0x00, 0xCD00, 0xC012,
       "Attempt to execute an unimplemented opcode 0xCD00 at 0xC010.\n"},
  };
  for (const TrapCase& c : cases) {
    ResetEngineState();
    InitOpcodeTables();
    SetRegIR(c.ir);
    SetRegPC(c.pc);
    kGetters[c.page - 1](c.opcode).handler();
    EXPECT_EQ(GetSimError(), c.expected) << c.label;
    EXPECT_EQ(GetMnemonicText().ToString(), "??? ") << c.label;
    EXPECT_EQ(GetOperandText().ToString(), "error\n") << c.label;
    EXPECT_EQ(GetRegPC(), c.pc) << c.label;  // no register changes
    EXPECT_EQ(GetRegIR(), c.ir) << c.label;
  }
}

// The report names the instruction's first byte, wherever PC stands by then.
TEST_F(TablesTest, UnimplementedIndexedModeKeepsTheMnemonic) {
  // The instruction address and PC are set three bytes apart on purpose: subtracting a fixed
  // opcode length from PC, as the opcode traps can, would not give the start of an instruction
  // whose operand bytes are partly read.
  SetInstructionAddress(0x4001);
  SetRegPC(0x4004);
  SetMnemonicText("ldaa");
  EXPECT_EQ(TrapUnimplementedIndexedMode(3), 0u);
  EXPECT_EQ(GetSimError(), "Attempt to execute an unimplemented indexed mode at 0x4001.\n");
  EXPECT_EQ(GetOperandText().ToString(), "??,??\n");
  // By this point the mnemonic has been decoded, so the trap replaces only the operand text; the
  // opcode traps overwrite both.
  EXPECT_EQ(GetMnemonicText().ToString(), "ldaa");
  EXPECT_EQ(GetRegPC(), 0x4004u);
  SetInstructionAddress(0xFFFF);
  TrapUnimplementedIndexedMode(0);
  EXPECT_EQ(GetSimError(), "Attempt to execute an unimplemented indexed mode at 0xFFFF.\n");
}

// --- Instruction records --------------------------------------------------------------------

const InstructionRow kCpu12Sample[] = {
    {"aaaaaa", 2, {0x18, 0x06}, 2, 2, "OO"}, {"adda", 3, {0x8B}, 1, 1, "P"},
    {"adda", 6, {0x9B}, 1, 3, "rfP"},        {"adda", 7, {0xBB}, 1, 3, "rOP"},
    {"adda", 8, {0xAB}, 1, 3, "rfP"},        {"asl", 6, {0x78, 0x00}, 2, 4, "rOPw"},
    {"asl", 7, {0x78}, 1, 4, "rOPw"},        {"emacs", 7, {0x18, 0x12}, 2, 13, "ORROfffRR+"},
    {"ldaa", 3, {0x86}, 1, 1, "P"},          {"ldab", 3, {0xC6}, 1, 1, "P"},
    {"ldb", 3, {0xC6}, 1, 1, "P"},           {"tsx", 2, {0xB7, 0x75}, 2, 1, "P"},
};

// Compares all four opcode bytes, so the ones past opcodeLength must match the row too. The stored
// pattern is ten characters padded with blanks and has no terminator to rely on, hence the
// explicit length: "rfP" is held as "rfP" and seven blanks, while "ORROfffRR+" fills the field.
void ExpectRecord(const InstructionRecord& record, const InstructionRow& row) {
  EXPECT_STREQ(record.mnemonic, row.mnemonic);
  EXPECT_EQ(record.mode, row.mode);
  EXPECT_EQ(record.opcodeLength, row.opcodeLength);
  EXPECT_EQ(std::memcmp(record.opcode, row.opcode.data(), 4), 0) << row.mnemonic;
  EXPECT_EQ(record.cycles, row.cycles);
  std::string pattern(row.cyclePattern);
  pattern.resize(10, ' ');
  EXPECT_EQ(std::string(record.cyclePattern, 10), pattern) << row.mnemonic;
}

TEST_F(TablesTest, EveryRecordButThePlaceholderIsFound) {
  AddInstructionRows(kCpu12Sample);
  ASSERT_EQ(GetInstructionCount(), std::size(kCpu12Sample));
  EXPECT_EQ(GetBuilderFaultCount(), 0u);
  // Starts at 1 because slot 0 holds the placeholder, which lookups never return.
  for (std::size_t i = 1; i < std::size(kCpu12Sample); ++i) {
    const InstructionRow& row = kCpu12Sample[i];
    InstructionRecord out;
    ASSERT_EQ(FindInstructionRecord(row.mnemonic, row.mode, out), 1u) << row.mnemonic;
    ExpectRecord(out, row);
    EXPECT_EQ(out.sortKey, kEmptySortKey);  // the key is not copied out
  }
  // Slots 0 and beyond the count, as stored.
  EXPECT_EQ(GetInstructionRecord(0).sortKey, MakeSortKey("aaaaaa", 2));
  EXPECT_EQ(GetInstructionRecord(std::size(kCpu12Sample)).mode, kEmptyMode);
  EXPECT_EQ(GetInstructionRecord(5000).sortKey, kEmptySortKey);
}

TEST_F(TablesTest, MissesLeaveTheOutputRecordUntouched) {
  AddInstructionRows(kCpu12Sample);
  struct Miss {
    const char* name;
    std::uint32_t mode;
  };
  // The misses press on the edges of the search. "\x80" has the lowest key there is and "zzz" one
  // above the last record, so a search running off either end would show; "add" and "addax" fall
  // on either side of "adda"; "adda" mode 2 and "tsx" mode 3 miss by the mode alone.
  const Miss misses[] = {
      {"adda", 2}, {"ADDA", 3},  {"", 0},     {"", 2},    {"zzz", 3},
      {"add", 3},  {"addax", 3}, {"\x80", 0}, {"tsx", 3},
  };
  for (const Miss& miss : misses) {
    InstructionRecord out;
    // Known values in the output record reveal a lookup that copies a candidate before it is sure
    // of the match.
    std::strcpy(out.mnemonic, "sentinel");
    out.mode = 77;
    EXPECT_EQ(FindInstructionRecord(miss.name, miss.mode, out), 0u) << miss.name;
    EXPECT_STREQ(out.mnemonic, "sentinel");
    EXPECT_EQ(out.mode, 77u);
  }
}

TEST_F(TablesTest, ThePlaceholderIsNeverFound) {
  AddInstructionRows(kCpu12Sample);
  // Covers the whole mode byte, including 2, the mode the placeholder is stored with and the one
  // most likely to match.
  for (std::uint32_t mode = 0; mode < 256; ++mode) {
    InstructionRecord out;
    EXPECT_EQ(FindInstructionRecord("aaaaaa", mode, out), 0u) << mode;
  }
  InstructionRecord out;
  EXPECT_EQ(FindInstructionByMnemonic("aaaaaa", out), 0u);
}

TEST_F(TablesTest, OnlyTheFirstNineCharactersOfTheNameCount) {
  AddInstructionRows(kCpu12Sample);
  InstructionRecord out;
  // "emacsXY" differs from "emacs" within seven characters; "emacs\0..." would not.
  EXPECT_EQ(FindInstructionRecord("emacsXY", 7, out), 0u);
  // The explicit length keeps the NUL and the "zz" behind it in the view; a bare literal would end
  // at the NUL and test nothing. The key takes no characters after a NUL, so this still finds
  // "emacs".
  EXPECT_EQ(FindInstructionRecord(std::string_view("emacs\0zz", 8), 7, out), 1u);
  // Only the low byte of the mode is in the key.
  EXPECT_EQ(FindInstructionRecord("tsx", 0x102, out), 1u);
}

TEST_F(TablesTest, SearchByMnemonicFindsOneOfItsModes) {
  AddInstructionRows(kCpu12Sample);
  InstructionRecord out;
  ASSERT_EQ(FindInstructionByMnemonic("adda", out), 1u);
  EXPECT_STREQ(out.mnemonic, "adda");
  // Which of the four "adda" records comes back is left open, so callers must not count on the
  // lowest mode.
  EXPECT_TRUE(out.mode == 3 || out.mode == 6 || out.mode == 7 || out.mode == 8) << out.mode;
  ASSERT_EQ(FindInstructionByMnemonic("tsx", out), 1u);
  EXPECT_EQ(out.mode, 2u);

  std::strcpy(out.mnemonic, "sentinel");
  EXPECT_EQ(FindInstructionByMnemonic("ldx", out), 0u);
  EXPECT_EQ(FindInstructionByMnemonic("", out), 0u);
  EXPECT_STREQ(out.mnemonic, "sentinel");
}

// Builds n records with strictly ascending keys: the placeholder, then generated names.
std::vector<std::string> FillInstructionTable(std::size_t count) {
  // The count includes the placeholder, so count - 1 names are returned and the record in slot i
  // has the name names[i - 1].
  std::vector<std::string> names;
  AddInstructionRows(std::span(kCpu12Sample, 1));
  for (std::size_t i = 1; i < count; ++i) {
    // Writes i as three base-26 digits after a "b": 1 gives "baab" and 27 gives "babb". The names
    // ascend with i up to 17575, beyond which the first digit would wrap, and the leading "b" puts
    // them behind the placeholder "aaaaaa".
    std::string name = "b";
    name += static_cast<char>('a' + (i / 26 / 26) % 26);
    name += static_cast<char>('a' + (i / 26) % 26);
    name += static_cast<char>('a' + i % 26);
    names.push_back(name);
    InstructionRecord record;
    std::strcpy(record.mnemonic, name.c_str());
    // The mode may fall from 39 back to 0 between records, because the names differ and weigh more
    // in the key.
    record.mode = static_cast<std::uint32_t>(i % 40);
    record.cycles = static_cast<std::uint8_t>(i);
    AddInstructionRecord(record);
  }
  return names;
}

TEST_F(TablesTest, EverySlotOfAFullTableIsReached) {
  const std::vector<std::string> names = FillInstructionTable(kInstructionTableSize);
  ASSERT_EQ(GetInstructionCount(), kInstructionTableSize);
  ASSERT_EQ(GetBuilderFaultCount(), 0u);
  for (std::size_t i = 1; i < kInstructionTableSize; ++i) {
    InstructionRecord out;
    ASSERT_EQ(FindInstructionRecord(names[i - 1], static_cast<std::uint32_t>(i % 40), out), 1u)
        << names[i - 1];
    // The cycles hold the low byte of the slot number, which shows that the right record was
    // copied and not a neighbour.
    EXPECT_EQ(out.cycles, static_cast<std::uint8_t>(i));
    ASSERT_EQ(FindInstructionByMnemonic(names[i - 1], out), 1u) << names[i - 1];
  }
}

TEST_F(TablesTest, InitEmptiesRecordsAndKeywords) {
  AddInstructionRows(kCpu12Sample);
  const KeywordRow keyword[] = {{"aba", "I", 49, "8-bit add RegA=RegA+RegB"}};
  AddKeywordRows(keyword);
  InitOpcodeTables();
  EXPECT_EQ(GetInstructionCount(), 0u);
  EXPECT_EQ(GetKeywordCount(), 0u);
  InstructionRecord out;
  EXPECT_EQ(FindInstructionRecord("adda", 3, out), 0u);
  KeywordRecord word;
  EXPECT_EQ(FindKeyword("aba", word), 0u);
  // Slot 1 held "adda" before, so this fails if the reset only sets the count to zero and leaves
  // old records behind it.
  EXPECT_EQ(GetInstructionRecord(1).sortKey, kEmptySortKey);
  EXPECT_EQ(GetInstructionRecord(1).mode, kEmptyMode);
}

// --- Keywords -------------------------------------------------------------------------------

const KeywordRow kKeywordSample[] = {
    {".blkb", "P", 42, "Allocate 8-bit bytes of storage without initialization"},
    {".byte", "P", 45, "Allocate 8-bit byte(s) of storage with initialized values"},
    {"=", "P", 48, "Define a constant symbol"},
    {"aba", "I", 49, "8-bit add RegA=RegA+RegB"},
    {"absentry", "P", 276, "Not implemented by Murgo, used by Metrowerks"},
    {"dc.l", "P", 115, "Allocate 32-bit word(s) of storage with initialized values"},
    {"fqb", "P", 115, "Allocate 32-bit word(s) of storage with initialized values"},
    {"ldaa", "MDEX", 178, "8-bit load from memory into RegA, ldaa #5"},
    {"ora", "MDEX", 207, "8-bit logical or, RegA=RegA|data, same as oraa"},
    {"oraa", "MDEX", 207, "8-bit logical or, RegA=RegA|data, oraa #$0F"},
    {"xgdy", "I", 275, "Exchange RegD with RegY"},
};

// Unlike the instruction table, this one has no placeholder, so the very first record must be
// found as well.
TEST_F(TablesTest, EveryKeywordIsFoundIncludingSlotZero) {
  AddKeywordRows(kKeywordSample);
  ASSERT_EQ(GetKeywordCount(), std::size(kKeywordSample));
  EXPECT_EQ(GetBuilderFaultCount(), 0u);
  for (const KeywordRow& row : kKeywordSample) {
    KeywordRecord out;
    ASSERT_EQ(FindKeyword(row.name, out), 1u) << row.name;
    EXPECT_STREQ(out.name, row.name);
    EXPECT_STREQ(out.classLetters, row.classLetters);
    EXPECT_EQ(out.tokenId, row.tokenId);
    EXPECT_STREQ(out.description, row.description);
  }
  KeywordRecord out;
  std::strcpy(out.name, "sentinel");
  for (const char* word : {"cmpd", "LDAA", "", "ld", "absent"}) {
    EXPECT_EQ(FindKeyword(word, out), 0u) << word;
  }
  EXPECT_STREQ(out.name, "sentinel");
  // Only the first seven characters count.
  EXPECT_EQ(FindKeyword("absentryXY", out), 1u);
  EXPECT_EQ(out.tokenId, 276u);
  // The search compares keys, not full names, so the seven-character "absentr" finds the record
  // named "absentry".
  EXPECT_EQ(FindKeyword("absentr", out), 1u);
}

TEST_F(TablesTest, EverySlotOfAFullKeywordTableIsReached) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kKeywordTableSize; ++i) {
    std::string name = "k";
    name += static_cast<char>('a' + i / 26);
    name += static_cast<char>('a' + i % 26);
    names.push_back(name);
    // The row borrows the string's characters only for the call below. A later push_back may move
    // the strings, so the table has to keep its own copy of the name.
    const KeywordRow row{names.back().c_str(), "I", static_cast<std::uint32_t>(i), "text"};
    AddKeywordRows(std::span(&row, 1));
  }
  ASSERT_EQ(GetKeywordCount(), kKeywordTableSize);
  for (std::size_t i = 0; i < kKeywordTableSize; ++i) {
    KeywordRecord out;
    ASSERT_EQ(FindKeyword(names[i], out), 1u) << names[i];
    EXPECT_EQ(out.tokenId, i);
  }
}

TEST_F(TablesTest, AddKeywordZeroFillsTheCallersName) {
  KeywordRecord record;
  // Copies all ten bytes, because strcpy would stop at the NUL and leave out the leftovers that
  // AddKeyword is expected to clear, both in the caller's record and in the stored one.
  std::memcpy(record.name, "ora\0XYZWVU", 10);
  std::strcpy(record.description, "or");
  std::strcpy(record.classLetters, "MDEX");
  record.tokenId = 207;
  record.sortKey = 12345;  // ignored
  AddKeyword(record);
  EXPECT_EQ(std::memcmp(record.name, "ora\0\0\0\0\0\0\0", 10), 0);
  KeywordRecord out;
  ASSERT_EQ(FindKeyword("ora", out), 1u);
  EXPECT_EQ(std::memcmp(out.name, "ora\0\0\0\0\0\0\0", 10), 0);
}

// --- Builder faults -------------------------------------------------------------------------

struct FaultCase {
  const char* label;
  std::function<void()> build;
  // What the table holds after the fault. A record that is out of order, has an equal key or finds
  // the table full is dropped, while a wrong first record, an overlong pattern or an overlong
  // keyword name is reported but still stored.
  std::uint32_t expectedInstructions;
  std::uint32_t expectedKeywords;
  const char* faultMentions;
};

TEST_F(TablesTest, BuilderFaultsAreReportedAndTheTablesStaySorted) {
  const std::vector<FaultCase> cases = {
      {"instruction out of order",
       [] {
         const InstructionRow rows[] = {
             {"aaaaaa", 2, {0x18, 0x06}, 2, 2, "OO"},
             {"ldaa", 3, {0x86}, 1, 1, "P"},
             {"adda", 3, {0x8B}, 1, 1, "P"},
         };
         AddInstructionRows(rows);
       },
       2, 0, "\"adda\" mode 3 does not sort after \"ldaa\" mode 3"},
      {"same mnemonic, lower mode after higher",
       [] {
         const InstructionRow rows[] = {
             {"aaaaaa", 2, {0x18, 0x06}, 2, 2, "OO"},
             {"adda", 6, {0x9B}, 1, 3, "rfP"},
             {"adda", 3, {0x8B}, 1, 1, "P"},
         };
         AddInstructionRows(rows);
       },
       2, 0, "\"adda\" mode 3"},
      {"equal keys: same seven characters and mode",
       [] {
         const InstructionRow rows[] = {
             {"aaaaaa", 2, {0x18, 0x06}, 2, 2, "OO"},
             {"abcdefgh", 2, {0x01}, 1, 1, "O"},
             {"abcdefgi", 2, {0x02}, 1, 1, "O"},
         };
         AddInstructionRows(rows);
       },
       2, 0, "\"abcdefgi\""},
      {"first record not the placeholder",
       [] {
         const InstructionRow rows[] = {{"adda", 3, {0x8B}, 1, 1, "P"}};
         AddInstructionRows(rows);
       },
       1, 0, "placeholder"},
      {"instruction table full",
       [] {
         FillInstructionTable(kInstructionTableSize);
         // "zzzz" sorts after the generated "b..." names, so the order is right and only the full
         // table can refuse it.
         const InstructionRow rows[] = {{"zzzz", 2, {0x01}, 1, 1, "O"}};
         AddInstructionRows(rows);
       },
       kInstructionTableSize, 0, "instruction table full, \"zzzz\""},
      {"pattern too long",
       [] {
         const InstructionRow rows[] = {{"aaaaaa", 2, {0x18, 0x06}, 2, 2, "OOOOOOOOOOO"}};
         AddInstructionRows(rows);
       },
       1, 0, "cycle pattern"},
      {"keyword out of order",
       [] {
         const KeywordRow rows[] = {{"ldaa", "MDEX", 178, "load"}, {"aba", "I", 49, "add"}};
         AddKeywordRows(rows);
       },
       0, 1, "\"aba\" does not sort after \"ldaa\""},
      {"keyword table full",
       [] {
         // The bound is inclusive, so the last pass adds one keyword more than the table holds.
         for (std::size_t i = 0; i <= kKeywordTableSize; ++i) {
           const std::string name =
               std::string("k") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
           const KeywordRow row{name.c_str(), "I", 1, "text"};
           AddKeywordRows(std::span(&row, 1));
         }
       },
       0, kKeywordTableSize, "keyword table full"},
      {"keyword name too long",
       [] {
         const KeywordRow rows[] = {{"abcdefghijk", "I", 1, "text"}};
         AddKeywordRows(rows);
       },
       0, 1, "too long"},
  };
  for (const FaultCase& c : cases) {
    // Order matters: the reset restores the build's default for aborting, and in a debug build the
    // first faulty case would end the test program if the next line did not switch it off again.
    ResetEngineState();
    SetBuilderFaultsAbort(false);
    c.build();
    EXPECT_GE(GetBuilderFaultCount(), 1u) << c.label;
    EXPECT_NE(GetLastBuilderFault().find(c.faultMentions), std::string::npos)
        << c.label << ": " << GetLastBuilderFault();
    EXPECT_EQ(GetInstructionCount(), c.expectedInstructions) << c.label;
    EXPECT_EQ(GetKeywordCount(), c.expectedKeywords) << c.label;
  }
}

TEST_F(TablesTest, FirstOfTwoEqualKeysStaysFindable) {
  const InstructionRow rows[] = {
      {"aaaaaa", 2, {0x18, 0x06}, 2, 2, "OO"},
      {"abcdefgh", 2, {0x01}, 1, 1, "O"},
      {"abcdefgi", 2, {0x02}, 1, 1, "O"},
  };
  AddInstructionRows(rows);
  // Both names share the key of "abcdefg" with mode 2. The second record was refused, so asking
  // for either name gives the first one, with opcode 0x01.
  for (const char* name : {"abcdefgh", "abcdefgi"}) {
    InstructionRecord out;
    ASSERT_EQ(FindInstructionRecord(name, 2, out), 1u) << name;
    EXPECT_EQ(out.opcode[0], 0x01);
  }
}

TEST_F(TablesTest, OpcodeStoreFaults) {
  SetOpcodeEntryPage1(256, OpcodeEntry{"x", CountingHandler});
  EXPECT_NE(GetLastBuilderFault().find("opcode 0x100 beyond page 1"), std::string::npos);
  // A range reaching past the page is refused as a whole: slot 0x40 is valid in itself but keeps
  // its trap.
  FillOpcodeRange(2, 0x40, 0x100, FamilyTrap);
  EXPECT_NE(GetLastBuilderFault().find("0x40-0x100"), std::string::npos);
  EXPECT_EQ(GetOpcodeEntryPage2(0x40).handler, TrapUnimplementedPrefixedOpcode);
  const OpcodeRow badPage[] = {{0x00, "x", CountingHandler}};
  SetOpcodeRows(5, badPage);
  EXPECT_NE(GetLastBuilderFault().find("page 5 does not exist"), std::string::npos);

  // A null handler never reaches the page: the slot keeps reporting.
  SetOpcodeEntryPage2(0x07, OpcodeEntry{"daa ", nullptr});
  EXPECT_EQ(GetOpcodeEntryPage2(0x07).handler, TrapUnimplementedPrefixedOpcode);
  // A name without its terminator is cut to nine characters.
  OpcodeEntry longName{{}, CountingHandler};
  // Fills all ten bytes, which leaves no room for the terminator. The entry is still stored with
  // its name cut, and this counts as a fault.
  std::memcpy(longName.name, "abcdefghij", 10);
  SetOpcodeEntryPage1(0x01, longName);
  EXPECT_STREQ(GetOpcodeEntryPage1(0x01).name, "abcdefghi");
  // One fault for each of the five bad stores above: slot 256, the long range, page 5, the null
  // handler and the unterminated name.
  EXPECT_EQ(GetBuilderFaultCount(), 5u);
}

// Turns aborting on inside the statement that is meant to die. The threadsafe style starts the
// test anew in a child process, where SetUp has switched aborting off again, and the parent's
// setting is never touched.
void AddRecordWithoutPlaceholder() {
  SetBuilderFaultsAbort(true);
  const InstructionRow rows[] = {{"adda", 3, {0x8B}, 1, 1, "P"}};
  AddInstructionRows(rows);
}

TEST_F(TablesTest, BuilderFaultAbortsWhenAskedTo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(AddRecordWithoutPlaceholder(),
               "Table builder fault: the first instruction record is \"adda\"");
}

TEST_F(TablesTest, DebugBuildsAbortOnBuilderFaultsByDefault) {
  // SetUp has already switched aborting off, so a second reset is needed to see the default.
  ResetEngineState();
#ifdef NDEBUG
  EXPECT_FALSE(Engine().tables.builderFaultsAbort);
#else
  EXPECT_TRUE(Engine().tables.builderFaultsAbort);
#endif
}

}  // namespace
