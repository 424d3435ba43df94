/*
 * Owns the one assembler state; a reference taken from Assembler() does not outlive the next
 * reset.
 */
#include "assembler/assembler_state.h"

#include <memory>

namespace {
std::unique_ptr<AssemblerState> g_assembler = std::make_unique<AssemblerState>();
}  // namespace

AssemblerState& Assembler() { return *g_assembler; }

void ResetAssemblerState() { g_assembler = std::make_unique<AssemblerState>(); }
