// The analog source's waveform tables. Triangle, Sine and the ripple are formulas; Horn, EKG
// and Pressure were drawn by hand and are kept as their landmark points, joined by a monotone
// cubic (each piece stays between its two landmarks, so peaks, troughs and plateaus are exactly
// where they were drawn).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/atd.h"

namespace {

struct Landmark {
  int index;
  int value;
};

// Points 0 and 399 are both given, so every index lies between two landmarks.
constexpr Landmark kHorn[] = {
    {0, 512},   {50, 933},  {55, 959},  {56, 959},  {100, 253}, {107, 241}, {150, 329}, {200, 631},
    {250, 843}, {256, 862}, {300, 231}, {323, 105}, {324, 105}, {350, 183}, {395, 508}, {399, 512},
};

constexpr Landmark kEkg[] = {
    {0, 512},   {15, 551},  {31, 512},  {72, 512},  {87, 473},  {95, 760},
    {100, 321}, {109, 511}, {183, 716}, {192, 716}, {295, 512}, {399, 512},
};

constexpr Landmark kPressure[] = {
    {0, 0},      {1, 4},     {5, 4},     {50, 448},  {96, 1020}, {100, 1020},
    {105, 1020}, {150, 700}, {170, 592}, {173, 592}, {200, 705}, {214, 748},
    {225, 748},  {250, 643}, {300, 372}, {350, 172}, {398, 0},   {399, 0},
};

std::uint16_t ClampToScale(double value) {
  return static_cast<std::uint16_t>(std::clamp(std::lround(value), 0L, long{kAtdFullScale}));
}

// Slopes at the landmarks (Fritsch-Butland): zero at an extreme or a flat piece and at both
// ends, else the weighted harmonic mean of the neighbouring secants.
WaveTable Through(std::span<const Landmark> points) {
  const std::size_t n = points.size();
  double slopes[32] = {};
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const double h0 = points[k].index - points[k - 1].index;
    const double h1 = points[k + 1].index - points[k].index;
    const double d0 = (points[k].value - points[k - 1].value) / h0;
    const double d1 = (points[k + 1].value - points[k].value) / h1;
    if (d0 * d1 <= 0) continue;
    const double w0 = 2 * h1 + h0;
    const double w1 = h1 + 2 * h0;
    slopes[k] = (w0 + w1) / (w0 / d0 + w1 / d1);
  }
  WaveTable table{};
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const Landmark& a = points[k];
    const Landmark& b = points[k + 1];
    const double h = b.index - a.index;
    for (int i = a.index; i <= b.index; ++i) {
      const double t = (i - a.index) / h;
      const double t2 = t * t;
      const double t3 = t2 * t;
      const double value = (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * h * slopes[k] +
                           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * h * slopes[k + 1];
      table[static_cast<std::size_t>(i)] = ClampToScale(value);
    }
  }
  return table;
}

WaveTable Triangle() {
  WaveTable table{};
  for (std::uint32_t i = 0; i <= 200; ++i) {
    table[i] = static_cast<std::uint16_t>((i * kAtdFullScale + 100) / 200);  // rounded
  }
  for (std::uint32_t i = 201; i < kWavePoints; ++i) table[i] = table[kWavePoints - i];
  return table;
}

WaveTable Sine() {
  WaveTable table{};
  for (std::size_t i = 0; i < kWavePoints; ++i) {
    table[i] = ClampToScale(512 + 511 * std::sin(2 * std::numbers::pi * i / kWavePoints));
  }
  return table;
}

RippleTable Ripple() {
  RippleTable table{};
  for (std::size_t i = 0; i < kRipplePoints; ++i) {
    table[i] = static_cast<std::int16_t>(
        std::lround(511 * std::sin(2 * std::numbers::pi * i / kRipplePoints)));
  }
  return table;
}

}  // namespace

const WaveTable* AnalogWaveTable(std::uint32_t shape) {
  static const WaveTable horn = Through(kHorn);
  static const WaveTable triangle = Triangle();
  static const WaveTable sine = Sine();
  static const WaveTable ekg = Through(kEkg);
  static const WaveTable pressure = Through(kPressure);
  switch (shape) {
    case kShapeHorn:
      return &horn;
    case kShapeTriangle:
      return &triangle;
    case kShapeSine:
      return &sine;
    case kShapeEkg:
      return &ekg;
    case kShapePressure:
      return &pressure;
    default:
      return nullptr;
  }
}

const RippleTable& AnalogRippleTable() {
  static const RippleTable ripple = Ripple();
  return ripple;
}
