// Every document reader refuses what is no plain file (a device, a named pipe, a folder) and a
// file far beyond any real one of its kind, at once and with the file's name and the reason:
// File/Open of each kind of document, Open S19 with its listing and map, a robot map.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/open_s19.h"
#include "app/program_doc.h"
#include "app/uc_doc.h"
#include "engine/execution.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/plot_doc.h"
#include "iodevices/scope_doc.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/read_file.h"
#include "support/uc_bench.h"

namespace fs = std::filesystem;

namespace {

class DocumentReadLimitsTest : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    dir_ = fs::temp_directory_path() / ("murgo_read_limits_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    UcBench::TearDown();
  }

  // The three wrong files of a kind: a link named like one to /dev/zero, a named pipe, and a
  // sparse file one byte beyond the kind's limit.
  struct WrongFile {
    std::string path;
    std::string reason;
  };
  std::vector<WrongFile> WrongFiles(const std::string& extension, std::uint64_t limit) {
    const fs::path zero = dir_ / ("zero" + extension);
    const fs::path pipe = dir_ / ("pipe" + extension);
    const fs::path huge = dir_ / ("huge" + extension);
    fs::remove(zero);
    fs::remove(pipe);
    fs::create_symlink("/dev/zero", zero);
    ::mkfifo(pipe.c_str(), 0600);
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(limit + 1)), 0);
    ::close(fd);
    return {{zero.string(), "it is a device, not a plain file"},
            {pipe.string(), "it is a named pipe, not a plain file"},
            {huge.string(), "it is larger than " + std::to_string(limit / platform::kMegabyte) +
                                " MB, far more than such a file holds"}};
  }

  fs::path dir_;
};

struct DocumentKind {
  const char* extension;
  std::uint64_t limit;
  const char* firstLine;  // the document's own line before the reader's reason ("%s": path)
  std::function<std::unique_ptr<platform::FileDocument>()> make;
};

std::string WithPath(std::string text, const std::string& path) {
  const std::size_t at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, path);
}

TEST_F(DocumentReadLimitsTest, FileOpenOfEachKindRefusesWrongFilesWithTheReason) {
  const DocumentKind kinds[] = {
      {".asm", platform::kProgramFileLimit, "Cannot open %s.",
       [] { return std::make_unique<CProgramDoc>(); }},
      {".rtf", platform::kProgramFileLimit, "Cannot open %s.",
       [] { return std::make_unique<CProgramDoc>(); }},
      {".uc", platform::kSettingsFileLimit, "Cannot open the microcomputer file %s.",
       [] { return std::make_unique<CUCDoc>(); }},
      {".io", platform::kSettingsFileLimit, "Cannot open the I/O device file %s.",
       [] { return std::make_unique<CIODoc>(); }},
      {".scp", platform::kSettingsFileLimit, "Cannot open the oscilloscope file %s.",
       [] { return std::make_unique<CScopeDoc>(); }},
      {".plt", platform::kPlotFileLimit, "The plot file %s was not opened: it cannot be read.",
       [] { return std::make_unique<CPlotDoc>(); }},
  };
  for (const DocumentKind& kind : kinds) {
    for (const WrongFile& file : WrongFiles(kind.extension, kind.limit)) {
      SCOPED_TRACE(file.path);
      boxes_->shown.clear();
      std::unique_ptr<platform::FileDocument> doc = kind.make();
      EXPECT_FALSE(doc->OnOpenDocument(file.path));
      ASSERT_EQ(boxes_->shown.size(), 1u);
      EXPECT_EQ(boxes_->shown[0].text, WithPath(kind.firstLine, file.path) + "\nCannot read " +
                                           file.path + ": " + file.reason);
    }
  }
}

TEST_F(DocumentReadLimitsTest, OpenS19RefusesWrongFilesAndWrongCompanions) {
  CUCDoc& doc = NewDoc();
  for (const WrongFile& file : WrongFiles(".s19", platform::kProgramFileLimit)) {
    SCOPED_TRACE(file.path);
    boxes_->shown.clear();
    LoadS19File(doc, file.path);
    EXPECT_FALSE(IsProgramReady());
    ASSERT_EQ(boxes_->shown.size(), 1u);
    EXPECT_EQ(boxes_->shown[0].text,
              "Can't open " + file.path + "!\nCannot read " + file.path + ": " + file.reason);
  }
  // A sound S19 whose listing beside it is far too large: the program loads, the listing is
  // refused with its reason.
  uctest::OutputWindow listing(uctest::OutputWindow::Listing);
  SetListingExtension("LST");
  const fs::path s19 = dir_ / "prog.s19";
  std::ofstream(s19, std::ios::binary) << "S1050800010CE5\r\nS9030000FC\r\n";
  const int fd = ::open((dir_ / "prog.LST").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(platform::kProgramFileLimit + 1)), 0);
  ::close(fd);
  boxes_->shown.clear();
  LoadS19File(doc, s19.string());
  EXPECT_TRUE(IsProgramReady());
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, "Cannot read " + (dir_ / "prog.LST").string() +
                                       ": it is larger than 64 MB, far more than such a file "
                                       "holds");
}

TEST_F(DocumentReadLimitsTest, ARobotMapThatIsNoFileLeavesTheFieldBlank) {
  CIODoc io;
  ASSERT_TRUE(io.OnNewDocument());
  for (const WrongFile& file : WrongFiles(".txt", platform::kRobotMapFileLimit)) {
    SCOPED_TRACE(file.path);
    boxes_->shown.clear();
    io.LoadRobotMap(file.path);
    ASSERT_EQ(boxes_->shown.size(), 1u);
    EXPECT_EQ(boxes_->shown[0].text, "Error while reading an ASCII text file\nCannot read " +
                                         file.path + ": " + file.reason);
    EXPECT_EQ(io.Devices.robot.mapWidth, 99u);
  }
  io.OnCloseDocument();
}

}  // namespace
