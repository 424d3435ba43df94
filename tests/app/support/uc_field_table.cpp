#include "tests/app/support/uc_field_table.h"

namespace uctest {

namespace {

using E = UcEncoding;

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> BuildUcBytes(const std::vector<UcFieldRow>& rows, std::uint32_t version) {
  std::vector<std::uint8_t> out;
  Put(out, version, 4);
  for (const UcFieldRow& row : rows) {
    if (row.from > version) continue;
    switch (row.encoding) {
      case E::U8:
        Put(out, row.value, 1);
        break;
      case E::U16:
        Put(out, row.value, 2);
        break;
      case E::U32:
        Put(out, row.value, 4);
        break;
      case E::Text:
        out.push_back(static_cast<std::uint8_t>(row.text.size()));
        out.insert(out.end(), row.text.begin(), row.text.end());
        break;
      case E::EmptyMap:
      case E::EmptyList:
        Put(out, 0, 2);
        break;
    }
  }
  return out;
}

std::vector<UcFieldRow> NewDocumentRows() {
  std::vector<UcFieldRow> rows = {
      {2, E::U16, 0, 0xFFFF},  // PC: the reset vector of an erased EEPROM
      {3, E::U16, 0, 0},       // SP
      {4, E::U16, 0, 0x0BFF},  // StackBottom, automatic
      {5, E::U16, 0, 0},       // StackTopOffset of a CPU12 part
      {6, E::U16, 0, 0},       // X
      {7, E::U16, 0, 0},       // Y
      {8, E::U8, 0, 0},        // A
      {9, E::U8, 0, 0},        // B
      {10, E::U8, 0, 0},       // H
      {11, E::U8, 0, 0x50},    // CCR
      {12, E::U16, 0, 0},      // IR
      {13, E::U16, 0, 0},      // EAR
      {14, E::U16, 0, 1},      // SymbolButtonChoice
      {15, E::U16, 0, 812},    // microcomputer code
      {16, E::U16, 0, 125},    // BaseCycleTime
      {17, E::U32, 0, 1},      // FileFilterIndex
      {18, E::Text, 0, 0, "MC68HC812A4"},
      {19, E::U32, 0, 10},       // FewCount
      {20, E::U32, 0, 50},       // BackDumpCount
      {21, E::U32, 0, 1},        // InstructionsPerUpdate
      {22, E::U16, 0, 1},        // FollowPc
      {23, E::U16, 0, 1},        // ColorByExecutionCount
      {24, E::U16, 0, 1},        // ListingAddressColumn
      {25, E::U16, 0, 43},       // ListingLabelColumn
      {26, E::U16, 0, 1},        // HaltOnError
      {27, E::U16, 0, 1},        // BreakMode
      {28, E::U16, 0, 1},        // CycleView
      {29, E::U16, 0, 1},        // InstructionView
      {30, E::U16, 0, 1},        // LogRecord
      {31, E::U16, 0, 1},        // ShowCycleCount
      {32, E::U16, 0, 1},        // ShowCycleTypes
      {33, E::U16, 0, 1},        // ShowCycleTotal
      {34, E::U16, 0, 0},        // AutoCreateS19
      {35, E::U16, 0, 1},        // VerboseErrors
      {36, E::U16, 0, 1},        // ColorAfterAssembly
      {37, E::U16, 0, 1},        // AutoColorMode
      {38, E::U16, 0, 5},        // MaxErrors
      {39, E::Text, 0, 0, ""},   // LastS19File
      {40, E::Text, 0, 0, "H"},  // StackFormat
  };
  // Field 41: {colour, effects} of Normal, Comment, Label, Number, Illegal Number, PseudoOp,
  // Opcode, Illegal Opcode, String, Illegal String; the illegal classes are bold.
  const std::uint32_t colors[10][2] = {
      {0x000000, 0}, {0x008000, 0}, {0x800080, 0}, {0x800000, 0}, {0x0000FF, 1},
      {0x808080, 0}, {0xFF0000, 0}, {0x0000FF, 1}, {0x000080, 0}, {0x000080, 1},
  };
  for (const auto& pair : colors) {
    rows.push_back({41, E::U32, 0, pair[0]});
    rows.push_back({41, E::U32, 0, pair[1]});
  }
  const std::vector<UcFieldRow> rest = {
      {42, E::EmptyMap, 0},        // ViewBox
      {43, E::EmptyList, 0},       // BreakScanPoints
      {44, E::U32, 64, 0},         // LegacyListingStyle
      {45, E::U16, 71, 1},         // StackBottomAutomatic
      {46, E::Text, 103, 0, ""},   // ListingExtension (profile default)
      {47, E::U16, 103, 1},        // ListingAbsoluteAddresses
      {48, E::U16, 103, 0},        // MapAddressColumn
      {49, E::U16, 103, 0},        // MapSymbolColumn
      {50, E::Text, 103, 0, ""},   // MapExtension
      {51, E::Text, 103, 0, ""},   // MapPrimarySearchString
      {52, E::Text, 103, 0, ""},   // MapSecondarySearchString
      {53, E::U16, 104, 1},        // HaltOnUnimplementedIo
      {54, E::U16, 105, 1},        // ClearRamOnReset
      {55, E::U16, 105, 1},        // HaltOnIllegalInstruction
      {56, E::U16, 125, 1},        // HaltOnUninitializedRamRead
      {57, E::U16, 125, 1},        // HaltOnUnprogrammedRomRead
      {58, E::U16, 125, 1},        // HaltOnRomWrite
      {59, E::Text, 130, 0, "h"},  // MemoryBoxFormat
      {60, E::Text, 130, 0, ""},   // MemoryBoxBegin
      {61, E::Text, 130, 0, ""},   // MemoryBoxEnd
      {62, E::U32, 131, 0},        // ImportMetrowerksListings
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  for (int i = 0; i < 8; ++i) rows.push_back({63, E::Text, 131, 0, ""});  // CListingNames
  const std::vector<UcFieldRow> last = {
      {64, E::U16, 133, 1},     // SaveOnAssemble
      {65, E::U16, 133, 1},     // DiscardTempFiles
      {66, E::U32, 135, 1000},  // BoardUpdatePeriod
      {67, E::U32, 135, 0},     // ComPort
      {68, E::U16, 135, 0},     // Real9S12Mode
      {69, E::U32, 135, 100},   // board reply time-out
      {70, E::U32, 135, 1},     // ShowLinkTraffic
  };
  rows.insert(rows.end(), last.begin(), last.end());
  for (int i = 0; i < 6; ++i) rows.push_back({71, E::Text, 137, 0, ""});  // AsmListingNames
  rows.push_back({72, E::U32, 137, 15});                                  // AsmListingAddressColumn
  rows.push_back({73, E::U32, 137, 32});                                  // AsmListingLabelColumn
  return rows;
}

void SetField(std::vector<UcFieldRow>& rows, int number, std::uint32_t value) {
  for (UcFieldRow& row : rows) {
    if (row.number == number) {
      row.value = value;
      return;
    }
  }
}

void SetField(std::vector<UcFieldRow>& rows, int number, const std::string& text) {
  for (UcFieldRow& row : rows) {
    if (row.number == number) {
      row.text = text;
      return;
    }
  }
}

}  // namespace uctest
