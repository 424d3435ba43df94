// Assembly speed in source lines per second: a large generated CPU12 program (instructions of
// every common form, labels, forward and backward branches, data and comments) assembled in two
// passes for the MC9S12DP512 with the start-up options, with and without a listing window; and a
// large generated 6811 program for the MC68HC711E9.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "assembler/assemble_command.h"
#include "assembler/assembler_state.h"
#include "assembler/murgo_doc.h"
#include "cpu12/cpu12_setup.h"
#include "hc11/hc11_setup.h"
#include "engine/engine_state.h"
#include "engine/output_windows.h"
#include "engine/settings.h"
#include "platform/rich_edit_view.h"

namespace {

void EnsureGuiApplication() {
  static std::unique_ptr<QGuiApplication> application;
  if (application) return;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "assembler_bench";
  static char* argv[] = {name, nullptr};
  application = std::make_unique<QGuiApplication>(argc, argv);
}

// About ten lines per block; each block of 4000 lines starts again at $4000 so that the code
// stays in ROM.
std::string GenerateSource(int lines) {
  static const char* const kBody[] = {
      "        ldaa #$12          ; immediate\n",
      "        staa $0900\n",
      "        ldd  4,x\n",
      "        addd 100,y\n",
      "        std  [2,sp]\n",
      "        movw #$1234,$0A00\n",
      "        brset $40,#$80,L%d\n",
      "        dbne a,L%d\n",
      "        bne  L%d\n",
  };
  std::string source;
  char line[96];
  int written = 0;
  int label = 0;
  int blockLines = 4000;
  while (written < lines) {
    if (blockLines >= 4000) {
      source += "        org  $4000\n";
      ++written;
      blockLines = 0;
    }
    std::snprintf(line, sizeof line, "L%d      ldx  #T%d\n", label, label);
    source += line;
    for (const char* body : kBody) {
      std::snprintf(line, sizeof line, body, label);
      source += line;
    }
    std::snprintf(line, sizeof line, "T%d      fcb  1,2,3,'ab'\n", label);
    source += line;
    written += 11;
    blockLines += 11;
    ++label;
  }
  return source;
}

// The same shape for the 6811 on the MC68HC711E9: each block of 1000 lines starts again at $D000.
std::string GenerateHc11Source(int lines) {
  static const char* const kBody[] = {
      "        ldaa #$12          ; immediate\n",
      "        staa $0100\n",
      "        ldd  4,x\n",
      "        addd 100,y\n",
      "        cpy  #$1234\n",
      "        bset 5,x,#$0F\n",
      "        brset $40,#$80,L%d\n",
      "        jsr  L%d\n",
      "        bne  L%d\n",
  };
  std::string source;
  char line[96];
  int written = 0;
  int label = 0;
  int blockLines = 1000;
  while (written < lines) {
    if (blockLines >= 1000) {
      source += "        org  $D000\n";
      ++written;
      blockLines = 0;
    }
    std::snprintf(line, sizeof line, "L%d      ldx  #T%d\n", label, label);
    source += line;
    for (const char* body : kBody) {
      std::snprintf(line, sizeof line, body, label);
      source += line;
    }
    std::snprintf(line, sizeof line, "T%d      fcb  1,2,3,'ab'\n", label);
    source += line;
    written += 11;
    blockLines += 11;
    ++label;
  }
  return source;
}

void Assemble(benchmark::State& state, bool withListing, bool hc11 = false) {
  EnsureGuiApplication();
  ResetEngineState();
  ResetAssemblerState();
  ApplyStartupOptions();
  if (hc11) {
    FindHc11Derivative(711)->setup();
  } else {
    FindCpu12Derivative(kMc9s12dp512)->setup();
  }
  SetMaxErrors(20);
  const int lines = static_cast<int>(state.range(0));
  const std::string source = hc11 ? GenerateHc11Source(lines) : GenerateSource(lines);

  CMurgoDoc listingDoc;
  platform::RichEditView listingView;
  listingDoc.AddView(&listingView);
  if (withListing) RegisterListingView(&listingDoc);
  CMurgoDoc program;
  platform::RichEditView editor;
  program.AddView(&editor);
  editor.ReplaceSel(source, false);

  std::int32_t result = 0;
  for (auto _ : state) {
    result = AssembleProgram(program, "");
    benchmark::DoNotOptimize(result);
  }
  if (result != 1) state.SkipWithError("the generated source did not assemble");
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["lines_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * lines, benchmark::Counter::kIsRate);
  if (withListing) UnregisterListingView(&listingDoc);
}

void BM_AssembleWithListing(benchmark::State& state) { Assemble(state, true); }
void BM_AssembleWithoutListing(benchmark::State& state) { Assemble(state, false); }
void BM_AssembleHc11WithListing(benchmark::State& state) { Assemble(state, true, true); }

BENCHMARK(BM_AssembleWithListing)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleWithoutListing)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleHc11WithListing)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
