#include "engine/bus_cycles.h"

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"

namespace {

static_assert(sizeof kOperandFetchText == 16 && sizeof kNullCycleText == 16 &&
              sizeof kDummyPcFetchText == 16 && sizeof kDummySpReadText == 16 &&
              sizeof kStackReadText == 16 && sizeof kStackReadMsbText == 16 &&
              sizeof kStackReadLsbText == 16 && sizeof kFetchUsingEarText == 16 &&
              sizeof kFetchMsbAtEarText == 16 && sizeof kFetchLsbAtEarText == 16 &&
              sizeof kStoreUsingEarText == 16 && sizeof kStoreMsbAtEarText == 16 &&
              sizeof kStoreLsbAtEarText == 16 && sizeof kStackStoreText == 16 &&
              sizeof kStackStoreLsbText == 16 && sizeof kStackStoreMsbText == 16 &&
              sizeof kOpcodeFetchText == 16 && sizeof kPage2OpFetchText == 16 &&
              sizeof kPage3OpFetchText == 16 && sizeof kPage4OpFetchText == 16);

using bus_cycles::Read;
using bus_cycles::Write;

// The checked part of a read whose own report is discarded: nothing is formatted for it. An
// error left pending by an earlier cycle of the same instruction must still reach the user, so
// it is put back if a register's handler replaced it.
[[gnu::noinline]] std::uint32_t DiscardingReadChecked(std::uint32_t address, std::uint8_t& value) {
  if (HasSimError() == 0) {
    const std::uint32_t result = ReadByteUnreported(address, value);
    ClearSimError();
    return result;
  }
  BusCyclesState& state = Engine().busCycles;
  state.savedError = GetSimError();
  const std::uint32_t result = ReadByteUnreported(address, value);
  SetSimError(state.savedError);
  return result;
}

// A read whose own report is discarded. On a plain page (no breakpoint, no register, the cycle
// log closed) the only thing a read can report is the byte's warning, which is thrown away: the
// byte is read straight from the image, and the result tells of the warning as the checked
// read's would.
template <std::size_t N>
[[gnu::always_inline]] inline std::uint32_t DiscardingRead(const char (&text)[N],
                                                           std::uint32_t address,
                                                           std::uint8_t& value) {
  const EngineState& engine = Engine();
  const std::uint32_t a = address & 0xFFFF;
  const PlainPage& page = engine.memory.plainReads[a >> 8];
  if (page.data != nullptr) {
    const std::uint32_t offset = a & 0xFF;
    const std::uint32_t result =
        page.status[offset] == 0 && engine.messages.simError.empty() ? 1 : 0;
    value = page.data[offset];
    return result;
  }
  bus_cycles::NameCycle(text);
  // Where no region is (the null cycle of a part whose map ends below $1FFF) the read has
  // nothing to report, to log or to call: only a breakpoint needs the checked path.
  if (engine.memory.pageRoutes[a >> 8] == PageRoute::kNone && !engine.memory.breakpointBits[a]) {
    value = 0;
    return 0;
  }
  return DiscardingReadChecked(a, value);
}

// A word read as two named cycles, the high byte at `address` first; 1 when both succeed.
template <std::size_t M, std::size_t L>
[[gnu::always_inline]] inline std::uint32_t ReadHighLow(const char (&highText)[M],
                                                        const char (&lowText)[L],
                                                        std::uint32_t address,
                                                        std::uint16_t& value) {
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  const std::uint32_t r1 = Read(highText, address, high);
  const std::uint32_t r2 = Read(lowText, address + 1, low);
  value = static_cast<std::uint16_t>((high << 8) | low);
  return r1 && r2 ? 1 : 0;
}

}  // namespace

void SetCycleText(std::string_view text) { Engine().busCycles.SetText(text); }

void SetConstantCycleText(std::string_view text) {
  if (text.size() > BusCyclesState::kCycleTextCapacity) {
    SetCycleText(text);
    return;
  }
  Engine().busCycles.SetConstantText(text);
}

std::string_view GetCycleText() { return Engine().busCycles.Text(); }

std::uint32_t Hc05NullCycle() {
  std::uint8_t dropped = 0;
  DiscardingRead(kNullCycleText, 0x1FFF, dropped);
  return 1;
}

std::uint32_t NullCycle() {
  std::uint8_t dropped = 0;
  DiscardingRead(kNullCycleText, 0xFFFF, dropped);
  return 1;
}

std::uint32_t DummyPcFetch() {
  std::uint8_t dropped = 0;
  DiscardingRead(kDummyPcFetchText, GetRegPC(), dropped);
  return 1;
}

std::uint32_t DummySpRead() {
  std::uint8_t dropped = 0;
  DiscardingRead(kDummySpReadText, GetRegSP(), dropped);
  return 1;
}

std::uint32_t StackRead(std::uint8_t& value) { return Read(kStackReadText, GetRegSP(), value); }

std::uint32_t StackRead16(std::uint16_t& value) {
  return ReadHighLow(kStackReadMsbText, kStackReadLsbText, GetRegSP(), value);
}

std::uint32_t FetchUsingEarQuiet(std::uint8_t& value) {
  return DiscardingRead(kFetchUsingEarText, GetRegEAR(), value);
}

std::uint32_t Fetch16UsingEar(std::uint16_t& value) {
  return ReadHighLow(kFetchMsbAtEarText, kFetchLsbAtEarText, GetRegEAR(), value);
}

std::uint32_t Store16UsingEar(std::uint16_t value) {
  const std::uint32_t ear = GetRegEAR();
  const std::uint32_t r1 = Write(kStoreMsbAtEarText, ear, static_cast<std::uint8_t>(value >> 8));
  const std::uint32_t r2 = Write(kStoreLsbAtEarText, ear + 1, static_cast<std::uint8_t>(value));
  return r1 && r2 ? 1 : 0;
}

std::uint32_t StackStore(std::uint8_t value) { return Write(kStackStoreText, GetRegSP(), value); }

std::uint32_t StackStore16(std::uint16_t value) {
  const std::uint32_t sp = GetRegSP();
  const std::uint32_t r1 = Write(kStackStoreLsbText, sp + 1, static_cast<std::uint8_t>(value));
  const std::uint32_t r2 = Write(kStackStoreMsbText, sp, static_cast<std::uint8_t>(value >> 8));
  return r1 && r2 ? 1 : 0;
}
