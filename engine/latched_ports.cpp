/*
 * Merges latch and input bits into a port's byte: old 0xF0, latch 0x0F, direction 0x3C give 0xCC,
 * stored before notifying.
 */
#include "engine/latched_ports.h"

#include "engine/io_notify.h"
#include "engine/memory.h"

void DriveLatchedPort(std::uint32_t port, std::uint8_t latch, std::uint8_t direction) {
  const std::uint8_t old = ReadIO(port);
  const auto pins = static_cast<std::uint8_t>((old & ~direction) | (latch & direction));
  if (pins != old) {
    WriteIO(port, pins);
    ReportPortChange(static_cast<std::int32_t>(port));
  }
}
