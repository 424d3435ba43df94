// The symbol table of the assembly and the separate one of the source colouring. The
// colouring-pass flag selects the table every operation works on. Names are case-sensitive;
// values are 16 bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

void ClearSymbolTable();
void ClearColorSymbolTable();
void SetColoringPass(std::uint32_t flag);
bool IsColoringPass();

// Stores the low 16 bits of value under name, replacing an existing entry; an empty name is
// ignored.
void DefineSymbol(std::string_view name, std::uint32_t value);
// Nonzero when found (value written). While colouring a few lines only (automatic colouring
// mode other than 1), every name counts as defined with value 0.
std::uint32_t LookupSymbol(std::string_view name, std::uint32_t& value);

// Enumeration of the current table in no particular order.
void StartSymbolIteration();
// 0 at the end; else the next entry and 1.
std::uint32_t NextSymbol(std::string& name, std::uint32_t& value);
