/*
 * Drives one non-blocking tty descriptor; waiting is done in poll, not inside read or write. Input
 * passes through a read-ahead queue: event waits, reads and the hang-up check move the driver's
 * bytes into it, and reads take them from its front, so a byte noticed by a wait is still there
 * for the next read. Settings are changed by fetching the current termios, altering the fields
 * concerned and storing it back, so one setting does not undo another. Line errors are found by
 * comparing the driver's counters with a stored baseline. Operations on the line need a successful
 * open first.
 */
#include "platform/serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/monotonic_clock.h"
#include "platform/serial_custom_rate.h"

namespace platform {
namespace {

// The termios constants are codes that need not equal the rate in numbers, so both directions go
// through this table.
struct RateEntry {
  std::uint32_t rate;
  speed_t constant;
};
// Rates termios names; the others go through the arbitrary-rate call.
constexpr RateEntry kRates[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// False leaves constant untouched and tells SetLineFormat to use the arbitrary-rate call.
bool RateConstant(std::uint32_t rate, speed_t& constant) {
  for (const RateEntry& entry : kRates) {
    if (entry.rate == rate) {
      constant = entry.constant;
      return true;
    }
  }
  return false;
}

std::int32_t RateOfConstant(speed_t constant) {
  for (const RateEntry& entry : kRates) {
    if (entry.constant == constant) return static_cast<std::int32_t>(entry.rate);
  }
  return -1;
}

}  // namespace

// Both ends of the range are excluded: 0x2000000D gives errno 13, while 0x20000000 itself, the
// small class codes and 0x80070057 give 0.
int SerialErrno(std::uint32_t code) {
  if (code <= kSerialSystemErrorBase || code >= kSerialSystemErrorBase + 0x10000) return 0;
  return static_cast<int>(code - kSerialSystemErrorBase);
}

std::string SerialErrorText(std::uint32_t code) {
  const int err = SerialErrno(code);
  if (err == 0) return {};
  return std::strerror(err);
}

CSerialPort::~CSerialPort() {
  if (port >= 0) ::close(port);
}

// Reads errno, so it must be called straight after the failed system call, before anything else
// can overwrite it.
std::uint32_t CSerialPort::SystemFailure() { return Finish(SerialSystemError(errno)); }

int CSerialPort::OpenDevice(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a carrier and later transfers from blocking;
  // O_NOCTTY keeps the device from becoming the controlling terminal; O_CLOEXEC keeps it out of
  // programs started by this one.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  return fd >= 0 ? fd : -errno;
}

std::uint32_t CSerialPort::OpenPort(std::string_view name, std::uint32_t inputQueue,
                                    std::uint32_t outputQueue, std::uint32_t overlapped) {
  lastError = 0;
  if (port >= 0) return Finish(kSerialAlreadyOpen);
  const std::string path = SerialDevicePath(name);
  if (path.empty()) return Finish(SerialSystemError(ENOENT));
  const int fd = OpenDevice(path);
  if (fd < 0) return Finish(SerialSystemError(-fd));
  // No second opener while we hold the line (root is not held back by this).
  ::ioctl(fd, TIOCEXCL);
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    // Saved before close, which may change errno.
    const int err = errno;
    ::close(fd);
    return Finish(SerialSystemError(err));
  }
  ::cfmakeraw(&tio);
  // CLOCAL ignores the modem status lines, so a cable without carrier detect still works; CREAD
  // turns the receiver on.
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    const int err = errno;
    ::close(fd);
    return Finish(SerialSystemError(err));
  }
  // The descriptor is stored only once the raw settings are accepted, so the failures above leave
  // the object closed. The calls below need it, as each checks that the port is open.
  port = fd;
  ovlEvent = overlapped != 0;
  // Queue sizes and the default configuration have no meaning for a termios device.
  (void)inputQueue;
  (void)outputQueue;
  readAhead_.clear();
  std::fill(std::begin(errorCounters_), std::end(errorCounters_), 0);
  // The driver's counters run on from before this open; taking them now makes their present values
  // the baseline, so old errors are not reported as new.
  TakeCommErrors();  // counts from now on
  SetEventMask(kSerialEventRxChar | kSerialEventBreak | kSerialEventError);
  // readMode_ outlives ClosePort, so a reopened port is put back to mode 0 here.
  return SetReadMode(0);
}

// Closing a port that is not open succeeds. The event mask, event character and read mode stay as
// they were.
std::uint32_t CSerialPort::ClosePort() {
  lastError = 0;
  if (port >= 0) {
    ::close(port);
    port = -1;
    ovlEvent = false;
    readAhead_.clear();
  }
  return Finish(0);
}

// Arguments are checked before anything reaches the driver, so a refused format leaves the line as
// it was. Handshake and read mode survive, because the new format is laid over the settings just
// fetched.
std::uint32_t CSerialPort::SetLineFormat(std::uint32_t baud, std::uint8_t dataBits,
                                         std::int32_t parity, std::uint8_t stopBits) {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  termios tio{};
  if (::tcgetattr(port, &tio) != 0) return SystemFailure();
  tcflag_t size = 0;
  switch (dataBits) {
    case 5: size = CS5; break;
    case 6: size = CS6; break;
    case 7: size = CS7; break;
    case 8: size = CS8; break;
    default: return Finish(SerialSystemError(EINVAL));
  }
  // One and a half stop bits: termios has no such setting.
  if (stopBits != 0 && stopBits != 2) return Finish(SerialSystemError(EINVAL));
  if (parity < 0 || parity > 4) return Finish(SerialSystemError(EINVAL));
  // The old format must be cleared first. CSIZE is a field of two bits, not a flag: adding CS7 to
  // a line set to CS8 would still read as CS8.
  tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR);
  tio.c_cflag |= size;
  if (stopBits == 2) tio.c_cflag |= CSTOPB;
  // CMSPAR turns the parity bit into a constant: with PARODD it is mark (3), without it space (4).
  switch (parity) {
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    case 3: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (parity != 0) tio.c_iflag |= INPCK; else tio.c_iflag &= ~INPCK;
  speed_t constant = 0;
  const bool named = RateConstant(baud, constant);
  if (named) {
    ::cfsetispeed(&tio, constant);
    ::cfsetospeed(&tio, constant);
  }
  if (::tcsetattr(port, TCSANOW, &tio) != 0) return SystemFailure();
  // Has to follow tcsetattr: for an unnamed rate such as 250000, tio still carries the earlier
  // speed, and storing it afterwards would undo the custom rate.
  if (!named) {
    if (const int err = SetCustomLineRate(port, baud)) return Finish(SerialSystemError(err));
  }
  return Finish(0);
}

std::uint32_t CSerialPort::SetEventCharacter(std::uint8_t character, std::uint8_t addToMask) {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  eventCharacter_ = character;
  if (addToMask) {
    // Adds the bit to the present mask; with the mask set by OpenPort, 0xC1 becomes 0xC3. With
    // addToMask 0 the mask is left alone, so a flag bit already set stays set.
    const std::uint32_t code = SetEventMask(GetEventMask() | kSerialEventRxFlag);
    if (code != 0) return code;
  }
  return Finish(0);
}

// The mask is only stored; nothing goes to the driver. WaitForEvent applies it to what it sees.
std::uint32_t CSerialPort::SetEventMask(std::uint32_t mask) {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  eventMask = mask;
  return Finish(0);
}

// A port not opened for overlapped use accepts only a null structure together with an endless
// wait; an overlapped one accepts any combination.
bool CSerialPort::CheckTransferArguments(const SerialOverlapped* overlapped,
                                         std::uint32_t timeoutMs) {
  return ovlEvent || (overlapped == nullptr && timeoutMs == kSerialWaitForever);
}

int CSerialPort::WaitReady(short events, std::uint32_t timeoutMs) {
  pollfd pfd{port, events, 0};
  // poll takes a signed int in which a negative value means no limit, so finite waits above
  // 0x7FFFFFFF are cut to it instead of turning negative.
  const int limit = timeoutMs == kSerialWaitForever
                        ? -1
                        : static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF));
  for (;;) {
    const int n = ::poll(&pfd, 1, limit);
    // A hang-up or line error also counts as ready here, since revents is not looked at; WaitUntil
    // does look.
    if (n >= 0) return n > 0 ? 1 : 0;
    if (errno != EINTR) return -1;
  }
}

bool CSerialPort::FillReadAhead() {
  std::uint8_t chunk[256];
  for (;;) {
    const ssize_t n = ::read(port, chunk, sizeof chunk);
    // A full chunk may mean that more is waiting: 300 bytes are taken as 256 and then 44, and the
    // short second read ends the loop.
    if (n > 0) {
      readAhead_.insert(readAhead_.end(), chunk, chunk + n);
      if (static_cast<std::size_t>(n) < sizeof chunk) return true;
      continue;
    }
    // An empty line may read as 0 when VMIN is 0 and as EAGAIN when it is 1; both mean there is
    // nothing more for now.
    if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) return true;
    if (errno == EINTR) continue;
    return false;
  }
}

std::uint32_t CSerialPort::WaitForEvent(SerialOverlapped* overlapped, std::uint32_t timeoutMs) {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  if (!CheckTransferArguments(overlapped, timeoutMs)) return Finish(kSerialInvalidFunction);
  const std::uint32_t start = ClockMs();
  // Only bytes that arrive during this call raise a receive event. With 5 bytes already queued and
  // 3 arriving, the event character is looked for in those 3 alone.
  std::size_t seen = readAhead_.size();
  for (;;) {
    if (!FillReadAhead()) return SystemFailure();
    std::uint32_t events = 0;
    if (readAhead_.size() > seen) {
      if (eventMask & kSerialEventRxChar) events |= kSerialEventRxChar;
      if ((eventMask & kSerialEventRxFlag) &&
          std::find(readAhead_.begin() + static_cast<std::ptrdiff_t>(seen), readAhead_.end(),
                    eventCharacter_) != readAhead_.end()) {
        events |= kSerialEventRxFlag;
      }
      seen = readAhead_.size();
    }
    // Comparing does not move the baseline, so an error keeps raising its event in later waits
    // until TakeCommErrors is called.
    const std::uint32_t errors = CurrentErrorMask();
    if ((eventMask & kSerialEventBreak) && (errors & kSerialErrorBreak)) events |= kSerialEventBreak;
    // A break has its own event bit and is masked out here, so it is not reported as a line error
    // too.
    if ((eventMask & kSerialEventError) && (errors & ~kSerialErrorBreak)) events |= kSerialEventError;
    if (events) {
      // Written only when an event is found; after a time-out LastEvent still gives the earlier
      // one.
      lastEvent = events;
      if (overlapped) overlapped->signalled = true;
      return Finish(0);
    }
    // Line errors show only in the driver's counters, so the wait looks at them now and then.
    std::uint32_t slice = 50;
    if (timeoutMs != kSerialWaitForever) {
      // Unsigned subtraction stays right when the 32-bit clock wraps: from 0xFFFFFFF0 to 0x10 is
      // 32 ms. A time-out of 120 is waited as slices of about 50, 50 and 20; a time-out of 0 looks
      // once and ends.
      const std::uint32_t elapsed = ClockMs() - start;
      if (elapsed >= timeoutMs) return Finish(kSerialTimeout);
      slice = std::min(slice, timeoutMs - elapsed);
    }
    if (WaitReady(POLLIN, slice) < 0) return SystemFailure();
  }
}

std::uint32_t CSerialPort::SetHandshake(std::uint32_t mode) {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  if (mode > 2) return Finish(kSerialInvalidArgument);
  termios tio{};
  if (::tcgetattr(port, &tio) != 0) return SystemFailure();
  // Both kinds are switched off first, so changing from one mode to the other never leaves the two
  // active together.
  tio.c_cflag &= ~CRTSCTS;
  tio.c_iflag &= ~(IXON | IXOFF);
  if (mode == 1) tio.c_cflag |= CRTSCTS;
  if (mode == 2) tio.c_iflag |= IXON | IXOFF;
  if (::tcsetattr(port, TCSANOW, &tio) != 0) return SystemFailure();
  return Finish(0);
}

std::uint32_t CSerialPort::SetReadMode(std::uint32_t mode) {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  if (mode > 1) return Finish(kSerialInvalidArgument);
  termios tio{};
  if (::tcgetattr(port, &tio) != 0) return SystemFailure();
  // The descriptor never blocks; mode 1 waits for the whole count in ReadBytes.
  tio.c_cc[VMIN] = mode == 1 ? 1 : 0;
  tio.c_cc[VTIME] = 0;
  if (::tcsetattr(port, TCSANOW, &tio) != 0) return SystemFailure();
  // Recorded only after the driver took the setting, so ReadBytes and VMIN agree.
  readMode_ = mode;
  return Finish(0);
}

std::int32_t CSerialPort::GetBaudRate() {
  lastError = 0;
  // The comma leaves the code in lastError while the getter returns -1; the getters below do the
  // same with their own failure value.
  if (port < 0) return Finish(kSerialNotOpen), -1;
  termios tio{};
  if (::tcgetattr(port, &tio) != 0) return SystemFailure(), -1;
  const std::int32_t rate = RateOfConstant(::cfgetospeed(&tio));
  if (rate >= 0) return rate;
  // A rate outside the table, such as 250000, has no constant to look up, so the number itself is
  // fetched from the driver.
  const long custom = GetCustomLineRate(port);
  return custom >= 0 ? static_cast<std::int32_t>(custom) : -1;
}

std::int32_t CSerialPort::GetDataBits() {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen), -1;
  termios tio{};
  if (::tcgetattr(port, &tio) != 0) return SystemFailure(), -1;
  switch (tio.c_cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
  }
}

std::int32_t CSerialPort::GetParity() {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen), -1;
  termios tio{};
  if (::tcgetattr(port, &tio) != 0) return SystemFailure(), -1;
  if (!(tio.c_cflag & PARENB)) return 0;
  const bool odd = tio.c_cflag & PARODD;
  // The reverse of SetLineFormat: CMSPAR is tested first, because PARODD then means mark rather
  // than odd.
  if (tio.c_cflag & CMSPAR) return odd ? 3 : 4;
  return odd ? 1 : 2;
}

// Returns the code SetLineFormat takes, not a count: one stop bit is 0.
std::int32_t CSerialPort::GetStopBits() {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen), -1;
  termios tio{};
  if (::tcgetattr(port, &tio) != 0) return SystemFailure(), -1;
  return (tio.c_cflag & CSTOPB) ? 2 : 0;
}

std::int32_t CSerialPort::GetHandshake() {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen), -1;
  termios tio{};
  if (::tcgetattr(port, &tio) != 0) return SystemFailure(), -1;
  if (tio.c_cflag & CRTSCTS) return 1;
  // Software handshake is reported only when both directions are on; one of the two flags alone
  // gives 0.
  if ((tio.c_iflag & IXON) && (tio.c_iflag & IXOFF)) return 2;
  return 0;
}

std::uint32_t CSerialPort::GetEventMask() {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen), 0;
  return eventMask;
}

std::uint8_t CSerialPort::GetEventCharacter() {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen), 0;
  return eventCharacter_;
}

std::uint32_t CSerialPort::WriteText(const char* text, std::uint32_t* written,
                                     SerialOverlapped* overlapped, std::uint32_t timeoutMs) {
  // A null text is a write of length 0, which still checks the port and the arguments. The closing
  // zero is not sent, and data containing zero bytes needs WriteBytes.
  const std::size_t length = text ? std::strlen(text) : 0;
  return WriteBytes(reinterpret_cast<const std::uint8_t*>(text),
                    static_cast<std::uint32_t>(length), written, overlapped, timeoutMs);
}

std::uint32_t CSerialPort::WriteBytes(const std::uint8_t* buffer, std::uint32_t count,
                                      std::uint32_t* written, SerialOverlapped* overlapped,
                                      std::uint32_t timeoutMs) {
  lastError = 0;
  std::uint32_t local = 0;
  // An alias of the caller's counter, so the count so far is there on failures and time-outs as
  // well.
  std::uint32_t& done = written ? *written : local;
  done = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  if (!CheckTransferArguments(overlapped, timeoutMs)) return Finish(kSerialInvalidFunction);
  const std::uint32_t start = ClockMs();
  while (done < count) {
    const ssize_t n = ::write(port, buffer + done, count - done);
    if (n > 0) {
      done += static_cast<std::uint32_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return SystemFailure();
    // The driver takes nothing now. Not overlapped: what it took is the count (the caller
    // retries), so that the program never blocks on a full line.
    if (!ovlEvent) break;
    std::uint32_t wait = kSerialWaitForever;
    if (timeoutMs != kSerialWaitForever) {
      const std::uint32_t elapsed = ClockMs() - start;
      if (elapsed >= timeoutMs) {
        ::tcflush(port, TCOFLUSH);
        return Finish(kSerialTimeout);
      }
      wait = timeoutMs - elapsed;
    }
    if (WaitReady(POLLOUT, wait) < 0) return SystemFailure();
  }
  // Set only on success. Nothing in this class clears it, so a caller using the structure again
  // resets it first.
  if (overlapped) overlapped->signalled = true;
  return Finish(0);
}

std::uint32_t CSerialPort::ReadBytes(std::uint8_t* buffer, std::uint32_t count,
                                     std::uint32_t* read, SerialOverlapped* overlapped,
                                     std::uint32_t timeoutMs) {
  lastError = 0;
  std::uint32_t local = 0;
  std::uint32_t& done = read ? *read : local;
  done = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  if (!CheckTransferArguments(overlapped, timeoutMs)) return Finish(kSerialInvalidFunction);
  const std::uint32_t start = ClockMs();
  for (;;) {
    // The queue is emptied before the driver is asked, which keeps the bytes in order; anything
    // beyond count stays queued for the next read. A count of 0 ends at once without a driver
    // call.
    while (done < count && !readAhead_.empty()) {
      buffer[done++] = readAhead_.front();
      readAhead_.pop_front();
    }
    if (done == count) break;
    if (!FillReadAhead()) return SystemFailure();
    if (!readAhead_.empty()) continue;
    if (readMode_ == 0) break;  // what has arrived, at once
    std::uint32_t wait = kSerialWaitForever;
    if (ovlEvent && timeoutMs != kSerialWaitForever) {
      // The bytes already copied remain in the buffer and in the count when the time runs out.
      const std::uint32_t elapsed = ClockMs() - start;
      if (elapsed >= timeoutMs) {
        ::tcflush(port, TCIFLUSH);
        return Finish(kSerialTimeout);
      }
      wait = timeoutMs - elapsed;
    }
    if (WaitReady(POLLIN, wait) < 0) return SystemFailure();
  }
  if (overlapped) overlapped->signalled = true;
  return Finish(0);
}

std::uint32_t CSerialPort::WaitUntil(short events, std::uint32_t timeoutMs) {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  // poll sees only the driver's bytes; without this test a wait could sleep although input is
  // already in the read-ahead.
  if (events == POLLIN && !readAhead_.empty()) return Finish(0);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  pollfd pfd{port, events, 0};
  for (;;) {
    int limit = -1;
    if (timeoutMs != kSerialWaitForever) {
      // Worked out again after each interruption, so signals do not lengthen the wait. Rounding up
      // makes 0.4 ms left a wait of 1 instead of an early time-out, and a deadline already passed
      // gives 0, one last look.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      limit = static_cast<int>(std::clamp<long long>(left.count(), 0, 0x7FFFFFFF));
    }
    const int n = ::poll(&pfd, 1, limit);
    if (n == 0) return Finish(kSerialTimeout);
    if (n > 0) break;
    if (errno != EINTR) return SystemFailure();
  }
  if (pfd.revents & POLLNVAL) return Finish(SerialSystemError(EBADF));
  if (!(pfd.revents & (POLLHUP | POLLERR))) return Finish(0);
  // The line is gone: what arrived before is still read, after that the wait fails at once
  // (poll would answer "ready" for ever).
  if (events == POLLIN && FillReadAhead() && !readAhead_.empty()) return Finish(0);
  // poll itself succeeded, so errno holds nothing useful and EIO stands for the lost line.
  return Finish(SerialSystemError(EIO));
}

std::uint32_t CSerialPort::WaitForInput(std::uint32_t timeoutMs) {
  return WaitUntil(POLLIN, timeoutMs);
}

std::uint32_t CSerialPort::WaitForOutput(std::uint32_t timeoutMs) {
  return WaitUntil(POLLOUT, timeoutMs);
}

std::uint32_t CSerialPort::PurgeBuffers() {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen);
  // The read-ahead has to go with the driver's queues, or the next read would return bytes from
  // before the purge.
  readAhead_.clear();
  if (::tcflush(port, TCIOFLUSH) != 0) return SystemFailure();
  return Finish(0);
}

// Compares without storing, so a wait can call it repeatedly; callers check first that the port is
// open. If framing errors went from 3 to 5 and breaks from 0 to 1, the mask is 0x08 | 0x10 = 0x18.
std::uint32_t CSerialPort::CurrentErrorMask() {
  serial_icounter_struct counters{};
  if (::ioctl(port, TIOCGICOUNT, &counters) != 0) return 0;  // no counters: no errors known
  const std::uint32_t now[5] = {static_cast<std::uint32_t>(counters.frame),
                                static_cast<std::uint32_t>(counters.overrun),
                                static_cast<std::uint32_t>(counters.parity),
                                static_cast<std::uint32_t>(counters.brk),
                                static_cast<std::uint32_t>(counters.buf_overrun)};
  // The order must match now and the slots that TakeCommErrors fills.
  constexpr std::uint32_t kBits[5] = {kSerialErrorFrame, kSerialErrorOverrun, kSerialErrorParity,
                                      kSerialErrorBreak, kSerialErrorRxOver};
  std::uint32_t mask = 0;
  for (int i = 0; i < 5; ++i) {
    // Tested for difference, not for growth, so a counter that wraps round still shows as an
    // error.
    if (now[i] != errorCounters_[i]) mask |= kBits[i];
  }
  return mask;
}

// Gives the errors since the baseline and then moves it to the present counters, which also stops
// WaitForEvent from reporting them again. A result of 0 may also mean a closed port; lastError
// tells the two apart.
std::uint32_t CSerialPort::TakeCommErrors() {
  lastError = 0;
  if (port < 0) return Finish(kSerialNotOpen), 0;
  const std::uint32_t mask = CurrentErrorMask();
  serial_icounter_struct counters{};
  if (::ioctl(port, TIOCGICOUNT, &counters) == 0) {
    errorCounters_[0] = static_cast<std::uint32_t>(counters.frame);
    errorCounters_[1] = static_cast<std::uint32_t>(counters.overrun);
    errorCounters_[2] = static_cast<std::uint32_t>(counters.parity);
    errorCounters_[3] = static_cast<std::uint32_t>(counters.brk);
    errorCounters_[4] = static_cast<std::uint32_t>(counters.buf_overrun);
  }
  return mask;
}

}  // namespace platform
