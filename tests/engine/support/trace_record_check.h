// Checks that a step's trace kept as a compact record (the values its line is made of) reads,
// when it is formatted later, exactly as the line the log showed when the step was made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/trace_text_record.h"
#include "tests/engine/support/vector_bench.h"

namespace benchtest {

// What a step's trace line is made of, copied when the step ends.
struct TraceRecord {
  std::uint32_t pc = 0;
  std::string entryName;  // the page-1 entry's name; the mnemonic stands when it is empty
  TraceText mnemonic;
  TraceText operand;
};

// The record of the step just made at pc.
TraceRecord KeepTraceRecord(std::uint32_t pc);
// The record's line as StepResult::trace holds it: name or mnemonic, a blank, the operand,
// without the address, the newline and trailing blanks.
std::string FormatTraceRecord(const TraceRecord& record);

// For every page-1 opcode (and, for each prefix in prefixes, every byte after it): a fresh
// machine from makeMachine, the opcode at codeAddress followed by operandBytes, one step with the
// log on. The record kept at the step is formatted only after the engine's own trace texts have
// been overwritten, and must read as the line the log showed.
void ExpectTraceRecordsReadAsLogged(
    const std::function<std::unique_ptr<VectorBench>()>& makeMachine, std::uint32_t codeAddress,
    const std::vector<std::uint8_t>& prefixes, const std::vector<std::uint8_t>& operandBytes);

}  // namespace benchtest
