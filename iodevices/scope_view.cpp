/*
 * Connects the oscilloscope's controls and strip chart to its document. A control's event sends
 * the widget values to the document, and the chart is then set from what the document holds, so
 * the document stays the authority. Loading goes the other way: the settings are put on the
 * controls first, then the same apply pass runs. Zooming and the chart's properties dialog feed
 * new limits back through the knobs into that pass.
 */
#include "iodevices/scope_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "iodevices/scope_attach_sheet.h"
#include "iodevices/scope_doc.h"
#include "platform/command_ids.h"
#include "platform/widgets/knob_widget.h"
#include "platform/widgets/selector_widget.h"
#include "platform/widgets/strip_chart_widget.h"
#include "platform/widgets/toggle_switch_widget.h"

namespace {

// The knobs' scales; the knobs show whatever a file or a zoom gives them.
constexpr double kRangeKnobMax = 30.0;
constexpr double kOffsetKnobLimit = 15.0;
// Legend entries: the first at this height, each further one this much lower (fractions).
constexpr double kFirstLegendY = 0.1;
// Eight shown legends run from 0.1 down to 0.94, so they still fit within the chart's height.
constexpr double kLegendStep = 0.12;
constexpr double kLegendX = 0.92;

// Red sits in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor ColorOf(std::uint32_t colorRef) {
  return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// The captions come from the same table that decodes a position, so cell n always names the period
// that position n selects.
std::vector<platform::SelectorWidget::Cell> PeriodCells() {
  std::vector<platform::SelectorWidget::Cell> cells;
  for (std::int32_t position = 0; position < static_cast<std::int32_t>(kScopePeriodPositions);
       ++position)
    cells.push_back({QString::number(ScopePeriodOfPosition(position)), QColor()});
  return cells;
}

}  // namespace

// The chart is given a pointer to the document's own traces, and the destructor still calls the
// document, so the document must outlive this view. The widgets are children of the view, and Qt
// deletes them with it.
CScopeView::CScopeView(CScopeDoc* doc, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
      chart_(new platform::StripChartWidget(&doc->Traces(), this)),
      range_(new platform::KnobWidget("Range (V)", 0.0, kRangeKnobMax, this)),
      offset_(new platform::KnobWidget("Offset (V)", -kOffsetKnobLimit, kOffsetKnobLimit, this)),
      period_(new platform::SelectorWidget("Sample period (usec)", PeriodCells(), this)),
      analog_(new platform::ToggleSwitchWidget("Analog", "Digital", this)),
      pan_(new platform::ToggleSwitchWidget("Pan", "Wrap", this)),
      run_(new platform::ToggleSwitchWidget("Run", "Freeze", this)) {
  setWindowTitle("Oscilloscope");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart_, 1);
  auto* controls = new QHBoxLayout;
  controls->addWidget(range_);
  controls->addWidget(offset_);
  controls->addSpacing(8);
  controls->addWidget(period_, 0, Qt::AlignVCenter);
  controls->addSpacing(8);
  for (platform::ToggleSwitchWidget* toggle : {analog_, pan_, run_})
    controls->addWidget(toggle, 0, Qt::AlignVCenter);
  controls->addStretch();
  layout->addLayout(controls);

  // A switch's click moves its lever, as the outside switch did, then the view acts.
  auto flip = [](platform::ToggleSwitchWidget* toggle) { toggle->SetValue(!toggle->Value()); };
  // The lever has to move before the handler runs, because the handler reads the switch's new
  // value.
  connect(analog_, &platform::ToggleSwitchWidget::Clicked, this, [this, flip] {
    flip(analog_);
    OnModeOrPeriodChanged();
  });
  connect(pan_, &platform::ToggleSwitchWidget::Clicked, this, [this, flip] {
    flip(pan_);
    OnPanWrapClicked();
  });
  connect(run_, &platform::ToggleSwitchWidget::Clicked, this, [this, flip] {
    flip(run_);
    OnRunFreezeClicked();
  });
  connect(period_, &platform::SelectorWidget::MouseUp, this, [this] { OnModeOrPeriodChanged(); });
  connect(range_, &platform::KnobWidget::MouseUp, this, [this] { OnKnobReleased(); });
  connect(offset_, &platform::KnobWidget::MouseUp, this, [this] { OnKnobReleased(); });
  connect(chart_, &platform::StripChartWidget::Zoomed, this, [this] { OnStripZoom(); });

  // Printing is not offered in this window.
  auto disabled = [](platform::CommandUpdate& update) { update.Enable(false); };
  for (unsigned id : {cmd::kFilePrint, cmd::kFilePrintPreview, cmd::kFilePrintSetup})
    AddUpdate(id, disabled);

  // The view joins the document before its first update, which already reads and writes the
  // document's settings.
  doc_->AddView(this);
  doc_->onAttach = [this] { OnScopeAttach(); };
  doc_->onProperties = [this] { OnStripProperties(); };
  OnInitialUpdate();
}

CScopeView::~CScopeView() {
  // The test has to come before RemoveView, while this view can still be the document's first.
  if (doc_->GetFirstView() == this) {
    doc_->onAttach = nullptr;
    doc_->onProperties = nullptr;
  }
  doc_->RemoveView(this);
}

ScopeControls CScopeView::Controls() const {
  return {analog_->Value(), pan_->Value(),   run_->Value(),
          range_->Value(),  offset_->Value(), period_->Position()};
}

void CScopeView::ShowControls(const ScopeControls& controls) {
  analog_->SetValue(controls.analog);
  pan_->SetValue(controls.pan);
  run_->SetValue(controls.run);
  range_->SetValue(controls.range);
  offset_->SetValue(controls.offset);
  period_->SetPosition(controls.periodPosition);
}

// Only the hint for a loaded file resets the controls; other hints do nothing here.
void CScopeView::OnUpdate(platform::View*, long hint, const std::uint32_t*) {
  if (hint == kScopeLoadedHint) OnInitialUpdate();
}

void CScopeView::OnInitialUpdate() {
  // ApplySettings below writes to the document, so the flag is saved here and put back at the end.
  const bool modified = doc_->IsModified();
  // Has to come before ApplySettings, which reads the controls back into the document: otherwise
  // the widgets' old values would replace the loaded settings.
  ShowControls(ScopeControlsOf(doc_->Settings()));
  SetUpTraces();
  ApplySettings();
  doc_->SetModifiedFlag(modified);
}

// A channel of kind 0 shows no legend and uses up no row. With kinds 1, 0 and 2 in the first three
// channels, channel 0's legend is at 0.1 and channel 2's at 0.22, with no gap between them.
void CScopeView::SetUpTraces() {
  double legendY = kFirstLegendY;
  for (std::uint32_t i = 0; i < kScopeChannelCount; ++i) {
    const ScopeChannel& channel = doc_->Channels()[i];
    // Works on a copy of the trace and stores it back, so fields not set here, such as the step,
    // keep their values.
    platform::StripChartWidget::Trace trace = chart_->GetTrace(static_cast<int>(i));
    trace.color = ColorOf(channel.color);
    trace.legend = QString::fromStdString(channel.name);
    trace.legendShown = channel.kind != 0;
    trace.legendX = kLegendX;
    trace.legendY = legendY;
    if (trace.legendShown) legendY += kLegendStep;
    chart_->SetTrace(static_cast<int>(i), trace);
  }
}

void CScopeView::ShowModeCaptions() {
  const bool analog = doc_->Settings().analogMode != 0;
  chart_->SetVerticalLabels(analog);
  chart_->SetVerticalCaption(analog ? "Voltage (V)" : "Logic Analyzer");
}

// Reads the document and not the knobs, so a caller must store new knob values there first.
void CScopeView::ShowVerticalAxis() {
  const ScopeVerticalAxis axis = ScopeVerticalAxisOf(doc_->Settings().range,
                                                     doc_->Settings().offset);
  chart_->SetVerticalRange(axis.bottom, axis.top);
}

void CScopeView::ApplySettings() {
  // The controls then show what the document returned, which may differ from what was sent.
  ShowControls(doc_->ApplySettings(Controls()));
  const ScopeSettings& settings = doc_->Settings();
  ShowModeCaptions();
  chart_->SetWrap(settings.panWrap != 0);
  ShowVerticalAxis();
  chart_->SetHorizontalCaption(ScopeHorizontalScaleOf(settings.samplePeriod).unit);
  // All traces share one step, and it must agree with the span set below: at 10 us, step 0.01 and
  // span 5.0 leave room for 500 samples.
  for (int i = 0; i < static_cast<int>(kScopeChannelCount); ++i) {
    platform::StripChartWidget::Trace trace = chart_->GetTrace(i);
    trace.step = settings.step;
    chart_->SetTrace(i, trace);
  }
  chart_->SetSpan(settings.span);
}

void CScopeView::OnModeOrPeriodChanged() { ApplySettings(); }

// The document returns the range to show, and the knob is set to it. Only the vertical axis
// depends on these two values, so the full apply pass is not needed.
void CScopeView::OnKnobReleased() {
  range_->SetValue(doc_->ApplyRangeAndOffset(range_->Value(), offset_->Value()));
  ShowVerticalAxis();
}

// The switch is true for pan while the chart is told about wrap, so the chart is set from the
// stored value and not from the switch.
void CScopeView::OnPanWrapClicked() {
  doc_->ApplyPanWrap(pan_->Value());
  chart_->SetWrap(doc_->Settings().panWrap != 0);
}

// The document takes mode and running in one call, so the analog switch is sent along with the run
// switch.
void CScopeView::OnRunFreezeClicked() { doc_->ApplyModeAndRunning(analog_->Value(), run_->Value()); }

// Rounds the chart's limits to whole knob values and applies those, so the axis can shift slightly
// after a zoom. Limits of -3.5 and 9.2 set the knobs to 12 and 2, which stand for an axis from -4
// to 8. The knobs must be set first because ApplySettings reads them.
void CScopeView::TakeZoom() {
  const ScopeZoom zoom = ScopeZoomOf(chart_->Bottom(), chart_->Top());
  range_->SetValue(zoom.range);
  offset_->SetValue(zoom.offset);
  ApplySettings();
}

void CScopeView::OnStripZoom() { TakeZoom(); }

// The dialog works on the chart itself, so its limits are read back afterwards to bring knobs and
// document into line.
void CScopeView::OnStripProperties() {
  chart_->EditProperties();
  TakeZoom();
}

void CScopeView::OnScopeAttach() {
  // The sheet is given a local copy, so leaving without OK keeps the document's channels as they
  // were.
  ScopeChannels channels = doc_->Channels();
  ScopeAttachSheet sheet(channels, this);
  if (!RunScopeAttachSheet(sheet)) return;
  doc_->ApplyChannels(channels);
  SetUpTraces();
  ApplySettings();
}
