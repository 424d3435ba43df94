// Running murgo-headless and the outside tools from the CPU families' end-to-end tests, and
// reading the listings they leave.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string>

namespace benchtest {

// murgo-headless beside the test programs' build folder.
QString DriverPath();

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};
ToolRun RunTool(const QString& program, const QStringList& arguments, const QString& dir = "");
bool HaveTool(const char* name);
std::string ReadText(const QString& path);
bool WriteText(const QString& path, const std::string& text);

struct ListedLine {
  std::string bytes;  // hex digits, no blanks
  int cycles = -1;
};
// This assembler's listing: "$ADDR BYTES  [ n](...){...}label ..." by label (labels "L<n>").
std::map<std::string, ListedLine> ListingByLabel(const std::string& listing);
// SDCC's listing: "   ADDR BB BB BB  [ n]    k Lk:\t..." by label, with its bytes and cycles.
std::map<std::string, ListedLine> SdasListingByLabel(const std::string& listing);

}  // namespace benchtest
