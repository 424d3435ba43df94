/*
 * Keeps what the program wrote to a port apart from what its pins show, so bits that turn into
 * outputs can take their value from the latch. Data and direction writes both end in DrivePort.
 */
#include "hc05/hc05_ports.h"

#include "engine/io_notify.h"
#include "engine/latched_ports.h"
#include "engine/memory.h"
#include "hc05/hc05_derivative_state.h"

namespace {

constexpr std::uint32_t kDirectionOffset = 4;

void DrivePort(std::uint32_t port, std::uint8_t latch) {
  DriveLatchedPort(port, latch, ReadIO(port + kDirectionOffset));
}

// A port number past the last one falls back to port A's latch, which keeps the index in range.
std::uint8_t& Latch(std::uint32_t port) {
  return Hc05Derivative().portLatch[port < kHc05PortCount ? port : kHc05PortA];
}

}  // namespace

std::uint32_t Hc05WritePortData(std::uint32_t address, std::uint8_t value) {
  Latch(address) = value;
  DrivePort(address, value);
  return 1;
}

void Hc05ApplyPortDirection(std::uint32_t address, std::uint8_t value, std::uint8_t mask) {
  // The direction goes in first because DrivePort reads it back.
  WriteIO(address, static_cast<std::uint8_t>(value & mask));
  const std::uint32_t port = address - kDirectionOffset;
  DrivePort(port, Latch(port));
  ReportPortChange(static_cast<std::int32_t>(port));
}

std::uint32_t Hc05WritePortDirection(std::uint32_t address, std::uint8_t value) {
  Hc05ApplyPortDirection(address, value, 0xFF);
  return 1;
}
