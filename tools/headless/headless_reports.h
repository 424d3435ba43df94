// The error reports of a failed assembly as the listing holds them: each "#####" line with the
// lines of text that follow it up to the next listed source line.
#pragma once

#include <string>

// Every report of listing, each line ending in "\n"; the closing "Assembly failed" line is left
// out (the driver prints it on its own).
std::string AssemblyErrorReports(const std::string& listing);
