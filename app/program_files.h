// The files of a program document: the name parts every companion, backup and S19 name is built
// from, the output-window role by file name, the numbered backup copies, the companion files of
// a project, and reading and writing the source as rich text (.rtf) or plain text. Paths keep
// their case; extensions compare without case.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QTextDocument;

// "lab1.rtf" -> base "lab1." and extension "rtf" (as typed). Only a '.' in the file name counts,
// and not one that is its first or last character: then the base is the whole path and the
// extension empty.
struct ProgramPathParts {
  std::string fullPath;
  std::string basePath;
  std::string extension;
};
ProgramPathParts SplitProgramPath(const std::string& path);
// Extension equality without case ("RTF" is "rtf").
bool SameExtension(const std::string& extension, const char* lowerCase);

enum class OutputRole { kNone, kLog, kListing, kTerminal };
// By the file name alone, in any case: "TheLog.RTF", "TheList.RTF", "TheCRT.RTF".
OutputRole OutputRoleOf(const std::string& path);

// base + four digits + ".rtf": "lab1." and 7 give "lab1.0007.rtf".
std::string BackupFileName(const std::string& basePath, std::uint32_t number);
inline constexpr std::uint32_t kMaxBackupCopies = 1000;
inline constexpr const char* kTooManyBackups =
    "You have exceeded the maximum of 1000 saved versions. No more back up copies will be saved. "
    "To correct this error, execute Assemble->Options and select Discard Temporary Files on "
    "Quit, then quit and restart Murgo";
inline constexpr const char* kPlainTextWriteError = "Error while writing an ASCII text file";

// The question before Assemble replaces a file that is not the program's own (foreign: the
// program window neither opened nor saved it) or that another window has open.
std::string ForeignFileQuestion(const std::string& path, bool foreign = true,
                                bool openElsewhere = false);
// The name that Save As proposes when Assemble's question is answered "save under another name":
// a numbered name beside path ("lab3.asm" gives "lab3-2.asm", "lab3-2.asm" gives "lab3-3.asm")
// such that taken holds for none of it and the source files Assemble would write for it (its
// .rtf and .asm); path itself when the numbers run out.
std::string FreeProgramName(const std::string& path,
                            const std::function<bool(const std::string&)>& taken);

struct BackupScan {
  std::map<std::string, std::string> copies;  // file name -> its time text
  std::uint32_t nextNumber = 0;               // follows the highest copy found
};
// The copies 0000..0999 that exist beside the source, with their modification times
// ("%m/%d/%Y %I:%M:%S %p").
BackupScan ScanBackupCopies(const std::string& basePath);

// Reads a source into the document: RTF when rich is set and the file is RTF, plain text
// otherwise (a .rtf file holding plain text is read as such). False with a message when the
// file cannot be read or is refused (not a plain file, beyond kProgramFileLimit). utf8File, when
// given, tells whether the file was plain text with bytes past ASCII, read as UTF-8; read (when
// given) takes the file's bytes.
bool LoadProgramText(const std::string& path, bool rich, QTextDocument& document,
                     std::string& error, bool* utf8File = nullptr, std::string* read = nullptr);
// Writes the text through a temporary file renamed into place, so that a failed write leaves
// the old file whole. Rich: RTF; otherwise plain text with "\n" line ends. On failure, error
// (when given) names the file and the reason; written (when given) takes the bytes written.
bool SaveProgramText(const std::string& path, bool rich, const QTextDocument& document,
                     std::string* error = nullptr, std::string* written = nullptr);
