// Pass 1 on the 6805 and 6808: every instruction record with a sample operand takes the bytes
// pass 2 writes for it, and a table of forward references: a plain operand that does not
// evaluate yet is sized extended and an indexed offset 8-bit, so a label further down that lands
// in the other size moves the lines after it (a phasing error at the next labelled line), while
// the forms whose size does not depend on the value keep it (mov x+,later among them).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assembler/symbol_table.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "support/program_fixture.h"
#include "tests/engine/support/record_samples.h"

namespace {

struct Part {
  std::uint32_t code;
  std::uint32_t org;  // the start of the part's ROM
};

const Part kJ1a = {705, 0x0300};
const Part kAb32 = {8, 0x8000};

std::string OrgLine(std::uint32_t org) {
  char line[32];
  std::snprintf(line, sizeof line, "        org  $%04X\n", org);
  return line;
}

class Pass1Sizes : public ProgramTest {
 protected:
  std::uint32_t Symbol(const std::string& name) {
    std::uint32_t value = 0;
    EXPECT_NE(LookupSymbol(name, value), 0u) << name;
    return value;
  }
};

TEST_F(Pass1Sizes, EveryRecordTakesTheBytesItsRecordAndOperandGive) {
  for (const Part& part : {kJ1a, kAb32}) {
    SCOPED_TRACE(part.code);
    SelectMicrocomputer(part.code);
    std::string source = OrgLine(part.org);
    std::vector<std::uint32_t> sizes;
    for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) {
      const InstructionRecord record = GetInstructionRecord(i);
      const benchtest::RecordSample sample = benchtest::SampleRecord(record);
      const std::string label = "L" + std::to_string(i);
      source += label + " " + record.mnemonic + " " + benchtest::WithLabel(sample.ours, label) +
                "\n";
      sizes.push_back(record.opcodeLength + static_cast<std::uint32_t>(sample.operand.size()));
    }
    source += "done    end\n";
    ASSERT_EQ(Assemble(source), 1) << Listing();
    EXPECT_EQ(Listing().find("Phasing error"), std::string::npos);
    std::uint32_t address = part.org;
    for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) {
      const InstructionRecord record = GetInstructionRecord(i);
      SCOPED_TRACE(std::string(record.mnemonic) + " mode " + std::to_string(record.mode));
      EXPECT_EQ(Symbol("L" + std::to_string(i)), address);
      address += sizes[i - 1];
    }
    EXPECT_EQ(Symbol("done"), address);
  }
}

struct ForwardCase {
  const Part* part;
  const char* line;        // the instruction, its operand naming "later" or "here"
  const char* definition;  // where "later" is defined, after the instruction
  std::uint32_t pass1Size;
  std::uint32_t pass2Size;
};

// "later" is defined after the line; "here" is the line's own label.
const ForwardCase kForward[] = {
    // Direct page or not: a plain operand is sized extended in pass 1.
    {&kJ1a, "lda later", "later equ $0080", 3, 2},
    {&kJ1a, "lda later", "later equ $0400", 3, 3},
    {&kJ1a, "lda <later", "later equ $0080", 2, 2},
    {&kJ1a, "lda >later", "later equ $0080", 3, 3},
    {&kJ1a, "sta later", "later equ $00C0", 3, 2},
    {&kJ1a, "jsr later", "later nop", 3, 3},
    {&kJ1a, "jmp later", "later equ $00C0", 3, 2},
    {&kJ1a, "lda #later", "later equ $12", 2, 2},
    // An indexed offset is sized 8-bit in pass 1.
    {&kJ1a, "lda later,x", "later equ 5", 2, 2},
    {&kJ1a, "lda later,x", "later equ 0", 2, 1},
    {&kJ1a, "lda later,x", "later equ $0300", 2, 3},
    // Forms whose size the value does not change.
    {&kJ1a, "bra later", "later nop", 2, 2},
    {&kJ1a, "bsr later", "later nop", 2, 2},
    {&kJ1a, "bset 3,later", "later equ $00C0", 2, 2},
    {&kJ1a, "brset 3,later,here", "later equ $00C0", 3, 3},
    {&kJ1a, "brclr 7,$C0,later", "later nop", 3, 3},
    // The 6808's own forms.
    {&kAb32, "lda later", "later equ $0080", 3, 2},
    {&kAb32, "lda later,sp", "later equ 5", 3, 3},
    {&kAb32, "lda later,sp", "later equ $0300", 3, 4},
    {&kAb32, "ldhx #later", "later equ $1234", 3, 3},
    {&kAb32, "mov x+,later", "later equ $0080", 2, 2},
    {&kAb32, "mov later,x+", "later equ $0080", 2, 2},
    {&kAb32, "mov #1,later", "later equ $0080", 3, 3},
    {&kAb32, "mov later,$80", "later equ $0081", 3, 3},
    {&kAb32, "cbeq later,here", "later equ $0080", 3, 3},
    {&kAb32, "cbeq x+,later", "later nop", 2, 2},
    {&kAb32, "cbeqa #later,here", "later equ $12", 3, 3},
    {&kAb32, "dbnz later,here", "later equ $0080", 3, 3},
    {&kAb32, "dbnz 5,x,later", "later nop", 3, 3},
    {&kAb32, "dbnz later,sp,here", "later equ 5", 4, 4},
    {&kAb32, "brset 0,$80,later", "later nop", 3, 3},
};

TEST_F(Pass1Sizes, ForwardReferences) {
  for (const ForwardCase& c : kForward) {
    SCOPED_TRACE(std::to_string(c.part->code) + ": " + c.line + " / " + c.definition);
    SelectMicrocomputer(c.part->code);
    const std::string source = OrgLine(c.part->org) + "here    " + c.line + "\n" +
                               "after   nop\n" + c.definition + "\n";
    Assemble(source);
    const std::string listing = Listing();
    // Pass 1 put the next line after the size it gave the instruction.
    EXPECT_EQ(Symbol("after"), c.part->org + c.pass1Size);
    // Pass 2 wrote the bytes of the form the value selects.
    char afterLine[16];
    std::snprintf(afterLine, sizeof afterLine, "\n$%04X ", c.part->org + c.pass2Size);
    const std::size_t at = listing.find(afterLine);
    ASSERT_NE(at, std::string::npos) << listing;
    EXPECT_NE(listing.find("after   nop", at), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Phasing error") != std::string::npos, c.pass1Size != c.pass2Size)
        << listing;
  }
}

}  // namespace
