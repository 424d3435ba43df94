/*
 * Simulates the LCD controller from the levels of its port pins. Run samples the pins and, when E
 * has gone from low to high, passes one transfer to Transfer, which refuses it while busy or sends
 * it on to a command, a data write or a read. In 4-bit mode a byte takes two transfers, and
 * byteComplete, shared by reads and writes, tells which half is due. The resulting RAM, address
 * counter and shift live in state_; Run ends by refreshing displayCopy, from which DumpLcd prints
 * the visible cells through AddressAt and VisibleColumn.
 */
#include "iodevices/hd44780.h"

#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "iodevices/io_device_table.h"

namespace {

// Must stay above the longest busy time set in SetBusy, 1540000 ns, or IsBusy would take a fresh
// deadline for a stale one.
constexpr std::uint32_t kBusyWindowNs = 2000000;

// The % operator keeps the sign of a negative value, so the modulus is added and reduced again:
// Mod(-1, 40) gives 39.
int Mod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

// The first bit of a nibble's mask: 0..3, else 4.
int NibbleShift(std::uint8_t mask) {
  for (int bit = 0; bit < 4; ++bit)
    if (mask & (1u << bit)) return bit;
  return 4;
}
// Chooses only between the two halves of the byte: a mask of 0x3C gives 0 here but 2 in
// NibbleShift.
int LsNibbleShift(std::uint8_t mask) { return (mask & 0x0F) ? 0 : 4; }

int ReadNibble(const PinBinding& pin, int shift) {
  std::uint8_t value = 0;
  PeekByte(pin.address, value);
  return (value >> shift) & 0x0F;
}

void WriteNibble(const PinBinding& pin, int shift, int nibble) {
  std::uint8_t value = 0;
  PeekByte(pin.address, value);
  // The other four bits of the port are kept. With shift 2 the mask is 0x3C, and a nibble of 0xA
  // is stored as 0x28.
  const auto mask = static_cast<std::uint8_t>(0x0F << shift);
  PokeByte(pin.address, static_cast<std::uint8_t>((value & ~mask) | ((nibble << shift) & mask)));
}

bool Level(const PinBinding& pin) {
  // An unwired pin reads low, so a display without a read/write line is always written to.
  if (pin.name.empty()) return false;
  std::uint8_t value = 0;
  PeekByte(pin.address, value);
  return (value & pin.mask) != 0;
}

}  // namespace

bool Hd44780Controller::IsBusy(std::uint32_t now) const {
  if (state_.busyUntil == 0) return false;
  // The signed difference survives a wrap of the 32-bit clock: with busyUntil 0x10 and now
  // 0xFFFFFFF0, 32 ns remain.
  const auto remaining = static_cast<std::int32_t>(state_.busyUntil - now);
  return remaining >= 1 && static_cast<std::uint32_t>(remaining) < kBusyWindowNs;
}

void Hd44780Controller::SetBusy(std::uint32_t now, std::uint32_t busyMode, bool longCommand) {
  std::uint32_t duration = 0;
  // Times are in nanoseconds. A mode other than 1 or 2 leaves the duration at 0 and clears the
  // deadline.
  if (busyMode == 1) duration = longCommand ? 50000 : 20000;
  if (busyMode == 2) duration = longCommand ? 1540000 : 37000;
  if (duration == 0) {
    state_.busyUntil = 0;
    return;
  }
  state_.busyUntil = now + duration;
  if (state_.busyUntil == 0) state_.busyUntil = 1;  // 0 means not busy
}

void Hd44780Controller::Run(const Hd44780Slot& slot, std::uint32_t now) {
  if (slot.dataMsNibble.name.empty()) return;
  // Mode 0 is never busy; a deadline already passed is forgotten, so that a wrap of the clock
  // cannot bring it back.
  if (state_.busyUntil != 0 && (slot.busyMode == 0 || !IsBusy(now))) state_.busyUntil = 0;
  const int dataHigh = ReadNibble(slot.dataMsNibble, NibbleShift(slot.dataMsNibble.mask));
  const int dataLow = slot.dataLsNibble.name.empty()
                          ? 0
                          : ReadNibble(slot.dataLsNibble, LsNibbleShift(slot.dataLsNibble.mask));
  const bool rs = Level(slot.registerSelect);
  const bool rw = Level(slot.readWrite);
  const bool e = Level(slot.enable);
  // The level of E is remembered between runs, so holding it high gives one transfer only. A pulse
  // that rises and falls between two runs goes unnoticed.
  if (!e) {
    state_.eWasHigh = false;
  } else if (!state_.eWasHigh) {
    state_.eWasHigh = true;
    Transfer(slot, dataHigh, dataLow, rs, rw, now);
  }
  for (std::size_t i = 0; i < kLcdRamSize; ++i) {
    // Codes below 0x20 are shown as blanks, while ddram keeps the code that was written.
    const std::int32_t code = state_.ddram[i];
    state_.displayCopy[i] = code >= 0x20 && code <= 0xFF ? code : kLcdBlank;
  }
}

void Hd44780Controller::Transfer(const Hd44780Slot& slot, int dataHigh, int dataLow, bool rs,
                                 bool rw, std::uint32_t now) {
  const bool busyRead = rw && !rs;
  // Reading the busy flag is allowed at any time. The second nibble of a byte must pass too,
  // because the first nibble of a data transfer has already started the busy time.
  if (!busyRead && state_.byteComplete && IsBusy(now)) {
    SetSimError("LCD command issued while busy is set");
    return;
  }
  if (rw) {
    if (rs) {
      SetBusy(now, slot.busyMode, false);
      const std::int32_t byte =
          state_.addressCounter < kLcdRamSize ? state_.ddram[state_.addressCounter] : kLcdBlank;
      DriveData(slot, (byte >> 4) & 0x0F, byte & 0x0F);
    } else {
      const int ac = state_.addressCounter;
      // The busy flag is bit 7 of the byte, hence 8 in the high nibble: address 0x45 while busy
      // reads as 0xC5.
      DriveData(slot, ((ac >> 4) & 0x07) | (IsBusy(now) ? 8 : 0), ac & 0x0F);
    }
    return;
  }
  if (rs)
    WriteData(dataHigh, dataLow, now, slot.busyMode);
  else
    WriteCommand(slot, dataHigh, dataLow, now);
}

void Hd44780Controller::DriveData(const Hd44780Slot& slot, int dataHigh, int dataLow) {
  const int msShift = NibbleShift(slot.dataMsNibble.mask);
  if (state_.eightBit) {
    WriteNibble(slot.dataMsNibble, msShift, dataHigh);
    if (!slot.dataLsNibble.name.empty())
      WriteNibble(slot.dataLsNibble, LsNibbleShift(slot.dataLsNibble.mask), dataLow);
    return;
  }
  // On four lines both halves leave through the upper data pins, the high one first; the flag then
  // flips for the next read.
  WriteNibble(slot.dataMsNibble, msShift, state_.byteComplete ? dataHigh : dataLow);
  state_.byteComplete = !state_.byteComplete;
}

void Hd44780Controller::WriteData(int dataHigh, int dataLow, std::uint32_t now,
                                  std::uint32_t busyMode) {
  SetBusy(now, busyMode, false);
  int byte = 0;
  if (!AssembleByte(dataHigh, dataLow, byte)) return;
  // Addresses 104..127 hold no RAM: a write there is dropped.
  if (state_.addressCounter < kLcdRamSize) state_.ddram[state_.addressCounter] = byte;
  MoveCursor(state_.increment);
  if (state_.shiftOnEntry) ShiftDisplay(!state_.increment);
}

bool Hd44780Controller::AssembleByte(int dataHigh, int dataLow, int& byte) {
  if (state_.eightBit) {
    byte = dataHigh * 16 + dataLow;
  } else if (state_.byteComplete) {
    // The first nibble is only stored. The second arrives on the same pins, so it is also in
    // dataHigh: 4 and then 1 give 0x41.
    state_.highNibble = static_cast<std::uint8_t>(dataHigh * 16);
    state_.byteComplete = false;
    return false;
  } else {
    byte = state_.highNibble + dataHigh;
    state_.byteComplete = true;
  }
  state_.lastByte = byte;
  return true;
}

void Hd44780Controller::MoveCursor(bool up) {
  int ac = state_.addressCounter;
  if (state_.twoLines) {
    // Two-line RAM is 0..39 and 64..103, and the cursor jumps the gap: up from 39 to 64 and from
    // 103 to 0, down from 64 to 39 and from 0 to 103.
    ac = up ? (ac + 1) % 104 : (ac + 103) % 104;
    if (up && ac == 40) ac = 64;
    if (!up && ac == 63) ac = 39;
  } else {
    ac = up ? (ac + 1) % 80 : (ac + 79) % 80;
  }
  state_.addressCounter = static_cast<std::uint8_t>(ac);
}

// Entry-mode shifts move the display against the cursor: an incrementing entry shifts left.
void Hd44780Controller::ShiftDisplay(bool right) {
  const int width = state_.twoLines ? 40 : 80;
  // A step left is a step right by width - 1, which keeps the shift from going below 0.
  state_.displayShift = static_cast<std::uint8_t>(
      Mod(state_.displayShift + (right ? 1 : width - 1), width));
}

void Hd44780Controller::WriteCommand(const Hd44780Slot& slot, int dataHigh, int dataLow,
                                     std::uint32_t now) {
  int byte = 0;
  bool skipChecks = false;
  // A Function set from four wired lines in 8-bit mode: the low lines float.
  if (state_.eightBit && dataHigh == 0x2) {
    // Only the high nibble is meaningful here, so the line count and font bits are not judged. The
    // byte becomes 0x20, which switches to 4-bit mode.
    dataLow = 0;
    skipChecks = true;
  }
  if (!AssembleByte(dataHigh, dataLow, byte)) return;
  // The highest set bit names the command and the lower bits are its arguments, so the tests must
  // run from bit 7 down.
  if (byte & 0x80) {
    state_.addressCounter = static_cast<std::uint8_t>(byte & 0x7F);
  } else if (byte & 0x40) {
    state_.cgAddress = static_cast<std::uint8_t>(byte & 0x3F);
  } else if (byte & 0x20) {
    // After a change of bus width the next nibble counts as the first half of a byte.
    state_.byteComplete = true;
    state_.eightBit = (byte & 0x10) != 0;
    if (!skipChecks) {
      state_.twoLines = (byte & 0x08) != 0;
      // The slot's line count wins over the program: 0x38 on a one-line display leaves twoLines
      // false and logs the mismatch.
      if (state_.twoLines && slot.lines != 2) {
        state_.twoLines = false;
        LogText("LCD hardware is 1-line, but software initialized it to 2 lines\n");
      } else if (!state_.twoLines && slot.lines != 1) {
        state_.twoLines = true;
        LogText("LCD hardware is 2-line, but software initialized it to 1 line\n");
      }
      state_.largeFont = (byte & 0x04) != 0;
      if (state_.largeFont) {
        state_.largeFont = false;
        SetSimError("LCD simulation only supports 5x7 fonts");
      }
    }
  } else if (byte & 0x10) {
    state_.shiftDisplay = (byte & 0x08) != 0;
    state_.shiftRight = (byte & 0x04) != 0;
    // 0x18 shifts the display left, while 0x14 moves only the cursor, to the right.
    if (state_.shiftDisplay)
      ShiftDisplay(state_.shiftRight);
    else
      MoveCursor(state_.shiftRight);
  } else if (byte & 0x08) {
    state_.displayOn = (byte & 0x04) != 0;
    state_.cursorOn = (byte & 0x02) != 0;
    state_.blinkOn = (byte & 0x01) != 0;
  } else if (byte & 0x04) {
    state_.increment = (byte & 0x02) != 0;
    state_.shiftOnEntry = (byte & 0x01) != 0;
  } else if (byte & 0x02) {
    state_.addressCounter = 0;
    state_.displayShift = 0;
    SetBusy(now, slot.busyMode, true);
  } else if (byte & 0x01) {
    state_.ddram.fill(kLcdBlank);
    state_.addressCounter = 0;
    state_.displayShift = 0;
    SetBusy(now, slot.busyMode, true);
  }
}

int Hd44780Controller::ColumnOfCursor(int& line) const {
  const int ac = state_.addressCounter, shift = state_.displayShift;
  line = 0;
  // AddressAt is the inverse: with two lines and a shift of 39, address 5 is in column 4, and
  // column 4 leads back to 5.
  if (!state_.twoLines) return ac < 80 ? Mod(ac + shift, 80) : -1;
  if (ac < 40) return Mod(ac + shift, 40);
  line = 1;
  if (ac < 64 || ac >= static_cast<int>(kLcdRamSize)) return -1;  // RAM that is never shown
  return Mod(ac - 64 + shift, 40);
}

std::size_t Hd44780Controller::AddressAt(int line, int column) const {
  const int shift = state_.displayShift;
  // Line 2 always shows the RAM from 64, also in one-line mode on two-line hardware (before
  // the program's Function set), where it is blank at start.
  if (line != 0) return static_cast<std::size_t>(64 + Mod(column - shift, 40));
  if (!state_.twoLines) return static_cast<std::size_t>(Mod(column - shift, 80));
  // In all three cases the result stays below kLcdRamSize, at most 64 + 39 = 103, so it can index
  // the RAM directly.
  return static_cast<std::size_t>(Mod(column - shift, 40));
}

int VisibleColumn(std::uint32_t charsPerLine, int cell) {
  if (charsPerLine != 40) return cell;
  if (cell <= 20) return cell;
  if (cell == 21) return -1;
  return 38 + (cell - 22);
}

std::string DumpLcd(const Hd44780Slot& slot, const Hd44780Controller& lcd) {
  if (slot.dataMsNibble.name.empty()) return "LCD: none\n";
  const LcdControllerState& s = lcd.State();
  if (!s.displayOn) return "LCD: off\n";
  const int cells = static_cast<int>(slot.charsPerLine < 24 ? slot.charsPerLine : 24);
  std::string text;
  for (std::uint32_t line = 0; line < slot.lines && line < 2; ++line) {
    text += "LCD" + std::to_string(line + 1) + ": |";
    for (int cell = 0; cell < cells; ++cell) {
      const int column = VisibleColumn(slot.charsPerLine, cell);
      if (column < 0) {
        text += ' ';
        continue;
      }
      // The text comes from displayCopy, so it shows the RAM as of the last completed Run.
      const std::int32_t code =
          s.displayCopy[lcd.AddressAt(static_cast<int>(line), column)];
      // Codes above 0x7E have no plain ASCII form and print as a dot.
      text += code >= 0x20 && code <= 0x7E ? static_cast<char>(code) : '.';
    }
    text += "|\n";
  }
  return text;
}
