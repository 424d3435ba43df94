// The I/O window's frame: up to 2 x 2 panes of the same document in nested splitters. The
// second row and column start closed; dragging their handle from the bottom or the right edge
// opens them. The columns of both rows move together.
#pragma once

#include <QWidget>
#include <array>

#include "platform/command_target.h"

class CIODoc;
class CIOView;
class QSplitter;

class CIOSplitFrame : public QWidget, public platform::CommandTarget {
 public:
  explicit CIOSplitFrame(CIODoc* doc, QWidget* parent = nullptr);

  // Pane (row, column); every pane exists, closed ones have no size.
  CIOView* Pane(int row, int column) const;
  // Sizes of the first row and column in pixels; a size that fills the frame closes the other.
  void Split(int firstRowHeight, int firstColumnWidth);
  bool IsSecondRowOpen() const;
  bool IsSecondColumnOpen() const;
  CIODoc* Doc() const { return doc_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MatchColumns(QSplitter* moved);

  CIODoc* doc_ = nullptr;
  QSplitter* rows_ = nullptr;
  std::array<QSplitter*, 2> columns_{};
  std::array<CIOView*, 4> panes_{};
  bool shown_ = false;
};
