// The shared address fetches, branch tails and register write handlers of engine/alu.h.
#include "engine/alu.h"
#include "engine/bus_cycles.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/trace_text.h"

void FetchDirectAddress() {
  std::uint8_t address = 0;
  OperandFetch(address);
  SetRegEAR(address);
  SetOperandAddr8(address);
}

void FetchExtendedAddress() {
  const std::uint32_t address = OperandFetchWord();
  SetRegEAR(address);
  SetOperandAddr16(static_cast<std::int32_t>(address));
}

namespace {

// Fetches the offset byte and branches relative to the address after it.
void BranchOnOffset(std::uint32_t taken, bool nullCycle) {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  if (nullCycle) NullCycle();
  // The PC is read only after the operand fetch because the offset counts from the byte after it;
  // read earlier, the target would come out one too low.
  const std::uint32_t pc = GetRegPC();
  // Offsets from 0x80 up are negative: PC 0x1002 with offset 0xFE gives 0x1002 + 254 - 256 =
  // 0x1000. The mask wraps at 64K, so PC 0x0001 with offset 0xFD gives 0xFFFE.
  const std::uint32_t target = (offset >= 0x80 ? pc + offset - 256u : pc + offset) & 0xFFFFu;
  AppendBranchTarget(static_cast<std::int32_t>(target));
  if (taken != 0) SetRegPC(target);
}

}  // namespace

void TrailingBranch(std::uint32_t taken) { BranchOnOffset(taken, true); }

void TrailingBranchNoNullCycle(std::uint32_t taken) { BranchOnOffset(taken, false); }

std::uint32_t PlainIoWrite(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  return 1;
}

// Returns 0 where PlainIoWrite returns 1, and leaves the register as it was.
std::uint32_t RefuseTcntWrite(std::uint32_t address, std::uint8_t value) {
  SetSimError("TCNT is read only");
  return 0;
}
