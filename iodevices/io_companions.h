// The other files of a project that opening an I/O-device or plot file brings along.
#pragma once

#include <string>

// Opens, through the document host, every member of path's file set that exists and is not
// open yet: the source (RTF, else C), the microcomputer, I/O, stack, plot and oscilloscope
// files (the opening document is registered already, so its own kind is skipped). A path
// without a '.' opens nothing; a file that cannot be read is skipped without a word.
void OpenCompanionDocuments(const std::string& path);
