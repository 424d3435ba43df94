#include "assembler/mode_codes.h"

#include <array>

#include "assembler/murgo_doc.h"

namespace {

// One row per code 0..70: the operand byte counts of the 6805, 6808, 6811 and CPU12.
struct OperandByteRow {
  std::int8_t hc05, hc08, hc11, cpu12;
};

constexpr std::array<OperandByteRow, kModeHighest + 1> kOperandBytes = [] {
  std::array<OperandByteRow, kModeHighest + 1> rows{};
  auto set = [&rows](int first, int last, OperandByteRow row) {
    for (int code = first; code <= last; ++code) rows[code] = row;
  };
  set(3, 3, {1, 1, 1, 1});
  set(4, 4, {0, 2, 2, 2});
  set(5, 6, {1, 1, 1, 1});
  set(7, 7, {2, 2, 2, 2});
  set(8, 8, {0, 0, 1, 1});
  set(9, 9, {1, 1, 0, 2});
  set(10, 10, {2, 2, 0, 3});
  set(11, 12, {0, 0, 0, -1});
  set(13, 13, {0, 0, 0, 1});
  set(14, 14, {0, 0, 0, 3});
  set(15, 15, {0, 0, 2, 2});
  set(16, 16, {0, 0, 0, 3});
  set(17, 17, {0, 2, 2, 2});
  set(18, 18, {0, 0, 0, 3});
  set(19, 19, {0, 0, 0, 4});
  set(20, 20, {0, 0, 0, 2});
  set(21, 21, {0, 4, 4, 4});
  set(22, 22, {0, 0, 0, 5});
  set(26, 27, {0, 0, 0, 3});
  set(28, 28, {0, 0, 0, 2});
  set(29, 29, {0, 0, 0, 3});
  set(30, 31, {0, 0, 0, 4});
  set(32, 32, {0, 0, 0, 5});
  set(33, 33, {0, 0, 0, 3});
  set(34, 34, {0, 0, 0, 4});
  set(35, 35, {0, 0, 0, 5});
  set(36, 37, {0, 0, 0, 4});
  set(38, 38, {0, 0, 0, 3});
  set(39, 39, {0, 0, 1, 0});
  set(40, 40, {0, 0, 2, 0});
  set(42, 42, {0, 1, 0, 0});
  set(43, 43, {0, 2, 0, 0});
  set(44, 51, {1, 1, 0, 0});
  set(52, 59, {2, 2, 0, 0});
  set(60, 61, {0, 2, 0, 0});
  set(62, 63, {0, 1, 0, 0});
  set(64, 64, {0, 2, 0, 0});
  set(65, 65, {0, 1, 0, 0});
  set(66, 67, {0, 2, 0, 0});
  set(68, 68, {0, 1, 0, 0});
  set(69, 70, {0, 2, 0, 0});
  return rows;
}();

const OperandByteRow* RowOf(std::int32_t mode) {
  if (mode < 0 || mode > kModeHighest) return nullptr;
  return &kOperandBytes[static_cast<std::size_t>(mode)];
}

}  // namespace

std::int32_t Hc05OperandBytes(std::int32_t mode) {
  const OperandByteRow* row = RowOf(mode);
  return row ? row->hc05 : 0;
}

std::int32_t Hc08OperandBytes(std::int32_t mode) {
  const OperandByteRow* row = RowOf(mode);
  return row ? row->hc08 : 0;
}

std::int32_t Hc11OperandBytes(std::int32_t mode) {
  const OperandByteRow* row = RowOf(mode);
  return row ? row->hc11 : 0;
}

std::int32_t Cpu12OperandBytes(std::int32_t mode) {
  const OperandByteRow* row = RowOf(mode);
  return row ? row->cpu12 : 0;
}

std::int32_t OperandBytesOfFamily(std::uint32_t family, std::int32_t mode) {
  switch (family) {
    case 5:
      return Hc05OperandBytes(mode);
    case 8:
      return Hc08OperandBytes(mode);
    case 11:
      return Hc11OperandBytes(mode);
    case 12:
      return Cpu12OperandBytes(mode);
    default:
      return 0;
  }
}

std::int32_t CMurgoDoc::OperandByteCount(std::int32_t mode) const {
  return OperandBytesOfFamily(CpuFamily, mode);
}
