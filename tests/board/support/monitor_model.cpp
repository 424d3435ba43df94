/*
 * Turns a stream of request bytes into monitor answers. Serve collects bytes until a command is
 * complete, Execute applies it to the state, and Reply adds the status bytes and applies the
 * scripted faults. Faults act on the answer alone: a command whose answer is dropped has still
 * changed memory or registers.
 */
#include "tests/board/support/monitor_model.h"

namespace {

void PutWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// Request length by command byte (without the data of a block write); 0: not a command.
std::size_t FixedLength(std::uint8_t code) {
  switch (code) {
    case 0x0D: case 0xA9: case 0xB1: case 0xB2: case 0xB3: case 0xB4: case 0xB7: case 0xB8:
      return 1;
    case 0xAF: return 2;
    case 0xA1: case 0xA3: case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: return 3;
    case 0xA2: case 0xA7: case 0xA8: return 4;
    case 0xA4: return 5;
    default: return 0;
  }
}

}  // namespace

MonitorModel::MonitorModel() {
  state.memory[0x001C] = 0x0A;  // 1K registers, no EEPROM, 6K RAM
  state.memory[0x001D] = 0x00;  // flash up to 128K
  state.memory[0x0030] = 0x3C;  // PPAGE
}

// A block write carries its data count less one in the fourth byte: a count byte of 3 means four
// data bytes, so 4 + 3 + 1 = 8 in all. Until that byte arrives, the length is just the header's.
std::size_t MonitorModel::CommandLength() const {
  if (pending_[0] == 0xA8) return pending_.size() >= 4 ? 4 + pending_[3] + 1u : 4;
  return FixedLength(pending_[0]);
}

void MonitorModel::Serve(std::uint8_t byte, std::vector<std::uint8_t>& out, int& delay) {
  pending_.push_back(byte);
  // Just the first pending byte is tested, so later bytes of a command may have any value.
  if (FixedLength(pending_[0]) == 0) {  // not a command: ignored, as a monitor would
    pending_.clear();
    return;
  }
  if (pending_.size() < CommandLength()) return;
  if (pending_[0] == 0xA8 && pending_.size() == 4) return;  // the data follows
  std::vector<std::uint8_t> command;
  command.swap(pending_);
  Execute(command, out, delay);
}

// True at one receipt only, because the count goes on past the occurrence; the caller must latch
// the result.
bool MonitorModel::CommandTrigger::Hit(std::uint8_t code) {
  if (command != code) return false;
  return ++seen == occurrence;
}

void MonitorModel::Execute(const std::vector<std::uint8_t>& c, std::vector<std::uint8_t>& out,
                           int& delay) {
  // Checked before the command runs, so that the triggering command itself goes unanswered.
  if (silentFrom.Hit(c[0])) silent = true;
  if (hangUpFrom.Hit(c[0])) hungUp = true;
  SimulatedBoardState& s = state;
  const std::uint16_t address = c.size() >= 3 ? static_cast<std::uint16_t>(c[1] << 8 | c[2]) : 0;
  // Addresses wrap at 64K: a word written at 0xFFFF puts its low byte at 0x0000.
  auto mem = [&s](std::uint32_t a) -> std::uint8_t& { return s.memory[a & 0xFFFF]; };
  std::vector<std::uint8_t> data;
  std::uint8_t status = s.status;
  switch (c[0]) {
    case 0x0D:
      // The reset status answers one carriage return; the next gets the connect status again.
      status = awaitingResetReturn_ ? s.resetStatus : s.connectStatus;
      awaitingResetReturn_ = false;
      break;
    case 0xA1: data.push_back(mem(address)); break;
    case 0xA2: mem(address) = c[3]; break;
    case 0xA3: data = {mem(address), mem(address + 1u)}; break;
    case 0xA4: mem(address) = c[3]; mem(address + 1u) = c[4]; break;
    case 0xA7:
      // The count byte is one less than the length, so 0 reads one byte and 0xFF reads 256.
      for (std::uint32_t i = 0; i <= c[3]; ++i) data.push_back(mem(address + i));
      break;
    case 0xA8:
      for (std::size_t i = 4; i < c.size(); ++i) {
        mem(address + static_cast<std::uint32_t>(i - 4)) = c[i];
      }
      break;
    case 0xA9:
      PutWord(data, s.sp); PutWord(data, s.pc); PutWord(data, s.y); PutWord(data, s.x);
      data.push_back(s.a); data.push_back(s.b); data.push_back(s.ccr);
      break;
    case 0xAA: s.sp = address; break;
    case 0xAB: s.pc = address; break;
    case 0xAC: s.y = address; break;
    case 0xAD: s.x = address; break;
    case 0xAE: s.a = c[1]; s.b = c[2]; break;
    case 0xAF: s.ccr = c[1]; break;
    case 0xB1:
      s.running = true;
      ++s.goes;
      // Bypasses Reply, so a Go uses up no script letter or drop count.
      if (!silent && !hungUp) out.insert(out.end(), afterGo.begin(), afterGo.end());
      return;  // the monitor says nothing after Go
    case 0xB2:
      ++s.traces;
      if (s.onTrace) s.onTrace(s); else ++s.pc;
      break;
    case 0xB3: s.running = false; break;
    case 0xB4:
      s.running = false;
      awaitingResetReturn_ = true;
      Reply({0x00}, false, 0, out, delay);
      return;
    case 0xB7: data = {0x00, s.partId, 0x00}; break;
    case 0xB8: {
      const std::uint8_t page = mem(0x0030);
      if (s.eraseStatus != 0xE0) status = s.eraseStatus;
      // Status 0xE6 leaves memory and erasedPages untouched. Otherwise the page is recorded, but
      // only three pages have a window here: 0x3E, for one, fills 0x4000 to 0x7FFF with 0xFF.
      if (status != 0xE6) {
        s.erasedPages.push_back(page);
        std::uint32_t from = 0;
        if (page == 0x3E) from = 0x4000;
        if (page == 0x3C) from = 0x8000;
        if (page == 0x3F) from = 0xC000;
        if (from) {
          for (std::uint32_t a = from; a < from + 0x4000; ++a) mem(a) = 0xFF;
        }
      }
      break;
    }
    default: return;
  }
  Reply(std::move(data), true, status, out, delay);
}

// A script letter takes precedence and leaves the drop counts alone. With no script,
// passBeforeDrop 1 and dropReplies 2 let one answer out and then lose two.
void MonitorModel::Reply(std::vector<std::uint8_t> data, bool withStatus, std::uint8_t status,
                         std::vector<std::uint8_t>& out, int& delay) {
  if (silent || hungUp) return;
  char scripted = 'p';
  if (!script.empty()) {
    scripted = script.front();
    script.erase(script.begin());
    if (scripted == 'd') return;
  } else if (dropReplies > 0 && passBeforeDrop > 0) {
    --passBeforeDrop;
  } else if (dropReplies > 0) {
    --dropReplies;
    return;
  }
  if (withStatus) {
    if (scripted == 's') {
    } else if (dropStatus > 0) {
      --dropStatus;
    } else {
      if (wrongStatus > 0) {
        --wrongStatus;
        status = wrongStatusValue;
      }
      data.push_back(status);
      data.push_back(state.runState >= 0 ? static_cast<std::uint8_t>(state.runState)
                                           : (state.running ? 1 : 0));
      data.push_back(state.prompt);
    }
  }
  // The one-time delay is spent only by an answer that gets this far; a dropped one leaves it for
  // the next.
  delay = delayMs + slowMs;
  delayMs = 0;
  out.insert(out.end(), data.begin(), data.end());
}
