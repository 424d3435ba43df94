// The document windows after a change of family and when printing: the View Box follows the
// CPU family that Mode/Processor chose, the I/O and plot windows print through the system print
// dialog with Print Preview, and the New dialog. Pictures of each.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/murgo_app.h"
#include "app/register_sets.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_split_frame.h"
#include "iodevices/io_view.h"
#include "iodevices/pin_names.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/rich_edit_view.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/command_ids.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "platform/widgets/new_type_dialog.h"
#include "tests/app/support/app_fixture.h"

namespace {

using ViewBoxMap = std::map<std::string, std::string>;

// --- The View Box across a change of family -----------------------------------------------------

struct FamilyChangeCase {
  const char* name;
  // These are CPU family numbers, not part codes. The two can coincide: 8 is a family here, and it
  // is also the code of the MC68HC08AB32 further down, whereas 812 is a part of family 12.
  std::uint32_t from, to;
  ViewBoxMap before, after;
};

// One register that the new family lacks is enough to swap the whole register part of the list.
// From 12 to 5, {B, count} loses B and gains A, CC, X, NZC, PC and SP, while count stays. Without
// a foreign name nothing is filled up: {A, PC, $0800, count} stays at four entries from 12 to 8.
// Names that both families share keep their format, so X stays "H" in the first case, though the
// newly added H gets "h".
const FamilyChangeCase kFamilyChanges[] = {
    {"cpu12 registers to the 6808",
     12,
     8,
     {{"A", "h"}, {"CC", "h"}, {"B", "h"}, {"NZVC", "b4"}, {"X", "H"}, {"Y", "H"}, {"PC", "H"},
      {"SP", "H"}},
     {{"A", "h"}, {"CC", "h"}, {"X", "H"}, {"H", "h"}, {"VNZC", "b4"}, {"PC", "H"},
      {"SP", "H"}}},
    {"6808 registers to the cpu12",
     8,
     12,
     {{"A", ""}, {"CC", ""}, {"X", ""}, {"H", ""}, {"VNZC", "b4"}, {"PC", ""}, {"SP", ""}},
     {{"A", ""}, {"CC", ""}, {"X", ""}, {"B", ""}, {"NZVC", "b4"}, {"Y", ""}, {"PC", ""},
      {"SP", ""}}},
    {"6811 registers to the 6805",
     11,
     5,
     {{"A", "d"}, {"B", "d"}, {"Y", "D"}},
     {{"A", "d"}, {"CC", "d"}, {"X", "d"}, {"NZC", "b3"}, {"PC", "D"}, {"SP", "D"}}},
    // Names every family knows, memory and symbols stay as they are.
    {"nothing foreign",
     12,
     8,
     {{"A", "h"}, {"PC", "H"}, {"$0800", "h"}, {"count", "d"}},
     {{"A", "h"}, {"PC", "H"}, {"$0800", "h"}, {"count", "d"}}},
    {"a symbol beside a foreign register",
     12,
     5,
     {{"B", "h"}, {"count", "d"}},
     {{"A", ""}, {"CC", ""}, {"X", ""}, {"NZC", "b3"}, {"PC", ""}, {"SP", ""}, {"count", "d"}}},
    {"the same family", 12, 12, {{"B", "h"}}, {{"B", "h"}}},
};

class FamilyChange : public ::testing::TestWithParam<FamilyChangeCase> {};

// Runs the replacement rule on a plain map, without application or windows, so a failure here
// points to the rule itself and not to the form that displays it.
TEST_P(FamilyChange, ForeignRegistersGiveWayToTheNewFamilysSet) {
  const FamilyChangeCase& c = GetParam();
  ViewBoxMap viewBox = c.before;
  // The return value has to tell whether the map changed, so the expectation is derived from the
  // case: false for "nothing foreign" and "the same family", true for the other four.
  EXPECT_EQ(FollowFamilyChange(viewBox, c.from, c.to), c.before != c.after);
  EXPECT_EQ(viewBox, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, FamilyChange, ::testing::ValuesIn(kFamilyChanges),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, and the names must be unique within the suite.
                           // "6811 registers to the 6805" becomes "6811_registers_to_the_6805", so
                           // two cases must differ in more than their punctuation.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Fixture for tests on the running application. Modal dialogs block the code that opens them, so
// WithModal plants its check in the event loop beforehand and reports whether a dialog of the
// expected type was met.
class DocumentWindows : public AppFixture {
 protected:
  platform::MdiDocManager* Manager() { return app_->DocManager(); }
  CMainFrame* Frame() { return app_->MainFrame(); }
  // Runs the check on the modal dialog that the action opens, then closes it.
  template <class Dialog>
  bool WithModal(const std::function<void()>& action, const std::function<void(Dialog&)>& check) {
    bool seen = false;
    // The timer has to be set before the action, which does not return while its dialog is open;
    // the dialog's own event loop then fires it. The lambda holds this call's locals by reference,
    // so the action must stay in that loop until the check has run.
    QTimer::singleShot(200, [&] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      // The cast gives null when no modal dialog is up or it is of another type; seen then stays
      // false and the caller's EXPECT_TRUE reports it.
      if (!dialog) return;
      seen = true;
      check(*dialog);
      // Rejecting ends the dialog's loop, which lets action() return, and cancels the command, so
      // nothing is printed or created.
      dialog->reject();
    });
    action();
    return seen;
  }
};

TEST_F(DocumentWindows, ViewBoxRegistersFollowTheProcessorChoice) {
  Start();
  ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
  auto* form = dynamic_cast<CUCView*>(ActivateWindowOf(GetUCDoc()));
  ASSERT_NE(form, nullptr);
  form->OnRegisters();
  const auto notDefined = [form] {
    int count = 0;
    for (const std::string& line : form->Lines(ucform::kViewBoxList))
      if (line.find("not defined") != std::string::npos) ++count;
    return count;
  };
  // A match at position 0 with the "=" included compares the whole name: "H" finds a line starting
  // "H=" but not one of a longer name that starts with or contains H.
  const auto shows = [form](const std::string& name) {
    for (const std::string& line : form->Lines(ucform::kViewBoxList))
      if (line.rfind(name + "=", 0) == 0) return true;
    return false;
  };
  // B must be listed beforehand, or its absence after the change to family 8 would prove nothing.
  EXPECT_TRUE(shows("B"));
  app_->ApplyProcessorChoice(8, 125);  // the MC68HC08AB32
  ASSERT_EQ(GetCpuFamily(), 8u);
  Pump();
  EXPECT_EQ(notDefined(), 0);
  EXPECT_TRUE(shows("H"));
  EXPECT_TRUE(shows("VNZC"));
  EXPECT_FALSE(shows("B"));
  SavePicture(form, "view_box_after_6808_choice");
  // Going back to a CPU12 part checks the other direction on the same open form: VNZC has to give
  // way to NZVC, and Y has to return.
  app_->ApplyProcessorChoice(812, 125);
  Pump();
  EXPECT_EQ(notDefined(), 0);
  EXPECT_TRUE(shows("NZVC"));
  EXPECT_TRUE(shows("Y"));
  EXPECT_FALSE(shows("VNZC"));
  SavePicture(form, "view_box_after_cpu12_choice");
}

// --- LEDs on pins that become outputs -----------------------------------------------------------

struct LedPinCase {
  // One part with a pin to watch and a short program for it. The program is raw machine code
  // because instruction sets and register addresses differ between the parts.
  const char* name;
  std::uint32_t code;
  std::uint32_t ePeriodNs;
  const char* pin;
  std::uint32_t programAt;
  std::vector<std::uint8_t> program;  // writes 1 to the port, then makes the pin an output
};

const LedPinCase kLedPins[] = {
    {"MC68HC812A4 PT0", 812, 125, "PT0", 0x0800, {0x86, 0x01, 0x5A, 0xAE, 0x86, 0x01, 0x5A, 0xAF}},
    {"MC68HC711E9 PC0",
     711,
     500,
     "PC0",
     0x0100,
     {0x86, 0x01, 0xB7, 0x10, 0x03, 0x86, 0x01, 0xB7, 0x10, 0x07}},
    // PA7's direction is PACTL's DDRA7.
    {"MC68HC711E9 PA7",
     711,
     500,
     "PA7",
     0x0100,
     {0x86, 0x80, 0xB7, 0x10, 0x00, 0x86, 0x80, 0xB7, 0x10, 0x26}},
    {"MC9S12C32 PT0",
     612,
     250,
     "PT0",
     0x3800,
     {0x86, 0x01, 0x7A, 0x02, 0x40, 0x86, 0x01, 0x7A, 0x02, 0x42}},
    {"MC68HC08AB32 PA0", 8, 125, "PA0", 0x0100, {0xA6, 0x01, 0xB7, 0x00, 0xA6, 0x01, 0xB7, 0x04}},
    {"MC68HC705J1A PA0", 705, 500, "PA0", 0x00C0, {0xA6, 0x01, 0xB7, 0x00, 0xA6, 0x01, 0xB7, 0x04}},
};

// An LED on an input pin shows "z"; once the program makes the pin an output the LED shows the
// level the port drives, at that step, as a whole redraw would show it.
TEST_F(DocumentWindows, AnLedShowsItsLevelWhenItsPinBecomesAnOutputInEveryFamily) {
  Start();
  ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
  for (const LedPinCase& c : kLedPins) {
    SCOPED_TRACE(c.name);
    // The part is chosen before the pin is resolved, since the address and mask behind a name such
    // as PT0 depend on the part.
    app_->ApplyProcessorChoice(c.code, c.ePeriodNs);
    auto* io = dynamic_cast<CIODoc*>(Manager()->NewDocument(kIdrIoType));
    ASSERT_NE(io, nullptr);
    // A reference into the document's own devices, so the view draws what is set here; it must not
    // be used after CloseDocument at the end of the pass.
    LedSlot& led = io->Devices.leds[0];
    led.pin.name = c.pin;
    ASSERT_TRUE(ResolvePinName(led.pin.name, led.pin.address, led.pin.mask));
    led.color = 0x0000FF;
    auto* frame = dynamic_cast<CIOSplitFrame*>(ActivateWindowOf(io));
    ASSERT_NE(frame, nullptr);
    frame->resize(400, 300);
    Pump();
    for (std::size_t i = 0; i < c.program.size(); ++i)
      StoreRam(c.programAt + static_cast<std::uint32_t>(i), c.program[i]);  // as a load does
    PokeByte(led.pin.address, 0);  // the input pin reads low
    io->UpdateAllViews(nullptr);
    SetRegPC(c.programAt);
    SetProgramReady();  // as an assembly leaves it
    // copy() makes a deep copy, so the picture from before the program cannot change with later
    // drawing.
    const QImage input = frame->Pane(0, 0)->Picture().copy();
    // Step (F10) four times, as the user does.
    for (int step = 0; step < 4; ++step) ASSERT_TRUE(Execute(cmd::kStep));
    Pump();
    // Four steps must cover the program exactly: the first case starts at $0800 with 8 bytes and
    // has to end at $0808. A wrong step count or a stopped run shows here, with the log's text,
    // before the pictures are judged.
    EXPECT_EQ(GetRegPC(), c.programAt + c.program.size()) << GetLogView()->GetText();
    const QImage output = frame->Pane(0, 0)->Picture().copy();
    // No UpdateAllViews is called between the steps and this picture, so the change must come from
    // the stepping itself. The full redraw that follows must then give the same image.
    EXPECT_NE(output, input);
    io->UpdateAllViews(nullptr);
    EXPECT_EQ(output, frame->Pane(0, 0)->Picture());
    // Starting from 0 makes the check fail if the peek stores nothing. Comparing with the mask,
    // not with 1, lets the same line serve pins on other bits, such as PA7.
    std::uint8_t level = 0;
    PeekByte(led.pin.address, level);
    EXPECT_EQ(level & led.pin.mask, led.pin.mask);
    Manager()->CloseDocument(io);
  }
}

// --- Printing the I/O and plot windows ----------------------------------------------------------

TEST_F(DocumentWindows, IoAndPlotWindowsPrintThroughThePrintDialog) {
  Start();
  struct {
    unsigned type;
    const char* name;
  } windows[] = {{kIdrIoType, "io"}, {kIdrPlotType, "plot"}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    platform::Document* doc = Manager()->NewDocument(w.type);
    ASSERT_NE(doc, nullptr);
    ActivateWindowOf(doc);
    for (unsigned id : {cmd::kFilePrint, cmd::kFilePrintPreview, cmd::kFilePrintSetup})
      EXPECT_TRUE(Query(id).IsEnabled()) << id;
    // Page Setup stays disabled for these windows although the three print commands are enabled.
    EXPECT_FALSE(Query(cmd::kPageSetup).IsEnabled());
    EXPECT_TRUE(WithModal<QPrintDialog>([this] { Execute(cmd::kFilePrint); },
                                        [&](QPrintDialog& dialog) {
                                          SavePicture(&dialog, std::string("print_dialog_") +
                                                                   w.name);
                                        }));
    EXPECT_TRUE(WithModal<QPrintPreviewDialog>(
        [this] { Execute(cmd::kFilePrintPreview); },
        [&](QPrintPreviewDialog& dialog) {
          dialog.resize(800, 700);
          // Events are processed after the resize so that the preview can lay itself out at the
          // new size before its picture is taken.
          Pump(50);
          SavePicture(&dialog, std::string("print_preview_") + w.name);
        }));
  }
}

// --- The New dialog -----------------------------------------------------------------------------

TEST_F(DocumentWindows, NewDialogListsTheTypesWholeWithThePicture) {
  Start();
  // Filled while the first dialog is open and used again below to find the row of "Program" in the
  // second one, which relies on both listing the types in the same order.
  QStringList names;
  EXPECT_TRUE(WithModal<platform::NewTypeDialog>(
      [this] { Execute(cmd::kFileNew); },
      [&](platform::NewTypeDialog& dialog) {
        for (int i = 0; i < dialog.List()->count(); ++i) names << dialog.List()->item(i)->text();
        // Every line in sight without scrolling, and the dialog as large as its frames ask.
        EXPECT_GE(dialog.List()->viewport()->height(),
                  dialog.List()->sizeHintForRow(0) * dialog.List()->count());
        EXPECT_GE(dialog.height(), dialog.sizeHint().height());
        EXPECT_GE(dialog.width(), dialog.sizeHint().width());
        SavePicture(&dialog, "new_dialog");
      }));
  EXPECT_TRUE(names.contains("Program"));
  // Choosing a line and OK makes a document of that type.
  const std::size_t before = Manager()->Documents().size();
  // WithModal does not fit here because it rejects the dialog; this one has to be accepted for a
  // document to be made.
  QTimer::singleShot(200, [&] {
    auto* dialog = qobject_cast<platform::NewTypeDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->List()->setCurrentRow(static_cast<int>(names.indexOf("Program")));
    dialog->accept();
  });
  Execute(cmd::kFileNew);
  EXPECT_EQ(Manager()->Documents().size(), before + 1);
}

}  // namespace
