// The host side of the serial monitor on a 9S12 board: one-byte commands with their address and
// data bytes, the reply bytes and the three status bytes that end each answered command. Each
// operation answers 1 on success and 0 on failure, with the code in Result(); the link logs
// nothing and never shows its codes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/serial_port.h"

// SP, PC, Y, X high byte first, then A, B, CCR: the reply of the read-registers command.
using BoardRegisterBlock = std::array<std::uint8_t, 11>;

enum class BoardRegister { SP, PC, Y, X, D, CCR };

// Result codes.
namespace linkcode {
inline constexpr std::uint32_t kSuccess = 1;
inline constexpr std::uint32_t kPortSetupFailed = 7;
inline constexpr std::uint32_t kCloseFailed = 8;
inline constexpr std::uint32_t kNoStatusGeneral = 13;
inline constexpr std::uint32_t kPurgeFailed = 14;
inline constexpr std::uint32_t kNoStatusConnect = 27;
inline constexpr std::uint32_t kNoStatusTrace = 29;
inline constexpr std::uint32_t kNoStatusHalt = 30;
inline constexpr std::uint32_t kNoStatusWriteWord = 32;
inline constexpr std::uint32_t kNoStatusReadByte = 33;
inline constexpr std::uint32_t kNoStatusReadWord = 34;
inline constexpr std::uint32_t kNoStatusReadBlock = 38;
inline constexpr std::uint32_t kReadBlockCount = 39;
inline constexpr std::uint32_t kWriteBlockCount = 42;
inline constexpr std::uint32_t kNoStatusWriteBlock = 46;
inline constexpr std::uint32_t kSetAFailed = 47;
inline constexpr std::uint32_t kSetBFailed = 48;
inline constexpr std::uint32_t kProgramRangeRefused = 51;
inline constexpr std::uint32_t kNoStatusErase = 54;
inline constexpr std::uint32_t kWrongStatus = 58;
inline constexpr std::uint32_t kReadRange = 59;
inline constexpr std::uint32_t kWriteRange = 60;
inline constexpr std::uint32_t kAlignmentReadFailed = 61;
inline constexpr std::uint32_t kSendError = 62;
inline constexpr std::uint32_t kSendTimeout = 63;
inline constexpr std::uint32_t kReceiveError = 64;
inline constexpr std::uint32_t kReceiveTimeout = 65;
inline constexpr std::uint32_t kNoStatusReset = 66;
inline constexpr std::uint32_t kNoStatusWriteSp = 67;
inline constexpr std::uint32_t kNoStatusWritePc = 68;
inline constexpr std::uint32_t kNoStatusWriteCcr = 72;
inline constexpr std::uint32_t kBadPortNumber = 74;
}  // namespace linkcode

// The monitor's status bytes and the fixed time-out of slow commands.
inline constexpr std::uint8_t kBoardStatusOk = 0xE0;
inline constexpr std::uint8_t kBoardStatusReset = 0xE1;
inline constexpr std::uint8_t kBoardStatusEraseFailed = 0xE6;
inline constexpr std::uint32_t kBoardSlowTimeoutMs = 2000;

class C9S12Link {
 public:
  // A scripted port may stand in for the real one.
  explicit C9S12Link(std::unique_ptr<platform::CSerialPort> port = nullptr);
  ~C9S12Link();
  C9S12Link(const C9S12Link&) = delete;
  C9S12Link& operator=(const C9S12Link&) = delete;

  // Three status bytes within timeoutMs (0: the link time-out).
  std::uint32_t ReadStatus(std::uint32_t timeoutMs = 0);

  std::uint32_t CmdReadByte(std::uint32_t address, std::uint8_t& out);
  std::uint32_t CmdWriteByte(std::uint32_t address, std::uint8_t value);
  std::uint32_t CmdReadWord(std::uint32_t address, std::uint8_t* out2);
  std::uint32_t CmdWriteWord(std::uint32_t address, const std::uint8_t* data2);
  std::uint32_t CmdReadBlock(std::uint32_t address, std::uint32_t count, std::uint8_t* out);
  std::uint32_t CmdWriteBlock(std::uint32_t address, std::uint32_t count, const std::uint8_t* data);
  std::uint32_t CmdReadRegisters(BoardRegisterBlock& out);
  std::uint32_t CmdWriteRegister(BoardRegister reg, std::uint32_t value);
  std::uint32_t CmdGo();
  std::uint32_t CmdTrace();
  std::uint32_t CmdHalt();
  std::uint32_t CmdReset();
  std::uint32_t CmdDeviceInfo(std::uint8_t* out5);
  std::uint32_t CmdErase(std::uint8_t page);

  std::uint32_t SetRegisterA(std::uint8_t value);
  std::uint32_t SetRegisterB(std::uint8_t value);
  std::uint32_t PurgeLink();

  std::uint32_t Open(std::uint32_t comPort, std::uint32_t baud);
  std::uint32_t Connect();
  std::uint32_t Disconnect();
  std::uint32_t Reconnect();

  std::uint32_t ReadMemory(std::uint32_t address, std::uint32_t count, std::uint8_t* buffer);
  std::uint32_t WriteMemory(std::uint32_t address, std::uint32_t count, const std::uint8_t* buffer);
  // Flash and EEPROM in whole aligned words; the caller's buffer is only read.
  std::uint32_t WriteProgramMemory(std::uint32_t address, std::uint32_t count,
                                   const std::uint8_t* buffer);
  std::uint32_t SetBreakpoint(std::uint32_t address);
  std::uint32_t SetBreakpoints(std::uint32_t first, std::uint32_t second);

  bool IsTargetRunning() const { return targetRunning; }
  std::uint32_t GetTimeout() const { return timeoutMs; }
  void SetTimeout(std::uint32_t ms) { timeoutMs = ms; }

  std::uint32_t Result() const { return result; }
  // The last operation failed because no (whole) answer came: a missing reply or status, a line
  // that could not be written, read, purged or opened again. Arguments refused before sending
  // and answers with an unexpected status are not counted.
  bool BoardDidNotAnswer() const;
  std::uint32_t CommErrors() const { return commErrors; }
  std::uint32_t PortResult() const { return portResult; }
  std::uint8_t Status() const { return status; }
  std::uint8_t RunState() const { return runState; }
  std::uint8_t Prompt() const { return prompt; }
  const std::string& PortName() const { return portName; }
  std::uint32_t Baud() const { return baud; }
  std::uint32_t BreakpointArmed() const { return breakpointArmed; }
  platform::CSerialPort& SerialPort() { return *serialPort; }

 private:
  std::uint32_t Succeed() { return result = linkcode::kSuccess; }
  std::uint32_t Fail(std::uint32_t code, bool takeErrors);
  std::uint32_t SendBytes(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t timeoutMs);
  std::uint32_t ReceiveBytes(std::uint8_t* buffer, std::uint32_t count, std::uint32_t timeoutMs);
  // Drops input nobody asked for, so that it is never read as a reply.
  void DropWaitingInput();
  // Request, data reply into rx, status; the status must equal ok (or also okAlso when set).
  std::uint32_t Exchange(std::uint32_t requestCount, std::uint32_t replyCount,
                         std::uint32_t statusTimeoutMs, std::uint32_t noStatusCode,
                         bool noStatusTakesErrors, int ok = kBoardStatusOk, int okAlso = -1);
  std::uint32_t ReadProgramNeighbour(std::uint32_t address, std::uint8_t& out);
  // The breakpoint module's page byte for the address (PPAGE read for $8000..$BFFF).
  std::uint32_t BreakpointPage(std::uint32_t address, std::uint8_t& page);
  // Page, address high, address low with bit 0 cleared, for both comparators; then enabled.
  std::uint32_t ArmComparators(const std::uint8_t* pages, const std::uint32_t* addresses);
  void PutAddress(std::uint32_t address);

  std::uint32_t commErrors = 0;
  std::uint32_t result = 0;
  std::uint32_t portResult = 0;
  std::uint8_t tx[300] = {};
  std::uint8_t rx[300] = {};
  std::uint8_t status = 0;
  std::uint8_t runState = 0xFF;
  std::uint8_t prompt = '>';
  std::uint32_t written = 0;
  std::uint32_t read = 0;
  std::string portName;
  std::uint32_t baud = 0;
  std::unique_ptr<platform::CSerialPort> serialPort;
  std::uint32_t timeoutMs = 1000;
  std::uint32_t breakpointArmed = 0;
  std::uint32_t targetRunning = 0;
};
