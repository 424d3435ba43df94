/*
 * Steps each requested opcode on a fresh machine, copies the values behind its trace line, and
 * checks that the line built later from the copy equals the logged one. The copy has to be taken
 * before the next step or another change to the engine's texts.
 */
#include "tests/engine/support/trace_record_check.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/tables.h"
#include "engine/trace_text.h"

namespace benchtest {

TraceRecord KeepTraceRecord(std::uint32_t pc) {
  std::uint8_t opcode = 0;
  PeekByte(pc, opcode);
  const OpcodeEntry& entry = GetOpcodeEntryPage1(opcode);
  TraceRecord record;
  record.pc = pc;
  // The name may fill its field without a terminator, so strnlen stops at the field's size.
  record.entryName = std::string(entry.name, strnlen(entry.name, sizeof entry.name));
  record.mnemonic = GetMnemonicText();
  record.operand = GetOperandText();
  return record;
}

// Blanks are cut from the end because Step cuts them from the logged trace as well.
std::string FormatTraceRecord(const TraceRecord& record) {
  std::string line = record.entryName.empty() ? record.mnemonic.ToString() : record.entryName;
  line += ' ';
  record.operand.AppendTo(line);
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

void ExpectTraceRecordsReadAsLogged(
    const std::function<std::unique_ptr<VectorBench>()>& makeMachine, std::uint32_t codeAddress,
    const std::vector<std::uint8_t>& prefixes, const std::vector<std::uint8_t>& operandBytes) {
  // Two prefixes give 768 cases: 256 for page 1 and 256 for each prefix.
  std::vector<std::vector<std::uint8_t>> codes;
  for (int opcode = 0; opcode < 256; ++opcode) {
    codes.push_back({static_cast<std::uint8_t>(opcode)});
  }
  for (const std::uint8_t prefix : prefixes) {
    for (int opcode = 0; opcode < 256; ++opcode) {
      codes.push_back({prefix, static_cast<std::uint8_t>(opcode)});
    }
  }
  // code is a copy because the operand bytes are appended to it. Its size tells a plain opcode
  // from a prefixed one, so the name must be made before they are added.
  for (std::vector<std::uint8_t> code : codes) {
    char name[16];
    std::snprintf(name, sizeof name, code.size() == 1 ? "$%02X" : "$%02X $%02X", code[0],
                  code.size() > 1 ? code[1] : 0);
    SCOPED_TRACE(name);
    std::unique_ptr<VectorBench> machine = makeMachine();
    code.insert(code.end(), operandBytes.begin(), operandBytes.end());
    machine->Place(codeAddress, code);
    SetRegPC(codeAddress);
    const StepResult result = machine->Step();
    const TraceRecord record = KeepTraceRecord(codeAddress);
    // Whatever the engine's texts hold afterwards, the record keeps its own.
    SetMnemonicText("overwritten");
    SetOperandText("overwritten,too");
    EXPECT_EQ(FormatTraceRecord(record), result.trace);
  }
}

}  // namespace benchtest
