// Opening a project member opens the other members its kind names, in its order, each only when
// its file exists and no document of its kind is open at that moment.
#include "output/companion_documents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "output/document_registry.h"
#include "platform/document.h"
#include "platform/file_document.h"

namespace {

// Records the files it is asked to open; opening a .UC registers a microcomputer document and a
// .PLT a plot, as the real documents do, so that later members see them open.
class RecordingHost : public platform::DocumentHost {
 public:
  platform::Document* OpenDocumentFile(const std::string& path) override {
    const std::string extension = path.substr(path.find_last_of('.') + 1);
    opened.push_back(extension);
    if (extension == "UC") RegisterUCDoc(&uc);
    if (extension == "PLT") RegisterPlotDoc(&plot);
    return nullptr;
  }
  platform::Document* NewDocument(unsigned) override { return nullptr; }
  void CloseDocument(platform::Document*) override {}
  bool SaveDocument(platform::Document*, bool) override { return true; }
  std::vector<std::string> opened;
  platform::Document uc;
  platform::Document plot;
};

class CompanionDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    InitOpenSourceList();
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = std::filesystem::temp_directory_path() /
           ("murgo_companions_" + std::to_string(::getpid()) + "_" + test);
    std::filesystem::create_directories(dir_);
    for (const char* extension : {"RTF", "C", "UC", "IO", "STK", "PLT", "SCP"}) {
      std::ofstream(dir_ / (std::string("lab1.") + extension)) << "x";
    }
    previous_ = platform::SetDocumentHost(&host_);
  }
  void TearDown() override {
    platform::SetDocumentHost(previous_);
    UnregisterPlotDoc(&host_.plot);
    UnregisterUCDoc(&host_.uc);
    std::filesystem::remove_all(dir_);
  }
  std::string Base() const { return (dir_ / "lab1.").string(); }

  std::filesystem::path dir_;
  RecordingHost host_;
  platform::DocumentHost* previous_ = nullptr;
};

struct ListCase {
  const char* opener;
  std::span<const CompanionKind> kinds;
  std::vector<std::string> opened;
};

const ListCase kLists[] = {
    {"source", kCompanionsOfSource, {"UC", "IO", "STK", "PLT", "SCP"}},
    {"I/O devices and plot",
     kCompanionsOfIoDevicesAndPlot,
     {"RTF", "C", "UC", "IO", "STK", "PLT", "SCP"}},
    {"oscilloscope", kCompanionsOfScope, {"RTF", "C", "UC", "IO", "STK", "PLT"}},
    {"stack", kCompanionsOfStack, {"RTF", "UC", "IO", "PLT", "SCP"}},
    {"microcomputer, first part", kCompanionsOfMicrocomputerFirst, {"RTF", "C", "IO"}},
    {"microcomputer, last part", kCompanionsOfMicrocomputerLast, {"PLT", "SCP"}},
};

// Nothing is open yet: each opener's list, in its order. (The host registers nothing but the
// microcomputer and the plot, so only those two are seen open afterwards.)
TEST_F(CompanionDocumentsTest, EachOpenerOpensItsOwnListInOrder) {
  for (const ListCase& c : kLists) {
    host_.opened.clear();
    UnregisterPlotDoc(&host_.plot);
    UnregisterUCDoc(&host_.uc);
    OpenCompanionsOfPath(Base() + "XYZ", c.kinds);
    EXPECT_EQ(host_.opened, c.opened) << c.opener;
  }
}

TEST_F(CompanionDocumentsTest, OpenKindsAreSkippedAskedJustBeforeEachFile) {
  AddOpenSource(Base());
  const CompanionKind twice[] = {CompanionKind::kSource,        CompanionKind::kMicrocomputer,
                                 CompanionKind::kMicrocomputer, CompanionKind::kPlot,
                                 CompanionKind::kPlot,          CompanionKind::kScope};
  OpenCompanionsOfBase(Base(), twice);
  EXPECT_EQ(host_.opened, (std::vector<std::string>{"UC", "PLT", "SCP"}));
}

TEST_F(CompanionDocumentsTest, MissingFilesAndPathsWithoutABaseOpenNothing) {
  std::filesystem::remove(dir_ / "lab1.IO");
  OpenCompanionsOfPath(Base() + "UC", kCompanionsOfMicrocomputerFirst);
  EXPECT_EQ(host_.opened, (std::vector<std::string>{"RTF", "C"}));
  host_.opened.clear();
  OpenCompanionsOfPath((dir_ / "lab1").string(), kCompanionsOfIoDevicesAndPlot);
  OpenCompanionsOfPath((dir_ / "a.b" / "lab1").string(), kCompanionsOfIoDevicesAndPlot);
  EXPECT_TRUE(host_.opened.empty());
  EXPECT_EQ(CompanionBase("dir/lab1.UC"), "dir/lab1.");
  EXPECT_EQ(CompanionBase("dir.x/lab1"), "");
}

TEST_F(CompanionDocumentsTest, NoHostOpensNothing) {
  platform::SetDocumentHost(nullptr);
  OpenCompanionsOfPath(Base() + "IO", kCompanionsOfIoDevicesAndPlot);
  EXPECT_TRUE(host_.opened.empty());
}

}  // namespace
