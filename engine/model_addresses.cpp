#include "engine/model_addresses.h"

#include "engine/atd.h"
#include "engine/sci.h"
#include "engine/timer_channels.h"

void UpdateModelRegisterAddresses() {
  ResetTimerModel();
  UpdateSciRegisterAddresses();
  SelectAtdResultRegisters();
  // Closed-loop plant: its result registers follow the A/D converter's when it lands.
}
