// The robot car's field from a text file: one line per row of cells, the first line the top.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "iodevices/io_device_table.h"

inline constexpr std::size_t kMapTextLimit = 10200;  // bytes read from a map file

struct RobotMap {
  RobotMap() { cells.fill(' '); }
  std::string text;  // the bytes as read
  std::uint32_t width = 99;
  std::array<char, kMapCells> cells;  // index column * 100 + row
};

// Cells $20..$7A are stored where they fit (100 x 100) and count for the column; a carriage
// return ends a row; line feeds, tabs and bytes from $7B up are skipped. Only rows ended by a
// carriage return count for the width, which is 99 when it would be 0 or above 99.
RobotMap ParseRobotMap(std::span<const std::uint8_t> bytes);
