// What the application asks of the link to a real 9S12 board. Until the board link is in the
// build, NoBoardLink stands in: it keeps the settings and answers that no board is connected.
#pragma once

#include <cstdint>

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
};

class NoBoardLink : public BoardLinkPort {
 public:
  void SetComPort(std::uint32_t port) override { comPort_ = port; }
  std::uint32_t GetComPort() const override { return comPort_; }
  void SetBoardTimeout(std::uint32_t ms) override { timeoutMs_ = ms; }
  bool IsBoardConnected() const override { return false; }
  bool ConnectBoard() override { return false; }
  // Nothing is connected, so there is nothing to fail.
  bool DisconnectBoard() override { return true; }

 private:
  std::uint32_t comPort_ = 0;
  std::uint32_t timeoutMs_ = 0;
};
