// The S19 file of the assembly in progress and the S1 record under construction. Part of the
// assembler's state, so a fresh state never inherits an open file or a pending record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

inline constexpr std::uint32_t kNoRecordPending = 0x20000;

struct S19FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The record is always complete text: address, data, checksum and line end.
struct S19Writer {
  std::unique_ptr<std::FILE, S19FileCloser> file;
  char text[80] = {};
  std::uint32_t length = 0;
  std::uint32_t nextAddress = kNoRecordPending;
  std::uint32_t checksum = 0;
  std::uint32_t count = 0;

  void ForgetRecord() {
    length = 0;
    count = 0;
    checksum = 0;
    nextAddress = kNoRecordPending;
  }
  void WritePending() {
    if (file && nextAddress != kNoRecordPending && length != 0) {
      std::fwrite(text, 1, length, file.get());
    }
  }
};
