/*
 * Builds and edits the table that maps a page and an opcode to a handler, a trace name and a cycle
 * count. DefaultOpcodeTable fills each slot with a trap, and the setters then replace slots
 * through StoreOpcodeEntry, which reports bad input and either skips or repairs it. Pages are
 * numbered from 1 in calls and from 0 in the array.
 */
#include <cstring>

#include "engine/tables.h"

namespace {

OpcodeHandler DefaultHandler(std::size_t pageIndex) {
  return pageIndex == 0 ? TrapUnimplementedOpcode : TrapUnimplementedPrefixedOpcode;
}

// The one place that writes a slot: refuses an opcode beyond the page, never stores a null
// handler and keeps the name NUL-terminated.
void StoreOpcodeEntry(std::uint32_t page, std::uint32_t opcode, const char* name,
                      std::size_t nameLength, OpcodeHandler handler, std::uint8_t cycles) {
  if (page < 1 || page > kOpcodePageCount) {
    ReportTableBuilderFault("Table builder fault: opcode page %u does not exist.\n", page);
    return;
  }
  if (opcode >= kOpcodePageSize) {
    ReportTableBuilderFault("Table builder fault: opcode 0x%X beyond page %u.\n", opcode, page);
    return;
  }
  OpcodeEntry& slot = Engine().tables.opcodeTable.pages[page - 1][opcode];
  if (handler == nullptr) {
    ReportTableBuilderFault("Table builder fault: no handler for opcode 0x%02X on page %u.\n",
                            opcode, page);
    // The slot still gets a trap, so running the opcode does not call a null pointer.
    handler = DefaultHandler(page - 1);
  }
  if (nameLength >= sizeof slot.name) {
    ReportTableBuilderFault(
        "Table builder fault: trace name \"%.*s\" of opcode 0x%02X on page %u "
        "is longer than 9 characters.\n",
        static_cast<int>(nameLength), name, opcode, page);
    nameLength = sizeof slot.name - 1;
  }
  // Clearing first removes the rest of a longer earlier name and supplies the closing NUL, as
  // nameLength is below the array's size by now.
  std::memset(slot.name, 0, sizeof slot.name);
  std::memcpy(slot.name, name, nameLength);
  slot.handler = handler;
  slot.cycles = cycles;
}

}  // namespace

OpcodeTable DefaultOpcodeTable() {
  OpcodeTable table;
  for (std::size_t page = 0; page < kOpcodePageCount; ++page) {
    table.pages[page].fill(OpcodeEntry{{}, DefaultHandler(page)});
  }
  return table;
}

void SetOpcodeEntryOnPage(std::uint32_t page, std::uint32_t opcode, const OpcodeEntry& entry) {
  // strnlen stops at the array's end, so a name without a NUL counts as too long and is reported
  // and cut.
  StoreOpcodeEntry(page, opcode, entry.name, strnlen(entry.name, sizeof entry.name), entry.handler,
                   entry.cycles);
}

void SetOpcodeEntryPage1(std::uint32_t opcode, const OpcodeEntry& entry) {
  SetOpcodeEntryOnPage(1, opcode, entry);
}
void SetOpcodeEntryPage2(std::uint32_t opcode, const OpcodeEntry& entry) {
  SetOpcodeEntryOnPage(2, opcode, entry);
}
void SetOpcodeEntryPage3(std::uint32_t opcode, const OpcodeEntry& entry) {
  SetOpcodeEntryOnPage(3, opcode, entry);
}
void SetOpcodeEntryPage4(std::uint32_t opcode, const OpcodeEntry& entry) {
  SetOpcodeEntryOnPage(4, opcode, entry);
}

void SetOpcodeRows(std::uint32_t page, std::span<const OpcodeRow> rows) {
  for (const OpcodeRow& row : rows) {
    const char* name = row.name != nullptr ? row.name : "";
    StoreOpcodeEntry(page, row.opcode, name, std::strlen(name), row.handler, 0);
  }
}

void FillOpcodeRange(std::uint32_t page, std::uint32_t first, std::uint32_t last,
                     OpcodeHandler handler) {
  if (page < 1 || page > kOpcodePageCount) {
    ReportTableBuilderFault("Table builder fault: opcode page %u does not exist.\n", page);
    return;
  }
  // The whole range is checked before the first slot is written, so a bad range changes nothing.
  if (first > last || last >= kOpcodePageSize) {
    ReportTableBuilderFault("Table builder fault: opcode range 0x%X-0x%X beyond page %u.\n", first,
                            last, page);
    return;
  }
  for (std::uint32_t opcode = first; opcode <= last; ++opcode) {
    StoreOpcodeEntry(page, opcode, "", 0, handler, 0);
  }
}

// name must have room for 10 bytes. Up to 9 characters are copied, and short names are filled with
// spaces to 4 columns: "aba" becomes "aba ".
void PadTraceName(const char* mnemonic, char* name) {
  std::memset(name, 0, 10);
  std::strncpy(name, mnemonic, 9);
  const std::size_t length = std::strlen(name);
  if (length < 4) std::memset(name + length, ' ', 4 - length);
}

void PadHc05TraceName(const char* mnemonic, char* name) {
  PadTraceName(mnemonic, name);
  // This name already has 4 characters and gets a fifth column; name[5] is still NUL from the
  // padding step.
  if (std::strcmp(name, "rorx") == 0) name[4] = ' ';
}
