// Named bus cycles: every memory access of a simulated instruction sets the cycle text that the
// cycle log prints and makes one CPU read or write at PC, SP or EAR. Addresses are reduced to
// 16 bits, so SP + 1 or EAR + 1 past $FFFF reaches $0000. A result is 1 when the access gave no
// error (a 16-bit cycle: both of its accesses); executors carry on either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/registers.h"

// The cycle texts; all 15 characters.
inline constexpr char kOperandFetchText[] = "Operand fetch  ";
inline constexpr char kNullCycleText[] = "Null Cycle     ";
inline constexpr char kDummyPcFetchText[] = "Dummy PC fetch ";
inline constexpr char kDummySpReadText[] = "Dummy SP read  ";
inline constexpr char kStackReadText[] = "Stack read     ";
inline constexpr char kStackReadMsbText[] = "Stack read msb ";
inline constexpr char kStackReadLsbText[] = "Stack read lsb ";
inline constexpr char kFetchUsingEarText[] = "Fetch using EAR";
inline constexpr char kFetchMsbAtEarText[] = "Fetch msb @ EAR";
inline constexpr char kFetchLsbAtEarText[] = "Fetch lsb @ EAR";
inline constexpr char kStoreUsingEarText[] = "Store using EAR";
inline constexpr char kStoreMsbAtEarText[] = "Store msb @ EAR";
inline constexpr char kStoreLsbAtEarText[] = "Store lsb @ EAR";
inline constexpr char kStackStoreText[] = "Stack store    ";
inline constexpr char kStackStoreLsbText[] = "Stack store lsb";
inline constexpr char kStackStoreMsbText[] = "Stack store msb";
// The opcode and prefix fetches of the step name their own cycles.
inline constexpr char kOpcodeFetchText[] = "Opcode fetch   ";
inline constexpr char kPage2OpFetchText[] = "Page2 op fetch ";
inline constexpr char kPage3OpFetchText[] = "Page3 op fetch ";
inline constexpr char kPage4OpFetchText[] = "Page4 op fetch ";
// What the cycle text holds until the first bus cycle.
inline constexpr char kCycleTextAtStart[] = "not defined?";

// The text is copied (at most 64 characters are kept).
void SetCycleText(std::string_view text);
// For a text that lives as long as the program (the constants above): kept by reference.
void SetConstantCycleText(std::string_view text);
std::string_view GetCycleText();

// Read at PC, then PC + 1 whatever the read gave.
inline std::uint32_t OperandFetch(std::uint8_t& value);
// Reads whose byte is dropped (at $1FFF, $FFFF, PC, SP). They pass the breakpoint test, call a
// register's read handler and are logged; whatever the read itself reported is discarded, but
// an error that an earlier cycle of the instruction left pending stays. Always 1.
std::uint32_t Hc05NullCycle();
std::uint32_t NullCycle();
std::uint32_t DummyPcFetch();
std::uint32_t DummySpRead();
std::uint32_t StackRead(std::uint8_t& value);
// High byte at SP, low byte at SP + 1.
std::uint32_t StackRead16(std::uint16_t& value);
inline std::uint32_t FetchUsingEar(std::uint8_t& value);
// The read of a read-modify-write: discards its own warning like the dummy cycles; the result
// is the read's, taken before the warning is discarded.
std::uint32_t FetchUsingEarQuiet(std::uint8_t& value);
// High byte at EAR, low byte at EAR + 1.
std::uint32_t Fetch16UsingEar(std::uint16_t& value);
inline std::uint32_t StoreUsingEar(std::uint8_t value);
// High byte at EAR, then low byte at EAR + 1 (made even when the first write was refused).
std::uint32_t Store16UsingEar(std::uint16_t value);
std::uint32_t StackStore(std::uint8_t value);
// Low byte at SP + 1 first, then high byte at SP. The caller moves SP.
std::uint32_t StackStore16(std::uint16_t value);

// --- The most frequent cycles, inline: every instruction makes some of them.

namespace bus_cycles {

// Names the cycle with one of the constant texts, without measuring it.
template <std::size_t N>
[[gnu::always_inline]] inline void NameCycle(const char (&text)[N]) {
  static_assert(N <= BusCyclesState::kCycleTextCapacity);
  Engine().busCycles.SetConstantText(std::string_view(text, N - 1));
}

// The cycle's name matters only to the checked path (the cycle log, a register's handler): a
// straight access leaves the name of the last checked one.
template <std::size_t N>
[[gnu::always_inline]] inline std::uint32_t Read(const char (&text)[N], std::uint32_t address,
                                                 std::uint8_t& value) {
  const std::uint32_t a = address & 0xFFFF;
  if (const std::uint8_t* byte = PlainReadByte(a)) {
    value = *byte;
    return PlainReadResult();
  }
  NameCycle(text);
  return TakeCheckedRead(ReadByteCheckedPacked(a), value);
}

template <std::size_t N>
[[gnu::always_inline]] inline std::uint32_t Write(const char (&text)[N], std::uint32_t address,
                                                  std::uint8_t value) {
  const std::uint32_t a = address & 0xFFFF;
  if (std::uint8_t* byte = PlainWriteByte(a)) {
    *byte = value;
    return 1;
  }
  NameCycle(text);
  return WriteByteChecked(a, value);
}

}  // namespace bus_cycles

[[gnu::always_inline]] inline std::uint32_t OperandFetch(std::uint8_t& value) {
  const std::uint32_t pc = GetRegPC();
  const std::uint32_t result = bus_cycles::Read(kOperandFetchText, pc, value);
  SetRegPC(pc + 1);
  return result;
}

// Two operand fetches, high byte first, as one word.
[[gnu::always_inline]] inline std::uint32_t OperandFetchWord() {
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  OperandFetch(high);
  OperandFetch(low);
  return high * 256u + low;
}

[[gnu::always_inline]] inline std::uint32_t FetchUsingEar(std::uint8_t& value) {
  return bus_cycles::Read(kFetchUsingEarText, GetRegEAR(), value);
}

[[gnu::always_inline]] inline std::uint32_t StoreUsingEar(std::uint8_t value) {
  return bus_cycles::Write(kStoreUsingEarText, GetRegEAR(), value);
}
