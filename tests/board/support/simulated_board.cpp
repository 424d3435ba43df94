/*
 * Connects the monitor model to a pseudo-terminal, so that a host can talk to it as to a serial
 * device. Pump reads what the host sent, logs it, runs it through the model and writes the answers
 * back; Start merely calls Pump from a thread. The mutex covers the model and the received log,
 * which tests may touch while that thread runs.
 */
#include "tests/board/support/simulated_board.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace {

std::uint32_t SteadyMs() {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

SimulatedBoard::SimulatedBoard() {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  // This and the next early return leave master_ at -1, which is how Ok() reports failure.
  if (master < 0) return;
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    ::close(master);
    return;
  }
  path_ = ::ptsname(master);
  // Raw before the host opens it, so nothing is echoed or translated; the setting outlives this
  // descriptor.
  const int slave = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
  if (slave >= 0) {
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::close(slave);
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  master_ = master;
}

SimulatedBoard::~SimulatedBoard() {
  // The thread must be joined before the descriptor it polls is closed.
  Stop();
  if (master_ >= 0) ::close(master_);
}

void SimulatedBoard::Start() {
  if (thread_.joinable() || master_ < 0) return;
  stop_ = false;
  thread_ = std::thread([this] {
    while (!stop_) Pump(10);
  });
}

// Does nothing harmful without a thread. A running Pump finishes first, including any delayed
// answer it is serving.
void SimulatedBoard::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void SimulatedBoard::Pump(int waitMs) {
  {
    // The board has gone (pulled from the port): the host's side of the line hangs up.
    std::lock_guard<std::mutex> lock(mutex_);
    if (model_.hungUp && master_ >= 0) {
      ::close(master_);
      master_ = -1;
    }
  }
  // Sleeping keeps a caller that pumps in a loop from spinning once the line is gone.
  if (master_ < 0) {
    ::usleep(static_cast<useconds_t>(waitMs) * 1000);
    return;
  }
  pollfd pfd{master_, POLLIN, 0};
  const int n = ::poll(&pfd, 1, waitMs);
  if (n <= 0) return;
  if (!(pfd.revents & POLLIN)) {
    // No host has the device open: nothing to serve until one does.
    ::usleep(static_cast<useconds_t>(waitMs) * 1000);
    return;
  }
  std::uint8_t chunk[512];
  const ssize_t got = ::read(master_, chunk, sizeof chunk);
  if (got <= 0) {
    ::usleep(static_cast<useconds_t>(waitMs) * 1000);
    return;
  }
  // Held through the delays below as well, so With and Snapshot wait while a slow answer is
  // pending.
  std::lock_guard<std::mutex> lock(mutex_);
  // Bytes from one read share this time stamp, taken before any answer delay.
  const std::uint32_t now = SteadyMs();
  for (ssize_t i = 0; i < got; ++i) {
    received_.push_back({chunk[i], now});
    std::vector<std::uint8_t> answer;
    int delayMs = 0;
    model_.Serve(chunk[i], answer, delayMs);
    if (delayMs > 0) ::usleep(static_cast<useconds_t>(delayMs) * 1000);
    Write(answer);
    if (model_.hungUp) break;  // the rest of the line is lost with it
  }
}

// Takes no lock itself, because its callers already hold the mutex and it is not recursive.
void SimulatedBoard::Write(const std::vector<std::uint8_t>& bytes) {
  if (master_ < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    // The descriptor is non-blocking, so a full buffer shows as EAGAIN; the loop then waits up to
    // a second for room and resumes after the bytes already written.
    if (n < 0 && errno != EAGAIN && errno != EINTR) return;
    pollfd pfd{master_, POLLOUT, 0};
    if (::poll(&pfd, 1, 1000) <= 0) return;  // nobody reads: the rest is lost, as on a line
  }
}

// The callback runs with the lock held, so it must not call back into the board's locking methods.
void SimulatedBoard::With(const std::function<void(MonitorModel&)>& change) {
  std::lock_guard<std::mutex> lock(mutex_);
  change(model_);
}

SimulatedBoardState SimulatedBoard::Snapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  return model_.state;
}

void SimulatedBoard::HangUp() {
  std::lock_guard<std::mutex> lock(mutex_);
  model_.hungUp = true;
}

// Sends nothing to the host, which sees the stop only in the running flag of a later answer.
void SimulatedBoard::StopAt(std::uint16_t address) {
  std::lock_guard<std::mutex> lock(mutex_);
  model_.state.running = false;
  model_.state.pc = address;
}

void SimulatedBoard::SendRaw(const std::vector<std::uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Write(bytes);
}

std::vector<ReceivedByte> SimulatedBoard::Received() {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

std::vector<std::uint8_t> SimulatedBoard::ReceivedBytes() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::uint8_t> bytes;
  for (const ReceivedByte& r : received_) bytes.push_back(r.value);
  return bytes;
}

void SimulatedBoard::ClearReceived() {
  std::lock_guard<std::mutex> lock(mutex_);
  received_.clear();
}
