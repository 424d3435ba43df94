// Assembly speed in source lines per second: a large generated CPU12 program (instructions of
// every common form, labels, forward and backward branches, data and comments) assembled in two
// passes for the MC9S12DP512 with the start-up options, with and without a listing window, each
// also without the colours of the source (murgo-headless assembles without them); a large
// generated 6811
// program for the MC68HC711E9; and the memory an assembly keeps and takes at its peak per
// source line, beyond the listing window's own text. The window-less cases assemble a string
// through a line source into a text listing, as murgo-headless does, for the CPU12, the 6811
// and the 6808 at 100,000 and 1,000,000 lines.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/qt_bench_main.h"
#include "assembler/assemble_command.h"
#include "assembler/assembler_state.h"
#include "assembler/murgo_doc.h"
#include "assembler/assembly_io.h"
#include "assembler/text_line_source.h"
#include "assembler/text_sinks.h"
#include "cpu12/cpu12_setup.h"
#include "hc08/hc08_setup.h"
#include "hc11/hc11_setup.h"
#include "engine/engine_state.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "platform/rich_edit_view.h"
#include "platform/widgets/rich_edit_widget.h"

namespace {

// The shape of the generated programs: blocks of eleven lines (a labelled load of the block's
// table address, nine body lines, some branching to the block's label, and the table), with an
// org line starting again every `blockSize` lines so that the code stays in ROM.
struct SourceShape {
  const char* org;
  int blockSize;
  const char* first;        // "%d" twice: the block's label and table
  const char* const* body;  // nine lines, "%d" for the block's label where they branch
  const char* table;        // "%d": the block's table
};

std::string GenerateShape(const SourceShape& shape, int lines) {
  std::string source;
  char line[96];
  int written = 0;
  int label = 0;
  int blockLines = shape.blockSize;
  while (written < lines) {
    if (blockLines >= shape.blockSize) {
      source += shape.org;
      ++written;
      blockLines = 0;
    }
    std::snprintf(line, sizeof line, shape.first, label, label);
    source += line;
    for (int k = 0; k < 9; ++k) {
      std::snprintf(line, sizeof line, shape.body[k], label);
      source += line;
    }
    std::snprintf(line, sizeof line, shape.table, label);
    source += line;
    written += 11;
    blockLines += 11;
    ++label;
  }
  return source;
}

// The CPU12 program: each block of 4000 lines starts again at $4000.
std::string GenerateSource(int lines) {
  static const char* const kBody[9] = {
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
  return GenerateShape(
      {"        org  $4000\n", 4000, "L%d      ldx  #T%d\n", kBody, "T%d      fcb  1,2,3,'ab'\n"},
      lines);
}

// The same shape for the 6811 on the MC68HC711E9: each block of 1000 lines starts again at $D000.
std::string GenerateHc11Source(int lines) {
  static const char* const kBody[9] = {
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
  return GenerateShape(
      {"        org  $D000\n", 1000, "L%d      ldx  #T%d\n", kBody, "T%d      fcb  1,2,3,'ab'\n"},
      lines);
}

// The same shape for the 6808 on the MC68HC708XL36: each block of 3000 lines starts again at
// $6E00.
std::string GenerateHc08Source(int lines) {
  static const char* const kBody[9] = {
      "        lda  #$12          ; immediate\n",
      "        sta  $80\n",
      "        sta  $0100\n",
      "        lda  4,x\n",
      "        mov  #$12,$81\n",
      "        brset 7,$40,L%d\n",
      "        cbeqa #5,L%d\n",
      "        dbnza L%d\n",
      "        bne  L%d\n",
  };
  return GenerateShape(
      {"        org  $6E00\n", 3000, "L%d      ldhx #T%d\n", kBody, "T%d      fcb  1,2,3,4,5\n"},
      lines);
}

// MURGO_BENCH_ITERATIONS=n runs every case n times exactly, so that two runs under an
// instruction counter (callgrind) differ by a known number of assemblies.
void FixedIterations(benchmark::internal::Benchmark* benchmark) {
  const char* iterations = std::getenv("MURGO_BENCH_ITERATIONS");
  if (iterations != nullptr && std::atoi(iterations) > 0)
    benchmark->Iterations(std::atoi(iterations));
}

struct Case {
  bool listing;
  bool colours;  // "Color-coded source code after assembly", on at start-up
};

// Bytes the heap holds now.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// Resident bytes now, and at the most so far.
double ResidentBytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * 4096.0;
}
double PeakResidentBytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// A fresh engine and assembler with the start-up options, on the benchmark's derivative.
void StartFresh(bool hc11 = false) {
  ResetEngineState();
  ResetAssemblerState();
  ApplyStartupOptions();
  if (hc11) {
    Hc11SetupDerivative(711);
  } else {
    Cpu12SetupDerivative(kMc9s12dp512);
  }
  SetMaxErrors(20);
}

void Assemble(benchmark::State& state, Case which, bool hc11 = false) {
  const bool withListing = which.listing;
  StartFresh(hc11);
  if (!which.colours) SetColorAfterAssembly(0);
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

// One assembly with a listing window, the start-up options and a fresh source window: the heap
// that the assembly keeps (the listing window's text not counted: the window is closed before
// the second count) and the growth of the peak resident size over the assembly, less the listing
// window's text, per source line. The peak is meaningful when this case runs first in its process
// (it does unless a filter picks others).
void BM_AssemblyMemory(benchmark::State& state) {
  StartFresh();
  const int lines = static_cast<int>(state.range(0));
  std::string source = GenerateSource(lines);

  for (auto _ : state) {
    CMurgoDoc listingDoc;
    auto listingView = std::make_unique<platform::RichEditView>();
    listingDoc.AddView(listingView.get());
    RegisterListingView(&listingDoc);
    CMurgoDoc program;
    platform::RichEditView editor;
    program.AddView(&editor);
    editor.ReplaceSel(source, false);
    source = std::string();
    malloc_trim(0);

    const double heapBefore = HeapInUse();
    const double residentBefore = ResidentBytes();
    const std::int32_t result = AssembleProgram(program, "");
    const double peakGrowth = PeakResidentBytes() - std::max(residentBefore, 0.0);
    const double heapWithListing = HeapInUse();
    UnregisterListingView(&listingDoc);
    listingDoc.RemoveView(listingView.get());
    listingView.reset();
    const double heapAfter = HeapInUse();
    if (result != 1) state.SkipWithError("the generated source did not assemble");

    const double listingBytes = heapWithListing - heapAfter;
    state.counters["kept_bytes_per_line"] = (heapAfter - heapBefore) / lines;
    state.counters["listing_bytes_per_line"] = listingBytes / lines;
    state.counters["peak_bytes_per_line"] = (peakGrowth - listingBytes) / lines;
  }
}

// As the desktop assembles: the source and the listing each shown in a text window (offscreen),
// colours on, the windows laying out and painting what changed after each assembly.
void BM_AssembleInWindows(benchmark::State& state) {
  StartFresh();
  const int lines = static_cast<int>(state.range(0));

  CMurgoDoc listingDoc;
  platform::RichEditView listingView;
  listingDoc.AddView(&listingView);
  RegisterListingView(&listingDoc);
  CMurgoDoc program;
  platform::RichEditView editor;
  program.AddView(&editor);
  editor.ReplaceSel(GenerateSource(lines), false);
  platform::RichEditWidget listingWindow(&listingView);
  platform::RichEditWidget sourceWindow(&editor);
  listingWindow.resize(800, 600);
  sourceWindow.resize(800, 600);
  listingWindow.show();
  sourceWindow.show();
  QApplication::processEvents();

  std::int32_t result = 0;
  for (auto _ : state) {
    result = AssembleProgram(program, "");
    QApplication::processEvents();
  }
  if (result != 1) state.SkipWithError("the generated source did not assemble");
  state.counters["lines_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * lines, benchmark::Counter::kIsRate);
  UnregisterListingView(&listingDoc);
}

enum class Family { kCpu12, kHc11, kHc08 };

// As murgo-headless assembles: the source string read through a line source, the listing kept
// as text, no colours, the S19 records not written.
void AssembleString(benchmark::State& state, Family family) {
  ResetEngineState();
  ResetAssemblerState();
  ApplyStartupOptions();
  SetMaxErrors(20);
  const int lines = static_cast<int>(state.range(0));
  std::string source;
  switch (family) {
    case Family::kCpu12:
      Cpu12SetupDerivative(kMc9s12dp512);
      source = GenerateSource(lines);
      break;
    case Family::kHc11:
      Hc11SetupDerivative(711);
      source = GenerateHc11Source(lines);
      break;
    case Family::kHc08:
      Hc08SetupDerivative(kMc68hc708xl36);
      source = GenerateHc08Source(lines);
      break;
  }
  SetAutoCreateS19(0);

  std::int32_t result = 0;
  for (auto _ : state) {
    CMurgoDoc program;
    TextLineSource sourceLines(source);
    TextSink listing;
    AssemblyIo io{&sourceLines, &listing, nullptr, nullptr};
    result = AssembleProgram(program, "", &io);
    benchmark::DoNotOptimize(listing.Text().data());
  }
  if (result != 1) state.SkipWithError("the generated source did not assemble");
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["lines_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * lines, benchmark::Counter::kIsRate);
}

void BM_AssembleStringCpu12(benchmark::State& state) { AssembleString(state, Family::kCpu12); }
void BM_AssembleString6811(benchmark::State& state) { AssembleString(state, Family::kHc11); }
void BM_AssembleString6808(benchmark::State& state) { AssembleString(state, Family::kHc08); }

void BM_AssembleWithListing(benchmark::State& state) { Assemble(state, {true, true}); }
void BM_AssembleWithoutListing(benchmark::State& state) { Assemble(state, {false, true}); }
void BM_AssembleWithListingNoColours(benchmark::State& state) { Assemble(state, {true, false}); }
void BM_AssembleWithoutListingOrColours(benchmark::State& state) {
  Assemble(state, {false, false});
}
void BM_AssembleHc11WithListing(benchmark::State& state) { Assemble(state, {true, true}, true); }

BENCHMARK(BM_AssemblyMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleWithListing)
    ->Apply(FixedIterations)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleWithoutListing)
    ->Apply(FixedIterations)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleWithListingNoColours)
    ->Apply(FixedIterations)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleWithoutListingOrColours)
    ->Apply(FixedIterations)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleInWindows)->Apply(FixedIterations)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleHc11WithListing)
    ->Apply(FixedIterations)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AssembleStringCpu12)
    ->Apply(FixedIterations)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleString6811)
    ->Apply(FixedIterations)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleString6808)
    ->Apply(FixedIterations)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication(argc, argv); }
