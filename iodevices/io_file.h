// The I/O-device file (.IO): every device slot, the view colours, the keypad's key states and
// bounce time, in one archive stream with the file version first (137 in this version). Older
// versions lack the groups added later, which then take their defaults.
//
// The file is untrusted: it is read completely and checked before anything is applied, so a
// damaged file changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "iodevices/io_slots.h"

inline constexpr std::uint32_t kIoFileVersion = 137;

// What a file holds besides the document's slots: values the engine keeps.
struct IoFileContents {
  std::uint32_t version = kIoFileVersion;  // as read, capped at kIoFileVersion
  IoDevices devices;
  std::array<std::uint32_t, kKeyCount> keyStates = {};
  std::uint32_t bounceTime = 0;  // us
};

// The bytes of a file of this version.
std::vector<std::uint8_t> EncodeIoFile(const IoDevices& devices,
                                       const std::array<std::uint32_t, kKeyCount>& keyStates,
                                       std::uint32_t bounceTime);

struct IoFileProblem {
  // True when the bytes themselves are damaged (ended early, impossible length); offset is then
  // where. False when a value read is one the devices cannot work with.
  bool damaged = false;
  std::size_t offset = 0;
  std::string reason;
};

// The contents with the defaults of the file's version, the analog periods raised to their
// minimum and every value checked; nothing when the file cannot be used (and why in problem).
std::optional<IoFileContents> DecodeIoFile(std::span<const std::uint8_t> bytes,
                                           IoFileProblem* problem = nullptr);

// Empty when the devices can work with every value; otherwise the first reason why not.
std::string CheckIoDevices(const IoDevices& devices);
