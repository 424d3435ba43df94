/*
 * Drives the engine's memory access functions through a fixed address map and checks what each
 * access leaves behind: the delivered byte, the result, the pending simulation error, the
 * breakpoint message and the coloured runs in the log window. The engine state is global, so the
 * fixture resets it and rebuilds the map before a test body runs. Tables of cases feed
 * parameterized tests for CPU reads and writes, first on single bytes and then on pages filled
 * beforehand and changed by one event. Plain tests cover region lookup order, clipping, image
 * clearing, register handlers and breakpoints. Raw peeks and stores set up or inspect memory
 * without raising the warnings under test.
 */
#include "engine/memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bus_cycles.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/settings.h"
#include "tests/engine/support/log_window.h"

namespace {

using enginetest::TestLogWindow;
using enginetest::TextRun;

// The low byte is red and the high byte is blue, so 0xFF0000 is blue and 0x0000FF is red. Log
// lines for reads are expected in blue, those for writes in red, and the cycle text before them in
// black.
constexpr platform::ColorRef kBlack = 0x000000, kBlue = 0xFF0000, kRed = 0x0000FF;

// A map with every region and a hole: registers $0000-$03FF, RAM $0800-$0BFF, EEPROM
// $0D00-$0FFF, undefined $1000-$3FFF, external RAM $4000-$7FFF, ROM $8000-$FFFF.
void SetUpMap() {
  SetIORange(0x0000, 0x03FF);
  SetRamRange(0x0800, 0x0BFF);
  SetEepromRange(0x0D00, 0x0FFF);
  SetExtRamRange(0x4000, 0x7FFF);
  SetRomRange(0x8000, 0xFFFF);
  // The ranges must be set first: the handlers are built for the current register block, and
  // ClearRam skips a RAM region that is absent.
  InitIoHandlers();
  ClearRam();
  EraseRomEeprom();
}

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Errors, breakpoints, handlers and images live in the global engine and would otherwise carry
    // over from the test that ran before.
    ResetEngineState();
    SetUpMap();
  }
};

// How a byte stands before the access: never written since RAM was cleared / ROM erased, or
// written (programmed) with kStoredByte.
enum class Status { kFresh, kStored };
// The two bytes differ from each other and from the fresh values 0x00 and 0xFF, so a check can
// tell a stored byte, a newly written byte and an untouched one apart.
constexpr std::uint8_t kStoredByte = 0x5A;
constexpr std::uint8_t kWrittenByte = 0x3C;

// Brings one address into the wanted state by storing into whichever region holds it. The fixture
// has just cleared and erased the images, so kFresh needs no work. The regions of SetUpMap do not
// overlap, so at most one branch stores; for an address in a hole nothing happens. The address
// must already be cut to 16 bits.
void Prepare(std::uint32_t address, Status status) {
  if (status == Status::kFresh) return;
  if (GetIoRegion().Contains(address)) WriteIO(address, kStoredByte);
  if (GetRamRegion().Contains(address)) StoreRam(address, kStoredByte);
  if (GetEepromRegion().Contains(address)) StoreEeprom(address, kStoredByte);
  if (GetExtRamRegion().Contains(address)) StoreExtRam(address, kStoredByte);
  if (GetRomRegion().Contains(address)) StoreRom(address, kStoredByte);
}

// A test name made of a case's name.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  // GoogleTest accepts only letters, digits and underscores here, so "RAM fresh" becomes
  // "RAM_fresh". Names in one table must stay distinct after this replacement. The cast keeps a
  // negative char out of isalnum, where it would be undefined.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// --- The CPU read matrix

struct ReadCase {
  const char* name;
  std::uint32_t address;
  Status status;
  // The byte expected in the caller's variable; a read that warns still delivers one, 0x00 from
  // fresh RAM or a hole and 0xFF from erased ROM or EEPROM.
  std::uint8_t byte;
  // 1 if no simulation error is pending after the read, otherwise 0.
  std::uint32_t result;
  // The whole message, with the leading digit that some of them carry; empty if no error is
  // expected.
  const char* simError;
  const char* logLine;  // empty: no log line
};
// GoogleTest finds this overload by argument type and shows the case's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Fresh and stored bytes are tried in each region, often at its first or last address. The last
// row checks address masking: 0x10800 & 0xFFFF is 0x0800, so the read reaches RAM and the log
// shows the 16-bit address.
const ReadCase kReadCases[] = {
    {"registers", 0x0012, Status::kFresh, 0x00, 1, "", "R 0x0012 0x00 from I/O\n"},
    {"registers stored", 0x0012, Status::kStored, 0x5A, 1, "", "R 0x0012 0x5A from I/O\n"},
    {"RAM fresh", 0x0800, Status::kFresh, 0x00, 0, "0Read from uninitialized RAM address 0x0800.\n",
     "R 0x0800 0x00 from RAM\n"},
    {"RAM written", 0x0BFF, Status::kStored, 0x5A, 1, "", "R 0x0BFF 0x5A from RAM\n"},
    {"EEPROM erased", 0x0D00, Status::kFresh, 0xFF, 0,
     "1Read from unprogrammed EEPROM address 0x0D00.\n", "R 0x0D00 0xFF from EEPROM\n"},
    {"EEPROM programmed", 0x0FFF, Status::kStored, 0x5A, 1, "", "R 0x0FFF 0x5A from EEPROM\n"},
    {"external RAM fresh", 0x4000, Status::kFresh, 0x00, 0,
     "0Read from uninitialized External RAM address 0x4000.\n",
     "R 0x4000 0x00 from external RAM\n"},
    {"external RAM written", 0x7FFF, Status::kStored, 0x5A, 1, "",
     "R 0x7FFF 0x5A from external RAM\n"},
    {"ROM erased", 0xF000, Status::kFresh, 0xFF, 0, "1Read from unprogrammed ROM address 0xF000.\n",
     "R 0xF000 0xFF from ROM\n"},
    {"ROM programmed", 0x8000, Status::kStored, 0x5A, 1, "", "R 0x8000 0x5A from ROM\n"},
    {"undefined", 0x1000, Status::kFresh, 0x00, 0, "Read from undefined address 0x1000.\n", ""},
    {"above 16 bits", 0x10800, Status::kStored, 0x5A, 1, "", "R 0x0800 0x5A from RAM\n"},
};

class CpuReadTest : public MemoryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CpuReadTest, DeliversTheByteTheWarningAndTheLogLine) {
  const ReadCase& c = GetParam();
  // The setup uses the masked address while ReadByte gets the full one, so the masking itself is
  // part of what is tested.
  Prepare(c.address & 0xFFFF, c.status);
  TestLogWindow log;
  SetCycleView(1);
  SetCycleText(kFetchUsingEarText);
  // 0xEE is no case's expected byte, so a read that leaves the variable alone fails. This matters
  // for the hole, where ReadByte must deliver 0x00.
  std::uint8_t byte = 0xEE;
  EXPECT_EQ(ReadByte(c.address, byte), c.result);
  EXPECT_EQ(byte, c.byte);
  EXPECT_EQ(GetSimError(), c.simError);
  EXPECT_EQ(HasBreakMessage(), 0u);
  std::vector<TextRun> expected;
  // An access to a hole logs nothing at all, not even the cycle text that was set.
  if (*c.logLine != '\0') {
    expected = {{"Fetch using EAR", kBlack, false}, {c.logLine, kBlue, false}};
  }
  EXPECT_EQ(log.Runs(), expected);
}

// The view is never switched on here, so the test relies on ResetEngineState leaving it off. The
// result and the byte must be the same as with the log.
TEST_P(CpuReadTest, WritesNoLogWithCycleViewOff) {
  const ReadCase& c = GetParam();
  Prepare(c.address & 0xFFFF, c.status);
  TestLogWindow log;
  std::uint8_t byte = 0xEE;
  EXPECT_EQ(ReadByte(c.address, byte), c.result);
  EXPECT_EQ(byte, c.byte);
  EXPECT_EQ(log.Text(), "");
}

// No TestLogWindow is created, so the logging path runs without a window to write to, and the read
// must still deliver its byte, result and warning.
TEST_P(CpuReadTest, NeedsNoLogWindowWithCycleViewOn) {
  const ReadCase& c = GetParam();
  Prepare(c.address & 0xFFFF, c.status);
  SetCycleView(1);
  std::uint8_t byte = 0xEE;
  EXPECT_EQ(ReadByte(c.address, byte), c.result);
  EXPECT_EQ(byte, c.byte);
  EXPECT_EQ(GetSimError(), c.simError);
}

TEST_P(CpuReadTest, RawPeekChangesNothing) {
  const ReadCase& c = GetParam();
  Prepare(c.address & 0xFFFF, c.status);
  TestLogWindow log;
  SetCycleView(1);
  std::uint8_t byte = 0xEE;
  // 0x1000 is the only hole in kReadCases; another undefined address in the table would need to be
  // added to this test.
  const bool defined = c.address != 0x1000;
  EXPECT_EQ(PeekByte(c.address, byte), defined ? 1u : 0u);
  EXPECT_EQ(byte, defined ? c.byte : 0xEE);  // nothing delivered from a hole
  // Fresh bytes are peeked here too, so this shows that a raw peek raises no warning where a CPU
  // read would.
  EXPECT_EQ(HasSimError(), 0u);
  EXPECT_EQ(log.Text(), "");
  // The status is untouched: the CPU read still warns as before.
  EXPECT_EQ(ReadByte(c.address, byte), c.result);
  EXPECT_EQ(GetSimError(), c.simError);
}

// The four CpuReadTest tests run once per row, which makes 48 tests from 12 rows.
INSTANTIATE_TEST_SUITE_P(Regions, CpuReadTest, ::testing::ValuesIn(kReadCases),
                         CaseName<ReadCase>);

// --- The CPU write matrix

struct WriteCase {
  const char* name;
  std::uint32_t address;
  Status status;
  // 1 if the write was accepted, 0 if it was refused by ROM, EEPROM or a hole.
  std::uint32_t result;
  std::uint8_t byteAfter;  // image byte after the write
  const char* simError;
  const char* logLine;
};
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

// A refused write to ROM or EEPROM keeps the old byte, 0xFF if erased or 0x5A if programmed, yet
// still gets a log line with the byte that was offered. Writing to fresh RAM gives no warning;
// only reading it does.
const WriteCase kWriteCases[] = {
    {"registers", 0x03FF, Status::kFresh, 1, kWrittenByte, "", "W 0x03FF 0x3C to I/O port\n"},
    {"RAM fresh", 0x0800, Status::kFresh, 1, kWrittenByte, "", "W 0x0800 0x3C to RAM\n"},
    {"RAM written", 0x0800, Status::kStored, 1, kWrittenByte, "", "W 0x0800 0x3C to RAM\n"},
    {"EEPROM erased", 0x0D00, Status::kFresh, 0, 0xFF, "2Write to EEPROM address 0x0D00.\n",
     "W 0x0D00 0x3C to EEPROM\n"},
    {"EEPROM programmed", 0x0D00, Status::kStored, 0, kStoredByte,
     "2Write to EEPROM address 0x0D00.\n", "W 0x0D00 0x3C to EEPROM\n"},
    {"external RAM fresh", 0x4000, Status::kFresh, 1, kWrittenByte, "",
     "W 0x4000 0x3C to external RAM\n"},
    {"ROM erased", 0xF000, Status::kFresh, 0, 0xFF, "2Write to ROM address 0xF000.\n",
     "W 0xF000 0x3C to ROM\n"},
    {"ROM programmed", 0xF000, Status::kStored, 0, kStoredByte, "2Write to ROM address 0xF000.\n",
     "W 0xF000 0x3C to ROM\n"},
    {"undefined", 0x3FFF, Status::kFresh, 0, 0, "Write to undefined address 0x3FFF.\n", ""},
};

class CpuWriteTest : public MemoryTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(CpuWriteTest, StoresOrRefusesWithTheWarningAndTheLogLine) {
  const WriteCase& c = GetParam();
  Prepare(c.address, c.status);
  TestLogWindow log;
  SetCycleView(1);
  SetCycleText(kStoreUsingEarText);
  EXPECT_EQ(WriteByte(c.address, kWrittenByte), c.result);
  EXPECT_EQ(GetSimError(), c.simError);
  // PeekByte leaves the variable alone for a hole, so this 0 is what the "undefined" row's
  // byteAfter compares with.
  std::uint8_t byte = 0;
  PeekByte(c.address, byte);
  EXPECT_EQ(byte, c.byteAfter);
  std::vector<TextRun> expected;
  if (*c.logLine != '\0') {
    expected = {{"Store using EAR", kBlack, false}, {c.logLine, kRed, false}};
  }
  EXPECT_EQ(log.Runs(), expected);
}

TEST_P(CpuWriteTest, AnAcceptedWriteMarksTheByteWritten) {
  const WriteCase& c = GetParam();
  Prepare(c.address, c.status);
  // Refused cases end here; the test says something only about the regions that take writes.
  if (WriteByte(c.address, kWrittenByte) == 0) return;
  // A pending error would make ReadByte return 0 whatever the state of the byte, so the slate is
  // cleared before the read.
  ClearSimError();
  std::uint8_t byte = 0;
  EXPECT_EQ(ReadByte(c.address, byte), 1u);
  EXPECT_EQ(byte, kWrittenByte);
  EXPECT_EQ(HasSimError(), 0u);
}

TEST_P(CpuWriteTest, RawPokeStoresWithoutWarningOrStatusChange) {
  const WriteCase& c = GetParam();
  Prepare(c.address, c.status);
  TestLogWindow log;
  SetCycleView(1);
  // 0x3FFF is the only hole in kWriteCases, and PokeByte returns 0 for it. ROM and EEPROM accept a
  // poke although they refuse WriteByte.
  const bool defined = c.address != 0x3FFF;
  EXPECT_EQ(PokeByte(c.address, kWrittenByte), defined ? 1u : 0u);
  EXPECT_EQ(HasSimError(), 0u);
  EXPECT_EQ(log.Text(), "");
  std::uint8_t byte = 0;
  if (defined) {
    PeekByte(c.address, byte);
    EXPECT_EQ(byte, kWrittenByte);
  }
  // A poked byte that was fresh still warns on a CPU read.
  const bool warnsOnRead = c.status == Status::kFresh && defined && c.address != 0x03FF;
  ReadByte(c.address, byte);
  // A hole warns too, but as an undefined address, hence the second condition.
  EXPECT_EQ(HasSimError() != 0, warnsOnRead || !defined);
}

INSTANTIATE_TEST_SUITE_P(Regions, CpuWriteTest, ::testing::ValuesIn(kWriteCases),
                         CaseName<WriteCase>);

// --- Lookup order and region bounds

TEST_F(MemoryTest, OverlappingExternalRamLosesToRegistersAndEeprom) {
  // The MC68HC711E9 board: external RAM over $0200-$CFFF, registers $1000-$103F, EEPROM
  // $B600-$B7FF.
  SetIORange(0x1000, 0x103F);
  // All five ranges of the fixture's map are replaced, so the handlers and images have to be
  // prepared again afterwards in the same order as in SetUpMap.
  SetRomRange(0xD000, 0xFFFF);
  SetRamRange(0x0000, 0x01FF);
  SetEepromRange(0xB600, 0xB7FF);
  SetExtRamRange(0x0200, 0xCFFF);
  InitIoHandlers();
  ClearRam();
  EraseRomEeprom();
  TestLogWindow log;
  SetCycleView(1);
  SetCycleText(kFetchUsingEarText);
  std::uint8_t byte = 0;
  // 0x1000 and 0xB600 also lie inside the external RAM range, so the log line shows which region
  // won. 0x1040 is the first address past the registers and falls through to external RAM.
  ReadByte(0x1000, byte);
  ReadByte(0xB600, byte);
  ReadByte(0x1040, byte);
  // Text() joins the runs without a separator, so "Fetch using EAR" runs straight into the "R"
  // that starts the read line.
  EXPECT_EQ(log.Text(),
            "Fetch using EARR 0x1000 0x00 from I/O\n"
            "Fetch using EARR 0xB600 0xFF from EEPROM\n"
            "Fetch using EARR 0x1040 0x00 from external RAM\n");
}

// Calls each range setter with more than its image can take and checks that the start is kept and
// the end is cut. Registers from 0x1000 end at 0x13FF, which is 0x400 bytes, and an EEPROM from
// 0x0000 ends at 0x3FFF, which is 0x4000 bytes.
TEST_F(MemoryTest, RegionsAreHeldToTheirImages) {
  const struct {
    const char* name;
    void (*set)(std::uint32_t, std::uint32_t);
    const MemoryRegion& (*get)();
    std::uint32_t start, end, keptEnd;
  } cases[] = {
      {"registers", SetIORange, GetIoRegion, 0x1000, 0x1FFF, 0x13FF},
      {"EEPROM", SetEepromRange, GetEepromRegion, 0x0000, 0xFFFF, 0x3FFF},
      {"ROM", SetRomRange, GetRomRegion, 0x8000, 0x1FFFF, 0xFFFF},
      {"RAM", SetRamRange, GetRamRegion, 0x0000, 0xFFFF, 0xFFFF},
      {"external RAM absent", SetExtRamRange, GetExtRamRegion, 1, 0, 0},
  };
  for (const auto& c : cases) {
    c.set(c.start, c.end);
    // A start above the end, such as 1 and 0, is how the callers declare a region absent; keptEnd
    // is not used for it.
    if (c.start > c.end) {
      EXPECT_FALSE(c.get().IsPresent()) << c.name;
    } else {
      EXPECT_EQ(c.get().start, c.start) << c.name;
      EXPECT_EQ(c.get().end, c.keptEnd) << c.name;
    }
  }
}

TEST_F(MemoryTest, AnEepromMapLargerThanItsImageStillAccessesSafely) {
  // With the other four regions absent, an address past the cut end of the EEPROM has nothing to
  // fall through to and must come out as undefined.
  SetIORange(1, 0);
  SetRomRange(1, 0);
  SetRamRange(1, 0);
  SetExtRamRange(1, 0);
  SetEepromRange(0x0000, 0xFFFF);
  EraseRomEeprom();
  std::uint8_t byte = 0;
  // 0x3FFF is the last byte the EEPROM image holds and 0x4000 the first one beyond it.
  EXPECT_EQ(ReadByte(0x3FFF, byte), 0u);
  EXPECT_EQ(GetSimError(), "1Read from unprogrammed EEPROM address 0x3FFF.\n");
  EXPECT_EQ(ReadByte(0x4000, byte), 0u);
  // The first error was not cleared in between, so this also shows that a new warning replaces a
  // pending one.
  EXPECT_EQ(GetSimError(), "Read from undefined address 0x4000.\n");
  // The requested range went up to 0xFFFF, but the stores go by the cut range: both are dropped
  // and the raw read gives 0.
  StoreEeprom(0x8000, 1);
  WriteEepromRaw(0x8000, 1);
  EXPECT_EQ(ReadEepromRaw(0x8000), 0);
}

TEST_F(MemoryTest, ReadResultIsZeroWhileAnEarlierErrorIsPending) {
  StoreRom(0x8000, 0x11);
  SetSimError("Write to undefined address 0x1000.\n");
  std::uint8_t byte = 0;
  // The byte itself is programmed and is delivered as usual; only the result reflects the older
  // error, whose text stays as it was.
  EXPECT_EQ(ReadByte(0x8000, byte), 0u);
  EXPECT_EQ(byte, 0x11);
  EXPECT_EQ(GetSimError(), "Write to undefined address 0x1000.\n");
}

// --- Image operations

TEST_F(MemoryTest, ClearRamTouchesOnlyPresentRamRegions) {
  SetExtRamRange(1, 0);
  // The external RAM is absent and StoreExtRam ignores addresses outside its region, so the image
  // is filled directly. Status 0 differs from the 1 that ClearRam sets, so a clear that touched
  // this image would show in both arrays.
  Engine().memory.extRamData[0] = 0x77;
  Engine().memory.extRamStatus[0] = 0;
  StoreRam(0x0800, 0x12);
  StoreRom(0x8000, 0x34);
  ClearRam();
  EXPECT_EQ(ReadRamRaw(0x0800), 0x00);
  EXPECT_EQ(Engine().memory.ramStatus[0], 1);
  EXPECT_EQ(Engine().memory.extRamData[0], 0x77);
  EXPECT_EQ(Engine().memory.extRamStatus[0], 0);
  EXPECT_EQ(ReadRomRaw(0x8000), 0x34);
}

TEST_F(MemoryTest, EraseRomEepromLeavesRamAlone) {
  StoreRam(0x0800, 0x12);
  StoreRom(0x8000, 0x34);
  StoreEeprom(0x0D00, 0x56);
  EraseRomEeprom();
  EXPECT_EQ(ReadRamRaw(0x0800), 0x12);
  EXPECT_EQ(ReadRomRaw(0x8000), 0xFF);
  EXPECT_EQ(ReadEepromRaw(0x0D00), 0xFF);
  // 1 is the erased state that makes a CPU read warn; the stores above had programmed both of
  // these bytes.
  EXPECT_EQ(Engine().memory.romStatus[0], 1);
  EXPECT_EQ(Engine().memory.eepromStatus[0], 1);
}

// Each address lies just past or outside the region it is stored to. Two of them belong to a
// neighbour, 0x7FFF to external RAM and 0x8000 to ROM, so the peeks also show that the byte did
// not land there.
TEST_F(MemoryTest, StoresOutsideTheirRegionAreIgnored) {
  StoreRam(0x0C00, 0x12);  // past the RAM
  StoreRom(0x7FFF, 0x34);  // below the ROM
  StoreEeprom(0x1000, 0x56);
  StoreExtRam(0x8000, 0x78);
  std::uint8_t byte = 0;
  // 0x0C00 lies between the RAM, which ends at 0x0BFF, and the EEPROM, which starts at 0x0D00, so
  // the peek finds no region.
  EXPECT_EQ(PeekByte(0x0C00, byte), 0u);
  PeekByte(0x7FFF, byte);
  EXPECT_EQ(byte, 0x00);  // external RAM, cleared
  PeekByte(0x8000, byte);
  EXPECT_EQ(byte, 0xFF);  // ROM, erased
}

// --- Raw register access is held to the current register block

TEST_F(MemoryTest, RegisterAccessOutsideTheBlockReadsZeroAndWritesNothing) {
  SetIORange(0x1000, 0x103F);
  InitIoHandlers();
  // The addresses next to both ends, the last one a full 0x400-byte block would reach, and three
  // far away. 0x11000 equals 0x1000 in its low 16 bits, so it shows that raw register access does
  // not mask the address as ReadByte does.
  const std::uint32_t outside[] = {0x0FFF, 0x1040, 0x13FF, 0x0000, 0x11000, 0xFFFFFFFF};
  for (std::uint32_t address : outside) {
    EXPECT_EQ(WriteIO(address, 0x99), 0u) << std::hex << address;
    EXPECT_EQ(ReadIO(address), 0) << std::hex << address;
  }
  // Scans the whole register image, not just the block, so a refused write that strayed to another
  // offset would be found.
  for (std::uint8_t byte : Engine().memory.ioRegisters) ASSERT_EQ(byte, 0);
  EXPECT_EQ(WriteIO(0x103F, 0x99), 1u);
  EXPECT_EQ(ReadIO(0x103F), 0x99);
  // The image is indexed from the start of the block: 0x103F - 0x1000 is 0x3F.
  EXPECT_EQ(Engine().memory.ioRegisters[0x3F], 0x99);
}

TEST_F(MemoryTest, RegisterAccessWithoutABlockReadsZero) {
  SetIORange(1, 0);
  EXPECT_EQ(WriteIO(0x0000, 0x99), 0u);
  EXPECT_EQ(ReadIO(0x0000), 0);
  // The bus functions go through the handlers, so they are checked apart from the raw access; with
  // no block there is no handler to reach.
  EXPECT_EQ(BusWriteIo(0x0000, 0x99), 0u);
  EXPECT_EQ(BusReadIo(0x0000), 0);
}

// --- Register handlers

std::uint32_t g_handledAddress = 0;
std::uint8_t ReadNinetyNine(std::uint32_t address) {
  g_handledAddress = address;
  return 0x99;
}
// Refuses a write the way a register can: it sets the error text itself and returns 0, which
// WriteByte hands back to its caller. The value is ignored.
std::uint32_t RefuseWithMessage(std::uint32_t address, std::uint8_t value) {
  g_handledAddress = address;
  SetSimError("refused\n");
  return 0;
}

TEST_F(MemoryTest, UnimplementedRegistersFollowTheOptionWhenTheMapIsBuilt) {
  const struct {
    // The option is set to this value before InitIoHandlers and to the next one before the
    // accesses. Rows that differ only in the second value expect the same outcome, which shows
    // that the choice is fixed when the handlers are built.
    std::uint32_t optionAtMap;
    std::uint32_t optionAtAccess;
    std::uint32_t writeResult;
    const char* writeError;
    // A refused write leaves the register at 0x00, and an accepted one leaves 0x42. The CPU read
    // must deliver this byte even if it reports the port as unimplemented.
    std::uint8_t readBack;
    std::uint32_t readResult;
    const char* readError;
  } cases[] = {
      {1, 1, 0, "Write to unimplemented I/O port 0x0012.\n", 0x00, 0,
       "Read from unimplemented I/O port 0x0012.\n"},
      {1, 0, 0, "Write to unimplemented I/O port 0x0012.\n", 0x00, 0,
       "Read from unimplemented I/O port 0x0012.\n"},
      {0, 1, 1, "", 0x42, 1, ""},
      {0, 0, 1, "", 0x42, 1, ""},
  };
  for (const auto& c : cases) {
    // Each row starts from a clean engine, because errors and register contents of the row before
    // would change the results.
    ResetEngineState();
    SetUpMap();
    SetHaltOnUnimplementedIo(c.optionAtMap);
    // SetUpMap has already built handlers with the option as the reset left it, so they must be
    // built again to take up the new value.
    InitIoHandlers();
    SetHaltOnUnimplementedIo(c.optionAtAccess);
    EXPECT_EQ(WriteByte(0x0012, 0x42), c.writeResult);
    EXPECT_EQ(GetSimError(), c.writeError);
    EXPECT_EQ(ReadIO(0x0012), c.readBack);
    // The write may have left an error, which would force the read's result to 0 and hide what the
    // read itself does.
    ClearSimError();
    std::uint8_t byte = 0xEE;
    EXPECT_EQ(ReadByte(0x0012, byte), c.readResult);
    EXPECT_EQ(byte, c.readBack);
    EXPECT_EQ(GetSimError(), c.readError);
  }
}

TEST_F(MemoryTest, InstalledHandlersGetTheAddressAndOutsideAddressesAreIgnored) {
  SetIORange(0x1000, 0x103F);
  InitIoHandlers();
  SetIoHandler(0x1010, {ReadNinetyNine, RefuseWithMessage});
  SetIoHandler(0x1040, {ReadNinetyNine, RefuseWithMessage});  // outside the block
  SetIoHandler(0x1011, {nullptr, RefuseWithMessage});         // incomplete
  std::uint8_t byte = 0;
  EXPECT_EQ(ReadByte(0x1010, byte), 1u);
  EXPECT_EQ(byte, 0x99);
  EXPECT_EQ(g_handledAddress, 0x1010u);
  // The handler receives the address cut to 16 bits: it stores what it gets, and 0x11010 arrives
  // as 0x1010. The "refused" text below shows that it did run for this write.
  EXPECT_EQ(WriteByte(0x11010, 0x01), 0u);
  EXPECT_EQ(g_handledAddress, 0x1010u);
  EXPECT_EQ(GetSimError(), "refused\n");
  // The incomplete pair was not installed, so the register keeps the default ReadIO. An address
  // outside the block has no handler, and a null Read is returned for it.
  EXPECT_EQ(GetIoHandler(0x1011).Read, &ReadIO);
  EXPECT_EQ(GetIoHandler(0x1040).Read, nullptr);
}

TEST_F(MemoryTest, AReadLogsTheHandlersByteAndAWriteLogsBeforeTheHandler) {
  SetIoHandler(0x0010, {ReadNinetyNine, RefuseWithMessage});
  TestLogWindow log;
  SetCycleView(1);
  SetCycleText(kOpcodeFetchText);
  std::uint8_t byte = 0;
  ReadByte(0x0010, byte);
  SetCycleText(kStackStoreText);
  // The handler refuses this write, yet the log line still appears with the byte that was offered.
  EXPECT_EQ(WriteByte(0x0010, 0x07), 0u);
  EXPECT_EQ(log.Text(),
            "Opcode fetch   R 0x0010 0x99 from I/O\n"
            "Stack store    W 0x0010 0x07 to I/O port\n");
}

// Calls the register handlers through the bus functions directly. Both results come from the
// installed handlers, so the accesses did happen, and still no breakpoint message appears although
// 0x0030 is in the list.
TEST_F(MemoryTest, DirectRegisterBusAccessSkipsTheBreakpointTest) {
  AddBreakpointAddress(0x0030);
  SetIoHandler(0x0030, {ReadNinetyNine, RefuseWithMessage});
  EXPECT_EQ(BusReadIo(0x0030), 0x99);
  EXPECT_EQ(BusWriteIo(0x0030, 1), 0u);
  EXPECT_EQ(HasBreakMessage(), 0u);
}

// --- Breakpoints

TEST_F(MemoryTest, TheFirstBreakpointHitOfAStepIsKept) {
  AddBreakpointAddress(0x0800);
  AddBreakpointAddress(0x0801);
  std::uint8_t byte = 0;
  // The CPU access cuts the address to 16 bits before the breakpoint test, so 0x10800 hits the
  // breakpoint at 0x0800.
  ReadByte(0x10800, byte);
  EXPECT_EQ(GetBreakMessage(), "Read breakpoint at address 0x0800.\n");
  // This hits the second breakpoint, but the message of the first stays until ClearBreakMessage is
  // called; after that the same write is reported.
  WriteByte(0x0801, 1);
  ReadByte(0x0800, byte);
  EXPECT_EQ(GetBreakMessage(), "Read breakpoint at address 0x0800.\n");
  ClearBreakMessage();
  WriteByte(0x0801, 1);
  EXPECT_EQ(GetBreakMessage(), "Write breakpoint at address 0x0801.\n");
}

// The CPU accesses find their region through a table of 256-byte pages; regions that share a
// page, start or end inside one, or overlap must still be looked up in order, address by
// address. The raw peek walks the regions in order and is the reference.
TEST_F(MemoryTest, EveryAddressReachesTheFirstRegionThatHoldsIt) {
  struct Layout {
    const char* name;
    // Start and end of each region, both inclusive; {1, 0} makes it absent.
    std::uint32_t io[2], rom[2], ram[2], eeprom[2], extRam[2];
  };
  // In the third layout page $0000 holds external RAM up to $000F, registers to $0047 and RAM from
  // there on, page $1100 changes from EEPROM to external RAM at $1134, and page $F000 from
  // external RAM to ROM at $F0C0. In the last one RAM leaves holes at $0000 and $00FF, and
  // external RAM covers just two bytes on either side of a page boundary.
  const Layout layouts[] = {
      {"aligned, with a hole", {0x0000, 0x03FF}, {0x8000, 0xFFFF}, {0x0800, 0x0BFF},
       {0x0D00, 0x0FFF}, {0x4000, 0x7FFF}},
      {"external RAM under the rest", {0x1000, 0x103F}, {0xD000, 0xFFFF}, {0x0000, 0x01FF},
       {0xB600, 0xB7FF}, {0x0200, 0xCFFF}},
      {"pages shared and cut", {0x0010, 0x0047}, {0xF0C0, 0xFFFF}, {0x0040, 0x10FF},
       {0x10F0, 0x1133}, {0x0000, 0xF0C3}},
      {"no registers, odd ends", {1, 0}, {0x2081, 0x20FE}, {0x0001, 0x00FE}, {1, 0},
       {0x20FF, 0x2100}},
  };
  for (const Layout& layout : layouts) {
    SetIORange(layout.io[0], layout.io[1]);
    SetRomRange(layout.rom[0], layout.rom[1]);
    SetRamRange(layout.ram[0], layout.ram[1]);
    SetEepromRange(layout.eeprom[0], layout.eeprom[1]);
    SetExtRamRange(layout.extRam[0], layout.extRam[1]);
    InitIoHandlers();
    // A byte per region, stored as programmed so that no read warns.
    for (std::uint32_t a = 0; a < 0x10000; ++a) {
      // The stores ignore addresses outside their region, so the whole address space can be swept
      // for each. Where regions overlap, both images are filled, and the distinct values tell
      // which one answered.
      WriteIO(a, 0x10);
      StoreRom(a, 0x20);
      StoreRam(a, 0x30);
      StoreEeprom(a, 0x40);
      StoreExtRam(a, 0x50);
    }
    for (std::uint32_t a = 0; a < 0x10000; ++a) {
      std::uint8_t expected = 0;
      const bool defined = PeekByte(a, expected) != 0;
      // Registers, RAM and external RAM take writes; ROM and EEPROM refuse them.
      const bool writable =
          GetIoRegion().Contains(a) ||
          (!GetRomRegion().Contains(a) &&
           (GetRamRegion().Contains(a) ||
            (!GetEepromRegion().Contains(a) && GetExtRamRegion().Contains(a))));
      // The refused write at the address before may have left an error, which would make this read
      // return 0.
      ClearSimError();
      std::uint8_t read = 0xEE;
      // ASSERT stops at the first wrong address; a broken layout would otherwise report thousands
      // of failures.
      ASSERT_EQ(ReadByte(a, read), defined ? 1u : 0u) << layout.name << " " << a;
      ASSERT_EQ(read, defined ? expected : 0) << layout.name << " " << a;
      ClearSimError();
      ASSERT_EQ(WriteByte(a, 0x77), writable ? 1u : 0u) << layout.name << " " << a;
      std::uint8_t after = 0;
      PeekByte(a, after);
      // The read above came before this write, so the value expected from ROM or EEPROM is still
      // the one stored in the sweep; for a hole both sides are 0.
      ASSERT_EQ(after, writable ? 0x77 : expected) << layout.name << " " << a;
    }
  }
}

TEST_F(MemoryTest, ABreakpointOnAHoleStillReports) {
  AddBreakpointAddress(0x2000);
  std::uint8_t byte = 0;
  // The breakpoint test does not depend on a region being found, so one read leaves both a
  // breakpoint message and an error.
  EXPECT_EQ(ReadByte(0x2000, byte), 0u);
  EXPECT_EQ(GetBreakMessage(), "Read breakpoint at address 0x2000.\n");
  EXPECT_EQ(GetSimError(), "Read from undefined address 0x2000.\n");
}

TEST_F(MemoryTest, BreakpointListKeepsNewestFirstAndEachAddressOnce) {
  EXPECT_EQ(AddBreakpointAddress(0x0800), 1u);
  EXPECT_EQ(AddBreakpointAddress(0xF000), 1u);
  // Returns 0 for an address already in the list and does not move it to the front, as the order
  // checked next shows.
  EXPECT_EQ(AddBreakpointAddress(0x0800), 0u);
  EXPECT_EQ(GetBreakpointList(), (std::vector<std::uint32_t>{0xF000, 0x0800}));
  EXPECT_EQ(IsBreakpoint(0x0800), 1u);
  EXPECT_EQ(IsBreakpoint(0xF000), 1u);
  EXPECT_EQ(IsBreakpoint(0x0801), 0u);
  // The list lookup compares the full address, while ReadByte masks it first; a caller of
  // IsBreakpoint has to do the masking itself.
  EXPECT_EQ(IsBreakpoint(0x10800), 0u);
  ClearBreakpointList();
  EXPECT_TRUE(GetBreakpointList().empty());
  EXPECT_EQ(IsBreakpoint(0x0800), 0u);
  // Reads the former breakpoint to show that clearing the list also ends the hits, not just the
  // listing.
  std::uint8_t byte = 0;
  ReadByte(0x0800, byte);
  EXPECT_EQ(HasBreakMessage(), 0u);
}

// --- Pages whose every byte was written

// What happens to a page after each of its bytes was stored. The accesses must then behave as
// they do on any other byte: breakpoints, the cycle log, a cleared or erased image and a changed
// map all still show.
enum class AfterFill {
  kNothing,
  kBreakpointOnTheAddress,
  kBreakpointElsewhereInThePage,
  kBreakpointAddedAndCleared,
  kCycleLogOpen,
  kRamCleared,
  kRomAndEepromErased,
  kRegistersMovedOverThePage,
  kRegionEndsBeforeThePage,
  kRegionStartsInsideThePage,
  kErrorPending,
  kFreshMachine,
};

// Every byte of the page at page holds its low address byte plus 1 (so never 0 or $FF),
// programmed into whichever region holds it.
void FillPage(std::uint32_t page) {
  for (std::uint32_t a = page; a < page + 0x100; ++a) {
    // The value follows from the address: the byte at $0942 becomes $43, which is the value the
    // tables below expect from an unchanged page.
    const auto byte = static_cast<std::uint8_t>((a & 0xFF) + 1);
    // Registers are not filled, and the pages used by the tables hold none at this point.
    if (GetRamRegion().Contains(a)) StoreRam(a, byte);
    if (GetEepromRegion().Contains(a)) StoreEeprom(a, byte);
    if (GetExtRamRegion().Contains(a)) StoreExtRam(a, byte);
    if (GetRomRegion().Contains(a)) StoreRom(a, byte);
  }
}

// Applies the event to the region that holds address (its page filled before).
void Apply(AfterFill event, std::uint32_t address) {
  const std::uint32_t page = address & 0xFF00;
  // Moves the region that holds the address now, so it must be called before any other change of
  // the map. An address outside RAM, EEPROM and external RAM is taken to be in ROM.
  const auto moveRegionTo = [address](std::uint32_t start, std::uint32_t end) {
    if (GetRamRegion().Contains(address)) SetRamRange(start, end);
    else if (GetEepromRegion().Contains(address)) SetEepromRange(start, end);
    else if (GetExtRamRegion().Contains(address)) SetExtRamRange(start, end);
    else SetRomRange(start, end);
  };
  switch (event) {
    case AfterFill::kNothing:
    case AfterFill::kCycleLogOpen:
      break;
    case AfterFill::kBreakpointOnTheAddress:
      AddBreakpointAddress(address);
      break;
    case AfterFill::kBreakpointElsewhereInThePage:
      // For 0x0942 this is 0x09FF: the same page, but not the address that is read, so no message
      // may appear.
      AddBreakpointAddress(page | 0xFF);
      break;
    case AfterFill::kBreakpointAddedAndCleared:
      AddBreakpointAddress(address);
      ClearBreakpointList();
      break;
    case AfterFill::kRamCleared:
      ClearRam();
      break;
    case AfterFill::kRomAndEepromErased:
      EraseRomEeprom();
      break;
    case AfterFill::kRegistersMovedOverThePage:
      // Registers come first in the lookup, so the filled bytes below them are hidden and the read
      // gives 0x00 without a warning. InitIoHandlers has to follow so that the moved block gets
      // its handlers.
      SetIORange(page, page + 0xFF);
      InitIoHandlers();
      break;
    case AfterFill::kRegionEndsBeforeThePage:
      // For 0x0942 the region becomes $0800-$08FF, which leaves the page without a region, so the
      // access must be reported as undefined.
      moveRegionTo(page - 0x100, page - 1);
      break;
    case AfterFill::kRegionStartsInsideThePage:
      // For 0x0942 the region becomes $0910-$0AFF. The address is still in RAM, but the read table
      // expects it to count as never written, although 0x43 was stored there before the move.
      moveRegionTo(page + 0x10, page + 0x1FF);
      break;
    case AfterFill::kErrorPending:
      SetSimError("Write to undefined address 0x1000.\n");
      break;
    case AfterFill::kFreshMachine:
      // After the reset the map is the same as before, so only the contents and their status can
      // tell the difference.
      ResetEngineState();
      SetUpMap();
      break;
  }
}

struct FilledPageReadCase {
  const char* name;
  std::uint32_t address;
  AfterFill event;
  std::uint8_t byte;
  std::uint32_t result;
  const char* simError;
  const char* breakMessage;
  const char* logLine;  // with the cycle log open only
};
void PrintTo(const FilledPageReadCase& c, std::ostream* out) { *out << c.name; }

// The addresses end in 0x42, so a filled byte reads 0x43. Other values come from the event: 0x00
// from cleared RAM, new registers or a hole, and 0xFF from erased ROM or EEPROM. "RAM error
// pending" delivers 0x43 but returns 0, since the older error is still there.
const FilledPageReadCase kFilledPageReads[] = {
    {"RAM", 0x0942, AfterFill::kNothing, 0x43, 1, "", "", ""},
    {"RAM above 16 bits", 0x10942, AfterFill::kNothing, 0x43, 1, "", "", ""},
    {"RAM breakpoint on the address", 0x0942, AfterFill::kBreakpointOnTheAddress, 0x43, 1, "",
     "Read breakpoint at address 0x0942.\n", ""},
    {"RAM breakpoint elsewhere", 0x0942, AfterFill::kBreakpointElsewhereInThePage, 0x43, 1, "", "",
     ""},
    {"RAM breakpoint cleared", 0x0942, AfterFill::kBreakpointAddedAndCleared, 0x43, 1, "", "", ""},
    {"RAM cycle log", 0x0942, AfterFill::kCycleLogOpen, 0x43, 1, "", "", "R 0x0942 0x43 from RAM\n"},
    {"RAM cleared", 0x0942, AfterFill::kRamCleared, 0x00, 0,
     "0Read from uninitialized RAM address 0x0942.\n", "", ""},
    {"RAM under registers", 0x0942, AfterFill::kRegistersMovedOverThePage, 0x00, 1, "", "", ""},
    {"RAM moved away", 0x0942, AfterFill::kRegionEndsBeforeThePage, 0x00, 0,
     "Read from undefined address 0x0942.\n", "", ""},
    {"RAM moved into the page", 0x0942, AfterFill::kRegionStartsInsideThePage, 0x00, 0,
     "0Read from uninitialized RAM address 0x0942.\n", "", ""},
    {"RAM error pending", 0x0942, AfterFill::kErrorPending, 0x43, 0,
     "Write to undefined address 0x1000.\n", "", ""},
    {"RAM fresh machine", 0x0942, AfterFill::kFreshMachine, 0x00, 0,
     "0Read from uninitialized RAM address 0x0942.\n", "", ""},
    {"ROM", 0x8142, AfterFill::kNothing, 0x43, 1, "", "", ""},
    {"ROM breakpoint on the address", 0x8142, AfterFill::kBreakpointOnTheAddress, 0x43, 1, "",
     "Read breakpoint at address 0x8142.\n", ""},
    {"ROM cycle log", 0x8142, AfterFill::kCycleLogOpen, 0x43, 1, "", "", "R 0x8142 0x43 from ROM\n"},
    {"ROM erased", 0x8142, AfterFill::kRomAndEepromErased, 0xFF, 0,
     "1Read from unprogrammed ROM address 0x8142.\n", "", ""},
    {"ROM kept by clearing RAM", 0x8142, AfterFill::kRamCleared, 0x43, 1, "", "", ""},
    {"ROM under registers", 0x8142, AfterFill::kRegistersMovedOverThePage, 0x00, 1, "", "", ""},
    {"ROM moved away", 0x8142, AfterFill::kRegionEndsBeforeThePage, 0x00, 0,
     "Read from undefined address 0x8142.\n", "", ""},
    {"EEPROM", 0x0E42, AfterFill::kNothing, 0x43, 1, "", "", ""},
    {"EEPROM cycle log", 0x0E42, AfterFill::kCycleLogOpen, 0x43, 1, "", "",
     "R 0x0E42 0x43 from EEPROM\n"},
    {"EEPROM erased", 0x0E42, AfterFill::kRomAndEepromErased, 0xFF, 0,
     "1Read from unprogrammed EEPROM address 0x0E42.\n", "", ""},
    {"EEPROM breakpoint on the address", 0x0E42, AfterFill::kBreakpointOnTheAddress, 0x43, 1, "",
     "Read breakpoint at address 0x0E42.\n", ""},
    {"external RAM", 0x4142, AfterFill::kNothing, 0x43, 1, "", "", ""},
    {"external RAM cycle log", 0x4142, AfterFill::kCycleLogOpen, 0x43, 1, "", "",
     "R 0x4142 0x43 from external RAM\n"},
    {"external RAM cleared", 0x4142, AfterFill::kRamCleared, 0x00, 0,
     "0Read from uninitialized External RAM address 0x4142.\n", "", ""},
    {"external RAM breakpoint on the address", 0x4142, AfterFill::kBreakpointOnTheAddress, 0x43,
     1, "", "Read breakpoint at address 0x4142.\n", ""},
};

class FilledPageReadTest : public MemoryTest,
                           public ::testing::WithParamInterface<FilledPageReadCase> {};

TEST_P(FilledPageReadTest, ReadsAsAnyOtherByte) {
  const FilledPageReadCase& c = GetParam();
  // The mask also drops bit 16, so 0x10942 fills page $0900, the one its read will reach.
  FillPage(c.address & 0xFF00);
  std::uint8_t byte = 0xEE;
  // Besides checking the fill, this reads the address once before the event, so the second read
  // shows that the event takes effect even on a page that was already in use.
  ASSERT_EQ(ReadByte(c.address, byte), 1u);  // the page as it was filled
  Apply(c.event, c.address & 0xFFFF);
  // Opened after the event, so it can hold only the output of the second read.
  TestLogWindow log;
  SetCycleView(c.event == AfterFill::kCycleLogOpen ? 1 : 0);
  SetCycleText(kOperandFetchText);
  byte = 0xEE;
  EXPECT_EQ(ReadByte(c.address, byte), c.result);
  EXPECT_EQ(byte, c.byte);
  EXPECT_EQ(GetSimError(), c.simError);
  EXPECT_EQ(GetBreakMessage(), c.breakMessage);
  std::vector<TextRun> expected;
  if (*c.logLine != '\0') expected = {{kOperandFetchText, kBlack, false}, {c.logLine, kBlue, false}};
  EXPECT_EQ(log.Runs(), expected);
}

INSTANTIATE_TEST_SUITE_P(Events, FilledPageReadTest, ::testing::ValuesIn(kFilledPageReads),
                         CaseName<FilledPageReadCase>);

struct FilledPageWriteCase {
  const char* name;
  std::uint32_t address;
  AfterFill event;
  std::uint32_t result;
  std::uint8_t byteAfter;  // image byte after the write (PeekByte)
  const char* simError;
  const char* breakMessage;
  const char* logLine;  // with the cycle log open only
};
void PrintTo(const FilledPageWriteCase& c, std::ostream* out) { *out << c.name; }

// A pending error does not affect the result of a write, unlike that of a read: the write is
// accepted and the old text stays. ROM and EEPROM refuse the write and keep 0x43. With a
// breakpoint on the ROM address both the refusal and the breakpoint are reported.
const FilledPageWriteCase kFilledPageWrites[] = {
    {"RAM", 0x0942, AfterFill::kNothing, 1, kWrittenByte, "", "", ""},
    {"RAM above 16 bits", 0x10942, AfterFill::kNothing, 1, kWrittenByte, "", "", ""},
    {"RAM breakpoint on the address", 0x0942, AfterFill::kBreakpointOnTheAddress, 1, kWrittenByte,
     "", "Write breakpoint at address 0x0942.\n", ""},
    {"RAM breakpoint elsewhere", 0x0942, AfterFill::kBreakpointElsewhereInThePage, 1, kWrittenByte,
     "", "", ""},
    {"RAM breakpoint cleared", 0x0942, AfterFill::kBreakpointAddedAndCleared, 1, kWrittenByte, "",
     "", ""},
    {"RAM cycle log", 0x0942, AfterFill::kCycleLogOpen, 1, kWrittenByte, "", "",
     "W 0x0942 0x3C to RAM\n"},
    {"RAM cleared", 0x0942, AfterFill::kRamCleared, 1, kWrittenByte, "", "", ""},
    {"RAM under registers", 0x0942, AfterFill::kRegistersMovedOverThePage, 1, kWrittenByte, "", "",
     ""},
    {"RAM moved away", 0x0942, AfterFill::kRegionEndsBeforeThePage, 0, 0x00,
     "Write to undefined address 0x0942.\n", "", ""},
    {"RAM error pending", 0x0942, AfterFill::kErrorPending, 1, kWrittenByte,
     "Write to undefined address 0x1000.\n", "", ""},
    {"ROM", 0x8142, AfterFill::kNothing, 0, 0x43, "2Write to ROM address 0x8142.\n", "", ""},
    {"ROM breakpoint on the address", 0x8142, AfterFill::kBreakpointOnTheAddress, 0, 0x43,
     "2Write to ROM address 0x8142.\n", "Write breakpoint at address 0x8142.\n", ""},
    {"ROM cycle log", 0x8142, AfterFill::kCycleLogOpen, 0, 0x43, "2Write to ROM address 0x8142.\n",
     "", "W 0x8142 0x3C to ROM\n"},
    {"EEPROM", 0x0E42, AfterFill::kNothing, 0, 0x43, "2Write to EEPROM address 0x0E42.\n", "", ""},
    {"external RAM", 0x4142, AfterFill::kNothing, 1, kWrittenByte, "", "", ""},
    {"external RAM breakpoint on the address", 0x4142, AfterFill::kBreakpointOnTheAddress, 1,
     kWrittenByte, "", "Write breakpoint at address 0x4142.\n", ""},
    {"external RAM cycle log", 0x4142, AfterFill::kCycleLogOpen, 1, kWrittenByte, "", "",
     "W 0x4142 0x3C to external RAM\n"},
};

class FilledPageWriteTest : public MemoryTest,
                            public ::testing::WithParamInterface<FilledPageWriteCase> {};

TEST_P(FilledPageWriteTest, WritesAsAnyOtherByte) {
  const FilledPageWriteCase& c = GetParam();
  FillPage(c.address & 0xFF00);
  std::uint8_t byte = 0xEE;
  // Reads the byte before the event, so the write meets a page that was filled and already
  // accessed.
  ASSERT_EQ(ReadByte(c.address, byte), 1u);
  Apply(c.event, c.address & 0xFFFF);
  TestLogWindow log;
  SetCycleView(c.event == AfterFill::kCycleLogOpen ? 1 : 0);
  SetCycleText(kStoreUsingEarText);
  EXPECT_EQ(WriteByte(c.address, kWrittenByte), c.result);
  EXPECT_EQ(GetSimError(), c.simError);
  EXPECT_EQ(GetBreakMessage(), c.breakMessage);
  // Without this the 0x43 of the first read would remain when PeekByte finds no region, as in "RAM
  // moved away", where 0x00 is expected.
  byte = 0;
  PeekByte(c.address, byte);
  EXPECT_EQ(byte, c.byteAfter);
  std::vector<TextRun> expected;
  if (*c.logLine != '\0') expected = {{"Store using EAR", kBlack, false}, {c.logLine, kRed, false}};
  EXPECT_EQ(log.Runs(), expected);
}

INSTANTIATE_TEST_SUITE_P(Events, FilledPageWriteTest, ::testing::ValuesIn(kFilledPageWrites),
                         CaseName<FilledPageWriteCase>);

// A cleared RAM page warns on each byte until that byte is written, however many of the others
// were; a written byte stays quiet until the RAM is cleared again.
TEST_F(MemoryTest, EachRamByteWarnsUntilItIsWritten) {
  // The last byte of page $0900 is left out of both loops: 255 bytes are written and read quietly
  // while this one stays fresh.
  const std::uint32_t last = 0x09FF;
  for (std::uint32_t a = 0x0900; a < last; ++a) ASSERT_EQ(WriteByte(a, 0x11), 1u);
  std::uint8_t byte = 0;
  for (std::uint32_t a = 0x0900; a < last; ++a) ASSERT_EQ(ReadByte(a, byte), 1u) << a;
  // One fresh byte must still warn although the rest of its page was written.
  EXPECT_EQ(ReadByte(last, byte), 0u);
  EXPECT_EQ(GetSimError(), "0Read from uninitialized RAM address 0x09FF.\n");
  // Without this the next read would return 0 because of the old error, even though the byte has
  // been written.
  ClearSimError();
  ASSERT_EQ(WriteByte(last, 0x22), 1u);
  EXPECT_EQ(ReadByte(last, byte), 1u);
  EXPECT_EQ(byte, 0x22);
  // Shows that the first byte is quiet just before the clear, so the warning that follows comes
  // from ClearRam alone.
  EXPECT_EQ(ReadByte(0x0900, byte), 1u);
  ClearRam();
  EXPECT_EQ(ReadByte(0x0900, byte), 0u);
  EXPECT_EQ(GetSimError(), "0Read from uninitialized RAM address 0x0900.\n");
}

}  // namespace
