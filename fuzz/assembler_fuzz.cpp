// libFuzzer target of the assembler: the input is a source text, assembled for the MC68HC812A4
// as the Assemble command does (listing window open, no S19 file), then, when it assembled,
// reset and run for a bounded number of instructions.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assembler/assemble_command.h"
#include "assembler/assembler_state.h"
#include "assembler/murgo_doc.h"
#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "platform/program_text.h"
#include "platform/rich_edit_view.h"

namespace {

constexpr int kSteps = 2000;

struct Window {
  CMurgoDoc doc;
  platform::RichEditView view;
  Window() { doc.AddView(&view); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetEngineState();
  ResetAssemblerState();
  ApplyStartupOptions();
  Cpu12SetupDerivative(kMc68hc812a4);
  SetAutoCreateS19(0);
  SetVerboseErrors(1);
  {
    Window listing;
    RegisterListingView(&listing.doc);
    Window program;
    const std::string source(reinterpret_cast<const char*>(data), size);
    program.view.TextDocument()->setPlainText(platform::FromProgramText(source));
    if (AssembleProgram(program.doc, "") == 1) {
      ResetSimulation();
      Cpu12Reset();
      for (int step = 0; step < kSteps; ++step) {
        const std::uint32_t fetched = ExecuteInstruction();
        ClearSimError();
        ClearBreakMessage();
        if (!fetched) break;
      }
    }
    UnregisterListingView(&listing.doc);
  }
  ResetAssemblerState();
  ResetEngineState();
  return 0;
}
