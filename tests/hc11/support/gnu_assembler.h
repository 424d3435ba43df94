// The GNU assembler for the 68HC11 (m68hc11-as, -ld, -objcopy, -nm of binutils-m68hc1x) as an
// oracle: assembles a source in its syntax, links it at an address and returns the image with
// the addresses of its labels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hc11test {

// True when all four tools are on the PATH.
bool HaveGnuTools();

struct GnuImage {
  std::vector<std::uint8_t> bytes;               // .text from the link address on
  std::map<std::string, std::uint32_t> symbols;  // label -> address
};

// False with the tool's complaint in error when a step fails.
bool GnuAssemble(const std::string& source, std::uint32_t linkAddress, GnuImage& image,
                 std::string& error);

}  // namespace hc11test
