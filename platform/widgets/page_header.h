// The head of a printed page that every window uses: three lines at x 25 and y 25, 50 and 75
// (units of 1/96 inch), then a rule under them.
#pragma once

#include <array>
#include <string>

class QPainter;

// The lines with the printing window's font; returns the top of the page's body below the rule,
// in the same units. unitsToDevice scales 1/96 inch to the painter's device.
int DrawPageHeader(QPainter& painter, double unitsToDevice, int pageWidthUnits,
                   const std::array<std::string, 3>& lines);

// The notice line of a printed page: "Printed by " and the program's title.
std::string PrintedByLine(const std::string& programTitle);
