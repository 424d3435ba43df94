#include "app/open_s19.h"

#include <cctype>
#include <cstdio>

#include "app/listing_import.h"
#include "app/program_files.h"
#include "app/uc_doc.h"
#include "assembler/numbers.h"
#include "assembler/register_names.h"
#include "assembler/s19_output.h"
#include "assembler/symbol_rebuild.h"
#include "assembler/symbol_table.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "platform/companion_file.h"
#include "platform/letter_case.h"
#include "platform/message_box.h"
#include "platform/read_file.h"
#include "platform/rich_text.h"
#include "platform/wait_cursor.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of a record's hex text; false when a character is no hex digit or one is missing.
bool HexBytes(std::string_view hex, std::vector<std::uint8_t>& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

// A listing or map file beside the S19 file; false (with the reason shown when the file is
// there but refused) when it cannot be read.
bool ReadCompanion(const std::string& file, std::string& text) {
  if (file.empty()) return false;
  std::string error;
  if (platform::ReadFileWithin(file, platform::kProgramFileLimit, text, error)) return true;
  platform::ShowMessageBox(error);
  return false;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      if (i > start) lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

// A map file's symbols may hold a colon.
bool IsMapSeparator(char c) { return c != ':' && !IsSymbolChar(static_cast<unsigned char>(c)); }

std::string RunAt(std::string_view line, std::size_t start) {
  std::size_t end = start;
  while (end < line.size() && !IsMapSeparator(line[end])) ++end;
  return std::string(line.substr(start, end - start));
}

// Address and name of a symbol line; false when the line does not hold one.
bool SymbolOfLine(std::string_view line, const MapImportSettings& s,
                  std::pair<std::string, std::string>& symbol) {
  std::size_t a = s.addressColumn;
  while (a < line.size() && IsMapSeparator(line[a])) ++a;
  if (a >= line.size() || s.symbolColumn >= line.size()) return false;
  symbol = {RunAt(line, s.symbolColumn), RunAt(line, a)};
  return !symbol.first.empty() && !symbol.second.empty();
}

std::string ExpandTabs(std::string_view line, std::size_t stop) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      do {
        out += ' ';
      } while (out.size() % stop != 0);
    } else {
      out += c;
    }
  }
  return out;
}

constexpr std::size_t kMaxMapLine = 195;

void ImportPlainListing(const std::string& base) {
  platform::RichTextControl* listing = GetListingControl();
  const std::string extension = GetListingExtension();
  if (listing == nullptr || extension.empty()) return;
  const std::string file = platform::FindCompanionFile(base, extension);
  std::string text;
  if (!ReadCompanion(file, text)) return;
  StartImportedListing(*listing);
  listing->EmptyUndoBuffer();
  listing->ReplaceSel(ExpandListingTabs(text), false);
  FinishImportedListing(*listing);
  if (GetMapExtension().empty() && GetListingAbsoluteAddresses()) RebuildSymbolTable();
}

void ImportMap(const std::string& base) {
  const std::string extension = GetMapExtension();
  MapImportSettings settings{GetMapAddressColumn(), GetMapSymbolColumn(),
                             GetMapPrimarySearchString(), GetMapSecondarySearchString()};
  if (extension.empty() || (settings.primarySearch.empty() && settings.secondarySearch.empty()))
    return;
  const std::string file = platform::FindCompanionFile(base, extension);
  std::string text;
  if (!ReadCompanion(file, text)) return;
  ClearSymbolTable();
  LoadRegisterNames();
  for (const auto& [name, address] : MapFileSymbols(text, settings)) {
    std::int32_t value = 0;
    if (ParseNumber("$" + address, value)) DefineSymbol(name, static_cast<std::uint32_t>(value));
  }
}

}  // namespace

std::string CannotOpenS19Message(const std::string& path) { return "Can't open " + path + "!"; }

std::string DamagedS19Message(const std::string& path, const S19LoadResult& result) {
  return "Error in " + path + " at line #" + std::to_string(result.lineNumber) + ": " +
         result.reason + ".";
}

namespace {

// Why an S1 record's text is refused; empty when it is sound. bytes gets its bytes.
std::string S1RecordFault(std::string_view hex, std::vector<std::uint8_t>& bytes) {
  if (hex.size() % 2 != 0) return "a hex digit is missing";
  if (!HexBytes(hex, bytes)) return "a character is no hex digit";
  if (bytes.size() < 4) return "the record is too short for an address and a checksum";
  if (bytes[0] != bytes.size() - 1) return "the byte count does not match the record's length";
  return {};
}

// Blanks a line may end with or consist of.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// The DOS end-of-file character some tools end a text file with.
constexpr char kEndOfFile = '\x1A';

// The text without what may trail the last record: line ends, blanks and end-of-file
// characters.
std::string_view WithoutTrailer(std::string_view text) {
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n' ||
                           text.back() == kEndOfFile))
    text.remove_suffix(1);
  return text;
}

}  // namespace

S19LoadResult ReadS19Text(std::string_view text,
                          const std::function<void(std::uint16_t, std::uint8_t)>& store) {
  text = WithoutTrailer(text);
  S19LoadResult result;
  const auto fail = [&result](int lineNumber, std::string reason) {
    result.status = S19LoadResult::kDamaged;
    result.lineNumber = lineNumber;
    result.reason = std::move(reason);
    return result;
  };
  std::vector<std::uint8_t> bytes;
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    // CR LF, LF or CR ends a line.
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    std::string_view line = text.substr(start, end - start);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    ++lineNumber;
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    if (line.empty()) continue;  // a blank line
    if (line[0] != 'S' && line[0] != 's') return fail(lineNumber, "the line is no S record");
    if (line.size() < 2 || line[1] != '1') continue;  // S0, S9 and the rest carry no bytes for us
    // Bytes: count, address (2), data, checksum; the count covers all but itself.
    std::string fault = S1RecordFault(line.substr(2), bytes);
    if (!fault.empty()) return fail(lineNumber, std::move(fault));
    unsigned sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    std::uint16_t address = static_cast<std::uint16_t>(bytes[1] * 256 + bytes[2]);
    // Bytes stored before the checksum is seen stay in memory, as the record is read in order.
    for (std::size_t i = 3; i + 1 < bytes.size(); ++i) {
      store(address++, bytes[i]);
      ++result.dataBytes;
    }
    if ((sum & 0xFF) != 0xFF) return fail(lineNumber, "the checksum does not match");
  }
  return result;
}

std::string ExpandListingTabs(std::string_view text) {
  std::string out;
  std::size_t column = 0;
  for (char c : text) {
    if (c == '\t') {
      do {
        out += ' ';
        ++column;
      } while (column % 6 != 0);
      continue;
    }
    out += c;
    column = (c == '\r' || c == '\n') ? 0 : column + 1;
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> MapFileSymbols(std::string_view text,
                                                                const MapImportSettings& settings) {
  std::vector<std::pair<std::string, std::string>> symbols;
  // Columns come from files and the profile: past the dialog's range nothing is read.
  if (settings.addressColumn > kMaxImportColumn || settings.symbolColumn > kMaxImportColumn)
    return symbols;
  const bool columnStyle = settings.primarySearch == "gcc" || settings.secondarySearch == "gcc";
  bool inBlock = false;
  for (std::string_view raw : SplitLines(text)) {
    std::pair<std::string, std::string> symbol;
    if (columnStyle) {
      std::string line = ExpandTabs(raw, 10);
      if (line.size() > kMaxMapLine) line.resize(kMaxMapLine);
      if (settings.symbolColumn < line.size() && settings.addressColumn < line.size() &&
          std::isalpha(static_cast<unsigned char>(line[settings.symbolColumn])) &&
          SymbolOfLine(line, settings, symbol))
        symbols.push_back(symbol);
      continue;
    }
    if (inBlock) {
      const bool usable = raw.size() <= kMaxMapLine && raw.size() >= std::size_t{settings.addressColumn} + 1 &&
                          raw.size() >= std::size_t{settings.symbolColumn} + 2 &&
                          !IsMapSeparator(raw[settings.symbolColumn]);
      if (usable && SymbolOfLine(raw, settings, symbol)) {
        symbols.push_back(symbol);
        continue;
      }
      inBlock = false;
    }
    // A search string as a token of the line starts a block on the next line.
    for (std::size_t i = 0; i < raw.size();) {
      while (i < raw.size() && IsMapSeparator(raw[i])) ++i;
      const std::string token = RunAt(raw, i);
      if (token.empty()) break;
      if ((!settings.primarySearch.empty() && token == settings.primarySearch) ||
          (!settings.secondarySearch.empty() && token == settings.secondarySearch)) {
        inBlock = true;
        break;
      }
      i += token.size();
    }
  }
  return symbols;
}

void LoadS19File(CUCDoc& doc, const std::string& path) {
  std::string text;
  std::string error;
  if (!platform::ReadFileWithin(path, platform::kProgramFileLimit, text, error)) {
    platform::ShowMessageBox(CannotOpenS19Message(path) + "\n" + error);
    return;
  }
  platform::WaitCursor wait;
  const S19LoadResult result = ReadS19Text(
      text, [](std::uint16_t address, std::uint8_t byte) { StoreAssembledByte(address, byte); });
  if (result.status != S19LoadResult::kLoaded) {
    ClearProgramReady();
    doc.UpdateAllViews(nullptr);
    platform::ShowMessageBox(DamagedS19Message(path, result));
    return;
  }
  const std::string base = SplitProgramPath(path).basePath;
  // A path without '.' has no base: nothing beside the S19 file is read.
  if (base != path) {
    if (!doc.ImportMetrowerksListings) ImportPlainListing(base);
    ImportMap(base);
  }
  if (doc.ImportMetrowerksListings) {
    ImportCListings(doc, path);
    ImportListing(doc, path);
  }
  doc.OnReset();
  SetProgramReady();
}
