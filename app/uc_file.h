// The microcomputer file (.UC): the whole run configuration of the microcomputer document in
// one archive stream of 73 fields, version 137 first. No memory image.
//
// A file is read completely into a UcFile before anything is applied, so that a truncated or
// damaged file changes nothing. Fields that an older version lacks get their defaults; values
// are held to the ranges the dialogs allow.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr std::uint32_t kUcFileVersion = 137;

// The colour and effects of one token class, as the file keeps them.
struct UcEditorColor {
  std::uint32_t color = 0;
  std::uint32_t effects = 0;
  bool operator==(const UcEditorColor&) const = default;
};

struct UcFile {
  std::uint32_t version = kUcFileVersion;
  // Registers (the derivative's reset replaces them when the file is opened).
  std::uint32_t pc = 0, sp = 0, stackBottom = 0, stackTopOffset = 0, x = 0, y = 0;
  std::uint32_t a = 0, b = 0, h = 0, ccr = 0, ir = 0, ear = 0;
  std::uint32_t symbolButtonChoice = 1;
  std::uint32_t microcomputerCode = 812;
  std::uint32_t baseCycleTime = 125;
  std::uint32_t fileFilterIndex = 1;
  std::string derivativeName;
  std::uint32_t fewCount = 10;
  std::uint32_t backDumpCount = 50;
  std::uint32_t instructionsPerUpdate = 1;
  std::uint32_t followPc = 0, colorByExecutionCount = 0, listingAddressColumn = 1,
                listingLabelColumn = 43, haltOnError = 0, breakMode = 0, cycleView = 0,
                instructionView = 0, logRecord = 0, showCycleCount = 0, showCycleTypes = 0,
                showCycleTotal = 0, autoCreateS19 = 0, verboseErrors = 0, colorAfterAssembly = 0,
                autoColorMode = 0, maxErrors = 1;
  std::string lastS19File;
  std::string stackFormat;
  std::array<UcEditorColor, 10> editorColors{};
  std::map<std::string, std::string> viewBox;
  std::vector<std::string> breakScanPoints;
  // From version 64 on.
  std::uint32_t legacyListingStyle = 0;
  // 71.
  std::uint32_t stackBottomAutomatic = 1;
  // 103.
  std::string listingExtension = "LST";
  std::uint32_t listingAbsoluteAddresses = 1;
  std::uint32_t mapAddressColumn = 0;
  std::uint32_t mapSymbolColumn = 0;
  std::string mapExtension;
  std::string mapPrimarySearchString;
  std::string mapSecondarySearchString;
  // 104, 105.
  std::uint32_t haltOnUnimplementedIo = 1;
  std::uint32_t clearRamOnReset = 1;
  std::uint32_t haltOnIllegalInstruction = 1;
  // 125.
  std::uint32_t haltOnUninitializedRamRead = 0;
  std::uint32_t haltOnUnprogrammedRomRead = 0;
  std::uint32_t haltOnRomWrite = 0;
  // 130.
  std::string memoryBoxFormat = "h";
  std::string memoryBoxBegin;
  std::string memoryBoxEnd;
  // 131.
  std::uint32_t importMetrowerksListings = 0;
  std::array<std::string, 8> cListingNames;
  // 133.
  std::uint32_t saveOnAssemble = 1;
  std::uint32_t discardTempFiles = 1;
  // 135.
  std::uint32_t boardUpdatePeriod = 1000;
  std::uint32_t comPort = 0;
  std::uint32_t real9S12Mode = 0;
  std::uint32_t boardTimeout = 100;
  std::uint32_t showLinkTraffic = 1;
  // 137.
  std::array<std::string, 6> asmListingNames;
  std::uint32_t asmListingAddressColumn = 15;
  std::uint32_t asmListingLabelColumn = 32;

  bool operator==(const UcFile&) const = default;
};

// The bytes of a file: version 137 and every field.
std::vector<std::uint8_t> EncodeUcFile(const UcFile& file);

// Where and why a file could not be read.
struct UcFileProblem {
  std::size_t offset = 0;
  std::string reason;
  std::uint32_t newerVersion = 0;  // a readable file's version when above kUcFileVersion
};
// The fields of a file, with the defaults of its version and the values held to their ranges;
// the problem when the file ends early or holds an impossible length or count.
std::optional<UcFile> DecodeUcFile(std::span<const std::uint8_t> bytes,
                                   UcFileProblem* problem = nullptr);

// The log line of a file of a newer version, which is read as this program's newest.
std::string NewerUcFileNote(const std::string& path, std::uint32_t version);

// The ranges of the dialogs that set these values.
inline constexpr std::uint32_t kMinCycleTimeNs = 20, kMaxCycleTimeNs = 2000;
inline constexpr std::uint32_t kMinMaxErrors = 1, kMaxMaxErrors = 20;
inline constexpr std::uint32_t kMinBackDumpCount = 1, kMaxBackDumpCount = 200;
inline constexpr std::uint32_t kMinFewCount = 1, kMaxFewCount = 1000;
inline constexpr std::uint32_t kMinBoardTimeoutMs = 50, kMaxBoardTimeoutMs = 3000;
inline constexpr std::uint32_t kMaxInstructionsPerUpdate = 1000;
inline constexpr std::uint32_t kMaxComPort = 9;
