/*
 * Simulates a motor's speed as a difference equation, computed once per sample period from the
 * power code on an output port. PlantSetup stores the parameters and derives the scales and the
 * sample length; PlantTick then reads the actuator port, computes the new speed, and passes it on
 * as an A/D input value and a tachometer pin level. The state lives in the engine's PlantState,
 * and the next sample is due at an exact cycle number, so whatever moves that cycle also calls
 * DeviceScheduleChanged.
 */
#include "engine/plant.h"

#include <bit>
#include <cmath>

#include "engine/atd.h"
#include "engine/cycle_scaling.h"
#include "engine/engine_state.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/time_base.h"

namespace {

PlantState& Plant() { return Engine().plant; }
std::uint32_t Now() { return Engine().timeBase.cycleCounter; }

// Widths outside 1 to 7 are treated as a full byte, which also keeps the shifts by this width in
// range.
bool UsesNarrowDac(std::uint32_t bits) { return bits >= 1 && bits <= 7; }

// (maxP - minP) / (2^bits - 1), as a product with the reciprocal.
double DacScale(std::uint32_t bits, double minP, double maxP) {
  // The highest code maps to maxP: 3 bits over a range of 0 to 14 give 7 steps of 2.0 each.
  const double codes = UsesNarrowDac(bits) ? static_cast<double>((1u << bits) - 1) : 255.0;
  return (maxP - minP) * (1.0 / codes);
}

std::uint8_t ActuatorCode(const PlantState& plant) {
  const std::uint8_t byte = ReadIO(plant.actuatorPort);
  if (!UsesNarrowDac(plant.dacBits)) return byte;
  // Only the low bits reach the converter: with 3 bits, $FD on the port counts as 5.
  return static_cast<std::uint8_t>(byte & ((1u << plant.dacBits) - 1));
}

double PowerOf(const PlantState& plant) {
  return ActuatorCode(plant) * plant.dacScale + plant.minP;
}

// The speed held inside the range (a speed that is not a number counts as the minimum).
double HeldSpeed(const PlantState& plant, double s) {
  // Comparisons with NaN are false, so without the isnan test a NaN would pass both limits and
  // return through s1 and s2 in every later sample.
  if (std::isnan(s) || s < plant.minS) s = plant.minS;
  if (s > plant.maxS) s = plant.maxS;
  return s;
}

std::uint32_t AtdValueOf(const PlantState& plant) {
  // Adding 0.5 rounds to the nearest step: speed 20 in a range of 0 to 100 gives 204.6 + 0.5,
  // hence 205.
  const double level = (plant.s0 - plant.minS) * plant.adcScale + 0.5;
  // Written as a negation so that NaN also ends here; converting it to an integer would be
  // undefined.
  if (!(level >= 0.0)) return 0;
  if (level >= kAtdFullScale) return kAtdFullScale;
  return static_cast<std::uint32_t>(level);
}

// The channel of a single-bit pin mask (1 -> 0 ... 128 -> 7); none for any other mask.
bool SingleBitChannel(std::uint8_t mask, std::uint32_t& channel) {
  // mask & (mask - 1) removes the lowest set bit, so anything left means several pins: $20 leaves
  // 0 and is channel 5, $30 leaves $20 and is refused.
  if (mask == 0 || (mask & (mask - 1)) != 0) return false;
  channel = static_cast<std::uint32_t>(std::countr_zero(static_cast<unsigned>(mask)));
  return true;
}

void ClearHistory(PlantState& plant) {
  plant.p0 = plant.p1 = plant.p2 = 0.0;
  plant.s0 = plant.s1 = plant.s2 = 0.0;
}

}  // namespace

std::uint32_t PlantSetup(std::uint32_t active, std::uint32_t samplePeriodMicroseconds, double minP,
                         double minS, double maxP, double maxS, std::uint32_t dacBits, double a,
                         double b, double c, double d, double e, std::uint32_t actuatorPort,
                         std::uint32_t tachometerPort, std::uint8_t tachometerPinMask) {
  // An empty range has no A/D scale; the previous set-up stays in force.
  if (!std::isfinite(minS) || !std::isfinite(maxS) || !(maxS > minS)) return 0;

  PlantState& plant = Plant();
  plant.active = active;
  plant.samplePeriodMicroseconds = samplePeriodMicroseconds;
  plant.minP = minP;
  plant.minS = minS;
  plant.maxP = maxP;
  plant.maxS = maxS;
  plant.dacBits = dacBits;
  plant.a = a;
  plant.b = b;
  plant.c = c;
  plant.d = d;
  plant.e = e;
  plant.actuatorPort = actuatorPort;
  plant.tachometerPort = tachometerPort;
  plant.tachometerPinMask = tachometerPinMask;
  plant.dacScale = DacScale(dacBits, minP, maxP);
  plant.adcScale = 1023.0 / (maxS - minS);
  ClearHistory(plant);
  // With a mask of no bits or several bits, the channel keeps its earlier value.
  SingleBitChannel(tachometerPinMask, plant.channel);
  UpdatePlantTiming();
  SelectAtdResultRegisters();
  return 1;
}

void UpdatePlantTiming() {
  PlantState& plant = Plant();
  const std::uint32_t cycleTime = GetCycleTime();
  // Without a clock period there is nothing to divide by, so the earlier sample length stays.
  if (cycleTime != 0) {
    plant.sampleCycles = IntervalCyclesOf(plant.samplePeriodMicroseconds, 1000, cycleTime);
  }
  // The period starts afresh from the current cycle; the part of the old one that has already
  // passed is dropped.
  plant.nextSampleCycle = Now() + plant.sampleCycles;
  DeviceScheduleChanged();
}

void PlantTick() {
  PlantState& plant = Plant();
  // The test is for equality, which works across a wrap of the 32-bit counter, but a step that
  // skips the due cycle misses the sample.
  if (plant.nextSampleCycle != Now()) return;
  plant.nextSampleCycle = Now() + plant.sampleCycles;

  // The oldest values move first; in the other order p2 and s2 would receive the values just
  // copied into p1 and s1.
  plant.p2 = plant.p1;
  plant.p1 = plant.p0;
  plant.s2 = plant.s1;
  plant.s1 = plant.s0;
  plant.p0 = PowerOf(plant);
  // With a and d at 0.5, the other coefficients 0 and a steady power of 100, the speed runs 50,
  // 75, 87.5 from a cleared history, if the range allows it.
  const double s = plant.d * plant.s1 + plant.e * plant.s2 + plant.a * plant.p0 +
                   plant.b * plant.p1 + plant.c * plant.p2;
  plant.s0 = HeldSpeed(plant, s);

  const std::uint32_t value = AtdValueOf(plant);
  const std::uint32_t before = GetAtdInput(plant.channel);
  SetAtdInput(plant.channel, value);

  // The port is read first so that its other pins keep their levels.
  const std::uint8_t pins = ReadIO(plant.tachometerPort);
  WriteIO(plant.tachometerPort, static_cast<std::uint8_t>(value >= kAtdDigitalHighLevel
                                                              ? pins | plant.tachometerPinMask
                                                              : pins & ~plant.tachometerPinMask));

  // A speed change that rounds to the same A/D value is not reported.
  if (value != before) ReportPortChange(kIOHintPlant);
}

bool IsPlantActive() { return Plant().active; }
std::uint32_t GetPlantDacBits() { return Plant().dacBits; }

// Computed from the port as it stands now, so between samples it can differ from the p0 the motor
// last used.
double GetPlantInput() {
  const PlantState& plant = Plant();
  return plant.active != 0 ? PowerOf(plant) : plant.minP;
}

double GetPlantOutput() { return Plant().s0; }

// The set-up and the active flag survive. The cycle counter must be restarted before this call,
// since the next sample is placed relative to it.
void PlantReset() {
  PlantState& plant = Plant();
  plant.nextSampleCycle = Now() + plant.sampleCycles;
  DeviceScheduleChanged();
  ClearHistory(plant);
}

void UpdatePlantRegisterAddresses() {
  PlantState& plant = Plant();
  plant.active = 0;
  plant.actuatorPort = 0;
  plant.tachometerPort = 0;
}
