// State of the engine's interrupts area; part of EngineState (engine/engine_state.h).
//
// Every interrupt source of every chip is one request flag with one vector. They are all kept
// here, side by side, so that the step finds the first pending one without reaching into each
// model: the models that raise or configure a source (timer channels and real-time interrupt,
// pin and key wake-up inputs, SCI, the add-cycles functions) write its flag and vector here.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::size_t kTimerChannels = 8;
inline constexpr std::size_t kKeyWakeupGroups = 4;  // ports D, H, J, P
inline constexpr std::size_t kKeyWakeupPins = 8;
inline constexpr std::uint32_t kIrqVector = 0xFFF2;

struct InterruptsState {
  // 1 when some request may be pending: set directly by whoever raises one, recomputed by
  // UpdateInterruptPending after a request is withdrawn.
  std::uint32_t interruptPending = 0;
  // 1 after a wait instruction stacked the registers: the next entry stacks nothing.
  std::uint32_t waitStacked = 0;

  // The sources, in the order the step serves them.
  std::uint32_t rtiRequest = 0;
  std::uint32_t rtiVector = 0;
  std::array<std::uint32_t, kTimerChannels> ocRequest{};
  std::array<std::uint32_t, kTimerChannels> ocVector{};
  std::array<std::uint32_t, kTimerChannels> icRequest{};
  std::array<std::uint32_t, kTimerChannels> icVector{};
  // One entry per pin of each key wake-up port; a group flag is the OR of its pins.
  std::array<std::array<std::uint32_t, kKeyWakeupPins>, kKeyWakeupGroups> keyWakeupRequest{};
  std::array<std::uint32_t, kKeyWakeupGroups> keyWakeupPending{};
  std::array<std::uint32_t, kKeyWakeupGroups> keyWakeupVector{0xFFF2, 0xFFCE, 0xFFD0, 0xFF8E};
  std::uint32_t irqRequest = 0;            // served through kIrqVector
  std::uint32_t timerOverflowEnabled = 0;  // the overflow interrupt enable (TOI)
  std::uint32_t timerOverflowRequest = 0;
  std::uint32_t timerOverflowVector = 0;
  std::uint32_t sciRxRequest = 0;
  std::uint32_t receiveVector = 0;
  std::uint32_t sciTxRequest = 0;
  std::uint32_t transmitVector = 0;
};
