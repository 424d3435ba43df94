// The log and listing windows never read as modified: not after an Open S19 load, nor after an
// assembly, a reset and the PC marking, and closing them asks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/assemble_commands.h"
#include "app/open_s19.h"
#include "app/program_doc.h"
#include "app/program_edit_view.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "support/uc_bench.h"

namespace fs = std::filesystem;

namespace {

// Fixture that opens both output documents from files whose names give them the log and listing
// roles. Each test then loads, assembles, edits or changes the role, and most end in
// ExpectUnmodified for both windows.
class OutputWindowsUnmodified : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    log_.reset();  // the program documents below take the log role
    // The test's name is part of the folder name, so tests do not share files; clearing it first
    // removes what an aborted run may have left.
    dir_ = fs::temp_directory_path() /
           (std::string("murgo_outmod_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (auto* doc : {&logDoc_, &listingDoc_}) doc->reset(new CProgramDoc);
    ASSERT_TRUE(OpenOutput(*logDoc_, "TheLog.RTF"));
    ASSERT_TRUE(OpenOutput(*listingDoc_, "TheList.RTF"));
    ASSERT_EQ(GetLogDoc(), logDoc_.get());
    ASSERT_EQ(GetListingDoc(), listingDoc_.get());
    // Windows on both, as the desktop shows them.
    logView_ = std::make_unique<CMurgoView>(logDoc_.get());
    listingView_ = std::make_unique<CMurgoView>(listingDoc_.get());
  }
  void TearDown() override {
    // The views were built on raw pointers to the documents, so they go first. The documents are
    // then closed before they are destroyed, and the base bench goes last.
    logView_.reset();
    listingView_.reset();
    logDoc_->OnCloseDocument();
    listingDoc_->OnCloseDocument();
    logDoc_.reset();
    listingDoc_.reset();
    fs::remove_all(dir_);
    UcBench::TearDown();
  }
  // The temporary stream is destroyed at the end of its statement, so the file is complete and
  // closed before the document reads it.
  bool OpenOutput(CProgramDoc& doc, const std::string& name) {
    std::ofstream(dir_ / name, std::ios::binary) << "{\\rtf1 old text}";
    return doc.OnOpenDocument((dir_ / name).string());
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  // Neither the document nor its text reads as modified, and closing it asks nothing.
  void ExpectUnmodified(CProgramDoc& doc, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.Editor().IsModified());
    EXPECT_TRUE(doc.SaveModified());
    // The list is not cleared here, so a box shown earlier in the test fails this check too.
    EXPECT_TRUE(boxes_->shown.empty());
  }

  fs::path dir_;
  std::unique_ptr<CProgramDoc> logDoc_;
  std::unique_ptr<CProgramDoc> listingDoc_;
  std::unique_ptr<CMurgoView> logView_;
  std::unique_ptr<CMurgoView> listingView_;
};

// Bytes 86 55 20 FE start at $F000, and the S105 record stores $F000 at $FFFE, the reset vector.
constexpr const char* kS19 =
    "S00600004844521B\nS107F000865520FE0F\nS104F003A761\nS105FFFEF0000D\nS9030000FC\n";

constexpr const char* kProgram =
    "        org  $F000\n"
    "main    ldaa #$55\n"
    "loop    bra  loop\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

TEST_F(OutputWindowsUnmodified, AfterAnOpenS19Load) {
  CUCDoc& doc = NewDoc();
  SetListingExtension("LST");
  // The listing must be on disk before the load, which picks it up by the S19 file's base name and
  // the extension set above.
  Write("prog.LST", "  F000 86 55    main ldaa #$55\n  F002 20FE    loop bra loop\n");
  LoadS19File(doc, Write("prog.s19", kS19));
  ASSERT_EQ(IsProgramReady(), 1u);
  // Proves that the load wrote into the listing; an untouched window would pass the checks below
  // without testing anything.
  ASSERT_NE(listingDoc_->Editor().GetText().find("ldaa"), std::string::npos);
  ExpectUnmodified(*listingDoc_, "listing");
  ExpectUnmodified(*logDoc_, "log");
}

TEST_F(OutputWindowsUnmodified, AfterAssemblyResetAndPcMarking) {
  CUCDoc& doc = NewDoc();
  CProgramDoc source;
  source.Editor().ReplaceSel(kProgram, false);
  ASSERT_TRUE(source.OnSaveDocument((dir_ / "lab1.rtf").string()));
  OnAssemble(source);
  ASSERT_EQ(IsProgramReady(), 1u);
  ASSERT_NE(listingDoc_->Editor().GetText().find("ldaa"), std::string::npos);
  doc.OnReset();
  // Marking comes after the assembly has filled the listing and the reset has set the PC, so it
  // works on real lines.
  MarkPcInListing(1);
  ExpectUnmodified(*listingDoc_, "listing");
  ExpectUnmodified(*logDoc_, "log");
  source.OnCloseDocument();
}

TEST_F(OutputWindowsUnmodified, EditsAndExplicitFlagsDoNotStick) {
  listingDoc_->Editor().ReplaceSel("typed\n", true);
  listingDoc_->Editor().SetModified(true);
  listingDoc_->SetModifiedFlag(true);
  logDoc_->Editor().ReplaceSel("more\n", false);
  ExpectUnmodified(*listingDoc_, "listing");
  ExpectUnmodified(*logDoc_, "log");
}

// The counterpart of the tests above: the flags do work for a document without an output role.
TEST_F(OutputWindowsUnmodified, AnOrdinarySourceStillReadsModified) {
  CProgramDoc source;
  source.Editor().ReplaceSel("        nop\n", false);
  source.SetModifiedFlag(true);
  EXPECT_TRUE(source.Editor().IsModified());
  EXPECT_TRUE(source.IsModified());
  source.OnCloseDocument();
}

// A document that loses its output role behaves as any other again.
TEST_F(OutputWindowsUnmodified, LeavingTheRoleEndsTheException) {
  UnregisterLogView(logDoc_.get());
  logDoc_->Editor().ReplaceSel("now a source\n", false);
  logDoc_->SetModifiedFlag(true);
  EXPECT_TRUE(logDoc_->Editor().IsModified());
  EXPECT_TRUE(logDoc_->IsModified());
  // Clears the flag so that TearDown closes an unmodified document.
  logDoc_->SetModifiedFlag(false);
}

}  // namespace
