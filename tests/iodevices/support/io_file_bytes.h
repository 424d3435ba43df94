// The bytes of a new I/O-device document's file, built field by field from the file's field
// table, independently of the program's writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IoBytes {
 public:
  void U8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  void U16(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void F64(double v);
  void Text(const std::string& text);
  std::vector<std::uint8_t> bytes;
};

// A file of the given version holding a new document's values (groups later than the version
// left out), with these key states (all the same) and bounce time.
std::vector<std::uint8_t> NewDocumentFileBytes(std::uint32_t version, std::uint32_t keyState = 0,
                                               std::uint32_t bounceTime = 0);
