// Colouring in the desktop program, on a source shown in a text window (offscreen): the whole
// source recoloured (automatic colouring "complete"), one Return typed with colouring by lines
// around the caret, and a 20,000-line source put into a window and coloured whole.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <string>

#include "assembler/assembler_state.h"
#include "assembler/murgo_doc.h"
#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/settings.h"
#include "platform/rich_edit_view.h"
#include "platform/widgets/rich_edit_widget.h"

namespace {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "coloring_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app;
  if (!app) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  }
}

// Labels, instructions of several forms, data and comments, ten lines a block.
std::string Source(int lines) {
  std::string text = "        org  $4000\n";
  char line[320];  // the whole ten-line block with five numbers of up to ten digits
  for (int i = 1; i < lines; i += 10) {
    std::snprintf(line, sizeof line,
                  "L%d      ldaa #$12   ; load\n"
                  "        staa $0900\n"
                  "        ldd  4,x\n"
                  "        addd 100,y\n"
                  "        movw #$1234,$0A00\n"
                  "        brset $40,#$80,L%d\n"
                  "; a comment line\n"
                  "        dbne a,L%d\n"
                  "T%d      fcb  1,2,3,'ab'\n"
                  "        bne  L%d\n",
                  i, i, i, i, i);
    text += line;
  }
  return text;
}

// A source document shown in a text window, as the program editor shows it.
struct ShownSource {
  CMurgoDoc doc;
  platform::RichEditView view;
  platform::RichEditWidget window{&view};
  explicit ShownSource(const std::string& text) {
    doc.AddView(&view);
    window.resize(800, 600);
    window.show();
    view.ReplaceSel(text, false);
    QApplication::processEvents();
  }
};

void FreshOptions(std::uint32_t colorMode) {
  ResetEngineState();
  ResetAssemblerState();
  ApplyStartupOptions();
  Cpu12SetupDerivative(kMc68hc812a4);
  SetAutoColorMode(colorMode);
}

void CompleteRecolouring(benchmark::State& state) {
  EnsureApplication();
  FreshOptions(1);
  ShownSource source(Source(4000));
  for (auto _ : state) {
    source.doc.Recolor();
    QApplication::processEvents();  // the window lays out and paints what changed
  }
}
BENCHMARK(CompleteRecolouring)->Unit(benchmark::kMillisecond);

void ReturnColouredByLines(benchmark::State& state) {
  EnsureApplication();
  FreshOptions(2);
  ShownSource source(Source(4000));
  const long middle = source.view.LineIndex(2000) + 8;
  for (auto _ : state) {
    source.view.SetSel(middle, middle);
    source.view.ReplaceSel("\n", true);
    source.doc.Recolor();
    QApplication::processEvents();
    state.PauseTiming();
    source.view.SetSel(middle, middle + 1);
    source.view.ReplaceSel("", true);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(ReturnColouredByLines)->Unit(benchmark::kMillisecond);

void OpenLargeSource(benchmark::State& state) {
  EnsureApplication();
  FreshOptions(1);
  const std::string text = Source(20000);
  for (auto _ : state) {
    ShownSource source(text);
    source.doc.Recolor();
    QApplication::processEvents();
  }
}
BENCHMARK(OpenLargeSource)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
