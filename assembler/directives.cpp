/*
 * Looks up assembler directive names and supplies the number pairs that go with constant and
 * reserve directives. FindDirective packs the operation into one 64-bit key, compares it with keys
 * built at compile time from kDirectives, and returns the kind at the matching index. The match is
 * exact, so the name must arrive in lower case. ConstantGroupOf and ReserveGroupOf work from that
 * kind alone.
 */
#include "assembler/directives.h"

#include <array>
#include <cstdint>

namespace {

constexpr DirectiveName kDirectives[] = {
    {"org", DirectiveKind::kOrg},
    {".org", DirectiveKind::kOrg},
    {"equ", DirectiveKind::kEqu},
    {"=", DirectiveKind::kEqu},
    {"set", DirectiveKind::kSet},
    {"fdb", DirectiveKind::kConstants16},
    {".word", DirectiveKind::kConstants16},
    {"dw", DirectiveKind::kConstants16},
    {"dc.w", DirectiveKind::kConstants16},
    {".long", DirectiveKind::kConstants32},
    {"dl", DirectiveKind::kConstants32},
    {"dc.l", DirectiveKind::kConstants32},
    {"fqb", DirectiveKind::kConstants32},
    {"ds", DirectiveKind::kReserveBytes},
    {".blkb", DirectiveKind::kReserveBytes},
    {"rmb", DirectiveKind::kReserveBytes},
    {"ds.b", DirectiveKind::kReserveBytes},
    {".blkw", DirectiveKind::kReserveWords},
    {"ds.w", DirectiveKind::kReserveWords},
    {".blkl", DirectiveKind::kReserveLongs},
    {"ds.l", DirectiveKind::kReserveLongs},
    {"fcb", DirectiveKind::kConstants8},
    {".byte", DirectiveKind::kConstants8},
    {"db", DirectiveKind::kConstants8},
    {"dc", DirectiveKind::kConstants8},
    {"dc.b", DirectiveKind::kConstants8},
    {"fcc", DirectiveKind::kFcc},
    {"end", DirectiveKind::kEnd},
    {".end", DirectiveKind::kEnd},
    {"absentry", DirectiveKind::kAccepted},
    {"xdef", DirectiveKind::kAccepted},
    {"xref", DirectiveKind::kAccepted},
    {"title", DirectiveKind::kAccepted},
};

// Every directive name fits in eight bytes: a name packed into one integer is compared with
// all of them at once, as every operation of every line is.
constexpr std::size_t kPackedLength = 8;

// The first character lands in the lowest byte, so "org" packs to 0x67726F. The name must have at
// most eight characters, as a ninth would shift by 64 bits, which is undefined.
constexpr std::uint64_t Packed(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t k = 0; k < name.size(); ++k)
    key |= std::uint64_t{static_cast<unsigned char>(name[k])} << (8 * k);
  return key;
}

// Each key stands at the same index as its name in kDirectives, which FindDirective relies on.
constexpr auto kPackedDirectives = [] {
  std::array<std::uint64_t, std::size(kDirectives)> keys{};
  for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = Packed(kDirectives[k].name);
  return keys;
}();

// Adding an empty name or one longer than eight characters to the table stops the build here.
static_assert([] {
  for (const DirectiveName& entry : kDirectives) {
    if (entry.name.empty() || entry.name.size() > kPackedLength) return false;
  }
  return true;
}());

}  // namespace

std::span<const DirectiveName> DirectiveNames() { return kDirectives; }

DirectiveKind FindDirective(std::string_view op) {
  if (op.empty() || op.size() > kPackedLength) return DirectiveKind::kNone;
  const std::uint64_t key = Packed(op);
  for (std::size_t k = 0; k < kPackedDirectives.size(); ++k) {
    // A name followed by NULs packs alike: the whole name decides.
    if (kPackedDirectives[k] == key) {
      // The search can stop on either outcome, since no two table names share a key.
      return op == kDirectives[k].name ? kDirectives[k].kind : DirectiveKind::kNone;
    }
  }
  return DirectiveKind::kNone;
}

ConstantGroup ConstantGroupOf(DirectiveKind kind) {
  switch (kind) {
    case DirectiveKind::kConstants16:
      return {2, 0};
    case DirectiveKind::kConstants32:
      return {4, 1};
    // Serves kConstants8, and also takes in every kind that is not a constant directive without
    // reporting an error.
    default:
      return {1, 0};
  }
}

ReserveGroup ReserveGroupOf(DirectiveKind kind) {
  switch (kind) {
    case DirectiveKind::kReserveWords:
      return {2, 32767};
    case DirectiveKind::kReserveLongs:
      return {4, 32767};
    // kReserveBytes ends up here, as does any kind that reserves nothing.
    default:
      return {1, 65535};
  }
}
