// Finding the board on a COM port, identifying the part, disconnecting and reconnecting.
#include <cerrno>

#include "board/board_format.h"
#include "board/board_messages.h"
#include "board/board_session.h"
#include "engine/log_and_history.h"

namespace {

// Pairs the part id byte of the device info reply with the family name shown in the log.
struct FamilyName {
  std::uint8_t partId;
  const char* name;
};
// Several ids share one name, and the order does not matter: ReadDeviceId scans the whole list and
// no id occurs twice.
constexpr FamilyName kFamilies[] = {
    {0x00, "9S12DP"}, {0x04, "9S12DP"}, {0x01, "9S12DT"}, {0x14, "9S12DT"}, {0x15, "9S12DT"},
    {0x02, "9S12DJ"}, {0x06, "9S12RG"}, {0x10, "9S12H"},  {0x31, "9S12C"},  {0x33, "9S12C"},
    {0x39, "9S12P"},  {0x42, "9S12T"},  {0x50, "9S12E"},  {0x51, "9S12E"},  {0x63, "9S12UF"},
    {0x70, "9S12KT"}, {0x71, "9S12KG"}, {0x82, "9S12NE"}, {0xC0, "9S12XA/XB/XD/XE/XS"},
    {0xC1, "9S12XA/XB/XD/XS"}, {0xC2, "9S12XS"}, {0xC4, "9S12XA/XB/XD/XE"}, {0xCC, "9S12XEP"},
    {0xD4, "9S12XF"}, {0xE4, "9S12XHZ"},
};

constexpr const char* kRegisterLines[2] = {"Registers are 1K, $0000-$03FF\n",
                                           "Registers are 2K, $0000-$07FF\n"};
constexpr const char* kEepromLines[4] = {"no EEPROM\n", "EEPROM is 2K\n", "EEPROM is 4K\n",
                                         "EEPROM is 8K\n"};
// Indexed by a three-bit code n: the size is (n + 1) * 2K and the block ends at $3FFF, so code 5
// gives 12K from $1000.
constexpr const char* kRamLines[8] = {
    "RAM is 2K bytes,  $3800-$3FFF\n",  "RAM is 4K bytes,  $3000-$3FFF\n",
    "RAM is 6K bytes,  $2800-$3FFF\n",  "RAM is 8K bytes,  $2000-$3FFF\n",
    "RAM is 10K bytes, $1800-$3FFF\n",  "RAM is 12K bytes, $1000-$3FFF\n",
    "RAM is 14K bytes, $0800-$3FFF\n",  "RAM is 16K bytes, $0400-$3FFF\n"};
constexpr const char* kFlashLines[4] = {
    "Flash <= 128K,    $4000-$FFFF\n", "Flash is 256K,    $4000-$FFFF\n",
    "Flash is 512K,    $4000-$FFFF\n", "Flash is 1M,      $4000-$FFFF\n"};

}  // namespace

// Logs only a port set-up failure that carries a system error number; for other failures it
// returns silently and leaves the message to the caller.
void BoardSession::ReportUnusablePort(std::uint32_t number, bool searching) {
  const std::uint32_t code = link_.PortResult();
  const int err = platform::SerialErrno(code);
  if (link_.Result() != linkcode::kPortSetupFailed || err == 0) return;
  const std::string path = platform::GetSerialPortPath(number);
  std::string reason = platform::SerialErrorText(code);
  // On a permission error the device's group, when known, is added, since membership of it is the
  // usual remedy.
  if (err == EACCES || err == EPERM) {
    const std::string group = platform::SerialDeviceGroup(path);
    if (!group.empty()) reason += BoardFormat(boardtext::kDeviceGroup, group.c_str());
  }
  const std::string line = BoardFormat(boardtext::kPortUnusable, number, path.c_str(), reason.c_str());
  // During a search one bad port is not fatal, as a later one may still answer, so it is logged as
  // information.
  if (searching) LogInfo(line); else LogError(line);
}

// Falls back from the link's own port name to the configured COM number, then to the whole range;
// the path is added only when it differs from the name.
std::string BoardSession::BoardPortText() const {
  std::string name = link_.PortName();
  if (name.empty() && comPort_ >= 1 && comPort_ <= 9) name = "COM" + std::to_string(comPort_);
  if (name.empty()) return "COM1-COM9";
  const std::string path = platform::SerialDevicePath(name);
  return path.empty() || path == name ? name : name + " (" + path + ")";
}

// Returns the first port that answers, with the link left open on it, or 0 after closing the link
// on each of the nine.
std::uint32_t BoardSession::FindBoardPort() {
  for (std::uint32_t port = 1; port <= 9; ++port) {
    if (link_.Open(port, kBoardBaud)) return port;
    ReportUnusablePort(port, true);
    link_.Disconnect();
  }
  return 0;
}

// A comPort_ of 0 means search; any other value names the one port to try, twice. An unreadable
// device id does not fail the connection: the result is still 1.
std::uint32_t BoardSession::ConnectBoard() {
  if (comPort_ == 0) {
    const std::uint32_t port = FindBoardPort();
    if (port == 0) {
      LogError(boardtext::kNoBoardOnAnyPort);
      boardConnected_ = 0;
      return 0;
    }
    LogText(BoardFormat(boardtext::kBoardFoundOn, port));
    boardConnected_ = 1;
  } else {
    if (!link_.Open(comPort_, kBoardBaud)) {
      // Close the half-open link before the second try; only a second failure is reported.
      link_.Disconnect();
      if (!link_.Open(comPort_, kBoardBaud)) {
        ReportUnusablePort(comPort_, false);
        LogError(BoardFormat(boardtext::kNoBoardOn, comPort_));
        link_.Disconnect();
        boardConnected_ = 0;
        return 0;
      }
    }
    boardConnected_ = 1;
  }
  if (ReadDeviceId()) {
    LogText(std::string(boardtext::kDeviceIsA) + deviceName_ + "\n" + deviceDescription_);
  }
  return 1;
}

// When the link refuses to close, boardConnected_ keeps its value.
std::uint32_t BoardSession::DisconnectBoard() {
  if (!link_.Disconnect()) return 0;
  boardConnected_ = 0;
  return 1;
}

std::uint32_t BoardSession::ReconnectBoard() {
  if (link_.Reconnect()) {
    boardConnected_ = 1;
    return 1;
  }
  // Close the link as well, so that it agrees with the cleared flag.
  link_.Disconnect();
  boardConnected_ = 0;
  return 0;
}

// Asks a second time only if the purge after the first failure succeeds; on failure the old name
// and description stay.
std::uint32_t BoardSession::ReadDeviceId() {
  std::uint8_t info[5] = {};
  if (!link_.CmdDeviceInfo(info)) {
    if (!link_.PurgeLink()) {
      LogError(boardtext::kPurgeFailed);
      return 0;
    }
    if (!link_.CmdDeviceInfo(info)) {
      LogError(boardtext::kCantReadDeviceId);
      return 0;
    }
  }
  // This is the name for an id that kFamilies lacks; a match below replaces it.
  deviceName_ = BoardFormat(boardtext::kIdFormat, info[1]);
  for (const FamilyName& family : kFamilies) {
    if (family.partId == info[1]) deviceName_ = family.name;
  }
  // Each field is masked to its table's size. For info[3] = $25, bit 7 is 0 (1K registers), bits
  // 5-4 are 2 (4K EEPROM) and bits 2-0 are 5 (12K RAM).
  deviceDescription_ = kRegisterLines[info[3] >> 7];
  deviceDescription_ += kEepromLines[(info[3] >> 4) & 3];
  deviceDescription_ += kRamLines[info[3] & 7];
  deviceDescription_ += kFlashLines[info[4] & 3];
  return 1;
}
