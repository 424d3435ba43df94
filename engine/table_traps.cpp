// The handlers that stand in every dispatch slot and postbyte slot that no builder filled. A trap
// changes no register and charges no cycle; the pending SimError stops the run after the step.
#include "engine/execution.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/tables.h"
#include "engine/trace_text.h"

namespace {

constexpr char kUnimplementedOpcode[] =
    "Attempt to execute an unimplemented opcode 0x%02X at 0x%04X.\n";
constexpr char kUnimplementedPrefixedOpcode[] =
    "Attempt to execute an unimplemented opcode 0x%04X at 0x%04X.\n";
constexpr char kUnimplementedIndexedMode[] =
    "Attempt to execute an unimplemented indexed mode at 0x%04X.\n";

}  // namespace

void TrapUnimplementedOpcode() {
  SetMnemonicText("??? ");
  SetOperandText("error");
  // PC is just past the opcode byte.
  FormatSimError(kUnimplementedOpcode, GetRegIR(), (GetRegPC() - 1) & 0xFFFF);
}

void TrapUnimplementedPrefixedOpcode() {
  SetMnemonicText("??? ");
  SetOperandText("error");
  // IR holds prefix and opcode; PC is just past both, so the prefix is two bytes back.
  FormatSimError(kUnimplementedPrefixedOpcode, GetRegIR(), (GetRegPC() - 2) & 0xFFFF);
}

std::uint32_t TrapUnimplementedIndexedMode(std::uint32_t /*instructionClass*/) {
  // Named by the instruction's first byte, which PC no longer shows once a prefix or an
  // earlier operand was fetched. MnemonicText stays as the executor set it.
  FormatSimError(kUnimplementedIndexedMode, GetInstructionAddress());
  SetOperandText("??,??");
  return 0;
}
