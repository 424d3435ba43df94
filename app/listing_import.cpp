#include "app/listing_import.h"

#include <cstdio>

#include "app/program_files.h"
#include "app/uc_doc.h"
#include "assembler/symbol_table.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "platform/char_format.h"
#include "platform/companion_file.h"
#include "platform/message_box.h"
#include "platform/read_file.h"
#include "platform/rich_text.h"

namespace {

constexpr std::size_t kMaxListingLine = 200;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Four hex digits at column; false when the line is too short or one is no hex digit.
bool ReadHex4(const std::string& line, std::size_t column, std::uint32_t& value) {
  if (column + 4 > line.size()) return false;
  value = 0;
  for (std::size_t i = column; i < column + 4; ++i) {
    const int digit = HexDigitValue(line[i]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

// Writes four upper-case hex digits at column, widening the line with blanks when needed.
void WriteHex4(std::string& line, std::size_t column, std::uint32_t value) {
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
  if (line.size() < column + 4) line.resize(column + 4, ' ');
  line.replace(column, 4, digits);
}

// A name in a listing runs to the next line end, blank or backspace.
std::string NameAt(const std::string& line, std::size_t column) {
  std::size_t end = column;
  while (end < line.size() && line[end] != '\n' && line[end] != '\r' && line[end] != ' ' &&
         line[end] != '\b')
    ++end;
  return line.substr(column, end - column);
}

bool CanStartLabel(char c) { return IsSymbolChar(static_cast<unsigned char>(c)); }

// Blank apart from its last character (its line end).
bool BlankLine(const std::string& line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (line[i] != ' ') return false;
  return true;
}

bool StartsWith(const std::string& line, std::string_view prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

std::string ReadListingFile(const std::string& folder, const std::string& name,
                            const std::string& extension, bool& ok) {
  ok = false;
  const std::string path = platform::FindCompanionFile(folder + name + ".", extension);
  if (path.empty()) return {};
  std::string text;
  std::string error;
  ok = platform::ReadFileWithin(path, platform::kProgramFileLimit, text, error);
  // A file that is there but refused is said; a missing one is no import.
  if (!ok) platform::ShowMessageBox(error);
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool LookupInSymbolTable(const std::string& name, std::uint32_t& value) {
  return LookupSymbol(name, value);
}

// Appends text at the end of the listing window in the plain listing format.
void AppendToListing(platform::RichTextControl& listing, const std::string& text) {
  if (text.empty()) return;
  const long end = listing.GetTextLength();
  listing.SetSel(end, end);
  listing.ReplaceSel(text, false);
}

}  // namespace

void StartImportedListing(platform::RichTextControl& listing) {
  listing.SetSel(0, -1);
  platform::CharFormat plain;
  plain.dwMask = platform::kMaskAll;
  plain.yHeight = 200;
  plain.szFaceName = "Courier New";
  listing.SetSelectionCharFormat(plain);
  listing.Clear();
}

void FinishImportedListing(platform::RichTextControl& listing) {
  listing.EmptyUndoBuffer();
  listing.SetModified(false);
  if (GetListingDoc() != nullptr) GetListingDoc()->SetModifiedFlag(false);
}

void ForEachListingLine(std::string_view text,
                        const std::function<void(std::string& line, bool ended)>& handle) {
  std::string line;
  char previous = 0;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      // The LF of a CR LF pair ends no line of its own.
      const bool pairEnd = c == '\n' && previous == '\r' && line.empty();
      previous = c;
      if (pairEnd) continue;
      line += '\n';
      handle(line, true);
      line.clear();
      continue;
    }
    previous = c;
    if (line.size() < kMaxListingLine) line += c == '\t' ? ' ' : c;
  }
  if (!line.empty()) handle(line, false);
}

std::string ConvertCListing(std::string_view text, const ListingSymbolLookup& lookup) {
  std::string out;
  bool haveBase = false;
  std::uint32_t base = 0;
  ForEachListingLine(text, [&](std::string& line, bool) {
    // A numbered source line becomes a comment.
    if (line.size() > 6 && line[5] == ':') {
      line.insert(0, 16, ' ');
      line[16] = ';';
    }
    if (line.size() > 10) {
      if (line[0] == 'F' && line[8] == ':') {
        // A function header: its name at column 16, its address from the map at 2.
        line.insert(0, 6, ' ');
        line.replace(0, 16, 16, ' ');
        std::uint32_t value = 0;
        haveBase = lookup(NameAt(line, 16), value);
        if (haveBase) {
          base = value;
          WriteHex4(line, 2, value);
        }
      } else if (line[0] == ' ' && line[2] != ' ' && line[3] != ' ' && line[4] != ' ' &&
                 line[5] != ' ') {
        // A code line: its address is relative to the function.
        std::uint32_t relative = 0;
        if (haveBase && ReadHex4(line, 2, relative)) {
          WriteHex4(line, 2, relative + base);
        } else {
          line.replace(2, 4, 4, ' ');
        }
      }
    }
    if (!line.empty() && line[0] == ' ') out += line;
  });
  return out;
}

std::string AsmListingConverter::ConvertFile(std::string_view text) {
  std::string out;
  // Columns come from files and the profile: past the dialog's range nothing is converted.
  for (const std::uint32_t column : {columns_.fileAddress, columns_.fileLabel,
                                     columns_.windowAddress, columns_.windowLabel})
    if (column > kMaxImportColumn) return out;
  ForEachListingLine(
      text, [&](std::string& line, bool ended) { out += ended ? ConvertLine(line) : line; });
  return out;
}

std::string AsmListingConverter::ConvertLine(std::string line) {
  const std::size_t a = columns_.fileAddress;
  const std::size_t l = columns_.fileLabel;
  const std::size_t windowAddress = columns_.windowAddress;
  const std::size_t windowLabel = columns_.windowLabel;

  // The tool's banner and copyright: the first of each kept as a comment, the rest dropped.
  const auto banner = [&](bool& seen) {
    if (seen) return false;
    seen = true;
    line.insert(0, l + 1, ' ');
    line[l] = ';';
    return true;
  };
  if (line.size() > 6 && (StartsWith(line, "Frees") || StartsWith(line, "Metro"))) {
    if (!banner(bannerSeen_)) return {};
  } else if (line.size() > 6 && StartsWith(line, "(c) C")) {
    if (!banner(copyrightSeen_)) return {};
  }
  // Column headings.
  if (line.size() > l + 11 &&
      (line.compare(l, 11, "Source line") == 0 || line.compare(l, 11, "-----------") == 0))
    return {};

  bool addressWritten = false;
  if (line.size() > l + 2 && CanStartLabel(line[l])) {
    std::uint32_t value = 0;
    if (lookup_(NameAt(line, l), value)) {
      std::uint32_t listed = 0;
      if (ReadHex4(line, a, listed)) {
        offset_ = static_cast<std::int32_t>(value) - static_cast<std::int32_t>(listed);
        basePending_ = false;
      } else {
        basePending_ = true;
        pendingValue_ = value;
      }
      WriteHex4(line, a, value);
      addressWritten = true;
    }
  }
  line.replace(0, std::min(a, line.size()), std::min(a, line.size()), ' ');
  std::uint32_t listed = 0;
  if (!addressWritten && line.size() > a + 4 && ReadHex4(line, a, listed)) {
    if (basePending_) {
      offset_ = static_cast<std::int32_t>(pendingValue_) - static_cast<std::int32_t>(listed);
      basePending_ = false;
    }
    WriteHex4(line, a, static_cast<std::uint32_t>(static_cast<std::int32_t>(listed) + offset_));
  }

  if (line.empty() || BlankLine(line)) return {};
  // The address to the window's address column; the label column moves with it.
  std::size_t labelColumn = l;
  if (windowAddress > a) {
    line.insert(std::min(a, line.size()), windowAddress - a, ' ');
    labelColumn += windowAddress - a;
  } else if (windowAddress < a) {
    line.erase(windowAddress, std::min(a, line.size()) - windowAddress);
    labelColumn -= a - windowAddress;
  }
  // The label to the window's label column, when the line reaches it.
  if (labelColumn < line.size() && labelColumn != windowLabel) {
    if (windowLabel > labelColumn) {
      line.insert(labelColumn, windowLabel - labelColumn, ' ');
    } else {
      line.erase(windowLabel, labelColumn - windowLabel);
      // Keep a blank between what stands before the label and the label.
      if (windowLabel >= 5 && line[windowLabel - 1] != ' ') {
        const std::string before = line.substr(windowLabel - 4, 4);
        line.replace(windowLabel - 5, 4, before);
        line[windowLabel - 1] = ' ';
      }
    }
  }
  return line;
}

void ImportCListings(CUCDoc& doc, const std::string& s19Path) {
  platform::RichTextControl* listing = GetListingControl();
  const std::string extension = GetListingExtension();
  if (listing == nullptr || extension.empty()) return;
  StartImportedListing(*listing);
  const std::string folder = FolderOf(s19Path);
  for (const std::string& name : doc.CListingNames) {
    if (name.empty()) continue;
    bool ok = false;
    const std::string text = ReadListingFile(folder, name, extension, ok);
    if (ok) AppendToListing(*listing, ConvertCListing(text, LookupInSymbolTable));
  }
  FinishImportedListing(*listing);
}

void ImportListing(CUCDoc& doc, const std::string& s19Path) {
  platform::RichTextControl* listing = GetListingControl();
  const std::string extension = GetListingExtension();
  if (listing == nullptr || extension.empty()) return;
  AsmListingConverter converter({GetAsmListingAddressColumn(), GetAsmListingLabelColumn(),
                                 GetListingAddressColumn(), GetListingLabelColumn()},
                                LookupInSymbolTable);
  const std::string folder = FolderOf(s19Path);
  for (const std::string& name : doc.AsmListingNames) {
    if (name.empty()) continue;
    bool ok = false;
    const std::string text = ReadListingFile(folder, name, extension, ok);
    if (ok) AppendToListing(*listing, converter.ConvertFile(text));
  }
  FinishImportedListing(*listing);
}
