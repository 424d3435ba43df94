// The directives (pseudo-ops) of every CPU family, matched exactly on the lower-cased operation.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class DirectiveKind {
  kNone,  // an instruction
  kOrg,
  kEqu,
  kSet,
  kConstants16,
  kConstants32,
  kReserveBytes,
  kReserveWords,
  kReserveLongs,
  kConstants8,
  kFcc,
  kEnd,
  kAccepted,  // absentry, xdef, xref, title: listed, no effect
};

DirectiveKind FindDirective(std::string_view op);

// Every directive name with its kind, in the assembler's order (the help lists them).
struct DirectiveName {
  std::string_view name;
  DirectiveKind kind;
};
std::span<const DirectiveName> DirectiveNames();

// The value lists: bytes per item (1, 2 or 4) and whether items are read as 32-bit numbers.
struct ConstantGroup {
  std::uint32_t itemSize;
  std::uint32_t wide;
};
ConstantGroup ConstantGroupOf(DirectiveKind kind);

// The reserve directives: bytes per count and the largest count.
struct ReserveGroup {
  std::uint32_t factor;
  std::uint32_t limit;
};
ReserveGroup ReserveGroupOf(DirectiveKind kind);
