// The entry panels' sizing rules.
#include "client/entry/entry_layout.h"

#include <gtest/gtest.h>

#include <utility>

namespace client::test {
namespace {

// The width is the window less a margin, 32 px unless given, capped at the base and never below
// zero: 400 - 32 = 368, 1280 stops at 480, and 20 - 32 gives 0.
TEST(EntryLayout, Sizes) {
  namespace el = entry_layout;
  EXPECT_DOUBLE_EQ(el::responsive_min_width(400, el::SCREEN_BASE_WIDTH), 368.0);
  EXPECT_DOUBLE_EQ(el::responsive_min_width(1280, el::SCREEN_BASE_WIDTH), 480.0);
  EXPECT_DOUBLE_EQ(el::responsive_min_width(1280), 460.0);
  EXPECT_DOUBLE_EQ(el::responsive_min_width(20), 0.0);
  // The world and hero lists keep 24 px at their sides, the delete dialog the usual 32.
  EXPECT_DOUBLE_EQ(el::responsive_min_width(500, 560, 24), 476.0);
  EXPECT_DOUBLE_EQ(el::responsive_min_width(1280, 800, 24), 800.0);
  EXPECT_DOUBLE_EQ(el::responsive_min_width(300, 400), 268.0);
  EXPECT_TRUE(el::is_compact_height(599));
  EXPECT_FALSE(el::is_compact_height(600));
  // Scrolling starts when the content and 16 px of spare room no longer fit: 600 + 16 = 616 still
  // fits into 616, but not into 615.
  EXPECT_TRUE(el::needs_scroll(600, 615));
  EXPECT_FALSE(el::needs_scroll(600, 616));

  const std::pair<const char*, const char*> names[] = {
      {"UsernameEdit", "Usuário"}, {"PasswordEdit", "Senha"}, {"ConfirmPasswordEdit", "ConfirmSenha"},
      {"EmailEdit", "Email"},      {"Edit", ""},              {"EditName", "EditName"}};
  // Only an "Edit" at the end is cut off, so "EditName" stays whole and "Edit" becomes empty.
  for (const auto& [name, want] : names) EXPECT_EQ(el::compact_placeholder(name), want) << name;
}

}  // namespace
}  // namespace client::test
