// The program's link to a real 9S12 board: the board operations behind the application's board
// interface.
#pragma once

#include <memory>

#include "app/board_link_port.h"
#include "board/board_session.h"

// Adapts the BoardSession it owns to the application's board interface. Settings, clock times and
// connection state are read from and written to the session, so the link holds no second copy that
// could differ. Where the session answers with a number, a test against zero turns it into bool.
class RealBoardLink : public BoardLinkPort {
 public:
  // Takes over the port and moves it into the session; without an argument the session gets a null
  // pointer.
  explicit RealBoardLink(std::unique_ptr<platform::CSerialPort> port = nullptr);

  void SetComPort(std::uint32_t port) override { session_.SetComPort(port); }
  std::uint32_t GetComPort() const override { return session_.GetComPort(); }
  void SetBoardTimeout(std::uint32_t ms) override { session_.SetBoardTimeout(ms); }
  std::uint32_t GetBoardTimeout() const override { return session_.GetBoardTimeout(); }
  // The run loop takes a period of 0 as no timed screen updates.
  void SetBoardUpdatePeriod(std::uint32_t ms) override { session_.SetBoardUpdatePeriod(ms); }
  std::uint32_t GetBoardUpdatePeriod() const override { return session_.GetBoardUpdatePeriod(); }
  std::uint32_t GetLastBoardUpdate() const override { return session_.GetLastBoardUpdate(); }
  void SetLastBoardUpdate(std::uint32_t ms) override { session_.SetLastBoardUpdate(ms); }
  std::uint32_t GetLastBoardPoll() const override { return session_.GetLastBoardPoll(); }
  // The run loop subtracts this time from platform::ClockMs, so it must come from the same clock.
  // With a poll period of 100, a poll stored at 5000 makes the next one due from 5101.
  void SetLastBoardPoll(std::uint32_t ms) override { session_.SetLastBoardPoll(ms); }
  bool IsBoardConnected() const override { return session_.IsBoardConnected() != 0; }
  bool IsBoardRunning() const override { return session_.IsBoardRunning() != 0; }
  std::string BoardPortText() const override { return session_.BoardPortText(); }
  // After a failed step the run loop asks this to choose between logging a silent board and
  // disconnecting, or logging only that the run stopped.
  bool BoardDidNotAnswer() const override { return session_.BoardDidNotAnswer(); }
  bool ConnectBoard() override;
  bool DisconnectBoard() override { return session_.DisconnectBoard() != 0; }
  bool ReconnectBoard() override { return session_.ReconnectBoard() != 0; }

  bool ResetBoard() override { return session_.ResetBoard() != 0; }
  // The run loop calls this after each successful trace; failure of either ends the run.
  bool ReadBoardRegisters() override { return session_.ReadBoardRegisters() != 0; }
  bool TraceBoardInstruction() override { return session_.TraceBoardInstruction() != 0; }
  bool HaltBoard() override { return session_.HaltBoard() != 0; }
  bool RunBoard() override { return session_.RunBoard() != 0; }
  bool ProgramBoard() override;
  bool ReadBoardMemory(std::uint32_t address, std::uint32_t count) override {
    return session_.ReadBoardMemory(address, count) != 0;
  }
  bool WriteBoardMemory(std::uint32_t address, std::uint32_t count) override {
    return session_.WriteBoardMemory(address, count) != 0;
  }
  void AddViewBoxRange(std::uint32_t address, std::uint32_t count) override {
    session_.AddViewBoxRange(address, count);
  }
  void ClearViewBoxAddresses() override { session_.ClearViewBoxAddresses(); }
  bool WriteBoardA() override { return session_.WriteBoardA() != 0; }
  bool WriteBoardB() override { return session_.WriteBoardB() != 0; }
  bool WriteBoardD() override { return session_.WriteBoardD() != 0; }
  bool WriteBoardX() override { return session_.WriteBoardX() != 0; }
  bool WriteBoardY() override { return session_.WriteBoardY() != 0; }
  bool WriteBoardPc() override { return session_.WriteBoardPc() != 0; }
  bool WriteBoardCcr() override { return session_.WriteBoardCcr() != 0; }
  bool WriteBoardRegisters() override { return session_.WriteBoardRegisters() != 0; }

 private:
  // Held by value, so it lives as long as the link.
  BoardSession session_;
};
