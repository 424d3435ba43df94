// The run of murgo-headless: instructions stepped as the desktop's run loop steps them, the
// simulation errors and breakpoints reported under the run options, typed characters fed to the
// terminal between instructions; and the register and memory dumps.
#pragma once

#include <cstdint>
#include <string>

#include "tools/headless/headless_options.h"

class CUCDoc;
class TerminalTyping;

// Runs up to steps instructions; returns the reason the run stopped, empty when all ran.
std::string RunSteps(CUCDoc& doc, std::uint64_t steps, TerminalTyping& typing,
                     std::uint64_t& executed);

// The register line: PC=$xxxx SP=$xxxx X=$xxxx Y=$xxxx D=$xxxx CCR=$xx CYCLES=n
std::string RegisterDumpLine();
// Lines of "$AAAA: BB BB ...", 16 bytes a line; unmapped bytes read as "--".
std::string MemoryDump(const MemoryRange& range);
