// One run of murgo-headless: the microcomputer as a new or opened microcomputer document, the
// program assembled as the Assemble command does (or an S19 file loaded as Open S19 does),
// reset, run, and reported.
#pragma once

#include <iosfwd>

#include "tools/headless/headless_options.h"
#include "tools/headless/headless_run.h"

// Returns the process exit code (kExitOk, kExitAssemblyFailed, kExitBadInput, kExitBoardFailed).
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
