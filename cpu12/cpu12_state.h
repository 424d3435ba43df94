// The CPU12 core's own state: the indexed-postbyte dispatch and what the last indexed operand
// left behind. The rest of the machine (registers, memory, tables) is engine state.
#pragma once

#include <array>
#include <cstdint>

// Forms the effective address of one indexed postbyte for an instruction class (0 to 20) and
// returns it (the caller keeps the low 16 bits).
using Cpu12PostbyteEntry = std::uint32_t (*)(std::uint32_t instructionClass);

inline constexpr std::size_t kCpu12PostbyteCount = 256;

struct Cpu12State {
  Cpu12State();

  // One handler per postbyte value, filled by the table builder.
  std::array<Cpu12PostbyteEntry, kCpu12PostbyteCount> postbyteTable;
  // Where the last [n,r] or [D,r] form read its pointer (call reads the page byte at + 2).
  std::uint32_t indirectPointerAddress = 0;
  // Set when the last indexed operand was a form that its instruction does not have; the
  // executor then makes no data access.
  bool indexedModeRefused = false;
  // The page byte of call and rtc on the parts without PPAGE at $0035.
  std::uint8_t programPage = 0;
};

// The current state, at a fixed address (see engine/fresh_state.h).
[[gnu::visibility("hidden")]] extern Cpu12State g_cpu12State;
inline Cpu12State& Cpu12() { return g_cpu12State; }

// Replaces the CPU12 state by a fresh one (every postbyte refused until the builder runs).
// Tests call it with ResetEngineState.
void ResetCpu12State();
