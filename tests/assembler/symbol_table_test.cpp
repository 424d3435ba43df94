/*
 * Checks the assembler's symbol table: defining, looking up and enumerating names, the register
 * names loaded for a microcomputer code, and the rebuilding of the table from a listing. The table
 * is global state which the fixture resets around a case, so a test sees just the symbols it made.
 * AllSymbols turns the stateful enumeration into a map, and most size checks rest on it. The
 * parameterised tests set the microcomputer first and load the names afterwards, since the code
 * decides which names are defined.
 */
#include "assembler/symbol_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "assembler/register_names.h"
#include "assembler/symbol_rebuild.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "support/assembler_fixture.h"

namespace {

using SymbolTableTest = AssemblerTest;

// Walks the shared enumeration from its start, so calling this abandons an enumeration in
// progress. A name delivered twice fails the test, because the second emplace does not insert.
std::map<std::string, std::uint32_t> AllSymbols() {
  std::map<std::string, std::uint32_t> all;
  StartSymbolIteration();
  std::string name;
  std::uint32_t value = 0;
  while (NextSymbol(name, value)) EXPECT_TRUE(all.emplace(name, value).second) << name;
  return all;
}

TEST_F(SymbolTableTest, DefineKeepsTheLow16BitsAndLookupParsesThemBack) {
  DefineSymbol("wide", 74565);  // $12345
  std::uint32_t value = 0;
  ASSERT_EQ(LookupSymbol("wide", value), 1u);
  EXPECT_EQ(value, 9029u);  // $2345

  // The conversion gives $FFFFFFFF, of which the low 16 bits, $FFFF, are kept.
  DefineSymbol("minus", static_cast<std::uint32_t>(-1));
  ASSERT_EQ(LookupSymbol("minus", value), 1u);
  EXPECT_EQ(value, 0xFFFFu);
}

TEST_F(SymbolTableTest, NamesAreCaseSensitiveAndRedefinitionReplaces) {
  DefineSymbol("Loop", 1);
  DefineSymbol("loop", 2);
  DefineSymbol("loop", 3);
  std::uint32_t value = 0;
  ASSERT_EQ(LookupSymbol("Loop", value), 1u);
  EXPECT_EQ(value, 1u);
  ASSERT_EQ(LookupSymbol("loop", value), 1u);
  EXPECT_EQ(value, 3u);
  // The three definitions leave two entries, Loop = 1 and loop = 3: the last one replaced its
  // predecessor and added nothing.
  EXPECT_EQ(AllSymbols().size(), 2u);
}

TEST_F(SymbolTableTest, UnknownNameLeavesTheValueAndEmptyNameIsIgnored) {
  DefineSymbol("", 5);
  // The 77 is a marker: it must come through both failed lookups untouched.
  std::uint32_t value = 77;
  EXPECT_EQ(LookupSymbol("", value), 0u);
  EXPECT_EQ(LookupSymbol("nosuch", value), 0u);
  EXPECT_EQ(value, 77u);
  EXPECT_TRUE(AllSymbols().empty());
}

TEST_F(SymbolTableTest, EnumerationOfAnEmptyTableEndsAtOnce) {
  StartSymbolIteration();
  std::string name;
  std::uint32_t value = 0;
  EXPECT_EQ(NextSymbol(name, value), 0u);
}

TEST_F(SymbolTableTest, EnumerationYieldsEveryEntryOnceAndSurvivesChanges) {
  for (int k = 0; k < 300; ++k) DefineSymbol("s" + std::to_string(k), k);
  StartSymbolIteration();
  std::string name;
  std::uint32_t value = 0;
  // One entry is taken first, so that the table is cleared with the enumeration already under way.
  ASSERT_EQ(NextSymbol(name, value), 1u);
  ClearSymbolTable();  // a change during the enumeration ends it, it never crashes it
  for (int k = 0; k < 300; ++k) DefineSymbol("t" + std::to_string(k), k);
  while (NextSymbol(name, value)) EXPECT_EQ(name[0], 't');

  const auto all = AllSymbols();
  EXPECT_EQ(all.size(), 300u);
  EXPECT_EQ(all.at("t299"), 299u);
}

TEST_F(SymbolTableTest, ColouringPassUsesItsOwnTable) {
  DefineSymbol("assembled", 1);
  // While the colouring pass is on, defining, looking up and enumerating all go to the second
  // table, so the symbol defined above is out of sight until the pass is switched off again.
  SetColoringPass(1);
  SetAutoColorMode(1);  // complete colouring: lookups are real
  std::uint32_t value = 0;
  EXPECT_EQ(LookupSymbol("assembled", value), 0u);
  DefineSymbol("coloured", 2);
  EXPECT_EQ(LookupSymbol("coloured", value), 1u);
  // The enumeration follows the pass too: it gives "coloured" alone, not both names.
  EXPECT_EQ(AllSymbols().size(), 1u);
  ClearColorSymbolTable();
  EXPECT_EQ(LookupSymbol("coloured", value), 0u);

  SetColoringPass(0);
  EXPECT_EQ(LookupSymbol("assembled", value), 1u);
  EXPECT_EQ(LookupSymbol("coloured", value), 0u);
  EXPECT_EQ(IsColoringPass(), 0u);
}

TEST_F(SymbolTableTest, ColouringAFewLinesFindsEveryName) {
  SetColoringPass(1);
  // In modes 0 and 2 a lookup during the colouring pass reports success for a name nobody defined
  // and stores 0, which the start value of 99 makes visible.
  for (std::uint32_t mode : {0u, 2u}) {
    SetAutoColorMode(mode);
    std::uint32_t value = 99;
    EXPECT_EQ(LookupSymbol("neverDefined", value), 1u);
    EXPECT_EQ(value, 0u);
  }
}

struct RegisterCount {
  std::uint32_t code;
  std::size_t names;
};

class RegisterNamesTest : public SymbolTableTest,
                          public ::testing::WithParamInterface<RegisterCount> {};

// Compares the count for a code in the plain list and in the loaded table. A name listed twice
// would collapse into one table entry, so duplicates are looked for separately: sorting brings
// equal names side by side, where adjacent_find sees them.
TEST_P(RegisterNamesTest, CountPerMicrocomputer) {
  const std::vector<RegisterName> names = RegisterNamesOf(GetParam().code);
  EXPECT_EQ(names.size(), GetParam().names);
  std::vector<std::string> sorted;
  for (const RegisterName& entry : names) sorted.emplace_back(entry.name);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name twice";

  SetMicrocomputer(GetParam().code);
  LoadRegisterNames();
  EXPECT_EQ(AllSymbols().size(), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Derivatives, RegisterNamesTest,
    ::testing::Values(RegisterCount{5, 19}, RegisterCount{705, 9}, RegisterCount{8, 37},
                      RegisterCount{708, 34}, RegisterCount{11, 49}, RegisterCount{711, 49},
                      RegisterCount{811, 49}, RegisterCount{311, 44}, RegisterCount{511, 44},
                      RegisterCount{411, 43}, RegisterCount{611, 43}, RegisterCount{211, 45},
                      RegisterCount{812, 81}, RegisterCount{912, 61}, RegisterCount{512, 65},
                      RegisterCount{612, 126}, RegisterCount{712, 159}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

struct RegisterAddress {
  std::uint32_t code;
  const char* name;
  std::optional<std::uint32_t> address;  // none: the name is not defined
};

// GoogleTest picks this up to print a parameter, giving text such as "11 PORTA" in place of a dump
// of the struct's bytes.
void PrintTo(const RegisterAddress& c, std::ostream* os) { *os << c.code << ' ' << c.name; }

class RegisterAddressTest : public SymbolTableTest,
                            public ::testing::WithParamInterface<RegisterAddress> {};

TEST_P(RegisterAddressTest, Address) {
  SetMicrocomputer(GetParam().code);
  LoadRegisterNames();
  // No address in the list equals 0xDEAD, so a lookup that reports success without storing a value
  // fails the comparison below.
  std::uint32_t value = 0xDEAD;
  EXPECT_EQ(LookupSymbol(GetParam().name, value), GetParam().address ? 1u : 0u);
  if (GetParam().address) { EXPECT_EQ(value, *GetParam().address); }
}

INSTANTIATE_TEST_SUITE_P(
    Derivatives, RegisterAddressTest,
    ::testing::Values(
        RegisterAddress{11, "PORTA", 0x1000}, RegisterAddress{11, "CONFIG", 0x103F},
        RegisterAddress{611, "PORTA", 0x0000}, RegisterAddress{611, "PORTE", std::nullopt},
        RegisterAddress{211, "TCNT", 0x000E}, RegisterAddress{211, "PORTB", std::nullopt},
        RegisterAddress{311, "PIOC", std::nullopt}, RegisterAddress{311, "PORTE", 0x100A},
        RegisterAddress{5, "SCCR1", 0x000E}, RegisterAddress{5, "SCCR2", 0x000F},
        RegisterAddress{5, "SCDAT", 0x0011}, RegisterAddress{708, "ADR", std::nullopt},
        RegisterAddress{8, "ADCLK", 0x003A}, RegisterAddress{912, "PORTDLC", 0x00FE},
        RegisterAddress{912, "PORTH", std::nullopt}, RegisterAddress{512, "PORTH", 0x0029},
        RegisterAddress{812, "SC0BDH", 0x00C0}, RegisterAddress{612, "PWME", 0x00E0},
        RegisterAddress{712, "PWME", 0x00A0}, RegisterAddress{712, "PWMSDN", 0x00BE},
        RegisterAddress{712, "PTAD", std::nullopt}, RegisterAddress{712, "PIFJ", 0x026F},
        RegisterAddress{712, "PTT", 0x0240}));

TEST_F(SymbolTableTest, CodesWithoutASetDefineNothing) {
  EXPECT_TRUE(RegisterNamesOf(0).empty());
  EXPECT_TRUE(RegisterNamesOf(999).empty());
  EXPECT_EQ(RegisterNamesOf(111).size(), 49u);  // any further 6811 code
}

// Code 705 brings nine register names. The columns match the listing text used below, where an
// address starts at position 0 and a label at position 10.
class RebuildTest : public SymbolTableTest {
 protected:
  void SetUp() override {
    SymbolTableTest::SetUp();
    SetMicrocomputer(705);
    SetListingAddressColumn(0);
    SetListingLabelColumn(10);
  }
};

// With no listing registered the rebuild leaves the table as it was: the old symbol is not cleared
// and the register names of the 705 are not loaded either.
TEST_F(RebuildTest, WithoutAListingWindowNothingChanges) {
  DefineSymbol("kept", 1);
  RebuildSymbolTable();
  EXPECT_EQ(AllSymbols().size(), 1u);
}

// A label on a line without a usable address waits for the next line that has one: "alone" takes
// $F002 from the line of "next", and "notAddressed" takes $F003 from the line of PORTA. The last
// line has an address and no label, so it adds nothing.
TEST_F(RebuildTest, ListingLabelsGetTheirAddressesAndALoneLabelTheNextOne) {
  TextWindow listing(
      "F000      start ldaa #1\n"
      "          alone\n"
      "F002      next  rts\n"
      "zzzz      notAddressed\n"
      "F003      PORTA nop\n"
      "F004  ");
  RegisterListingView(&listing.doc);
  DefineSymbol("forgotten", 1);
  RebuildSymbolTable();

  const auto all = AllSymbols();
  EXPECT_EQ(all.count("forgotten"), 0u);
  EXPECT_EQ(all.at("start"), 0xF000u);
  EXPECT_EQ(all.at("alone"), 0xF002u);
  EXPECT_EQ(all.at("next"), 0xF002u);
  EXPECT_EQ(all.at("PORTA"), 0xF003u);  // a listing label replaces a register name
  EXPECT_EQ(all.at("DDRA"), 0x0004u);
  EXPECT_EQ(all.at("notAddressed"), 0xF003u);  // pending from the line without an address
  // Nine register names, PORTA among them with its new value, and the labels start, alone, next
  // and notAddressed.
  EXPECT_EQ(all.size(), 9u + 4u);
  // The listing is a local variable, so its registration has to end before it goes out of scope.
  UnregisterListingView(&listing.doc);
}

}  // namespace
