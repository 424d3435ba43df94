/*
 * Runs outside programs, moves text to and from files, and turns two listing layouts into the same
 * kind of map from label to line. Both parsers skip lines that do not fit and join the bytes as
 * hex digits without blanks, so their results can be compared directly; a repeated label keeps its
 * last line.
 */
#include "tests/engine/support/tool_runs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <sstream>

namespace benchtest {

// Resolved from the running test program rather than the working directory, so the tests can be
// started from another folder.
QString DriverPath() {
  const QFileInfo self(QFile::symLinkTarget("/proc/self/exe"));
  return QDir(self.absolutePath() + "/../tools/headless").absoluteFilePath("murgo-headless");
}

ToolRun RunTool(const QString& program, const QStringList& arguments, const QString& dir) {
  QProcess process;
  if (!dir.isEmpty()) process.setWorkingDirectory(dir);
  process.start(program, arguments);
  // Tools that also read commands from standard input (shc08 does after its command file) see
  // its end instead of waiting.
  process.closeWriteChannel();
  process.waitForFinished(120000);
  ToolRun run;
  // A crash gives -1, since the exit code means nothing then.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

bool HaveTool(const char* name) {
  return RunTool("sh", {"-c", QString("command -v ") + name}).exitCode == 0;
}

std::string ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "";
  return file.readAll().toStdString();
}

bool WriteText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(text.data(), static_cast<qint64>(text.size())) ==
         static_cast<qint64>(text.size());
}

std::map<std::string, ListedLine> ListingByLabel(const std::string& listing) {
  std::map<std::string, ListedLine> lines;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    unsigned address = 0;
    char bytes[32] = {};
    int cycles = -1;
    // All three fields must be read, so a line without bytes or cycles is dropped.
    if (std::sscanf(line.c_str(), "$%4x %31s [%d]", &address, bytes, &cycles) != 3) continue;
    const std::size_t labelAt = line.find('}');
    if (labelAt == std::string::npos || labelAt + 1 >= line.size() || line[labelAt + 1] != 'L') {
      continue;
    }
    // The label runs from after the brace to the next blank: with the brace at 20 and the blank at
    // 24 the length is 3, as for L12. Without a blank the rest of the line is taken.
    const std::string label = line.substr(labelAt + 1, line.find(' ', labelAt) - labelAt - 1);
    lines[label] = {bytes, cycles};
  }
  return lines;
}

std::map<std::string, ListedLine> SdasListingByLabel(const std::string& listing) {
  std::map<std::string, ListedLine> lines;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(':');
    // The length check keeps the fixed columns used below inside the line: bytes in columns 8 to
    // 21, cycles from column 22.
    if (colon == std::string::npos || line.size() < 30) continue;
    const std::size_t labelAt = line.rfind(' ', colon);
    if (labelAt == std::string::npos) continue;
    const std::string label = line.substr(labelAt + 1, colon - labelAt - 1);
    if (label.empty() || label[0] != 'L') continue;
    ListedLine parsed;
    std::sscanf(line.c_str() + 22, " [%d]", &parsed.cycles);
    std::istringstream fields(line.substr(8, 14));
    for (std::string b; fields >> b;) parsed.bytes += b;
    lines[label] = parsed;
  }
  return lines;
}

}  // namespace benchtest
