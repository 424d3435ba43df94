// The I/O window on one printed page: the page header, then the whole picture with its
// background, drawn by a full pass that runs no device logic.
#pragma once

#include <string>

class CIODoc;

// Into a PDF file; false when it cannot be written.
bool PrintIoPage(CIODoc& doc, const std::string& path, int rowsPerColumn);
