// One field of the devices' settings as a row of a list: where it sits in the .IO file, whether
// the attach sheet edits it, and a small function that hands the value to the file's writer or
// reader (IoFieldIo). The .IO file, the attach sheet's load and its store all walk these lists
// (iodevices/io_device_table.h), so a device's settings are listed once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "iodevices/io_pins.h"

struct IoFileContents;

// The one interface of the .IO writer and reader, and of the attach sheet's copy: each call
// writes the value, or reads it (a value the file cannot give is left as it is).
class IoFieldIo {
 public:
  virtual ~IoFieldIo() = default;
  // Whether the file holds the group added in version v (a writer writes every group).
  virtual bool From(std::uint32_t) const { return true; }
  virtual void Version(std::uint32_t& v) = 0;
  virtual void U8(std::uint8_t& v) = 0;
  virtual void U32(std::uint32_t& v) = 0;
  virtual void I32(std::int32_t& v) = 0;
  virtual void F64(double& v) = 0;
  virtual void Char(char& v) = 0;
  virtual void Text(std::string& v) = 0;
  // Two values in one word: high in bits 16-31, low in bits 0-15.
  virtual void Halves(std::uint32_t& high, std::uint32_t& low) = 0;
  // A value in bits 8-31 and a byte in bits 0-7.
  virtual void WordAndByte(std::uint32_t& word, std::uint8_t& byte) = 0;

  // Names, then addresses, then masks: the layout of every group of pins.
  void Pins(std::initializer_list<PinBinding*> pins) {
    for (PinBinding* pin : pins) Text(pin->name);
    for (PinBinding* pin : pins) U32(pin->address);
    for (PinBinding* pin : pins) U8(pin->mask);
  }
};

// The value of a field, handed to io; index is the place in a repeated group (else 0).
using IoFieldVisit = void (*)(IoFieldIo& io, IoFileContents& contents, std::size_t index);

// Whether the attach sheet edits a field: its OK stores exactly these fields, so values the
// running simulation changes meanwhile (switch states, key states, the robot's map) are kept.
enum class IoOnPage : bool { No, Yes };
inline constexpr IoOnPage kOnPage = IoOnPage::Yes;
inline constexpr IoOnPage kOffPage = IoOnPage::No;

struct IoField {
  int group;  // its group of the .IO file, numbered from 1 in the file's order; 0: not in it
  int rank;   // its place among the group's fields (of every list)
  IoOnPage page;
  IoFieldVisit visit;
};

// A group of the .IO file: the file version that added it, and how many times it repeats (its
// fields once per index, as the eight switch and LED pairs).
struct IoFileGroup {
  std::uint32_t since;
  std::size_t repeat;
};
