// The sorted list boxes of the microcomputer window, refreshed many times a second during a run.
// Lines whose text has not changed stay as they are and changed lines are rewritten in place,
// so the list is never emptied and laid out again while the run goes on (which would leave it
// blank on the screen until the run stops).
#pragma once

#include <QString>
#include <vector>

class QListWidget;

// Shows the lines, sorted by their text.
void ShowSortedLines(QListWidget& list, std::vector<QString> lines);
// Adds one line at its place in the sorted order.
void InsertSortedLine(QListWidget& list, const QString& line);
