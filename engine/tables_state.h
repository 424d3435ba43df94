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
  // The slots of the mnemonic looked up last: the assembler asks for several modes of one
  // mnemonic on every line. Forgotten whenever the table changes.
  struct InstructionLookup {
    std::int64_t group = -1;  // sort key / 256 of the mnemonic; -1 for none
    std::uint32_t first = 0;  // its slots [first, end)
    std::uint32_t end = 0;
    bool anyModeAsked = false;  // a look-up of any mode was made: it found anyMode (-1: none)
    std::int32_t anyMode = -1;
  } instructionLookup;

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
