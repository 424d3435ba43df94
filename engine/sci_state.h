// State of the engine's sci area; part of EngineState (engine/engine_state.h).
//
// For now only what the CPU resets and a derivative selection set; the transmitter, receiver
// and terminal join with the SCI model.
#pragma once

#include <cstdint>

struct SciState {
  std::uint32_t sciBitCycles = 64;  // E cycles per bit
  // The status, second status (CPU12 only; 0 = none) and data registers the model uses.
  std::uint32_t statusAddress = 0;
  std::uint32_t status2Address = 0;
  std::uint32_t dataAddress = 0;
  // The pin mask the terminal was last wired with; on the MC9S12DP512 it picks the SCI.
  std::uint8_t terminalPinMask = 0;
};
