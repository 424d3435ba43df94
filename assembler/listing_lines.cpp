#include "assembler/listing_lines.h"

#include <cstdio>

#include "assembler/asm_errors.h"
#include "assembler/rich_text_helpers.h"
#include "assembler/symbol_table.h"
#include "engine/output_windows.h"
#include "engine/settings.h"
#include "platform/rich_edit_view.h"

namespace {

constexpr std::uint32_t kCodeSlots = 8;

std::string Format(const char* format, std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Every line of a report cut at the error texts' bound: a hostile line costs in proportion to
// its length, while the long help texts keep all their short lines.
std::string BoundedLines(std::string_view text) {
  std::string bounded;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    bounded += BoundedErrorText(text.substr(start, end - start));
    if (bounded.back() != '\n' && text[end - 1] == '\n') bounded += '\n';
    start = end;
  }
  return bounded;
}

}  // namespace

std::string Hex2(std::uint32_t value) { return Format("%02X", value & 0xFF); }
std::string Hex4(std::uint32_t value) { return Format("%04X", value & 0xFFFF); }
std::string Hex8(std::uint32_t value) { return Format("%08X", value); }

void ListingLine::StartCode(std::uint32_t address) {
  text_ = "$" + Hex4(address) + " ";
  slots_ = 0;
}

void ListingLine::AppendCode(std::string_view hex, std::uint32_t slotCount) {
  text_ += hex;
  slots_ += slotCount;
}

void ListingLine::FinishCode() {
  for (std::uint32_t slot = slots_; slot < kCodeSlots; ++slot) text_ += "  ";
}

void ListingLine::ValueColumn(std::uint32_t value) {
  text_ = "$" + Hex4(value) + std::string(17, ' ');
}

void ListingLine::BlankColumn() { text_ = std::string(22, ' '); }

void ListingLine::UnencodedInstruction(std::uint32_t address) {
  text_ = "$" + Hex4(address) + " " + std::string(16, ' ');
}

void ListingLine::InstructionCycles(std::uint32_t cycles, std::uint32_t runningTotal,
                                    const char (&pattern)[10]) {
  if (GetShowCycleCount()) text_ += Format("[%2d]", cycles);
  if (GetShowCycleTotal()) text_ += Format("(%3d)", runningTotal % 1000);
  if (GetShowCycleTypes()) {
    text_ += '{';
    for (char c : pattern) text_ += c == '\0' ? ' ' : c;
    text_ += '}';
  }
}

void ListingLine::CycleFillers() {
  if (GetShowCycleCount()) text_ += std::string(4, ' ');
  if (GetShowCycleTotal()) text_ += std::string(5, ' ');
  if (GetShowCycleTypes()) text_ += std::string(12, ' ');
}

void ListingLine::Source(std::string_view sourceLine) { text_ += sourceLine; }

void WriteListingLine(const ListingLine& line) {
  // Colouring makes no listing, whatever window is open.
  if (IsColoringPass()) return;
  platform::RichEditView* listing = GetListingView();
  if (listing == nullptr || line.Empty()) return;
  ListingSetBlack(0);
  InsertText(*listing, line.Text());
}

void WriteLineReports(std::string_view sourceLine, std::string_view lineMessage,
                      std::uint32_t lineIndex, bool coloring) {
  if (coloring) return;
  const std::string message = BoundedLines(lineMessage);
  platform::RichEditView* listing = GetListingView();
  platform::RichEditView* log = listing == nullptr ? GetLogView() : nullptr;
  const std::string errorOnLine = Format("##### Error on line %d  ", lineIndex);
  const bool verbose = GetVerboseErrors() != 0;

  if (!message.empty()) {
    if (listing != nullptr) {
      ListingSetBlue(0);
      InsertText(*listing, "##### " + message + "\n");
    } else if (log != nullptr) {
      LogCaretToEnd();
      LogSetBlack(0);
      InsertText(*log, sourceLine);
      LogSetBlue(0);
      InsertText(*log, errorOnLine + message + "\n");
    }
  }
  if (GetAsmErrorLength() != 0) {
    const std::string report = GetAsmErrorText() + "\n";
    if (listing != nullptr) {
      ListingSetPurple(0);
      InsertText(*listing, "##### " + report);
      if (verbose) InsertText(*listing, GetAsmErrorDetail());
    } else if (log != nullptr) {
      LogCaretToEnd();
      if (message.empty()) {
        LogSetBlack(0);
        InsertText(*log, sourceLine);
      }
      LogSetPurple(0);
      InsertText(*log, errorOnLine + report);
      if (verbose) InsertText(*log, GetAsmErrorDetail());
    }
  }
}
