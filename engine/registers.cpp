#include "engine/registers.h"

#include "engine/engine_state.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"

namespace {
RegistersState& State() { return Engine().registers; }
RegisterFile& Regs() { return Engine().registers.regs; }
}  // namespace

void SetRegA(std::uint8_t value) { Regs().A = value; }
std::uint8_t GetRegA() { return Regs().A; }
void SetRegB(std::uint8_t value) { Regs().B = value; }
std::uint8_t GetRegB() { return Regs().B; }

void SetRegD(std::uint32_t value) {
  Regs().A = static_cast<std::uint8_t>(value >> 8);
  Regs().B = static_cast<std::uint8_t>(value);
}
std::uint32_t GetRegD() { return (std::uint32_t{Regs().A} << 8) | Regs().B; }

void SetRegH(std::uint8_t value) { Regs().H = value; }
std::uint8_t GetRegH() { return Regs().H; }
void SetRegX(std::uint32_t value) { Regs().X = value & 0xFFFF; }
std::uint32_t GetRegX() { return Regs().X; }

void SetRegHX(std::uint32_t value) {
  Regs().H = static_cast<std::uint8_t>(value >> 8);
  Regs().X = value & 0xFF;
}
std::uint32_t GetRegHX() { return (std::uint32_t{Regs().H} << 8) | (Regs().X & 0xFF); }

void SetRegY(std::uint32_t value) { Regs().Y = value & 0xFFFF; }
std::uint32_t GetRegY() { return Regs().Y; }
void SetRegPC(std::uint32_t value) { Regs().PC = value & 0xFFFF; }
std::uint32_t GetRegPC() { return Regs().PC; }
void SetRegSP(std::uint32_t value) { Regs().SP = value & 0xFFFF; }
std::uint32_t GetRegSP() { return Regs().SP; }

void SetRegCCR(std::uint8_t value) {
  Regs().CCR = value;
  State().interruptsEnabled = (value & Engine().settings.interruptMaskBit) == 0 ? 1 : 0;
}
std::uint8_t GetRegCCR() { return Regs().CCR; }

void SetRegIR(std::uint32_t value) { Regs().IR = value; }
std::uint32_t GetRegIR() { return Regs().IR; }
void SetRegEAR(std::uint32_t value) { Regs().EAR = value; }
std::uint32_t GetRegEAR() { return Regs().EAR; }

std::uint32_t GetInterruptsEnabled() { return State().interruptsEnabled; }

RegisterFile GetRegisterFile() { return Regs(); }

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

void SetTimerModulo(std::uint32_t value) {
  State().timerModulo = value;
  TimerSettingsChanged();
}
std::uint32_t GetTimerModulo() { return State().timerModulo; }
void SetFileFilterIndex(std::uint32_t value) { State().fileFilterIndex = value; }
std::uint32_t GetFileFilterIndex() { return State().fileFilterIndex; }
void SetLocationCounter(std::uint32_t value) { State().locationCounter = value; }
std::uint32_t GetLocationCounter() { return State().locationCounter; }
