// The S19 output of the assembly in progress: the S1 record under construction and the sink its
// records go to. Part of the assembler's state, so a fresh state never inherits an open file or
// a pending record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/assembly_io.h"
#include "assembler/s19_file_sink.h"

inline constexpr std::uint32_t kNoRecordPending = 0x20000;

// The record is always complete text: address, data, checksum and line end. It is built in
// place, so an assembled byte costs no allocation.
struct S19Writer {
  S19FileSink file;                // the S19 file: the sink when the caller gives none
  AsmRecordSink* sink = nullptr;   // where the records go while the output is open
  std::string explicitName;        // a name given by the caller in place of base path + "s19"
  std::string failure;             // why the records could not be kept; empty while nothing failed
  bool committed = false;          // the records of this assembly took their place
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
    if (sink != nullptr && nextAddress != kNoRecordPending && length != 0)
      sink->Write(std::string_view(text, length));
  }
};
