/*
 * Carries out the board commands through one BoardSession and turns their results into log lines,
 * error output and dumps. The constructor hands over ports and time-out before anything talks to
 * the board, so Connect comes after it and the other steps after Connect. Failures pass through
 * Fail, which sets failed_; nothing here clears it again, and both dumps then return without
 * output. Resetting and stepping do not look at the flag, so their caller has to.
 */
#include "tools/headless/headless_board.h"

#include <cstdio>
#include <ostream>
#include <sstream>
#include <vector>

#include "board/board_format.h"
#include "board/board_messages.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "platform/plain_text_view.h"
#include "platform/serial_port.h"
#include "tools/headless/headless_session.h"

namespace {

// Sixteen bytes a line, as the simulator's memory dump shows them.
std::string BytesDump(std::uint32_t first, const std::vector<std::uint8_t>& bytes) {
  // For 18 bytes from $1000 the lines start with "$1000:" and "$1010:", the second with two bytes.
  // The line break is put before a new line, so the text ends with exactly one.
  std::string text;
  char piece[16];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) {
      if (i != 0) text += "\n";
      std::snprintf(piece, sizeof piece, "$%04X:", static_cast<unsigned>(first + i));
      text += piece;
    }
    std::snprintf(piece, sizeof piece, " %02X", bytes[i]);
    text += piece;
  }
  return text + "\n";
}

}  // namespace

HeadlessBoard::HeadlessBoard(const HeadlessOptions& options, const platform::PlainTextView& log,
                             std::ostream& err)
    : log_(log), err_(err) {
  for (const auto& [number, path] : options.comPaths) platform::SetSerialPortPath(number, path);
  session_.SetComPort(options.comPort);
  session_.SetBoardTimeout(options.boardTimeoutMs);
  // These two are settings of the whole program, not of this object, and they outlive it.
  SetShowLinkTraffic(1);
  SetReal9S12Mode(1);
}

void HeadlessBoard::Fail(const std::string& text, bool namePort) {
  // The line about the silent port comes first, so that the cause stands above the failed step.
  if (namePort && session_.BoardDidNotAnswer()) {
    const std::string silent = BoardFormat(boardtext::kNoAnswerOn, session_.BoardPortText().c_str());
    LogError(silent);
    err_ << "murgo-headless: " << silent;
  }
  LogError(text);
  err_ << "murgo-headless: " << text;
  failed_ = true;
}

bool HeadlessBoard::Report(bool ok, const char* success, const char* failure) {
  if (ok) LogText(success);
  else Fail(failure);
  return ok;
}

bool HeadlessBoard::Connect() {
  // Remembers where the log ends now, so that on failure just the lines added by the search are
  // copied. The log must not be shortened meanwhile, as substr throws when its start lies past the
  // end.
  const std::size_t logged = log_.GetText().size();
  if (session_.ConnectBoard()) {
    LogText("Connected to the 9S12\n");
    return true;
  }
  // The search's lines name the ports and the reasons.
  std::istringstream reasons(log_.GetText().substr(logged));
  for (std::string line; std::getline(reasons, line);) err_ << "murgo-headless: " << line << "\n";
  // The search has already named its ports, so the line about the silent port is left out.
  Fail("Failed to connect to the 9S12\n", false);
  return false;
}

// Registers are read after the reset and again after the download, and the first failure ends the
// sequence.
void HeadlessBoard::ResetAndDownload() {
  if (!session_.ResetBoard()) {
    Fail("Failed to reset the 9S12\n");
    return;
  }
  if (!Report(session_.ReadBoardRegisters() != 0, "The 9S12 is reset\n",
              "The 9S12 is reset, but the registers could not be read\n")) {
    return;
  }
  if (!session_.ProgramBoard()) {
    Fail("Failed to download object code to the 9S12\n");
    return;
  }
  Report(session_.ReadBoardRegisters() != 0, "Object code downloaded to the 9S12\n",
         "Object code downloaded, but the registers could not be read\n");
}

void HeadlessBoard::Step(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    if (!session_.TraceBoardInstruction()) {
      Fail("Failed to step the 9S12\n");
      return;
    }
    // A step whose registers cannot be read counts as a failure too, although the board has moved
    // on.
    if (!Report(session_.ReadBoardRegisters() != 0, "Execute one instruction\n",
                "The 9S12 stepped, but the registers could not be read\n")) {
      return;
    }
  }
}

void HeadlessBoard::DumpRegisters(std::ostream& out) {
  if (failed_) return;
  if (!session_.ReadBoardRegisters()) {
    Fail("The 9S12 registers could not be read: no register dump\n");
    return;
  }
  // RegisterDumpLine takes no argument; it shows the values that the read above has just fetched.
  out << RegisterDumpLine() << "\n";
}

// The range includes its last address, so $1000-$100F asks for 16 bytes; last must not lie below
// first.
void HeadlessBoard::DumpMemory(const MemoryRange& range, std::ostream& out) {
  if (failed_) return;
  // Straight from the board into a buffer of its own: a range may span every region of the
  // memory map (or none), and the link cuts it into blocks the monitor takes.
  std::vector<std::uint8_t> bytes(range.last - range.first + 1);
  if (!session_.ReadBoardBytes(range.first, static_cast<std::uint32_t>(bytes.size()),
                               bytes.data())) {
    char text[96];
    std::snprintf(text, sizeof text, "The 9S12 memory $%04X-$%04X could not be read: no dump\n",
                  range.first, range.last);
    Fail(text);
    return;
  }
  out << BytesDump(range.first, bytes);
}
