/*
 * Builds the names that surround a program's source by cutting and joining path text, and looks on
 * disk for its numbered copies. SplitProgramPath leaves the dot at the end of the base, so digits
 * or a suffix can follow directly; FreeProgramName takes that dot off again before it adds a
 * number. ScanBackupCopies tries each number through BackupFileName, so the two must agree on the
 * name's form. Whether a proposed name is in use is decided by the caller's callback.
 */
#include "app/program_files.h"

#include <sys/stat.h>

#include <QDateTime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/letter_case.h"
#include "platform/program_text.h"

namespace {

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ProgramPathParts SplitProgramPath(const std::string& path) {
  ProgramPathParts parts{path, path, ""};
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  // A dot before nameStart belongs to a folder: in "v1.2/lab" the last dot is at 2 and nameStart
  // is 5, so the path stays whole and the extension empty.
  if (dot == std::string::npos || dot <= nameStart || dot + 1 == path.size()) return parts;
  parts.basePath = path.substr(0, dot + 1);
  parts.extension = path.substr(dot + 1);
  return parts;
}

bool SameExtension(const std::string& extension, const char* lowerCase) {
  return platform::LowerCase(extension) == lowerCase;
}

OutputRole OutputRoleOf(const std::string& path) {
  const std::string name = platform::LowerCase(FileNameOf(path));
  if (name == "thelog.rtf") return OutputRole::kLog;
  if (name == "thelist.rtf") return OutputRole::kListing;
  if (name == "thecrt.rtf") return OutputRole::kTerminal;
  return OutputRole::kNone;
}

std::string BackupFileName(const std::string& basePath, std::uint32_t number) {
  char digits[16];
  // The remainder keeps the number to four digits, so 10007 is written as 0007.
  std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(number % 10000));
  return basePath + digits + ".rtf";
}

std::string ForeignFileQuestion(const std::string& path, bool foreign, bool openElsewhere) {
  std::string text = "Assemble would replace " + path;
  text += foreign ? ", which this program window neither opened nor saved." : ".";
  if (openElsewhere)
    text += " The file is open in another window; replacing it overwrites what was saved from "
            "there.";
  return text +
         "\n\nYes: replace it.\nNo: save the program under another name.\nCancel: stop; nothing "
         "is written.";
}

std::string FreeProgramName(const std::string& path,
                            const std::function<bool(const std::string&)>& taken) {
  const ProgramPathParts parts = SplitProgramPath(path);
  const bool hasExtension = !parts.extension.empty();
  std::string stem = hasExtension ? parts.basePath.substr(0, parts.basePath.size() - 1) : path;
  const std::string extension = hasExtension ? "." + parts.extension : "";
  // A name numbered already counts on from its number.
  std::uint32_t number = 2;
  const std::size_t nameStart = stem.find_last_of('/') + 1;  // 0 without a folder
  const std::size_t dash = stem.find_last_of('-');
  // The length test admits a dash and at most four digits, which also keeps stoul in range.
  // "lab3-2" has its dash at 4, so the search starts at 3 with stem "lab3"; "lab-12345" is kept
  // whole and becomes "lab-12345-2".
  if (dash != std::string::npos && dash > nameStart && dash + 1 < stem.size() &&
      stem.size() - dash <= 5 &&
      stem.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
    number = static_cast<std::uint32_t>(std::stoul(stem.substr(dash + 1))) + 1;
    stem.resize(dash);
  }
  for (const std::uint32_t last = number + 10000; number < last; ++number) {
    const std::string numbered = stem + "-" + std::to_string(number);
    const std::string candidate = numbered + extension;
    // The .rtf and .asm siblings are asked about even when the candidate has another extension,
    // because Assemble would write them.
    if (!taken(candidate) && !taken(numbered + ".rtf") && !taken(numbered + ".asm"))
      return candidate;
  }
  return path;
}

BackupScan ScanBackupCopies(const std::string& basePath) {
  BackupScan result;
  for (std::uint32_t n = 0; n < kMaxBackupCopies; ++n) {
    const std::string name = BackupFileName(basePath, n);
    // Looked at by its bytes: a name that is no UTF-8 finds its copies too.
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) continue;
    result.copies[name] = QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec)
                              .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                              .toStdString();
    // Numbers rise, so gaps are not refilled: copies 0000 and 0005 give 6, and 0999 gives 1000,
    // the limit itself.
    if (n >= result.nextNumber) result.nextNumber = n + 1;
  }
  return result;
}
