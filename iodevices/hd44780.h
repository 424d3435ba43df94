// The HD44780 character-LCD controller wired to port pins: on each rising edge of E one bus
// transfer (command, data, busy flag and address, data read), with busy times in simulated time,
// the display data RAM and the display state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Hd44780Slot;

inline constexpr std::size_t kLcdRamSize = 104;
inline constexpr std::uint8_t kLcdBlank = 0x20;

struct LcdControllerState {
  LcdControllerState() {
    ddram.fill(kLcdBlank);
    displayCopy.fill(kLcdBlank);
  }
  std::array<std::int32_t, kLcdRamSize> ddram;
  std::array<std::int32_t, kLcdRamSize> displayCopy;  // what the drawing shows
  std::uint8_t addressCounter = 0;
  std::uint8_t displayShift = 0;
  std::uint8_t cgAddress = 0;
  bool eightBit = true;
  bool twoLines = false;
  bool largeFont = false;
  bool displayOn = false;
  bool cursorOn = false;
  bool blinkOn = false;
  bool increment = true;
  bool shiftOnEntry = false;
  bool shiftDisplay = false;
  bool shiftRight = true;
  bool byteComplete = true;
  std::uint8_t highNibble = 0;
  std::int32_t lastByte = 0;
  bool eWasHigh = false;
  std::uint32_t busyUntil = 0;  // ns of simulated time; 0: not busy
};

class Hd44780Controller {
 public:
  void Reset() { state_ = LcdControllerState(); }
  // One model run: samples the pins and performs a transfer on a rising edge of E.
  void Run(const Hd44780Slot& slot, std::uint32_t nowNs);
  bool IsBusy(std::uint32_t nowNs) const;
  const LcdControllerState& State() const { return state_; }
  LcdControllerState& MutableState() { return state_; }

  // The display column of RAM address a on a line, and the RAM address a display column of a
  // line shows: both with non-negative remainders.
  int ColumnOfCursor(int& line) const;  // -1 when the cursor's RAM is never shown
  std::size_t AddressAt(int line, int column) const;

 private:
  void Transfer(const Hd44780Slot& slot, int dataHigh, int dataLow, bool rs, bool rw,
                std::uint32_t now);
  void WriteData(int dataHigh, int dataLow, std::uint32_t now, std::uint32_t busyMode);
  void WriteCommand(const Hd44780Slot& slot, int dataHigh, int dataLow, std::uint32_t now);
  void DriveData(const Hd44780Slot& slot, int dataHigh, int dataLow);
  // The byte of a write: at once on 8 lines, after the second nibble on 4; false until then.
  bool AssembleByte(int dataHigh, int dataLow, int& byte);
  void MoveCursor(bool up);
  void ShiftDisplay(bool right);
  void SetBusy(std::uint32_t now, std::uint32_t busyMode, bool longCommand);

  LcdControllerState state_;
};

// The visible cells of each line as murgo-headless prints them: "LCD1: |...|" lines, "LCD: off"
// while the display is off, "LCD: none" without an HD44780.
std::string DumpLcd(const Hd44780Slot& slot, const Hd44780Controller& lcd);
// The display columns the cells show: min(characters, 24) of them; a 40-character line shows
// columns 0..20, one empty cell (-1), 38 and 39.
int VisibleColumn(std::uint32_t charsPerLine, int cell);
