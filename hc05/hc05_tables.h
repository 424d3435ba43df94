// The 6805 table builder: dispatch page 1 and the assembler's records, from the instruction rows.
#pragma once

// InitOpcodeTables, the 210 page-1 entries, then the placeholder and the 282 records in
// ascending key order. Both 6805 parts get the same tables.
void Hc05BuildTables();
