#include "tools/headless/headless_board.h"

#include <ostream>

#include "engine/output_windows.h"
#include "engine/registry.h"
#include "platform/serial_port.h"
#include "tools/headless/headless_session.h"

HeadlessBoard::HeadlessBoard(const HeadlessOptions& options) {
  for (const auto& [number, path] : options.comPaths) platform::SetSerialPortPath(number, path);
  session_.SetComPort(options.comPort);
  session_.SetBoardTimeout(options.boardTimeoutMs);
  SetShowLinkTraffic(1);
  SetReal9S12Mode(1);
}

bool HeadlessBoard::Report(bool ok, const char* success, const char* failure) {
  if (ok) {
    LogText(success);
  } else {
    LogError(failure);
    failed_ = true;
  }
  return ok;
}

bool HeadlessBoard::Connect() {
  return Report(session_.ConnectBoard() != 0, "Connected to the 9S12\n",
                "Failed to connect to the 9S12\n");
}

void HeadlessBoard::ResetAndDownload() {
  if (!session_.ResetBoard()) {
    Report(false, "", "Failed to reset the 9S12\n");
    return;
  }
  if (!Report(session_.ReadBoardRegisters() != 0, "The 9S12 is reset\n",
              "The 9S12 is reset, but the registers could not be read\n")) {
    return;
  }
  if (!session_.ProgramBoard()) {
    Report(false, "", "Failed to download object code to the 9S12\n");
    return;
  }
  Report(session_.ReadBoardRegisters() != 0, "Object code downloaded to the 9S12\n",
         "Object code downloaded, but the registers could not be read\n");
}

void HeadlessBoard::Step(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    if (!session_.TraceBoardInstruction()) {
      Report(false, "", "Failed to step the 9S12\n");
      return;
    }
    if (!Report(session_.ReadBoardRegisters() != 0, "Execute one instruction\n",
                "The 9S12 stepped, but the registers could not be read\n")) {
      return;
    }
  }
}

void HeadlessBoard::DumpRegisters(std::ostream& out) {
  if (!session_.ReadBoardRegisters()) failed_ = true;
  out << RegisterDumpLine() << "\n";
}

void HeadlessBoard::DumpMemory(const MemoryRange& range, std::ostream& out) {
  if (!session_.ReadBoardMemory(range.first, range.last - range.first + 1)) failed_ = true;
  out << MemoryDump(range);
}
