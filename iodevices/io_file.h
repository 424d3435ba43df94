// The I/O-device file (.IO): every device slot, the view colours, the keypad's key states and
// bounce time, in one archive stream with the file version first (kIoFileVersion). Its layout is
// the field lists of iodevices/io_device_table.h, group by group. Older versions lack the groups
// added later, which then take their defaults.
//
// The file is untrusted: it is read completely before anything is applied, so a damaged file
// changes nothing. Its values are kept as read; the device models guard their arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "iodevices/io_device_table.h"

// The bytes of a file of this version.
std::vector<std::uint8_t> EncodeIoFile(const IoDevices& devices,
                                       const std::array<std::uint32_t, kKeyCount>& keyStates,
                                       std::uint32_t bounceTime);

struct IoFileProblem {
  // True when the bytes themselves are damaged (ended early, impossible length); offset is then
  // where.
  bool damaged = false;
  std::size_t offset = 0;
  std::string reason;
};

// The contents with the defaults of the file's version and the analog periods raised to their
// minimum; nothing when the bytes are damaged (and where in problem).
std::optional<IoFileContents> DecodeIoFile(std::span<const std::uint8_t> bytes,
                                           IoFileProblem* problem = nullptr);

// The attach sheet's load and store of one kind: the fields its list marks as on the page,
// copied value for value from one contents into the other (the sheet's draft and the
// document's). Nothing else changes, so the values the running simulation changes meanwhile are
// kept.
void CopyPageFields(IoDeviceKind kind, IoFileContents& from, IoFileContents& to);
