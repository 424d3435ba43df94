#include "tools/headless/headless_reports.h"

#include <cctype>
#include <sstream>

namespace {

// A line of the listing proper: a listed source line (an address "$XXXX " or the blank address
// field before the source), a report's start or the symbol table.
bool IsListingLine(const std::string& line) {
  if (line.size() >= 6 && line[0] == '$' && line[5] == ' ') {
    bool hex = true;
    for (int k = 1; k <= 4; ++k) hex = hex && std::isxdigit(static_cast<unsigned char>(line[k]));
    if (hex) return true;
  }
  if (line.rfind("#####", 0) == 0 || line.rfind("*****", 0) == 0) return true;
  // The blank address and code columns of a line without an address (a comment, a blank line):
  // wider than any indentation in a report's explanation.
  constexpr std::size_t kBlankAddressColumns = 16;
  return line.size() >= kBlankAddressColumns &&
         line.find_first_not_of(' ') >= kBlankAddressColumns;
}

bool IsAssemblyFailedLine(const std::string& line) {
  return line.rfind("##### Assembly failed", 0) == 0;
}

}  // namespace

std::string AssemblyErrorReports(const std::string& listing) {
  std::istringstream lines(listing);
  std::string reports;
  std::string pendingBlank;  // empty lines are kept only between lines of a report
  bool inReport = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("#####", 0) == 0) {
      inReport = !IsAssemblyFailedLine(line);
      pendingBlank.clear();
      if (inReport) reports += line + "\n";
      continue;
    }
    if (!inReport) continue;
    if (IsListingLine(line)) {
      inReport = false;
      continue;
    }
    if (line.empty()) {
      pendingBlank += "\n";
      continue;
    }
    reports += pendingBlank + line + "\n";
    pendingBlank.clear();
  }
  return reports;
}
