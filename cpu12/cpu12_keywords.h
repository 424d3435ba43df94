// The editor's op-code help records of the CPU12: one per mnemonic and assembler directive,
// with the help topic's context number and a one-line description.
#pragma once

#include <span>

#include "engine/tables.h"

// Appends the 246 records to the engine's keyword table, in ascending sort-key order. Run by
// every CPU12 set-up after Cpu12BuildTables, which empties the table.
void Cpu12BuildKeywords();

// The records as data, in table order.
std::span<const KeywordRow> Cpu12KeywordRows();
