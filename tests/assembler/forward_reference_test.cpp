// Forward references to addresses in the direct page: pass 1 cannot evaluate them and sizes the
// line with an extended address; pass 2 knows the value and writes the direct form, so the code
// after the line lies a byte lower than pass 1 put it and the next labelled line reports the
// phasing error. A backward reference, or a forward one forced extended, assembles clean.
#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace {

struct ForwardCase {
  const char* name;
  std::uint32_t code;  // microcomputer
  const char* source;
  const char* bytes;   // at $F000 on, up to the first line after the phasing
  bool phasing;        // "Phasing error" reported (once, at the line labelled "next")
};

constexpr char kPastTheVector[] =
    "        org  $F000\n"
    "main    jsr  sub\n"
    "next    bra  next\n"
    "        org  $FFFE\n"
    "        fdb  main\n"
    "sub     rts\n";

constexpr char kEquLater[] =
    "        org  $F000\n"
    "main    ldaa var\n"
    "        jsr  sub\n"
    "next    bra  next\n"
    "var     equ  $40\n"
    "sub     equ  $50\n";

constexpr char kEquBefore[] =
    "var     equ  $40\n"
    "        org  $F000\n"
    "main    ldaa var\n"
    "next    bra  next\n";

constexpr char kForcedExtended[] =
    "        org  $F000\n"
    "main    ldaa >var\n"
    "next    bra  next\n"
    "var     equ  $40\n";

const ForwardCase kCases[] = {
    // The vector's fdb at $FFFE wraps the counter: sub is at $0000.
    {"CPU12 jsr to a label past the reset vector", 812, kPastTheVector, "17 00", true},
    {"6811 jsr to a label past the reset vector", 711, kPastTheVector, "9D 00", true},
    {"CPU12 load and jsr to later equates", 812, kEquLater, "96 40 17 50", true},
    {"6811 load and jsr to later equates", 711, kEquLater, "96 40 9D 50", true},
    {"CPU12 load of an earlier equate", 812, kEquBefore, "96 40 20 FE", false},
    {"6811 load of an earlier equate", 711, kEquBefore, "96 40 20 FE", false},
    {"CPU12 later equate forced extended", 812, kForcedExtended, "B6 00 40 20 FE", false},
    {"6811 later equate forced extended", 711, kForcedExtended, "B6 00 40 20 FE", false},
};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class ForwardReference : public ProgramTest {};

TEST_F(ForwardReference, DirectInPassTwoAndThePhasingReported) {
  for (const ForwardCase& c : kCases) {
    SCOPED_TRACE(c.name);
    SelectMicrocomputer(c.code);
    Assemble(c.source);
    const std::string listing = Listing();
    EXPECT_EQ(Count(listing, "Phasing error"), c.phasing ? 1u : 0u) << listing;
    if (c.phasing) {
      EXPECT_NE(listing.find("next    bra  next\n##### \nPhasing error"), std::string::npos)
          << listing;
    }
    const std::string expected = c.bytes;
    const std::uint32_t count = static_cast<std::uint32_t>((expected.size() + 1) / 3);
    EXPECT_EQ(MemoryHex(0xF000, 0xF000 + count - 1), expected);
  }
}

}  // namespace
