/*
 * Runs CSerialPort against a pseudo-terminal, so that no serial hardware is needed. PtyPeer holds
 * the master end and hands out the path of the other end, which the port opens like a device: what
 * the peer sends the port reads, and what the port writes the peer takes. Tests with a live line
 * declare the peer before the port, so the port is destroyed first, while the master is still
 * open. Refusals that a pseudo-terminal cannot produce come from a subclass that replaces the
 * opening of the device.
 */
#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace platform;

// The far end of a pseudo-terminal: the test writes and reads what the port sees.
class PtyPeer {
 public:
  PtyPeer() {
    // The other end can be opened only after grantpt and unlockpt, so the order of these calls
    // matters. O_NOCTTY keeps the terminal from becoming the controlling terminal of the test
    // process.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master_);
    ::unlockpt(master_);
    // ptsname returns a pointer to storage that a later call may overwrite, so the name is copied
    // into the string.
    path_ = ::ptsname(master_);
    // Opened briefly to put the line into raw mode. With the usual terminal settings, input would
    // be echoed, held back until a line end, and carriage returns would arrive as line feeds.
    const int slave = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::close(slave);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtyPeer() { ::close(master_); }
  const std::string& Path() const { return path_; }
  // A failed ASSERT leaves only this function, not the test that called it; the test goes on and
  // fails later for lack of data.
  void Send(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::tcdrain(master_);
  }
  // What the port wrote, waiting up to waitMs for the first byte.
  std::vector<std::uint8_t> Take(int waitMs = 200) {
    std::vector<std::uint8_t> bytes;
    pollfd pfd{master_, POLLIN, 0};
    // A time-out or a poll error gives an empty vector, which the caller's comparison then
    // reports.
    if (::poll(&pfd, 1, waitMs) <= 0) return bytes;
    std::uint8_t chunk[256];
    // The master is non-blocking, so once the waiting bytes are taken read returns -1 and the loop
    // ends instead of hanging.
    ssize_t n = 0;
    while ((n = ::read(master_, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    return bytes;
  }

 private:
  int master_ = -1;
  std::string path_;
};

// Reads until count bytes arrived or about a second passed (the line is local, so this is only
// a bound for a broken run).
std::vector<std::uint8_t> ReadAvailable(CSerialPort& port, std::size_t count) {
  // Needs a port that is not overlapped and is in read mode 0, where a read returns at once with
  // what is there. In read mode 1 the request for 64 bytes would wait for all of them. The result
  // can hold more than count bytes, since a whole chunk is appended.
  std::vector<std::uint8_t> bytes;
  // 200 rounds with a pause of 5 ms each make the bound of about one second.
  for (int i = 0; i < 200 && bytes.size() < count; ++i) {
    std::uint8_t buffer[64];
    std::uint32_t got = 0;
    EXPECT_EQ(port.ReadBytes(buffer, sizeof buffer, &got, nullptr, kSerialWaitForever), 0u);
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() < count) ::usleep(5000);
  }
  return bytes;
}

// Lets a test choose the errno with which opening fails. OpenDevice reports failure as a negative
// errno, so EACCES is handed back as -EACCES, and OpenPort turns it into
// SerialSystemError(EACCES).
class FailingOpenPort : public CSerialPort {
 public:
  explicit FailingOpenPort(int err) : err_(err) {}

 protected:
  int OpenDevice(const std::string&) override { return -err_; }

 private:
  int err_;
};

// The default names fall into two groups: COM1 to COM5 become ttyUSB with the number less 1, COM6
// to COM9 become ttyACM with the number less 6. So COM5 gives ttyUSB4 and COM6 gives ttyACM0. A
// device path passes through unchanged; a number outside 1 to 9, lower case or an empty name gives
// an empty path.
TEST(SerialPortNames, MapDefaultsAndPaths) {
  // The path table is shared by the whole process, so it is put back to the defaults before they
  // are checked.
  ResetSerialPortPaths();
  struct Case {
    const char* name;
    const char* path;
  } cases[] = {{"COM1", "/dev/ttyUSB0"}, {"COM5", "/dev/ttyUSB4"}, {"COM6", "/dev/ttyACM0"},
               {"COM9", "/dev/ttyACM3"}, {"/dev/pts/7", "/dev/pts/7"}, {"COM0", ""},
               {"COM10", ""},            {"com1", ""},                 {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(SerialDevicePath(c.name), c.path) << c.name;
  SetSerialPortPath(3, "/dev/pts/3");
  EXPECT_EQ(SerialDevicePath("COM3"), "/dev/pts/3");
  // An empty path removes the override and brings the default back, which also leaves the table as
  // other tests expect it.
  SetSerialPortPath(3, "");
  EXPECT_EQ(SerialDevicePath("COM3"), "/dev/ttyUSB2");
}

TEST(SerialPort, ClosedPortAnswers) {
  CSerialPort port;
  std::uint8_t byte = 0;
  // Starts at a value other than zero, so that the 0 checked below must have been stored by a
  // refused transfer.
  std::uint32_t count = 7;
  struct Case {
    const char* what;
    std::uint32_t code;
  } cases[] = {
      {"SetLineFormat", port.SetLineFormat(9600, 8, 0, 0)},
      {"SetEventCharacter", port.SetEventCharacter('\r', 1)},
      {"SetEventMask", port.SetEventMask(1)},
      {"WaitForEvent", port.WaitForEvent(nullptr, kSerialWaitForever)},
      {"SetHandshake", port.SetHandshake(0)},
      {"SetReadMode", port.SetReadMode(0)},
      {"WriteBytes", port.WriteBytes(&byte, 1, &count, nullptr, kSerialWaitForever)},
      {"ReadBytes", port.ReadBytes(&byte, 1, &count, nullptr, kSerialWaitForever)},
      {"WriteText", port.WriteText("x", nullptr, nullptr, kSerialWaitForever)},
      {"PurgeBuffers", port.PurgeBuffers()},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, kSerialNotOpen) << c.what;
  EXPECT_EQ(count, 0u);
  // Zero is a valid parity, stop-bit and handshake setting, so a closed port answers -1 instead.
  EXPECT_EQ(port.GetBaudRate(), -1);
  EXPECT_EQ(port.GetDataBits(), -1);
  EXPECT_EQ(port.GetParity(), -1);
  EXPECT_EQ(port.GetStopBits(), -1);
  EXPECT_EQ(port.GetHandshake(), -1);
  EXPECT_EQ(port.GetEventMask(), 0u);
  EXPECT_EQ(port.GetEventCharacter(), 0);
  EXPECT_EQ(port.TakeCommErrors(), 0u);
  EXPECT_EQ(port.LastError(), kSerialNotOpen);
  // Closing a port that is not open counts as success, so callers may close without asking first.
  EXPECT_EQ(port.ClosePort(), 0u);
}

TEST(SerialPort, OpenTwiceKeepsTheFirstHandle) {
  PtyPeer peer;
  CSerialPort port;
  ASSERT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), 0u);
  // The second open is refused and must not disturb the first: the write below still reaches the
  // peer.
  EXPECT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), kSerialAlreadyOpen);
  EXPECT_TRUE(port.IsOpen());
  std::uint32_t written = 0;
  EXPECT_EQ(port.WriteText("ok", &written, nullptr, kSerialWaitForever), 0u);
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(peer.Take(), (std::vector<std::uint8_t>{'o', 'k'}));
  // The mask a port has right after opening, with no call to SetEventMask.
  EXPECT_EQ(port.GetEventMask(), 0xC1u);
  EXPECT_EQ(port.ClosePort(), 0u);
  EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, OpenFailuresKeepTheSystemCode) {
  CSerialPort missing;
  const std::uint32_t code = missing.OpenPort("/dev/murgo-no-such-device", 0, 0, 0);
  EXPECT_EQ(code, SerialSystemError(ENOENT));
  EXPECT_EQ(SerialErrno(code), ENOENT);
  EXPECT_EQ(SerialErrorText(code), "No such file or directory");
  EXPECT_FALSE(missing.IsOpen());
  // Root ignores file modes, so the refusal is injected.
  FailingOpenPort forbidden(EACCES);
  // The code is built from the errno, so it can be turned back into the system's number and text
  // later.
  EXPECT_EQ(forbidden.OpenPort("COM2", 0, 0, 0), SerialSystemError(EACCES));
  EXPECT_EQ(SerialErrorText(forbidden.LastError()), "Permission denied");
  EXPECT_FALSE(forbidden.IsOpen());
  // errno 1 and 6 must not read as the class's own codes.
  EXPECT_NE(SerialSystemError(EPERM), kSerialInvalidFunction);
  // A system error and one of the class's own codes share one return type, so they must differ
  // even where the plain numbers would collide. The class's own codes have no system text, hence
  // the empty string below.
  EXPECT_NE(SerialSystemError(ENXIO), kSerialNotOpen);
  EXPECT_EQ(SerialErrorText(kSerialNotOpen), "");
}

// The last argument of OpenPort is 0 here, so the port is not overlapped. Such a port takes
// neither an overlapped structure nor a finite wait, only a null structure together with
// kSerialWaitForever.
TEST(SerialPort, NotOverlappedRefusesStructuresAndFiniteWaits) {
  PtyPeer peer;
  CSerialPort port;
  ASSERT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), 0u);
  std::uint8_t byte = 0;
  std::uint32_t count = 9;
  SerialOverlapped ovl;
  EXPECT_EQ(port.ReadBytes(&byte, 1, &count, nullptr, 100), kSerialInvalidFunction);
  // Even a refused read resets the count, here from 9 to 0, so a caller cannot mistake an old
  // value for received bytes.
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(port.ReadBytes(&byte, 1, &count, &ovl, kSerialWaitForever), kSerialInvalidFunction);
  EXPECT_EQ(port.WriteBytes(&byte, 1, &count, nullptr, 100), kSerialInvalidFunction);
  EXPECT_EQ(port.WaitForEvent(nullptr, 100), kSerialInvalidFunction);
  EXPECT_EQ(port.WaitForEvent(&ovl, kSerialWaitForever), kSerialInvalidFunction);
}

// Mode 0 is what a port has after opening; no test step selects it here. An empty read is a
// success with count 0, not an error.
TEST(SerialPort, ReadModeZeroOnAnIdleLineReturnsNothingAtOnce) {
  PtyPeer peer;
  CSerialPort port;
  ASSERT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), 0u);
  std::uint8_t byte = 0;
  std::uint32_t count = 5;
  EXPECT_EQ(port.ReadBytes(&byte, 1, &count, nullptr, kSerialWaitForever), 0u);
  EXPECT_EQ(count, 0u);
  peer.Send({0x41, 0x42, 0x43});
  EXPECT_EQ(ReadAvailable(port, 3), (std::vector<std::uint8_t>{0x41, 0x42, 0x43}));
}

TEST(SerialPort, ReadModeOneWaitsForTheWholeCount) {
  PtyPeer peer;
  CSerialPort port;
  ASSERT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), 0u);
  ASSERT_EQ(port.SetReadMode(1), 0u);
  EXPECT_EQ(port.SetReadMode(2), kSerialInvalidArgument);
  // Sent before the read because both ends run on one thread: a read waiting for a fourth byte
  // that was never sent would not return.
  peer.Send({1, 2, 3, 4});
  std::uint8_t buffer[4] = {};
  std::uint32_t count = 0;
  EXPECT_EQ(port.ReadBytes(buffer, 4, &count, nullptr, kSerialWaitForever), 0u);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(buffer[3], 4);
}

TEST(SerialPort, LineFormatsReadBack) {
  PtyPeer peer;
  CSerialPort port;
  ASSERT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), 0u);
  // A pseudo-terminal keeps rate and stop bits but always reports 8 data bits without parity.
  struct Case {
    // 14400 and 256000 have no speed constant of their own in Linux termios, so these rows cover
    // rates outside the standard list.
    std::uint32_t baud;
    std::uint8_t dataBits;
    std::int32_t parity;
    std::uint8_t stopBits;
  } cases[] = {{115200, 8, 0, 0}, {9600, 7, 2, 2}, {1200, 5, 1, 0}, {57600, 6, 3, 2},
               {300, 8, 4, 0},    {14400, 8, 0, 0}, {256000, 8, 0, 2}};
  for (const Case& c : cases) {
    ASSERT_EQ(port.SetLineFormat(c.baud, c.dataBits, c.parity, c.stopBits), 0u) << c.baud;
    EXPECT_EQ(port.GetBaudRate(), static_cast<std::int32_t>(c.baud));
    EXPECT_EQ(port.GetStopBits(), c.stopBits);
  }
  // Refused with the system's invalid-argument error, nothing changed.
  EXPECT_EQ(port.SetLineFormat(9600, 8, 0, 1), SerialSystemError(EINVAL));
  EXPECT_EQ(port.SetLineFormat(9600, 9, 0, 0), SerialSystemError(EINVAL));
  EXPECT_EQ(port.SetLineFormat(9600, 4, 0, 0), SerialSystemError(EINVAL));
  EXPECT_EQ(port.SetLineFormat(9600, 8, 5, 0), SerialSystemError(EINVAL));
  // Still the values of the table's last row, which shows that none of the four refused calls
  // changed the line.
  EXPECT_EQ(port.GetBaudRate(), 256000);
  EXPECT_EQ(port.GetStopBits(), 2);
  ASSERT_EQ(port.SetLineFormat(115200, 8, 0, 0), 0u);
  EXPECT_EQ(port.GetDataBits(), 8);
  EXPECT_EQ(port.GetParity(), 0);
}

TEST(SerialPort, HandshakeReadsBackAndModeThreeChangesNothing) {
  PtyPeer peer;
  CSerialPort port;
  ASSERT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), 0u);
  // The order ends on mode 1, the value that must still be read back after mode 3 is refused
  // below.
  for (std::uint32_t mode : {2u, 0u, 1u}) {
    ASSERT_EQ(port.SetHandshake(mode), 0u) << mode;
    EXPECT_EQ(port.GetHandshake(), static_cast<std::int32_t>(mode));
  }
  EXPECT_EQ(port.SetHandshake(3), kSerialInvalidArgument);
  EXPECT_EQ(port.LastError(), kSerialInvalidArgument);
  EXPECT_EQ(port.GetHandshake(), 1);
}

TEST(SerialPort, PurgeDropsWaitingInput) {
  PtyPeer peer;
  CSerialPort port;
  ASSERT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), 0u);
  peer.Send({9, 9, 9});
  ::usleep(20000);
  // Part of the input already in the read-ahead of an event wait.
  ASSERT_EQ(port.SetEventMask(kSerialEventRxChar), 0u);
  // Returns at once because the three bytes are already there; the wait takes input off the
  // device, so a purge has to empty that store as well.
  ASSERT_EQ(port.WaitForEvent(nullptr, kSerialWaitForever), 0u);
  EXPECT_EQ(port.LastEvent(), kSerialEventRxChar);
  EXPECT_EQ(port.PurgeBuffers(), 0u);
  std::uint8_t byte = 0;
  std::uint32_t count = 0;
  // In read mode 0 this does not block, so count 0 means that the bytes are gone.
  EXPECT_EQ(port.ReadBytes(&byte, 1, &count, nullptr, kSerialWaitForever), 0u);
  EXPECT_EQ(count, 0u);
  // A pseudo-terminal hands output on at once, so no waiting output is there to be dropped.
}

TEST(SerialPort, EventCharacterAndErrorMask) {
  PtyPeer peer;
  CSerialPort port;
  ASSERT_EQ(port.OpenPort(peer.Path(), 0, 0, 0), 0u);
  ASSERT_EQ(port.SetEventCharacter('\n', 1), 0u);
  EXPECT_EQ(port.GetEventCharacter(), '\n');
  // Setting the event character with 1 as second argument adds bit 0x02 to the opening mask: 0xC1
  // becomes 0xC3.
  EXPECT_EQ(port.GetEventMask(), 0xC3u);
  peer.Send({'a', '\n'});
  ASSERT_EQ(port.WaitForEvent(nullptr, kSerialWaitForever), 0u);
  // One wait reports both events together, since the ordinary byte and the event character were
  // sent in one piece.
  EXPECT_EQ(port.LastEvent(), kSerialEventRxChar | kSerialEventRxFlag);
  // The bytes seen by the wait are still read.
  EXPECT_EQ(ReadAvailable(port, 2), (std::vector<std::uint8_t>{'a', '\n'}));
  // A pseudo-terminal counts no line errors.
  EXPECT_EQ(port.TakeCommErrors(), 0u);
}

TEST(SerialPort, OverlappedTransfersWaitWithinTheirTimeOut) {
  PtyPeer peer;
  CSerialPort port;
  // The last argument 1 opens the port overlapped, which allows finite waits and, as the first
  // read shows, still accepts a null structure.
  ASSERT_EQ(port.OpenPort(peer.Path(), 4096, 4096, 1), 0u);
  EXPECT_TRUE(port.IsOverlapped());
  ASSERT_EQ(port.SetReadMode(1), 0u);
  std::uint8_t buffer[2] = {};
  std::uint32_t count = 0;
  // Nothing has been sent and mode 1 wants two bytes, so the 30 ms run out.
  EXPECT_EQ(port.ReadBytes(buffer, 2, &count, nullptr, 30), kSerialTimeout);
  peer.Send({7, 8});
  SerialOverlapped ovl;
  EXPECT_EQ(port.ReadBytes(buffer, 2, &count, &ovl, 1000), 0u);
  EXPECT_EQ(count, 2u);
  // The transfer is complete when the call returns, and the structure is marked to say so.
  EXPECT_TRUE(ovl.signalled);
  SerialOverlapped sent;
  EXPECT_EQ(port.WriteBytes(buffer, 2, &count, &sent, 1000), 0u);
  EXPECT_TRUE(sent.signalled);
  EXPECT_EQ(peer.Take(), (std::vector<std::uint8_t>{7, 8}));
  // Both received bytes were read above, so no event is left and the wait times out.
  EXPECT_EQ(port.WaitForEvent(nullptr, 20), kSerialTimeout);
}

}  // namespace
