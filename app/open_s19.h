// Open S19: the loader of S19 object files made elsewhere, and the import of the outside tool's
// listing (into the listing window) and map file (into the symbol table), as the Open S19 Mode
// settings say. The commands of the microcomputer document call these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CUCDoc;

inline constexpr const char* kOpenS19Title = "Download an existing S19 file into memory";
inline constexpr const char* kOpenS19Filter =
    "Object Files (*.s19;*.sx)|*.s19;*.sx|All Files (*.*)|*.*||";

struct S19LoadResult {
  enum Status { kLoaded, kDamaged } status = kLoaded;
  int lineNumber = 0;  // the file's line (counted from 1) where it is damaged
  std::string reason;  // what is wrong there
  int dataBytes = 0;   // bytes handed to the store
};

// Reads the S1 records line by line (CR LF, LF or CR line ends); S0, S9 and other records are
// passed over, as are blank lines and what trails the last record (blanks, line ends and DOS
// end-of-file characters, ^Z); any other line that is no S record is refused. Every S1 record is checked: hex digits
// only, its byte count matching the line, at least an address and a checksum, the checksum.
// Bytes of the records before a damaged one are stored (and stay). store gets each data byte
// with its address.
S19LoadResult ReadS19Text(std::string_view text,
                          const std::function<void(std::uint16_t, std::uint8_t)>& store);

// "Can't open %s!" and "Error in %s at line #%d: " + what is wrong + ".".
std::string CannotOpenS19Message(const std::string& path);
std::string DamagedS19Message(const std::string& path, const S19LoadResult& result);

// The whole Open S19 load into the microcomputer: records into memory through the assembler's
// byte store, the listing and map imports, then the document's Reset; the program is then ready.
// A file that cannot be opened or is damaged is reported in a message box and leaves no program
// ready.
void LoadS19File(CUCDoc& doc, const std::string& path);
// The open-file dialog (or the document's ChooseS19File in its place), then LastS19File and the
// load; Again loads LastS19File.
void OnOpenS19(CUCDoc& doc);
void OnOpenS19Again(CUCDoc& doc);

// The listing of an outside tool as the listing window shows it: each tab becomes blanks up to
// the next column that is a multiple of 6.
std::string ExpandListingTabs(std::string_view text);

// The symbols of a map file: {name, address text without "$"}. Column style when either search
// string is "gcc", search style otherwise.
struct MapImportSettings {
  std::uint32_t addressColumn = 0;
  std::uint32_t symbolColumn = 0;
  std::string primarySearch;
  std::string secondarySearch;
};
std::vector<std::pair<std::string, std::string>> MapFileSymbols(std::string_view text,
                                                                const MapImportSettings& settings);

class COpenS19ModeDlg;
// Mode/Open S19 Mode...: the dialog filled from the settings; on OK the entries are checked and
// put into effect one by one (a refused entry is reported and the rest still applied).
void OnOpenS19Mode(CUCDoc& doc);
void FillOpenS19Mode(CUCDoc& doc, COpenS19ModeDlg& dlg);
void ApplyOpenS19Mode(CUCDoc& doc, const COpenS19ModeDlg& dlg);

inline constexpr const char* kExtensionTooLongLst =
    "File extensions should be 3 or less characters\nTry LST";
inline constexpr const char* kIrregularExtensionLst = "Irregular file extensions\nTry LST";
inline constexpr const char* kListingColumnsOrder = "Address column must be before label columm";
inline constexpr const char* kExtensionTooLongMap =
    "File extensions should be 3 or less characters\nTry MAP";
inline constexpr const char* kMapNeedsSearchString =
    "To import the symbol table from a MAP file,\nyou need to specify a Search String.";
inline constexpr const char* kAsmListingColumnsOrder =
    "Address column must be before label column in assembly listing";
