// The plot window: the document's segments on a 360 x 360 field (a unit is 1/100 inch), drawn
// into a picture of the field; the mouse draws a new segment with a rubber band, and a pop-up
// menu chooses the pen's width and colour.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <optional>

#include "iodevices/plot_file.h"
#include "platform/command_target.h"
#include "platform/document.h"

class CPlotDoc;
class QPainter;
class QPaintDevice;

inline constexpr int kPlotExtent = 360;

class CPlotView : public QAbstractScrollArea,
                  public platform::View,
                  public platform::CommandTarget {
 public:
  explicit CPlotView(CPlotDoc* doc, QWidget* parent = nullptr);

  void OnUpdate(platform::View* sender, long hint, const std::uint32_t* hintObject) override;
  CPlotDoc* Doc() const;
  const QImage& Picture() const { return picture_; }
  // Device pixels per unit: the screen's logical dots per inch over 100.
  double Scale() const;
  QPoint ToLogical(QPoint viewportPoint) const;
  // The pop-up menu of widths and colours, built for the document's current pen.
  QMenu* BuildContextMenu(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void DrawAll();
  void UpdateScrollBars();

  QImage picture_;
  std::optional<QPoint> bandStart_;  // logical; set while the button is down
  QPoint bandEnd_;
};

// Draws one segment with its own pen; a file's unreasonable values are tamed for drawing only.
void DrawPlotLine(QPainter& painter, const CLine& line);
// The whole field and every segment, as a page is printed.
void DrawPlotField(QPainter& painter, const CPlotDoc& doc);
// One page onto a page device (a printer or a PDF writer) whose painter has begun the page: the
// page header (notice line, the document's path, date and time) and the field.
bool PaintPlotPage(QPainter& painter, const QPaintDevice& page, const CPlotDoc& doc);
// One PDF page: the page header (notice line, the document's path, date and time) and the field.
bool PrintPlotPage(const CPlotDoc& doc, const std::string& path);
