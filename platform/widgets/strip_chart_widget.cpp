/*
 * Draws sampled traces over a labelled grid and lets the user change the vertical range by
 * dragging or in a dialog. The samples stay in a StripTraces that the widget only reads; a timer
 * compares its generation number with the one last painted and asks for a repaint when they
 * differ. The setters store a value and call update(), so several changes before the next paint
 * cost one repaint. paintEvent draws background, axes, traces, legends and drag band in that
 * order, later ones on top. Zooming and the dialog both end in SetVerticalRange, but only zooming
 * emits Zoomed.
 */
#include "platform/widgets/strip_chart_widget.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/widgets/dialog_runner.h"

namespace platform {

namespace {

constexpr int kRefreshMs = 33;  // about 30 repaints a second at most
constexpr int kLeftMargin = 58;
constexpr int kRightMargin = 10;
constexpr int kTopMargin = 10;
constexpr int kBottomMargin = 40;
constexpr int kHorizontalDivisions = 10;
constexpr int kVerticalDivisions = 8;
constexpr int kMinZoomPixels = 4;

// A label step of 1, 2 or 5 times a power of ten that gives about the wanted number of steps.
double NiceStep(double span, int wanted) {
  // With the range -12 to 12 and 8 steps wanted, raw is 3 and power is 1, so the result is 5; a
  // raw of 7 is above all three candidates and gives 10.
  const double raw = std::abs(span) / wanted;
  if (!(raw > 0.0) || !std::isfinite(raw)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0})
    if (raw <= factor * power) return factor * power;
  return 10.0 * power;
}

QString AxisNumber(double value) {
  // Adding up steps can miss zero by a rounding error, which would be printed as something like
  // 1e-17.
  if (std::abs(value) < 1e-9) value = 0.0;
  return QString::number(value, 'g', 4);
}

}  // namespace

ChartDialogRunner SetChartDialogRunner(ChartDialogRunner runner) {
  return DialogRunner<QDialog>::Set(std::move(runner));
}

// The traces are not owned: they may be null, and otherwise must live as long as the widget, since
// the timer reads them at every tick.
StripChartWidget::StripChartWidget(const StripTraces* traces, QWidget* parent)
    : QWidget(parent), samples_(traces), timer_(new QTimer(this)) {
  // Qt then does not clear the background, so paintEvent has to fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 200);
  connect(timer_, &QTimer::timeout, this, &StripChartWidget::RefreshIfChanged);
  timer_->start(kRefreshMs);
}

void StripChartWidget::SetTrace(int trace, const Trace& settings) {
  if (trace < 0 || trace >= static_cast<int>(traces_.size())) return;
  traces_[static_cast<std::size_t>(trace)] = settings;
  update();
}

// Either order is accepted: with bottom above top the axis runs upside down. Equal values give a
// chart without value lines or traces.
void StripChartWidget::SetVerticalRange(double bottom, double top) {
  bottom_ = bottom;
  top_ = top;
  update();
}

void StripChartWidget::SetSpan(double span) {
  span_ = span;
  update();
}

void StripChartWidget::SetWrap(bool wrap) {
  wrap_ = wrap;
  update();
}

void StripChartWidget::SetHorizontalCaption(QString caption) {
  horizontalCaption_ = std::move(caption);
  update();
}

void StripChartWidget::SetVerticalCaption(QString caption) {
  verticalCaption_ = std::move(caption);
  update();
}

void StripChartWidget::SetVerticalLabels(bool shown) {
  verticalLabels_ = shown;
  update();
}

void StripChartWidget::RefreshIfChanged() {
  if (samples_ && samples_->Generation() != paintedGeneration_) update();
}

QSize StripChartWidget::sizeHint() const { return {560, 320}; }

QRect StripChartWidget::PlotArea() const {
  return rect().adjusted(kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);
}

// The inverse of yOf in PaintAxes. At the size hint the plot covers rows 10 to 279, a height of
// 270, so row 144 gives 135 / 270 = 0.5, which is 0 in the range -12 to 12.
double StripChartWidget::ValueAt(int y) const {
  const QRect plot = PlotArea();
  if (plot.height() <= 0) return bottom_;
  const double fraction = double(plot.bottom() - y) / plot.height();
  return bottom_ + fraction * (top_ - bottom_);
}

void StripChartWidget::ZoomToPixels(int y1, int y2) {
  const QRect plot = PlotArea();
  y1 = std::clamp(y1, plot.top(), plot.bottom());
  y2 = std::clamp(y2, plot.top(), plot.bottom());
  // A plain click, or a drag of under 4 pixels, leaves the range alone.
  if (std::abs(y1 - y2) < kMinZoomPixels) return;
  // Both values are read before the range changes, because ValueAt depends on it.
  const double a = ValueAt(y1), b = ValueAt(y2);
  SetVerticalRange(std::min(a, b), std::max(a, b));
  emit Zoomed();
}

bool StripChartWidget::EditProperties() {
  QDialog dialog(this);
  dialog.setObjectName("StripChartProperties");
  dialog.setWindowTitle("Chart Properties");
  auto* form = new QFormLayout(&dialog);
  auto* top = new QDoubleSpinBox(&dialog);
  auto* bottom = new QDoubleSpinBox(&dialog);
  for (QDoubleSpinBox* box : std::initializer_list<QDoubleSpinBox*>{top, bottom}) {
    // Must come before setValue: a spin box starts with the range 0 to 99.99 and would cut a
    // bottom of -12 to 0.
    box->setRange(-1000.0, 1000.0);
    box->setDecimals(2);
  }
  top->setObjectName("Top");
  bottom->setObjectName("Bottom");
  top->setValue(top_);
  bottom->setValue(bottom_);
  form->addRow("Top", top);
  form->addRow("Bottom", bottom);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (!DialogRunner<QDialog>::Run(dialog)) return false;
  SetVerticalRange(bottom->value(), top->value());
  return true;
}

void StripChartWidget::PaintAxes(QPainter& painter, const QRect& plot) const {
  const QColor text = palette().color(QPalette::WindowText);
  const QFontMetrics metrics(font());
  painter.setPen(QPen(QColor(215, 215, 215), 1, Qt::DotLine));
  for (int i = 1; i < kHorizontalDivisions; ++i) {
    const int x = plot.left() + plot.width() * i / kHorizontalDivisions;
    painter.drawLine(x, plot.top(), x, plot.bottom());
  }
  // Horizontal lines at round values, so that the labels read well whatever the range.
  const double step = NiceStep(top_ - bottom_, kVerticalDivisions);
  auto yOf = [&](double value) {
    return plot.bottom() - static_cast<int>(std::lround((value - bottom_) / (top_ - bottom_) *
                                                        plot.height()));
  };
  // Without a usable range first lies above last, so both loops over the values are skipped and
  // yOf never divides by zero.
  const bool scaled = top_ != bottom_ && std::isfinite(top_) && std::isfinite(bottom_);
  const double first = scaled ? std::ceil(std::min(bottom_, top_) / step) * step : 1.0;
  // The small addition keeps a last line that the summed steps overshoot by rounding. For -12 to
  // 12 with step 5 the values run from -10 to 10.
  const double last = scaled ? std::max(bottom_, top_) + step * 1e-6 : 0.0;
  for (double value = first; value <= last; value += step) {
    const int y = yOf(value);
    if (y > plot.top() && y < plot.bottom()) painter.drawLine(plot.left(), y, plot.right(), y);
  }
  painter.setPen(text);
  for (int i = 0; i <= kHorizontalDivisions; i += 2) {
    const int x = plot.left() + plot.width() * i / kHorizontalDivisions;
    const QString label = AxisNumber(span_ * i / kHorizontalDivisions);
    const int w = metrics.horizontalAdvance(label);
    // Centred on its grid line, but pushed inwards where it would leave the widget, as a wide last
    // label could with a right margin of 10.
    painter.drawText(std::clamp(x - w / 2, 0, width() - w), plot.bottom() + metrics.ascent() + 3,
                     label);
  }
  painter.drawText(QRect(plot.left(), plot.bottom() + metrics.height() + 3, plot.width(),
                         metrics.height()),
                   Qt::AlignHCenter, horizontalCaption_);
  if (verticalLabels_) {
    for (double value = first; value <= last; value += step) {
      const int y = yOf(value);
      painter.drawText(QRect(0, y - metrics.height() / 2, kLeftMargin - 4, metrics.height()),
                       Qt::AlignRight | Qt::AlignVCenter, AxisNumber(value));
    }
  }
  painter.save();
  painter.translate(metrics.ascent() + 1, plot.center().y());
  painter.rotate(-90);
  const int w = metrics.horizontalAdvance(verticalCaption_);
  painter.drawText(-w / 2, 0, verticalCaption_);
  painter.restore();
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot.adjusted(0, 0, -1, -1));
}

void StripChartWidget::PaintTrace(QPainter& painter, const QRect& plot, int trace) const {
  const auto index = static_cast<std::uint32_t>(trace);
  const std::uint32_t count = samples_ ? samples_->Count(index) : 0;
  const Trace& settings = traces_[index];
  if (count == 0 || span_ <= 0.0 || top_ == bottom_) return;
  const double xScale = plot.width() * settings.step / span_;  // pixels per sample
  const double yScale = plot.height() / (top_ - bottom_);
  const std::uint32_t full = StripTraces::kTraceLength;
  // The slot of the oldest sample held: where a sweep of a full ring continues.
  const std::uint32_t oldestSlot = count < full ? 0 : samples_->NextSlot(index);
  QPainterPath path;
  for (std::uint32_t k = 0; k < count; ++k) {
    // In wrap mode a sample is drawn at its slot in the ring: with a full ring and next slot 3,
    // the line starts at column 3, and the sample in slot 0 begins a second line at the left.
    const std::uint32_t column = wrap_ ? (oldestSlot + k) % full : k;
    const QPointF point(plot.left() + column * xScale,
                        plot.bottom() - (samples_->Value(index, k) - bottom_) * yScale);
    // A sweep that starts again at the left begins a new line.
    if (k == 0 || column == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  painter.setPen(QPen(settings.color, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  if (wrap_) {
    const double x = plot.left() + samples_->NextSlot(index) * xScale;
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  }
}

void StripChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const QRect plot = PlotArea();
  painter.fillRect(plot, Qt::white);
  PaintAxes(painter, plot);
  painter.save();
  // Samples outside the vertical range give points beyond the plot; the clip cuts them off and
  // spares the frame. The restore() below ends it before the legends are drawn.
  painter.setClipRect(plot.adjusted(1, 1, -1, -1));
  painter.setRenderHint(QPainter::Antialiasing);
  for (int trace = 0; trace < static_cast<int>(traces_.size()); ++trace)
    PaintTrace(painter, plot, trace);
  painter.restore();
  const QFontMetrics metrics(font());
  for (const Trace& trace : traces_) {
    if (!trace.legendShown) continue;
    const QPointF at(plot.left() + trace.legendX * plot.width(),
                     plot.top() + trace.legendY * plot.height());
    const int w = metrics.horizontalAdvance(trace.legend);
    // Kept inside the plot when the name is wider than the room to the right.
    const double x = std::min(at.x(), double(plot.right() - w - 4));
    painter.fillRect(QRectF(x - 2, at.y() - metrics.ascent(), w + 4, metrics.height()),
                     QColor(255, 255, 255, 220));
    painter.setPen(trace.color);
    painter.drawText(QPointF(x, at.y()), trace.legend);
  }
  if (dragFrom_) {
    painter.setPen(QPen(Qt::darkBlue, 1, Qt::DashLine));
    painter.setBrush(QColor(0, 0, 255, 30));
    const int y1 = std::min(*dragFrom_, dragTo_), y2 = std::max(*dragFrom_, dragTo_);
    painter.drawRect(QRect(plot.left(), y1, plot.width() - 1, y2 - y1));
  }
  paintedGeneration_ = samples_ ? samples_->Generation() : 0;
}

void StripChartWidget::mousePressEvent(QMouseEvent* event) {
  // A drag must start in the plot but may end outside it: ZoomToPixels clamps the end.
  if (event->button() != Qt::LeftButton || !PlotArea().contains(event->position().toPoint()))
    return;
  dragFrom_ = event->position().toPoint().y();
  dragTo_ = *dragFrom_;
}

void StripChartWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return;
  dragTo_ = event->position().toPoint().y();
  update();
}

void StripChartWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragFrom_ || event->button() != Qt::LeftButton) return;
  const int from = *dragFrom_;
  // Cleared first, so that a slot connected to Zoomed finds no drag in progress.
  dragFrom_.reset();
  update();
  ZoomToPixels(from, event->position().toPoint().y());
}

}  // namespace platform
