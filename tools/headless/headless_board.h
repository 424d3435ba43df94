// murgo-headless in real 9S12 mode: the board steps of the commands, with their log texts.
// Failures go to the log in red and to the error stream; a dump that could not be read from the
// board is never printed.
#pragma once

#include <iosfwd>

#include "board/board_session.h"
#include "tools/headless/headless_options.h"

namespace platform {
class PlainTextView;
}  // namespace platform

class HeadlessBoard {
 public:
  // log: the log window, which the board operations write to.
  HeadlessBoard(const HeadlessOptions& options, const platform::PlainTextView& log,
                std::ostream& err);

  // A failed connect puts the lines the search logged (each port tried and why it was not
  // used) on the error stream before its own line.
  bool Connect();
  // After an assembly: the Reset command's board step, then the Assemble command's download.
  void ResetAndDownload();
  // The Step command's board variant, count times (stops at the first failure).
  void Step(std::uint64_t count);
  // The registers or the range read from the board, then shown as in simulation mode. Nothing
  // is read after an earlier failure, and nothing is shown that was not read.
  void DumpRegisters(std::ostream& out);
  void DumpMemory(const MemoryRange& range, std::ostream& out);

  // A board step failed (its red line is in the log).
  bool Failed() const { return failed_; }

 private:
  // Logs the success text or, in red, the failure text; false on failure.
  bool Report(bool ok, const char* success, const char* failure);
  // A failure: when the board gave no answer, the line that names its port first (unless the
  // failed step named the port itself); then the text, in red in the log and on the error
  // stream.
  void Fail(const std::string& text, bool namePort = true);

  BoardSession session_;
  const platform::PlainTextView& log_;
  std::ostream& err_;
  bool failed_ = false;
};
