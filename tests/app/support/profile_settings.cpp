/*
 * Renders the profile-backed settings as text in two ways: the fixed values expected of a new
 * profile, and those held by a given UcFile. A test compares the two strings, so both functions
 * must keep the same keys, spelling and order; a setting added to one has to be added to the other
 * at the same place.
 */
#include "tests/app/support/profile_settings.h"

#include <string>

#include "app/uc_file.h"

namespace uctest {

// Text settings are expected empty and so end right after the equals sign. The label columns
// differ by listing kind: 43 for the listing file, 32 for the assembly listing.
std::string NewProfileSettings() {
  return "Automatic Coloring=1\n"
         "Listing File Extension=\n"
         "Listing File Contains Absolute Addresses=1\n"
         "Column containing the address in the Listing File=1\n"
         "Column containing the label in the Listing File=43\n"
         "Column containing the address in the Assembly Listing File=15\n"
         "Column containing the label in the Assembly Listing File=32\n"
         "Map File Extension=\n"
         "Column containing the address in the Map File=0\n"
         "Column containing the symbol in the Map File=0\n"
         "Primary string right before symbols in the Map File=\n"
         "Secondary string right before symbols in the Map File=\n";
}

std::string ProfileSettingsOf(const UcFile& f) {
  // Every line ends in a newline, the last one too, to match the literal above.
  auto line = [](const char* key, const std::string& value) {
    return std::string(key) + "=" + value + "\n";
  };
  // Flags and columns alike pass through an unsigned 32-bit value, so a flag prints as 0 or 1 and
  // a negative number would show up as a very large one.
  auto number = [](std::uint32_t value) { return std::to_string(value); };
  return line("Automatic Coloring", number(f.autoColorMode)) +
         line("Listing File Extension", f.listingExtension) +
         line("Listing File Contains Absolute Addresses", number(f.listingAbsoluteAddresses)) +
         line("Column containing the address in the Listing File", number(f.listingAddressColumn)) +
         line("Column containing the label in the Listing File", number(f.listingLabelColumn)) +
         line("Column containing the address in the Assembly Listing File",
              number(f.asmListingAddressColumn)) +
         line("Column containing the label in the Assembly Listing File",
              number(f.asmListingLabelColumn)) +
         line("Map File Extension", f.mapExtension) +
         line("Column containing the address in the Map File", number(f.mapAddressColumn)) +
         line("Column containing the symbol in the Map File", number(f.mapSymbolColumn)) +
         line("Primary string right before symbols in the Map File", f.mapPrimarySearchString) +
         line("Secondary string right before symbols in the Map File", f.mapSecondarySearchString);
}

}  // namespace uctest
