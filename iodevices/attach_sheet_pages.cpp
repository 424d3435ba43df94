// The pages of the attach sheet, one per device kind, each laid out on its slot in the sheet's
// draft.
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "iodevices/attach_page_form.h"
#include "iodevices/attach_sheet.h"

namespace {

// Serves both switches and LEDs, which share the slot type; only the texts and the references
// differ. The units take rows 2 and up and the radio buttons start at row 10, so the layout has
// room for eight units at most.
void BuildSwitchLike(AttachPageForm* f, std::array<SwitchSlot, kSwitchCount>& units,
                     std::uint32_t& logic, const QString& title, const QString& kind) {
  f->Caption(0, 0, title, 6);
  f->Caption(1, 1, "Port");
  f->Caption(1, 2, "Label");
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    const int row = 2 + static_cast<int>(i);
    f->Caption(row, 0, QString("%1 %2").arg(kind).arg(i));
    f->Port(row, 1, units[i].pin.name, PortEditKind::Plain, 7);
    f->Text(row, 2, units[i].label, 5);
    f->ColorChecks(row, 3, units[i].color);
  }
  f->Radio(10, 1, {"Positive", "Negative"}, logic);
}

void BuildLcd(AttachPageForm* f, SevenSegmentSlot& display) {
  f->Caption(0, 0, "Select Port Connections for LCD", 2);
  const char* roles[] = {".ddd point, d.dd point, dd.d point", "Most significant digit",
                         "Middle digit", "Least significant digit"};
  // The order of the texts is the order of display.ports: index 0 drives the decimal points, and 1
  // to 3 the digits from most to least significant. Entry i stands in row 1 + i, below the title.
  for (std::size_t i = 0; i < 4; ++i) {
    f->Caption(1 + static_cast<int>(i), 0, roles[i]);
    f->NibblePort(1 + static_cast<int>(i), 1, display.ports[i], 7);
  }
  f->Caption(5, 0, "Label");
  f->Text(5, 1, display.label, 12);
  f->Caption(6, 0, "Each port represents four contiguous pins, E.g., PA0 means PA3,PA2,PA1,PA0",
             2);
}

// Columns 0 to 2 hold name, box and permitted range; column 3 holds the shapes. The range texts
// are written by hand beside the limits given to Unsigned, so a changed limit needs its caption
// changed too.
void BuildAnalog(AttachPageForm* f, AnalogSourceSlot& analog) {
  f->Caption(0, 0, "Port for External");
  f->Port(0, 1, analog.name, PortEditKind::Plain, 8);
  f->Caption(1, 0, "Signal Properties");
  f->Caption(2, 0, "Maximum (mV)");
  f->Unsigned(2, 1, analog.maximum, 0, 5000);
  f->Caption(2, 2, "0 to 5000");
  f->Caption(3, 0, "Minimum (mV)");
  f->Unsigned(3, 1, analog.minimum, 0, 5000);
  f->Caption(3, 2, "0 to 5000");
  f->Caption(4, 0, "Period (us)");
  f->Unsigned(4, 1, analog.period, 1000, 5000000);
  f->Caption(4, 2, "1000 to 5000000");
  f->Caption(5, 0, "Added Noise");
  f->Caption(6, 0, "Amplitude (mV)");
  f->Unsigned(6, 1, analog.noiseAmplitude, 0, 1000);
  f->Caption(6, 2, "0 to 1000");
  f->Caption(7, 0, "Period (us)");
  f->Unsigned(7, 1, analog.noisePeriod, 500, 500000);
  f->Caption(7, 2, "500 to 500000");
  f->Caption(0, 3, "Signal Shape");
  // The order of the labels is the stored value. "Slide pot" is the sixth, so it is stored as 5,
  // the number the analog source model compares the shape with to draw a pot; a new shape
  // therefore belongs at the end.
  f->Radio(1, 3, {"Horn", "Triangle", "Sine", "EKG", "Pressure", "Slide pot"}, analog.shape);
}

void BuildCrt(AttachPageForm* f, CrtSlot& crt) {
  f->Caption(0, 0, "Select Port Connections for CRT", 3);
  f->Caption(1, 0, "Choose port pins which support SCI serial communications", 3);
  f->Caption(2, 0, "TxD");
  f->Port(2, 1, crt.txdName, PortEditKind::Plain, 7);
  f->Caption(3, 0, "RxD");
  f->Port(3, 1, crt.rxdName, PortEditKind::Plain, 7);
  f->Caption(4, 0, "Baud rate (bps)");
  f->Unsigned(4, 1, crt.baud, 0, 500000);
  f->Caption(4, 2, "300 to 500000");
  f->Caption(5, 2, "0 means off");
  // The captions in column 1 of rows 6, 7 and 8 explain these three modes in the same order, so
  // reordering the labels means reordering those texts.
  f->Radio(6, 0, {"ASCII", "Hex", "Decimal"}, crt.displayMode, 0, true);
  f->Caption(6, 1, "typing sends the character's code, no echo", 2);
  f->Caption(7, 1, "an 8-bit number followed by Enter is sent, typing is echoed", 2);
  f->Caption(8, 1, "an 8-bit number followed by Enter is sent, typing is echoed", 2);
}

// Two independent halves share the grid: pins in columns 0 and 1, the robot's type and dimensions
// in columns 2 and 3. A row added on one side does not move the other.
void BuildStepper(AttachPageForm* f, RobotCarSlot& car) {
  f->Caption(0, 0, "Robot Interface", 2);
  // The steppers' boxes choose their nibble.
  const struct {
    const char* name;
    // Points into the caller's slot, so the table itself may go away on return while the boxes
    // stay bound to the slot's fields.
    PinBinding* pin;
    bool nibble;
  } ports[] = {
      {"Back bumper", &car.backSensor, false},
      {"Front bumper", &car.frontSensor, false},
      {"Left rear stepper", &car.leftStepper, true},
      {"Right rear stepper", &car.rightStepper, true},
      {"Left slot", &car.leftSlotSensor, false},
      {"Right slot", &car.rightSlotSensor, false},
      {"Left track", &car.leftTrackSensor, false},
      {"Right track", &car.rightTrackSensor, false},
  };
  int row = 1;
  // The caption uses row as it is and the box advances it, so both land on one line. The eight
  // ports fill rows 1 to 8.
  for (const auto& port : ports) {
    f->Caption(row, 0, port.name);
    if (port.nibble)
      f->NibblePort(row++, 1, *port.pin, 7);
    else
      f->Port(row++, 1, port.pin->name, PortEditKind::Plain, 7);
  }
  // row is 9 here, just below the last port.
  f->CheckWord(row++, 1, "Analog", car.analog);
  f->Caption(0, 2, "Robot Type", 2);
  f->Radio(1, 2, {"No friction", "Friction", "3-D field with gravity"}, car.type);
  f->Caption(4, 2, "Dimensions", 2);
  f->Caption(5, 2, "Number of steps (36 to 200)");
  f->Unsigned(5, 3, car.steps, 36, 200);
  f->Caption(6, 2, "Max speed, rps (1 to 1000000)");
  f->Unsigned(6, 3, car.maxSpeed, 1, 1000000);
  f->Caption(7, 2, "Number of slots (2 to 50)");
  f->Unsigned(7, 3, car.slotCount, 2, 50);
  f->Caption(8, 2, "Tire Circumference (1 to 50)");
  // The circumference, wheelbase and length take fractions, unlike the counts and the arena size,
  // which are whole numbers.
  f->Double(8, 3, car.tireCircumference, 1, 50);
  f->Caption(9, 2, "Car Wheelbase (2 to 10)");
  f->Double(9, 3, car.wheelbase, 2, 10);
  f->Caption(10, 2, "Car Length (5 to 20)");
  f->Double(10, 3, car.carLength, 5, 20);
  f->Caption(11, 2, "Arena Size (100 to 1024)");
  f->Unsigned(11, 3, car.arenaSize, 100, 1024);
  f->CheckWord(12, 3, "Wall bounce", car.wallBounce);
}

// pad.pins holds nine bindings in a fixed layout: 0 to 3 are the rows, 4 to 7 the columns and 8
// the AND of the columns. The bounce time comes as its own parameter because it lives in
// SheetPages and not in the keypad's slot.
void BuildKeyboard(AttachPageForm* f, KeypadSlot& pad, std::uint32_t& bounceTime) {
  f->Caption(0, 0, "Attach a matrix scanned keyboard to the computer", 6);
  for (std::size_t r = 0; r < 4; ++r) {
    const int row = 1 + static_cast<int>(r);
    f->Caption(row, 0, QString("Row%1").arg(r));
    f->Port(row, 1, pad.pins[r].name, PortEditKind::Plain, 7);
    // The labels are stored row by row: the key in row 2, column 1 is keyLabels[4 * 2 + 1], entry
    // 9, and appears in grid row 3, column 3.
    for (std::size_t c = 0; c < 4; ++c)
      f->Text(row, 2 + static_cast<int>(c), pad.keyLabels[4 * r + c], 2)->setMaximumWidth(40);
  }
  for (std::size_t c = 0; c < 4; ++c) {
    f->Caption(5, 2 + static_cast<int>(c), QString("Column%1").arg(c));
    // Each column's pin stands under its keys, in the same grid column as the labels above; column
    // 3 is pins[7] in grid column 5.
    f->Port(6, 2 + static_cast<int>(c), pad.pins[4 + c].name, PortEditKind::Plain, 7);
  }
  f->Caption(7, 0, "AND of the columns");
  f->Port(7, 1, pad.pins[8].name, PortEditKind::Plain, 7);
  f->Caption(8, 0, "Bounce (us), 0 means none", 2);
  f->Unsigned(8, 2, bounceTime, 0, 5000);
}

void BuildDcMotor(AttachPageForm* f, DcMotorSlot& motor) {
  f->Caption(0, 0, "Actuator Output", 2);
  f->Caption(1, 0, "D/A port");
  // Only the address of this port matters later: DcMotorModel::StorePage resolves the name and
  // drops the mask.
  f->Port(1, 1, motor.actuatorName, PortEditKind::StartOfPort, 8);
  f->Caption(2, 0, "Number of bits (1 to 8 bits)");
  f->Unsigned(2, 1, motor.dacBits, 1, 8);
  f->Caption(3, 0, "Tachometer Input", 2);
  f->Caption(4, 0, "A/D port");
  f->Port(4, 1, motor.tachometerName, PortEditKind::Plain, 8);
  f->Caption(5, 0, "Motor Parameters", 2);
  const struct {
    const char* name;
    double* value;
  } limits[] = {{"min p", &motor.minPower},
                {"max p", &motor.maxPower},
                {"min s", &motor.minSpeed},
                {"max s", &motor.maxSpeed}};
  int row = 6;
  // Each limit is held to its own range here. That a minimum lies below its maximum is checked in
  // DcMotorModel::StorePage, once all the values are in the draft.
  for (const auto& limit : limits) {
    f->Caption(row, 0, limit.name);
    f->Double(row++, 1, *limit.value, -9.99, 9.99);
  }
  f->Caption(row, 0, "Gain (V/V)");
  f->AnyDouble(row++, 1, motor.gain);
  f->Caption(row, 0, "Time constant, us (100 to 500000)");
  // With the period's lower limit of 10, this lower limit keeps tau + period at 110 or more for
  // values entered here, so RecomputeSinglePole has a divisor above zero.
  f->Unsigned(row++, 1, motor.timeConstant, 100, 500000);
  f->Caption(0, 2, "Simulation Parameters", 2);
  f->Caption(1, 2, "Period, us (10 to 1000)");
  f->Unsigned(1, 3, motor.simulationPeriod, 10, 1000);
  f->Caption(2, 2, "s(n)=ap(n)+bp(n-1)+cp(n-2)+ds(n-1)+es(n-2)", 2);
  // The order must follow the letters, because the loop derives each caption from the index: i = 2
  // gives the caption "c" and the field motor.c, in row 5.
  double* coefficients[] = {&motor.a, &motor.b, &motor.c, &motor.d, &motor.e};
  for (int i = 0; i < 5; ++i) {
    f->Caption(3 + i, 2, QString(QChar('a' + i)));
    // These values last only for the linear system. With the single pole model,
    // RecomputeSinglePole derives a and d from gain, time constant and period and sets b, c and e
    // to 0.
    f->AnyDouble(3 + i, 3, *coefficients[i]);
  }
  // "Single Pole Model" has to stay first, since the motor model tests for it as model == 0.
  f->Radio(8, 2, {"Single Pole Model", "Linear System"}, motor.model);
}

// Rows are counted on from 2: five pins in rows 2 to 6, the hint in 7, the size box in 8 and the
// busy modes in 9. An added pin shifts everything below it.
void BuildHd44780(AttachPageForm* f, Hd44780Slot& lcd) {
  f->Caption(0, 0, "Select Port Connections for HD44780", 2);
  f->Caption(1, 0, "Label");
  f->Text(1, 1, lcd.label, 12);
  const struct {
    const char* name;
    PinBinding* pin;
    PortEditKind kind;
  } ports[] = {
      {"data: ms nibble", &lcd.dataMsNibble, PortEditKind::Nibble5},
      {"data: ls nibble", &lcd.dataLsNibble, PortEditKind::Nibble2},
      {"E", &lcd.enable, PortEditKind::Plain},
      {"RS", &lcd.registerSelect, PortEditKind::Plain},
      {"R/W", &lcd.readWrite, PortEditKind::Plain},
  };
  int row = 2;
  for (const auto& port : ports) {
    f->Caption(row, 0, port.name);
    f->Port(row++, 1, port.pin->name, port.kind, 7);
  }
  f->Caption(row++, 0, "Use ms nibble for 4-bit interfaces.", 2);
  auto* sizes = new QComboBox(f);
  // The position in the box is passed to SelectHd44780Size as an index, so kHd44780Sizes must list
  // the sizes in the same order as kSizeRows.
  for (const char* size : kHd44780Sizes) sizes->addItem(size);
  f->Grid()->addWidget(sizes, row++, 0, 1, 2);
  // The box sets the glyph size, characters and lines as it changes.
  f->OnLoad([sizes, &lcd] { sizes->setCurrentIndex(static_cast<int>(lcd.sizeIndex)); });
  // The draft changes as soon as an entry is picked, not at OK, which is why the box has no store
  // handler. Qt reports -1 when nothing is selected; the test keeps that from turning into a huge
  // unsigned index.
  QObject::connect(sizes, &QComboBox::currentIndexChanged, sizes, [&lcd](int index) {
    if (index >= 0) SelectHd44780Size(lcd, static_cast<std::uint32_t>(index));
  });
  f->Radio(row, 0,
           {"Busy never set", "Busy cleared after 20us/50us", "Busy cleared after 37us/1.54ms"},
           lcd.busyMode);
}

void BuildRemote(AttachPageForm* f, IrRemoteSlot& ir) {
  f->Caption(0, 0, "IR remote, credit card, bar code", 4);
  f->Caption(1, 0, "Primary Port");
  f->Port(1, 1, ir.primary.name, PortEditKind::ResolveOnly, 7);
  f->Caption(2, 0, "Secondary Port");
  f->Port(2, 1, ir.secondary.name, PortEditKind::ResolveOnly, 7);
  f->Caption(3, 0, "Time period (us)");
  f->Unsigned(3, 1, ir.period, 2, 30000);
  f->Caption(4, 0, "+/- variation (us)");
  f->Unsigned(4, 1, ir.variation, 0, 30000);
  f->Caption(5, 0, "Keypad", 2);
  // Keys run left to right, four to a row: k = 13 goes to row 6 + 3 = 9, column 1. The timing
  // buttons start at row 10, so there is room for 16 keys.
  for (std::size_t k = 0; k < kKeyCount; ++k)
    f->Text(6 + static_cast<int>(k / 4), static_cast<int>(k % 4), ir.keyLabels[k], 2)
        ->setMaximumWidth(40);
  f->Radio(10, 0,
           {"0 to 25% acceleration", "5% acceleration", "Fixed time scale", "5% deceleration",
            "+25 to -25% variation"},
           ir.timingMode, 1);
  f->Caption(0, 4, "Patterns");
  auto* patterns = new QPlainTextEdit(f);
  patterns->setMinimumWidth(280);
  patterns->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Spans rows 1 to 14 in column 4, beside all the other controls, so the text does not stretch
  // one of their rows.
  f->Grid()->addWidget(patterns, 1, 4, 14, 1);
  f->OnLoad([patterns, &ir] { patterns->setPlainText(QString::fromStdString(ir.patternText)); });
  // Returns true without looking at the text, so a pattern can't keep the sheet open.
  // toPlainText() separates lines with a bare "\n", so the replacement turns each into exactly one
  // "\r\n" and a repeated load and store adds nothing.
  f->OnStore([patterns, &ir](QString&) {
    // The pattern lines keep their Windows line ends.
    ir.patternText = patterns->toPlainText().replace("\n", "\r\n").toStdString();
    return true;
  });
}

}  // namespace

// Binds the form to the slot of the given kind. It is outside the unnamed namespace because
// attach_sheet.cpp declares it itself and links to it, so both signatures must change together.
// The bindings refer to pages directly, so pages must live as long as the form.
void BuildAttachPage(AttachPageForm* form, IoDeviceKind kind, SheetPages& pages) {
  IoDevices& d = pages.devices;
  // There is no default case, so a compiler that checks enum switches can point out a new device
  // kind without a page.
  switch (kind) {
    case IoDeviceKind::Switch:
      BuildSwitchLike(form, d.switches, d.switchLogic, "Select Port Connections for Switches",
                      "Switch");
      break;
    case IoDeviceKind::Led:
      BuildSwitchLike(form, d.leds, d.ledLogic, "Select Port Connections for LED's", "LED");
      break;
    case IoDeviceKind::Terminal:
      BuildCrt(form, d.crt);
      break;
    case IoDeviceKind::SevenSegment:
      BuildLcd(form, d.display);
      break;
    case IoDeviceKind::AnalogSource:
      BuildAnalog(form, d.analog);
      break;
    case IoDeviceKind::RobotCar:
      BuildStepper(form, d.robot);
      break;
    case IoDeviceKind::Hd44780:
      BuildHd44780(form, d.lcd);
      break;
    case IoDeviceKind::Keypad:
      // The keypad page is the one that also edits a value outside pages.devices.
      BuildKeyboard(form, d.keypad, pages.bounceTime);
      break;
    case IoDeviceKind::DcMotor:
      BuildDcMotor(form, d.motor);
      break;
    case IoDeviceKind::IrRemote:
      BuildRemote(form, d.ir);
      break;
  }
}
