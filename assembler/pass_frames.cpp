// What the two entry points do before and after their line loops.
#include <string>
#include <string_view>

#include "assembler/assembly_io.h"
#include "assembler/document_io.h"
#include "assembler/listing_header.h"
#include "assembler/listing_texts.h"
#include "assembler/murgo_doc.h"
#include "assembler/s19_output.h"
#include "assembler/symbol_listing.h"
#include "assembler/symbol_table.h"
#include "engine/log_and_history.h"

namespace {

// Sets up each pass before its line loop and closes pass 2 with the symbol table and the verdict.
// StartPass1 empties the symbols and duplicate labels, the line calls of pass 1 fill them, and
// StartPass2 rewinds the counters but keeps both, since pass 2 checks and evaluates against them.
// FinishPass2 then judges by the ErrorCount that the line calls built up.
constexpr std::uint32_t kAddressErrorBudget = 10;

}  // namespace

std::uint32_t CMurgoDoc::StartPass1() {
  DocumentIo io(*this, DocumentIo::Reach::kOneLine);
  if (Io == nullptr || Io->source == nullptr) return 0;
  ClearDuplicateLabels();
  LocationCounter = 0;
  ClearSymbolTable();
  // The line calls stop at this count, so it is taken before the first of them.
  LineCount = static_cast<std::uint32_t>(Io->source->LineCount());
  CurrentLine = 0;
  SetColoringPass(0);
  return 1;
}

std::uint32_t CMurgoDoc::StartPass2() {
  // Reset ahead of the source test, so even a start that returns 0 drops the old count.
  ErrorCount = 0;
  AddressErrorsLeft = kAddressErrorBudget;
  DocumentIo io(*this, DocumentIo::Reach::kOneLine);
  if (Io == nullptr || Io->source == nullptr) return 0;

  AsmTextSink* listing = Io->listing;
  if (listing != nullptr) listing->Clear();
  // Must be the same start as in pass 1, or labels ahead of the first org would get phasing
  // errors.
  LocationCounter = 0;
  CycleTotal = 0;

  const std::string header = ListingHeaderText();
  if (listing != nullptr) {
    listing->SetFormat(kColorBlack, true);
    listing->Write(header);
    listing->SetFormat(kColorBlack, false);
  }
  if (AsmTextSink* log = Io->log) {
    log->SetFormat(kColorBlack, false);
    log->Write(header);
    log->SetFormat(kColorBlack, false);
  }

  LineCount = static_cast<std::uint32_t>(Io->source->LineCount());
  CurrentLine = 0;
  SetColoringPass(0);
  return 1;
}

// Returns 1 for success and 0 for failure. The S19 output is finished only when no line had an
// error, and its own failure then makes ErrorCount 1.
std::int32_t CMurgoDoc::FinishPass2() {
  DocumentIo io(*this, DocumentIo::Reach::kOneLine);
  AsmTextSink* listing = Io != nullptr ? Io->listing : nullptr;
  AsmTextSink* log = Io != nullptr ? Io->log : nullptr;
  if (listing != nullptr) {
    listing->SetFormat(kColorBlack, true);
    listing->Write(kSymbolTableTitle);
    listing->SetFormat(kColorBlack, false);
    listing->Write(SortedSymbolListing());
  }
  // The same limit at which AssembleLinePass2 refuses further lines.
  if (ErrorCount >= AssemblyErrorLimit() && listing != nullptr) {
    listing->SetFormat(kColorRed, true);
    listing->Write(kTooManyErrorsText);
  }
  // An S19 file that cannot be written fails the assembly as an error line does.
  if (ErrorCount == 0 && !FinishS19Output(listing, log)) ++ErrorCount;
  if (ErrorCount != 0) {
    const std::string verdict = FormatAssemblyFailed(ErrorCount);
    if (listing != nullptr) {
      listing->SetFormat(kColorRed, true);
      listing->Write(verdict);
    }
    if (log != nullptr) {
      log->SetFormat(kColorRed, true);
      log->Write(verdict);
    }
    return 0;
  }
  if (listing != nullptr) {
    listing->SetFormat(kColorBlack, true);
    listing->Write(kAssemblySuccessfulText);
  }
  if (log != nullptr) {
    log->SetFormat(kColorBlack, false);
    log->Write(kAssemblySuccessfulText);
  }
  return 1;
}
