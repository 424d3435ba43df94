#include "engine/interrupts.h"

#include <algorithm>

#include "engine/bus_cycles.h"
#include "engine/engine_state.h"
#include "engine/family_record.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/time_base.h"

namespace {

InterruptsState& Irq() { return Engine().interrupts; }

bool AnySet(const auto& flags) {
  return std::any_of(flags.begin(), flags.end(), [](std::uint32_t flag) { return flag != 0; });
}

// The vector variable of the first pending source, in priority order; null when none is set.
const std::uint32_t* FirstPendingVector(const InterruptsState& irq) {
  if (irq.rtiRequest) return &irq.rtiVector;
  for (std::size_t channel = 0; channel < kTimerChannels; ++channel) {
    if (irq.ocRequest[channel]) return &irq.ocVector[channel];
  }
  for (std::size_t channel = 0; channel < kTimerChannels; ++channel) {
    if (irq.icRequest[channel]) return &irq.icVector[channel];
  }
  for (std::size_t group = 0; group < kKeyWakeupGroups; ++group) {
    if (irq.keyWakeupPending[group]) return &irq.keyWakeupVector[group];
  }
  if (irq.irqRequest) return &kIrqVector;
  if (irq.timerOverflowRequest) return &irq.timerOverflowVector;
  if (irq.sciRxRequest) return &irq.receiveVector;
  if (irq.sciTxRequest) return &irq.transmitVector;
  return nullptr;
}

void PushByte(std::uint8_t value) {
  SetRegSP(GetRegSP() - 1);
  StackStore(value);
}

// PC, Y, X, A, B and CCR downward. SP first moves by firstStep onto the return address's
// high byte: 2 on the CPU12, whose SP addresses the last stacked byte; 1 on the 6811, whose SP
// addresses the next free one.
void PushRegisterFrame(std::uint32_t firstStep, std::uint8_t ccr) {
  SetRegSP(GetRegSP() - firstStep);
  StackStore16(static_cast<std::uint16_t>(GetRegPC()));
  SetRegSP(GetRegSP() - 2);
  StackStore16(static_cast<std::uint16_t>(GetRegY()));
  SetRegSP(GetRegSP() - 2);
  StackStore16(static_cast<std::uint16_t>(GetRegX()));
  PushByte(GetRegA());
  PushByte(GetRegB());
  PushByte(ccr);
}


constexpr std::uint8_t kIBit6811 = 0x10;  // 6811 and CPU12
constexpr std::uint8_t kIBit6805 = 0x08;  // 6805 and 6808

}  // namespace

// SP ends on the stacked CCR; upward B, A, X, Y and the return address.
void StackCpu12Frame(std::uint8_t ccr) { PushRegisterFrame(2, ccr); }

void UpdateInterruptPending() {
  InterruptsState& irq = Irq();
  for (std::size_t group = 0; group < kKeyWakeupGroups; ++group) {
    irq.keyWakeupPending[group] = AnySet(irq.keyWakeupRequest[group]) ? 1 : 0;
  }
  irq.interruptPending = irq.irqRequest || AnySet(irq.ocRequest) || AnySet(irq.icRequest) ||
                                 AnySet(irq.keyWakeupPending) || irq.rtiRequest ||
                                 irq.sciRxRequest || irq.sciTxRequest || irq.timerOverflowRequest
                             ? 1
                             : 0;
}

bool IsInterruptPending() { return Irq().interruptPending; }

void EnterInterrupt() {
  // The CCR read once is what gets stacked and what the I bit is set in.
  const std::uint8_t ccr = GetRegCCR();
  InterruptsState& irq = Irq();
  const bool stack = irq.waitStacked == 0;
  irq.waitStacked = 0;
  SelectedFamily().enterInterrupt(ccr, stack);
}

void EnterCpu12Interrupt(std::uint8_t ccr, bool stack) {
  if (stack) {
    StackCpu12Frame(ccr);
    Cpu12AddCycles(6);
  }
  SetRegCCR(ccr | kIBit6811);
  Cpu12AddCycles(3);
}

void EnterHc11Interrupt(std::uint8_t ccr, bool stack) {
  if (stack) {
    StackHc11InterruptFrame(ccr);
    Hc11AddCycles(8);
  }
  Hc11AddCycles(6);
  SetRegCCR(ccr | kIBit6811);
}

void EnterHc08Interrupt(std::uint8_t ccr, bool stack) {
  if (stack) {
    StackHc05Hc08Frame(ccr);
    Hc08AddCycles(6);
  }
  Hc08AddCycles(6);
  SetRegCCR(ccr | kIBit6805);
}

void EnterHc05Interrupt(std::uint8_t ccr, bool stack) {
  if (stack) {
    StackHc05Hc08Frame(ccr);
    Hc05AddCycles(6);
  }
  SetRegCCR(ccr | kIBit6805);
  Hc05AddCycles(2);
}

void StackHc11InterruptFrame(std::uint8_t ccr) {
  DummyPcFetch();
  PushRegisterFrame(1, ccr);
  // Drops only what its own read reports: a refused stack write stays pending.
  DummySpRead();
  SetRegSP(GetRegSP() - 1);
}

// 6808 and 6805: PC, the low byte of X (H is not stacked), A and CCR.
void StackHc05Hc08Frame(std::uint8_t ccr) {
  DummyPcFetch();
  SetRegSP(GetRegSP() - 1);
  StackStore16(static_cast<std::uint16_t>(GetRegPC()));
  PushByte(static_cast<std::uint8_t>(GetRegX()));
  PushByte(GetRegA());
  PushByte(ccr);
  // Drops only what its own read reports: a refused stack write stays pending.
  DummySpRead();
  SetRegSP(GetRegSP() - 1);
}

bool IsWaitStacked() { return Irq().waitStacked; }
void SetWaitStacked(std::uint32_t value) { Irq().waitStacked = value; }

std::uint32_t ServePendingInterrupt() {
  const InterruptsState& irq = Irq();
  if (!GetInterruptsEnabled() || !irq.interruptPending) return 0;
  const std::uint32_t* vector = FirstPendingVector(irq);
  if (vector == nullptr) {
    // The opcode fetch that follows fails on this pending error.
    SetSimError("Simulator error in interrupt system??");
    return 0;
  }
  EnterInterrupt();
  SetRegEAR(*vector);
  std::uint16_t handler = 0;
  Fetch16UsingEar(handler);
  SetRegPC(handler);
  return 1;
}
