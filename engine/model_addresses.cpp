#include "engine/model_addresses.h"

#include "engine/atd.h"
#include "engine/engine_state.h"
#include "engine/plant.h"
#include "engine/sci.h"
#include "engine/timer_channels.h"

void UpdateModelRegisterAddresses() {
  ResetTimerModel();
  UpdateSciRegisterAddresses();
  SelectAtdResultRegisters();
  UpdatePlantRegisterAddresses();
  ForgetPinDrivingModelPins();
}

void ForgetPinDrivingModelPins() {
  // The analog source and the pattern outputs hold pins that the I/O-device document resolved
  // for the previous chip; on the new one the same address may be RAM or another register.
  // They drive nothing until the document binds them again.
  Engine().atd.source.pinMask = 0;
  for (PatternOutput& output : Engine().bouncePattern.pattern.outputs) output.enabled = 0;
}
