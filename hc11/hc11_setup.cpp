/*
 * A code with a record runs through the steps in order, ending with the reset; one without returns
 * before the first step.
 */
#include "hc11/hc11_setup.h"

#include "engine/derivative_record.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "hc11/hc11_register_maps.h"
#include "hc11/hc11_reset.h"
#include "hc11/hc11_tables.h"

void Hc11SetupDerivative(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamily6811);
  if (!record) return;
  ApplyDerivativeRecord(*record);
  Hc11BuildTables();
  // The lookup returns the installer, and the second parentheses run it.
  Hc11RegisterMap(record->registerMap)();
  Hc11Reset();
}
