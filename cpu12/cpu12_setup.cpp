/*
 * Switches the machine to one CPU12 part in a fixed order, from clearing the old state to the
 * final reset.
 */
#include "cpu12/cpu12_setup.h"

#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_keywords.h"
#include "cpu12/cpu12_register_maps.h"
#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_state.h"
#include "cpu12/cpu12_tables.h"
#include "engine/derivative_record.h"
#include "engine/registers.h"
#include "engine/settings.h"

void Cpu12SetupDerivative(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamilyCpu12);
  // An unknown code leaves the current machine untouched.
  if (!record) return;
  // Nothing of the previous derivative's core or port latches carries over.
  ResetCpu12State();
  ResetCpu12DerivativeState();
  ApplyDerivativeRecord(*record);
  Cpu12BuildTables();
  // The second pair of parentheses runs the returned installer.
  Cpu12InstallIo(record->registerMap)();
  Cpu12BuildKeywords();
  Cpu12Reset();
}
