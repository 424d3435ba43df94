// libFuzzer target of the profile (INI) reader: any text parses, writes back and parses again
// to the same values; a key written to it reads back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ini_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::IniProfile profile;
  profile.Parse(text);
  // Names taken from the input itself, so that sections and keys of the file are hit.
  const std::size_t cut = text.find('\n');
  const std::string section(text.substr(0, std::min<std::size_t>(cut, 16)));
  const std::string key(text.substr(0, std::min<std::size_t>(text.size(), 8)));
  const std::string value = profile.GetProfileString(section, key, "none");
  const int number = profile.GetProfileInt(section, key, 7);
  platform::IniProfile again;
  again.Parse(profile.ToText());
  if (again.GetProfileString(section, key, "none") != value) std::abort();
  if (again.GetProfileInt(section, key, 7) != number) std::abort();
  if (profile.WriteProfileString("Fuzz", "Key", "value 1") &&
      profile.GetProfileString("Fuzz", "Key") != "value 1")
    std::abort();
  return 0;
}
