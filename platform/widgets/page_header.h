// The page header that the microcomputer, stack, I/O-device and plot windows print: three lines
// (the document's title, a notice with the program title, the date and time) at 25, 50 and 75
// hundredths of an inch from the top, a rule under them, and the drawing area moved below.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <string>

class QPainter;

namespace platform {

std::array<QString, 3> PageHeaderLines(const std::string& documentTitle,
                                       const std::string& programTitle);
// Draws the header and moves the top of the drawing rectangle below it.
void PrintPageHeader(QPainter& painter, QRect& drawRect, const std::array<QString, 3>& lines);

}  // namespace platform
