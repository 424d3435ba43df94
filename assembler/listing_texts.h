// The fixed texts that frame an assembly listing and the verdict in the listing and the log.
#pragma once

#include <cstdint>
#include <string>

// Starts the header line, directly followed by the program title.
inline constexpr const char* kListingNotice = "Assembled with ";
inline constexpr const char* kSymbolTableTitle =
    "***************Symbol Table*********************\n";
inline constexpr const char* kTooManyErrorsText = "##### too many errors, assembly aborted!\n";
inline constexpr const char* kAssemblySuccessfulText = "Assembly successful\n";

// "##### Assembly failed, %d errors!\n"
std::string FormatAssemblyFailed(std::uint32_t errorCount);

// The number of erroneous lines after which pass 2 stops: the MaxErrors option held to 1..20,
// whatever a file or a dialog stored.
std::uint32_t AssemblyErrorLimit();
