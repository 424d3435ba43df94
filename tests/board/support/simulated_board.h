// The board's monitor (MonitorModel) behind a pseudo-terminal. The host opens DevicePath() like a
// serial device. Runs as a thread (Start/Stop) or is pumped by its owner.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/board/support/monitor_model.h"

struct ReceivedByte {
  std::uint8_t value;
  std::uint32_t timeMs;  // steady clock, milliseconds
};

class SimulatedBoard {
 public:
  SimulatedBoard();
  ~SimulatedBoard();
  SimulatedBoard(const SimulatedBoard&) = delete;
  SimulatedBoard& operator=(const SimulatedBoard&) = delete;

  const std::string& DevicePath() const { return path_; }
  bool Ok() const { return master_ >= 0; }

  void Start();  // serves from a thread until Stop or destruction
  void Stop();
  // Serves what has arrived, waiting up to waitMs for it.
  void Pump(int waitMs);

  // Changes or reads the monitor (state and faults) under the board's lock.
  void With(const std::function<void(MonitorModel&)>& change);
  SimulatedBoardState Snapshot();
  // The board's program stops (at a breakpoint): not running, PC = address.
  void StopAt(std::uint16_t address);
  void SendRaw(const std::vector<std::uint8_t>& bytes);  // garbage, at once
  // The board goes away: the line is closed at the next pump, and a host that reads or writes it
  // gets an error from then on.
  void HangUp();

  std::vector<ReceivedByte> Received();
  std::vector<std::uint8_t> ReceivedBytes();
  void ClearReceived();

 private:
  void Write(const std::vector<std::uint8_t>& bytes);

  std::string path_;
  int master_ = -1;
  std::mutex mutex_;
  MonitorModel model_;
  std::vector<ReceivedByte> received_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
};
