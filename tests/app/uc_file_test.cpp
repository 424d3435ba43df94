// The microcomputer file: the bytes of a new document, files of older versions with their
// defaults, values held to the dialogs' ranges, damaged files that change nothing, and what
// opening a file does to the machine.
#include "app/uc_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/derivative_setup.h"
#include "app/uc_doc.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/editor_colors.h"
#include "output/listing_markers.h"
#include "tests/app/support/uc_bench.h"
#include "tests/app/support/uc_field_table.h"

namespace {

using uctest::BuildUcBytes;
using uctest::NewDocumentRows;
using uctest::SetField;
using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kDataDir = MURGO_TEST_DATA;

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
// comparison in the caller. The stream-buffer iterators take each byte as it is, white space
// included.
Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// caller can open the file at once. A failed write is not reported here; it shows when the file is
// opened or compared.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Gives each test a directory of its own on top of the bench. The test's name and the process
// number are both in the path, so tests running in parallel processes do not write over each
// other's files.
class UcFileTest : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("murgo_uc_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // Reverse order of SetUp: the bench is taken down while the directory still exists, then the
  // directory goes with all the test left in it.
  void TearDown() override {
    UcBench::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

// Holds the encoder, the kept file and the document's save against one expected byte string, which
// comes from the hand-written field table and not from the encoder under test.
TEST_F(UcFileTest, NewDocumentWritesTheFieldTable) {
  NewDoc();
  const Bytes expected = BuildUcBytes(NewDocumentRows(), 137);
  EXPECT_EQ(EncodeUcFile(doc_->CaptureFile()), expected);
  // The same bytes as the file kept beside the tests (rewritten with MURGO_WRITE_TEST_DATA=1).
  if (std::getenv("MURGO_WRITE_TEST_DATA")) WriteBytes(kDataDir / "new_mc68hc812a4.uc", expected);
  // The kept file is rewritten from the field table, never from the encoder's output, so an
  // encoder that has drifted cannot carry its error into the kept file. In a run that rewrites it,
  // this line compares the bytes just written.
  EXPECT_EQ(ReadBytes(kDataDir / "new_mc68hc812a4.uc"), expected);
  // And through the document's save, which changes no setting.
  const std::filesystem::path path = dir_ / "first.uc";
  ASSERT_TRUE(doc_->OnSaveDocument(path.string()));
  EXPECT_EQ(ReadBytes(path), expected);
  // A finished save leaves no .tmp file beside its target.
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

// A new document saved, opened and saved again writes the same bytes, on the board link the
// document holds itself as on the one it is given.
TEST_F(UcFileTest, ANewFileReadsBackToTheSameBytes) {
  for (bool ownLink : {false, true}) {
    SCOPED_TRACE(ownLink ? "own link" : "given link");
    const std::filesystem::path first = dir_ / "new.uc", second = dir_ / "again.uc";
    {
      // The inner block ends this document's life before the file is reopened, so nothing in the
      // second document can come from the first object. Only the writing side varies its link; the
      // reopened document is built on its own link in both passes.
      std::unique_ptr<CUCDoc> doc = ownLink ? std::make_unique<CUCDoc>()
                                            : std::make_unique<CUCDoc>(board_);
      ASSERT_TRUE(doc->OnNewDocument());
      ASSERT_TRUE(doc->OnSaveDocument(first.string()));
      doc->OnCloseDocument();
    }
    CUCDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(first.string()));
    ASSERT_TRUE(reopened.OnSaveDocument(second.string()));
    reopened.OnCloseDocument();
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
  }
}

// Compares whole structures, so the fields not set here must come back with their initial values
// too.
TEST_F(UcFileTest, EncodeDecodeRoundTripKeepsEveryField) {
  UcFile file;
  // The 300-character name is too long for the one-byte length prefix that the field table builder
  // is limited to, so this entry goes through the encoding of long texts, which the hand-made
  // files do not reach.
  file.viewBox = {{"PORTA", "h"}, {"A", "b"}, {std::string(300, 'n'), "4H"}};
  file.breakScanPoints = {"$F006", "loop", "start+2"};
  file.derivativeName = "MC9S12DP512";
  file.microcomputerCode = 712;
  // Index 7 is the last of the eight names and index 0 below is the first of its list. The empty
  // names between must keep their places, or these would come back at another index.
  file.cListingNames[7] = "main";
  file.asmListingNames[0] = "startup";
  file.editorColors[3] = {0x123456, 7};
  const std::optional<UcFile> back = DecodeUcFile(EncodeUcFile(file));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, file);
}

// Each field added after the first version: missing from a file one version older (default),
// read from a file of its own version.
struct GatedField {
  // In each row the stored value differs from the default. Otherwise the test could not tell a
  // field that was read from one that was filled in.
  int number;
  std::uint32_t from;
  std::uint32_t stored;
  std::uint32_t defaultValue;
  std::function<std::uint32_t(const UcFile&)> get;
};

// For example, field 66 begins with version 135: a version 134 file must give the default 1000, a
// version 135 file the stored 2000. A new field needs its row here and a row with the same first
// version in the field table.
const GatedField kGatedFields[] = {
    {45, 71, 0, 1, [](const UcFile& f) { return f.stackBottomAutomatic; }},
    {47, 103, 0, 1, [](const UcFile& f) { return f.listingAbsoluteAddresses; }},
    {48, 103, 9, 0, [](const UcFile& f) { return f.mapAddressColumn; }},
    {53, 104, 0, 1, [](const UcFile& f) { return f.haltOnUnimplementedIo; }},
    {54, 105, 0, 1, [](const UcFile& f) { return f.clearRamOnReset; }},
    {55, 105, 0, 1, [](const UcFile& f) { return f.haltOnIllegalInstruction; }},
    {62, 131, 1, 0, [](const UcFile& f) { return f.importMetrowerksListings; }},
    {64, 133, 0, 1, [](const UcFile& f) { return f.saveOnAssemble; }},
    {65, 133, 0, 1, [](const UcFile& f) { return f.discardTempFiles; }},
    {66, 135, 2000, 1000, [](const UcFile& f) { return f.boardUpdatePeriod; }},
    {67, 135, 4, 0, [](const UcFile& f) { return f.comPort; }},
    {69, 135, 700, 100, [](const UcFile& f) { return f.boardTimeout; }},
    {70, 135, 0, 1, [](const UcFile& f) { return f.showLinkTraffic; }},
    {72, 137, 20, 15, [](const UcFile& f) { return f.asmListingAddressColumn; }},
    {73, 137, 40, 32, [](const UcFile& f) { return f.asmListingLabelColumn; }},
};

TEST(UcFileVersions, EachLaterFieldHasItsDefaultInOlderFiles) {
  for (const GatedField& g : kGatedFields) {
    SCOPED_TRACE(g.number);
    std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
    SetField(rows, g.number, g.stored);
    // The same rows serve both files. The builder leaves out a row whose first version is above
    // the one asked for, so the stored value is absent from the older file and present in the file
    // of the field's own version.
    const std::optional<UcFile> older = DecodeUcFile(BuildUcBytes(rows, g.from - 1));
    const std::optional<UcFile> own = DecodeUcFile(BuildUcBytes(rows, g.from));
    ASSERT_TRUE(older && own);
    EXPECT_EQ(g.get(*older), g.defaultValue);
    EXPECT_EQ(g.get(*own), g.stored);
  }
}

TEST(UcFileVersions, Version63GetsEveryDefault) {
  std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
  // With field 26 off, the three memory halt options below read 0 while haltOnUnimplementedIo and
  // haltOnIllegalInstruction still read 1. This separates the options derived from field 26 from
  // those with a fixed default.
  SetField(rows, 26, 0);  // Halt on Error off
  const std::optional<UcFile> f = DecodeUcFile(BuildUcBytes(rows, 63));
  ASSERT_TRUE(f);
  // An older file keeps its own version number after decoding; it is not raised to 137.
  EXPECT_EQ(f->version, 63u);
  EXPECT_EQ(f->legacyListingStyle, 0u);
  EXPECT_EQ(f->stackBottomAutomatic, 1u);
  EXPECT_EQ(f->listingExtension, "LST");
  EXPECT_EQ(f->listingAbsoluteAddresses, 1u);
  EXPECT_EQ(f->mapExtension, "");
  EXPECT_EQ(f->mapPrimarySearchString, "");
  EXPECT_EQ(f->mapAddressColumn, 0u);
  EXPECT_EQ(f->haltOnUnimplementedIo, 1u);
  EXPECT_EQ(f->clearRamOnReset, 1u);
  EXPECT_EQ(f->haltOnIllegalInstruction, 1u);
  // The memory halt options follow Halt on Error.
  EXPECT_EQ(f->haltOnUninitializedRamRead, 0u);
  EXPECT_EQ(f->haltOnUnprogrammedRomRead, 0u);
  EXPECT_EQ(f->haltOnRomWrite, 0u);
  EXPECT_EQ(f->memoryBoxFormat, "h");
  EXPECT_EQ(f->cListingNames, (std::array<std::string, 8>{}));
  EXPECT_EQ(f->asmListingAddressColumn, 15u);
  EXPECT_EQ(f->asmListingLabelColumn, 32u);
  EXPECT_EQ(f->boardUpdatePeriod, 1000u);
  EXPECT_EQ(f->comPort, 0u);
  EXPECT_EQ(f->real9S12Mode, 0u);
  EXPECT_EQ(f->boardTimeout, 100u);
  EXPECT_EQ(f->showLinkTraffic, 1u);
}

TEST(UcFileVersions, LegacyListingStyleSelectsTheOldMapSettings) {
  std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
  SetField(rows, 44, 1);
  // Version 102 is the last one before fields 47 and 48 exist, so both values must be derived from
  // the style. Style 1 gives relative addresses and map column 47, where the version 63 test, with
  // style 0, gets 1 and 0.
  const std::optional<UcFile> f = DecodeUcFile(BuildUcBytes(rows, 102));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->listingAbsoluteAddresses, 0u);
  EXPECT_EQ(f->mapAddressColumn, 47u);
  EXPECT_EQ(f->mapSymbolColumn, 5u);
  EXPECT_EQ(f->mapExtension, "MAP");
  EXPECT_EQ(f->mapPrimarySearchString, "PROCEDURES:");
  EXPECT_EQ(f->mapSecondarySearchString, "VARIABLES:");
}

TEST(UcFileVersions, MemoryHaltOptionsOfVersions103To124FollowHaltOnError) {
  for (std::uint32_t haltOnError : {0u, 1u}) {
    std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
    SetField(rows, 26, haltOnError);
    // 124 is the upper end of the span in the test's name, the last version expected to take these
    // options from field 26. Both settings are tried, so a fixed default of either value fails.
    const std::optional<UcFile> f = DecodeUcFile(BuildUcBytes(rows, 124));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->haltOnUninitializedRamRead, haltOnError);
    EXPECT_EQ(f->haltOnRomWrite, haltOnError);
  }
}

TEST(UcFileVersions, NewerVersionReadsAs137) {
  Bytes bytes = BuildUcBytes(NewDocumentRows(), 137);
  // The version is the first field and is stored low byte first. 137 fits in that byte and the
  // bytes above it are zero, so changing this one byte makes the version 200.
  bytes[0] = 200;
  bytes.push_back(0xAA);  // what a newer version adds is not read
  const std::optional<UcFile> f = DecodeUcFile(bytes);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->version, 137u);
  EXPECT_EQ(f->asmListingLabelColumn, 32u);
  UcFileProblem problem;
  ASSERT_TRUE(DecodeUcFile(bytes, &problem));
  EXPECT_EQ(problem.newerVersion, 200u);
  // The same problem object still holds 200 from the call before. Decoding a file of the current
  // version has to clear it, or a caller that reuses the object would report a newer file again.
  ASSERT_TRUE(DecodeUcFile(BuildUcBytes(NewDocumentRows(), 137), &problem));
  EXPECT_EQ(problem.newerVersion, 0u);
}

// One stored value and what the decoder must make of it; the two are equal in the rows that show a
// permitted value passing unchanged.
struct RangeCase {
  int field;
  std::uint32_t stored;
  std::uint32_t loaded;
  std::function<std::uint32_t(const UcFile&)> get;
};

// Values outside a range go to the nearest limit, as 5 becomes 20 and 60000 becomes 2000 in field
// 16. The port is the exception: 12 becomes 1, not 9. The huge column values would be negative if
// read as signed (4294967280 is -16 in 32 bits); they must end at 100, not at 0, so the comparison
// has to be unsigned.
const RangeCase kRangeCases[] = {
    {21, 0, 1, [](const UcFile& f) { return f.instructionsPerUpdate; }},
    {21, 5000, 1000, [](const UcFile& f) { return f.instructionsPerUpdate; }},
    {21, 7, 7, [](const UcFile& f) { return f.instructionsPerUpdate; }},
    {67, 12, 1, [](const UcFile& f) { return f.comPort; }},
    {67, 9, 9, [](const UcFile& f) { return f.comPort; }},
    {16, 5, 20, [](const UcFile& f) { return f.baseCycleTime; }},
    {16, 60000, 2000, [](const UcFile& f) { return f.baseCycleTime; }},
    {38, 0, 1, [](const UcFile& f) { return f.maxErrors; }},
    {38, 99, 20, [](const UcFile& f) { return f.maxErrors; }},
    {20, 0, 1, [](const UcFile& f) { return f.backDumpCount; }},
    {20, 201, 200, [](const UcFile& f) { return f.backDumpCount; }},
    {19, 0, 1, [](const UcFile& f) { return f.fewCount; }},
    {69, 10, 50, [](const UcFile& f) { return f.boardTimeout; }},
    {69, 9000, 3000, [](const UcFile& f) { return f.boardTimeout; }},
    // The listing and map columns: the Open S19 Mode dialog's 0..100.
    {24, 65535, 100, [](const UcFile& f) { return f.listingAddressColumn; }},
    {25, 101, 100, [](const UcFile& f) { return f.listingLabelColumn; }},
    {25, 100, 100, [](const UcFile& f) { return f.listingLabelColumn; }},
    {48, 65535, 100, [](const UcFile& f) { return f.mapAddressColumn; }},
    {49, 65534, 100, [](const UcFile& f) { return f.mapSymbolColumn; }},
    {72, 4294967280u, 100, [](const UcFile& f) { return f.asmListingAddressColumn; }},
    {73, 4294967280u, 100, [](const UcFile& f) { return f.asmListingLabelColumn; }},
    {73, 40, 40, [](const UcFile& f) { return f.asmListingLabelColumn; }},
};

// The limits are checked on the decoder's result, before any document or engine setting is
// involved, so whoever uses a decoded file gets values already in range.
TEST(UcFileRanges, ValuesAreHeldToTheDialogRanges) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(testing::Message() << "field " << c.field << " stored " << c.stored);
    std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
    SetField(rows, c.field, c.stored);
    const std::optional<UcFile> f = DecodeUcFile(BuildUcBytes(rows, 137));
    ASSERT_TRUE(f);
    EXPECT_EQ(c.get(*f), c.loaded);
  }
}

TEST(UcFileDamage, EveryTruncationFails) {
  const Bytes whole = BuildUcBytes(NewDocumentRows(), 137);
  // Starts with the empty file and stops one byte short of the whole, which is the first length
  // that decodes. A cut exactly between two fields must fail as well: no field of the file's
  // version may be missing.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    UcFileProblem problem;
    EXPECT_FALSE(DecodeUcFile(std::span(whole.data(), cut), &problem)) << cut;
    // The reported position may be the end of the data but not beyond it. The problem object is
    // new for each cut, so no offset is carried over from the one before.
    EXPECT_LE(problem.offset, cut);
  }
}

TEST(UcFileDamage, ImpossibleCountFails) {
  std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
  // Version 63 ends soon after the View Box list, which puts its count at a fixed distance from
  // the end: four bytes before it, with one more u16 behind.
  Bytes bytes = BuildUcBytes(rows, 63);
  // The View Box count is the second-to-last u16 of a version 63 file: claim 60000 entries.
  bytes[bytes.size() - 4] = 0x60;
  // 60000 is 0xEA60, written low byte first as 60 EA. Only two bytes follow the count, so the
  // claimed entries cannot be there and the decoder must give up instead of reading on.
  bytes[bytes.size() - 3] = 0xEA;
  EXPECT_FALSE(DecodeUcFile(bytes));
}

// Gives the machine a recognisable state, then opens a cut file. The state must survive, which
// requires the whole file to be decoded before the first setting is applied.
TEST_F(UcFileTest, ADamagedFileChangesNothing) {
  RunDerivativeSetup(812);
  Program(0xF000, {0xCF, 0x0B, 0xFF});
  SetFollowPc(0);
  SetRegPC(0x1234);
  AddBreakpoint(0xF000);
  SetStackFormat("d");
  Bytes bytes = BuildUcBytes(NewDocumentRows(), 137);
  // Fields 72 and 73 are the last eight bytes, four each. Taking off five removes field 73 and one
  // byte of field 72. The message names the start of the field that could not be read, three bytes
  // before the new end, hence size() - 3 below.
  bytes.resize(bytes.size() - 5);
  const std::filesystem::path path = dir_ / "damaged.uc";
  WriteBytes(path, bytes);

  CUCDoc doc;
  EXPECT_FALSE(doc.OnOpenDocument(path.string()));
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, "The microcomputer file " + path.string() +
                                       " was not opened: it is truncated or damaged (at byte " +
                                       std::to_string(bytes.size() - 3) + ").");
  // A document that failed to open must not be left registered as the current one.
  EXPECT_EQ(GetUCDoc(), nullptr);
  std::uint8_t byte = 0;
  ASSERT_TRUE(PeekByte(0xF000, byte));
  EXPECT_EQ(byte, 0xCF);
  EXPECT_EQ(GetFollowPc(), 0u);
  EXPECT_EQ(GetRegPC(), 0x1234u);
  EXPECT_EQ(GetBreakpointList(), (std::vector<std::uint32_t>{0xF000}));
  EXPECT_EQ(GetStackFormat(), "d");
}

TEST_F(UcFileTest, AMissingFileIsAMessage) {
  CUCDoc doc;
  EXPECT_FALSE(doc.OnOpenDocument((dir_ / "none.uc").string()));
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(GetUCDoc(), nullptr);
}

TEST_F(UcFileTest, OpeningLeavesTheDerivativesResetAndTheStoredSettings) {
  std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
  // A PC unlike any the reset would give, so that a stored PC wrongly applied after the reset
  // would be seen.
  SetField(rows, 2, 0x4321);  // PC
  // No name is set for this part: the MC68HC912B32 expected below has to follow from the code 912.
  SetField(rows, 15, 912);
  SetField(rows, 16, 100);
  SetField(rows, 22, 0);  // Follow PC
  SetField(rows, 40, std::string("D"));
  const std::filesystem::path path = dir_ / "b32.uc";
  WriteBytes(path, BuildUcBytes(rows, 137));
  doc_ = std::make_unique<CUCDoc>();
  ASSERT_TRUE(doc_->OnOpenDocument(path.string()));
  EXPECT_EQ(GetUCDoc(), doc_.get());
  EXPECT_EQ(GetMicrocomputer(), 912u);
  EXPECT_EQ(doc_->DerivativeName, "MC68HC912B32");
  EXPECT_EQ(GetRegPC(), 0xFFFFu);  // the reset vector, not the stored PC
  EXPECT_EQ(GetBaseCycleTime(), 100u);
  EXPECT_EQ(GetFollowPc(), 0u);
  EXPECT_EQ(GetStackFormat(), "D");
  // Applying the stored settings goes through the same engine state that a user changes, yet a
  // document just opened must not count as edited.
  EXPECT_FALSE(doc_->IsModified());
}

TEST_F(UcFileTest, TheSixAndEightHundredPartsReopenOnTheirOwnCode) {
  struct Part {
    std::uint32_t code;
    const char* name;
  };
  for (const Part& part : {Part{705, "MC68HC705J1A"}, Part{5, "MC68HC05C8A"},
                           Part{708, "MC68HC708XL36"}, Part{8, "MC68HC08AB32"}}) {
    SCOPED_TRACE(part.name);
    std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
    SetField(rows, 15, part.code);
    const std::filesystem::path path = dir_ / "part.uc";
    WriteBytes(path, BuildUcBytes(rows, 137));
    doc_ = std::make_unique<CUCDoc>();
    ASSERT_TRUE(doc_->OnOpenDocument(path.string()));
    EXPECT_EQ(GetMicrocomputer(), part.code);
    EXPECT_EQ(doc_->DerivativeName, part.name);
    // Saved again and reopened, the part stays.
    ASSERT_TRUE(doc_->OnSaveDocument(path.string()));
    // Closed before doc_ is assigned again, because make_unique builds the new document while the
    // old object still exists.
    doc_->OnCloseDocument();
    // Puts another part in the machine between closing and reopening. Without it the code checked
    // below could simply be left over from the first opening.
    RunDerivativeSetup(812);
    doc_ = std::make_unique<CUCDoc>();
    ASSERT_TRUE(doc_->OnOpenDocument(path.string()));
    EXPECT_EQ(GetMicrocomputer(), part.code);
    doc_->OnCloseDocument();
    doc_.reset();
  }
}

TEST_F(UcFileTest, ANewerFileOpensWithOneLogLine) {
  // Has to exist before the file is opened to receive the line. The whole text is compared, so a
  // second line in the log would fail the test too.
  uctest::OutputWindow log(uctest::OutputWindow::Log);
  Bytes bytes = BuildUcBytes(NewDocumentRows(), 137);
  bytes[0] = 140;
  const std::filesystem::path path = dir_ / "newer.uc";
  WriteBytes(path, bytes);
  doc_ = std::make_unique<CUCDoc>();
  ASSERT_TRUE(doc_->OnOpenDocument(path.string()));
  EXPECT_EQ(log.Text(), "The microcomputer file " + path.string() +
                            " is of version 140, newer than this program knows; it was read as "
                            "version 137.\n");
}

TEST_F(UcFileTest, AnUnknownCodeSelectsTheMc68hc812a4) {
  std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
  // A code that belongs to no known part does not make the opening fail; the machine falls back to
  // 812.
  SetField(rows, 15, 999);
  const std::filesystem::path path = dir_ / "odd.uc";
  WriteBytes(path, BuildUcBytes(rows, 137));
  doc_ = std::make_unique<CUCDoc>();
  ASSERT_TRUE(doc_->OnOpenDocument(path.string()));
  EXPECT_EQ(GetMicrocomputer(), 812u);
  EXPECT_EQ(doc_->DerivativeName, "MC68HC812A4");
}

TEST_F(UcFileTest, SaveAndOpenKeepViewBoxAndBreakScanOrder) {
  NewDoc();
  doc_->ViewBox = {{"PORTA", "b"}, {"A", "h"}, {"$0800", "4h"}};
  // Deliberately not in alphabetical order, so a list sorted on its way through the file would be
  // noticed. ViewBox is a map ordered by its keys, so for it the pairs are what counts.
  doc_->BreakScanPoints = {"zeta", "$F006", "alpha"};
  platform::CharFormat comment = GetCommentTextFormat();
  comment.crTextColor = 0x112233;
  SetCommentTextFormat(comment);
  const std::filesystem::path path = dir_ / "kept.uc";
  ASSERT_TRUE(doc_->OnSaveDocument(path.string()));
  doc_->OnCloseDocument();
  // The view belongs to the fixture and outlives this document, so it is detached before the
  // document is destroyed.
  doc_->RemoveView(&view_);
  doc_.reset();

  // Removes the colour set before the save, so 0x112233 can only come back from the file. The font
  // name is changed after the save for the opposite reason: opening must leave it alone.
  SetDefaultEditorColors();
  platform::CharFormat face = GetCommentTextFormat();
  face.szFaceName = "Kept Face";
  SetCommentTextFormat(face);
  doc_ = std::make_unique<CUCDoc>();
  ASSERT_TRUE(doc_->OnOpenDocument(path.string()));
  EXPECT_EQ(doc_->ViewBox,
            (std::map<std::string, std::string>{{"PORTA", "b"}, {"A", "h"}, {"$0800", "4h"}}));
  EXPECT_EQ(doc_->BreakScanPoints, (std::vector<std::string>{"zeta", "$F006", "alpha"}));
  // Only colour and effects come from the file.
  EXPECT_EQ(GetCommentTextFormat().crTextColor, 0x112233u);
  EXPECT_EQ(GetCommentTextFormat().szFaceName, "Kept Face");
}

// A board link that counts what opening a file asks of it.
struct CountingBoard : NoBoardLink {
  int connects = 0;
  int disconnects = 0;
  // Counts the call and reports that no board answered. Opening must succeed all the same, and the
  // cases with a stored port expect real mode to stay on after this failure.
  bool ConnectBoard() override {
    ++connects;
    return false;
  }
  bool DisconnectBoard() override {
    ++disconnects;
    return true;
  }
};

struct RealModeCase {
  std::uint32_t code;
  std::uint32_t comPort;
  std::uint32_t realMode;  // after opening
  int connects;
};

TEST_F(UcFileTest, RealModeOnlyForBoardPartsAndOnlyOnTheStoredPort) {
  const RealModeCase cases[] = {
      {812, 3, 0, 0},  // no board carries this part
      {712, 0, 1, 0},  // no port stored: no search started by opening a file
      {712, 3, 1, 1},
      {612, 2, 1, 1},
  };
  // Shared by all cases and declared outside the loop, so it outlives each document that refers to
  // it. Its count is therefore set back to 0 at the start of every case.
  CountingBoard board;
  for (const RealModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " COM" << c.comPort);
    board.connects = 0;
    std::vector<uctest::UcFieldRow> rows = NewDocumentRows();
    SetField(rows, 15, c.code);
    SetField(rows, 67, c.comPort);
    // Every file asks for real mode, so the 0 expected for part 812 comes from the part and not
    // from the stored setting.
    SetField(rows, 68, 1);
    const std::filesystem::path path = dir_ / "real.uc";
    WriteBytes(path, BuildUcBytes(rows, 137));
    CUCDoc doc(board);
    ASSERT_TRUE(doc.OnOpenDocument(path.string()));
    EXPECT_EQ(IsReal9S12Mode(), c.realMode);
    EXPECT_EQ(board.connects, c.connects);
    // The link is given the stored port in every case, even where no connection is tried: 3 for
    // part 812, and 0 where no port is stored.
    EXPECT_EQ(board.GetComPort(), c.comPort);
    doc.OnCloseDocument();
    // The mode is engine state and not part of the document. It is cleared here so that the next
    // case does not start with a 1 left by this one.
    SetReal9S12Mode(0);
  }
}

}  // namespace
