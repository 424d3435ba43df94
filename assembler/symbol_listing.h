// The symbol table as the listing (and the Pass 1 command, in the log) shows it: every entry of
// the current table in ascending order of the name's bytes, one per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name cut to its first 12 characters or padded with blanks to 12, then " $%04X \n".
std::string FormatSymbolEntry(std::string_view name, std::uint32_t value);
// All entries, sorted by name compared as unsigned bytes (upper case before lower case).
std::string SortedSymbolListing();
