// What the application asks of the link to a real 9S12 board. RealBoardLink is the program's;
// NoBoardLink stands in for tests and tools: it keeps the settings and answers that no board is
// connected.
#pragma once

#include <cstdint>
#include <string>

// The reply time-out (ms) that the program starts with.
inline constexpr std::uint32_t kStartupBoardTimeoutMs = 100;

class BoardLinkPort {
 public:
  virtual ~BoardLinkPort() = default;
  virtual void SetComPort(std::uint32_t port) = 0;  // 0: search COM1..COM9
  virtual std::uint32_t GetComPort() const = 0;
  virtual void SetBoardTimeout(std::uint32_t ms) = 0;
  virtual bool IsBoardConnected() const = 0;
  // Each answers true on success.
  virtual bool ConnectBoard() = 0;
  virtual bool DisconnectBoard() = 0;
  // Disconnect and connect again on the same port.
  virtual bool ReconnectBoard() { return false; }
  // The board's program runs, as far as the link knows.
  virtual bool IsBoardRunning() const { return false; }
  // The port the board is reached on, as the user knows it ("COM1 (/dev/ttyUSB0)").
  virtual std::string BoardPortText() const {
    return GetComPort() == 0 ? "COM1-COM9" : "COM" + std::to_string(GetComPort());
  }
  // The last board operation failed because the board gave no answer.
  virtual bool BoardDidNotAnswer() const { return false; }

  // Settings kept in the microcomputer file.
  virtual std::uint32_t GetBoardTimeout() const = 0;
  virtual void SetBoardUpdatePeriod(std::uint32_t ms) = 0;  // 0: never
  virtual std::uint32_t GetBoardUpdatePeriod() const = 0;
  // Clock times (ms) of the last screen update and the last poll of a running board.
  virtual std::uint32_t GetLastBoardUpdate() const = 0;
  virtual void SetLastBoardUpdate(std::uint32_t ms) = 0;
  virtual std::uint32_t GetLastBoardPoll() const = 0;
  virtual void SetLastBoardPoll(std::uint32_t ms) = 0;

  // The operations of the simulation commands and of typed values; each answers true on
  // success. Without a board every one fails.
  virtual bool ResetBoard() { return false; }
  virtual bool ReadBoardRegisters() { return false; }
  virtual bool TraceBoardInstruction() { return false; }
  virtual bool HaltBoard() { return false; }
  virtual bool RunBoard() { return false; }
  // Erases and programs the board's flash from the memory image and sets its PC.
  virtual bool ProgramBoard() { return false; }
  // Between the simulated memory image and the board.
  virtual bool ReadBoardMemory(std::uint32_t address, std::uint32_t count) { return false; }
  virtual bool WriteBoardMemory(std::uint32_t address, std::uint32_t count) { return false; }
  // Addresses shown in the View Box, where no hardware breakpoint may go.
  virtual void AddViewBoxRange(std::uint32_t address, std::uint32_t count) {}
  virtual void ClearViewBoxAddresses() {}
  // Register writes from the register file.
  virtual bool WriteBoardA() { return false; }
  virtual bool WriteBoardB() { return false; }
  virtual bool WriteBoardD() { return false; }
  virtual bool WriteBoardX() { return false; }
  virtual bool WriteBoardY() { return false; }
  virtual bool WriteBoardPc() { return false; }
  virtual bool WriteBoardCcr() { return false; }
  virtual bool WriteBoardRegisters() { return false; }
};

class NoBoardLink : public BoardLinkPort {
 public:
  void SetComPort(std::uint32_t port) override { comPort_ = port; }
  std::uint32_t GetComPort() const override { return comPort_; }
  void SetBoardTimeout(std::uint32_t ms) override { timeoutMs_ = ms; }
  std::uint32_t GetBoardTimeout() const override { return timeoutMs_; }
  void SetBoardUpdatePeriod(std::uint32_t ms) override { updatePeriodMs_ = ms; }
  std::uint32_t GetBoardUpdatePeriod() const override { return updatePeriodMs_; }
  std::uint32_t GetLastBoardUpdate() const override { return lastUpdate_; }
  void SetLastBoardUpdate(std::uint32_t ms) override { lastUpdate_ = ms; }
  std::uint32_t GetLastBoardPoll() const override { return lastPoll_; }
  void SetLastBoardPoll(std::uint32_t ms) override { lastPoll_ = ms; }
  bool IsBoardConnected() const override { return false; }
  bool ConnectBoard() override { return false; }
  // Nothing is connected, so there is nothing to fail.
  bool DisconnectBoard() override { return true; }

 private:
  std::uint32_t comPort_ = 0;
  std::uint32_t timeoutMs_ = kStartupBoardTimeoutMs;
  std::uint32_t updatePeriodMs_ = 1000;
  std::uint32_t lastUpdate_ = 0;
  std::uint32_t lastPoll_ = 0;
};
