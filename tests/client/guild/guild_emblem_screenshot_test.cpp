// The emblem as players see it at the badge's, the window's and the guild
// page's sizes: the default design (for a blank code), a guild's own
// upper-case code and a malformed one, each cell sharp at every size.
#include <gtest/gtest.h>

#include <string>

#include "client/guild/guild_emblem.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/texture_rect.h"
#include "support/ui_screenshot.h"

namespace client {
namespace {

namespace ge = guild_emblem;

// A framed field quartered green and blue, in upper-case digits.
std::string quartered() {
  std::string code(ge::LEN, '0');
  for (int y = 1; y < ge::N - 1; ++y)
    for (int x = 1; x < ge::N - 1; ++x) {
      const bool frame = x == 1 || y == 1 || x == ge::N - 2 || y == ge::N - 2;
      code[size_t(y * ge::N + x)] = frame ? 'A' : ((x < 12) == (y < 12) ? 'B' : 'D');
    }
  return code;
}

TEST(GuildEmblemScreenshot, DefaultOwnAndMalformedCodesAtThreeSizes) {
  engine::SceneTree tree;
  auto* rows = tree.get_root()->add_child<engine::VBoxContainer>("Rows");
  rows->set_position({16, 16});
  rows->add_theme_constant_override("separation", 16);
  const std::string codes[] = {ge::blank(), quartered(), quartered().substr(1)};
  for (int size : {16, 48, 192}) {
    auto* row = rows->add_child<engine::HBoxContainer>("Size" + std::to_string(size));
    row->add_theme_constant_override("separation", 24);
    for (const std::string& code : codes) row->add_child(ge::view(code, size));
  }
  tree.step(0.016);
  tree.step(0.016);
  std::string why;
  const std::string shot = std::string(test::SHOT_DIR) + "guild_emblem_views.png";
  const auto r = test::save_ui_screenshot(tree, 680, 320, 2.0f, shot, &why);  // one canvas unit per pixel
  if (r == test::ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
  ASSERT_EQ(r, test::ShotResult::Saved) << why;
  // Catches blurred cells (linear sampling), a lost aspect or the wrong design.
  test::expect_matches_reference(shot, "tests/client/guild/references/guild_emblem_views.png");
}

}  // namespace
}  // namespace client
