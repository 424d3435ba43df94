/*
 * Checks that FindDirective maps an operation name to its DirectiveKind only on an exact match, so
 * that prefixes, longer names, upper case and instructions give kNone.
 */
#include "assembler/directives.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Directives, MatchTheWholeLowerCaseOperation) {
  struct Case {
    // A std::string carries its length, so a name with a zero byte in it reaches the lookup whole:
    // "org\0" has four characters and must not match "org".
    std::string op;
    DirectiveKind kind;
  };
  const Case cases[] = {
      {"org", DirectiveKind::kOrg},
      {".org", DirectiveKind::kOrg},
      {"=", DirectiveKind::kEqu},
      {"dc.w", DirectiveKind::kConstants16},
      {"fqb", DirectiveKind::kConstants32},
      {"ds.l", DirectiveKind::kReserveLongs},
      {"fcb", DirectiveKind::kConstants8},
      {"fcc", DirectiveKind::kFcc},
      {".end", DirectiveKind::kEnd},
      {"absentry", DirectiveKind::kAccepted},  // the longest name
      {"title", DirectiveKind::kAccepted},
      {"", DirectiveKind::kNone},
      {"ldaa", DirectiveKind::kNone},
      {"ORG", DirectiveKind::kNone},
      {"or", DirectiveKind::kNone},
      {"orgs", DirectiveKind::kNone},
      {"absentryx", DirectiveKind::kNone},
      {std::string("org\0", 4), DirectiveKind::kNone},
      {std::string("\0org", 4), DirectiveKind::kNone},
      {std::string(1, '\0'), DirectiveKind::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(FindDirective(c.op), c.kind) << c.op;
}

}  // namespace
