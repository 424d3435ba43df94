// One serial port on POSIX termios, with the operations and result codes of the Windows
// serial-communications interface that the board link was written against. No operation throws;
// each leaves its code in lastError and returns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

// The class's own result codes; every other non-zero code is a system error (SerialSystemError).
inline constexpr std::uint32_t kSerialOk = 0;
inline constexpr std::uint32_t kSerialInvalidFunction = 1;  // structure or finite wait, not overlapped
inline constexpr std::uint32_t kSerialNotOpen = 6;
inline constexpr std::uint32_t kSerialAlreadyOpen = 1247;
inline constexpr std::uint32_t kSerialTimeout = 1460;
inline constexpr std::uint32_t kSerialInvalidArgument = 0x80070057;

// errno values are moved out of the range of the codes above (errno 1 and 6 would read as two of
// them).
inline constexpr std::uint32_t kSerialSystemErrorBase = 0x20000000;
constexpr std::uint32_t SerialSystemError(int err) {
  return kSerialSystemErrorBase + static_cast<std::uint32_t>(err);
}
// The errno inside a code, or 0 when the code is not a system error.
int SerialErrno(std::uint32_t code);
// The system's text for a system error code ("Permission denied"); empty for other codes.
std::string SerialErrorText(std::uint32_t code);

inline constexpr std::uint32_t kSerialWaitForever = 0xFFFFFFFF;

// Event mask bits.
inline constexpr std::uint32_t kSerialEventRxChar = 0x01;
inline constexpr std::uint32_t kSerialEventRxFlag = 0x02;
inline constexpr std::uint32_t kSerialEventBreak = 0x40;
inline constexpr std::uint32_t kSerialEventError = 0x80;

// Line-error mask bits.
inline constexpr std::uint32_t kSerialErrorRxOver = 0x01;
inline constexpr std::uint32_t kSerialErrorOverrun = 0x02;
inline constexpr std::uint32_t kSerialErrorParity = 0x04;
inline constexpr std::uint32_t kSerialErrorFrame = 0x08;
inline constexpr std::uint32_t kSerialErrorBreak = 0x10;

// A caller's completion structure. Linux has no "start now, finish later": an operation given one
// completes within its time-out and then signals it.
struct SerialOverlapped {
  bool signalled = false;
};

// --- Names: "COM1".."COM9" map to device paths (profile section "Serial Ports"); a name that
// starts with "/" is a path as it stands.
inline constexpr const char* kSerialPortsSection = "Serial Ports";
// The path of "COMn" (1..9) when nothing set it: COM1..COM5 /dev/ttyUSB0..4, COM6..COM9
// /dev/ttyACM0..3.
std::string DefaultSerialPortPath(unsigned number);
void SetSerialPortPath(unsigned number, std::string path);  // 1..9; empty: back to the default
std::string GetSerialPortPath(unsigned number);              // empty outside 1..9
void ResetSerialPortPaths();
// The device path of a port name; empty for a name that is neither "COMn" (1..9) nor a path.
std::string SerialDevicePath(std::string_view name);
// The group that owns a device file ("dialout"), for saying who may open it; empty when unknown.
std::string SerialDeviceGroup(const std::string& path);

class CSerialPort {
 public:
  CSerialPort() = default;
  virtual ~CSerialPort();
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  virtual std::uint32_t OpenPort(std::string_view name, std::uint32_t inputQueue,
                                 std::uint32_t outputQueue, std::uint32_t overlapped);
  virtual std::uint32_t ClosePort();
  // parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two.
  virtual std::uint32_t SetLineFormat(std::uint32_t baud, std::uint8_t dataBits, std::int32_t parity,
                                      std::uint8_t stopBits);
  virtual std::uint32_t SetEventCharacter(std::uint8_t character, std::uint8_t addToMask);
  virtual std::uint32_t SetEventMask(std::uint32_t mask);
  virtual std::uint32_t WaitForEvent(SerialOverlapped* overlapped, std::uint32_t timeoutMs);
  // 0 none, 1 hardware (RTS/CTS), 2 software (XON/XOFF).
  virtual std::uint32_t SetHandshake(std::uint32_t mode);
  // 0: a read returns at once with what has arrived; 1: a read waits for the whole count.
  virtual std::uint32_t SetReadMode(std::uint32_t mode);
  virtual std::int32_t GetBaudRate();
  virtual std::int32_t GetDataBits();
  virtual std::int32_t GetParity();
  virtual std::int32_t GetStopBits();
  virtual std::int32_t GetHandshake();
  virtual std::uint32_t GetEventMask();
  virtual std::uint8_t GetEventCharacter();
  virtual std::uint32_t WriteText(const char* text, std::uint32_t* written,
                                  SerialOverlapped* overlapped, std::uint32_t timeoutMs);
  virtual std::uint32_t WriteBytes(const std::uint8_t* buffer, std::uint32_t count,
                                   std::uint32_t* written, SerialOverlapped* overlapped,
                                   std::uint32_t timeoutMs);
  virtual std::uint32_t ReadBytes(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read,
                                  SerialOverlapped* overlapped, std::uint32_t timeoutMs);
  // Block in poll(2) until the port can be read (input has arrived) or written, or until
  // timeoutMs pass: 0 when ready (a caller then reads or writes what it can), kSerialTimeout, or
  // the system error of a line that is gone (hang-up, device removed). The board link waits for
  // its replies here instead of asking again and again.
  virtual std::uint32_t WaitForInput(std::uint32_t timeoutMs);
  virtual std::uint32_t WaitForOutput(std::uint32_t timeoutMs);
  // Virtual here as well, so that a scripted port can stand in for the whole device.
  virtual std::uint32_t PurgeBuffers();
  virtual std::uint32_t TakeCommErrors();

  std::uint32_t LastError() const { return lastError; }
  std::uint32_t LastEvent() const { return lastEvent; }
  bool IsOpen() const { return port >= 0; }
  bool IsOverlapped() const { return ovlEvent; }

 protected:
  // open(2) of the device: the descriptor, or -errno. Tests replace it to inject failures.
  virtual int OpenDevice(const std::string& path);

 private:
  std::uint32_t Finish(std::uint32_t code) { return lastError = code; }
  std::uint32_t SystemFailure();
  bool CheckTransferArguments(const SerialOverlapped* overlapped, std::uint32_t timeoutMs);
  // Reads what the driver holds into the read-ahead without waiting; false on a read error.
  bool FillReadAhead();
  // Waits up to timeoutMs (kSerialWaitForever: no limit) for the descriptor; 1 ready, 0 time-out,
  // -1 error.
  int WaitReady(short events, std::uint32_t timeoutMs);
  // WaitForInput and WaitForOutput: a hang-up without anything left to read is an error.
  std::uint32_t WaitUntil(short events, std::uint32_t timeoutMs);
  std::uint32_t CurrentErrorMask();

  std::uint32_t lastError = 0;
  int port = -1;
  std::uint32_t lastEvent = 0;
  std::uint32_t eventMask = 0;
  bool ovlEvent = false;  // opened for overlapped use

  std::uint32_t readMode_ = 0;
  std::uint8_t eventCharacter_ = 0;
  std::deque<std::uint8_t> readAhead_;
  // Driver error counters at the last TakeCommErrors (frame, overrun, parity, break, buffer).
  std::uint32_t errorCounters_[5] = {};
};

}  // namespace platform
