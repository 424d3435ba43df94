/*
 * Reports edges on input pins to the engine and checks the register flags and interrupt requests
 * that follow. A test picks a derivative, writes its enable and edge-select registers, then passes
 * a pin change to InputPinChanged; the outcome is read back from I/O registers, from the requests
 * in Engine().interrupts and from IsInterruptPending. Flag and request are separate results: an
 * edge can set a flag without asking for an interrupt. The derivative decides what an address
 * means, so it is set before the registers are written and the edge is driven.
 */
#include "engine/pin_interrupts.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/timer_channels.h"

namespace {

class PinInterruptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    SetIORange(0x0000, 0x03FF);
  }
  // Drives a pin as a device does: raw write of the port byte, then the edge.
  static void Drive(std::uint32_t port, std::uint8_t mask, bool high) {
    const std::uint8_t old = ReadIO(port);
    // Only the bits in mask move and the rest of the port keeps its level: lowering mask 0x04 on
    // 0xFF gives 0xFB.
    const auto value = static_cast<std::uint8_t>(high ? old | mask : old & ~mask);
    PokeByte(port, value);
    InputPinChanged(port, value, mask);
  }
  static const InterruptsState& Irq() { return Engine().interrupts; }
};

// --- MC68HC812A4 key wake-up --------------------------------------------------------------------

struct Hc812Case {
  const char* name;
  // These are register addresses, not contents. A zero polarity address means that the port has no
  // such register, and the test then skips that write.
  std::uint32_t port, flags, enables, polarity;  // polarity 0: none
  std::uint8_t polarityValue;
  std::uint8_t enableValue;
  bool high;
  std::uint8_t expectedFlags;
  // Index of the port in the key wake-up arrays: 0 for D, 1 for H and 2 for J.
  std::uint32_t group;
  bool expectRequest;
  // Compared only when a request is expected, so the other rows leave it 0.
  std::uint32_t vector;
};

TEST_F(PinInterruptsTest, Mc68hc812a4KeyWakeupEdges) {
  const Hc812Case cases[] = {
      {"D rising: nothing", 0x0005, 0x0021, 0x0020, 0, 0, 0x04, true, 0x00, 0, false, 0},
      {"D falling, disabled: flag", 0x0005, 0x0021, 0x0020, 0, 0, 0x00, false, 0x04, 0, false, 0},
      {"D falling, enabled", 0x0005, 0x0021, 0x0020, 0, 0, 0x04, false, 0x04, 0, true, 0xFFF2},
      {"H falling, enabled", 0x0024, 0x0027, 0x0026, 0, 0, 0x04, false, 0x04, 1, true, 0xFFCE},
      {"J KPOLJ set, rising", 0x0028, 0x002B, 0x002A, 0x002C, 0x04, 0x04, true, 0x04, 2, true,
       0xFFD0},
      {"J KPOLJ set, falling", 0x0028, 0x002B, 0x002A, 0x002C, 0x04, 0x04, false, 0x00, 2, false,
       0},
      {"J KPOLJ clear, falling", 0x0028, 0x002B, 0x002A, 0x002C, 0x00, 0x04, false, 0x04, 2, true,
       0xFFD0},
  };
  for (const Hc812Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngineState();
    SetIORange(0x0000, 0x03FF);
    SetMicrocomputer(kMc68hc812a4);
    WriteIO(c.enables, c.enableValue);
    if (c.polarity) WriteIO(c.polarity, c.polarityValue);
    // The port starts at the opposite level, so that Drive makes a real edge: 0x00 to 0x04 when
    // rising, 0xFF to 0xFB when falling.
    WriteIO(c.port, c.high ? 0x00 : 0xFF);
    Drive(c.port, 0x04, c.high);
    EXPECT_EQ(ReadIO(c.flags), c.expectedFlags);
    // Mask 0x04 is bit 2, hence pin index 2.
    EXPECT_EQ(Irq().keyWakeupRequest[c.group][2], c.expectRequest ? 1u : 0u);
    EXPECT_EQ(Irq().keyWakeupPending[c.group], c.expectRequest ? 1u : 0u);
    EXPECT_EQ(IsInterruptPending(), c.expectRequest ? 1u : 0u);
    if (c.expectRequest) { EXPECT_EQ(Irq().keyWakeupVector[c.group], c.vector); }
  }
}

TEST_F(PinInterruptsTest, ClearKeyWakeupWithdrawsThePinsWritten) {
  SetMicrocomputer(kMc68hc812a4);
  WriteIO(0x0020, 0xFF);
  WriteIO(0x0005, 0xFF);
  // The mask has eight bits, so shifting 0x80 left leaves 0 and ends the loop after eight pins.
  // The pins stay low, and the port goes from 0xFF to 0x00 step by step.
  for (std::uint8_t mask = 1; mask != 0; mask <<= 1) Drive(0x0005, mask, false);
  ASSERT_EQ(ReadIO(0x0021), 0xFF);
  // 0x81 names pins 7 and 0. Pin 1 still asks afterwards, so the interrupt as a whole must stay
  // pending.
  ClearKeyWakeupD(0x81);
  EXPECT_EQ(Irq().keyWakeupRequest[0][0], 0u);
  EXPECT_EQ(Irq().keyWakeupRequest[0][7], 0u);
  EXPECT_EQ(Irq().keyWakeupRequest[0][1], 1u);
  EXPECT_EQ(IsInterruptPending(), 1u);
  ClearKeyWakeupD(0x00);
  EXPECT_EQ(Irq().keyWakeupRequest[0][1], 1u);
  // The group stops being pending only when its last request is withdrawn.
  ClearKeyWakeupD(0xFF);
  EXPECT_EQ(Irq().keyWakeupPending[0], 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

// --- MC9S12DP512 key wake-up --------------------------------------------------------------------

TEST_F(PinInterruptsTest, Mc9s12dp512PolarityAndDirection) {
  struct Case {
    const char* name;
    std::uint32_t port;
    // A direction bit of 1 makes the pin an output, whose edges do not count: 0x02 silences pin 1,
    // while 0xFD leaves it as the one input. A polarity bit of 1 selects the rising edge, 0 the
    // falling one.
    std::uint8_t direction, polarity;
    bool high;
    std::uint8_t expectedFlags;
    std::uint32_t group;
    std::uint32_t vector;
  };
  const Case cases[] = {
      {"P falling selected, falls", 0x0258, 0x00, 0x00, false, 0x02, 3, 0xFF8E},
      {"P falling selected, rises", 0x0258, 0x00, 0x00, true, 0x00, 3, 0},
      {"P rising selected, rises", 0x0258, 0x00, 0x02, true, 0x02, 3, 0xFF8E},
      {"H output pin ignored", 0x0260, 0x02, 0x00, false, 0x00, 1, 0},
      {"H input falls", 0x0260, 0xFD, 0x00, false, 0x02, 1, 0xFFCC},
      {"J pin 1 falls", 0x0268, 0x00, 0x00, false, 0x02, 2, 0xFFCE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngineState();
    SetIORange(0x0000, 0x03FF);
    SetMicrocomputer(kMc9s12dp512);
    // The registers lie at fixed distances from the port: direction +2, polarity +5, enable +6 and
    // flags +7. For port 0x0258 the flags are thus read at 0x025F.
    WriteIO(c.port + 2, c.direction);
    WriteIO(c.port + 5, c.polarity);
    WriteIO(c.port + 6, 0xFF);  // all enabled
    WriteIO(c.port, c.high ? 0x00 : 0xFF);
    Drive(c.port, 0x02, c.high);
    EXPECT_EQ(ReadIO(c.port + 7), c.expectedFlags);
    // With all pins enabled, a flag and a request go together in these cases.
    const bool request = c.expectedFlags != 0;
    EXPECT_EQ(Irq().keyWakeupRequest[c.group][1], request ? 1u : 0u);
    EXPECT_EQ(IsInterruptPending(), request ? 1u : 0u);
    if (request) { EXPECT_EQ(Irq().keyWakeupVector[c.group], c.vector); }
  }
}

// Port J pins 5 to 2 have no wake-up function: the flag is set, no request is raised.
TEST_F(PinInterruptsTest, Mc9s12dp512PortJPins5To2SetTheirFlagOnly) {
  SetMicrocomputer(kMc9s12dp512);
  // All enable bits are set, so a missing request cannot come from a disabled pin.
  WriteIO(0x026E, 0xFF);
  WriteIO(0x0268, 0xFF);
  for (std::uint8_t mask : {0x04, 0x08, 0x10, 0x20}) Drive(0x0268, mask, false);
  // 0x04, 0x08, 0x10 and 0x20 add up to 0x3C: each edge adds its flag and keeps the earlier ones.
  EXPECT_EQ(ReadIO(0x026F), 0x3C);
  EXPECT_EQ(Irq().keyWakeupPending[2], 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
  for (std::uint32_t pin = 0; pin < 8; ++pin) EXPECT_EQ(Irq().keyWakeupRequest[2][pin], 0u);
  // A mask holding a wake-up pin and another pin requests for the wake-up pin alone.
  PokeByte(0x0268, 0xFF);
  InputPinChanged(0x0268, 0x00, 0x09);
  EXPECT_EQ(Irq().keyWakeupRequest[2][0], 1u);
  EXPECT_EQ(Irq().keyWakeupRequest[2][3], 0u);
  EXPECT_EQ(IsInterruptPending(), 1u);
}

TEST_F(PinInterruptsTest, OtherDerivativesHaveNoKeyWakeup) {
  SetMicrocomputer(kMc9s12c32);
  WriteIO(0x026E, 0xFF);
  WriteIO(0x0268, 0xFF);
  // Under kMc9s12dp512 a falling edge on this pin raises a request; here not even the flag may
  // appear.
  Drive(0x0268, 0x01, false);
  EXPECT_EQ(ReadIO(0x026F), 0);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

// --- Input captures -----------------------------------------------------------------------------

TEST_F(PinInterruptsTest, InputCaptureEdges) {
  struct Case {
    // 0x04 captures rising edges, 0x08 falling edges and 0x0C both; each setting is tried with
    // both edges.
    std::uint8_t edges;  // EDG1B:EDG1A in bits 3:2 of TCTL4
    bool high;
    bool captures;
  };
  const Case cases[] = {
      {0x04, true, true},  {0x04, false, false}, {0x08, false, true},
      {0x08, true, false}, {0x0C, true, true},   {0x0C, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.edges} << (c.high ? " rising" : " falling"));
    ResetEngineState();
    SetIORange(0x0000, 0x03FF);
    SetMicrocomputer(kMc68hc812a4);
    WriteIO(0x008B, c.edges);
    WriteIO(0x008C, 0x02);
    // The counter reads 0x1234, high byte first. A capture copies it to 0x0092 and 0x0093, and an
    // edge that is not selected leaves both at 0.
    WriteIO(0x0084, 0x12);
    WriteIO(0x0085, 0x34);
    WriteIO(0x00AE, c.high ? 0x00 : 0xFF);
    SetupInputCapture(1, 1,
                      {.counterRegister = 0x0084,
                       .captureRegister = 0x0092,
                       .edgeRegister = 0x008B,
                       .edgeBMask = 0x08,
                       .edgeAMask = 0x04,
                       .flagRegister = 0x008E,
                       .flagMask = 0x02,
                       .enableRegister = 0x008C,
                       .enableMask = 0x02,
                       .port = 0x00AE,
                       .pinMask = 0x02,
                       .vector = 0xFFEC});
    Drive(0x00AE, 0x02, c.high);
    EXPECT_EQ(ReadIO(0x0092), c.captures ? 0x12 : 0x00);
    EXPECT_EQ(ReadIO(0x0093), c.captures ? 0x34 : 0x00);
    EXPECT_EQ(ReadIO(0x008E), c.captures ? 0x02 : 0x00);
    EXPECT_EQ(Irq().icRequest[1], c.captures ? 1u : 0u);
    if (c.captures) { EXPECT_EQ(Irq().icVector[1], 0xFFECu); }
  }
}

TEST_F(PinInterruptsTest, CaptureNeedsTheExactPinOfItsPort) {
  SetMicrocomputer(kMc68hc812a4);
  WriteIO(0x008B, 0x0C);
  SetupInputCapture(1, 1,
                    {.counterRegister = 0x0084,
                     .captureRegister = 0x0092,
                     .edgeRegister = 0x008B,
                     .edgeBMask = 0x08,
                     .edgeAMask = 0x04,
                     .flagRegister = 0x008E,
                     .flagMask = 0x02,
                     .enableRegister = 0x008C,
                     .enableMask = 0x02,
                     .port = 0x00AE,
                     .pinMask = 0x02,
                     .vector = 0xFFEC});
  // The mask must equal the pin mask: 0x03 contains pin 0x02 but is not equal to it, so nothing is
  // captured although both edges are selected.
  InputPinChanged(0x00AE, 0xFF, 0x03);  // two pins at once
  InputPinChanged(0x0001, 0xFF, 0x02);  // another port
  EXPECT_EQ(ReadIO(0x008E), 0);
  // Nothing was requested, and clearing must cope with that without leaving an interrupt pending.
  ClearIcRequest(0x02, 1);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

TEST_F(PinInterruptsTest, Mc68hc05c8IedgeSelectsOneEdge) {
  SetMicrocomputer(kMc68hc05c8);
  for (const bool rising : {true, false}) {
    WriteIO(0x0012, rising ? 0x02 : 0x00);  // IEDG
    // The machine is not reset between the two passes, so the flag of the first one is removed
    // here; otherwise the second would find 0x80 before any edge.
    WriteIO(0x0013, 0);
    // No edgeBMask is given: a single bit chooses the edge here, set for rising and clear for
    // falling.
    SetupInputCapture(1, 0,
                      {.counterRegister = 0x0018,
                       .captureRegister = 0x0014,
                       .edgeRegister = 0x0012,
                       .edgeAMask = 0x02,
                       .flagRegister = 0x0013,
                       .flagMask = 0x80,
                       .enableRegister = 0x0012,
                       .enableMask = 0x80,
                       .port = 0x0001,
                       .pinMask = 0x01,
                       .vector = 0x1FF6});
    WriteIO(0x0001, rising ? 0x01 : 0x00);
    InputPinChanged(0x0001, rising ? 0x00 : 0x01, 0x01);  // the other edge: nothing
    EXPECT_EQ(ReadIO(0x0013), 0) << rising;
    // The port already holds this level, yet the capture happens: the direction of the edge comes
    // from the value passed in, not from a comparison with the stored byte.
    InputPinChanged(0x0001, rising ? 0x01 : 0x00, 0x01);
    EXPECT_EQ(ReadIO(0x0013), 0x80) << rising;
  }
}

// --- 6811 strobe A ------------------------------------------------------------------------------

TEST_F(PinInterruptsTest, StrobeALatchesPortCAndRequestsWithStai) {
  struct Case {
    std::uint32_t code, block;
    // Bit 0x02 selects the rising edge and, when clear, the falling one; bit 0x40 lets the edge
    // request an IRQ. The edge itself sets bit 0x80.
    std::uint8_t pioc;
    bool high;
    bool active;
    bool irq;
  };
  const Case cases[] = {
      {11, 0x1000, 0x00, false, true, false}, {11, 0x1000, 0x00, true, false, false},
      {11, 0x1000, 0x02, true, true, false},  {11, 0x1000, 0x40, false, true, true},
      {211, 0x0000, 0x40, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " PIOC " << int{c.pioc} << " " << c.high);
    ResetEngineState();
    // The register block starts at 0x1000 or at 0x0000 depending on the case, so the I/O range
    // moves with it.
    SetIORange(c.block, c.block + 0x3F);
    SetMicrocomputer(c.code);
    WriteIO(c.block + 0x02, c.pioc);
    WriteIO(c.block + 0x03, 0x5A);
    // Strobe A is reported as bit 0 of an address of its own, block + 0x38. The selected edge
    // copies port C at +0x03 to the latch at +0x05.
    InputPinChanged(c.block + 0x38, c.high ? 1 : 0, 0x01);
    EXPECT_EQ(ReadIO(c.block + 0x02) & 0x80, c.active ? 0x80 : 0x00);
    EXPECT_EQ(ReadIO(c.block + 0x05), c.active ? 0x5A : 0x00);
    EXPECT_EQ(Irq().irqRequest, c.irq ? 1u : 0u);
  }
  // The last case left its request raised, so this clear has something to withdraw.
  ClearIrqRequest();
  EXPECT_EQ(Irq().irqRequest, 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

}  // namespace
