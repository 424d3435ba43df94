/*
 * Paints a row of equal cells under an optional title and keeps the index of the selected one. A
 * left click or an arrow key goes through ClickCell, which stores the index with SetPosition and
 * then emits MouseUp; a direct call of SetPosition repaints but sends no signal. Painting and hit
 * testing both take their geometry from CellRect, so they agree at whatever width.
 */
#include "platform/widgets/selector_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace platform {

namespace {
constexpr int kCellHeight = 22;
constexpr int kMinCellWidth = 24;
}  // namespace

SelectorWidget::SelectorWidget(QString title, std::vector<Cell> cells, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), cells_(std::move(cells)) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SelectorWidget::SetPosition(int position) {
  if (position == position_) return;
  position_ = position;
  update();
}

// The signal comes after the position is stored, so a slot that reads Position() gets the new
// cell. It is sent even when the cell was selected already.
void SelectorWidget::ClickCell(int cell) {
  if (cell < 0 || cell >= CellCount()) return;
  SetPosition(cell);
  emit MouseUp();
}

int SelectorWidget::TitleHeight() const {
  return title_.isEmpty() ? 0 : QFontMetrics(font()).height() + 2;
}

QSize SelectorWidget::sizeHint() const {
  const QFontMetrics metrics(font());
  int cellWidth = kMinCellWidth;
  for (const Cell& cell : cells_)
    cellWidth = std::max(cellWidth, metrics.horizontalAdvance(cell.label) + 10);
  const int width = std::max(cellWidth * CellCount(), metrics.horizontalAdvance(title_)) + 2;
  return {width, TitleHeight() + kCellHeight + 2};
}

QRect SelectorWidget::CellRect(int cell) const {
  const int count = std::max(1, CellCount());
  // Whole pixels only: at a width of 100, three cells get 98 / 3 = 32 each and start at 1, 33 and
  // 65; the rest stays empty at the right.
  const int cellWidth = (width() - 2) / count;
  return {1 + cell * cellWidth, TitleHeight(), cellWidth, kCellHeight};
}

void SelectorWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor text = palette().color(QPalette::WindowText);
  if (!title_.isEmpty()) {
    painter.setPen(text);
    painter.drawText(QRect(0, 0, width(), TitleHeight()), Qt::AlignCenter, title_);
  }
  for (int cell = 0; cell < CellCount(); ++cell) {
    const QRect r = CellRect(cell);
    const bool selected = cell == position_;
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(selected ? QColor(255, 230, 150) : palette().color(QPalette::Button));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (cells_[cell].swatch.isValid()) {
      painter.setBrush(cells_[cell].swatch);
      painter.drawRect(r.adjusted(4, 4, -5, -5));
    } else {
      QFont font = painter.font();
      // Set for each label, since the painter's font carries over from the cell before.
      font.setBold(selected);
      painter.setFont(font);
      painter.setPen(text);
      painter.drawText(r, Qt::AlignCenter, cells_[cell].label);
    }
    if (selected) {
      painter.setPen(QPen(Qt::black, 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(r.adjusted(1, 1, -2, -2));
    }
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void SelectorWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int cell = 0; cell < CellCount(); ++cell)
    if (CellRect(cell).contains(event->position().toPoint())) ClickCell(cell);
}

void SelectorWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left && position_ > 0) {
    // A position past the cells steps back to the last one: 7 with three cells gives min(7, 3) - 1
    // = 2.
    ClickCell(std::min(position_, CellCount()) - 1);
  } else if (event->key() == Qt::Key_Right && position_ + 1 < CellCount()) {
    // A position below -1 enters at cell 0.
    ClickCell(std::max(position_, -1) + 1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

}  // namespace platform
