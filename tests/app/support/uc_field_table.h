// The .UC file written from its field table, independently of the program's archive writer:
// each row is one field (its number, encoding, first version and value), and the bytes are the
// rows of a version laid out by hand. Used to build the expected files and old-version fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace uctest {

enum class UcEncoding { U8, U16, U32, Text, EmptyMap, EmptyList };

struct UcFieldRow {
  int number;  // field number of the table (41 repeats for the colour pairs)
  UcEncoding encoding;
  std::uint32_t from;       // first file version holding the field; 0 for every version
  std::uint32_t value = 0;  // integers
  std::string text{};       // texts
};

// The bytes of a file of that version: field 1 holds the version, then every row the version
// holds. Texts are below 255 characters (one-byte prefix).
std::vector<std::uint8_t> BuildUcBytes(const std::vector<UcFieldRow>& rows, std::uint32_t version);

// The fields of a new MC68HC812A4 document after the application's start-up settings (options
// of start-up and of a new document, default editor colours, profile defaults of Open S19
// Mode, board link time-out 100 ms and update period 1000 ms).
std::vector<UcFieldRow> NewDocumentRows();

// Replaces the value of field number (the first row with it).
void SetField(std::vector<UcFieldRow>& rows, int number, std::uint32_t value);
void SetField(std::vector<UcFieldRow>& rows, int number, const std::string& text);

}  // namespace uctest
