/*
 * Keeps list boxes in the order of QString's comparison, rewriting rows in place while the number
 * of lines stays the same and refilling the list when it changes.
 */
#include "app/sorted_list.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

void ShowSortedLines(QListWidget& list, std::vector<QString> lines) {
  std::sort(lines.begin(), lines.end());
  // Holds back the list's own signals, so a refresh does not look like a user's change.
  const QSignalBlocker quiet(&list);
  if (list.count() != static_cast<int>(lines.size())) {
    list.clear();
    for (const QString& line : lines) list.addItem(line);
    return;
  }
  for (int row = 0; row < list.count(); ++row) {
    QListWidgetItem* item = list.item(row);
    if (item->text() != lines[static_cast<std::size_t>(row)])
      item->setText(lines[static_cast<std::size_t>(row)]);
  }
}

void InsertSortedLine(QListWidget& list, const QString& line) {
  int row = 0;
  while (row < list.count() && list.item(row)->text() < line) ++row;
  list.insertItem(row, line);
}
