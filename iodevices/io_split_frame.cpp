/*
 * Builds two horizontal splitters inside a vertical one, giving four views of one document that
 * exist from the start. Opening or closing a row or column only changes splitter sizes, and the
 * open state is read back from those sizes. Dragging a column handle in one row copies its sizes
 * to the other.
 */
#include "iodevices/io_split_frame.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "iodevices/io_doc.h"
#include "iodevices/io_view.h"

namespace {
constexpr int kHandleWidth = 5;
}

CIOSplitFrame::CIOSplitFrame(CIODoc* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  setWindowTitle(doc ? QString::fromStdString(doc->GetTitle()) : QString());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rows_ = new QSplitter(Qt::Vertical, this);
  rows_->setHandleWidth(kHandleWidth);
  layout->addWidget(rows_);
  for (int r = 0; r < 2; ++r) {
    QSplitter* row = new QSplitter(Qt::Horizontal, rows_);
    row->setHandleWidth(kHandleWidth);
    columns_[static_cast<std::size_t>(r)] = row;
    // A child made with a splitter as its parent joins it in order of creation, so c = 0 is the
    // left pane; the parent also deletes it.
    for (int c = 0; c < 2; ++c) panes_[static_cast<std::size_t>(2 * r + c)] = new CIOView(doc, row);
    connect(row, &QSplitter::splitterMoved, this, [this, row] { MatchColumns(row); });
  }
  resize(520, 400);
}

void CIOSplitFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show sets the sizes, so hiding and showing again keeps the user's split.
  if (shown_) return;
  shown_ = true;
  // 1 << 20 pixels exceeds any real frame, so both first parts take the whole.
  Split(1 << 20, 1 << 20);
}

CIOView* CIOSplitFrame::Pane(int row, int column) const {
  return panes_[static_cast<std::size_t>(2 * row + column)];
}

void CIOSplitFrame::Split(int firstRowHeight, int firstColumnWidth) {
  const int height = std::max(rows_->height(), 1);
  const int width = std::max(columns_[0]->width(), 1);
  const auto share = [](int first, int whole) {
    // With 400 pixels in all, first = 150 gives 150 and 250, while 400 or more gives 400 and 0,
    // which closes the second part.
    return first >= whole ? QList<int>{whole, 0} : QList<int>{first, whole - first};
  };
  rows_->setSizes(share(firstRowHeight, height));
  for (QSplitter* row : columns_) row->setSizes(share(firstColumnWidth, width));
}

bool CIOSplitFrame::IsSecondRowOpen() const { return rows_->sizes().value(1) > 0; }
bool CIOSplitFrame::IsSecondColumnOpen() const { return columns_[0]->sizes().value(1) > 0; }

// setSizes does not emit splitterMoved, so matching the other row does not call back here.
void CIOSplitFrame::MatchColumns(QSplitter* moved) {
  for (QSplitter* row : columns_)
    if (row != moved) row->setSizes(moved->sizes());
}
