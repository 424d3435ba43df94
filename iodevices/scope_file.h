// The oscilloscope file (.SCP): the eight channels, channel 0 first, each its name, address,
// mask, colour and kind; then the display settings (range, offset, analog mode, sample period,
// pan/wrap, running). One archive stream without a file version.
//
// The file is untrusted: it is read completely and checked before anything is applied.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "iodevices/scope_channels.h"
#include "iodevices/scope_settings.h"

struct ScopeFileContents {
  ScopeChannels channels;
  ScopeSettings settings;
};

std::vector<std::uint8_t> EncodeScopeFile(const ScopeChannels& channels,
                                          const ScopeSettings& settings);

// The contents, or nothing with the reason in problem: a file that ends early, or a kind
// outside 0..7. A range or offset that is not a finite number takes its default; a period that
// is none of the seven takes the one the period selector would show (5 us); bytes after the
// last field are ignored. Step and span follow from the period.
std::optional<ScopeFileContents> DecodeScopeFile(std::span<const std::uint8_t> bytes,
                                                 std::string* problem = nullptr);
