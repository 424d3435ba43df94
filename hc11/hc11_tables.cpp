/*
 * Dispatch entries and assembler records both come from the instruction rows. A build initializes
 * the tables, may fill all the pages with the illegal-opcode handler, lays the executors and
 * prebytes over that fill and adds the records last. The fill has to come before the executors, or
 * it would overwrite them.
 */
#include "hc11/hc11_tables.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/execution.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "hc11/hc11_exec_flow.h"
#include "hc11/hc11_instruction_rows.h"

namespace {

constexpr OpcodeRow kPrebytes[] = {
    {0x18, "", &ExecutePage2Opcode},
    {0x1A, "", &ExecutePage3Opcode},
    {0xCD, "", &ExecutePage4Opcode},
};

void InstallTrap() {
  for (std::uint32_t page = 1; page <= kOpcodePageCount; ++page) {
    FillOpcodeRange(page, 0x00, 0xFF, &Hc11IllegalOpcode);
  }
}

void InstallExecutors() {
  for (const Hc11InstructionRow& row : Hc11InstructionRows()) {
    const auto slot = Hc11RowDispatchSlot(row);
    if (!slot) continue;
    OpcodeEntry entry;
    entry.handler = row.executor;
    // Names are set for page 1 alone; on page 2, executors such as Hc11Tsy write their own
    // mnemonic text.
    if (slot->page == 1) Hc11TraceName(row.mnemonic, entry.name);
    SetOpcodeEntryOnPage(slot->page, slot->opcode, entry);
  }
  SetOpcodeRows(1, kPrebytes);
}

void AddRecord(const Hc11InstructionRow& row) { AddInstructionRow(InstructionRowOf(row)); }

// The rows follow the opcode map; the records go in by sort key.
void AddRecordsInKeyOrder() {
  const auto rows = Hc11InstructionRows();
  // Sorting pointers leaves the rows in place. The array bounds the count, so rows beyond 400
  // would be dispatched but get no record.
  std::array<const Hc11InstructionRow*, 400> order{};
  const std::size_t count = std::min(rows.size(), order.size());
  for (std::size_t i = 0; i < count; ++i) order[i] = &rows[i];
  std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
            [](const Hc11InstructionRow* a, const Hc11InstructionRow* b) {
              return MakeSortKey(a->mnemonic, a->mode) < MakeSortKey(b->mnemonic, b->mode);
            });
  // The placeholder goes in ahead of the sorted records, whatever its own key.
  AddRecord(Hc11PlaceholderRow());
  for (std::size_t i = 0; i < count; ++i) AddRecord(*order[i]);
}

}  // namespace

void Hc11TraceName(const char* mnemonic, char* name) { PadTraceName(mnemonic, name); }

void Hc11BuildTables() {
  InitOpcodeTables();
  // With a nonzero setting, slots without an executor keep what InitOpcodeTables gave them.
  if (GetHaltOnIllegalInstruction() == 0) InstallTrap();
  InstallExecutors();
  AddRecordsInKeyOrder();
}
