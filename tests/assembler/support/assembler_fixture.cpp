/*
 * Clears the engine and assembler state around a test case, and builds a document whose view holds
 * given text and counts as unmodified.
 */
#include "assembler_fixture.h"

#include "assembler/assembler_state.h"
#include "engine/engine_state.h"

void AssemblerTest::SetUp() {
  ResetEngineState();
  ResetAssemblerState();
}

void AssemblerTest::TearDown() {
  ResetAssemblerState();
  ResetEngineState();
}

TextWindow::TextWindow(std::string_view text) {
  doc.AddView(&view);
  view.SetSel(0, -1);
  view.ReplaceSel(std::string(text), false);
  view.SetModified(false);
}
