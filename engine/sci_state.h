// State of the engine's sci area; part of EngineState (engine/engine_state.h).
//
// One serial interface shared by every family and derivative, the terminal wired to its pins
// and the keys typed in the terminal window that wait for the receiver. The interrupt requests
// and vectors of the SCI live with the other sources in InterruptsState.
#pragma once

#include <array>
#include <cstdint>

// A frame is a start bit, eight data bits (bit 0 first) and a stop bit. The shifters keep the
// data byte with the stop bit in bit 8 and walk a one-bit mask over it.
inline constexpr std::uint32_t kSciStopBit = 0x100;
inline constexpr std::uint32_t kSciFrameDone = 0x200;
inline constexpr std::size_t kTerminalKeyRingSize = 64;

// How the terminal shows transmitted bytes and sends typed ones.
enum TerminalModes : std::uint32_t {
  kTerminalAscii = 0,
  kTerminalHex = 1,
  kTerminalDecimal = 2,
};

// One pin of the terminal's wiring: the port register holding it and its bit.
struct TerminalPin {
  std::uint32_t connected = 0;
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
};

struct SciState {
  // The status, second status (CPU12 only) and data registers the model uses; 0 = none (no
  // derivative chose them yet).
  std::uint32_t statusAddress = 0;
  std::uint32_t status2Address = 0;
  std::uint32_t dataAddress = 0;
  // The pin mask the registers were last chosen with; on the MC9S12DP512 it picks the SCI.
  std::uint8_t terminalPinMask = 0;

  // Terminal wiring and rate.
  TerminalPin rxd;
  TerminalPin txd;
  std::uint32_t terminalBitTime = 1000;  // ns per bit
  std::uint32_t terminalBaudSet = 0;
  // Set by the headless terminal: the terminal takes whatever rate the SCI runs at.
  std::uint32_t terminalFollowsSci = 0;
  std::uint32_t terminalMode = kTerminalAscii;

  // Receiver.
  std::uint32_t receiverEnabled = 0;
  std::uint32_t receiveInterruptEnabled = 0;
  std::uint32_t receiverBusy = 0;
  std::uint32_t rxShiftData = 0;
  std::uint32_t rxShiftMask = 0;  // 0 idle, 1 .. 256 the next bit, kSciFrameDone complete
  std::uint32_t rxNextCycle = 0;

  // Transmitter.
  std::uint32_t transmitterEnabled = 0;
  std::uint32_t transmitInterruptEnabled = 0;
  std::uint32_t transmitterActive = 0;
  std::uint32_t txShiftData = 0;
  std::uint32_t txShiftMask = 0;
  std::uint32_t txNextCycle = 0;
  std::uint8_t tdrBuffer = 0;  // the byte waiting behind the one being shifted
  std::uint32_t txIdleSince = 0;  // the cycle the transmitter last fell idle

  // Reads of the status register by the CPU, counted while a watch wraps its read handler
  // (WatchSciStatusReads); the handler it wrapped and the register's address.
  std::uint32_t statusReads = 0;
  std::uint32_t watchedStatusAddress = 0;
  std::uint8_t (*watchedStatusRead)(std::uint32_t address) = nullptr;

  std::uint32_t sciBitCycles = 64;  // E cycles per bit; 0 = baud generator off
  std::uint32_t sciRatesMatch = 0;

  // Keys typed while the receiver was busy; empty when the positions are equal.
  std::array<std::uint8_t, kTerminalKeyRingSize> keyRing{};
  std::uint32_t writePosition = 0;
  std::uint32_t readPosition = 0;
};
