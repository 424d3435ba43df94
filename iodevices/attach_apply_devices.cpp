// The attach sheet's OK for the IR remote and the DC motor.
#include <cmath>

#include "assembler/next_token.h"
#include "engine/bounce_pattern.h"
#include "engine/plant.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/ir_pattern.h"
#include "iodevices/pin_names.h"
#include "iodevices/pin_rules.h"

namespace {

// Resolves the field's first token. The result is false both for a blank field and for an unknown
// name; `empty` tells them apart, so that callers report a bad name but take a blank field as "not
// connected".
bool ResolveToken(const std::string& field, std::uint32_t& address, std::uint8_t& mask,
                  bool& empty) {
  std::string token;
  NextToken(0, field, token);
  empty = token.empty();
  return !empty && ResolvePinName(token, address, mask);
}

}  // namespace

std::string CIODoc::ExpandIrPattern(const std::string& label,
                                    const AttachMessageSink& message) const {
  return ExpandIrPatternText(Devices.ir.patternText, label, message);
}

// Labels and pattern texts go into the slot before the ports are handled, because naming a valid
// port expands the patterns from the slot and not from the page.
void CIODoc::ApplyRemotePage(const RemotePage& page, const AttachMessageSink& message) {
  IrRemoteSlot& ir = Devices.ir;
  ir.keyLabels = page.labels;
  for (std::size_t r = 0; r < 4; ++r) {
    // Key k sits at row k / 4 and column k % 4, so a label on key 6 marks row 1 and column 2. A
    // row or column is in use when at least one of its four keys has a label.
    bool used = false;
    for (std::size_t c = 0; c < 4; ++c) used = used || !page.labels[4 * r + c].empty();
    ir.rowsInUse[r] = used ? 1 : 0;
  }
  for (std::size_t c = 0; c < 4; ++c) {
    bool used = false;
    for (std::size_t r = 0; r < 4; ++r) used = used || !page.labels[4 * r + c].empty();
    ir.columnsInUse[c] = used ? 1 : 0;
  }
  // The typed patterns are kept even without a port; they are expanded once a port is named.
  ir.patternText = page.patternText;
  const auto expand = [&] {
    for (std::size_t k = 0; k < kKeyCount; ++k)
      ir.expandedPatterns[k] = ExpandIrPattern(ir.keyLabels[k], message);
  };
  // Resolves one port straight into the slot's pin and direction. A rejected name is reported and
  // stored empty, which is what marks the port as unconnected.
  const auto port = [&](const std::string& typed, PinBinding& pin, DirectionBinding& direction,
                        bool primary) {
    std::string name = typed;
    bool empty = false;
    if (ResolveToken(name, pin.address, pin.mask, empty)) {
      std::string token;
      NextToken(0, name, token);
      ResolvePinDirection(token, direction.address, direction.mask);
      if (direction == DirectionBinding{0, kOutputOnlyMask}) {
        message(name + " is output only.\nIR remote must be connected to an input");
        name.clear();
      }
      // With a primary port kept, the secondary skips the expansion, so the patterns are expanded
      // and their messages shown once. This relies on the primary being handled first, as its
      // stored name is tested here.
      if (primary || ir.primary.name.empty()) expand();
    } else if (!empty) {
      message(name + " is not a valid I/O port\nIR remote must be connected to an input");
      name.clear();
    }
    pin.name = name;
  };
  port(page.primary, ir.primary, ir.primaryDirection, true);
  port(page.secondary, ir.secondary, ir.secondaryDirection, false);
  // The test for an empty name keeps two blank fields from being reported as equal ports.
  if (!ir.secondary.name.empty() && ir.secondary.name == ir.primary.name) {
    message("Primary and secondary IR remote ports must be different");
    ir.secondary.name.clear();
  }
  ir.period = page.period;
  ir.variation = page.variation;
  // The period must be at least variation + 2: with a variation of 8, a period of 10 is kept,
  // while 9 gives the message and sets the variation to 0.
  if (ir.period < ir.variation + 2) {
    message("The IR remote time scale variation is too big\nvariation+2 must be less the the time "
            "period");
    ir.variation = 0;
  }
  ApplyIrPatternOutputs(ir);
  ir.timingMode = page.timingMode;
}

// The names are references into the page, so a rejected one is cleared in the draft as well as in
// the slot.
void CIODoc::ApplyMotorPage(DcMotorPage& page, const AttachMessageSink& message) {
  DcMotorSlot& m = Devices.motor;
  bool empty = false;
  std::string& tachometer = page.tachometer.name;
  if (ResolveToken(tachometer, m.tachometerAddress, m.tachometerMask, empty)) {
    if (const auto failure = CheckAdcPin(GetMicrocomputer(), m.tachometerAddress)) {
      // Some failure texts are whole sentences; the others continue the pin's name and need it in
      // front.
      message(failure->alone ? std::string(failure->message) : tachometer + failure->message);
      tachometer.clear();
    }
  } else if (!empty) {
    message(tachometer + " is not a valid A/D Input pin");
    tachometer.clear();
  }
  std::string& actuator = page.actuator.name;
  // The plant takes the actuator as a port address alone, so the mask that resolving yields is
  // dropped.
  std::uint8_t discarded = 0;
  if (!ResolveToken(actuator, m.actuatorAddress, discarded, empty) && !empty) {
    message(actuator + " is not a valid output port for motor actuator D/A");
    actuator.clear();
  }
  m.a = page.a;
  m.b = page.b;
  m.c = page.c;
  m.d = page.d;
  m.e = page.e;
  // Limits that are equal or reversed are reported, and the slot keeps its earlier pair; the same
  // holds for the speeds below.
  if (page.minPower < page.maxPower) {
    m.minPower = page.minPower;
    m.maxPower = page.maxPower;
  } else {
    message(" Minimum power must be less than the maximum power");
  }
  if (page.minSpeed < page.maxSpeed) {
    m.minSpeed = page.minSpeed;
    m.maxSpeed = page.maxSpeed;
  } else {
    message(" Minimum speed must be less than the maximum speed");
  }
  m.gain = page.gain;
  m.timeConstant = page.timeConstant;
  m.simulationPeriod = page.simulationPeriod;
  m.dacBits = page.dacBits;
  m.tachometerName = tachometer;
  m.actuatorName = actuator;
  m.model = page.model;
  // Model 0 replaces the coefficients copied from the page, so this must come after the gain, time
  // constant and period are stored and before PlantSetup reads the results. With time constant 9,
  // period 1 and gain 2, a is 0.2 and d is 0.9.
  if (m.model == 0) RecomputeSinglePole(m);
  // The plant runs only when both names survived the checks; otherwise it is set up as off.
  if (!m.tachometerName.empty() && !m.actuatorName.empty())
    PlantSetup(1, m.simulationPeriod, m.minPower, m.minSpeed, m.maxPower, m.maxSpeed, m.dacBits,
               m.a, m.b, m.c, m.d, m.e, m.actuatorAddress, m.tachometerAddress, m.tachometerMask);
  else
    PlantSetup(0, 1000, 0.0, 0.0, 5.0, 5.0, 8, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 1);
}
