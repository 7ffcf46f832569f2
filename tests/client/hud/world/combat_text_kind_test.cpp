/*
 * Checks, as one table, the kind inferred from a text's characters alone: a closing "!" means crit
 * only after a whole number, so "-45!" is crit while "12a!" and a bare "!" stay status.
 */
#include "client/hud/world/combat_text_kind.h"

#include <gtest/gtest.h>

#include <vector>

namespace client {
namespace {

TEST(CombatTextKind, InferenceTable) {
  struct Case {
    const char* text;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"Errou!", "status"}, {"123!", "crit"}, {"-45!", "crit"},   {"+12 MP", "mana"}, {"+12", "heal"},
      {"+12MP", "mana"},    {"42", "dmg"},    {"-7", "dmg"},      {"0", "dmg"},       {"Bloqueado", "status"},
      {"!", "status"},      {"12a!", "status"}, {"", "status"},   {"-", "status"},    {"+", "heal"},
  };
  for (const auto& c : cases) EXPECT_EQ(CombatTextKind::infer(c.text), c.kind) << "'" << c.text << "'";
}

}  // namespace
}  // namespace client
