// The file commands of murgo-headless: a new document's file, and a file read and written back
// through its document type, chosen by the extension (.IO, .UC, .PLT in any letter case).
#pragma once

#include <iosfwd>
#include <string>

// 0 when written; 2 with the reason on err for an unknown type, a refused or unwritable file.
int WriteNewDocumentFile(const std::string& path, std::ostream& err);
int ResaveDocumentFile(const std::string& in, const std::string& out, std::ostream& err);
