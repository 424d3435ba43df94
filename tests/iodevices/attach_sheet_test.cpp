/*
 * Drives the attach sheet as a user would, from the menu command through the typed text to the
 * stored settings. A runner installed by the test receives the sheet in place of a modal dialog,
 * edits or photographs it, and returns whether OK was pressed; the document then applies the pages
 * or leaves itself alone. Some tests build the sheet directly on a set of pages to look at its
 * range checks and radio buttons. Message boxes are captured, so a refused number can be checked
 * without anyone closing a box.
 */
#include "iodevices/attach_sheet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/attach_page_form.h"
#include "iodevices/io_doc.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/message_box.h"
#include "tests/iodevices/support/fake_computer.h"

namespace {


class AttachSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    RegisterUCDoc(&computer_);
  }
  void TearDown() override {
    // The runners are lambdas that capture locals of the test by reference. Those locals are gone
    // by now, so a runner left installed would reach into dead variables.
    SetAttachSheetRunner(nullptr);
    UnregisterUCDoc(&computer_);
  }
  // The tests pick boxes by their position in this list, so adding or reordering edits on a page
  // shifts the indices they use.
  static std::vector<QLineEdit*> Edits(AttachSheet& sheet, IoDeviceKind kind) {
    QList<QLineEdit*> all = sheet.Page(kind)->findChildren<QLineEdit*>();
    return {all.begin(), all.end()};
  }
  FakeComputer computer_;
  platform::CapturedMessageBoxes boxes_;
};

TEST_F(AttachSheetTest, EachCommandPutsItsPageFirstUnderTheFamilysTitle) {
  CIODoc doc;
  std::vector<std::string> firsts;
  std::vector<std::string> analogOrder;
  std::string title;
  SetAttachSheetRunner([&](AttachSheet& sheet) {
    firsts.push_back(sheet.TabCaptions().front());
    // The chosen page comes first by rotating the fixed order, not by pulling it out: the pages
    // behind Analog follow it, then Switch, LED, CRT and LCD wrap round to the end.
    if (firsts.back() == "Analog") analogOrder = sheet.TabCaptions();
    title = sheet.windowTitle().toStdString();
    // False stands for Cancel, which is why the document must still be unmodified after ten
    // sheets.
    return false;
  });
  // The IO menu's device commands, in the menu's order.
  for (const IoDeviceKind kind :
       {IoDeviceKind::Switch, IoDeviceKind::Led, IoDeviceKind::SevenSegment,
        IoDeviceKind::AnalogSource, IoDeviceKind::Terminal, IoDeviceKind::RobotCar,
        IoDeviceKind::Keypad, IoDeviceKind::DcMotor, IoDeviceKind::Hd44780,
        IoDeviceKind::IrRemote}) {
    const unsigned command = DescriptorOf(kind).command;
    EXPECT_TRUE(
        platform::RouteUpdate(std::array<platform::CommandTarget*, 1>{&doc}, command).IsEnabled());
    EXPECT_TRUE(doc.OnCommand(command));
  }
  EXPECT_EQ(firsts, (std::vector<std::string>{"Switch", "LED", "LCD", "Analog", "CRT",
                                               "Stepper Motor Robot", "Keyboard", "DC motor",
                                               "HD44780", "Remote"}));
  EXPECT_EQ(analogOrder, (std::vector<std::string>{"Analog", "Stepper Motor Robot", "HD44780",
                                                    "Keyboard", "DC motor", "Remote", "Switch",
                                                    "LED", "CRT", "LCD"}));
  EXPECT_EQ(title, "Attach I/O devices to the 6812");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(AttachSheetTitle(5), "Attach I/O devices to the 6805");
  EXPECT_EQ(AttachSheetTitle(8), "Attach I/O devices to the 6808");
  EXPECT_EQ(AttachSheetTitle(11), "Attach I/O devices to the 6811");
}

TEST_F(AttachSheetTest, CommandsNeedAMicrocomputerAndTheSimulator) {
  CIODoc doc;
  const auto enabled = [&] {
    return platform::RouteUpdate(std::array<platform::CommandTarget*, 1>{&doc},
                                 DescriptorOf(IoDeviceKind::Switch).command)
        .IsEnabled();
  };
  EXPECT_TRUE(enabled());
  SetReal9S12Mode(1);
  EXPECT_FALSE(enabled());
  // The mode goes back to 0 before the computer is removed, so that the last check can fail for
  // one reason only.
  SetReal9S12Mode(0);
  UnregisterUCDoc(&computer_);
  EXPECT_FALSE(enabled());
}

TEST_F(AttachSheetTest, OkAppliesWhatWasTyped) {
  CIODoc doc;
  SetAttachSheetRunner([&](AttachSheet& sheet) {
    QLineEdit* port = Edits(sheet, IoDeviceKind::Switch).front();
    port->setText("pt3 more");
    // setText does not emit textEdited, which Qt keeps for typing, so the test sends it by hand.
    // The box answers by cutting the text to the pin name and putting it in capitals.
    emit port->textEdited(port->text());
    EXPECT_EQ(port->text(), "PT3");
    sheet.accept();
    return sheet.result() == QDialog::Accepted;
  });
  doc.OnIoDevice(DescriptorOf(IoDeviceKind::Switch).command);
  EXPECT_EQ(doc.Devices.switches[0].pin, (PinBinding{"PT3", 0xAE, 0x08}));
  EXPECT_EQ(computer_.resets, 1);
}

// A nibble's box stores the nibble it chose; a box emptied after a name resolved connects
// nothing and leaves the pin as it was.
TEST_F(AttachSheetTest, NibbleBoxesAndEmptiedBoxes) {
  CIODoc doc;
  SetAttachSheetRunner([&](AttachSheet& sheet) {
    // Box 1 belongs to ports[1]. Bit 5 lies in the upper nibble, bits 4 to 7, so the box shows its
    // lowest pin, PT4, and stores mask 0xF0.
    QLineEdit* digit = Edits(sheet, IoDeviceKind::SevenSegment)[1];
    digit->setText("pt5");
    emit digit->textEdited(digit->text());
    EXPECT_EQ(digit->text(), "PT4");
    // On this page box 0 is the port of switch 0 and box 2 that of switch 1, hence switches[1] in
    // the check below.
    QLineEdit* port = Edits(sheet, IoDeviceKind::Switch)[2];
    port->setText("pt3");
    emit port->textEdited(port->text());
    port->setText("");
    emit port->textEdited(port->text());
    sheet.accept();
    return sheet.result() == QDialog::Accepted;
  });
  doc.OnIoDevice(DescriptorOf(IoDeviceKind::SevenSegment).command);
  EXPECT_EQ(doc.Devices.display.ports[1], (PinBinding{"PT4", 0xAE, 0xF0}));
  EXPECT_EQ(doc.Devices.switches[1].pin, PinBinding{});
}

TEST_F(AttachSheetTest, NumbersOutOfRangeKeepTheSheetOpen) {
  CIODoc doc;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  AttachSheet sheet(pages, IoDeviceKind::AnalogSource);
  QLineEdit* maximum = Edits(sheet, IoDeviceKind::AnalogSource)[1];
  maximum->setText("6000");
  sheet.accept();
  EXPECT_NE(sheet.result(), QDialog::Accepted);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, "Please enter an integer between 0 and 5000.");
  // The first box gets a legal value before the next one is spoilt, so the second refusal can come
  // only from the gain.
  maximum->setText("4000");
  QLineEdit* gain = Edits(sheet, IoDeviceKind::DcMotor)[7];
  // Conversion to double commonly takes "nan" as a value, so it has to be turned away explicitly;
  // a sign and an exponent, as in -1e6, are fine.
  gain->setText("nan");
  sheet.accept();
  EXPECT_NE(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(boxes_.shown.back().text, "Please enter a number.");
  gain->setText("-1e6");
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(pages.devices.analog.maximum, 4000u);
  EXPECT_EQ(pages.devices.motor.gain, -1e6);
}

TEST_F(AttachSheetTest, RadioValuesOutOfRange) {
  CIODoc doc;
  doc.Devices.lcd.busyMode = 3;
  doc.Devices.lcd.label = "Text";
  doc.Devices.crt.displayMode = 7;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  // Set on the page itself, so that the sheet meets the 7 whatever loading made of the document's
  // value. It must fall back to the first button instead of leaving none checked.
  pages.devices.crt.displayMode = 7;
  AttachSheet sheet(pages, IoDeviceKind::Hd44780);
  for (QLineEdit* edit : Edits(sheet, IoDeviceKind::Hd44780)) EXPECT_TRUE(edit->text().isEmpty());
  const QList<QRadioButton*> modes =
      sheet.Page(IoDeviceKind::Terminal)->findChildren<QRadioButton*>();
  ASSERT_EQ(modes.size(), 3);
  EXPECT_TRUE(modes[0]->isChecked());
  EXPECT_EQ(modes[0]->text(), "ASCII");
}

TEST_F(AttachSheetTest, PicturesOfTheTenPages) {
  CIODoc doc;
  doc.Devices.switches[0].pin = {"PT0", 0xAE, 1};
  doc.Devices.switches[0].label = "run";
  doc.Devices.switches[0].color = 0x0000FF;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  AttachSheet sheet(pages, IoDeviceKind::Switch);
  // This sheet is built directly and not by a menu command, so the test supplies the title for the
  // pictures.
  sheet.setWindowTitle(QString::fromStdString(AttachSheetTitle(GetCpuFamily())));
  sheet.show();
  for (std::size_t i = 0; i < kIoSheetOrder.size(); ++i) {
    sheet.ShowPage(kIoSheetOrder[i]);
    const QString name = QString("attach_page_%1.png").arg(i);
    ASSERT_TRUE(sheet.grab().save(QDir::current().absoluteFilePath(name)));
  }
}

// The sheet as the IO menu opens it, for a few devices, with settings from a document.
TEST_F(AttachSheetTest, PicturesThroughTheIoMenu) {
  CIODoc doc;
  doc.Devices.leds[1].pin = {"PT1", 0xAE, 2};
  doc.Devices.leds[1].label = "on";
  doc.Devices.leds[1].color = 0x00FF00;
  doc.Devices.ledLogic = 1;
  doc.Devices.analog.name = "PAD2";
  doc.Devices.analog.maximum = 4000;
  doc.Devices.analog.shape = 2;
  doc.Devices.lcd.label = "Text";
  doc.Devices.lcd.enable.name = "PT2";
  doc.Devices.lcd.busyMode = 2;
  doc.Devices.robot.steps = 48;
  doc.Devices.robot.frontSensor.name = "PP1";
  int shown = 0;
  SetAttachSheetRunner([&](AttachSheet& sheet) {
    sheet.show();
    const QString name = QString("io_menu_%1.png").arg(shown++);
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
    // returns a bool.
    EXPECT_TRUE(sheet.grab().save(QDir::current().absoluteFilePath(name)));
    return false;
  });
  for (const unsigned command :
       {DescriptorOf(IoDeviceKind::Led).command, DescriptorOf(IoDeviceKind::AnalogSource).command,
        DescriptorOf(IoDeviceKind::Hd44780).command, DescriptorOf(IoDeviceKind::RobotCar).command})
    EXPECT_TRUE(doc.OnCommand(command));
  EXPECT_EQ(shown, 4);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
