// The COM1..COM9 map of the serial port.
#include <grp.h>
#include <sys/stat.h>

#include <array>
#include <string>

#include "platform/serial_port.h"

namespace platform {
namespace {

// Built on first use, so it is ready even when called during static initialisation. Slot 0 belongs
// to COM1, and an empty slot means the default path.
std::array<std::string, 9>& Paths() {
  static std::array<std::string, 9> paths;
  return paths;
}

}  // namespace

std::string DefaultSerialPortPath(unsigned number) {
  if (number < 1 || number > 9) return {};
  // USB serial adapters first, then boards with their own USB serial port.
  if (number <= 5) return "/dev/ttyUSB" + std::to_string(number - 1);
  return "/dev/ttyACM" + std::to_string(number - 6);
}

void SetSerialPortPath(unsigned number, std::string path) {
  if (number < 1 || number > 9) return;
  Paths()[number - 1] = std::move(path);
}

std::string GetSerialPortPath(unsigned number) {
  if (number < 1 || number > 9) return {};
  const std::string& set = Paths()[number - 1];
  return set.empty() ? DefaultSerialPortPath(number) : set;
}

void ResetSerialPortPaths() {
  // Clearing is enough, since GetSerialPortPath answers an empty slot with the default.
  for (std::string& path : Paths()) path.clear();
}

std::string SerialDevicePath(std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  // Exactly four characters in capitals: "COM3" gives number 3, while "COM10" and "com3" give an
  // empty path, which OpenPort reports as ENOENT.
  if (name.size() == 4 && name.substr(0, 3) == "COM" && name[3] >= '1' && name[3] <= '9') {
    return GetSerialPortPath(static_cast<unsigned>(name[3] - '0'));
  }
  return {};
}

std::string SerialDeviceGroup(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  const group* owner = ::getgrgid(info.st_gid);
  // A group id without an entry is returned as its number in text; only a failed stat gives an
  // empty string.
  return owner ? owner->gr_name : std::to_string(info.st_gid);
}

}  // namespace platform
