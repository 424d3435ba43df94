/*
 * Turns a UcFile into the bytes of one archive stream and back. Fields is the single walk over the
 * layout: run with UcWriter it stores the values, run with UcReader it fills them in, and the
 * version read first decides through From which later groups are present. Decoding then sets the
 * defaults that depend on other fields and clamps values, in that order, and it gives a result
 * only when the archive reader reports no failure.
 */
#include "app/uc_file.h"

#include <algorithm>

#include "engine/settings.h"
#include "platform/archive.h"

namespace {

// The field list of the file, once, for writing and for reading, so that the two cannot
// disagree. From(v) tells whether the file holds the fields of version v.
class UcWriter {
 public:
  // EncodeUcFile stamps the current version, so every optional group belongs in the stream.
  bool From(std::uint32_t) const { return true; }
  void U8(std::uint32_t& v) { out.WriteU8(static_cast<std::uint8_t>(v)); }
  // The cast keeps the low 16 bits, so 70000 would be stored as 4464; a field that may grow past
  // 65535 needs U32.
  void U16(std::uint32_t& v) { out.WriteU16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t& v) { out.WriteU32(v); }
  void Text(std::string& v) { out.WriteString(v); }
  void Map(std::map<std::string, std::string>& map) {
    out.WriteCount(map.size());
    for (const auto& [key, value] : map) {
      out.WriteString(key);
      out.WriteString(value);
    }
  }
  void List(std::vector<std::string>& list) {
    out.WriteCount(list.size());
    for (const std::string& text : list) out.WriteString(text);
  }
  void Version(std::uint32_t& v) { U32(v); }

  platform::ArchiveWriter out;
};

class UcReader {
 public:
  explicit UcReader(std::span<const std::uint8_t> bytes) : in(bytes) {}
  // False once the stream has failed, so no optional group is started after that. In a file of
  // version 110, From(105) holds and From(125) does not.
  bool From(std::uint32_t version) const { return in.Ok() && version_ >= version; }
  void U8(std::uint32_t& v) {
    // The archive call needs a narrow variable; v keeps its default when the read fails.
    std::uint8_t value = 0;
    if (in.ReadU8(value)) v = value;
  }
  void U16(std::uint32_t& v) {
    std::uint16_t value = 0;
    if (in.ReadU16(value)) v = value;
  }
  void U32(std::uint32_t& v) { in.ReadU32(v); }
  void Text(std::string& v) { in.ReadString(v); }
  void Map(std::map<std::string, std::string>& map) {
    std::uint32_t count = 0;
    // A count that cannot be read leaves the map as it was. The 2 matches the two strings read for
    // each entry, as the 1 in List matches its one.
    if (!in.ReadCount(count, 2)) return;
    map.clear();
    // Testing Ok on each turn ends the loop after the first failed read, however large the count.
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
      std::string key, value;
      in.ReadString(key);
      in.ReadString(value);
      map[key] = value;
    }
  }
  void List(std::vector<std::string>& list) {
    std::uint32_t count = 0;
    if (!in.ReadCount(count, 1)) return;
    list.clear();
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
      std::string text;
      in.ReadString(text);
      list.push_back(std::move(text));
    }
  }
  // A file newer than this program is read as far as this program knows it.
  void Version(std::uint32_t& v) {
    U32(v);
    // Must come before the clamp: a file of version 140 gives written 140 and v 137, so every
    // known group is read and the real version can still be reported.
    if (v > kUcFileVersion) written = v;
    v = std::min(v, kUcFileVersion);
    version_ = v;
  }

  platform::ArchiveReader in;
  std::uint32_t written = 0;  // the version a newer file claims

 private:
  std::uint32_t version_ = 0;
};

// The order and width of these calls are the file format, so existing lines must not move. A new
// field goes at the end, under its own From with kUcFileVersion raised; placed earlier it would
// shift all that follows in existing files.
template <class Io>
void Fields(Io& io, UcFile& f) {
  io.Version(f.version);  // 1
  io.U16(f.pc);
  io.U16(f.sp);
  io.U16(f.stackBottom);
  io.U16(f.stackTopOffset);  // 5
  io.U16(f.x);
  io.U16(f.y);
  io.U8(f.a);
  io.U8(f.b);
  io.U8(f.h);  // 10
  io.U8(f.ccr);
  io.U16(f.ir);
  io.U16(f.ear);
  io.U16(f.symbolButtonChoice);
  io.U16(f.microcomputerCode);  // 15
  io.U16(f.baseCycleTime);
  io.U32(f.fileFilterIndex);
  io.Text(f.derivativeName);
  io.U32(f.fewCount);
  io.U32(f.backDumpCount);  // 20
  io.U32(f.instructionsPerUpdate);
  for (std::uint32_t* option :
       {&f.followPc, &f.colorByExecutionCount, &f.listingAddressColumn, &f.listingLabelColumn,
        &f.haltOnError, &f.breakMode, &f.cycleView, &f.instructionView, &f.logRecord,
        &f.showCycleCount, &f.showCycleTypes, &f.showCycleTotal, &f.autoCreateS19, &f.verboseErrors,
        &f.colorAfterAssembly, &f.autoColorMode, &f.maxErrors})  // 22..38
    io.U16(*option);
  io.Text(f.lastS19File);
  io.Text(f.stackFormat);  // 40
  // No count is stored for a fixed array, so a change of its length would shift everything after
  // it.
  for (UcEditorColor& color : f.editorColors) {
    io.U32(color.color);
    io.U32(color.effects);
  }
  io.Map(f.viewBox);
  io.List(f.breakScanPoints);
  if (io.From(64)) io.U32(f.legacyListingStyle);
  if (io.From(71)) io.U16(f.stackBottomAutomatic);  // 45
  if (io.From(103)) {
    io.Text(f.listingExtension);
    io.U16(f.listingAbsoluteAddresses);
    io.U16(f.mapAddressColumn);
    io.U16(f.mapSymbolColumn);
    io.Text(f.mapExtension);  // 50
    io.Text(f.mapPrimarySearchString);
    io.Text(f.mapSecondarySearchString);
  }
  if (io.From(104)) io.U16(f.haltOnUnimplementedIo);
  if (io.From(105)) {
    io.U16(f.clearRamOnReset);
    io.U16(f.haltOnIllegalInstruction);  // 55
  }
  if (io.From(125)) {
    io.U16(f.haltOnUninitializedRamRead);
    io.U16(f.haltOnUnprogrammedRomRead);
    io.U16(f.haltOnRomWrite);
  }
  if (io.From(130)) {
    io.Text(f.memoryBoxFormat);
    io.Text(f.memoryBoxBegin);  // 60
    io.Text(f.memoryBoxEnd);
  }
  if (io.From(131)) {
    io.U32(f.importMetrowerksListings);
    for (std::string& name : f.cListingNames) io.Text(name);
  }
  if (io.From(133)) {
    io.U16(f.saveOnAssemble);
    io.U16(f.discardTempFiles);  // 65
  }
  if (io.From(135)) {
    io.U32(f.boardUpdatePeriod);
    io.U32(f.comPort);
    io.U16(f.real9S12Mode);
    io.U32(f.boardTimeout);
    io.U32(f.showLinkTraffic);  // 70
  }
  if (io.From(137)) {
    for (std::string& name : f.asmListingNames) io.Text(name);
    io.U32(f.asmListingAddressColumn);
    io.U32(f.asmListingLabelColumn);  // 73
  }
}

// Defaults of fields that older files lack and that depend on fields they hold.
void ApplyVersionDefaults(UcFile& f) {
  // A file of version 80 with a nonzero legacy style gets map columns 47 and 5 and the two search
  // strings. Below version 64 the style itself is absent and stays 0, which gives the other set.
  if (f.version < 103) {
    const bool legacy = f.legacyListingStyle != 0;
    f.listingAbsoluteAddresses = legacy ? 0 : 1;
    f.mapAddressColumn = legacy ? 47 : 0;
    f.mapSymbolColumn = legacy ? 5 : 0;
    f.mapExtension = legacy ? "MAP" : "";
    f.mapPrimarySearchString = legacy ? "PROCEDURES:" : "";
    f.mapSecondarySearchString = legacy ? "VARIABLES:" : "";
  }
  if (f.version < 125) {
    f.haltOnUninitializedRamRead = f.haltOnError;
    f.haltOnUnprogrammedRomRead = f.haltOnError;
    f.haltOnRomWrite = f.haltOnError;
  }
}

// A file is untrusted: every value that the dialogs limit is held to their range.
void HoldToRanges(UcFile& f) {
  f.baseCycleTime = std::clamp(f.baseCycleTime, kMinCycleTimeNs, kMaxCycleTimeNs);
  f.maxErrors = std::clamp(f.maxErrors, kMinMaxErrors, kMaxMaxErrors);
  f.backDumpCount = std::clamp(f.backDumpCount, kMinBackDumpCount, kMaxBackDumpCount);
  f.fewCount = std::clamp(f.fewCount, kMinFewCount, kMaxFewCount);
  f.boardTimeout = std::clamp(f.boardTimeout, kMinBoardTimeoutMs, kMaxBoardTimeoutMs);
  // Zero is raised to 1 first and the upper limit follows, so 0 becomes 1 and 5000 becomes 1000.
  if (f.instructionsPerUpdate == 0) f.instructionsPerUpdate = 1;
  f.instructionsPerUpdate = std::min(f.instructionsPerUpdate, kMaxInstructionsPerUpdate);
  // A port beyond the limit falls back to 1 and not to the nearest limit: 12 becomes 1, while 0
  // stays 0.
  if (f.comPort > kMaxComPort) f.comPort = 1;
  for (std::uint32_t* column : {&f.listingAddressColumn, &f.listingLabelColumn, &f.mapAddressColumn,
                                &f.mapSymbolColumn, &f.asmListingAddressColumn,
                                &f.asmListingLabelColumn})
    *column = std::min(*column, kMaxImportColumn);
}

}  // namespace

std::vector<std::uint8_t> EncodeUcFile(const UcFile& file) {
  // Fields takes its record by mutable reference because reading shares it, so the caller's const
  // file is copied and only the copy gets the current version.
  UcFile copy = file;
  copy.version = kUcFileVersion;
  UcWriter writer;
  Fields(writer, copy);
  return writer.out.Bytes();
}

std::optional<UcFile> DecodeUcFile(std::span<const std::uint8_t> bytes, UcFileProblem* problem) {
  UcFile file;
  UcReader reader(bytes);
  Fields(reader, file);
  // A single test after the whole walk is enough, and the partly filled record is dropped here.
  if (!reader.in.Ok()) {
    if (problem) {
      problem->offset = reader.in.FailurePosition();
      problem->reason = "it is truncated or damaged";
    }
    return std::nullopt;
  }
  // Stays 0 for a file of a known version; a nonzero value comes with a successful result and is a
  // notice, not an error.
  if (problem) problem->newerVersion = reader.written;
  ApplyVersionDefaults(file);
  HoldToRanges(file);
  return file;
}

std::string NewerUcFileNote(const std::string& path, std::uint32_t version) {
  return "The microcomputer file " + path + " is of version " + std::to_string(version) +
         ", newer than this program knows; it was read as version " +
         std::to_string(kUcFileVersion) + ".\n";
}
