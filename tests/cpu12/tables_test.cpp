// The CPU12 instruction rows and what the builder makes of them: record order and content, the
// dispatch pages and their trace names, and the consistency walk: every row whose executor
// exists, dispatched from its own opcode bytes, reaches an executor that traces the row's
// mnemonic, fetches exactly the row's bytes and charges the row's cycles.
#include "engine/tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "cpu12/cpu12_exec_arith.h"
#include "cpu12/cpu12_exec_load_store.h"
#include "cpu12/cpu12_instruction_rows.h"
#include "cpu12/cpu12_tables.h"
#include "engine/execution.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "tests/cpu12/support/cpu12_encoding.h"
#include "tests/cpu12/support/cpu12_machine.h"

namespace {

using cpu12test::Cpu12Machine;

// Takes the full width of the field, padding blanks included, and does not look for a terminating
// zero: a pattern such as "OSSSfSsf++" fills all ten characters.
std::string Pattern(const InstructionRecord& record) {
  return std::string(record.cyclePattern, sizeof record.cyclePattern);
}

// The comparison is strict, so it also rules out two rows with the same mnemonic and mode. It
// starts from the placeholder's key, which must therefore sort before the first row.
TEST(Cpu12RowsTest, AreInStrictSortKeyOrderAfterThePlaceholder) {
  std::int64_t previous = MakeSortKey(Cpu12PlaceholderRow().mnemonic, Cpu12PlaceholderRow().mode);
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) {
    const std::int64_t key = MakeSortKey(row.mnemonic, row.mode);
    EXPECT_LT(previous, key) << row.mnemonic << " mode " << row.mode;
    previous = key;
  }
}

// The placeholder is kept apart from the rows, so it is added to both counts: 663 rows and the
// placeholder make 664.
TEST(Cpu12RowsTest, Hold664RecordsOf215Mnemonics) {
  std::set<std::string> mnemonics = {Cpu12PlaceholderRow().mnemonic};
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) mnemonics.insert(row.mnemonic);
  EXPECT_EQ(Cpu12InstructionRows().size() + 1, 664u);
  EXPECT_EQ(mnemonics.size(), 215u);
}

// Checks the limits a row must keep to fit its record. The ten-character limit on the pattern is
// the width of the record's field.
TEST(Cpu12RowsTest, FieldsStayWithinTheRecordLayout) {
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) {
    SCOPED_TRACE(std::string(row.mnemonic) + " mode " + std::to_string(row.mode));
    EXPECT_LE(std::strlen(row.mnemonic), 6u);
    EXPECT_GE(row.mode, 2u);
    EXPECT_LE(row.mode, 38u);
    EXPECT_TRUE(row.opcodeLength == 1 || row.opcodeLength == 2);
    EXPECT_GE(row.cycles, 1);
    EXPECT_LE(row.cycles, 16);
    EXPECT_GE(std::strlen(row.cyclePattern), 1u);
    EXPECT_LE(std::strlen(row.cyclePattern), 10u);
  }
}

// Several rows may lead to the same slot, as ldb and ldab both do with $C6 in immediate mode, but
// then they must name the same executor. Otherwise the order of the rows would decide which one
// runs.
TEST(Cpu12RowsTest, NoTwoExecutorsClaimOneDispatchSlot) {
  std::map<std::pair<std::uint32_t, std::uint8_t>, OpcodeHandler> claimed;
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) {
    // A row without an executor claims nothing, so it can't conflict.
    if (row.executor == nullptr) continue;
    const auto slot = Cpu12RowDispatchSlot(row);
    ASSERT_TRUE(slot.has_value()) << row.mnemonic;
    // emplace keeps an entry that is already there and returns it, so the second row is compared
    // with the first one's executor.
    const auto [it, inserted] =
        claimed.emplace(std::make_pair(slot->page, slot->opcode), row.executor);
    if (!inserted) {
      EXPECT_EQ(it->second, row.executor) << row.mnemonic << " mode " << row.mode;
    }
  }
}

// The second byte depends on both mnemonic and mode. There is no value when the two don't fit,
// such as movb with a movw mode, or when the mnemonic is not a move.
TEST(Cpu12RowsTest, MoveSecondBytesFollowTheOpcodeMap) {
  EXPECT_EQ(Cpu12MoveSecondOpcodeByte("movb", kCpu12ModeMoveExtToIdx), 0x09);
  EXPECT_EQ(Cpu12MoveSecondOpcodeByte("movw", kCpu12ModeMovwImmToIdx), 0x00);
  EXPECT_EQ(Cpu12MoveSecondOpcodeByte("movw", kCpu12ModeMoveIdxToIdx), 0x02);
  EXPECT_FALSE(Cpu12MoveSecondOpcodeByte("movb", kCpu12ModeMovwImmToExt).has_value());
  EXPECT_FALSE(Cpu12MoveSecondOpcodeByte("ldaa", kCpu12ModeMoveExtToExt).has_value());
}

class Cpu12BuilderTest : public testing::Test {
 protected:
  Cpu12Machine machine_;  // builds the tables
};

TEST_F(Cpu12BuilderTest, AppendsAllRecordsWithoutAFault) {
  EXPECT_EQ(GetInstructionCount(), 664u);
  EXPECT_EQ(GetBuilderFaultCount(), 0u) << GetLastBuilderFault();
  EXPECT_STREQ(GetInstructionRecord(0).mnemonic, "aaaaaa");
}

struct RecordCase {
  const char* mnemonic;
  std::uint32_t mode;
  // The bytes as the record holds them, which can be fewer than the CPU fetches: movb has only its
  // prebyte $18.
  std::vector<std::uint8_t> opcode;
  std::uint8_t cycles;
  // Padded with blanks to ten characters, because Pattern returns the whole field.
  const char* pattern;
};

// Covers the less obvious encodings. asl and clr in direct mode use the extended opcode followed
// by $00, the high byte of the address. tsx has its complete postbyte $75, whereas tfr and sex
// hold the base $00, to which the register codes are added. ldb and ldab are separate records with
// equal content.
TEST_F(Cpu12BuilderTest, RecordsHoldTheirEncodingAndTiming) {
  const RecordCase cases[] = {
      {"jsr", kCpu12ModeDirect, {0x17}, 4, "PPPS      "},
      {"jsr", kCpu12ModeExtended, {0x16}, 4, "PPPS      "},
      {"asl", kCpu12ModeDirect, {0x78, 0x00}, 4, "rOPw      "},
      {"clr", kCpu12ModeDirect, {0x79, 0x00}, 3, "wOP       "},
      {"ldb", kCpu12ModeImm8, {0xC6}, 1, "P         "},
      {"ldab", kCpu12ModeImm8, {0xC6}, 1, "P         "},
      {"cmpd", kCpu12ModeImm16, {0x8C}, 2, "OP        "},
      {"tsx", kCpu12ModeInherent, {0xB7, 0x75}, 1, "P         "},
      {"tfr", kCpu12ModeRegisterPair, {0xB7, 0x00}, 1, "P         "},
      {"sex", kCpu12ModeSignExtendPair, {0xB7, 0x00}, 1, "P         "},
      {"movb", kCpu12ModeMoveExtToIdx, {0x18}, 5, "OPrPw     "},
      {"daa", kCpu12ModeInherent, {0x18, 0x07}, 3, "OfO       "},
      {"ldaa", kCpu12ModeIndirectIdx2, {0xA6}, 6, "fIPrfP    "},
      {"staa", kCpu12ModeIdx, {0x6A}, 2, "Pw        "},
      {"bne", kCpu12ModeRelative8, {0x26}, 3, "PPP/P     "},
      {"wai", kCpu12ModeInherent, {0x3E}, 13, "OSSSfSsf++"},
  };
  for (const RecordCase& c : cases) {
    InstructionRecord record;
    // An assertion, since the checks below would otherwise read a record that the lookup had not
    // filled.
    ASSERT_EQ(FindInstructionRecord(c.mnemonic, c.mode, record), 1u) << c.mnemonic;
    EXPECT_EQ(record.opcodeLength, c.opcode.size()) << c.mnemonic;
    for (std::size_t i = 0; i < c.opcode.size(); ++i) {
      EXPECT_EQ(record.opcode[i], c.opcode[i]) << c.mnemonic << " byte " << i;
    }
    EXPECT_EQ(record.cycles, c.cycles) << c.mnemonic;
    EXPECT_EQ(Pattern(record), c.pattern) << c.mnemonic;
  }
  // Both lookups must return 0: one asks for the placeholder's name in inherent mode, the other
  // for a real mnemonic in a mode it doesn't have.
  InstructionRecord untouched;
  EXPECT_EQ(FindInstructionRecord("aaaaaa", kCpu12ModeInherent, untouched), 0u);
  EXPECT_EQ(FindInstructionRecord("ldaa", kCpu12ModeInherent, untouched), 0u);
}

// Short names are padded to four characters, and longer ones such as "brset" are kept whole. The
// name is empty where the opcode alone doesn't settle the text, as with $B7, whose postbyte
// selects the instruction, and the page-2 entries. Slots shared by asl and lsl show the lsl
// spelling.
TEST_F(Cpu12BuilderTest, TraceNamesArePaddedOrLeftToTheExecutor) {
  EXPECT_STREQ(GetOpcodeEntryPage1(0xCC).name, "ldd ");
  EXPECT_STREQ(GetOpcodeEntryPage1(0x86).name, "ldaa");
  EXPECT_STREQ(GetOpcodeEntryPage1(0x48).name, "lsla");
  EXPECT_STREQ(GetOpcodeEntryPage1(0x59).name, "lsld");
  EXPECT_STREQ(GetOpcodeEntryPage1(0x68).name, "lsl ");
  EXPECT_STREQ(GetOpcodeEntryPage1(0x78).name, "lsl ");
  EXPECT_STREQ(GetOpcodeEntryPage1(0x18).name, "");
  EXPECT_EQ(GetOpcodeEntryPage1(0x18).handler, &ExecutePage2Opcode);
  EXPECT_STREQ(GetOpcodeEntryPage2(0x06).name, "");
  EXPECT_EQ(GetOpcodeEntryPage2(0x06).handler, &Cpu12Aba);
  EXPECT_EQ(GetOpcodeEntryPage1(0x1A).handler, &Cpu12LeaxIdx);
  char name[10];
  Cpu12TraceName("exg", 1, 0xB7, name);
  EXPECT_STREQ(name, "");
  Cpu12TraceName("dbne", 1, 0x04, name);
  EXPECT_STREQ(name, "");
  Cpu12TraceName("bra", 1, 0x20, name);
  EXPECT_STREQ(name, "bra ");
  Cpu12TraceName("brset", 1, 0x0E, name);
  EXPECT_STREQ(name, "brset");
}

// The table walk: every slot of both pages holds what the rows give it (the row's executor and
// its computed trace name), the prebyte, the page-2 illegal-opcode trap, or the unimplemented-
// opcode trap; and every record is its row, in the rows' order after the placeholder.
TEST_F(Cpu12BuilderTest, EveryPageSlotAndRecordComesFromTheRows) {
  struct Expected {
    OpcodeHandler handler = nullptr;
    std::string name;
  };
  // First index is the page less one. A handler left null means that the rows give the slot
  // nothing, and the comparison below then expects the trap for unimplemented opcodes.
  Expected pages[2][256];
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) {
    const auto slot = Cpu12RowDispatchSlot(row);
    if (row.executor == nullptr || !slot) continue;
    char name[10];
    Cpu12TraceName(row.mnemonic, slot->page, slot->opcode, name);
    // If rows share a slot, the last one in row order stays.
    pages[slot->page - 1][slot->opcode] = {row.executor, name};
  }
  // The prebyte's handler goes on to page 2; it is entered here by hand because it is not the
  // executor of a row.
  pages[0][0x18] = {&ExecutePage2Opcode, ""};
  // On page 2, $30 to $39 and $40 to $FF are the trap opcodes, 10 + 192 = 202 slots. $3A to $3F
  // lie between them but are real instructions, so whatever the rows gave them is kept.
  for (std::uint32_t opcode = 0x30; opcode <= 0xFF; ++opcode) {
    if (opcode >= 0x3A && opcode <= 0x3F) continue;
    pages[1][opcode] = {Cpu12IllegalOpcodeExecutor(), ""};
  }
  int fromRows = 0;
  for (std::uint32_t page = 1; page <= 2; ++page) {
    for (std::uint32_t opcode = 0; opcode < 256; ++opcode) {
      SCOPED_TRACE(testing::Message() << "page " << page << " opcode " << opcode);
      const auto code = static_cast<std::uint8_t>(opcode);
      const OpcodeEntry& entry = page == 1 ? GetOpcodeEntryPage1(code) : GetOpcodeEntryPage2(code);
      // A copy, so that the trap can be filled in without changing the expected pages.
      Expected expected = pages[page - 1][opcode];
      if (expected.handler == nullptr) {
        expected.handler = page == 1 ? &TrapUnimplementedOpcode : &TrapUnimplementedPrefixedOpcode;
      } else {
        // Counts each slot with an expected handler, including the prebyte and the illegal opcodes
        // of page 2.
        ++fromRows;
      }
      EXPECT_EQ(entry.handler, expected.handler);
      EXPECT_EQ(std::string(entry.name), expected.name);
    }
  }
  EXPECT_GT(fromRows, 300);

  const auto rows = Cpu12InstructionRows();
  ASSERT_EQ(GetInstructionCount(), rows.size() + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Cpu12InstructionRow& row = rows[i];
    // Record 0 is the placeholder, so row i is record i + 1.
    const InstructionRecord& record = GetInstructionRecord(static_cast<std::uint32_t>(i + 1));
    SCOPED_TRACE(std::string(row.mnemonic) + " mode " + std::to_string(row.mode));
    EXPECT_STREQ(record.mnemonic, row.mnemonic);
    EXPECT_EQ(record.mode, row.mode);
    EXPECT_EQ(record.opcodeLength, row.opcodeLength);
    for (std::uint32_t b = 0; b < row.opcodeLength; ++b) EXPECT_EQ(record.opcode[b], row.opcode[b]);
    EXPECT_EQ(record.cycles, row.cycles);
    // The record's pattern is padded with blanks and the row's is not, so only the length of the
    // row's pattern is compared.
    EXPECT_EQ(Pattern(record).substr(0, std::strlen(row.cyclePattern)), row.cyclePattern);
  }
}

TEST_F(Cpu12BuilderTest, WavrHasNoExecutor) {
  machine_.Place(0x1234, {0x3C});
  machine_.SetRegisters("PC=$1234");
  const auto result = machine_.Step();
  EXPECT_EQ(result.simError, "Attempt to execute an unimplemented opcode 0x3C at 0x1234.\n");
  EXPECT_EQ(result.trace, "???  error");
}

// With the option on, an illegal page-2 opcode is reported as unimplemented, and the message shows
// prebyte and opcode together, for example 0x1830.
TEST(Cpu12BuilderOptionTest, PageTwoGapsReportWhileHaltOnIllegalInstructionIsOn) {
  // The first and last opcode of each of the two gaps, $30 to $39 and $40 to $FF.
  for (const std::uint8_t second : {0x30, 0x39, 0x40, 0xFF}) {
    Cpu12Machine machine;
    SetHaltOnIllegalInstruction(1);
    // The machine's constructor has already built the tables with the option as it was then. They
    // are built again because the option takes effect when the page-2 slots are filled.
    Cpu12BuildTables();
    machine.Place(0x2000, {0x18, second});
    machine.SetRegisters("PC=$2000");
    const auto result = machine.Step();
    char expected[80];
    std::snprintf(expected, sizeof expected,
                  "Attempt to execute an unimplemented opcode 0x18%02X at 0x2000.\n", second);
    EXPECT_EQ(result.simError, expected);
  }
}

// --- Consistency walk ---------------------------------------------------------------------

// Instructions that leave PC elsewhere than after their own bytes.
const std::set<std::string> kTransfersControl = {"jmp", "jsr", "call", "rtc", "rti",
                                                 "rts", "swi", "wai",  "stop"};

// A pattern with '/', '+' or '(' describes a count that varies, such as "PPP/P" of bne: three
// cycles when the branch is taken, one when it is not. Only the other patterns can be held to the
// row's single cycle number.
bool CyclesAreFixed(const char* pattern) { return std::strpbrk(pattern, "/+(") == nullptr; }

// Counts the bytes fetched as program, one per matching bus line; data reads and writes have other
// labels and are left out. rfind with position 0 tests whether the line begins with the label,
// whose trailing blanks belong to the log's column layout.
int ProgramFetches(const std::vector<std::string>& busLog) {
  int count = 0;
  for (const std::string& line : busLog) {
    if (line.rfind("Opcode fetch   ", 0) == 0 || line.rfind("Page2 op fetch ", 0) == 0 ||
        line.rfind("Operand fetch  ", 0) == 0) {
      ++count;
    }
  }
  return count;
}

// Records that dispatch to another mnemonic's executor: the alternate spellings, the
// fixed-operand synonyms, and sex, whose sample postbyte (the record's base, A to A) is a tfr.
const std::map<std::string, std::string> kTracesAs = {
    {"asl", "lsl"},   {"asla", "lsla"}, {"aslb", "lslb"}, {"asld", "lsld"}, {"bhs", "bcc"},
    {"blo", "bcs"},   {"lbhs", "lbcc"}, {"lblo", "lbcs"}, {"lda", "ldaa"},  {"ldb", "ldab"},
    {"sta", "staa"},  {"stb", "stab"},  {"ora", "oraa"},  {"orb", "orab"},  {"cmpd", "cpd"},
    {"clc", "andcc"}, {"cli", "andcc"}, {"clv", "andcc"}, {"sec", "orcc"},  {"sei", "orcc"},
    {"sev", "orcc"},  {"tap", "tfr"},   {"tpa", "tfr"},   {"tsx", "tfr"},   {"tsy", "tfr"},
    {"txs", "tfr"},   {"tys", "tfr"},   {"xgdx", "exg"},  {"xgdy", "exg"},  {"abx", "leax"},
    {"aby", "leay"},  {"des", "leas"},  {"ins", "leas"},  {"sex", "tfr"},
};

// Every record whose opcode bytes reach an installed executor (through the row's own executor
// or an executor that another group installed in that slot).
TEST(Cpu12ConsistencyTest, EveryRecordWithAnExecutorDispatchesToIt) {
  int walked = 0;
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) {
    const auto slot = Cpu12RowDispatchSlot(row);
    // trap has no slot of its own and is left out of the walk.
    if (!slot) continue;
    SCOPED_TRACE(std::string(row.mnemonic) + " mode " + std::to_string(row.mode));
    const cpu12test::RowSample sample = cpu12test::SampleRow(row);
    // A new machine for each row, so that memory and registers changed by one instruction can't
    // affect the next.
    Cpu12Machine machine;
    const OpcodeEntry& entry =
        slot->page == 1 ? GetOpcodeEntryPage1(slot->opcode) : GetOpcodeEntryPage2(slot->opcode);
    // The slot must hold the row's own executor, also where several rows share it.
    if (row.executor != nullptr) { EXPECT_EQ(entry.handler, row.executor); }
    // A slot that still holds the trap is acceptable only for a row that names no executor. Such a
    // row is not run and not counted.
    if (entry.handler == &TrapUnimplementedOpcode ||
        entry.handler == &TrapUnimplementedPrefixedOpcode) {
      EXPECT_EQ(row.executor, nullptr);
      continue;
    }
    ++walked;
    machine.Place(0x1000, sample.bytes);
    // X and Y at $2000 keep the indexed samples in RAM, away from the code at $1000: 1000,X
    // reaches $23E8, and RAM ends at $7BFF.
    machine.SetRegisters("PC=$1000 X=$2000 Y=$2000 SP=$0C00 D=$0000");

    const auto result = machine.Step();
    std::istringstream words(result.trace);
    std::string traced;
    // Extraction stops at a blank, which removes the padding and the operand and leaves the
    // mnemonic.
    words >> traced;
    const auto alias = kTracesAs.find(row.mnemonic);
    EXPECT_EQ(traced, alias == kTracesAs.end() ? row.mnemonic : alias->second)
        << "trace: " << result.trace;
    // Fetching fewer or more bytes than the sample has would mean that the executor and the row
    // disagree about the instruction's length.
    EXPECT_EQ(ProgramFetches(result.busLog), static_cast<int>(sample.bytes.size()));
    // Branches need no exception: their sample offset is 0, so PC ends up after the instruction
    // whether or not the branch is taken.
    if (kTransfersControl.count(row.mnemonic) == 0) {
      EXPECT_EQ(GetRegPC(), 0x1000u + sample.bytes.size());
    }
    if (CyclesAreFixed(row.cyclePattern)) { EXPECT_EQ(result.cycles, row.cycles); }
    // rfind returns npos unless the message begins with this text. Other messages are allowed,
    // because the walk only has to show that an executor was reached.
    EXPECT_EQ(result.simError.rfind("Attempt to execute", 0), std::string::npos) << result.simError;
  }
  // Every record but the two of trap, whose executor fills the page-2 gaps instead of a slot.
  EXPECT_EQ(walked, 661);
  // Puts the count into gtest's XML report.
  RecordProperty("walked", walked);
}

}  // namespace
