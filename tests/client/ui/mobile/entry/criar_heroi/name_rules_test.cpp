// The hero name's rules: what is sent, the message under the field while
// typing and on submit, the primary button and the keyboard lift.
#include <gtest/gtest.h>

#include "client/ui/mobile/entry/criar_heroi/name_rules.h"

namespace client::test {
namespace {

using Moment = NameRules::Moment;

// One row checks the message, the validity and the button together, so the three cannot drift
// apart.
TEST(NameRules, TheMessageTableWhileTypingAndOnSubmit) {
  const std::string rule = "3 a 12 letras ou números, sem símbolos.";
  const std::string empty = "Digite um nome: 3 a 12 letras ou números, sem símbolos.";
  struct Case {
    const char* what;
    std::string name;
    const char* typing;
    const char* submit;
  };
  // "Lia da Serra" is 12 characters with its blanks, at the upper limit, and "Abcdefghijklm" is
  // 13, one over it.
  const Case cases[] = {
      {"valid", "Lia", "", ""},
      {"two words", "Lia da Serra", "", ""},
      {"blanks around", "  Ruivaldo  ", "", ""},
      {"another script", "Алиса", "", ""},
      {"empty", "", "", empty.c_str()},
      {"blanks only", "    ", "", empty.c_str()},
      {"two blanks in a row", "Lia  Serra", rule.c_str(), rule.c_str()},
      {"a symbol", "Lia!", rule.c_str(), rule.c_str()},
      {"two letters", "Li", rule.c_str(), rule.c_str()},
      {"thirteen letters", "Abcdefghijklm", rule.c_str(), rule.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NameRules::message(Moment::TYPING, c.name), c.typing);
    EXPECT_EQ(NameRules::message(Moment::SUBMIT, c.name), c.submit);
    // An empty submit message is what marks a name as valid, so no separate flag is kept in the
    // table.
    const bool ok = std::string(c.submit).empty();
    EXPECT_EQ(NameRules::valid(c.name), ok);
    EXPECT_EQ(NameRules::primary_enabled(false, c.name), ok);
    EXPECT_FALSE(NameRules::primary_enabled(true, c.name)) << "never while creating";
  }
  EXPECT_EQ(NameRules::trimmed("  Lia da Serra \t"), "Lia da Serra") << "sent trimmed, the inside kept";
  EXPECT_STREQ(NameRules::primary_text(false), "Começar aventura");
  EXPECT_STREQ(NameRules::primary_text(true), "Criando…");
}

// Pixels are divided by bp_k to get layout units, and the lift is counted from the field's bottom.
TEST(NameRules, TheRootRisesOnlyAsFarAsTheFieldNeeds) {
  struct Case {
    int keyboard_px, bp_k;
    float field_bottom, root_h, lift;
  };
  // The lift is field bottom − (root height − keyboard) + 8, never below 0. For 200 px at 1: 300 −
  // 190 + 8 = 118; a field ending at 100 gives −82, so 0. For 600 px at 3: 300 − 160 + 8 = 148. A
  // factor of 0 counts as 1: 300 + 210 + 8 = 518.
  const Case cases[] = {{0, 1, 300, 390, 0},   {200, 1, 300, 390, 118}, {200, 1, 100, 390, 0},
                        {600, 3, 300, 360, 148}, {600, 0, 300, 390, 518}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keyboard_px) + " at " + std::to_string(c.bp_k));
    EXPECT_FLOAT_EQ(NameRules::root_lift(c.keyboard_px, c.bp_k, c.field_bottom, c.root_h), c.lift);
  }
}

}  // namespace
}  // namespace client::test
