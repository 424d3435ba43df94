// The assembler's module-wide state: the two error texts, the symbol tables with their
// enumerations, the colouring flag and the clock of the listing header. One object, so that a
// test starts from a fresh assembler.
#pragma once

#include <QDateTime>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assembler/s19_writer.h"

// Hashes a name given as any string type the same way, so that a look-up needs no copy of it.
struct SymbolNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

// Name -> 16-bit value.
using SymbolMap = std::unordered_map<std::string, std::uint16_t, SymbolNameHash, std::equal_to<>>;

// An enumeration over one table: the names as they stood when it started, and the next one.
// Names removed since are skipped, so changing the table never invalidates it.
struct SymbolEnumeration {
  std::vector<std::string> names;
  std::size_t next = 0;
};

struct AssemblerState {
  std::string asmErrorText;
  std::string asmErrorDetail;

  SymbolMap symbolTable;
  SymbolMap colorSymbolTable;
  SymbolEnumeration symbolEnumeration;
  SymbolEnumeration colorSymbolEnumeration;
  std::uint32_t coloringPass = 0;
  // The assembly's source is a file read as UTF-8 because all of it is valid UTF-8
  // (AsmLineSource::IsUtf8File).
  bool sourceIsUtf8File = false;

  S19Writer s19Writer;

  // Local date and time for the listing header; the machine's clock unless a test replaces it.
  std::function<QDateTime()> localClock;
};

AssemblerState& Assembler();

// Replaces the assembler state by a fresh one. Tests call it before each case.
void ResetAssemblerState();
