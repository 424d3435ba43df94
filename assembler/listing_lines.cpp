#include "assembler/listing_lines.h"

#include <charconv>
#include <cstdio>

#include "assembler/asm_errors.h"
#include "assembler/assembly_io.h"
#include "assembler/source_line.h"
#include "assembler/symbol_table.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"

namespace {

constexpr std::uint32_t kCodeSlots = 8;

// Longest source line kept in a listing line's first allocation with the columns before it.
constexpr std::size_t kUsualLineLength = 128;

// The line a report names, in black, ended by a line break whether or not the source has one.
void WriteSourceLine(AsmTextSink& sink, std::string_view sourceLine) {
  sink.SetFormat(kColorBlack, false);
  sink.Write(sourceLine);
  if (!sourceLine.empty() && sourceLine.back() != kSourceLineBreak) sink.Write("\n");
}

// Appends the low `digits` hex digits of value, upper case (printf's "%0*X" without a call per
// byte).
void AppendHexDigits(std::string& text, std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char hex[8];
  for (int k = digits - 1; k >= 0; --k, value >>= 4) hex[k] = kDigits[value & 0xF];
  text.append(hex, static_cast<std::size_t>(digits));
}

// "$%04X" at the start of a new line text.
void StartWithAddress(std::string& text, std::uint32_t address) {
  text.clear();
  text.reserve(kUsualLineLength);
  text += '$';
  AppendHexDigits(text, address, 4);
}

// printf's "%*d" of value, in brackets: the cycle columns of every instruction line.
void AppendPadded(std::string& text, char open, std::int32_t value, std::size_t width,
                  char close) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  const auto length = static_cast<std::size_t>(end - digits);
  text += open;
  if (length < width) text.append(width - length, ' ');
  text.append(digits, length);
  text += close;
}

std::string Format(const char* format, std::uint32_t value) {
  char text[48];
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

void ListingLine::StartCode(std::uint32_t address) {
  slots_ = 0;
  if (!written_) return;
  StartWithAddress(text_, address);
  text_ += ' ';
}

void ListingLine::AppendCode(std::uint32_t value, int digits, std::uint32_t slotCount) {
  slots_ += slotCount;
  if (written_) AppendHexDigits(text_, value, digits);
}

void ListingLine::FinishCode() {
  if (written_ && slots_ < kCodeSlots) text_.append(2 * (kCodeSlots - slots_), ' ');
}

void ListingLine::ValueColumn(std::uint32_t value) {
  if (!written_) return;
  StartWithAddress(text_, value);
  text_.append(17, ' ');
}

void ListingLine::BlankColumn() {
  if (!written_) return;
  text_.clear();
  text_.reserve(kUsualLineLength);
  text_.append(22, ' ');
}

void ListingLine::UnencodedInstruction(std::uint32_t address) {
  if (!written_) return;
  StartWithAddress(text_, address);
  text_.append(17, ' ');
}

void ListingLine::InstructionCycles(std::uint32_t cycles, std::uint32_t runningTotal,
                                    const char (&pattern)[10]) {
  if (!written_) return;
  if (GetShowCycleCount()) AppendPadded(text_, '[', static_cast<std::int32_t>(cycles), 2, ']');
  if (GetShowCycleTotal())
    AppendPadded(text_, '(', static_cast<std::int32_t>(runningTotal % 1000), 3, ')');
  if (GetShowCycleTypes()) {
    char types[sizeof pattern + 2];
    types[0] = '{';
    for (std::size_t k = 0; k < sizeof pattern; ++k)
      types[k + 1] = pattern[k] == '\0' ? ' ' : pattern[k];
    types[sizeof types - 1] = '}';
    text_.append(types, sizeof types);
  }
}

void ListingLine::CycleFillers() {
  if (!written_) return;
  if (GetShowCycleCount()) text_.append(4, ' ');
  if (GetShowCycleTotal()) text_.append(5, ' ');
  if (GetShowCycleTypes()) text_.append(12, ' ');
}

void ListingLine::Source(std::string_view sourceLine) {
  if (!written_) return;
  text_ += sourceLine;
  // The last source line may have no line break; its listing line ends with one all the same,
  // so that what follows (a report, the symbol table) starts a line of its own.
  if (!sourceLine.empty() && sourceLine.back() != kSourceLineBreak) text_ += kSourceLineBreak;
}

void WriteListingLine(AsmTextSink* listing, const ListingLine& line) {
  // Colouring makes no listing, whatever window is open.
  if (IsColoringPass()) return;
  if (listing == nullptr || line.Empty()) return;
  listing->SetFormat(kColorBlack, false);
  listing->Write(line.Text());
}

void WriteLineReports(const AssemblyIo& io, std::string_view sourceLine,
                      std::string_view lineMessage, std::uint32_t lineIndex, bool coloring) {
  if (coloring || (lineMessage.empty() && GetAsmErrorLength() == 0)) return;
  const std::string message = BoundedLines(lineMessage);
  AsmTextSink* listing = io.listing;
  AsmTextSink* log = listing == nullptr ? io.log : nullptr;
  const std::string errorOnLine = Format("##### Error on line %d  ", lineIndex);
  const bool verbose = GetVerboseErrors() != 0;

  if (!message.empty()) {
    if (listing != nullptr) {
      listing->SetFormat(kColorBlue, false);
      listing->Write("##### " + message + "\n");
    } else if (log != nullptr) {
      WriteSourceLine(*log, sourceLine);
      log->SetFormat(kColorBlue, false);
      log->Write(errorOnLine + message + "\n");
    }
  }
  if (GetAsmErrorLength() != 0) {
    const std::string report = GetAsmErrorText() + "\n";
    if (listing != nullptr) {
      listing->SetFormat(kColorPurple, false);
      listing->Write("##### " + report);
      if (verbose) listing->Write(GetAsmErrorDetail());
    } else if (log != nullptr) {
      if (message.empty()) {
        WriteSourceLine(*log, sourceLine);
      }
      log->SetFormat(kColorPurple, false);
      log->Write(errorOnLine + report);
      if (verbose) log->Write(GetAsmErrorDetail());
    }
  }
}
