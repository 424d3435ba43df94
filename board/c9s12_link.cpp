/*
 * Speaks the monitor's serial protocol. A command is built in tx, stale input is dropped, the
 * bytes are sent, and data, if any, arrives in rx ahead of a three-byte status. Exchange does this
 * for the simple commands, while those with split sending or special replies go through the same
 * steps themselves. Fail leaves a code in result and returns 0, so callers test for zero and can
 * ask for the cause until the next command. Memory transfers, flash writes and breakpoints are
 * built from these commands. Because they share tx, rx and the status fields, only one may be in
 * progress at a time.
 */
#include "board/c9s12_link.h"

#include <algorithm>
#include <vector>

#include "board/board_run_flag.h"
#include "platform/monotonic_clock.h"

namespace {

using namespace linkcode;

// Command codes of the monitor.
constexpr std::uint8_t kReadByte = 0xA1;
constexpr std::uint8_t kWriteByte = 0xA2;
constexpr std::uint8_t kReadWord = 0xA3;
constexpr std::uint8_t kWriteWord = 0xA4;
constexpr std::uint8_t kReadBlock = 0xA7;
constexpr std::uint8_t kWriteBlock = 0xA8;
constexpr std::uint8_t kReadRegisters = 0xA9;
constexpr std::uint8_t kGo = 0xB1;
constexpr std::uint8_t kTrace = 0xB2;
constexpr std::uint8_t kHalt = 0xB3;
constexpr std::uint8_t kReset = 0xB4;
constexpr std::uint8_t kDeviceInfo = 0xB7;
constexpr std::uint8_t kErase = 0xB8;
constexpr std::uint8_t kCarriageReturn = 0x0D;

// Selects the page seen at 0x8000..0xBFFF. CmdErase writes it, and BreakpointPage reads it.
constexpr std::uint32_t kPpageAddress = 0x0030;
constexpr std::uint32_t kMemorySizeAddress = 0x001C;
constexpr std::uint32_t kBreakControlAddress = 0x0028;
// First of six consecutive bytes, 0x2A..0x2F: page, high and low address byte for each of the two
// comparators.
constexpr std::uint32_t kBreakFirstAddress = 0x002A;
constexpr std::uint8_t kBreakEnable = 0x80;

// Ties a register to its write command, the size of its value and the code left in result when no
// status comes back.
struct RegisterCommand {
  BoardRegister reg;
  std::uint8_t code;
  std::uint32_t valueBytes;
  std::uint32_t noStatusCode;
};
// CmdWriteRegister searches this table, so a new BoardRegister needs a row here. CCR is the one
// single-byte value. X, Y and D share a general code, so result does not tell which of them
// failed.
constexpr RegisterCommand kRegisterCommands[] = {
    {BoardRegister::SP, 0xAA, 2, kNoStatusWriteSp}, {BoardRegister::PC, 0xAB, 2, kNoStatusWritePc},
    {BoardRegister::Y, 0xAC, 2, kNoStatusGeneral},  {BoardRegister::X, 0xAD, 2, kNoStatusGeneral},
    {BoardRegister::D, 0xAE, 2, kNoStatusGeneral},  {BoardRegister::CCR, 0xAF, 1, kNoStatusWriteCcr},
};

// The rates that Open accepts; with another one it keeps the rate set before.
constexpr std::uint32_t kRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                    19200, 38400, 56000, 57600, 115200, 128000, 256000};

// More waiting input than this is a device that never stops talking; the exchange goes on and
// its reply check decides.
constexpr int kMaxDroppedReads = 64;

// A block reply fills at most rx[0..255], so the status goes to rx[256..258] and rx needs at least
// 259 bytes.
constexpr std::size_t kStatusOffset = 256;

// The codes of a board that did not answer.
constexpr std::uint32_t kNoAnswerCodes[] = {
    kPortSetupFailed,  kNoStatusGeneral,   kPurgeFailed,     kNoStatusConnect,
    kNoStatusTrace,    kNoStatusHalt,      kNoStatusWriteWord, kNoStatusReadByte,
    kNoStatusReadWord, kNoStatusReadBlock, kNoStatusWriteBlock, kSetAFailed,
    kSetBFailed,       kNoStatusErase,     kAlignmentReadFailed, kSendError,
    kSendTimeout,      kReceiveError,      kReceiveTimeout,  kNoStatusReset,
    kNoStatusWriteSp,  kNoStatusWritePc,   kNoStatusWriteCcr,
};

}  // namespace

C9S12Link::C9S12Link(std::unique_ptr<platform::CSerialPort> port)
    : serialPort(port ? std::move(port) : std::make_unique<platform::CSerialPort>()) {}

C9S12Link::~C9S12Link() { serialPort->ClosePort(); }

// Returns 0 so that a caller can fail in one statement. With takeErrors false, commErrors keeps
// what an earlier call stored there.
std::uint32_t C9S12Link::Fail(std::uint32_t code, bool takeErrors) {
  if (takeErrors) commErrors = serialPort->TakeCommErrors();
  result = code;
  return 0;
}

// Judges only the latest result, so it must be asked before another command runs. A wrong status
// or a refused range is not in the list: there the board did answer, or was never asked.
bool C9S12Link::BoardDidNotAnswer() const {
  return std::find(std::begin(kNoAnswerCodes), std::end(kNoAnswerCodes), result) !=
         std::end(kNoAnswerCodes);
}

// The high byte goes first, and bits above 15 are cut off: 0x1234 puts 0x12 in tx[1] and 0x34 in
// tx[2].
void C9S12Link::PutAddress(std::uint32_t address) {
  tx[1] = static_cast<std::uint8_t>(address >> 8);
  tx[2] = static_cast<std::uint8_t>(address);
}

// Both transfers block in the port's poll between the bytes the driver takes or hands over, so
// that a slow or silent board costs no processor time; the time-out counts from the start.
std::uint32_t C9S12Link::SendBytes(const std::uint8_t* buffer, std::uint32_t count,
                                   std::uint32_t timeout) {
  // Unsigned subtraction from this start stays right even when the 32-bit count wraps during the
  // transfer.
  const std::uint32_t start = platform::ClockMs();
  std::uint32_t sent = 0;
  while (sent < count) {
    portResult = serialPort->WriteBytes(buffer + sent, count - sent, &written, nullptr,
                                        platform::kSerialWaitForever);
    if (portResult != 0) return Fail(kSendError, true);
    // The limit keeps sent from passing count, so count - sent can't wrap round.
    sent += std::min(written, count - sent);
    if (sent == count) break;
    const std::uint32_t elapsed = platform::ClockMs() - start;
    if (elapsed > timeout) return Fail(kSendTimeout, false);
    // The port waited for all the time there was left.
    portResult = serialPort->WaitForOutput(timeout - elapsed + 1);
    if (portResult == platform::kSerialTimeout) return Fail(kSendTimeout, false);
    if (portResult != 0) return Fail(kSendError, true);
  }
  return Succeed();
}

// Succeeds only when all count bytes have come. The time-out covers the whole reply, not each
// byte, and after a failure the start of the buffer may already be overwritten.
std::uint32_t C9S12Link::ReceiveBytes(std::uint8_t* buffer, std::uint32_t count,
                                      std::uint32_t timeout) {
  const std::uint32_t start = platform::ClockMs();
  std::uint32_t got = 0;
  while (got < count) {
    portResult = serialPort->ReadBytes(buffer + got, count - got, &read, nullptr,
                                       platform::kSerialWaitForever);
    if (portResult != 0) return Fail(kReceiveError, true);
    got += std::min(read, count - got);
    if (got == count) break;
    const std::uint32_t elapsed = platform::ClockMs() - start;
    if (elapsed > timeout) return Fail(kReceiveTimeout, false);
    portResult = serialPort->WaitForInput(timeout - elapsed + 1);
    if (portResult == platform::kSerialTimeout) return Fail(kReceiveTimeout, false);
    if (portResult != 0) return Fail(kReceiveError, true);
  }
  return Succeed();
}

// Removes bytes left by an earlier, broken-off exchange, which would otherwise be taken for the
// start of the next reply. It stops after 64 reads of up to 64 bytes, 4096 bytes in all; a read
// error just ends it.
void C9S12Link::DropWaitingInput() {
  std::uint8_t scrap[64];
  for (int i = 0; i < kMaxDroppedReads; ++i) {
    std::uint32_t got = 0;
    if (serialPort->ReadBytes(scrap, sizeof scrap, &got, nullptr, platform::kSerialWaitForever) !=
            0 ||
        got == 0) {
      return;
    }
  }
}

std::uint32_t C9S12Link::ReadStatus(std::uint32_t timeout) {
  // Behind the longest data reply, which the caller may still be taking from rx.
  std::uint8_t* bytes = rx + kStatusOffset;
  // A timeout of 0 stands for the link's own timeoutMs.
  if (!ReceiveBytes(bytes, 3, timeout ? timeout : timeoutMs)) return 0;
  status = bytes[0];
  runState = bytes[1];
  prompt = bytes[2];
  // Any other run state leaves the flags as they were. A stopped board also clears
  // breakpointArmed, which is why ArmComparators sets that flag after its last write.
  if (runState == 1) {
    targetRunning = 1;
    ReportBoardRunning();
  } else if (runState == 0) {
    targetRunning = 0;
    breakpointArmed = 0;
  }
  return Succeed();
}

std::uint32_t C9S12Link::Exchange(std::uint32_t requestCount, std::uint32_t replyCount,
                                  std::uint32_t statusTimeout, std::uint32_t noStatusCode,
                                  bool noStatusTakesErrors, int ok, int okAlso) {
  DropWaitingInput();
  if (!SendBytes(tx, requestCount, timeoutMs)) return 0;
  // When the data fails to arrive, result keeps the receive code; noStatusCode is used only for a
  // missing status.
  if (replyCount && !ReceiveBytes(rx, replyCount, timeoutMs)) return 0;
  if (!ReadStatus(statusTimeout)) return Fail(noStatusCode, noStatusTakesErrors);
  // The data is already in rx here, but callers copy it out only after the status has been
  // accepted.
  if (status != ok && status != okAlso) return Fail(kWrongStatus, false);
  return Succeed();
}

std::uint32_t C9S12Link::CmdReadByte(std::uint32_t address, std::uint8_t& out) {
  tx[0] = kReadByte;
  PutAddress(address);
  if (!Exchange(3, 1, timeoutMs, kNoStatusReadByte, true)) return 0;
  // Reached only after a good status, so out is unchanged on failure.
  out = rx[0];
  return 1;
}

std::uint32_t C9S12Link::CmdWriteByte(std::uint32_t address, std::uint8_t value) {
  tx[0] = kWriteByte;
  PutAddress(address);
  tx[3] = value;
  return Exchange(4, 0, timeoutMs, kNoStatusGeneral, true);
}

std::uint32_t C9S12Link::CmdReadWord(std::uint32_t address, std::uint8_t* out2) {
  tx[0] = kReadWord;
  PutAddress(address);
  if (!Exchange(3, 2, timeoutMs, kNoStatusReadWord, true)) return 0;
  out2[0] = rx[0];
  out2[1] = rx[1];
  return 1;
}

std::uint32_t C9S12Link::CmdWriteWord(std::uint32_t address, const std::uint8_t* data2) {
  tx[0] = kWriteWord;
  PutAddress(address);
  tx[3] = data2[0];
  tx[4] = data2[1];
  // Word writes wait for their status with the slow time-out, as block writes and erasing do.
  return Exchange(5, 0, kBoardSlowTimeoutMs, kNoStatusWriteWord, true);
}

std::uint32_t C9S12Link::CmdReadBlock(std::uint32_t address, std::uint32_t count,
                                      std::uint8_t* out) {
  if (count < 1 || count > 256) return Fail(kReadBlockCount, false);
  tx[0] = kReadBlock;
  PutAddress(address);
  // The count travels as count - 1 so that 256 fits in one byte: 1 is sent as 0x00 and 256 as
  // 0xFF. A count of 0 would wrap to 0xFF, hence the check above.
  tx[3] = static_cast<std::uint8_t>(count - 1);
  if (!Exchange(4, count, timeoutMs, kNoStatusReadBlock, true)) return 0;
  std::copy(rx, rx + count, out);
  return 1;
}

// Sends the four-byte header and the data as two transfers, so that the data gets the longer
// time-out. This is why it does not use Exchange.
std::uint32_t C9S12Link::CmdWriteBlock(std::uint32_t address, std::uint32_t count,
                                       const std::uint8_t* data) {
  if (count < 1 || count > 256) return Fail(kWriteBlockCount, false);
  tx[0] = kWriteBlock;
  PutAddress(address);
  tx[3] = static_cast<std::uint8_t>(count - 1);
  DropWaitingInput();
  if (!SendBytes(tx, 4, timeoutMs)) return 0;
  // With 256 data bytes behind the header, tx needs at least 260 bytes.
  std::copy(data, data + count, tx + 4);
  if (!SendBytes(tx + 4, count, kBoardSlowTimeoutMs)) return 0;
  if (!ReadStatus(kBoardSlowTimeoutMs)) return Fail(kNoStatusWriteBlock, true);
  if (status != kBoardStatusOk) return Fail(kWrongStatus, false);
  return Succeed();
}

// Bytes 8 and 9 of the block are A and B, on which SetRegisterA and SetRegisterB rely.
std::uint32_t C9S12Link::CmdReadRegisters(BoardRegisterBlock& out) {
  tx[0] = kReadRegisters;
  if (!Exchange(1, 11, timeoutMs, kNoStatusGeneral, true)) return 0;
  std::copy(rx, rx + 11, out.begin());
  return 1;
}

std::uint32_t C9S12Link::CmdWriteRegister(BoardRegister reg, std::uint32_t value) {
  for (const RegisterCommand& command : kRegisterCommands) {
    if (command.reg != reg) continue;
    tx[0] = command.code;
    // Two-byte values go high byte first, giving a three-byte request; CCR needs two bytes in all.
    if (command.valueBytes == 2) {
      tx[1] = static_cast<std::uint8_t>(value >> 8);
      tx[2] = static_cast<std::uint8_t>(value);
    } else {
      tx[1] = static_cast<std::uint8_t>(value);
    }
    return Exchange(1 + command.valueBytes, 0, timeoutMs, command.noStatusCode, true);
  }
  return Fail(kWrongStatus, false);  // not reached: every register has a row
}

// Reads no status, so success means only that the command byte was sent. The running flag is
// therefore set here, and a later status can correct it.
std::uint32_t C9S12Link::CmdGo() {
  tx[0] = kGo;
  DropWaitingInput();
  if (!SendBytes(tx, 1, timeoutMs)) return 0;
  targetRunning = 1;
  return Succeed();
}

std::uint32_t C9S12Link::CmdTrace() {
  tx[0] = kTrace;
  if (!Exchange(1, 0, timeoutMs, kNoStatusTrace, false)) return 0;
  // Cleared after every successful trace, whatever run state the status carried.
  breakpointArmed = 0;
  return 1;
}

std::uint32_t C9S12Link::CmdHalt() {
  tx[0] = kHalt;
  if (!Exchange(1, 0, timeoutMs, kNoStatusHalt, true)) return 0;
  // An accepted halt counts as stopped even if its status still said running.
  targetRunning = 0;
  return 1;
}

std::uint32_t C9S12Link::CmdReset() {
  tx[0] = kReset;
  DropWaitingInput();
  if (!SendBytes(tx, 1, timeoutMs)) return 0;
  if (!ReceiveBytes(rx, 1, timeoutMs)) return 0;  // its meaning is the monitor's own
  // The flags are cleared once the first reply byte arrives, so they stay cleared even if the rest
  // fails.
  targetRunning = 0;
  breakpointArmed = 0;
  // The carriage return makes the monitor send the status that is read next.
  tx[0] = kCarriageReturn;
  if (!SendBytes(tx, 1, timeoutMs)) return 0;
  if (!ReadStatus(timeoutMs)) return Fail(kNoStatusReset, true);
  if (status != kBoardStatusOk && status != kBoardStatusReset) return Fail(kWrongStatus, false);
  return Succeed();
}

std::uint32_t C9S12Link::CmdDeviceInfo(std::uint8_t* out5) {
  result = kSuccess;
  tx[0] = kDeviceInfo;
  if (!Exchange(1, 3, timeoutMs, kNoStatusConnect, false)) return 0;
  // These three bytes must be copied first, because the word read below puts its own reply into
  // rx. Together they fill out5: three bytes of device information, then two of memory size.
  std::copy(rx, rx + 3, out5);
  if (!CmdReadWord(kMemorySizeAddress, out5 + 3)) return Fail(kWrongStatus, false);
  return 1;
}

// The page must be selected before the erase command, which carries no address of its own. The
// page register keeps this value afterwards.
std::uint32_t C9S12Link::CmdErase(std::uint8_t page) {
  if (!CmdWriteByte(kPpageAddress, page)) return 0;
  tx[0] = kErase;
  DropWaitingInput();
  if (!SendBytes(tx, 1, timeoutMs)) return 0;
  if (!ReadStatus(kBoardSlowTimeoutMs)) return Fail(kNoStatusErase, true);
  // Only this status counts as a failure; the others are accepted.
  if (status == kBoardStatusEraseFailed) return Fail(kWrongStatus, false);
  return Succeed();
}

// The command table has no entry for A alone, so D is rewritten with the B just read. A new A of
// 0x12 with B at 0x34 writes 0x12 * 256 + 0x34 = 0x1234. A failure of either step is reported as
// kSetAFailed.
std::uint32_t C9S12Link::SetRegisterA(std::uint8_t value) {
  BoardRegisterBlock block{};
  if (!CmdReadRegisters(block)) return Fail(kSetAFailed, true);
  if (!CmdWriteRegister(BoardRegister::D, value * 256u + block[9])) return Fail(kSetAFailed, true);
  return 1;
}

// The counterpart for the low half: A comes from byte 8 and is written back unchanged.
std::uint32_t C9S12Link::SetRegisterB(std::uint8_t value) {
  BoardRegisterBlock block{};
  if (!CmdReadRegisters(block)) return Fail(kSetBFailed, true);
  if (!CmdWriteRegister(BoardRegister::D, block[8] * 256u + value)) return Fail(kSetBFailed, true);
  return 1;
}

std::uint32_t C9S12Link::PurgeLink() {
  portResult = serialPort->PurgeBuffers();
  if (portResult != 0) return Fail(kPurgeFailed, true);
  return Succeed();
}

std::uint32_t C9S12Link::Open(std::uint32_t comPort, std::uint32_t rate) {
  if (comPort < 1 || comPort > 9) return Fail(kBadPortNumber, false);
  portName = "COM" + std::to_string(comPort);
  // An unlisted rate is no error: baud keeps its value and the connection goes ahead with it.
  if (std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates)) baud = rate;
  return Connect();
}

std::uint32_t C9S12Link::Connect() {
  portResult = serialPort->OpenPort(portName, 0, 0, 0);
  // Each step runs only if those before it succeeded, so portResult keeps the first failure.
  if (portResult == 0) portResult = serialPort->SetLineFormat(baud, 8, 0, 0);
  if (portResult == 0) portResult = serialPort->SetHandshake(0);
  if (portResult == 0) portResult = serialPort->SetReadMode(0);
  if (portResult != 0) return Fail(kPortSetupFailed, true);
  // An open port doesn't prove that a board is there. The carriage return asks for a status, and
  // only a good one counts as connected.
  tx[0] = kCarriageReturn;
  DropWaitingInput();
  if (!SendBytes(tx, 1, timeoutMs)) return 0;
  if (!ReadStatus(timeoutMs)) return Fail(kNoStatusConnect, false);
  if (status != kBoardStatusOk && status != kBoardStatusReset) return Fail(kWrongStatus, false);
  return Succeed();
}

std::uint32_t C9S12Link::Disconnect() {
  commErrors = serialPort->TakeCommErrors();
  portResult = serialPort->ClosePort();
  if (portResult != 0) {
    result = kCloseFailed;
    return 0;
  }
  status = 0;
  // 0xFF is neither stopped (0) nor running (1), so no run state is claimed while disconnected.
  runState = 0xFF;
  prompt = '>';
  return Succeed();
}

// Uses the portName and baud left by the last Open. If closing fails, no new connection is tried.
std::uint32_t C9S12Link::Reconnect() {
  if (!Disconnect()) return 0;
  return Connect();
}

std::uint32_t C9S12Link::ReadMemory(std::uint32_t address, std::uint32_t count,
                                    std::uint8_t* buffer) {
  const std::uint32_t start = address & 0xFFFF;
  // The last byte may be at 0xFFFF but not beyond: one byte at 0xFFFF is allowed, two are refused.
  if (count < 1 || start + (count - 1) > 0xFFFF) return Fail(kReadRange, false);
  std::uint32_t done = 0;
  // Blocks are used while more than two bytes remain; a rest of two or one goes as a word or byte.
  // So 258 bytes become a block of 256 and a word, and 300 become blocks of 256 and 44.
  while (count - done > 2) {
    const std::uint32_t remaining = count - done;
    const std::uint32_t block = remaining > 256 ? 256 : remaining;
    if (!CmdReadBlock(start + done, block, buffer + done)) return 0;
    done += block;
  }
  if (count - done == 2 && !CmdReadWord(start + done, buffer + done)) return 0;
  if (count - done == 1 && !CmdReadByte(start + done, buffer[done])) return 0;
  return Succeed();
}

// Splits the range as ReadMemory does. A failure part way leaves the earlier pieces written on the
// board.
std::uint32_t C9S12Link::WriteMemory(std::uint32_t address, std::uint32_t count,
                                     const std::uint8_t* buffer) {
  const std::uint32_t start = address & 0xFFFF;
  if (count < 1 || start + (count - 1) > 0xFFFF) return Fail(kWriteRange, false);
  std::uint32_t done = 0;
  while (count - done > 2) {
    const std::uint32_t remaining = count - done;
    const std::uint32_t block = remaining > 256 ? 256 : remaining;
    if (!CmdWriteBlock(start + done, block, buffer + done)) return 0;
    done += block;
  }
  if (count - done == 2 && !CmdWriteWord(start + done, buffer + done)) return 0;
  if (count - done == 1 && !CmdWriteByte(start + done, buffer[done])) return 0;
  return Succeed();
}

// Replaces the read's own code, so that result shows the failure came while padding and before any
// programming. Passing false keeps the commErrors that the read stored.
std::uint32_t C9S12Link::ReadProgramNeighbour(std::uint32_t address, std::uint8_t& out) {
  if (!CmdReadByte(address, out)) return Fail(kAlignmentReadFailed, false);
  return 1;
}

// Programs whole aligned words by padding odd ends with the bytes now on the board. Two bytes for
// 0x4001 become four at 0x4000: the old byte at 0x4000, the two new ones, and the old byte at
// 0x4003.
std::uint32_t C9S12Link::WriteProgramMemory(std::uint32_t address, std::uint32_t count,
                                            const std::uint8_t* buffer) {
  // Past 64 KB nothing can be written: the range check below would refuse it anyway.
  if (count > 0x10000) return Fail(kWriteRange, false);
  // The two extra bytes leave room for one neighbour at each end.
  std::vector<std::uint8_t> words(count + 2);
  std::uint32_t first = 0;  // where the caller's bytes start in the copy
  if (address & 1) {
    if (!ReadProgramNeighbour(address - 1, words[0])) return 0;
    first = 1;
    address -= 1;
  }
  std::copy(buffer, buffer + count, words.begin() + first);
  count += first;
  if (count & 1) {
    if (!ReadProgramNeighbour(address + count, words[count])) return 0;
    count += 1;
  }
  // The range is tested after padding, since the neighbours are written too. A word at 0xF77E ends
  // at 0xF77F and passes; one at 0xF780 is refused, as is a range that starts lower and runs into
  // the monitor.
  const std::uint32_t start = address & 0xFFFF;
  const std::uint32_t last = start + count - 1;
  // $F780..$FF7F holds the monitor; the vector area above it may be written.
  if (start < 0x4000 || !(last < 0xF780 || start >= 0xFF80)) {
    return Fail(kProgramRangeRefused, false);
  }
  // Start and count are even here and full blocks are 256 bytes, so every piece stays word-aligned
  // and no single-byte write occurs.
  return WriteMemory(address, count, words.data());
}

// Outside 0x8000..0xBFFF the page follows from the address. Inside that window it is whatever the
// board has selected now, so it must be read, which can fail.
std::uint32_t C9S12Link::BreakpointPage(std::uint32_t address, std::uint8_t& page) {
  const std::uint32_t a = address & 0xFFFF;
  if (a < 0x4000) page = 0x3D;
  else if (a < 0x8000) page = 0x3E;
  else if (a >= 0xC000) page = 0x3F;
  else return CmdReadByte(kPpageAddress, page);
  return 1;
}

std::uint32_t C9S12Link::SetBreakpoint(std::uint32_t address) {
  std::uint8_t page = 0;
  if (!BreakpointPage(address, page)) return 0;
  // Both comparators get the same address, so that no second address from an earlier run stays
  // behind.
  const std::uint8_t pages[2] = {page, page};
  const std::uint32_t addresses[2] = {address, address};
  return ArmComparators(pages, addresses);
}

std::uint32_t C9S12Link::SetBreakpoints(std::uint32_t first, std::uint32_t second) {
  std::uint8_t pages[2] = {};
  // Both pages are found before the first comparator byte is written, so a failed read changes
  // nothing.
  if (!BreakpointPage(first, pages[0])) return 0;
  if (!BreakpointPage(second, pages[1])) return 0;
  const std::uint32_t addresses[2] = {first, second};
  return ArmComparators(pages, addresses);
}

// Writes page, high and low byte for each comparator, then enables them last, once all six bytes
// are in place. Address 0x4123 on page 0x3E is written as 0x3E, 0x41, 0x22, with bit 0 cleared. A
// repeated call starts again from the first byte.
std::uint32_t C9S12Link::ArmComparators(const std::uint8_t* pages,
                                        const std::uint32_t* addresses) {
  std::uint32_t target = kBreakFirstAddress;
  for (int i = 0; i < 2; ++i) {
    const std::uint8_t bytes[3] = {pages[i], static_cast<std::uint8_t>(addresses[i] >> 8),
                                   static_cast<std::uint8_t>(addresses[i] & 0xFE)};
    for (std::uint8_t value : bytes) {
      if (!CmdWriteByte(target++, value)) return 0;
    }
  }
  if (!CmdWriteByte(kBreakControlAddress, kBreakEnable)) return 0;
  // Must follow the last write: each write reads a status, and one from a stopped board clears
  // this flag.
  breakpointArmed = 1;
  return Succeed();
}
