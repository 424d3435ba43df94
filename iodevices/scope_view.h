// The oscilloscope window: the strip chart of the document's eight traces with two knobs
// (vertical range and offset), the sample-period selector and three switches (Analog/Digital,
// Pan/Wrap, Run/Freeze). It shows the document's settings and puts the controls' changes into
// the document.
#pragma once

#include <QWidget>

#include "iodevices/scope_settings.h"
#include "platform/command_target.h"
#include "platform/document.h"

class CScopeDoc;
namespace platform {
class KnobWidget;
class SelectorWidget;
class StripChartWidget;
class ToggleSwitchWidget;
}  // namespace platform

class CScopeView : public QWidget, public platform::View, public platform::CommandTarget {
 public:
  explicit CScopeView(CScopeDoc* doc, QWidget* parent = nullptr);
  ~CScopeView() override;

  CScopeDoc* Doc() const { return doc_; }
  void OnUpdate(platform::View* sender, long hint, const std::uint32_t* hintObject) override;

  // The controls from the document's settings, then the chart's traces and axes; showing the
  // document does not count as changing it.
  void OnInitialUpdate();
  // The controls' state into the document and the chart.
  void ApplySettings();
  // The chart's eight traces from the channels: colour, legend and step.
  void SetUpTraces();
  // Scope/Properties...: the chart's dialog, then the same limits as a zoom.
  void OnStripProperties();
  // Scope/Attach...: the eight channel pages; OK stores the channels and sets the chart up.
  void OnScopeAttach();

  // What the controls' events do.
  void OnModeOrPeriodChanged();
  void OnKnobReleased();
  void OnPanWrapClicked();
  void OnRunFreezeClicked();
  void OnStripZoom();

  ScopeControls Controls() const;
  platform::StripChartWidget* Chart() const { return chart_; }
  platform::KnobWidget* RangeKnob() const { return range_; }
  platform::KnobWidget* OffsetKnob() const { return offset_; }
  platform::SelectorWidget* PeriodSelector() const { return period_; }
  platform::ToggleSwitchWidget* AnalogSwitch() const { return analog_; }
  platform::ToggleSwitchWidget* PanSwitch() const { return pan_; }
  platform::ToggleSwitchWidget* RunSwitch() const { return run_; }

 private:
  void ShowControls(const ScopeControls& controls);
  void ShowVerticalAxis();
  void ShowModeCaptions();
  void TakeZoom();

  CScopeDoc* doc_;
  platform::StripChartWidget* chart_;
  platform::KnobWidget* range_;
  platform::KnobWidget* offset_;
  platform::SelectorWidget* period_;
  platform::ToggleSwitchWidget* analog_;
  platform::ToggleSwitchWidget* pan_;
  platform::ToggleSwitchWidget* run_;
};
