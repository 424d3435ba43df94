// The file commands of murgo-headless: a new document's file, and a file read and written back
// through its document type, chosen by the extension (.IO, .UC, .PLT, .SCP in any letter case).
// Both run on the derivative of --uc (the program's default, the MC68HC812A4, without it), so
// that what depends on the part (a new microcomputer file's part, the keypad bounce time of an
// I/O file) is kept.
#pragma once

#include <iosfwd>

#include "tools/headless/headless_options.h"

// 0 when written; 2 with the reason on err for an unknown type or code, a refused or unwritable
// file.
int WriteNewDocumentFile(const HeadlessOptions& options, std::ostream& err);
int ResaveDocumentFile(const HeadlessOptions& options, std::ostream& err);
