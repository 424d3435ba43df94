// State of the engine's trace text area; part of EngineState (engine/engine_state.h).
#pragma once

#include "engine/trace_text_record.h"

struct TraceTextState {
  // False while nobody can read the texts (a run whose steps no log window watches): the setters
  // then leave them as they are.
  bool wanted = true;
  // The mnemonic printed when the page-1 opcode entry carries no name.
  TraceText mnemonic;
  // The operand; ends in one newline once any operation has written it.
  TraceText operand;
};
