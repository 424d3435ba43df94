// One run of murgo-headless: select the microcomputer, assemble the source as the Assemble
// command does, reset, run, and report.
#pragma once

#include <iosfwd>

#include "tools/headless/headless_options.h"

// Returns the process exit code: 0 after an assembly without errors, 1 when the assembly failed,
// 2 when an input or output file or the microcomputer code is bad.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

// The register line: PC=$xxxx SP=$xxxx X=$xxxx Y=$xxxx D=$xxxx CCR=$xx CYCLES=n
std::string RegisterDumpLine();
// Lines of "$AAAA: BB BB ...", 16 bytes a line; unmapped bytes read as "--".
std::string MemoryDump(const MemoryRange& range);
