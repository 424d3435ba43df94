// The I/O window on one printed page: the page header, then the whole picture with its
// background, drawn by a full pass that runs no device logic.
#pragma once

#include <string>

class CIODoc;
class QPainter;
class QPaintDevice;

// Onto a page device (a printer or a PDF writer) whose painter has begun the page; the device's
// width is the page's printable width.
bool PaintIoPage(QPainter& painter, const QPaintDevice& page, CIODoc& doc, int rowsPerColumn);
// Into a PDF file; false when it cannot be written.
bool PrintIoPage(CIODoc& doc, const std::string& path, int rowsPerColumn);
