// A serial port wired straight to a MonitorModel in the same process: what the link writes is
// served at once, and answers become readable when the (fakeable) clock reaches their due time.
// For the paths that wait for time-outs, so that no test waits in real time.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/serial_port.h"
#include "tests/board/support/monitor_model.h"

class ModelPort : public platform::CSerialPort {
 public:
  explicit ModelPort(MonitorModel& model) : model_(model) {}

  std::uint32_t OpenPort(std::string_view name, std::uint32_t, std::uint32_t,
                         std::uint32_t) override;
  std::uint32_t ClosePort() override;
  std::uint32_t SetLineFormat(std::uint32_t, std::uint8_t, std::int32_t, std::uint8_t) override;
  std::uint32_t SetHandshake(std::uint32_t) override;
  std::uint32_t SetReadMode(std::uint32_t) override;
  std::uint32_t WriteBytes(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t* written,
                           platform::SerialOverlapped*, std::uint32_t) override;
  std::uint32_t ReadBytes(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read,
                          platform::SerialOverlapped*, std::uint32_t) override;
  // The clock is the test's: waiting is only a check that the port is open, and the caller
  // reads again (the next reading of a fake clock moves it on).
  std::uint32_t WaitForInput(std::uint32_t) override;
  std::uint32_t WaitForOutput(std::uint32_t) override;
  std::uint32_t PurgeBuffers() override;
  std::uint32_t TakeCommErrors() override { return 0; }

  // Scripted port failures.
  std::uint32_t openError = 0;
  int purgeFailures = 0;
  // What happened.
  std::vector<std::uint8_t> sent;
  std::vector<std::string> opened;
  int purges = 0;
  int waits = 0;
  bool open = false;

 private:
  struct Due {
    std::uint8_t value;
    std::uint32_t atMs;
  };
  MonitorModel& model_;
  std::deque<Due> inbox_;
};
