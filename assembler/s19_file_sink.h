// The S19 file as a sink of an assembly's records, written through the one safe writer: beside
// the old file, which stays until the assembly has succeeded.
#pragma once

#include <string>
#include <string_view>

#include "assembler/assembly_io.h"
#include "platform/atomic_file.h"

class S19FileSink : public AsmRecordSink {
 public:
  // Starts the file; false, with Failure(), when it cannot be created.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_.IsOpen(); }
  // The first write failure is kept; the records after it are dropped.
  void Write(std::string_view record) override;
  // Puts the file in place, unless a write failed or the file cannot be completed.
  bool Keep(std::string& failure) override;
  // An empty file replaces the old one, except after a write failure, which leaves the old one.
  // False, with Failure(), when the empty file could not be written.
  bool Discard() override;
  // The temporary file goes; the old file stays.
  void Abandon() override { file_.Cancel(); }
  // "Cannot write PATH: REASON" for the first failure, empty while none.
  const std::string& Failure() const { return failure_; }

 private:
  platform::SafeFile file_;
  std::string path_;
  std::string failure_;
};
