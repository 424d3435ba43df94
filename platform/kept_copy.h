// The copy of a file that the safe writer keeps beside it while it rewrites the file in place
// (platform/atomic_file.h): the copy's name, and the copies left by saves that did not finish.
//
// The copy of NAME is NAME.murgo-bak, or NAME.murgo-bak2 and on while earlier ones are still
// there; a name too long for that keeps its start and gets a mark made from the whole name
// (NAME's first bytes, "~", sixteen hexadecimal digits, ".murgo-bak"). A copy gets its name only
// once it is whole and on the disk, and a save at work holds a lock on its copy until it removes
// it, so a copy found under such a name without a lock was left by a save that did not finish:
// its file may hold part of a save, and the copy holds what the file held before.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// How many copies of one file can be left beside it.
inline constexpr int kKeptCopyNames = 20;

// The longest file name the open folder takes.
std::size_t LongestNameIn(int folder);

// The name of copy number (1 for the first) of the file named name, at most nameMax bytes long.
std::string KeptCopyName(const std::string& name, int number, std::size_t nameMax);

// The copies of name that saves left in the open folder, in the order of their numbers.
std::vector<std::string> LeftCopies(int folder, const std::string& name);

// What the user is told of such a copy.
std::string UnfinishedSaveNotice(const std::string& path, const std::string& copyPath);

// Tells the user, through the teller, of each copy left beside path, whose last name is name in
// the open folder. Each copy is told of once while one teller is in place.
void TellLeftCopies(const std::string& path, int folder, const std::string& name);

// Where the notices go: the program's message box (the standard error stream where it has
// none) until another teller is set. Returns the teller it replaces (empty for the message box).
using LeftCopyTeller = std::function<void(const std::string& notice)>;
LeftCopyTeller SetLeftCopyTeller(LeftCopyTeller teller);

}  // namespace platform
