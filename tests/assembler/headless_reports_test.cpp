// What murgo-headless reports and which files it leaves, run as a program with the command line's
// bytes as given (a file name that is no UTF-8 included) in a working folder of its own: the exit
// code, the first line of the error stream, the files written and the files that must not be.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/support/tool_runs.h"

namespace {

namespace fs = std::filesystem;

struct RawRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// murgo-headless in folder with exactly these argument bytes (QProcess would pass them through
// the locale's encoding); its output streams are caught in files of the capture folder.
RawRun RunRaw(const fs::path& folder, const fs::path& capture,
              const std::vector<std::string>& arguments) {
  const std::string program = benchtest::DriverPath().toStdString();
  const std::string outPath = (capture / "out").string();
  const std::string errPath = (capture / "err").string();
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string cwd = folder.string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  RawRun run;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return run;
  run.exitCode = WEXITSTATUS(status);
  run.out = ReadBytes(outPath);
  run.err = ReadBytes(errPath);
  return run;
}

// The names in the working folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

constexpr const char* kGood =
    "        org  $F000\n"
    "main    bra  main\n"
    "        org  $FFFE\n"
    "        fdb  main\n";
constexpr const char* kBad = "        org  $F000\n        xyz\n";
// good.asm, bad.asm, and good.asm again as "café.asm" in Latin-1 (no UTF-8).
constexpr const char* kSources[] = {"good.asm", "bad.asm", "caf\xE9.asm"};

struct ReportCase {
  const char* name;
  std::vector<std::string> arguments;  // in the working folder, which holds the sources
  int exitCode;
  std::string out;
  std::string errFirstLine;  // the error stream's first line ("" for none at all)
  // The working folder's names afterwards, besides the sources (and good.s19 or bad.s19, which
  // an assembly writes beside its source unless told otherwise).
  std::vector<std::string> written;
};

class HeadlessReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(benchtest::DriverPath().toStdString()))
      GTEST_SKIP() << "murgo-headless is not built";
    root_ = fs::temp_directory_path() / ("murgo_headless_reports_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "capture");
  }
  void TearDown() override { fs::remove_all(root_); }
  // A fresh working folder with the sources.
  fs::path Work() {
    const fs::path work = root_ / "work";
    fs::remove_all(work);
    fs::create_directories(work);
    for (const char* name : kSources)
      std::ofstream(work / name, std::ios::binary) << (name == kSources[1] ? kBad : kGood);
    return work;
  }
  RawRun Run(const fs::path& work, const std::vector<std::string>& arguments) {
    return RunRaw(work, root_ / "capture", arguments);
  }
  fs::path root_;
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_F(HeadlessReportsTest, ExitCodesErrorLinesAndTheFilesLeft) {
  const std::string ioFile = std::string(MURGO_TEST_DATA) + "/../../../examples/mc68hc711d3_sci.io";
  const std::string latin1 = "caf\xE9";  // "café" in Latin-1: no UTF-8
  const std::vector<ReportCase> cases = {
      {"a file name that is no UTF-8 is written under its own bytes",
       {"--uc", "812", "--source", "good.asm", "--s19", latin1 + ".s19", "--listing",
        latin1 + ".lst"},
       0,
       "Assembly successful\n",
       "",
       {latin1 + ".lst", latin1 + ".s19"}},
      {"a source whose name is no UTF-8 is read, and its S19 file written, under its bytes",
       {"--uc", "812", "--source", latin1 + ".asm"},
       0,
       "Assembly successful\n",
       "",
       {latin1 + ".s19"}},
      {"a name that is no UTF-8 is reported with its own bytes",
       {"--uc", "812", "--source", "no" + latin1 + ".asm"},
       2,
       "",
       "murgo-headless: Cannot read no" + latin1 + ".asm: No such file or directory",
       {}},
      {"an option in place of a value is refused, and no file is named after it",
       {"--uc", "812", "--source", "good.asm", "--listing", "--dump-regs"},
       2,
       "",
       "murgo-headless: --listing needs a value, not the option --dump-regs",
       {}},
      {"every value is checked, a later one too",
       {"--uc", "812", "--source", "good.asm", "--log", "run.log", "--terminal", "--log"},
       2,
       "",
       "murgo-headless: --terminal needs a value, not the option --log",
       {}},
      {"an S19 file that cannot be written exits 2 with its reason and runs nothing",
       {"--uc", "812", "--source", "good.asm", "--s19", "missing/out.s19", "--steps", "5",
        "--dump-regs", "--listing", "out.lst"},
       2,
       "",
       "murgo-headless: Cannot write missing/out.s19: No such file or directory",
       {"out.lst"}},
      {"a failed assembly writes every output file asked for",
       {"--uc", "812", "--source", "bad.asm", "--listing", "out.lst", "--log", "out.log",
        "--terminal", "out.txt"},
       1,
       "##### Assembly failed, 1 errors!\n",
       "##### Undefined op code",
       {"out.log", "out.lst", "out.txt"}},
      {"an output that cannot be written after a failed assembly exits 2",
       {"--uc", "812", "--source", "bad.asm", "--log", "out.log", "--terminal",
        "missing/out.txt"},
       2,
       "##### Assembly failed, 1 errors!\n",
       "##### Undefined op code",
       {"out.log"}},
      {"a refused S19 load writes the output files asked for",
       {"--uc", "812", "--load-s19", "missing.s19", "--log", "out.log"},
       2,
       "",
       "",
       {"out.log"}},
      {"an I/O file with a terminal in a run leaves no terminal file",
       {"--uc", "711", "--source", "good.asm", "--io", ioFile},
       0,
       "Assembly successful\n",
       "",
       {}},
      {"--resave of an I/O file with a terminal leaves no terminal file",
       {"--uc", "711", "--resave", ioFile, "copy.io"},
       0,
       "",
       "",
       {"copy.io"}},
      {"--new-file of an I/O file leaves no terminal file",
       {"--uc", "711", "--new-file", "new.io"},
       0,
       "",
       "",
       {"new.io"}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path work = Work();
    const RawRun run = Run(work, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.errFirstLine.empty() && c.exitCode == 0) {
      EXPECT_EQ(run.err, "");
    } else if (!c.errFirstLine.empty()) {
      EXPECT_EQ(FirstLine(run.err), c.errFirstLine) << run.err;
    }
    std::vector<std::string> expected(std::begin(kSources), std::end(kSources));
    expected.insert(expected.end(), c.written.begin(), c.written.end());
    for (const char* s19 : {"good.s19", "bad.s19"}) {
      if (fs::exists(work / s19)) expected.push_back(s19);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(work), expected);
  }
}

// A failed assembly's output files hold what the windows held: the listing with its reports, the
// log with the verdict, the terminal empty.
TEST_F(HeadlessReportsTest, TheFilesOfAFailedAssemblyHoldTheWindowsText) {
  const fs::path work = Work();
  const RawRun run = Run(work, {"--uc", "812", "--source", "bad.asm", "--listing", "out.lst",
                                "--log", "out.log", "--terminal", "out.txt", "--type", "x"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(ReadBytes(work / "out.lst").find("##### Undefined op code"), std::string::npos);
  EXPECT_NE(ReadBytes(work / "out.log").find("##### Assembly failed, 1 errors!"),
            std::string::npos);
  EXPECT_EQ(ReadBytes(work / "out.txt"), "");
}

// An S19 file that cannot be written, while the source has errors too: the assembly's reports
// and the file's reason, and exit 2.
TEST_F(HeadlessReportsTest, AFailedAssemblyWhoseS19CannotBeWrittenSaysBoth) {
  const fs::path work = Work();
  const RawRun run = Run(work, {"--uc", "812", "--source", "bad.asm", "--s19", "missing/b.s19"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "##### Assembly failed, 1 errors!\n");
  EXPECT_NE(run.err.find("##### Undefined op code"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("murgo-headless: Cannot write missing/b.s19: No such file or directory\n"),
            std::string::npos)
      << run.err;
}

}  // namespace
