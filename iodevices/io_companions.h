// The other files of a project that opening a .IO file brings along.
#pragma once

#include <string>

// Opens, through the document host, every member of path's file set that exists and is not
// open yet: the source (RTF, else C), the microcomputer, stack, plot and oscilloscope files.
// A path without a '.' opens nothing; a file that cannot be read is skipped without a word.
void OpenIoCompanionFiles(const std::string& path);
