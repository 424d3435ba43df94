// The board operations of real 9S12 mode: finding and identifying the board, its registers and
// memory with retries, programming its flash, breakpoints and runs. All the state of the board
// module lives here, so that a test builds a fresh one. Results reach the user only as log lines
// (LogText black, LogInfo blue while link traffic is shown, LogError red).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/c9s12_link.h"

inline constexpr std::uint32_t kBoardBaud = 115200;
inline constexpr std::uint32_t kMaxViewBoxAddresses = 1999;

class BoardSession {
 public:
  // A scripted port may stand in for the real one.
  explicit BoardSession(std::unique_ptr<platform::CSerialPort> port = nullptr);

  C9S12Link& BoardLink() { return link_; }

  // --- Connection and identification.
  std::uint32_t ConnectBoard();
  std::uint32_t FindBoardPort();
  std::uint32_t DisconnectBoard();
  std::uint32_t ReconnectBoard();
  bool IsBoardConnected() const { return boardConnected_; }
  std::uint32_t ReadDeviceId();

  std::uint32_t GetComPort() const { return comPort_; }
  void SetComPort(std::uint32_t port) { comPort_ = port; }
  std::uint32_t GetBoardTimeout() const { return link_.GetTimeout(); }
  void SetBoardTimeout(std::uint32_t ms) { link_.SetTimeout(ms); }
  // The option lives with the log, whose blue lines it switches.
  std::uint32_t GetShowLinkTraffic() const;
  void SetShowLinkTraffic(std::uint32_t on);
  std::uint32_t GetBoardUpdatePeriod() const { return updatePeriod_; }
  void SetBoardUpdatePeriod(std::uint32_t ms) { updatePeriod_ = ms; }
  std::uint32_t GetLastBoardUpdate() const { return lastUpdate_; }
  void SetLastBoardUpdate(std::uint32_t t) { lastUpdate_ = t; }
  std::uint32_t GetLastBoardPoll() const { return lastPoll_; }
  void SetLastBoardPoll(std::uint32_t t) { lastPoll_ = t; }
  bool IsBoardRunning() const { return link_.IsTargetRunning(); }
  // The port as the user knows it: "COM1 (/dev/ttyUSB0)"; the range searched when none was
  // found yet.
  std::string BoardPortText() const;
  // The last board operation failed because the board did not answer: its exchange got no
  // answer, or the board was given up as disconnected (a failed reconnect).
  bool BoardDidNotAnswer() const { return !boardConnected_ || link_.BoardDidNotAnswer(); }

  // --- Registers and memory.
  std::uint32_t TraceBoardInstruction();
  std::uint32_t ResetBoard();
  std::uint32_t HaltBoard();
  std::uint32_t ReadBoardRegisters();
  std::uint32_t WriteBoardX();
  std::uint32_t WriteBoardY();
  std::uint32_t WriteBoardD();
  std::uint32_t WriteBoardA();
  std::uint32_t WriteBoardB();
  std::uint32_t WriteBoardCcr();
  std::uint32_t WriteBoardPc();
  std::uint32_t WriteBoardRegisters();
  std::uint8_t* BoardAddressToImage(std::uint32_t address);
  std::uint32_t ReadBoardMemory(std::uint32_t address, std::uint32_t count);
  // The same read with its retries and log lines, into the caller's buffer: any range of the
  // 64 KB, whatever the simulated memory map holds there.
  std::uint32_t ReadBoardBytes(std::uint32_t address, std::uint32_t count, std::uint8_t* buffer);
  std::uint32_t WriteBoardMemory(std::uint32_t address, std::uint32_t count);

  // --- Programming, breakpoints, run.
  std::uint32_t EraseBoardBank4000();
  std::uint32_t EraseBoardBankC000();
  std::uint32_t EraseBoardBank8000();
  std::uint8_t* ProgramAddressToImage(std::uint32_t address);
  std::uint32_t ProgramBoardBlock(std::uint32_t address, std::uint32_t count);
  std::uint32_t ProgramBoard();
  void ClearViewBoxAddresses() { viewBoxAddresses_.clear(); }
  void AddViewBoxRange(std::uint32_t address, std::uint32_t count);
  const std::vector<std::uint16_t>& ViewBoxAddresses() const { return viewBoxAddresses_; }
  std::uint32_t SetBoardBreakpoint(std::uint32_t address);
  std::uint32_t SetBoardBreakpoints(std::uint32_t first, std::uint32_t second);
  std::uint32_t RunBoard();

  // Called when programming is done, to update the microcomputer document's views.
  void SetViewsUpdater(std::function<void()> update) { updateViews_ = std::move(update); }

 private:
  // Runs the exchange up to tries times, purging between tries; the try that succeeded (1..),
  // or 0 after the last failure or a failed purge (which logs its red line).
  int Retry(int tries, const std::function<std::uint32_t()>& exchange);
  // Says in red (or, when searching, in blue) why the port of COM number could not be opened,
  // when the system refused it.
  void ReportUnusablePort(std::uint32_t number, bool searching);
  bool InViewBox(std::uint32_t address) const;

  C9S12Link link_;
  std::uint32_t boardConnected_ = 0;
  std::uint32_t comPort_ = 1;
  std::uint32_t updatePeriod_ = 0;
  std::uint32_t lastUpdate_ = 0;
  std::uint32_t lastPoll_ = 0;
  std::string deviceName_;
  std::string deviceDescription_;
  std::vector<std::uint16_t> viewBoxAddresses_;
  std::function<void()> updateViews_;
};
