/*
 * Empties the tables held in the shared engine state, packs a name and mode into one sortable
 * integer, and records builder faults. Emptying discards the previous family's entries but leaves
 * the fault count, last text and abort setting, so faults add up across selections.
 */
#include "engine/tables.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

TablesState& Tables() { return Engine().tables; }

}  // namespace

void InitOpcodeTables() {
  TablesState& tables = Tables();
  tables.opcodeTable = DefaultOpcodeTable();
  tables.instructionTable.fill(InstructionRecord{});
  tables.instructionCount = 0;
  tables.keywordTable.fill(KeywordRecord{});
  tables.keywordCount = 0;
}

std::int64_t MakeSortKey(const char* name, std::uint32_t mode) {
  // Unsigned arithmetic: a character with its top bit set counts as negative, and the sum
  // wraps exactly as the signed sum would.
  std::uint64_t key = 0;
  if (name != nullptr) {
    for (int i = 0; i < 7 && name[i] != '\0'; ++i) {
      const auto code = static_cast<std::int64_t>(static_cast<std::int8_t>(name[i]));
      // Seven characters fill bits 63 to 8, leaving the low byte for the mode: "adc" with mode 2
      // gives 0x6164630000000002.
      key += static_cast<std::uint64_t>(code) << (56 - 8 * i);
    }
  }
  key += mode & 0xFF;
  return static_cast<std::int64_t>(key);
}

void ReportTableBuilderFault(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 255 characters plus the NUL.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  TablesState& tables = Tables();
  ++tables.builderFaultCount;
  tables.lastBuilderFault = text;
  std::fputs(text, stderr);
  if (tables.builderFaultsAbort) std::abort();
}

void SetBuilderFaultsAbort(bool abort) { Tables().builderFaultsAbort = abort; }
std::uint32_t GetBuilderFaultCount() { return Tables().builderFaultCount; }
std::string GetLastBuilderFault() { return Tables().lastBuilderFault; }
