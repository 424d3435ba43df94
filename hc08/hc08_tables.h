// The 6808 table builder: dispatch pages 1 and 2 and the assembler's records, from the rows.
#pragma once

// InitOpcodeTables, the 249 page-1 entries and the prebyte, the 41 page-2 entries, then the
// placeholder and the 385 records in ascending key order.
void Hc08BuildTables();
