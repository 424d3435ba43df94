// What a click in the I/O window does to the simulated devices: each device's model takes the
// clicks inside its rectangles of the pane (the slide pot, the switches, the keypad keys and
// the IR remote's keys).
#pragma once

#include <cstdint>

#include "iodevices/io_schematics.h"

class CIODoc;

// A remote key's bit time and acceleration from the pane's jitter generator.
struct IrKeyTiming {
  std::uint32_t bitTime = 0;  // us, at least 1
  std::int32_t acceleration = 0;
};
// Steps jitter (irJitter := irJitter x 7123 + 567891) as a key press does.
IrKeyTiming NextIrKeyTiming(std::uint32_t& jitter, std::uint32_t period, std::uint32_t variation,
                            std::uint32_t timingMode);

// A single click at p (logical units): every device whose rectangle holds it reacts, in order.
void ClickDevices(CIODoc& doc, const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter);
// The double click's own part, for every device whose rectangle holds p.
void DoubleClickDevices(CIODoc& doc, const IoHitRects& hits, IoPoint p);
// The double click's own part of the slide pot: its coarse steps.
void DoubleClickDevices(const IoHitRects& hits, IoPoint p);
void SlidePotDoubleClick(const IoHitRects& hits, IoPoint p);
