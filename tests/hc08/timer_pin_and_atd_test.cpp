// The MC68HC08AB32's timer pins and its A/D control register: a program that makes channel 0
// toggle, clear or set PTE4 run step by step, the pin changing in the instruction whose cycles
// hold the counter's match and in no other; each channel capturing the edges its bits select on
// its own port E pin and naming itself in its refusals; and one row per ADSCR refusal, in the
// order the register checks them, with the option for unimplemented I/O on and off.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/pin_interrupts.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "tests/hc08/support/hc08_machine.h"

namespace {

using hc08test::Bench;
using hc08test::Hc08Machine;

constexpr std::uint32_t kPorte = 0x08;
constexpr std::uint8_t kPte4 = 0x10;

struct CompareCase {
  const char* name;
  std::uint8_t tsc;   // prescaler select written first
  std::uint8_t tsc0;  // channel 0: output compare with ELS0B:ELS0A
  std::uint8_t ddre;  // port E directions before the run
  std::uint8_t porte;
  // Cycle of the first match and the cycles between matches (counter modulo 63, compare $20).
  std::uint32_t firstMatch, period;
  std::vector<std::uint8_t> levels;  // PTE4 after each match
};

// The program, at $8000 (cycles from the simulation reset, when the counter is 0):
//   mov #tsc,$20   TSC        0 -> 4
//   mov #$3F,$25   TMOD low   4 -> 8: modulo 63, the counter counts 0..62
//   mov #$20,$28   TCH0 low   8 -> 12
//   mov #tsc0,$26  TSC0      12 -> 16
//   bra *                    3 cycles each
// With the prescaler dividing by 1 the counter is the cycle count modulo 63, so it meets $20 at
// cycles 32 + 63k; dividing by 2 from cycle 4 it is 4 + (c - 4) / 2, which is $20 at cycle
// 60 and then every 126 cycles.
const CompareCase kCompares[] = {
    {"toggle", 0x00, 0x14, 0x00, 0x00, 32, 63, {0x10, 0x00, 0x10, 0x00}},
    {"toggle, counter divided by 2", 0x01, 0x14, 0x00, 0x00, 60, 126, {0x10, 0x00, 0x10}},
    {"set", 0x00, 0x1C, 0x00, 0x00, 32, 63, {0x10, 0x10, 0x10}},
    {"clear, the pin driven high before", 0x00, 0x18, 0x10, 0x10, 32, 63, {0x00, 0x00}},
};

TEST(Hc08OutputComparePin, Pte4ChangesInTheInstructionThatHoldsTheMatch) {
  for (const CompareCase& c : kCompares) {
    SCOPED_TRACE(c.name);
    Hc08Machine machine(Bench::kAB32);
    machine.Place(0x8000, {0x6E, c.tsc, 0x20, 0x6E, 0x3F, 0x25, 0x6E, 0x20, 0x28, 0x6E, c.tsc0,
                           0x26, 0x20, 0xFE});
    machine.SetRegisters("PC=$8000");
    WriteIO(0x0C, c.ddre);
    WriteIO(kPorte, c.porte);
    ASSERT_EQ(ReadIO(0x22), 0);
    ASSERT_EQ(ReadIO(0x23), 0);
    const std::uint32_t start = GetCycleCounter();
    const std::uint32_t lastMatch = c.firstMatch + c.period * (c.levels.size() - 1);
    std::uint8_t level = ReadIO(kPorte) & kPte4;
    std::size_t matches = 0;
    while (GetCycleCounter() - start <= lastMatch) {
      const std::uint32_t before = GetCycleCounter() - start;
      machine.Step();
      const std::uint32_t after = GetCycleCounter() - start;
      SCOPED_TRACE("cycles " + std::to_string(before) + " to " + std::to_string(after));
      // The matches whose cycle this instruction spent.
      while (matches < c.levels.size() && c.firstMatch + c.period * matches <= after) {
        ASSERT_GT(c.firstMatch + c.period * matches, before);
        level = c.levels[matches++];
      }
      EXPECT_EQ(ReadIO(kPorte) & kPte4, level);
    }
    EXPECT_EQ(matches, c.levels.size());
  }
}

struct EdgeCase {
  std::uint8_t els;  // ELSxB:ELSxA
  bool capturesRising, capturesFalling;
};

const EdgeCase kEdges[] = {{0x04, true, false}, {0x08, false, true}, {0x0C, true, true}};

TEST(Hc08TimerChannels, EachChannelCapturesTheEdgesOfItsOwnPortEPin) {
  for (std::uint32_t channel = 0; channel < 4; ++channel) {
    for (const EdgeCase& e : kEdges) {
      SCOPED_TRACE("channel " + std::to_string(channel) + " ELS " + std::to_string(e.els));
      Hc08Machine machine(Bench::kAB32);
      const std::uint32_t status = 0x26 + 3 * channel;
      const std::uint8_t pin = static_cast<std::uint8_t>(0x10 << channel);
      ASSERT_EQ(WriteByte(status, e.els), 1u);
      // The other three pins of the timer do not capture for this channel.
      const std::uint8_t others = static_cast<std::uint8_t>(0xF0 & ~pin);
      WriteIO(kPorte, others);
      InputPinChanged(kPorte, others, others);
      EXPECT_EQ(ReadIO(status) & 0x80, 0);
      Hc08AddCycles(0x100 + channel);
      WriteIO(kPorte, 0xF0);
      InputPinChanged(kPorte, 0xF0, pin);
      EXPECT_EQ((ReadIO(status) & 0x80) != 0, e.capturesRising);
      if (e.capturesRising) {
        EXPECT_EQ(ReadIO(status + 1) * 256 + ReadIO(status + 2), 0x100 + channel);
      }
      std::uint8_t read = 0;
      ReadByte(status, read);  // a read arms the flag for clearing
      ASSERT_EQ(WriteByte(status, e.els), 1u);
      Hc08AddCycles(0x10);
      WriteIO(kPorte, others);
      InputPinChanged(kPorte, others, pin);
      EXPECT_EQ((ReadIO(status) & 0x80) != 0, e.capturesFalling);
      if (e.capturesFalling) {
        EXPECT_EQ(ReadIO(status + 1) * 256 + ReadIO(status + 2), 0x110 + channel);
      }
    }
  }
}

TEST(Hc08TimerChannels, RefusalsNameTheChannel) {
  for (std::uint32_t channel = 0; channel < 4; ++channel) {
    SCOPED_TRACE(channel);
    Hc08Machine machine(Bench::kAB32);
    const std::uint32_t status = 0x26 + 3 * channel;
    const std::string digit = std::to_string(channel);
    WriteIO(status, 0x80);  // CHxF set and never read
    ClearSimError();
    EXPECT_EQ(WriteByte(status, 0x00), 0u);
    EXPECT_EQ(GetSimError(), "You are clearing CH" + digit + "F without ever reading it");
    for (const std::uint8_t value : {0x01, 0x02}) {
      ClearSimError();
      EXPECT_EQ(WriteByte(status, value), 0u);
      EXPECT_EQ(GetSimError(),
                "MC68HC08 timer does not support CH" + digit + "MAX or TOV" + digit);
    }
  }
}

struct AdscrCase {
  const char* name;
  std::uint8_t value;
  std::uint8_t adclk;
  std::uint32_t haltOnUnimplementedIo;
  std::uint32_t accepted;
  const char* message;
  std::uint8_t stored;  // ADSCR afterwards; $05 was there before
};

const AdscrCase kAdscr[] = {
    {"DMA", 0x80, 0x70, 1, 0, "MC68HC08 ADSCR DMA mode not implemented", 0x05},
    {"DMA before every other refusal", 0xF8, 0x00, 1, 0, "MC68HC08 ADSCR DMA mode not implemented",
     0x05},
    {"interrupt", 0x40, 0x70, 1, 0, "MC68HC08 ADSCR interrupt mode not implemented", 0x05},
    {"interrupt before scan and channel", 0x78, 0x70, 1, 0,
     "MC68HC08 ADSCR interrupt mode not implemented", 0x05},
    {"scan", 0x20, 0x70, 1, 0, "MC68HC08 ADSCR scan mode not implemented", 0x05},
    {"scan before the channel", 0x38, 0x00, 1, 0, "MC68HC08 ADSCR scan mode not implemented",
     0x05},
    {"channel bit 4", 0x10, 0x70, 1, 0, "MC68HC08 A/D conversion on illegal channel", 0x05},
    {"channel bit 3", 0x08, 0x70, 1, 0, "MC68HC08 A/D conversion on illegal channel", 0x05},
    {"channel before the clock", 0x18, 0x00, 1, 0, "MC68HC08 A/D conversion on illegal channel",
     0x05},
    {"clock not internal", 0x02, 0x60, 1, 0, "MC68HC08 A/D clock not internal, see ADCLK reg",
     0x05},
    {"a legal conversion", 0x02, 0x70, 1, 1, "", 0x02},
    {"without the option only the clock is checked", 0xF8, 0x80, 0, 1,
     "MC68HC08 A/D clock too slow", 0x78},
};

TEST(Hc08Adscr, RefusalsInTheirOrder) {
  for (const AdscrCase& c : kAdscr) {
    SCOPED_TRACE(c.name);
    Hc08Machine machine(Bench::kAB32);
    SetHaltOnUnimplementedIo(1);
    ASSERT_EQ(WriteByte(0x3A, c.adclk & 0xF0), 1u);
    WriteIO(0x38, 0x05);
    SetHaltOnUnimplementedIo(c.haltOnUnimplementedIo);
    ClearSimError();
    EXPECT_EQ(WriteByte(0x38, c.value), c.accepted);
    EXPECT_EQ(GetSimError(), c.message);
    EXPECT_EQ(ReadIO(0x38) & 0x7F, c.stored);
  }
}

}  // namespace
