// A strip chart of up to eight traces, painted from a StripTraces that someone else fills. The
// horizontal axis spans Span units in steps of each trace's Step; the vertical axis runs from
// Bottom to Top. In pan mode the newest sample sits at the right and the traces scroll; in wrap
// mode a sweep writes from the left and starts again there. A connected trace has a legend entry
// at its own position (fractions of the plot area). Dragging the mouse over a vertical range
// zooms into it and emits Zoomed. Repaints come from a timer, at most about 30 a second, and
// only when the traces changed.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "platform/strip_traces.h"

class QDialog;
class QTimer;

namespace platform {

class StripChartWidget : public QWidget {
  Q_OBJECT
 public:
  explicit StripChartWidget(const StripTraces* traces, QWidget* parent = nullptr);

  struct Trace {
    QColor color = Qt::black;
    double step = 1.0;         // horizontal distance of two samples
    bool legendShown = false;  // a legend entry for a connected channel
    QString legend;
    double legendX = 0.92, legendY = 0.1;
  };
  void SetTrace(int trace, const Trace& settings);
  const Trace& GetTrace(int trace) const { return traces_[static_cast<std::size_t>(trace)]; }

  void SetVerticalRange(double bottom, double top);
  double Top() const { return top_; }
  double Bottom() const { return bottom_; }
  void SetSpan(double span);
  double Span() const { return span_; }
  void SetWrap(bool wrap);
  bool Wrap() const { return wrap_; }
  void SetHorizontalCaption(QString caption);
  void SetVerticalCaption(QString caption);
  const QString& VerticalCaption() const { return verticalCaption_; }
  const QString& HorizontalCaption() const { return horizontalCaption_; }
  // Numbers on the vertical axis (the oscilloscope shows volts; the logic analyser none).
  void SetVerticalLabels(bool shown);
  bool VerticalLabels() const { return verticalLabels_; }

  // A zoom to the range between two heights of the plot area, in widget pixels.
  void ZoomToPixels(int y1, int y2);
  // The properties dialog: edits top and bottom; true when OK changed them.
  bool EditProperties();
  // Repaints now when the traces changed since the last paint (the timer calls it).
  void RefreshIfChanged();

  QSize sizeHint() const override;
  QRect PlotArea() const;

 signals:
  void Zoomed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double ValueAt(int y) const;
  void PaintAxes(QPainter& painter, const QRect& plot) const;
  void PaintTrace(QPainter& painter, const QRect& plot, int trace) const;

  const StripTraces* samples_;
  std::array<Trace, StripTraces::kTraceCount> traces_{};
  double top_ = 12.0;
  double bottom_ = -12.0;
  double span_ = 500.0;
  bool wrap_ = false;
  bool verticalLabels_ = true;
  QString horizontalCaption_;
  QString verticalCaption_;
  std::uint64_t paintedGeneration_ = ~std::uint64_t{0};
  std::optional<int> dragFrom_;
  int dragTo_ = 0;
  QTimer* timer_;
};

// How the chart runs its properties dialog: modal in the program, replaced in tests (true: OK).
using ChartDialogRunner = std::function<bool(QDialog&)>;
ChartDialogRunner SetChartDialogRunner(ChartDialogRunner runner);

}  // namespace platform
