// The listings of outside tools as the listing window shows them after Open S19: the C
// compiler's listings (numbered source lines as comments, code addresses made absolute by the
// function's address from the map) and the assembler's listings (addresses relocated by the
// first label the symbol table knows, columns moved to the listing window's).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CUCDoc;

// The symbol table's answer for a name; false when it is unknown.
using ListingSymbolLookup = std::function<bool(const std::string& name, std::uint32_t& value)>;

// Lines of at most 200 characters ending at CR or LF (an empty line between CR and LF gives
// nothing), tabs as single blanks; each line is handed over with a "\n" end, and a last line
// without an end as it is. Longer lines are cut at 200 characters.
void ForEachListingLine(std::string_view text,
                        const std::function<void(std::string& line, bool ended)>& handle);

// One C listing file, converted: returns the lines the listing window takes.
std::string ConvertCListing(std::string_view text, const ListingSymbolLookup& lookup);

// The assembly listing files of one import, in order: the relocation and the banner lines
// carry over from one file to the next.
class AsmListingConverter {
 public:
  struct Columns {
    std::uint32_t fileAddress;    // address column in the tool's listing
    std::uint32_t fileLabel;      // label column in the tool's listing
    std::uint32_t windowAddress;  // address column of the listing window
    std::uint32_t windowLabel;    // label column of the listing window
  };
  AsmListingConverter(Columns columns, ListingSymbolLookup lookup)
      : columns_(columns), lookup_(std::move(lookup)) {}

  std::string ConvertFile(std::string_view text);

 private:
  // The converted line, or empty when it is dropped.
  std::string ConvertLine(std::string line);

  Columns columns_;
  ListingSymbolLookup lookup_;
  std::int32_t offset_ = 0;
  bool basePending_ = false;
  std::uint32_t pendingValue_ = 0;
  bool bannerSeen_ = false;
  bool copyrightSeen_ = false;
};

namespace platform {
class RichTextControl;
}

// The listing window emptied in the plain listing format (10-point Courier New) for a listing
// read from files; FinishImportedListing ends it: nothing to undo, not modified.
void StartImportedListing(platform::RichTextControl& listing);
void FinishImportedListing(platform::RichTextControl& listing);

// The imports into the listing window, for the S19 file's folder and ListingExtension. The C
// listings replace the window's text; the assembly listings follow them.
void ImportCListings(CUCDoc& doc, const std::string& s19Path);
void ImportListing(CUCDoc& doc, const std::string& s19Path);
