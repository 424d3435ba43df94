// The display settings of an oscilloscope (vertical range and offset, mode, sample period, pan
// or wrap, run or freeze) and the rules by which its controls change them. They belong to the
// document: a file is read before any window exists, and a document without a window (the
// headless driver) is sampled all the same.
#pragma once

#include <cstdint>

inline constexpr double kDefaultScopeRange = 24.0;
inline constexpr double kDefaultScopeOffset = 0.0;
inline constexpr double kMinScopeRange = 1.0;
inline constexpr double kMaxZoomRange = 25.0;
inline constexpr double kMaxZoomOffset = 10.0;
inline constexpr std::uint32_t kScopePeriodPositions = 7;
inline constexpr std::uint32_t kScopeChartSamples = 500;

struct ScopeSettings {
  double range = kDefaultScopeRange;    // volts shown, at least 1.0
  double offset = kDefaultScopeOffset;  // centre of the vertical axis
  std::uint32_t analogMode = 1;         // 1 oscilloscope (volts), 0 logic analyser
  std::uint32_t samplePeriod = 10;      // microseconds: 1, 2, 5, 10, 20, 50 or 100
  std::uint32_t panWrap = 0;            // 0 pan (the trace scrolls), 1 wrap (it sweeps)
  std::uint32_t running = 1;            // 1 Run, 0 Freeze
  double step = 0.01;                   // horizontal distance of two samples, in the unit shown
  double span = 5.0;                    // step x 500
  bool operator==(const ScopeSettings&) const = default;
};

// The period selector: positions 0..6 are 1, 2, 5, 10, 20, 50 and 100 us. A period that is none
// of 1, 2, 10, 20, 50, 100 selects position 2; position 3 and any outside 0..6 read as 10 us.
std::uint32_t ScopePeriodPosition(std::uint32_t periodUs);
std::uint32_t ScopePeriodOfPosition(std::int32_t position);

struct ScopeHorizontalScale {
  double step;
  double span;
  const char* unit;  // "usec" or "msec"
};
// Below 5 us the axis counts microseconds, from there milliseconds.
ScopeHorizontalScale ScopeHorizontalScaleOf(std::uint32_t periodUs);

struct ScopeVerticalAxis {
  double top;
  double bottom;
};
ScopeVerticalAxis ScopeVerticalAxisOf(double range, double offset);

// The range a knob may set: at least 1.0.
double LimitScopeRange(double range);

// The range and offset of a chart zoomed to bottom .. top: the range held to 1 .. 25, the
// offset to -10 .. 10, both cut to whole numbers toward zero.
struct ScopeZoom {
  double range;
  double offset;
};
ScopeZoom ScopeZoomOf(double bottom, double top);

// What the controls show: the three switches, the two knobs and the selector's position.
struct ScopeControls {
  bool analog = true;
  bool pan = true;
  bool run = true;
  double range = kDefaultScopeRange;
  double offset = kDefaultScopeOffset;
  std::int32_t periodPosition = 3;
  bool operator==(const ScopeControls&) const = default;
};
ScopeControls ScopeControlsOf(const ScopeSettings& settings);
