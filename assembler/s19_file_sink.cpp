/*
 * Passes records to a SafeFile and latches the first failure: while failure_ is set, Write drops
 * records and Keep cancels instead of committing. Open clears it, so each output starts with a
 * call to Open.
 */
#include "assembler/s19_file_sink.h"

bool S19FileSink::Open(const std::string& path) {
  file_.Cancel();
  path_ = path;
  failure_.clear();
  if (file_.Open(path)) return true;
  failure_ = file_.Error();
  return false;
}

void S19FileSink::Write(std::string_view record) {
  if (failure_.empty() && !file_.Write(record)) failure_ = file_.Error();
}

bool S19FileSink::Keep(std::string& failure) {
  if (failure_.empty() && !file_.Commit()) failure_ = file_.Error();
  if (failure_.empty()) return true;
  file_.Cancel();
  failure = failure_;
  return false;
}

bool S19FileSink::Discard() {
  file_.Cancel();
  if (!failure_.empty()) return false;
  return platform::WriteFileAtomically(path_, "", &failure_);
}
