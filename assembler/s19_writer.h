// The S19 file of the assembly in progress and the S1 record under construction. Part of the
// assembler's state, so a fresh state never inherits an open file or a pending record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/atomic_file.h"

inline constexpr std::uint32_t kNoRecordPending = 0x20000;

// The record is always complete text: address, data, checksum and line end. The file is written
// beside the old one and takes its place only when the assembly has succeeded.
struct S19Writer {
  platform::SafeFile file;
  std::string fileName;      // the file being written
  std::string explicitName;  // a name given by the caller in place of base path + "s19"
  std::string failure;       // why the file could not be written; empty while nothing failed
  bool committed = false;    // the file of this assembly is in place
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
    if (file.IsOpen() && nextAddress != kNoRecordPending && length != 0 &&
        !file.Write(text, length) && failure.empty())
      failure = file.Error();
  }
};
