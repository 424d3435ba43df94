#include "assembler/directives.h"

namespace {

struct DirectiveName {
  std::string_view name;
  DirectiveKind kind;
};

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

}  // namespace

DirectiveKind FindDirective(std::string_view op) {
  for (const DirectiveName& entry : kDirectives) {
    if (op == entry.name) return entry.kind;
  }
  return DirectiveKind::kNone;
}

ConstantGroup ConstantGroupOf(DirectiveKind kind) {
  switch (kind) {
    case DirectiveKind::kConstants16:
      return {2, 0};
    case DirectiveKind::kConstants32:
      return {4, 1};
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
    default:
      return {1, 65535};
  }
}
