// The oscilloscope window: its controls show the document's settings, their events change the
// document and the chart, the zoom and the properties dialog set the knobs, the attach sheet
// stores the channels; pictures of the window and the sheet.
#include "iodevices/scope_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "iodevices/scope_attach_sheet.h"
#include "iodevices/scope_doc.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/widgets/knob_widget.h"
#include "platform/widgets/selector_widget.h"
#include "platform/widgets/strip_chart_widget.h"
#include "platform/widgets/toggle_switch_widget.h"

namespace {

constexpr std::uint32_t kPortA = 0x0000;
// One pass of Toggle hands this many cycles to the devices, which makes each pass one simulated
// microsecond.
constexpr std::uint32_t kCyclesPerMicrosecond = 8;

// Sets up a fresh engine with a registered microcomputer document and a new scope document. Tests
// call Show first, because the other helpers work through view_. The sheet and dialog runners are
// global, so TearDown clears them before a callback can outlive its test.
class ScopeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    RegisterUCDoc(&computer_);
    ASSERT_TRUE(doc_.OnNewDocument());
  }
  void TearDown() override {
    // The view holds a pointer to doc_, so it goes before the document is closed.
    view_.reset();
    doc_.OnCloseDocument();
    platform::SetChartDialogRunner(nullptr);
    SetScopeSheetRunner(nullptr);
  }
  CScopeView& Show() {
    view_ = std::make_unique<CScopeView>(&doc_);
    view_->resize(760, 470);
    view_->show();
    // Lets the pending show and layout events run, so that sizes such as the chart's plot area are
    // settled before a test uses them.
    QApplication::processEvents();
    return *view_;
  }
  void Save(const std::string& name) {
    // Samples may have arrived since the last paint. The chart is brought up to date before the
    // window is grabbed.
    view_->Chart()->RefreshIfChanged();
    QApplication::processEvents();
    const QString path = QDir::current().absoluteFilePath(QString::fromStdString(name + ".png"));
    ASSERT_TRUE(view_->grab().save(path)) << path.toStdString();
  }
  // Two pins through the attach sheet: PA0 and PA1, as a user types them.
  void AttachTwoPins() {
    // The runner stands in for a user at the sheet, and returning true accepts the entries. It
    // stays installed until another replaces it or TearDown removes it.
    SetScopeSheetRunner([](ScopeAttachSheet& sheet) {
      sheet.Page(0)->ChooseKind(1);
      sheet.Page(0)->TypeName("PA0");
      sheet.Page(1)->ChooseKind(1);
      sheet.Page(1)->TypeName("PA1");
      return true;
    });
    ASSERT_TRUE(doc_.OnCommand(cmd::kScopeAttach));
  }
  // A program's pins as the engine samples them: PA0 toggles every 7 us, PA1 every 19 us.
  void Toggle(std::uint32_t microseconds) {
    // time_ carries on from one call to the next, so the waveforms continue without a jump between
    // pictures.
    for (std::uint32_t t = 0; t < microseconds; ++t, ++time_) {
      // PA0 is bit 0 and PA1 is bit 1. At time 19 the value is 2 (19 / 7 = 2 is even, 19 / 19 = 1
      // is odd), and at time 21 it is 3. The port is written before the tick so that a sample
      // taken in it sees the new level.
      PokeByte(kPortA, static_cast<std::uint8_t>((time_ / 7) % 2 | ((time_ / 19) % 2) << 1));
      TickDevices(kCyclesPerMicrosecond);
    }
  }
  void SetPeriod(int position) {
    view_->PeriodSelector()->ClickCell(position);
  }

  platform::Document computer_;
  CScopeDoc doc_;
  std::unique_ptr<CScopeView> view_;
  std::uint32_t time_ = 0;
};

TEST_F(ScopeViewTest, TheControlsShowTheDocumentsSettings) {
  CScopeView& view = Show();
  EXPECT_TRUE(view.AnalogSwitch()->Value());
  EXPECT_TRUE(view.PanSwitch()->Value());
  EXPECT_TRUE(view.RunSwitch()->Value());
  EXPECT_EQ(view.RangeKnob()->Value(), 24.0);
  EXPECT_EQ(view.OffsetKnob()->Value(), 0.0);
  EXPECT_EQ(view.PeriodSelector()->Position(), 3);
  // Offset plus and minus half the range: 0 + 24 / 2 and 0 - 24 / 2.
  EXPECT_EQ(view.Chart()->Top(), 12.0);
  EXPECT_EQ(view.Chart()->Bottom(), -12.0);
  // 500 samples of 10 us make 5 msec.
  EXPECT_DOUBLE_EQ(view.Chart()->Span(), 5.0);
  EXPECT_EQ(view.Chart()->HorizontalCaption(), "msec");
  EXPECT_EQ(view.Chart()->VerticalCaption(), "Voltage (V)");
  EXPECT_EQ(GetScopeSamplePeriod(0), 10u);
}

TEST_F(ScopeViewTest, ControlEvents) {
  CScopeView& view = Show();
  // The period selector: 2 us counts microseconds.
  SetPeriod(1);
  EXPECT_EQ(doc_.Settings().samplePeriod, 2u);
  EXPECT_DOUBLE_EQ(view.Chart()->Span(), 1000.0);
  // Channel 3 has no signal attached, yet its trace takes the new step too.
  EXPECT_DOUBLE_EQ(view.Chart()->GetTrace(3).step, 2.0);
  EXPECT_EQ(view.Chart()->HorizontalCaption(), "usec");
  EXPECT_EQ(GetScopeSamplePeriod(0), 2u);
  // The Analog/Digital switch.
  view.AnalogSwitch()->Click();
  EXPECT_EQ(doc_.Settings().analogMode, 0u);
  EXPECT_EQ(view.Chart()->VerticalCaption(), "Logic Analyzer");
  EXPECT_FALSE(view.Chart()->VerticalLabels());
  // A knob turned below 1.0 goes back to it.
  view.RangeKnob()->SetValue(0.3);
  view.OffsetKnob()->SetValue(3.0);
  emit view.RangeKnob()->MouseUp();
  // The range is raised to 1.0 and the chart is set around the offset of 3.0, half a volt to each
  // side.
  EXPECT_EQ(view.RangeKnob()->Value(), 1.0);
  EXPECT_EQ(view.Chart()->Top(), 3.5);
  EXPECT_EQ(view.Chart()->Bottom(), 2.5);
  // Pan/Wrap and Run/Freeze.
  view.PanSwitch()->Click();
  EXPECT_EQ(doc_.Settings().panWrap, 1u);
  EXPECT_TRUE(view.Chart()->Wrap());
  view.RunSwitch()->Click();
  EXPECT_EQ(doc_.Settings().running, 0u);
  // Cleared so that the check below shows the Run click alone marks the document as modified.
  doc_.SetModifiedFlag(false);
  view.RunSwitch()->Click();
  EXPECT_EQ(doc_.Settings().running, 1u);
  EXPECT_TRUE(doc_.IsModified());
}

TEST_F(ScopeViewTest, AZoomSetsTheKnobs) {
  CScopeView& view = Show();
  // This asks for a height of 43.2 around a center of 18.4. The knobs end at 25 and 10, and the
  // chart is then redrawn from the knobs, 10 - 12.5 to 10 + 12.5, not from the zoomed limits.
  view.Chart()->SetVerticalRange(-3.2, 40.0);
  emit view.Chart()->Zoomed();
  EXPECT_EQ(view.RangeKnob()->Value(), 25.0);
  EXPECT_EQ(view.OffsetKnob()->Value(), 10.0);
  EXPECT_EQ(view.Chart()->Bottom(), -2.5);
  EXPECT_EQ(view.Chart()->Top(), 22.5);
}

TEST_F(ScopeViewTest, DraggingAZoom) {
  CScopeView& view = Show();
  const QRect plot = view.Chart()->PlotArea();
  // From 3/8 to 5/8 of the plot's height: 24 V shown, so -3 .. 3 V.
  const int y1 = plot.bottom() - plot.height() * 3 / 8, y2 = plot.bottom() - plot.height() * 5 / 8;
  auto send = [&](QEvent::Type type, int y, Qt::MouseButtons buttons) {
    const QPointF at(plot.center().x(), y);
    // Qt reports the buttons still held after the event, which is why the release below is sent
    // with none.
    QMouseEvent event(type, at, view.Chart()->mapToGlobal(at), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(view.Chart(), &event);
  };
  send(QEvent::MouseButtonPress, y1, Qt::LeftButton);
  send(QEvent::MouseMove, y2, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, y2, Qt::NoButton);
  // Pixel rounding can make the dragged height a little less than 6 V, and the knob takes whole
  // volts, so 5 is as good as 6.
  EXPECT_NEAR(view.RangeKnob()->Value(), 5.0, 1.0);
  EXPECT_EQ(view.OffsetKnob()->Value(), 0.0);
  EXPECT_EQ(view.Chart()->Top() - view.Chart()->Bottom(), view.RangeKnob()->Value());
}

TEST_F(ScopeViewTest, ThePropertiesDialogEditsTopAndBottom) {
  CScopeView& view = Show();
  platform::SetChartDialogRunner([](QDialog& dialog) {
    // The spin boxes are looked up by object name, so these strings must match the names the
    // dialog gives them.
    dialog.findChild<QDoubleSpinBox*>("Top")->setValue(6.0);
    dialog.findChild<QDoubleSpinBox*>("Bottom")->setValue(-2.0);
    return true;
  });
  ASSERT_TRUE(doc_.OnCommand(cmd::kScopeProperties));
  // The range is 6 - (-2) = 8 and the offset is the middle, (6 + -2) / 2 = 2.
  EXPECT_EQ(view.RangeKnob()->Value(), 8.0);
  EXPECT_EQ(view.OffsetKnob()->Value(), 2.0);
  EXPECT_EQ(view.Chart()->Top(), 6.0);
  EXPECT_EQ(view.Chart()->Bottom(), -2.0);
}

TEST_F(ScopeViewTest, TheScopeMenuAndPrinting) {
  CScopeView& view = Show();
  platform::CommandUpdate attach(cmd::kScopeAttach);
  ASSERT_TRUE(doc_.OnUpdateCommand(attach));
  EXPECT_TRUE(attach.IsEnabled());
  // With no microcomputer document registered, the Properties command is still handled but comes
  // back disabled.
  UnregisterUCDoc(nullptr);
  platform::CommandUpdate properties(cmd::kScopeProperties);
  ASSERT_TRUE(doc_.OnUpdateCommand(properties));
  EXPECT_FALSE(properties.IsEnabled());
  for (unsigned id : {cmd::kFilePrint, cmd::kFilePrintPreview, cmd::kFilePrintSetup}) {
    platform::CommandUpdate print(id);
    // The view must answer for the print commands itself; a command it did not handle would return
    // false here.
    ASSERT_TRUE(view.OnUpdateCommand(print));
    EXPECT_FALSE(print.IsEnabled());
  }
}

TEST_F(ScopeViewTest, TheAttachSheet) {
  CScopeView& view = Show();
  // The checks inside are EXPECT ones because an ASSERT returns without a value, which does not
  // compile in a lambda that returns bool.
  SetScopeSheetRunner([this](ScopeAttachSheet& sheet) {
    std::vector<std::string> captions;
    for (int i = 0; i < 8; ++i) captions.push_back("Channel " + std::to_string(i));
    EXPECT_EQ(sheet.TabCaptions(), captions);
    EXPECT_EQ(sheet.windowTitle(), "Attach I/O signals to the scope");
    sheet.Page(0)->ChooseKind(1);
    sheet.Page(0)->TypeName("PA0");
    EXPECT_EQ(sheet.Page(0)->PinLabel()->text(), "$0000 mask $01");
    sheet.Page(2)->ChooseKind(3);
    // Choosing kind 3 fills in the name without any typing.
    EXPECT_EQ(sheet.Page(2)->NameEdit()->text(), "TxD");
    sheet.Page(2)->ChooseColor(8);
    sheet.Page(5)->ChooseKind(1);
    sheet.Page(5)->TypeName("PZ3");
    sheet.adjustSize();
    sheet.show();
    QApplication::processEvents();
    const QString path = QDir::current().absoluteFilePath("scope_attach_sheet.png");
    EXPECT_TRUE(sheet.grab().save(path));
    return true;
  });
  // Has to exist before the command runs, so that the message about PZ3 is captured instead of
  // waiting for a user.
  platform::CapturedMessageBoxes boxes;
  ASSERT_TRUE(doc_.OnCommand(cmd::kScopeAttach));
  const ScopeChannels& channels = doc_.Channels();
  EXPECT_EQ(channels[0], (ScopeChannel{"PA0", 0x00, 0x01, kScopeColors[0], 1}));
  EXPECT_EQ(channels[2], (ScopeChannel{"TxD", 0xD6, 0x02, kScopeColors[8], 3}));
  // The refused name is dropped while the chosen kind stays, and the other channels are still
  // stored.
  EXPECT_EQ(channels[5].name, "");
  EXPECT_EQ(channels[5].kind, 1u);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "PZ3 is not a valid I/O port");
  EXPECT_TRUE(view.Chart()->GetTrace(0).legendShown);
  EXPECT_EQ(view.Chart()->GetTrace(2).legend, "TxD");
  EXPECT_FALSE(view.Chart()->GetTrace(1).legendShown);
  EXPECT_DOUBLE_EQ(view.Chart()->GetTrace(2).legendY, 0.22);
}

TEST_F(ScopeViewTest, Pictures) {
  Show();
  AttachTwoPins();
  SetPeriod(0);
  Toggle(600);
  Save("scope_analog_pan");

  view_->AnalogSwitch()->Click();
  Toggle(600);
  Save("scope_logic_pan");

  view_->PanSwitch()->Click();
  Toggle(700);
  Save("scope_logic_wrap");
  // The trace stops at 500 samples, one chart width, however long the pins keep toggling.
  EXPECT_EQ(doc_.Traces().Count(0), 500u);

  view_->AnalogSwitch()->Click();
  Toggle(650);
  Save("scope_analog_wrap");

  view_->Chart()->SetVerticalRange(-1.0, 6.5);
  emit view_->Chart()->Zoomed();
  Toggle(600);
  Save("scope_analog_zoomed");
  // The zoom was 7.5 high around 2.75. Both lose their fraction, giving 7 and 2.
  EXPECT_EQ(view_->RangeKnob()->Value(), 7.0);
  EXPECT_EQ(view_->OffsetKnob()->Value(), 2.0);
}

TEST_F(ScopeViewTest, FreezeKeepsThePicture) {
  Show();
  AttachTwoPins();
  Toggle(100);
  // At the default period of 10 us, 100 us give about 10 samples. The trace is far from its 500,
  // so its count would still grow if the scope were running.
  const std::uint32_t before = doc_.Traces().Count(0);
  view_->RunSwitch()->Click();
  Toggle(100);
  EXPECT_EQ(doc_.Traces().Count(0), before);
}

}  // namespace
