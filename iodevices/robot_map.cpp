/*
 * Turns the bytes of a map file into a grid of cells in one pass.
 */
#include "iodevices/robot_map.h"

#include <algorithm>

RobotMap ParseRobotMap(std::span<const std::uint8_t> bytes) {
  RobotMap map;
  bytes = bytes.first(std::min(bytes.size(), kMapTextLimit));
  map.text.assign(bytes.begin(), bytes.end());
  std::size_t column = 0, row = 0, width = 0;
  for (std::uint8_t byte : bytes) {
    if (byte >= 0x20 && byte <= 0x7A) {
      // Cells are stored by column: the third character of the second line goes to 2 * 100 + 1 =
      // 201.
      if (column < kMapSide && row < kMapSide)
        map.cells[column * kMapSide + row] = static_cast<char>(byte);
      ++column;
    } else if (byte == 0x0D) {
      width = std::max(width, column);
      ++row;
      column = 0;
    }
  }
  map.width = width == 0 || width > 99 ? 99 : static_cast<std::uint32_t>(width);
  return map;
}
