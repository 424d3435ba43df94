// A selector of a few positions, painted as a row of cells with a title: each cell a label (the
// period selector) or a colour swatch (the colour selector). A click selects a cell and reports
// it when the mouse is let go. Property 29 of the outside selector is Position.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

namespace platform {

class SelectorWidget : public QWidget {
  Q_OBJECT
 public:
  struct Cell {
    QString label;
    QColor swatch;  // invalid: the label is shown
  };
  SelectorWidget(QString title, std::vector<Cell> cells, QWidget* parent = nullptr);

  // A position outside the cells is kept (and read back) but no cell shows it.
  void SetPosition(int position);
  int Position() const { return position_; }
  int CellCount() const { return static_cast<int>(cells_.size()); }
  // What a click on a cell does: selects it and emits MouseUp.
  void ClickCell(int cell);

  QSize sizeHint() const override;

 signals:
  void MouseUp();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect CellRect(int cell) const;
  int TitleHeight() const;

  QString title_;
  std::vector<Cell> cells_;
  int position_ = 0;
};

}  // namespace platform
