#include "iodevices/io_file.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/archive_fields.h"

namespace {

// Minimums the reader raises the analog periods to.
constexpr std::uint32_t kMinAnalogPeriodUs = 1000;
constexpr std::uint32_t kMinNoisePeriodUs = 500;

// The field list, once for writing and for reading, so that the two cannot disagree. From(v)
// tells whether the file holds the group added in version v.
class IoWriter : public platform::FieldWriter {
 public:
  bool From(std::uint32_t) const { return true; }
  void I32(std::int32_t& v) { out.WriteU32(static_cast<std::uint32_t>(v)); }
  void Char(char& v) { out.WriteU8(static_cast<std::uint8_t>(v)); }
  // Two values in one word: high in bits 16-31, low in bits 0-15.
  void Halves(std::uint32_t& high, std::uint32_t& low) {
    out.WriteU32(((high & 0xFFFFu) << 16) | (low & 0xFFFFu));
  }
  // A value in bits 8-31 and a byte in bits 0-7.
  void WordAndByte(std::uint32_t& word, std::uint8_t& byte) { out.WriteU32((word << 8) | byte); }
  void Version(std::uint32_t& v) { out.WriteU32(v); }
};

class IoReader : public platform::FieldReader {
 public:
  explicit IoReader(std::span<const std::uint8_t> bytes) : FieldReader(bytes) {}
  bool From(std::uint32_t version) const { return in.Ok() && version_ >= version; }
  void I32(std::int32_t& v) {
    std::uint32_t value = 0;
    if (in.ReadU32(value)) v = static_cast<std::int32_t>(value);
  }
  void Char(char& v) {
    std::uint8_t value = 0;
    if (in.ReadU8(value)) v = static_cast<char>(value);
  }
  void Halves(std::uint32_t& high, std::uint32_t& low) {
    std::uint32_t value = 0;
    if (!in.ReadU32(value)) return;
    high = value >> 16;
    low = value & 0xFFFFu;
  }
  void WordAndByte(std::uint32_t& word, std::uint8_t& byte) {
    std::uint32_t value = 0;
    if (!in.ReadU32(value)) return;
    word = value >> 8;
    byte = static_cast<std::uint8_t>(value);
  }
  // A file newer than this program is read as far as this program knows it.
  void Version(std::uint32_t& v) {
    in.ReadU32(v);
    v = std::min(v, kIoFileVersion);
    version_ = v;
  }

 private:
  std::uint32_t version_ = 0;
};

template <class Io>
void Names(Io& io, std::initializer_list<PinBinding*> pins) {
  for (PinBinding* pin : pins) io.Text(pin->name);
}
template <class Io>
void Addresses(Io& io, std::initializer_list<PinBinding*> pins) {
  for (PinBinding* pin : pins) io.U32(pin->address);
}
template <class Io>
void Masks(Io& io, std::initializer_list<PinBinding*> pins) {
  for (PinBinding* pin : pins) io.U8(pin->mask);
}
// Names, then addresses, then masks: the layout of every group of pins.
template <class Io>
void Pins(Io& io, std::initializer_list<PinBinding*> pins) {
  Names(io, pins);
  Addresses(io, pins);
  Masks(io, pins);
}

// A keypad's nine bindings in the file's groups (lines 0-3, 4-7, then 8), addresses before masks
// in each group.
template <class Io, class Bindings>
void KeypadGroups(Io& io, Bindings& bindings) {
  for (const auto& [first, last] : {std::pair{0, 4}, std::pair{4, 8}, std::pair{8, 9}}) {
    for (int i = first; i < last; ++i) io.U32(bindings[i].address);
    for (int i = first; i < last; ++i) io.U8(bindings[i].mask);
  }
}

template <class Io>
void KeypadBindings(Io& io, KeypadSlot& k) {
  KeypadGroups(io, k.pins);
  KeypadGroups(io, k.directions);
}

template <class Io>
void IrPort(Io& io, PinBinding& pin, DirectionBinding& direction) {
  io.Text(pin.name);
  io.U32(pin.address);
  io.U8(pin.mask);
  io.U32(direction.address);
  io.U8(direction.mask);
}

template <class Io>
void Fields(Io& io, std::uint32_t& version, IoDevices& d,
            std::array<std::uint32_t, kKeyCount>& keyStates, std::uint32_t& bounceTime) {
  io.Version(version);  // 1
  io.I32(d.viewWidth);  // 2
  io.I32(d.viewHeight);
  for (std::uint32_t& color : d.viewColors) io.U32(color);  // 3
  for (std::size_t i = 0; i < kSwitchCount; ++i) {          // 4
    SwitchSlot& sw = d.switches[i];
    LedSlot& led = d.leds[i];
    io.Text(sw.pin.name);
    io.Text(sw.label);
    io.U32(sw.pin.address);
    io.U8(sw.pin.mask);
    io.Text(led.pin.name);
    io.Text(led.label);
    io.U32(led.pin.address);
    io.U8(led.pin.mask);
    io.U32(led.color);
    io.U32(sw.color);
    io.U32(d.switchStates[i]);
  }
  CrtSlot& crt = d.crt;  // 5
  io.Text(crt.txdName);
  io.Text(crt.rxdName);
  io.U32(crt.txdAddress);
  io.U32(crt.rxdAddress);
  io.U8(crt.txdMask);
  io.U8(crt.rxdMask);
  io.U32(crt.baud);
  io.Text(d.display.label);  // 6
  Pins(io, {&d.display.ports[0], &d.display.ports[1], &d.display.ports[2], &d.display.ports[3]});
  RobotCarSlot& car = d.robot;  // 7
  io.U32(car.spareWord1);
  Pins(io, {&car.backSensor, &car.frontSensor, &car.leftStepper, &car.rightStepper});
  io.U32(car.spareWord2);
  AnalogSourceSlot& analog = d.analog;  // 8
  io.Text(analog.name);
  io.Halves(analog.maximum, analog.minimum);
  io.Text(d.spareText2);
  io.U32(analog.address);
  io.U32(analog.period);
  io.U32(analog.noiseAmplitude);
  io.U32(analog.noisePeriod);
  io.WordAndByte(analog.shape, analog.mask);
  io.Text(d.spareText1);  // 9
  io.U32(d.spareWord2);
  io.Text(d.spareText2);
  for (std::uint32_t& word : d.spareWords) io.U32(word);
  Hd44780Slot& lcd = d.lcd;  // 10
  io.Text(lcd.label);
  Pins(io, {&lcd.dataMsNibble, &lcd.enable, &lcd.registerSelect, &lcd.readWrite});
  for (std::uint32_t& state : keyStates) io.U32(state);  // 11
  KeypadSlot& keypad = d.keypad;                         // 12
  for (std::uint32_t& state : keypad.scanState) io.U32(state);
  for (std::string& label : keypad.keyLabels) io.Text(label);
  for (PinBinding& pin : keypad.pins) io.Text(pin.name);
  io.U32(bounceTime);          // 13
  KeypadBindings(io, keypad);  // 14
  if (io.From(65)) {           // 15
    io.Text(lcd.dataLsNibble.name);
    io.U32(lcd.dataLsNibble.address);
    io.U8(lcd.dataLsNibble.mask);
  }
  if (io.From(68)) {  // 16
    IrRemoteSlot& ir = d.ir;
    io.U32(ir.period);
    io.U32(ir.variation);
    IrPort(io, ir.primary, ir.primaryDirection);
    IrPort(io, ir.secondary, ir.secondaryDirection);
    io.Text(ir.patternText);
    for (std::string& pattern : ir.expandedPatterns) io.Text(pattern);
    for (std::string& label : ir.keyLabels) io.Text(label);
    for (std::uint32_t& row : ir.rowsInUse) io.U32(row);
    for (std::uint32_t& column : ir.columnsInUse) io.U32(column);
    io.U32(ir.timingMode);
  }
  DcMotorSlot& motor = d.motor;
  if (io.From(101)) {  // 17
    for (double* coefficient : {&motor.a, &motor.b, &motor.c, &motor.d, &motor.e, &motor.gain})
      io.F64(*coefficient);
    io.U32(motor.timeConstant);
    io.U32(motor.simulationPeriod);
    io.Text(motor.tachometerName);
    io.Text(motor.actuatorName);
    io.U32(motor.model);
    io.U32(motor.actuatorAddress);
    io.U32(motor.tachometerAddress);
    io.U8(motor.tachometerMask);
  }
  if (io.From(102)) {  // 18
    for (double* limit : {&motor.minPower, &motor.maxPower, &motor.minSpeed, &motor.maxSpeed})
      io.F64(*limit);
  }
  if (io.From(116)) {  // 19
    for (std::uint32_t* value : {&lcd.glyphWidth, &lcd.glyphHeight, &lcd.charsPerLine, &lcd.lines,
                                 &lcd.sizeIndex, &lcd.busyMode})
      io.U32(*value);
  }
  if (io.From(117)) {  // 20
    io.U32(car.type);
    io.U32(car.arenaSize);
    io.F64(car.tireCircumference);
    io.F64(car.carLength);
    io.U32(car.slotCount);
    io.F64(car.wheelbase);
    Pins(io, {&car.leftSlotSensor, &car.rightSlotSensor});
    io.U32(car.steps);
    io.U32(car.maxSpeed);
    io.U32(car.analog);
  }
  if (io.From(118)) {  // 21
    io.U32(car.mapWidth);
    Pins(io, {&car.leftTrackSensor, &car.rightTrackSensor});
    for (char& cell : car.map) io.Char(cell);
  }
  if (io.From(131)) {  // 22
    io.U32(d.switchLogic);
    io.U32(d.ledLogic);
  }
  if (io.From(133)) io.U32(motor.dacBits);    // 23
  if (io.From(136)) io.U32(crt.displayMode);  // 24
}

}  // namespace

std::vector<std::uint8_t> EncodeIoFile(const IoDevices& devices,
                                       const std::array<std::uint32_t, kKeyCount>& keyStates,
                                       std::uint32_t bounceTime) {
  IoWriter writer;
  std::uint32_t version = kIoFileVersion;
  IoDevices d = devices;
  std::array<std::uint32_t, kKeyCount> states = keyStates;
  Fields(writer, version, d, states, bounceTime);
  return writer.out.Bytes();
}

std::optional<IoFileContents> DecodeIoFile(std::span<const std::uint8_t> bytes,
                                           IoFileProblem* problem) {
  IoFileContents contents;
  IoDevices& d = contents.devices;
  // Older files than the IR group lack it and send with these; the LCD group's size index
  // defaults to its second entry.
  d.ir.period = 10;
  d.ir.variation = 0;
  d.lcd.sizeIndex = 1;
  IoReader reader(bytes);
  Fields(reader, contents.version, d, contents.keyStates, contents.bounceTime);
  if (!reader.in.Ok()) {
    if (problem) {
      problem->damaged = true;
      problem->offset = reader.in.FailurePosition();
      problem->reason = "the file ends early or holds an impossible length";
    }
    return std::nullopt;
  }
  d.viewWidth = kDefaultViewExtent;
  d.viewHeight = kDefaultViewExtent;
  d.analog.period = std::max(d.analog.period, kMinAnalogPeriodUs);
  d.analog.noisePeriod = std::max(d.analog.noisePeriod, kMinNoisePeriodUs);
  // Every other value is kept as read, so a hand-edited file loses no setting: the device
  // models guard their own arithmetic (no steps, no speed, a map or display of no size).
  return contents;
}
