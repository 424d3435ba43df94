// Values by name: a register of the selected CPU family, or memory at a symbol or an address
// expression, shown in a format code, and the reverse, writing typed text into a register or
// memory. In real 9S12 mode with the board connected the memory goes through the board.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct CpuRegisterName;

// Message box texts of typed values.
inline constexpr const char* kNotValidCcrValue = "Not a valid CCR value";
inline constexpr const char* kDataFieldInvalid = "Data field is invalid";
inline constexpr const char* kAddressFieldInvalid = "Address field is invalid";
inline constexpr const char* kMemoryAddressDoesNotExist =
    "The memory address does not exist for this microcomputer";

// The value text of a View Box entry or the stack list: "not defined" when the name is neither
// a register nor an expression; "***" / "*****" for a byte / word no memory region holds.
std::string LookupValueByName(std::string_view name, std::string_view format);
// The Memory Box text of an address expression in the column form; "Address not defined" when
// the expression does not evaluate.
std::string FormatMemoryValue(std::string_view addressText, std::string_view format);
// Writes typed data. 1 when a register was written or the format is "v" or "V"; 0 after a
// memory write and after a refusal (shown in a message box).
std::uint32_t WriteRegisterOrMemory(std::string_view name, std::string_view format,
                                    std::string_view data);

// A View Box line: the name as typed, "=" (or "~" for a non-register shown in "v" or "V"), then
// the value text.
std::string FormatViewBoxEntry(std::string_view name, std::string_view format);
// True when the name is a register name of the selected family.
bool IsCpuRegisterName(std::string_view name);

// A register entry of the View Box resolved once, so that a value read at one instruction can
// be shown later exactly as the entry showed it then.
struct ResolvedRegisterEntry {
  const CpuRegisterName* reg = nullptr;
  std::string code;  // as the register shows it
  bool isSigned = false;
  std::uint32_t family = 0;  // condition-code letters are the family's
};
// False when the name is no register of the selected family, or when the entry shows the text
// the register points at (memory that only a read at the time shows).
bool ResolveRegisterEntry(std::string_view name, std::string_view format,
                          ResolvedRegisterEntry& out);
// The value text of the entry for a register value read earlier.
std::string ResolvedRegisterText(const ResolvedRegisterEntry& entry, std::uint32_t value);
