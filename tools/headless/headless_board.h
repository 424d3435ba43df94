// murgo-headless in real 9S12 mode: the board steps of the commands, with their log texts.
#pragma once

#include <iosfwd>

#include "board/board_session.h"
#include "tools/headless/headless_options.h"

class HeadlessBoard {
 public:
  explicit HeadlessBoard(const HeadlessOptions& options);

  bool Connect();
  // After an assembly: the Reset command's board step, then the Assemble command's download.
  void ResetAndDownload();
  // The Step command's board variant, count times (stops at the first failure).
  void Step(std::uint64_t count);
  // The registers or the range read from the board, then shown as in simulation mode.
  void DumpRegisters(std::ostream& out);
  void DumpMemory(const MemoryRange& range, std::ostream& out);

  // A board step failed (its red line is in the log).
  bool Failed() const { return failed_; }

 private:
  // Logs the success text or, in red, the failure text; false on failure.
  bool Report(bool ok, const char* success, const char* failure);

  BoardSession session_;
  bool failed_ = false;
};
