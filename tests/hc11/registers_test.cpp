// The 6811 register handlers through the CPU's bus write, by group: (part, HaltOnUnimplementedIo,
// prior register values, earlier writes, the write) -> stored values, accepted, pending text,
// notified addresses; and the engine settings that the timer, SCI and A/D handlers make.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/atd.h"
#include "engine/interrupts.h"
#include "engine/sci.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "tests/hc11/support/register_fixture.h"

namespace {

using hc11test::RegisterTest;
using Bytes = std::vector<std::pair<std::uint32_t, std::uint8_t>>;

// Sends CPU writes and reads through the 6811 register handlers and checks what they store,
// refuse, report and change in the engine. Three tables of single writes share one routine, Run;
// the other tests are sequences in which the order of accesses matters. Write and Read go through
// the handlers with their side effects, while WriteIO and ReadIO set and inspect raw values around
// them. Every test selects a part before it touches a register, and the expected values count from
// that state.
struct RegisterCase {
  const char* name;
  std::uint32_t code;
  std::uint32_t haltOnUnimplementedIo;
  Bytes before;   // raw register values first
  Bytes earlier;  // then CPU writes whose results are not checked
  std::uint32_t address;
  std::uint8_t value;
  std::uint32_t accepted;
  Bytes stored;  // raw register values after the write
  const char* error;
  std::vector<std::uint32_t> hints;
};

// Port latches are remembered apart from the visible value: $80 written to port A reads $00 until
// PACTL $80 makes PA7 an output, and then $80 appears with a notification for $1000. A refused
// write can still store, as PACTL $08 does on part 11, so accepted and stored are checked
// separately. The unchanged PORTC case starts with $12 and $34 in the two registers, so a copy
// into $1005 would show. Parts 611 and 211 have their registers from $0000, so PORTD is $0008
// there and $1008 on 711.
const RegisterCase kPortCases[] = {
    {"PA7 waits for DDRA7", 711, 0, {}, {}, 0x1000, 0x80, 1, {{0x1000, 0x00}}, "", {}},
    {"DDRA7 drives the remembered PA7", 711, 0, {}, {{0x1000, 0x80}}, 0x1026, 0x80, 1,
     {{0x1000, 0x80}, {0x1026, 0x80}}, "", {0x1000}},
    {"PA3 waits for DDRA3", 711, 0, {}, {}, 0x1000, 0x08, 1, {{0x1000, 0x00}}, "", {}},
    {"DDRA3 drives the remembered PA3", 711, 0, {}, {{0x1000, 0x08}}, 0x1026, 0x08, 1,
     {{0x1000, 0x08}, {0x1026, 0x08}}, "", {0x1000}},
    {"A1 has no DDRA3", 11, 0, {}, {{0x1000, 0x08}}, 0x1026, 0x08, 0,
     {{0x1000, 0x08}, {0x1026, 0x08}}, "PACTL bits 3,2 don't exist", {}},
    {"PORTC with DDRC $00", 711, 0, {}, {}, 0x1003, 0x5A, 1, {{0x1003, 0x00}, {0x1005, 0x00}}, "",
     {}},
    {"DDRC drives the remembered PORTC", 711, 0, {}, {{0x1003, 0x5A}}, 0x1007, 0xFF, 1,
     {{0x1003, 0x5A}, {0x1005, 0x5A}, {0x1007, 0xFF}}, "", {0x1003, 0x1003}},
    {"PORTC unchanged stores nothing", 711, 0, {{0x1007, 0xFF}, {0x1003, 0x12}, {0x1005, 0x34}},
     {}, 0x1003, 0x12, 1, {{0x1003, 0x12}, {0x1005, 0x34}}, "", {}},
    {"PORTCL writes both", 711, 0, {{0x1007, 0x0F}}, {}, 0x1005, 0xFF, 1,
     {{0x1003, 0x0F}, {0x1005, 0x0F}}, "", {0x1005}},
    {"PD0 belongs to the SCI receiver", 711, 0, {{0x102D, 0x04}, {0x1009, 0x3F}}, {}, 0x1008,
     0x3F, 1, {{0x1008, 0x3E}}, "", {0x1008}},
    {"PD1 belongs to the SCI transmitter", 711, 0, {{0x102D, 0x08}, {0x1009, 0x3F}}, {}, 0x1008,
     0x3F, 1, {{0x1008, 0x3D}}, "", {0x1008}},
    {"PORTD bits 7,6", 711, 0, {{0x1009, 0x01}}, {}, 0x1008, 0xC1, 0, {{0x1008, 0x01}},
     "MC68HC11 PORTD bits 7,6 don't exist", {0x1008}},
    {"PORTD bits 7,6 on the D3", 611, 0, {{0x0009, 0x01}}, {}, 0x0008, 0xC1, 0, {{0x0008, 0x01}},
     "MC68HC711D3 PORTD bits 7,6 don't exist", {0x0008}},
    {"DDRD $C0", 711, 0, {}, {{0x1008, 0x3F}}, 0x1009, 0xC0, 0, {{0x1009, 0x00}, {0x1008, 0x00}},
     "MC68HC11 PORTD bits 7,6 don't exist", {}},
    {"DDRD re-applies PORTD on the $0000 block", 611, 0, {}, {{0x0008, 0x05}}, 0x0009, 0x07, 1,
     {{0x0008, 0x05}, {0x0009, 0x07}}, "", {0x0008, 0x0008}},
    {"PORTE is input only", 711, 0, {{0x100A, 0x55}}, {}, 0x100A, 0x00, 0, {{0x100A, 0x55}},
     "MC68HC11 PORTE is input only", {}},
    {"PORTE on the E0", 211, 1, {{0x000A, 0x55}}, {}, 0x000A, 0x00, 0, {{0x000A, 0x55}},
     "MC68HC11 PORTE is input only", {}},
    {"no PORTE on the D3, plain memory", 611, 0, {}, {}, 0x000A, 0x42, 1, {{0x000A, 0x42}}, "",
     {}},
    {"no PORTE on the D3, refused", 611, 1, {}, {}, 0x000A, 0x42, 0, {{0x000A, 0x00}},
     "Write to unimplemented I/O port 0x000A.\n", {}},
    {"PORTB same value", 711, 0, {{0x1004, 0xAA}}, {}, 0x1004, 0xAA, 1, {{0x1004, 0xAA}}, "", {}},
    {"PORTB new value", 711, 0, {{0x1004, 0xAA}}, {}, 0x1004, 0x55, 1, {{0x1004, 0x55}}, "",
     {0x1004}},
    {"no PORTB on the Axiom", 511, 1, {}, {}, 0x1004, 0x55, 0, {{0x1004, 0x00}},
     "Write to unimplemented I/O port 0x1004.\n", {}},
    {"PIOC $80 sets STAF", 711, 0, {}, {}, 0x1002, 0x80, 1, {{0x1002, 0x80}}, "", {}},
    {"PIOC $50 refused", 711, 0, {{0x1002, 0x40}}, {}, 0x1002, 0x50, 0, {{0x1002, 0x40}},
     "Simulation currently does not support STRB", {}},
};

// Flag registers clear where a one is written: TFLG1 $C0 written with $40 becomes $80, and writing
// $00 changes nothing. Refusals differ in what they leave behind: TMSK2 $04 leaves $00, PACTL $43
// is stored whole, and OC1M $FF is stored as $F8 without its three low bits. The TCNT case has no
// stored values, so it checks only the refusal, its text and the absence of notifications.
const RegisterCase kTimerCases[] = {
    {"TCNT is read only", 711, 0, {}, {}, 0x100E, 0x12, 0, {}, "TCNT is read only", {}},
    {"input captures", 711, 0, {{0x1010, 0x12}}, {}, 0x1010, 0x00, 0, {{0x1010, 0x12}},
     "MC68HC11 Input Capture registers are input only", {}},
    {"TFLG1 $40 clears OC2F", 711, 0, {{0x1023, 0xC0}}, {}, 0x1023, 0x40, 1, {{0x1023, 0x80}}, "",
     {}},
    {"TFLG1 $00", 711, 0, {{0x1023, 0xC0}}, {}, 0x1023, 0x00, 1, {{0x1023, 0xC0}}, "", {}},
    {"TMSK1 keeps the flags", 711, 0, {{0x1023, 0xFF}}, {}, 0x1022, 0x00, 1,
     {{0x1022, 0x00}, {0x1023, 0xFF}}, "", {}},
    {"TMSK2 $04", 711, 0, {}, {}, 0x1024, 0x04, 0, {{0x1024, 0x00}},
     "6811 only supports timer prescale 0,1,2,3\n", {}},
    {"TMSK2 $03", 711, 0, {}, {}, 0x1024, 0x03, 1, {{0x1024, 0x03}}, "", {}},
    {"TMSK2 $3C", 711, 0, {}, {}, 0x1024, 0x3C, 0, {{0x1024, 0x00}},
     "Simulation currently does not support PAOVI or PAII", {}},
    {"TMSK2 $C0", 711, 0, {}, {}, 0x1024, 0xC0, 1, {{0x1024, 0xC0}}, "", {}},
    {"TFLG2 $80", 711, 0, {{0x1025, 0xFF}}, {}, 0x1025, 0x80, 1, {{0x1025, 0x40}}, "", {}},
    {"PACTL $03", 711, 0, {}, {}, 0x1026, 0x03, 1, {{0x1026, 0x03}}, "", {}},
    {"PACTL $43", 711, 0, {}, {}, 0x1026, 0x43, 0, {{0x1026, 0x43}},
     "Simulation currently does not support Pulse Accumulator", {}},
    {"PACTL $04", 711, 0, {}, {}, 0x1026, 0x04, 0, {{0x1026, 0x04}},
     "PACTL bit 2 doesn't exist", {}},
    {"PACTL $08 on the A1", 11, 0, {}, {}, 0x1026, 0x08, 0, {{0x1026, 0x08}},
     "PACTL bits 3,2 don't exist", {}},
    {"PACNT 0", 711, 0, {{0x1027, 0x12}}, {}, 0x1027, 0x00, 1, {{0x1027, 0x00}}, "", {}},
    {"PACNT 1", 711, 0, {{0x1027, 0x12}}, {}, 0x1027, 0x01, 0, {{0x1027, 0x12}},
     "Simulation currently does not support Pulse Accumulator", {}},
    {"CFORC", 711, 0, {}, {}, 0x100B, 0x80, 0, {{0x100B, 0x00}},
     "MC68HC11 CFORC simulation is not supported", {}},
    {"OC1M", 711, 0, {}, {}, 0x100C, 0xFF, 0, {{0x100C, 0xF8}},
     "MC68HC11 OC1M bits 2,1,0 don't exist", {}},
    {"OC1D", 711, 0, {}, {}, 0x100D, 0xF0, 1, {{0x100D, 0xF0}}, "", {}},
    {"OC1D low bits", 711, 0, {}, {}, 0x100D, 0x01, 0, {{0x100D, 0x00}},
     "MC68HC11 OC1D bits 2,1,0 don't exist", {}},
    {"TCTL2 $C1", 711, 0, {}, {}, 0x1021, 0xC1, 0, {{0x1021, 0x01}},
     "MC68HC11 TCTL2 bits 7,6 don't exist", {}},
    {"TCTL2 $C1 on the D3", 611, 0, {}, {}, 0x0021, 0xC1, 0, {{0x0021, 0x01}},
     "MC68HC711D3 TCTL2 bits 7,6 don't exist", {}},
    {"TOC2 high alone", 711, 0, {}, {}, 0x1018, 0x12, 1, {{0x1018, 0x12}}, "", {}},
};

// Several writes appear twice, with the halt option on and off. With it on, an unsupported bit
// refuses the write and the register stays $00. With it off the write is accepted, either as given
// (BAUD $80) or reduced to what is supported (SCCR1 $10 to $00, OPTION $93 to $80). SCSR and ADR1
// refuse writes even with the option off. ADCTL $92 is stored as $12 because the write clears CCF,
// bit 7.
const RegisterCase kSciAtdCases[] = {
    {"BAUD $30", 711, 1, {}, {}, 0x102B, 0x30, 1, {{0x102B, 0x30}}, "", {}},
    {"BAUD $80 refused", 711, 1, {}, {}, 0x102B, 0x80, 0, {{0x102B, 0x00}},
     "MC68HC11 BAUD bits 7,6,3 are not implemented", {}},
    {"BAUD $80 stored", 711, 0, {}, {}, 0x102B, 0x80, 1, {{0x102B, 0x80}}, "", {}},
    {"SCCR1 $10 refused", 711, 1, {}, {}, 0x102C, 0x10, 0, {{0x102C, 0x00}},
     "Only SCCR1=0 mode implemented", {}},
    {"SCCR1 $10 stored as 0", 711, 0, {}, {}, 0x102C, 0x10, 1, {{0x102C, 0x00}}, "", {}},
    {"SCCR2 $2C", 711, 1, {}, {}, 0x102D, 0x2C, 1, {{0x102D, 0x2C}}, "", {}},
    {"SCCR2 $4C refused", 711, 1, {}, {}, 0x102D, 0x4C, 0, {{0x102D, 0x00}},
     "6811 TCIE, ILIE, RWU, SBK not implemented", {}},
    {"SCCR2 $4C stored", 711, 0, {}, {}, 0x102D, 0x4C, 1, {{0x102D, 0x4C}}, "", {}},
    {"SCSR read only", 711, 0, {{0x102E, 0xC0}}, {}, 0x102E, 0x00, 0, {{0x102E, 0xC0}},
     "6811 SCSR is read only", {}},
    {"ADCTL clears CCF", 711, 1, {}, {}, 0x1030, 0x92, 1, {{0x1030, 0x12}}, "", {}},
    {"ADCTL scan refused", 711, 1, {}, {}, 0x1030, 0x20, 0, {{0x1030, 0x00}},
     "MC68HC11 ATDCTL scan mode not implemented", {}},
    {"ADCTL scan as one sequence", 711, 0, {}, {}, 0x1030, 0x20, 1, {{0x1030, 0x20}}, "", {}},
    {"ADR1 read only", 711, 0, {{0x1031, 0x77}}, {}, 0x1031, 0x00, 0, {{0x1031, 0x77}},
     "MC68HC11 ADR's are read only", {}},
    {"OPTION $93 stored as ADPU", 711, 0, {}, {}, 0x1039, 0x93, 1, {{0x1039, 0x80}}, "", {}},
    {"OPTION $93 refused", 711, 1, {}, {}, 0x1039, 0x93, 0, {{0x1039, 0x00}},
     "MC68HC11 OPTION bits 6-0 are not implemented", {}},
    {"no A/D on the D3", 611, 1, {}, {}, 0x0030, 0x10, 0, {{0x0030, 0x00}},
     "Write to unimplemented I/O port 0x0030.\n", {}},
};

// GoogleTest builds one fixture object per test, not per table row, so Run selects the part again
// for each case.
class Hc11RegisterTest : public RegisterTest {
 protected:
  // Plays one case in a fixed order: select the part, prepare the registers, forget what the
  // preparation reported, do the write, then compare.
  void Run(const RegisterCase& c) {
    SCOPED_TRACE(c.name);
    Select(c.code, c.haltOnUnimplementedIo);
    // Raw values go in before the earlier CPU writes, because the handlers act on what the
    // registers already hold, such as a direction register that masks a port.
    for (const auto& [address, value] : c.before) WriteIO(address, value);
    for (const auto& [address, value] : c.earlier) Write(address, value);
    // Preparatory writes can leave error text and notifications of their own; clearing both makes
    // the later checks speak only of the write under test.
    ClearSimError();
    io.hints.clear();
    EXPECT_EQ(Write(c.address, c.value), c.accepted);
    EXPECT_EQ(GetSimError(), c.error);
    for (const auto& [address, value] : c.stored) {
      EXPECT_EQ(ReadIO(address), value) << std::hex << address;
    }
    // The comparison covers order and repeats: the DDRC case expects $1003 twice.
    EXPECT_EQ(io.hints, c.hints);
  }
};

// Run uses EXPECT checks only, so one failed case does not stop the rest of its table; the trace
// names the case.
TEST_F(Hc11RegisterTest, Ports) {
  for (const RegisterCase& c : kPortCases) Run(c);
}
TEST_F(Hc11RegisterTest, Timer) {
  for (const RegisterCase& c : kTimerCases) Run(c);
}
TEST_F(Hc11RegisterTest, SciAtdOption) {
  for (const RegisterCase& c : kSciAtdCases) Run(c);
}

// STAF is cleared by a PIOC read that sees it followed by a PORTCL read.
TEST_F(Hc11RegisterTest, StrobeFlagReadSequence) {
  Select(711);
  // Puts STAF and STAI (bits 7 and 6) and the request in place directly, without an edge on the
  // strobe pin.
  auto raise = [] {
    WriteIO(0x1002, 0xC0);
    Engine().interrupts.irqRequest = 1;
    UpdateInterruptPending();
  };
  raise();
  Read(0x1005);  // without the PIOC read: nothing
  EXPECT_EQ(ReadIO(0x1002), 0xC0);
  EXPECT_EQ(Engine().interrupts.irqRequest, 1u);
  // This pair clears the flag: the first read sees STAF set, the second drops it, so $C0 becomes
  // $40 with STAI kept and the request withdrawn.
  Read(0x1002);
  Read(0x1005);
  EXPECT_EQ(ReadIO(0x1002), 0x40);
  EXPECT_EQ(Engine().interrupts.irqRequest, 0u);

  raise();
  Read(0x1002);         // sees STAF
  Write(0x1002, 0x40);  // keeps STAI, clears STAF
  Read(0x1002);         // cancels the earlier read
  // STAF comes back behind the handler's back. The last PIOC read saw it clear, so the PORTCL read
  // below must leave it set. The request is still the one from raise, since writing $40 with STAI
  // set did not withdraw it.
  WriteIO(0x1002, 0xC0);
  Read(0x1005);
  EXPECT_EQ(ReadIO(0x1002), 0xC0);
  EXPECT_EQ(Engine().interrupts.irqRequest, 1u);
}

// Both $50 and $10 are refused, but they differ in STAI, bit 6. With it set the waiting request
// stays; with it clear the request goes although the write is turned down.
TEST_F(Hc11RegisterTest, PiocRefusalsStillClearTheRequestWhenStaiIsClear) {
  Select(711);
  Engine().interrupts.irqRequest = 1;
  EXPECT_EQ(Write(0x1002, 0x50), 0u);
  EXPECT_EQ(Engine().interrupts.irqRequest, 1u);
  EXPECT_EQ(Write(0x1002, 0x10), 0u);
  EXPECT_EQ(Engine().interrupts.irqRequest, 0u);
  // STAF follows the written bit here: $80 sets it and $00 clears it, unlike the timer flags,
  // which clear on a one.
  EXPECT_EQ(Write(0x1002, 0x80), 1u);
  EXPECT_EQ(ReadIO(0x1002), 0x80);
  EXPECT_EQ(Write(0x1002, 0x00), 1u);
  EXPECT_EQ(ReadIO(0x1002), 0x00);
}

// A 16-bit count read as two bytes could mix two moments. Reading the high byte $12 holds the low
// byte $34, so the pair gives $1234 even though the raw low byte has become $99. The bytes are
// planted with WriteIO because a CPU write to TCNT is refused.
TEST_F(Hc11RegisterTest, TcntHighByteLatchesTheLowByte) {
  Select(711);
  WriteIO(0x100E, 0x12);
  WriteIO(0x100F, 0x34);
  EXPECT_EQ(Read(0x100F), 0x34);  // nothing latched: the current byte
  EXPECT_EQ(Read(0x100E), 0x12);
  WriteIO(0x100F, 0x99);          // the counter moves on
  EXPECT_EQ(Read(0x100F), 0x34);  // the latched byte, however much later
  EXPECT_EQ(Read(0x100F), 0x99);  // and only once
}

// The compare value changes only when the low byte arrives. After $12 alone it is still 0, not
// $1200, so a program writing the high byte first never compares with a half-written number.
TEST_F(Hc11RegisterTest, OutputCompareTakesItsValueAtTheLowByte) {
  Select(711);
  Write(0x1018, 0x12);
  EXPECT_EQ(GetOutputCompareValue(2), 0u);
  Write(0x1019, 0x34);
  EXPECT_EQ(GetOutputCompareValue(2), 0x1234u);
  const auto& oc = Engine().timerChannels.outputCompare;
  // Completing the value also leaves the channel enabled, which other tests here use to switch
  // channels on.
  EXPECT_EQ(oc[2].enabled, 1u);
  // OC1 moves port A only through OC1M and OC1D.
  Write(0x1017, 0x00);
  EXPECT_EQ(oc[1].omMask, 0);
  EXPECT_EQ(oc[1].olMask, 0);
}

TEST_F(Hc11RegisterTest, MaskAndFlagWritesWithdrawRequests) {
  Select(711);
  // Low-byte writes at $1017, $1019, $101B, $101D and $101F enable the five output compares.
  for (std::uint32_t low = 0x1017; low <= 0x101F; low += 2) Write(low, 0x00);
  Write(0x1021, 0x3F);  // the three input captures
  auto& irq = Engine().interrupts;
  // Requests are planted directly, so the test needs no compare match or captured edge.
  for (std::uint32_t ch = 1; ch <= 5; ++ch) irq.ocRequest[ch] = 1;
  for (std::uint32_t ch = 1; ch <= 3; ++ch) irq.icRequest[ch] = 1;
  // Bit 6 of TFLG1 belongs to output compare 2, so clearing it withdraws that request and leaves
  // channel 1 waiting.
  Write(0x1023, 0x40);
  EXPECT_EQ(irq.ocRequest[2], 0u);
  EXPECT_EQ(irq.ocRequest[1], 1u);
  // A mask of zero withdraws what is left in all eight channels, although their flags were not
  // written.
  Write(0x1022, 0x00);
  for (std::uint32_t ch = 1; ch <= 5; ++ch) EXPECT_EQ(irq.ocRequest[ch], 0u) << ch;
  for (std::uint32_t ch = 1; ch <= 3; ++ch) EXPECT_EQ(irq.icRequest[ch], 0u) << ch;
  // Setting a mask bit while its flag is set raises nothing.
  WriteIO(0x1023, 0x40);
  Write(0x1022, 0x40);
  EXPECT_EQ(irq.ocRequest[2], 0u);
}

// TCTL2 holds two bits per capture: 5-4 for channel 1, 3-2 for channel 2, 1-0 for channel 3.
// Starting from $3F makes the disabling visible: $C1 is refused for its top bits, yet its low six
// bits, $01, still take effect and leave only channel 3 enabled.
TEST_F(Hc11RegisterTest, Tctl2EnablesTheCapturesItsBitsName) {
  Select(711);
  Write(0x1021, 0x3F);
  Write(0x1021, 0xC1);
  const auto& ic = Engine().timerChannels.inputCapture;
  EXPECT_EQ(ic[1].enabled, 0u);
  EXPECT_EQ(ic[2].enabled, 0u);
  EXPECT_EQ(ic[3].enabled, 1u);
  EXPECT_EQ(ic[3].edgeAMask, 0x01);
}

TEST_F(Hc11RegisterTest, PrescalerAndOverflowFromTmsk2) {
  Select(711);
  Write(0x1024, 0x03);
  EXPECT_EQ(GetTimerPrescaler(), 3u);
  // The refused $04 still reaches the prescaler: its bits 1-0 are zero, so the setting falls from
  // 3 to 0.
  Write(0x1024, 0x04);
  EXPECT_EQ(GetTimerPrescaler(), 0u);
  Write(0x1024, 0x80);
  EXPECT_EQ(Engine().interrupts.timerOverflowEnabled, 1u);
  Engine().interrupts.timerOverflowRequest = 1;
  // Writing a one to the overflow flag in TFLG2 also withdraws the request planted above.
  Write(0x1025, 0x80);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 0u);
}

// The low two bits of PACTL scale the period as 8192 shifted left: 3 gives 65536 cycles, 0 gives
// 8192. The next event is counted from the moment of the write.
TEST_F(Hc11RegisterTest, RtiStaysOffUntilTmsk2OrPactlAndEachWriteRestartsIt) {
  Select(711);
  EXPECT_EQ(IsRtiEnabled(), 0u);
  Write(0x1026, 0x03);
  EXPECT_EQ(IsRtiEnabled(), 1u);
  EXPECT_EQ(GetRtiPeriodCycles(), 65536u);
  EXPECT_EQ(GetRtiNextEventCycle(), GetCycleCounter() + 65536u);
  // Moving on 100 cycles tells a restart from a schedule left alone: without one, the next event
  // would be only 65436 cycles away.
  Hc11AddCycles(100);
  Write(0x1024, 0x40);
  EXPECT_EQ(GetRtiNextEventCycle(), GetCycleCounter() + 65536u);
  Write(0x1026, 0x00);
  EXPECT_EQ(GetRtiPeriodCycles(), 8192u);
}

// The 20000 cycles before the TMSK2 write span more than two periods of 8192, yet RTIF stays clear
// because the RTI is off. After the write the flag must be absent at 8191 cycles and present at
// 8192.
TEST_F(Hc11RegisterTest, RtifIsSetOnePeriodAfterTmsk2AndNotBefore) {
  Select(711);
  Hc11AddCycles(20000);
  EXPECT_EQ(ReadIO(0x1025) & 0x40, 0);
  Write(0x1024, 0x40);
  Hc11AddCycles(8191);
  EXPECT_EQ(ReadIO(0x1025) & 0x40, 0);
  Hc11AddCycles(1);
  EXPECT_EQ(ReadIO(0x1025) & 0x40, 0x40);
  // RTII was set by the $40 above, so the flag comes with a request and its vector address.
  EXPECT_EQ(Engine().interrupts.rtiRequest, 1u);
  EXPECT_EQ(Engine().interrupts.rtiVector, 0xFFF0u);
}

// Masking the RTI withdraws a request that is waiting.
TEST_F(Hc11RegisterTest, ClearingRtiiWithdrawsAPendingRequest) {
  Select(711);
  Write(0x1024, 0x40);
  Engine().interrupts.rtiRequest = 1;
  // Brings the pending state up to date with the planted request, so the last check depends on the
  // TMSK2 write refreshing it.
  UpdateInterruptPending();
  Write(0x1024, 0x00);
  EXPECT_EQ(Engine().interrupts.rtiRequest, 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

// A bit lasts 16 cycles times the prescaler in BAUD bits 5-4 times a power of two from bits 2-0:
// $30 gives 16*13=208, $33 gives 16*13*8=1664 and $00 gives 16.
TEST_F(Hc11RegisterTest, SciBitTimeAndEnables) {
  const struct {
    std::uint8_t baud;
    std::uint32_t cycles;
  } rates[] = {{0x30, 208}, {0x33, 1664}, {0x00, 16}};
  Select(711, 1);
  // Before BAUD is written the bit time is 64 cycles, which is not what writing $00 gives.
  EXPECT_EQ(GetSciBitCycles(), 64u);
  for (const auto& r : rates) {
    Write(0x102B, r.baud);
    EXPECT_EQ(GetSciBitCycles(), r.cycles) << int(r.baud);
  }
  Write(0x102B, 0x30);
  Write(0x102B, 0x80);  // refused: the bit time stays
  EXPECT_EQ(GetSciBitCycles(), 208u);
  const auto& sci = Engine().sci;
  // $0C sets the transmitter and receiver enables, bits 3 and 2; $2C adds bit 5, the receive
  // interrupt.
  Write(0x102D, 0x0C);
  EXPECT_EQ(sci.receiverEnabled != 0, true);
  EXPECT_EQ(sci.transmitterEnabled != 0, true);
  EXPECT_EQ(sci.receiveInterruptEnabled, 0u);
  Write(0x102D, 0x2C);
  EXPECT_NE(sci.receiveInterruptEnabled, 0u);
  Write(0x102D, 0x00);
  EXPECT_EQ(sci.receiverEnabled, 0u);
  EXPECT_EQ(sci.transmitterEnabled, 0u);
  Write(0x102D, 0x4C);  // refused with the option on: nothing configured
  EXPECT_EQ(sci.receiverEnabled, 0u);
  // The same $4C with the option off is accepted and turns the receiver on. Its bit 6 is not the
  // receive interrupt enable, so that stays off.
  Select(711, 0);
  Write(0x102D, 0x4C);
  EXPECT_NE(Engine().sci.receiverEnabled, 0u);
  EXPECT_EQ(Engine().sci.receiveInterruptEnabled, 0u);
}

// ADCTL $10 is written twice, before and after OPTION sets ADPU, bit 7. The first write leaves the
// converter idle; once ADPU is set the same value starts it.
TEST_F(Hc11RegisterTest, AdctlStartsAConversionOnlyWithAdpu) {
  Select(711);
  Write(0x1030, 0x10);
  EXPECT_EQ(Engine().atd.conversionActive, 0u);
  Write(0x1039, 0x80);
  Write(0x1030, 0x10);
  EXPECT_EQ(Engine().atd.conversionActive, 1u);
}

}  // namespace
