// libFuzzer target of the robot map reader: any bytes give a width of 1 to 99 and cells that
// are blanks or map characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "iodevices/robot_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RobotMap map = ParseRobotMap(std::span<const std::uint8_t>(data, size));
  if (map.width < 1 || map.width > 99 || map.text.size() > kMapTextLimit) std::abort();
  for (char cell : map.cells)
    if (static_cast<unsigned char>(cell) < 0x20 || static_cast<unsigned char>(cell) > 0x7A)
      std::abort();
  return 0;
}
