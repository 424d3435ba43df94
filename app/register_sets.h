// The register sets that the View Box's "Registers" and "D,X,Y" buttons enter, as each CPU
// family's record lists them (engine/family_record.h), with the display format each register
// takes from the format code typed with them.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/family_record.h"

// The family's whole set ("Registers") or its index registers ("D,X,Y").
std::span<const RegisterSetEntry> RegisterSet(std::uint32_t family, bool allRegisters);

// The format code as the buttons take it from the format field: a leading digit dropped, "s"
// read as "H", lower case; the bit-field codes "b3" and "b4" give an empty code.
std::string RegisterSetCode(const std::string& formatField);
// True for the bit-field codes, which the buttons leave out of the format field afterwards.
bool IsBitFieldCode(const std::string& formatField);
// The format of one register of a set entered with that code.
std::string RegisterSetFormat(const RegisterSetEntry& entry, const std::string& code);

// After the CPU family changed: the View Box's register entries that the new family does not
// know give way to the new family's whole set (entries there already keep their formats).
// False when the View Box held none, and then nothing changes.
bool FollowFamilyChange(std::map<std::string, std::string>& viewBox, std::uint32_t oldFamily,
                        std::uint32_t newFamily);
