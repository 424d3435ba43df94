/*
 * Stores the register and clock values whose setters do more than a plain store, together with a
 * few plain single values. A CCR write also derives the interrupts-enabled flag, a new clock
 * period retimes the real-time interrupt, and a new timer modulo notifies the timer model.
 */
#include "engine/registers.h"

#include "engine/engine_state.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"

namespace {
RegistersState& State() { return Engine().registers; }
}  // namespace

// The flag is derived only here, so a CCR stored directly, or a mask bit changed later, would
// leave it stale. With mask bit $10, $D0 gives 0 and $C0 gives 1.
void SetRegCCR(std::uint8_t value) {
  detail::Regs().CCR = value;
  State().interruptsEnabled = (value & Engine().settings.interruptMaskBit) == 0 ? 1 : 0;
}

std::uint32_t GetInterruptsEnabled() { return State().interruptsEnabled; }

// Returns a copy; changes to it reach the machine only through SetRegisterFile.
RegisterFile GetRegisterFile() { return detail::Regs(); }

void SetRegisterFile(const RegisterFile& registers) {
  SetRegA(registers.A);
  SetRegB(registers.B);
  SetRegH(registers.H);
  SetRegX(registers.X);
  SetRegY(registers.Y);
  SetRegPC(registers.PC);
  SetRegSP(registers.SP);
  SetRegCCR(registers.CCR);
  SetRegIR(registers.IR);
  SetRegEAR(registers.EAR);
}

void SetStackBottom(std::uint32_t value) { State().stackBottom = value; }
std::uint32_t GetStackBottom() { return State().stackBottom; }
void SetStackBottomAutomatic(std::uint32_t value) { State().stackBottomAutomatic = value; }
std::uint32_t GetStackBottomAutomatic() { return State().stackBottomAutomatic; }

// Also replaces the current period, discarding one set earlier through SetCycleTime.
void SetBaseCycleTime(std::uint32_t ns) {
  // Every conversion between time and cycles divides by the period.
  if (ns == 0) return;
  State().baseCycleTime = ns;
  State().cycleTime = ns;
  UpdateRtiTiming();
}
std::uint32_t GetBaseCycleTime() { return State().baseCycleTime; }

void SetCycleTime(std::uint32_t ns) {
  if (ns == 0) return;
  State().cycleTime = ns;
  // The real-time interrupt keeps its length in time.
  UpdateRtiTiming();
}
std::uint32_t GetCycleTime() { return State().cycleTime; }

// The value is stored as given, without a range check, before the timer is told.
void SetTimerModulo(std::uint32_t value) {
  State().timerModulo = value;
  TimerSettingsChanged();
}
std::uint32_t GetTimerModulo() { return State().timerModulo; }
void SetFileFilterIndex(std::uint32_t value) { State().fileFilterIndex = value; }
std::uint32_t GetFileFilterIndex() { return State().fileFilterIndex; }
void SetLocationCounter(std::uint32_t value) { State().locationCounter = value; }
std::uint32_t GetLocationCounter() { return State().locationCounter; }
