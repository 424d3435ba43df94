// A CPU12 program toggles PT0 from the channel 0 output-compare interrupt; the pin's edges must
// land on the cycles that the instruction and interrupt timings give.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cpu12/cpu12_reset.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/document_registry.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

// Made with the GNU assembler of binutils-m68hc1x:
//   m68hc11-as -m68hc12 -o oc_toggle.o oc_toggle.s
//   m68hc11-ld -m m68hc12elf -Ttext 0 -o oc_toggle.elf oc_toggle.o
//   m68hc11-objcopy -O srec oc_toggle.elf oc_toggle.s19
// from this source (cycles per the CPU12 reference manual on the right):
//   PORTT = 0xAE, DDRT = 0xAF, TIOS = 0x80, TSCR = 0x86, TMSK1 = 0x8C, TFLG1 = 0x8E, TC0 = 0x90
//           .org 0xF000
//   start:  lds   #0x0C00     ; 2
//           ldaa  #0x01       ; 1
//           staa  *DDRT       ; 2   PT0 output
//           ldaa  #0x01       ; 1
//           staa  *TIOS       ; 2   channel 0 compares
//           ldaa  #0x80       ; 1
//           staa  *TSCR       ; 2   TEN
//           ldaa  #0x01       ; 1
//           staa  *TMSK1      ; 2   C0I
//           ldd   #1000       ; 2
//           std   *TC0        ; 2
//           cli               ; 1
//   loop:   bra   loop        ; 3
//   isr:    ldaa  #0x01       ; 1
//           staa  *TFLG1      ; 2   clear C0F
//           ldaa  *PORTT      ; 3
//           eora  #0x01       ; 1
//           staa  *PORTT      ; 2   the edge
//           ldd   *TC0        ; 3
//           addd  #1200       ; 2
//           std   *TC0        ; 2
//           rti               ; 8
//           .org 0xFFEE
//           .word isr
//           .org 0xFFFE
//           .word start
constexpr std::uint8_t kProgram[] = {
    0xCF, 0x0C, 0x00, 0x86, 0x01, 0x5A, 0xAF, 0x86, 0x01, 0x5A, 0x80, 0x86, 0x80, 0x5A, 0x86, 0x86,
    0x01, 0x5A, 0x8C, 0xCC, 0x03, 0xE8, 0x5C, 0x90, 0x10, 0xEF, 0x20, 0xFE, 0x86, 0x01, 0x5A, 0x8E,
    0x96, 0xAE, 0x88, 0x01, 0x5A, 0xAE, 0xDC, 0x90, 0xC3, 0x04, 0xB0, 0x5C, 0x90, 0x0B};
constexpr std::uint32_t kProgramStart = 0xF000;
constexpr std::uint32_t kIsr = 0xF01C;
constexpr std::uint32_t kPortT = 0x00AE;

// Records the cycle and the pins of every redraw of port T.
struct PortTWatcher : platform::View {
  struct Edge {
    std::uint32_t cycle;
    std::uint8_t pins;
    bool operator==(const Edge&) const = default;
  };
  std::vector<Edge> updates;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    if (object && *object == kPortT) updates.push_back({GetCycleCounter(), ReadIO(kPortT)});
  }
};

std::ostream& operator<<(std::ostream& out, const PortTWatcher::Edge& edge) {
  return out << "{cycle " << edge.cycle << ", pins " << int{edge.pins} << "}";
}

TEST(OutputCompareProgram, PinEdgesLandOnTheTimedCycles) {
  cpu12test::SelectFresh(kMc68hc812a4);
  platform::Document ioDoc;
  PortTWatcher watcher;
  ioDoc.AddView(&watcher);
  RegisterIODoc(&ioDoc);

  for (std::uint32_t i = 0; i < sizeof kProgram; ++i) StoreEeprom(kProgramStart + i, kProgram[i]);
  StoreEeprom(0xFFEE, kIsr >> 8);
  StoreEeprom(0xFFEF, kIsr & 0xFF);
  StoreEeprom(0xFFFE, kProgramStart >> 8);
  StoreEeprom(0xFFFF, kProgramStart & 0xFF);
  ResetSimulation();
  Cpu12Reset();
  ASSERT_EQ(GetRegPC(), kProgramStart);

  while (GetCycleCounter() < 5000) {
    ExecuteInstruction();
    ASSERT_EQ(HasSimError(), 0u) << GetSimError() << " at PC " << std::hex << GetRegPC();
  }

  // Set-up: 19 cycles, the DDRT write ends at cycle 5. The loop's bra ends on cycle 19 + 3n, so
  // on 1000 exactly, when the counter reaches TC0. Entry 9 cycles, then 9 cycles of the handler
  // up to its PORTT write: the first edge at 1018. The handler and rti take 33 cycles from the
  // entry, a multiple of the loop's 3, so every later match at 1000 + 1200k is also met at the
  // end of a bra, and every edge comes 18 cycles after its match.
  const std::vector<PortTWatcher::Edge> expected = {
      {5, 0x00}, {1018, 0x01}, {2218, 0x00}, {3418, 0x01}, {4618, 0x00}};
  EXPECT_EQ(watcher.updates, expected);
  UnregisterIODoc(&ioDoc);
}

}  // namespace
