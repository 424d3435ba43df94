// The simulated 9S12 board on a pseudo-terminal, for trying the board link by hand: prints the
// device path and serves until interrupted. Give the path to murgo as a COM port in the
// "Serial Ports" section of the profile, or to murgo-headless with --com.
#include <csignal>
#include <cstdio>

#include "tests/board/support/simulated_board.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main() {
  SimulatedBoard board;
  if (!board.Ok()) {
    std::fprintf(stderr, "murgo-simboard: no pseudo-terminal could be created\n");
    return 1;
  }
  std::printf("%s\n", board.DevicePath().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!g_stop) board.Pump(50);
  return 0;
}
