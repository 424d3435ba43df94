// libFuzzer target of the board link client: the board's replies come from the input, over an
// in-memory port, with a clock that moves one millisecond per reading, through operations the
// input chooses. Every result must be one of the link's codes, and the register block must be
// handed out only on success. Build with fuzz/build.sh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "board/board_run_flag.h"
#include "board/c9s12_link.h"
#include "platform/monotonic_clock.h"

// Does nothing here, so a call to it moves neither the input position nor the clock.
void ReportBoardRunning() {}

namespace {

// A cursor over the borrowed input bytes. The operation loop and the port share one instance, so
// choices of operation and board replies are drawn from the same stream, in the order they are
// asked for.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  // Past the end this gives 0 instead of reading on, so an operation that drains the input midway
  // can still finish.
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() << 8 | Byte()); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Answers reads from the input: each read hands out 0..3 bytes, chosen by the input.
class ScriptedPort : public platform::CSerialPort {
 public:
  explicit ScriptedPort(Input& input) : in_(input) {}
  std::uint32_t OpenPort(std::string_view, std::uint32_t, std::uint32_t, std::uint32_t) override {
    // Only 0xFF fails, so the zeros of an exhausted input let the port open.
    return in_.Byte() == 0xFF ? platform::SerialSystemError(13) : 0;
  }
  std::uint32_t ClosePort() override { return 0; }
  std::uint32_t SetLineFormat(std::uint32_t, std::uint8_t, std::int32_t, std::uint8_t) override { return 0; }
  std::uint32_t SetHandshake(std::uint32_t) override { return 0; }
  std::uint32_t SetReadMode(std::uint32_t) override { return 0; }
  std::uint32_t WriteBytes(const std::uint8_t*, std::uint32_t count, std::uint32_t* written,
                           platform::SerialOverlapped*, std::uint32_t) override {
    // One byte decides the write: 0xFE is an error that leaves *written alone, 0xFD succeeds with
    // nothing written, and any other value takes the whole count.
    const std::uint8_t how = in_.Byte();
    if (how == 0xFE) return platform::SerialSystemError(5);
    if (written) *written = how == 0xFD ? 0 : count;
    return 0;
  }
  std::uint32_t ReadBytes(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read,
                          platform::SerialOverlapped*, std::uint32_t) override {
    const std::uint8_t how = in_.Byte();
    if (how == 0xFE) return platform::SerialSystemError(5);
    // Capped by count so that the caller's buffer is not overrun: how = 7 with count = 2 gives
    // min(3, 2) = 2 bytes.
    const std::uint32_t n = std::min<std::uint32_t>(how % 4, count);
    for (std::uint32_t i = 0; i < n; ++i) buffer[i] = in_.Byte();
    // With the input used up the read reports no bytes, so the zeros that Byte() makes up are not
    // passed off as a reply.
    if (read) *read = in_.Empty() ? 0 : n;
    return 0;
  }
  // Nothing blocks: the clock moves on at each reading.
  std::uint32_t WaitForInput(std::uint32_t) override { return 0; }
  std::uint32_t WaitForOutput(std::uint32_t) override { return 0; }
  std::uint32_t PurgeBuffers() override { return in_.Byte() == 0xFF ? platform::SerialSystemError(5) : 0; }
  std::uint32_t TakeCommErrors() override { return 0; }

 private:
  Input& in_;
};

// True for a code in the list. 0 is not in it, so a result left at 0 after an operation also
// aborts the run.
bool KnownCode(std::uint32_t code) {
  static const std::uint32_t kCodes[] = {1,  7,  8,  13, 14, 27, 29, 30, 32, 33, 34, 38, 39,
                                         42, 46, 47, 48, 51, 54, 58, 59, 60, 61, 62, 63, 64,
                                         65, 66, 67, 68, 72, 74};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  std::uint32_t now = 0;
  // The lambda holds a reference to the local now, so the source must be taken out again before
  // this function returns.
  platform::SetClockSource([&now] { return now += 1; });
  {
    // The inner block destroys the link, and the port it owns, while the input and the clock are
    // still there.
    C9S12Link link(std::make_unique<ScriptedPort>(in));
    link.SetTimeout(20);
    // Static keeps 64 KB off the stack; the contents carry over from one operation, and one input,
    // to the next.
    static std::uint8_t buffer[0x10000 + 2];
    for (int op = 0; op < 16 && !in.Empty(); ++op) {
      const std::uint8_t which = in.Byte();
      // Address and count are drawn for every operation, even one that ignores them, so each
      // starts with five bytes of input.
      const std::uint16_t address = in.Word();
      // Gives 0 to 599, zero included, well inside the buffer: a word of 1024 becomes 424.
      const std::uint32_t count = in.Word() % 600;
      std::uint32_t ok = 0;
      switch (which % 20) {
        case 0: ok = link.Open(in.Byte() % 11, 115200); break;
        case 1: {
          BoardRegisterBlock regs;
          // A fill pattern makes a write into the block visible: after a failure every byte must
          // still be 0xA5.
          regs.fill(0xA5);
          ok = link.CmdReadRegisters(regs);
          if (!ok && std::any_of(regs.begin(), regs.end(), [](std::uint8_t b) { return b != 0xA5; })) std::abort();
          break;
        }
        case 2: ok = link.ReadMemory(address, count, buffer); break;
        case 3: ok = link.WriteMemory(address, count, buffer); break;
        case 4: ok = link.WriteProgramMemory(address, count, buffer); break;
        case 5: ok = link.SetBreakpoint(address); break;
        case 6: ok = link.SetBreakpoints(address, in.Word()); break;
        case 7: ok = link.CmdGo(); break;
        case 8: ok = link.CmdTrace(); break;
        case 9: ok = link.CmdHalt(); break;
        case 10: ok = link.CmdReset(); break;
        case 11: { std::uint8_t info[5]; ok = link.CmdDeviceInfo(info); break; }
        case 12: ok = link.CmdErase(in.Byte()); break;
        case 13: ok = link.SetRegisterA(in.Byte()); break;
        case 14: ok = link.SetRegisterB(in.Byte()); break;
        case 15: ok = link.CmdWriteRegister(static_cast<BoardRegister>(in.Byte() % 6), address); break;
        case 16: ok = link.Reconnect(); break;
        case 17: ok = link.PurgeLink(); break;
        case 18: ok = link.CmdReadBlock(address, count, buffer); break;
        // Takes the one remaining value, 19.
        default: ok = link.CmdWriteBlock(address, count, buffer); break;
      }
      if (!KnownCode(link.Result())) std::abort();
      // The return value and the stored result must agree on success: ok = 0 beside a result of 1
      // aborts, and so does ok = 1 beside any other code.
      if ((ok == 1) != (link.Result() == 1)) std::abort();
    }
  }
  platform::SetClockSource(nullptr);
  return 0;
}
