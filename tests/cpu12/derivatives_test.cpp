/*
 * Checks what selecting a CPU12 derivative leaves behind in the engine: memory regions, register
 * handlers, CPU registers and the keyword table. A table of five parts drives the parameterized
 * tests, which compare the state after set-up and after a reset with the expected row. The
 * selection tests then move from one part to another by calling Cpu12SetupDerivative directly, so
 * the first chip's state is still present when the second is set up and leftovers would show. The
 * keyword tests look words up through FindKeyword and also walk the raw rows. The engine is
 * reached through free functions and outlives a single test, so tests that depend on its state
 * begin with SelectFresh.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "cpu12/cpu12_instruction_rows.h"
#include "cpu12/cpu12_keywords.h"
#include "cpu12/cpu12_ports.h"
#include "cpu12/cpu12_register_maps.h"
#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_rti.h"
#include "cpu12/cpu12_setup.h"
#include "cpu12/cpu12_timer_regs.h"
#include "engine/alu.h"
#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

using cpu12test::SelectFresh;
using M = Cpu12PortMember;

// Both ends are inclusive, so 0x0800 to 0x0BFF is 1 KB. A start above the end says that the part
// has no such region.
struct Region {
  std::uint32_t start, end;
};

// An address with the exact handler functions expected there. The comparison is by function
// pointer, so two handlers that behave alike still count as different.
struct MapCheck {
  std::uint32_t address;
  IoReadHandler read;
  IoWriteHandler write;
};

// One part's expected state. The map field is a sample of addresses, while mapEntries is the size
// of the whole register map, so a listed register that gets added or dropped shows even if no
// sample touches it. The name also becomes the test's suffix and must keep to characters that
// GoogleTest accepts there.
struct Derivative {
  const char* name;
  std::uint32_t code;
  Region io, ram, rom, eeprom;
  std::uint32_t cycleTime;
  std::size_t mapEntries;
  std::vector<MapCheck> map;
};

const IoWriteHandler kPlainWrite = PlainIoWrite;

// The samples include addresses whose meaning changes between parts: 0x008D has WriteTmsk2 on
// codes 812 and 912 but WriteTscr2 on 512, and 0x0021 holds key wakeup flags on 812 but is
// unlisted on 512. A ReadIO and WriteIO pair is what an unlisted address gets. Codes do not follow
// the digits in the names: 512 is the MC68HC912D60, and the MC9S12DP512 is 712.
std::vector<Derivative> Derivatives() {
  return {
      {"MC68HC812A4",
       812,
       {0x0000, 0x01FF},
       {0x0800, 0x0BFF},
       {0x0700, 0x06FF},
       {0xF000, 0xFFFF},
       125,
       89,
       {
           {0x0000, ReadIO, WritePortData<M::kA>},
           {0x0029, ReadIO, WritePortDirection<M::kJ812>},
           {0x0021, ReadIO, WriteKeyWakeupFlags<kKeyWakeupGroupD>},
           {0x002C, ReadIO, kPlainWrite},
           {0x0008, ReadIO, WritePortData<M::kE>},
           {0x0014, ReadIO, WriteRtiControl},
           {0x0017, ReadCopReset, kPlainWrite},
           {0x0084, ReadTcntHigh, RefuseTcntWrite},
           {0x008D, ReadIO, WriteTmsk2},
           {0x009F, ReadIO, WriteTcLow7},
           {0x0081, ReadIO, WriteIO},  // not in the map: the default pair
       }},
      {"MC68HC912B32",
       912,
       {0x0000, 0x01FF},
       {0x0800, 0x0BFF},
       {0x8000, 0xFFFF},
       {0xF000, 0xEFFF},
       125,
       69,
       {
           {0x00FE, ReadIO, WritePortData<M::kDlc>},
           {0x0057, ReadIO, WritePortDirection<M::kPHc12>},
           {0x0080, ReadIO, WriteTimerIos},
           {0x008D, ReadIO, WriteTmsk2},
           {0x0015, ReadIO, WriteRtiflg},
           {0x0028, ReadIO, WriteIO},
       }},
      {"MC68HC912D60",
       512,
       {0x0000, 0x01FF},
       {0x0800, 0x0FFF},
       {0x1000, 0xFFFF},
       {1, 0},
       125,
       71,
       {
           {0x0008, ReadPortEMasked, WritePortData<M::kE>},
           {0x0028, ReadIO, WritePortData<M::kGD60>},
           {0x002B, ReadIO, WritePortDirection<M::kHD60>},
           {0x008D, ReadIO, WriteTscr2},
           {0x008E, ReadIO, WriteTflg1},
           {0x0021, ReadIO, WriteIO},
       }},
      {"MC9S12C32",
       612,
       {0x0000, 0x03FF},
       {0x3800, 0x3FFF},
       {0xC000, 0xFFFF},
       {0x4000, 0x7FFF},
       250,
       109,
       {
           {0x0250, ReadIO, WritePortData<M::kMC32>},
           {0x026A, ReadIO, WritePortDirection<M::kJC32>},
           {0x0241, ReadPortInput, IgnoreIoWrite},
           {0x026C, ReadIO, kPlainWrite},
           {0x003B, ReadIO, WriteRtiControlS12},
           {0x0037, ReadIO, WriteCrgflg},
           {0x0044, ReadTcntHighS12, RefuseTcntWrite},
           {0x004C, ReadIO, WriteTie},
           {0x0060, ReadIO, WritePactl},
           {0x0030, ReadIO, WriteIO},
           {0x025F, ReadIO, WriteIO},
       }},
      {"MC9S12DP512",
       712,
       {0x0000, 0x03FF},
       {0x0800, 0x3FFF},
       {0x4000, 0xFFFF},
       {0x0400, 0x07FF},
       125,
       142,
       {
           {0x0032, ReadIO, WritePortData<M::kK>},
           {0x0262, ReadIO, WritePortDirection<M::kHDp512>},
           {0x025F, ReadIO, WriteKeyWakeupFlags<kKeyWakeupGroupP>},
           {0x026F, ReadIO, WriteKeyWakeupFlags<kKeyWakeupGroupJ>},
           {0x026C, ReadIO, WritePortJControl},
           {0x0261, ReadPortInput, IgnoreIoWrite},
           {0x0038, ReadIO, WriteCrgint},
           {0x0041, ReadIO, WriteCforc},
           {0x005F, ReadIO, WriteTcLow7},
           {0x0030, ReadIO, WriteIO},
       }},
  };
}

void ExpectRegion(const MemoryRegion& region, Region expected, const char* what) {
  // For an absent region only the absence is compared, not the bounds, so rows may write it in
  // different ways: 0x0700 to 0x06FF, 0xF000 to 0xEFFF, or 1 to 0. The early return keeps those
  // placeholder bounds out of the comparisons below.
  if (expected.start > expected.end) {
    EXPECT_FALSE(region.IsPresent()) << what;
    return;
  }
  EXPECT_EQ(region.start, expected.start) << what;
  EXPECT_EQ(region.end, expected.end) << what;
}

// Holds no state of its own; a TEST_P on it runs once for every row of Derivatives().
class DerivativesTest : public ::testing::TestWithParam<Derivative> {};

TEST_P(DerivativesTest, StateRightAfterSetUp) {
  const Derivative& d = GetParam();
  SelectFresh(d.code);
  const DerivativeRecord* record = FindDerivativeOfFamily(d.code, kFamilyCpu12);
  // Fatal, because the next line dereferences the record.
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->documentName, d.name);
  EXPECT_EQ(GetMicrocomputer(), d.code);
  EXPECT_EQ(GetCpuFamily(), 12u);
  ExpectRegion(GetIoRegion(), d.io, "I/O");
  ExpectRegion(GetRamRegion(), d.ram, "RAM");
  ExpectRegion(GetRomRegion(), d.rom, "ROM");
  ExpectRegion(GetEepromRegion(), d.eeprom, "EEPROM");
  EXPECT_FALSE(GetExtRamRegion().IsPresent());
  EXPECT_EQ(GetCycleTime(), d.cycleTime);
  EXPECT_EQ(GetBaseCycleTime(), d.cycleTime);
  // ROM and EEPROM were just erased, so the reset vector reads $FFFF.
  EXPECT_EQ(GetRegPC(), 0xFFFFu);
  EXPECT_EQ(GetRegSP(), 0u);
  EXPECT_EQ(GetRegCCR(), 0x50);
  EXPECT_EQ(GetInterruptsEnabled(), 0u);
  EXPECT_EQ(GetKeywordCount(), 246u);
  EXPECT_GT(GetInstructionCount(), 1u);
  EXPECT_EQ(GetBuilderFaultCount(), 0u) << GetLastBuilderFault();

  EXPECT_EQ(Cpu12RegisterMap(d.code).size(), d.mapEntries);
  // GetIoHandler is asked for the installed pair, not for the map's entry, so this also covers
  // unlisted addresses and shows that set-up really put the map's handlers in place.
  for (const MapCheck& check : d.map) {
    const IoHandlerPair pair = GetIoHandler(check.address);
    EXPECT_EQ(pair.Read, check.read) << std::hex << check.address;
    EXPECT_EQ(pair.Write, check.write) << std::hex << check.address;
  }
}

TEST_P(DerivativesTest, ResetTakesTheVectorAndTheChipsResetState) {
  const Derivative& d = GetParam();
  SelectFresh(d.code);
  // The vector is stored high byte first, so 0x12 at 0xFFFE and 0x34 at 0xFFFF must give a PC of
  // 0x1234.
  PokeByte(0xFFFE, 0x12);
  PokeByte(0xFFFF, 0x34);
  // From here on, each value differs from the one expected after the reset. A value that the reset
  // failed to touch would therefore be noticed instead of passing by chance.
  SetRegA(1);
  SetRegB(2);
  SetRegX(3);
  SetRegY(4);
  SetRegSP(0x0C00);
  SetRegCCR(0x00);
  SetRegEAR(5);
  SetRegIR(6);
  SetStackBottom(0);
  SetSciBitCycles(832);
  SetTimerPrescaler(3);
  SetCpu12PortLatch(kCpu12PortK, 0x55);
  SetAtdResultFormat(1, 1);
  SetAtdSequenceLength(8);
  // WriteIO puts the byte straight into the register image, past the address's own write handler.
  // That is how 0x0084 can take 0xAA on the MC68HC812A4, where the installed handler is
  // RefuseTcntWrite.
  WriteIO(0x0037, 0xAA);
  WriteIO(0x0084, 0xAA);
  WriteIO(0x0000, 0x77);

  Cpu12Reset();

  EXPECT_EQ(GetRegPC(), 0x1234u);
  EXPECT_EQ(GetRegCCR(), 0x50);
  EXPECT_EQ(GetRegA(), 0);
  EXPECT_EQ(GetRegB(), 0);
  EXPECT_EQ(GetRegX(), 0u);
  EXPECT_EQ(GetRegY(), 0u);
  EXPECT_EQ(GetRegSP(), 0u);
  EXPECT_EQ(GetRegEAR(), 0u);
  EXPECT_EQ(GetRegIR(), 0u);
  EXPECT_EQ(GetStackBottom(), 0x0BFFu);  // on every part, whatever its RAM
  EXPECT_EQ(GetSciBitCycles(), 64u);
  EXPECT_EQ(GetTimerPrescaler(), 0u);
  EXPECT_EQ(GetCpu12PortLatch(kCpu12PortK), 0);
  EXPECT_EQ(GetAtdRightJustified(), 0u);
  EXPECT_EQ(GetAtdSignedResult(), 0u);
  EXPECT_EQ(GetAtdSequenceLength(), 4u);
  EXPECT_EQ(ReadIO(0x0000), 0x77);  // port registers keep their values
  // On codes 612 and 712 the reset loads 0x1C and 0x05 into these two registers. On the other
  // three the 0xAA written beforehand must survive, which shows that the reset does not clear the
  // whole register image.
  const bool s12 = d.code == 612 || d.code == 712;
  EXPECT_EQ(ReadIO(0x0037), s12 ? 0x1C : 0xAA);
  EXPECT_EQ(ReadIO(0x0084), s12 ? 0x05 : 0xAA);
  EXPECT_EQ(GetAtdResolution(), s12 ? 10u : 8u);
}

TEST_P(DerivativesTest, ManualStackBottomIsKept) {
  SelectFresh(GetParam().code);
  // With the automatic setting off, Cpu12Reset must leave the stack bottom alone. 0x3FFF is used
  // since it differs from 0x0BFF, the value that the reset test above sees in automatic mode.
  SetStackBottomAutomatic(0);
  SetStackBottom(0x3FFF);
  Cpu12Reset();
  EXPECT_EQ(GetStackBottom(), 0x3FFFu);
}

// The name generator replaces the default numeric suffix, so a failure reads as .../MC68HC812A4
// instead of .../0. Names have to be unique across the rows.
INSTANTIATE_TEST_SUITE_P(FiveParts, DerivativesTest, ::testing::ValuesIn(Derivatives()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DerivativeSelection, UnknownCodesHaveNoLayout) {
  // 811 is a 6811 part, so a lookup limited to the CPU12 family must not return it. An unknown
  // code gives a null record or an empty map, which callers have to check for.
  EXPECT_EQ(FindDerivativeOfFamily(811, kFamilyCpu12), nullptr);
  EXPECT_EQ(FindDerivativeOfFamily(0, kFamilyCpu12), nullptr);
  EXPECT_TRUE(Cpu12RegisterMap(711).empty());
}

TEST(DerivativeSelection, MapsListEachAddressOnceInsideTheRegisterBlock) {
  for (const std::uint32_t code : {812u, 912u, 512u, 612u, 712u}) {
    const auto map = Cpu12RegisterMap(code);
    // The bound is inclusive: the register block is 1 KB on codes 612 and 712 and 512 bytes on the
    // others.
    const std::uint32_t end = (code == 612 || code == 712) ? 0x03FF : 0x01FF;
    for (std::size_t i = 0; i < map.size(); ++i) {
      EXPECT_LE(map[i].address, end) << code;
      if (i > 0) {
        // Strictly rising neighbours prove two things at once: the map is sorted, and no address
        // occurs twice, since equal addresses would fail the comparison.
        EXPECT_LT(map[i - 1].address, map[i].address) << code;
      }
    }
  }
}

// An address the map leaves alone follows the unimplemented-register option of set-up time.
TEST(DerivativeSelection, UnlistedRegisterFollowsTheOptionAtSetUp) {
  SelectFresh(kMc9s12c32);
  std::uint8_t value = 0;
  // 0x0030 is not in this part's map. With the option off it acts as plain storage, so the byte
  // reads back and no error is raised.
  WriteByte(0x0030, 0x42);
  EXPECT_EQ(HasSimError(), 0u);
  ReadByte(0x0030, value);
  EXPECT_EQ(value, 0x42);

  ResetEngineState();
  // The option has to be on before Cpu12SetupDerivative runs, because set-up decides what unlisted
  // addresses do. Setting it afterwards would not exercise the choice tested here.
  SetHaltOnUnimplementedIo(1);
  Cpu12SetupDerivative(kMc9s12c32);
  ReadByte(0x0030, value);
  EXPECT_EQ(GetSimError(), "Read from unimplemented I/O port 0x0030.\n");
  // Without this, the error from the read would still be pending and the check after the write to
  // 0x0034 would fail.
  ClearSimError();
  // A listed plain register never warns.
  EXPECT_EQ(WriteByte(0x0034, 0x01), 1u);
  EXPECT_EQ(HasSimError(), 0u);
}

// Switching from another family's part must leave no model on that chip's registers.
TEST(DerivativeSelection, SelectionForgetsThePreviousChipsRegisters) {
  SelectFresh(kMc68hc812a4);
  // A 6811 part in use: a compare, a capture and the RTI on its registers at $1000.
  SetIORange(0x1000, 0x103F);
  SetMicrocomputer(811);
  SetupOutputCompare(1, 2,
                     {.counterRegister = 0x100E,
                      .compareRegister = 0x101A,
                      .controlRegister = 0x1020,
                      .omMask = 0x20,
                      .olMask = 0x10,
                      .flagRegister = 0x1023,
                      .flagMask = 0x20,
                      .enableRegister = 0x1022,
                      .enableMask = 0x20,
                      .port = 0x1000,
                      .pinMask = 0x20,
                      .directionMask = 0x20,
                      .vector = 0xFFE6});
  SetupInputCapture(1, 0,
                    {.counterRegister = 0x100E,
                     .captureRegister = 0x1010,
                     .edgeRegister = 0x1021,
                     .edgeBMask = 0x20,
                     .edgeAMask = 0x10,
                     .flagRegister = 0x1023,
                     .flagMask = 0x04,
                     .enableRegister = 0x1022,
                     .enableMask = 0x04,
                     .port = 0x1000,
                     .pinMask = 0x04,
                     .vector = 0xFFEE});
  SetupRti(1, 8192, 0x1024, 0x40, 0x1025, 0x40, 0xFFF0);
  SelectSciRegisterAddresses(0x02);
  // Confirms the starting point: the SCI really sits in the 6811 block, so the 0x00CF seen later
  // can only come from the switch.
  ASSERT_EQ(GetSciDataAddress(), 0x102Fu);

  Cpu12SetupDerivative(kMc9s12dp512);

  EXPECT_EQ(IsAnyOutputCompareEnabled(), 0u);
  EXPECT_EQ(IsAnyInputCaptureEnabled(), 0u);
  EXPECT_EQ(IsRtiEnabled(), 0u);
  EXPECT_EQ(Engine().timerChannels.ocPort, 0u);
  EXPECT_EQ(Engine().timerChannels.icPort, 0u);
  // The terminal's TxD mask 2 on the MC9S12DP512 is SCI0's.
  EXPECT_EQ(GetSciStatusAddress(), 0x00CCu);
  EXPECT_EQ(GetSciDataAddress(), 0x00CFu);
  EXPECT_EQ(GetAtdResultRegister(0), 0x0090u);
  // Result registers are two bytes apart, so number 7 is at 0x0090 + 7 * 2 = 0x009E.
  EXPECT_EQ(GetAtdResultRegister(7), 0x009Eu);
  // 100000 cycles is more than twelve periods of the 8192-cycle RTI set up above, so a surviving
  // one would have had ample time to raise a request.
  Cpu12AddCycles(100000);  // nothing is left to run
  EXPECT_EQ(IsInterruptPending(), 0u);

  Cpu12SetupDerivative(kMc68hc912b32);
  EXPECT_EQ(GetSciStatusAddress(), 0x00C4u);
  EXPECT_EQ(GetAtdResultRegister(1), 0x0072u);
}

TEST(DerivativeSelection, PinDrivingModelsLetGoOfThePreviousChipsPins) {
  SelectFresh(kMc68hc812a4);
  // Port T bit 0 on the MC68HC812A4 is RAM on the MC9S12C32's map after the switch; neither the
  // analog source nor a pattern output may go on writing there.
  AnalogSourceSetup(1, kShapeTriangle, 5000, 0, 1000, 0, 1000, 0x00AE, 0x01);
  PatternSetup(1, 0x00AE, 0x02, 0, 0x00, 1, 0x00AE, 0x04, 0, 0x00, '1');
  Cpu12SetupDerivative(kMc9s12c32);
  // Sampled after the switch, so changes made by set-up itself do not count, and before
  // PatternStart, so that a pattern still tied to the old pin would alter the byte during the
  // cycles that follow.
  const std::uint8_t before = ReadIO(0x00AE);
  PatternStart(10, 0, "0101");
  Cpu12AddCycles(100000);
  EXPECT_EQ(ReadIO(0x00AE), before);
  EXPECT_EQ(Engine().atd.source.pinMask, 0u);
}

// A RAM page written through on one chip is no memory at all on the next one's map, and reads
// and writes there report the undefined address.
TEST(DerivativeSelection, AWrittenRamPageFollowsTheNextChipsMap) {
  SelectFresh(kMc68hc812a4);
  // Fills the whole 256-byte page, 0x0900 to 0x09FF. On the MC9S12C32, 0x0942 falls between the
  // register block, which ends at 0x03FF, and the RAM, which starts at 0x3800.
  for (std::uint32_t a = 0x0900; a < 0x0A00; ++a) ASSERT_EQ(WriteByte(a, 0x5A), 1u);
  std::uint8_t value = 0;
  ASSERT_EQ(ReadByte(0x0942, value), 1u);
  ASSERT_EQ(value, 0x5A);
  Cpu12SetupDerivative(kMc9s12c32);
  ClearSimError();
  EXPECT_EQ(ReadByte(0x0942, value), 0u);
  // The variable still held 0x5A from the first chip, so zero here shows that a failed read
  // overwrites its output instead of leaving the old value.
  EXPECT_EQ(value, 0x00);
  EXPECT_EQ(GetSimError(), "Read from undefined address 0x0942.\n");
  ClearSimError();
  EXPECT_EQ(WriteByte(0x0942, 0x11), 0u);
  EXPECT_EQ(GetSimError(), "Write to undefined address 0x0942.\n");
}

// --- Keywords ---------------------------------------------------------------------------------

TEST(Cpu12Keywords, RecordsAsTheEditorLooksThemUp) {
  SelectFresh(kMc68hc812a4);
  struct Case {
    const char* word;
    std::uint32_t tokenId;
    const char* classes;
    const char* description;
  };
  // Words that share a help topic share a token, such as ora and oraa at 207. A null description
  // means that the text is not compared for that word.
  const Case cases[] = {
      {"ldaa", 178, "MDEX", "8-bit load from memory into RegA, ldaa #5"},
      {".byte", 45, "P", "Allocate 8-bit byte(s) of storage with initialized values"},
      {"=", 48, "P", "Define a constant symbol"},
      {"aba", 49, "I", "8-bit add RegA=RegA+RegB"},
      {"db", 111, "P", "Allocate 8-bit byte(s) of storage with initialized values"},
      {"ora", 207, "MDEX", "8-bit logical or, RegA=RegA|data, same as oraa"},
      {"oraa", 207, "MDEX", nullptr},
      {"orab", 208, "MDEX", nullptr},
      {"orb", 208, "MDEX", nullptr},
      {"fqb", 115, "P", nullptr},
      {"dc.l", 115, "P", nullptr},
      {"title", 278, "P", "Not implemented by Murgo, used by Metrowerks"},
      {"xref", 278, "P", "Not implemented by Murgo, used by Metrowerks"},
      {"xdef", 277, "P", nullptr},
      {"absentry", 276, "P", nullptr},
      {"end", 279, "P", "End of source code, no affect in Murgo"},
      {".org", 280, "P", "Specify absolute address to put subsequent object code"},
      {".end", 281, "P", nullptr},
      {"nop", 282, "I", "No operation, can be used to create 1 cycle delay"},
      {"xgdx", 274, "I", nullptr},
      {"xgdy", 275, "I", nullptr},
      {"movw", 202, "MEX", "16-bit move memory to memory, movw #13,SCIBD"},
      {"emacs", 131, "E", "16 by 16 signed mult, 32-bit add"},
      {"revw", 224, "I", "Weighted Fuzzy  Logic rule evaluation"},
      {"andcc", 59, "M", nullptr},
      {"dbne", 113, "R", "Decrement and branch if not equal to 0, dbne A,loop"},
      {"brset", 88, "DEX", "Branch if bits are set, brset PTT,#$01,loop"},
      {"leas", 185, "X", "16-bit load effective address to SP, leas -1,sp"},
  };
  for (const Case& c : cases) {
    KeywordRecord record;
    ASSERT_EQ(FindKeyword(c.word, record), 1u) << c.word;
    EXPECT_EQ(record.tokenId, c.tokenId) << c.word;
    EXPECT_STREQ(record.classLetters, c.classes) << c.word;
    if (c.description) {
      EXPECT_STREQ(record.description, c.description) << c.word;
    }
  }
  KeywordRecord none;
  // cmpx is not a keyword, although cmpd is.
  EXPECT_EQ(FindKeyword("cmpx", none), 0u);
}

// The editor's op-code help finds every mnemonic of the instruction rows (cmpd, the alternate
// name of cpd, shares its topic).
TEST(Cpu12Keywords, EveryInstructionRowsMnemonicHasAKeyword) {
  SelectFresh(kMc68hc812a4);
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) {
    KeywordRecord record;
    EXPECT_EQ(FindKeyword(row.mnemonic, record), 1u) << row.mnemonic;
  }
  KeywordRecord cmpd;
  KeywordRecord cpd;
  ASSERT_EQ(FindKeyword("cmpd", cmpd), 1u);
  ASSERT_EQ(FindKeyword("cpd", cpd), 1u);
  EXPECT_EQ(cmpd.tokenId, cpd.tokenId);
}

TEST(Cpu12Keywords, DescriptionsFitAndTokensCountUpInTableOrder) {
  // Tokens run from 42 in table order once the twelve words in ownTopic are set aside; those
  // either reuse another word's token, as oraa does, or have one from 276 up. The remaining 246 -
  // 12 = 234 rows use 42 to 275, which leaves the counter at 276. A new keyword in the middle
  // shifts the tokens after it, and a new word outside the sequence must be added to ownTopic.
  std::uint32_t expectedToken = 42;
  const std::set<std::string> ownTopic = {".end", ".org", "absentry", "cmpd", "end",  "fqb",
                                          "nop",  "oraa", "orb",      "title", "xdef", "xref"};
  for (const KeywordRow& row : Cpu12KeywordRows()) {
    EXPECT_LE(std::strlen(row.description), 58u) << row.name;
    EXPECT_LE(std::strlen(row.name), 8u) << row.name;
    // Placed after the length checks, so the words outside the sequence are still held to the
    // limits of 58 and 8 characters.
    if (ownTopic.count(row.name)) continue;
    EXPECT_EQ(row.tokenId, expectedToken) << row.name;
    ++expectedToken;
  }
  EXPECT_EQ(expectedToken, 276u);
}

TEST(Cpu12Keywords, OtherFamiliesFindNothing) {
  SelectFresh(kMc68hc812a4);
  // No other family is set up here: this call alone must empty the keyword table, so that ldaa,
  // which SelectFresh had made available, is no longer found.
  InitOpcodeTables();  // what another family's builder starts with
  KeywordRecord record;
  EXPECT_EQ(FindKeyword("ldaa", record), 0u);
}

}  // namespace
