// State of the engine's tables area; part of EngineState (engine/engine_state.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/table_records.h"

struct TablesState {
  // Never holds a null handler: before any builder ran, every slot reports an unimplemented
  // opcode, as after InitOpcodeTables.
  OpcodeTable opcodeTable = DefaultOpcodeTable();

  std::array<InstructionRecord, kInstructionTableSize> instructionTable{};
  std::uint32_t instructionCount = 0;

  std::array<KeywordRecord, kKeywordTableSize> keywordTable{};
  std::uint32_t keywordCount = 0;

  // Faults of the table builders (bounds, key order): how many, and the last text.
#ifdef NDEBUG
  bool builderFaultsAbort = false;
#else
  bool builderFaultsAbort = true;
#endif
  std::uint32_t builderFaultCount = 0;
  std::string lastBuilderFault;
};
