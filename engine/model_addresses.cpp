#include "engine/model_addresses.h"

#include "engine/atd.h"
#include "engine/plant.h"
#include "engine/sci.h"
#include "engine/timer_channels.h"

void UpdateModelRegisterAddresses() {
  ResetTimerModel();
  UpdateSciRegisterAddresses();
  SelectAtdResultRegisters();
  UpdatePlantRegisterAddresses();
}
