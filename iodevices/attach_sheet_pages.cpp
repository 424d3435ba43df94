// The pages of the attach sheet, one per device kind, each laid out on its record.
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "iodevices/attach_page_form.h"
#include "iodevices/attach_sheet.h"

namespace {

void BuildSwitchLike(AttachPageForm* f, SwitchPage& page, const QString& title,
                     const QString& kind) {
  f->Caption(0, 0, title, 6);
  f->Caption(1, 1, "Port");
  f->Caption(1, 2, "Label");
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    const int row = 2 + static_cast<int>(i);
    f->Caption(row, 0, QString("%1 %2").arg(kind).arg(i));
    f->Port(row, 1, page.pins[i], PortEditKind::Plain, 7);
    f->Text(row, 2, page.labels[i], 5);
    f->Check(row, 3, "Red", page.colors[i][0]);
    f->Check(row, 4, "Green", page.colors[i][1]);
    f->Check(row, 5, "Blue", page.colors[i][2]);
  }
  f->Radio(10, 1, {"Positive", "Negative"}, page.logic);
}

void BuildLcd(AttachPageForm* f, LcdPage& page) {
  f->Caption(0, 0, "Select Port Connections for LCD", 2);
  const char* roles[] = {".ddd point, d.dd point, dd.d point", "Most significant digit",
                         "Middle digit", "Least significant digit"};
  for (std::size_t i = 0; i < 4; ++i) {
    f->Caption(1 + static_cast<int>(i), 0, roles[i]);
    f->Port(1 + static_cast<int>(i), 1, page.ports[i], PortEditKind::Nibble2, 7);
  }
  f->Caption(5, 0, "Label");
  f->Text(5, 1, page.label, 12);
  f->Caption(6, 0, "Each port represents four contiguous pins, E.g., PA0 means PA3,PA2,PA1,PA0",
             2);
}

void BuildAnalog(AttachPageForm* f, AnalogPage& page) {
  f->Caption(0, 0, "Port for External");
  f->Port(0, 1, page.port, PortEditKind::Plain, 8);
  f->Caption(1, 0, "Signal Properties");
  f->Caption(2, 0, "Maximum (mV)");
  f->Unsigned(2, 1, page.maximum, 0, 5000);
  f->Caption(2, 2, "0 to 5000");
  f->Caption(3, 0, "Minimum (mV)");
  f->Unsigned(3, 1, page.minimum, 0, 5000);
  f->Caption(3, 2, "0 to 5000");
  f->Caption(4, 0, "Period (us)");
  f->Unsigned(4, 1, page.period, 1000, 5000000);
  f->Caption(4, 2, "1000 to 5000000");
  f->Caption(5, 0, "Added Noise");
  f->Caption(6, 0, "Amplitude (mV)");
  f->Unsigned(6, 1, page.noiseAmplitude, 0, 1000);
  f->Caption(6, 2, "0 to 1000");
  f->Caption(7, 0, "Period (us)");
  f->Unsigned(7, 1, page.noisePeriod, 500, 500000);
  f->Caption(7, 2, "500 to 500000");
  f->Caption(0, 3, "Signal Shape");
  f->Radio(1, 3, {"Horn", "Triangle", "Sine", "EKG", "Pressure", "Slide pot"}, page.shape);
}

void BuildCrt(AttachPageForm* f, CrtPage& page) {
  f->Caption(0, 0, "Select Port Connections for CRT", 3);
  f->Caption(1, 0, "Choose port pins which support SCI serial communications", 3);
  f->Caption(2, 0, "TxD");
  f->Port(2, 1, page.txd, PortEditKind::Plain, 7);
  f->Caption(3, 0, "RxD");
  f->Port(3, 1, page.rxd, PortEditKind::Plain, 7);
  f->Caption(4, 0, "Baud rate (bps)");
  f->Unsigned(4, 1, page.baud, 0, 500000);
  f->Caption(4, 2, "300 to 500000");
  f->Caption(5, 2, "0 means off");
  f->Radio(6, 0, {"ASCII", "Hex", "Decimal"}, page.displayMode, 0, true);
  f->Caption(6, 1, "typing sends the character's code, no echo", 2);
  f->Caption(7, 1, "an 8-bit number followed by Enter is sent, typing is echoed", 2);
  f->Caption(8, 1, "an 8-bit number followed by Enter is sent, typing is echoed", 2);
}

void BuildStepper(AttachPageForm* f, StepperPage& page) {
  f->Caption(0, 0, "Robot Interface", 2);
  const struct {
    const char* name;
    PinBinding* pin;
    PortEditKind kind;
  } ports[] = {
      {"Back bumper", &page.back, PortEditKind::Plain},
      {"Front bumper", &page.front, PortEditKind::Plain},
      {"Left rear stepper", &page.leftStepper, PortEditKind::Nibble2},
      {"Right rear stepper", &page.rightStepper, PortEditKind::Nibble2},
      {"Left slot", &page.leftSlot, PortEditKind::Plain},
      {"Right slot", &page.rightSlot, PortEditKind::Plain},
      {"Left track", &page.leftTrack, PortEditKind::Plain},
      {"Right track", &page.rightTrack, PortEditKind::Plain},
  };
  int row = 1;
  for (const auto& port : ports) {
    f->Caption(row, 0, port.name);
    f->Port(row++, 1, *port.pin, port.kind, 7);
  }
  f->CheckWord(row++, 1, "Analog", page.analog);
  f->Caption(0, 2, "Robot Type", 2);
  f->Radio(1, 2, {"No friction", "Friction", "3-D field with gravity"}, page.type);
  f->Caption(4, 2, "Dimensions", 2);
  f->Caption(5, 2, "Number of steps (36 to 200)");
  f->Unsigned(5, 3, page.steps, 36, 200);
  f->Caption(6, 2, "Max speed, rps (1 to 1000000)");
  f->Unsigned(6, 3, page.maxSpeed, 1, 1000000);
  f->Caption(7, 2, "Number of slots (2 to 50)");
  f->Unsigned(7, 3, page.slotCount, 2, 50);
  f->Caption(8, 2, "Tire Circumference (1 to 50)");
  f->Double(8, 3, page.tireCircumference, 1, 50);
  f->Caption(9, 2, "Car Wheelbase (2 to 10)");
  f->Double(9, 3, page.wheelbase, 2, 10);
  f->Caption(10, 2, "Car Length (5 to 20)");
  f->Double(10, 3, page.carLength, 5, 20);
  f->Caption(11, 2, "Arena Size (100 to 1024)");
  f->Unsigned(11, 3, page.arenaSize, 100, 1024);
  f->CheckWord(12, 3, "Wall bounce", page.wallBounce);
}

void BuildKeyboard(AttachPageForm* f, KeypadPage& page) {
  f->Caption(0, 0, "Attach a matrix scanned keyboard to the computer", 6);
  for (std::size_t r = 0; r < 4; ++r) {
    const int row = 1 + static_cast<int>(r);
    f->Caption(row, 0, QString("Row%1").arg(r));
    f->Port(row, 1, page.pins[r], PortEditKind::Plain, 7);
    for (std::size_t c = 0; c < 4; ++c)
      f->Text(row, 2 + static_cast<int>(c), page.labels[4 * r + c], 2)->setMaximumWidth(40);
  }
  for (std::size_t c = 0; c < 4; ++c) {
    f->Caption(5, 2 + static_cast<int>(c), QString("Column%1").arg(c));
    f->Port(6, 2 + static_cast<int>(c), page.pins[4 + c], PortEditKind::Plain, 7);
  }
  f->Caption(7, 0, "AND of the columns");
  f->Port(7, 1, page.pins[8], PortEditKind::Plain, 7);
  f->Caption(8, 0, "Bounce (us), 0 means none", 2);
  f->Unsigned(8, 2, page.bounceTime, 0, 5000);
}

void BuildDcMotor(AttachPageForm* f, DcMotorPage& page) {
  f->Caption(0, 0, "Actuator Output", 2);
  f->Caption(1, 0, "D/A port");
  f->Port(1, 1, page.actuator, PortEditKind::StartOfPort, 8);
  f->Caption(2, 0, "Number of bits (1 to 8 bits)");
  f->Unsigned(2, 1, page.dacBits, 1, 8);
  f->Caption(3, 0, "Tachometer Input", 2);
  f->Caption(4, 0, "A/D port");
  f->Port(4, 1, page.tachometer, PortEditKind::Plain, 8);
  f->Caption(5, 0, "Motor Parameters", 2);
  const struct {
    const char* name;
    double* value;
  } limits[] = {{"min p", &page.minPower},
                {"max p", &page.maxPower},
                {"min s", &page.minSpeed},
                {"max s", &page.maxSpeed}};
  int row = 6;
  for (const auto& limit : limits) {
    f->Caption(row, 0, limit.name);
    f->Double(row++, 1, *limit.value, -9.99, 9.99);
  }
  f->Caption(row, 0, "Gain (V/V)");
  f->AnyDouble(row++, 1, page.gain);
  f->Caption(row, 0, "Time constant, us (100 to 500000)");
  f->Unsigned(row++, 1, page.timeConstant, 100, 500000);
  f->Caption(0, 2, "Simulation Parameters", 2);
  f->Caption(1, 2, "Period, us (10 to 1000)");
  f->Unsigned(1, 3, page.simulationPeriod, 10, 1000);
  f->Caption(2, 2, "s(n)=ap(n)+bp(n-1)+cp(n-2)+ds(n-1)+es(n-2)", 2);
  double* coefficients[] = {&page.a, &page.b, &page.c, &page.d, &page.e};
  for (int i = 0; i < 5; ++i) {
    f->Caption(3 + i, 2, QString(QChar('a' + i)));
    f->AnyDouble(3 + i, 3, *coefficients[i]);
  }
  f->Radio(8, 2, {"Single Pole Model", "Linear System"}, page.model);
}

void BuildHd44780(AttachPageForm* f, Hd44780Page& page) {
  f->Caption(0, 0, "Select Port Connections for HD44780", 2);
  f->Caption(1, 0, "Label");
  f->Text(1, 1, page.label, 12);
  const struct {
    const char* name;
    PinBinding* pin;
    PortEditKind kind;
  } ports[] = {
      {"data: ms nibble", &page.dataMsNibble, PortEditKind::Nibble5},
      {"data: ls nibble", &page.dataLsNibble, PortEditKind::Nibble2},
      {"E", &page.enable, PortEditKind::Plain},
      {"RS", &page.registerSelect, PortEditKind::Plain},
      {"R/W", &page.readWrite, PortEditKind::Plain},
  };
  int row = 2;
  for (const auto& port : ports) {
    f->Caption(row, 0, port.name);
    f->Port(row++, 1, *port.pin, port.kind, 7);
  }
  f->Caption(row++, 0, "Use ms nibble for 4-bit interfaces.", 2);
  auto* sizes = new QComboBox(f);
  for (const char* size : kHd44780Sizes) sizes->addItem(size);
  f->Grid()->addWidget(sizes, row++, 0, 1, 2);
  f->OnLoad([sizes, &page] { sizes->setCurrentIndex(static_cast<int>(page.sizeIndex)); });
  QObject::connect(sizes, &QComboBox::currentIndexChanged, sizes, [&page](int index) {
    if (index >= 0) SelectHd44780Size(page, static_cast<std::uint32_t>(index));
  });
  f->Radio(row, 0,
           {"Busy never set", "Busy cleared after 20us/50us", "Busy cleared after 37us/1.54ms"},
           page.busyMode);
}

void BuildRemote(AttachPageForm* f, RemotePage& page) {
  f->Caption(0, 0, "IR remote, credit card, bar code", 4);
  f->Caption(1, 0, "Primary Port");
  f->NamePort(1, 1, page.primary, 7);
  f->Caption(2, 0, "Secondary Port");
  f->NamePort(2, 1, page.secondary, 7);
  f->Caption(3, 0, "Time period (us)");
  f->Unsigned(3, 1, page.period, 2, 30000);
  f->Caption(4, 0, "+/- variation (us)");
  f->Unsigned(4, 1, page.variation, 0, 30000);
  f->Caption(5, 0, "Keypad", 2);
  for (std::size_t k = 0; k < kKeyCount; ++k)
    f->Text(6 + static_cast<int>(k / 4), static_cast<int>(k % 4), page.labels[k], 2)
        ->setMaximumWidth(40);
  f->Radio(10, 0,
           {"0 to 25% acceleration", "5% acceleration", "Fixed time scale", "5% deceleration",
            "+25 to -25% variation"},
           page.timingMode, 1);
  f->Caption(0, 4, "Patterns");
  auto* patterns = new QPlainTextEdit(f);
  patterns->setMinimumWidth(280);
  patterns->setLineWrapMode(QPlainTextEdit::NoWrap);
  f->Grid()->addWidget(patterns, 1, 4, 14, 1);
  f->OnLoad([patterns, &page] { patterns->setPlainText(QString::fromStdString(page.patternText)); });
  f->OnStore([patterns, &page](QString&) {
    // The pattern lines keep their Windows line ends.
    page.patternText = patterns->toPlainText().replace("\n", "\r\n").toStdString();
    return true;
  });
}

}  // namespace

void BuildAttachPage(AttachPageForm* form, IoDeviceKind kind, SheetPages& pages) {
  switch (kind) {
    case IoDeviceKind::Switch:
      BuildSwitchLike(form, pages.switches, "Select Port Connections for Switches", "Switch");
      break;
    case IoDeviceKind::Led:
      BuildSwitchLike(form, pages.leds, "Select Port Connections for LED's", "LED");
      break;
    case IoDeviceKind::Terminal:
      BuildCrt(form, pages.crt);
      break;
    case IoDeviceKind::SevenSegment:
      BuildLcd(form, pages.lcd);
      break;
    case IoDeviceKind::AnalogSource:
      BuildAnalog(form, pages.analog);
      break;
    case IoDeviceKind::RobotCar:
      BuildStepper(form, pages.stepper);
      break;
    case IoDeviceKind::Hd44780:
      BuildHd44780(form, pages.hd44780);
      break;
    case IoDeviceKind::Keypad:
      BuildKeyboard(form, pages.keypad);
      break;
    case IoDeviceKind::DcMotor:
      BuildDcMotor(form, pages.motor);
      break;
    case IoDeviceKind::IrRemote:
      BuildRemote(form, pages.remote);
      break;
  }
}
