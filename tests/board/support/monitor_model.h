// The serial monitor of a 9S12 board as bytes in, bytes out: memory, registers, the breakpoint
// module's registers, a running flag, and scripted faults. The pseudo-terminal board and the
// in-process port of the tests both serve it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SimulatedBoardState {
  std::array<std::uint8_t, 0x10000> memory{};
  std::uint16_t sp = 0x3C00, pc = 0xC000, y = 0, x = 0;
  std::uint8_t a = 0, b = 0, ccr = 0xD0;
  std::uint8_t partId = 0x33;
  bool running = false;
  std::uint8_t status = 0xE0;         // of every answer
  std::uint8_t connectStatus = 0xE0;  // answer to a carriage return
  std::uint8_t resetStatus = 0xE1;    // answer to the carriage return after a reset
  std::uint8_t eraseStatus = 0xE0;
  std::uint8_t prompt = '>';
  int runState = -1;  // sent instead of the running flag when set
  std::vector<std::uint8_t> erasedPages;
  int traces = 0;
  int goes = 0;
  // Called for each trace (default: PC moves on by one).
  std::function<void(SimulatedBoardState&)> onTrace;
};

class MonitorModel {
 public:
  MonitorModel();
  // One received byte; the answer, when the byte completes a command, is appended to out.
  // delayMs says how late the answer is due (0: at once).
  void Serve(std::uint8_t byte, std::vector<std::uint8_t>& out, int& delayMs);

  SimulatedBoardState state;
  // Faults, each for the next answers.
  // One letter per coming answer, taken before the counts below: 'p' goes out, 'd' is dropped
  // whole, 's' loses its status.
  std::string script;
  int dropReplies = 0;  // no byte of the answer
  int passBeforeDrop = 0;  // answers that still go out before the drops start
  int dropStatus = 0;   // data sent, status not
  int wrongStatus = 0;
  std::uint8_t wrongStatusValue = 0;
  int delayMs = 0;      // the next answer is late
  std::vector<std::uint8_t> afterGo;  // sent after each Go

  // Faults that last. A trigger fires at the occurrence-th receipt of its command byte.
  struct CommandTrigger {
    int command = -1;  // none
    int occurrence = 1;
    int seen = 0;
    bool Hit(std::uint8_t code);
  };
  CommandTrigger silentFrom;  // from then on the board answers nothing (the command included)
  CommandTrigger hangUpFrom;  // from then on the line is gone (the command is not answered)
  bool silent = false;        // answers nothing
  bool hungUp = false;        // the owner closes the line when it sees this
  int slowMs = 0;             // every answer is this late

 private:
  std::size_t CommandLength() const;
  void Execute(const std::vector<std::uint8_t>& command, std::vector<std::uint8_t>& out,
               int& delay);
  void Reply(std::vector<std::uint8_t> data, bool withStatus, std::uint8_t status,
             std::vector<std::uint8_t>& out, int& delay);

  std::vector<std::uint8_t> pending_;
  bool awaitingResetReturn_ = false;
};
