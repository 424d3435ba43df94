// The instruction records of the 6805 and 6808 as the table tests and the end-to-end tests use
// them: a sample operand per mode (as the CPU fetches it, in this assembler's syntax and in
// SDCC's), the base form that a trace shows for an alias, and the checks that run every record
// of the selected family against its executor, against sdas6808 and through murgo-headless.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/table_records.h"
#include "tests/engine/support/vector_bench.h"

namespace benchtest {

struct RecordSample {
  std::vector<std::uint8_t> operand;  // bytes after the opcode; branches go to themselves
  std::string ours;                   // {L} stands for the line's label
  std::string sdas;
};
RecordSample SampleRecord(const InstructionRecord& record);
std::string WithLabel(std::string text, const std::string& label);

// "adda" shows as "add", "asl" as "lsl", "bhs" as "bcc", "blo" as "bcs".
std::string TraceBaseMnemonic(const std::string& mnemonic);
// SDCC writes the "a" forms of the accumulator instructions without the "a".
std::string SdasMnemonic(const std::string& mnemonic);

// Every record of the instruction table run once on a fresh bench: the trace must name the
// base mnemonic; returns "mnemonic mode" of each record whose cycles or bus cycles differ from
// its executor's. The bench gets the code at $1000, $0F bytes at $0040-$005F, $10 bytes at
// $00A0-$00FF, the SWI vector $1000 at swiVector, H:X = $0040 and SP = $F0.
std::set<std::string> RecordExecutorDifferences(
    const std::function<std::unique_ptr<VectorBench>()>& makeBench, std::uint32_t swiVector);

// Every record written as an sdas6808 line and assembled: the opcode bytes and the operand
// length must agree, and with checkCycles the listing's cycles too. Returns the distinct page-1
// and page-2 opcodes seen.
struct OpcodeCount {
  std::size_t page1 = 0;
  std::size_t page2 = 0;
};
OpcodeCount ExpectRecordsMatchSdas(const std::string& dir, bool checkCycles);

// One line per record assembled by murgo-headless for the code and by sdas6808, both at org:
// the bytes of every line must be equal and the listing's cycles those of the record; srec_cat
// must read the S19 file when installed.
void ExpectDriverAssemblesAsSdas(const char* ucCode, std::uint32_t org, const QString& dir);

}  // namespace benchtest
