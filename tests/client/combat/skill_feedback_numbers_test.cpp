#include <gtest/gtest.h>

#include "client/combat/skill_feedback.h"
#include "client/hud/hud_manager.h"
#include "client/util/settings_store.h"
#include "client/vfx/vfx_number.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/render/node_2d.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

// The hub's hits reach the world as the effect engine's numbers, under the
// current scene, and only when the damage setting shows them.
TEST(SkillFeedbackNumbers, HitsAreFloatingNumbersUnderTheScene) {
  engine::test::ScopedTempDir dir;
  engine::user_dir::ScopedOverride user(dir.path());
  engine::SceneTree tree;
  SettingsStore::set_value("ui", "damage_mode", "mine");
  auto* hud = engine::services::add(tree, std::make_unique<HUDManager>());
  hud->player_name = "Ana";
  auto* fb = engine::services::add(tree, std::make_unique<SkillFeedback>());
  tree.change_scene_to_node(std::make_unique<engine::Node2D>("World"));
  tree.step(1.0 / 60);
  engine::Node* scene = tree.current_scene();
  ASSERT_NE(scene, nullptr);
  struct Row {
    const char* kind;
    const char* attacker;
    bool shown;
  };
  const Row rows[] = {{"dmg", "Ana", true}, {"crit", "Ana", true}, {"miss", "", true}, {"dmg", "Stranger", false}};
  int want = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    fb->hit_number(r.kind, {100, 80}, "42", engine::Color::white(), r.attacker, false);
    want += r.shown;
    EXPECT_EQ(FloatingNumber::live_count(), want);
  }
  const auto numbers = scene->find_children_of<FloatingNumber>(false);
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_TRUE(numbers[1]->motion().kind->crit);
  SettingsStore::set_value("ui", "damage_mode", "none");
  fb->hit_number("dmg", {0, 0}, "1", engine::Color::white(), "Ana", true);
  EXPECT_EQ(FloatingNumber::live_count(), 3);
  tree.get_root()->free_children();
}

}  // namespace
}  // namespace client
