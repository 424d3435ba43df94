/*
 * Checks how a typed pin name becomes a register address and bit mask, for the data port and for
 * the direction register. A table runs the resolvers that take a microcomputer code and compares
 * the result, the address and the mask, on failure too, because a failed lookup may still have
 * written part of its output. Two further tests cover the side effect on the caller's string and
 * the variants that use the currently selected microcomputer instead of a code.
 */
#include "iodevices/pin_names.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"
#include "engine/settings.h"

namespace {

// Preset before each table lookup, so a case that expects this value shows that the resolver did
// not write the address.
constexpr std::uint32_t kUntouched = 0xDEAD;
constexpr std::uint8_t kUntouchedMask = 0x5A;

// Failures come in several shapes. PT8 on 812 writes neither output; PP3 on 812 writes mask 0x08
// but no address, as the port is absent; PDLC7 on 912 writes address and mask yet returns 0, as
// the port lacks that bit; an empty name sets both to 0.
struct PinCase {
  std::uint32_t code;
  const char* name;
  // A direction lookup can succeed without a register: PAD5 on 812 returns 1 with address 0 and
  // mask 0. On code 11, PA3 gives address 0 with mask 0xFF, while on 711 it has a real bit, 0x08
  // at 0x1026.
  bool direction;  // ResolvePinDirection instead of ResolvePinName
  std::uint32_t result;
  std::uint32_t address;
  std::uint8_t mask;
};

// GoogleTest prints the parameter through this operator, so a failure shows a line such as "812
// pt3 name" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const PinCase& c) {
  return os << c.code << " " << c.name << (c.direction ? " direction" : " name");
}

// Short forms for the direction column of the table: N calls ResolvePinNameFor, D calls
// ResolvePinDirectionFor.
constexpr bool N = false, D = true;

// Valid names, names of a port the part lacks, bits the port lacks, and malformed names, for
// each CPU12 derivative, then the remarkable cases of the other families.
const PinCase kCases[] = {
    // MC68HC812A4
    {812, "pt3", N, 1, 0xAE, 0x08},
    {812, "pt3", D, 1, 0xAF, 0x08},
    {812, "PA7", N, 1, 0x00, 0x80},
    {812, "PC0", D, 1, 0x06, 0x01},
    {812, "PD5", N, 1, 0x05, 0x20},
    {812, "PE1", D, 1, 0x09, 0x02},
    {812, "PF2", N, 1, 0x30, 0x04},
    {812, "PG2", D, 1, 0x33, 0x04},
    {812, "PH4", N, 1, 0x24, 0x10},
    {812, "PJ6", D, 1, 0x29, 0x40},
    {812, "PS1", N, 1, 0xD6, 0x02},
    {812, "PAD5", N, 1, 0x6F, 0x20},
    {812, "PAD5", D, 1, 0x00, 0x00},  // input only
    {812, "PT07", N, 1, 0xAE, 0x01},  // characters after the digit are ignored
    {812, "PT0X", N, 1, 0xAE, 0x01},
    {812, "PT8", N, 0, kUntouched, kUntouchedMask},  // prefix PT8, no digit 0-7
    {812, "PT", N, 0, kUntouched, kUntouchedMask},
    {812, "P", N, 0, kUntouched, kUntouchedMask},
    {812, "7", N, 0, kUntouched, kUntouchedMask},
    {812, "PP3", N, 0, kUntouched, 0x08},  // no port P on this part
    {812, "PK1", D, 0, kUntouched, 0x02},
    {812, "", N, 0, 0, 0},
    {812, "", D, 0, 0, 0},
    // MC68HC912B32
    {912, "PT0", N, 1, 0xAE, 0x01},
    {912, "PE2", D, 1, 0x07, 0x04},
    {912, "PG3", N, 1, 0x28, 0x08},
    {912, "PG3", D, 0, kUntouched, 0x08},
    {912, "PH1", N, 1, 0x29, 0x02},
    {912, "PP7", D, 1, 0x57, 0x80},
    {912, "PDLC6", D, 1, 0xFF, 0x40},
    {912, "PDLC7", D, 0, 0xFF, 0x80},  // the port has bits 0-6
    {912, "PDLC1", N, 0, kUntouched, 0x02},
    {912, "PC0", N, 0, kUntouched, 0x01},
    {912, "PAD0", D, 1, 0x00, 0x00},
    // MC68HC912D60
    {512, "PE0", N, 1, 0x08, 0x01},
    {512, "PE0", D, 1, 0x07, 0x01},
    {512, "PG0", N, 0, kUntouched, 0x01},
    {512, "PG0", D, 1, 0x2A, 0x01},
    {512, "PH2", D, 1, 0x2B, 0x04},
    {512, "PDLC3", N, 1, 0xFE, 0x08},
    {512, "PDLC7", N, 0, 0xFE, 0x80},
    {512, "PDLC3", D, 0, kUntouched, 0x08},
    {512, "PS3", N, 1, 0xD6, 0x08},
    {512, "PJ0", N, 0, kUntouched, 0x01},
    // MC9S12C32
    {612, "PT5", N, 1, 0x240, 0x20},
    {612, "PT5", D, 1, 0x242, 0x20},
    {612, "PS5", N, 0, 0x248, 0x20},  // port S has bits 0-3
    {612, "PS3", N, 1, 0x248, 0x08},
    {612, "PJ6", N, 1, 0x268, 0x40},
    {612, "PJ0", N, 0, 0x268, 0x01},
    {612, "PM5", D, 1, 0x252, 0x20},
    {612, "PM6", N, 0, 0x250, 0x40},
    {612, "PAD3", N, 1, 0x270, 0x08},
    {612, "PAD3", D, 1, 0x272, 0x08},
    {612, "PP2", N, 1, 0x258, 0x04},
    {612, "PH0", N, 0, kUntouched, 0x01},
    {612, "RXD", N, 0, kUntouched, kUntouchedMask},
    // MC9S12DP512
    {712, "AN12", N, 1, 0x12F, 0x10},
    {712, "AN12", D, 1, 0x00, 0x00},
    {712, "PAD05", N, 1, 0x8F, 0x20},
    {712, "pad5", N, 1, 0x8F, 0x20},
    {712, "PAD9", N, 1, 0x12F, 0x02},
    {712, "AN08", N, 1, 0x12F, 0x01},
    {712, "PAD15", N, 1, 0x12F, 0x80},
    {712, "PAD16", N, 0, kUntouched, 0x02},  // no PAD prefix in the name table
    {712, "PAD16", D, 1, 0x00, 0x00},        // but input only in the direction table
    {712, "RXD", N, 1, 0x248, 0x01},
    {712, "RXD0", D, 1, 0x24A, 0x01},
    {712, "TXD0", N, 1, 0x248, 0x02},
    {712, "TXD", D, 1, 0x24A, 0x02},
    {712, "PK6", N, 0, 0x32, 0x40},
    {712, "PK7", D, 1, 0x33, 0x80},
    {712, "PJ1", N, 1, 0x268, 0x02},
    {712, "PJ2", N, 0, 0x268, 0x04},
    {712, "PH7", D, 1, 0x262, 0x80},
    {712, "PM7", N, 1, 0x250, 0x80},
    {712, "PS7", N, 1, 0x248, 0x80},
    {712, "PC1", N, 0, kUntouched, 0x02},
    // 6811, 6805 and 6808 tables
    {711, "PA3", D, 1, 0x1026, 0x08},
    {11, "PA3", D, 1, 0x00, 0xFF},
    {11, "PA1", D, 1, 0x00, 0x00},
    {11, "PA7", D, 1, 0x1026, 0x80},
    {11, "STRB", D, 1, 0x00, 0xFF},
    {611, "STRA", N, 1, 0x38, 0x01},
    {211, "STRA", N, 0, kUntouched, kUntouchedMask},
    {5, "PD7", N, 1, 0x03, 0x80},
    {5, "PD6", N, 0, 0x03, 0x40},
    {5, "TCMP", D, 1, 0x00, 0xFF},
    {5, "PTA1", N, 1, 0x00, 0x02},
    {705, "PTA1", N, 0, kUntouched, 0x02},
    {705, "PB1", D, 1, 0x05, 0x02},
    {705, "PA7", D, 1, 0x04, 0x80},
    {5, "PC2", D, 1, 0x06, 0x04},
    {5, "PD0", D, 1, 0x00, 0x00},
    {8, "PTH1", D, 1, 0x0F, 0x02},
    {8, "PH2", N, 0, 0x0B, 0x04},
};

class PinNameTest : public ::testing::TestWithParam<PinCase> {
 protected:
  void SetUp() override { ResetEngineState(); }
};

TEST_P(PinNameTest, Resolves) {
  const PinCase& c = GetParam();
  // A fresh writable copy, since the resolvers change the string they are given.
  std::string name = c.name;
  std::uint32_t address = kUntouched;
  std::uint8_t mask = kUntouchedMask;
  const std::uint32_t result = c.direction ? ResolvePinDirectionFor(c.code, name, address, mask)
                                           : ResolvePinNameFor(c.code, name, address, mask);
  // The outputs are checked whatever the result is, which pins down what a caller finds in them
  // after a failed lookup.
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(address, c.address);
  EXPECT_EQ(mask, c.mask);
}

// No name generator here: some names are empty and many occur in several rows, so they could not
// serve as unique test names. The cases go by index.
INSTANTIATE_TEST_SUITE_P(EveryTable, PinNameTest, ::testing::ValuesIn(kCases));

TEST(PinNameCaseTest, TheCallersFieldIsUpperCased) {
  ResetEngineState();
  std::string name = "pt3";
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
  ResolvePinNameFor(812, name, address, mask);
  EXPECT_EQ(name, "PT3");
  // The upper-casing does not depend on success: no table knows this name, yet the caller's string
  // still changes.
  name = "qq9";
  ResolvePinDirectionFor(812, name, address, mask);
  EXPECT_EQ(name, "QQ9");
}

TEST(PinNameCaseTest, TheSelectedDerivativeDecides) {
  ResetEngineState();
  for (std::uint32_t code : {812u, 712u}) {
    // These overloads take no code, so the same name must follow the selection: PT1 is at 0xAE on
    // 812 and at 0x240 on 712, with direction registers 0xAF and 0x242.
    SetMicrocomputer(code);
    std::string name = "PT1";
    std::uint32_t address = 0;
    std::uint8_t mask = 0;
    EXPECT_EQ(ResolvePinName(name, address, mask), 1u);
    EXPECT_EQ(address, code == 812 ? 0xAEu : 0x240u);
    EXPECT_EQ(ResolvePinDirection(name, address, mask), 1u);
    EXPECT_EQ(address, code == 812 ? 0xAFu : 0x242u);
  }
}

}  // namespace
