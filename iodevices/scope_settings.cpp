/*
 * Holds the arithmetic behind the oscilloscope's controls: period to selector position and back,
 * the scales of both axes, and the limits on range and zoom. The functions keep no state, so file
 * decoding and the window get the same answers from them.
 */
#include "iodevices/scope_settings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The index is the selector position.
constexpr std::array<std::uint32_t, kScopePeriodPositions> kPeriods = {1, 2, 5, 10, 20, 50, 100};
constexpr std::int32_t kFiveMicrosecondPosition = 2;
constexpr std::uint32_t kDefaultPeriodUs = 10;

}  // namespace

std::uint32_t ScopePeriodPosition(std::uint32_t periodUs) {
  for (std::uint32_t position = 0; position < kPeriods.size(); ++position)
    if (kPeriods[position] == periodUs) return position;
  return kFiveMicrosecondPosition;
}

// Signed so that a position of -1 is caught here and reads as 10 us.
std::uint32_t ScopePeriodOfPosition(std::int32_t position) {
  if (position < 0 || position >= static_cast<std::int32_t>(kPeriods.size()))
    return kDefaultPeriodUs;
  return kPeriods[static_cast<std::size_t>(position)];
}

// A period of 2 us gives step 2 and span 1000 in usec; 20 us gives step 0.02 and span 10 in msec.
ScopeHorizontalScale ScopeHorizontalScaleOf(std::uint32_t periodUs) {
  const double step = periodUs < 5 ? periodUs : periodUs * 0.001;
  return {step, step * kScopeChartSamples, periodUs < 5 ? "usec" : "msec"};
}

// Range 24 about offset 0 gives top 12 and bottom -12.
ScopeVerticalAxis ScopeVerticalAxisOf(double range, double offset) {
  const double top = offset + range * 0.5;
  return {top, top - range};
}

double LimitScopeRange(double range) {
  // A range that is not a number would leave the axis undefined: it counts as too small.
  return range >= kMinScopeRange ? range : kMinScopeRange;
}

// Limits of -3.5 and 9.2 give range 12.7 and centre 2.85, cut to 12 and 2. The bounds are whole
// numbers, so cutting after the clamp cannot leave them.
ScopeZoom ScopeZoomOf(double bottom, double top) {
  const double range = std::clamp(top - bottom, kMinScopeRange, kMaxZoomRange);
  const double offset = std::clamp((top + bottom) * 0.5, -kMaxZoomOffset, kMaxZoomOffset);
  return {std::trunc(range), std::trunc(offset)};
}

// Pan is the one inverted switch: a stored 0 shows as true.
ScopeControls ScopeControlsOf(const ScopeSettings& settings) {
  return {settings.analogMode != 0,
          settings.panWrap == 0,
          settings.running != 0,
          settings.range,
          settings.offset,
          static_cast<std::int32_t>(ScopePeriodPosition(settings.samplePeriod))};
}
