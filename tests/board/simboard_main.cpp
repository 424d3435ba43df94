// The simulated 9S12 board on a pseudo-terminal, for trying the board link by hand and for the
// tests of murgo-headless: prints the device path and serves until interrupted. Give the path to
// murgo as a COM port in the "Serial Ports" section of the profile, or to murgo-headless with
// --com.
//
// Faults, for trying what the host does when the board misbehaves:
//   --never               answers nothing at all
//   --silent-from CC[:N]  stops answering at the N-th command with code CC (hex; N 1 when left
//                         out), that command included: the board has gone quiet
//   --hang-up-from CC[:N] closes the line at that command: the board was pulled from the port
//   --slow MS             every answer comes MS milliseconds late
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/board/support/simulated_board.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// "A7" or "A7:100" into the trigger; false when it does not read.
bool ParseTrigger(const char* text, MonitorModel::CommandTrigger& trigger) {
  char* end = nullptr;
  const long code = std::strtol(text, &end, 16);
  if (end == text || code < 0 || code > 0xFF) return false;
  long occurrence = 1;
  if (*end == ':') {
    const char* count = end + 1;
    occurrence = std::strtol(count, &end, 10);
    if (end == count || occurrence < 1) return false;
  }
  if (*end != '\0') return false;
  trigger.command = static_cast<int>(code);
  trigger.occurrence = static_cast<int>(occurrence);
  return true;
}

bool ParseFaults(int argc, char** argv, MonitorModel& model) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (name == "--never") {
      model.silent = true;
    } else if (name == "--silent-from" && value && ParseTrigger(value, model.silentFrom)) {
      ++i;
    } else if (name == "--hang-up-from" && value && ParseTrigger(value, model.hangUpFrom)) {
      ++i;
    } else if (name == "--slow" && value && std::atoi(value) > 0) {
      model.slowMs = std::atoi(value);
      ++i;
    } else {
      std::fprintf(stderr,
                   "murgo-simboard: bad argument %s\n"
                   "usage: murgo-simboard [--never] [--silent-from CC[:N]] [--hang-up-from "
                   "CC[:N]] [--slow MS]\n",
                   name.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SimulatedBoard board;
  if (!board.Ok()) {
    std::fprintf(stderr, "murgo-simboard: no pseudo-terminal could be created\n");
    return 1;
  }
  bool ok = true;
  board.With([&](MonitorModel& model) { ok = ParseFaults(argc, argv, model); });
  if (!ok) return 2;
  std::printf("%s\n", board.DevicePath().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!g_stop) board.Pump(50);
  return 0;
}
