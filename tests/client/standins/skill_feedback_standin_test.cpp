// The combat feedback's stand-in: which node a hit lands on, and its number
// going to the HUD hub's floating text under the damage-number setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/floating_text_sink.h"
#include "client/hud/hud_manager.h"
#include "client/hud/monster_manager_view.h"
#include "client/standins/skill_feedback_standin.h"
#include "client/util/settings_store.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/render/node_2d.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

// Serves as both the tree node and the monster view. The monsters are its children, named by their
// ids, such as "m7". The view's two queries find nothing, as these tests look nodes up by id or
// name only.
struct Monsters : engine::Node, MonsterManagerView {
  Monsters() : engine::Node(NODE_NAME) {}
  std::optional<MonsterRef> get_target() const override { return std::nullopt; }
  std::optional<MonsterRef> find_nearest_ally(engine::Vector2, float) const override { return std::nullopt; }
};

// Records only what comes through spawn(). The other calls do nothing, so a number sent through
// damage() or crit() would be missing from texts and fail the comparison.
struct Sink : FloatingTextSink {
  std::vector<std::string> texts;
  void spawn(engine::Node*, engine::Vector2, const std::string& text, engine::Color, int) override {
    texts.push_back(text);
  }
  void damage(engine::Node*, engine::Vector2, int) override {}
  void crit(engine::Node*, engine::Vector2, int) override {}
  void heal(engine::Node*, engine::Vector2, int) override {}
  void mana(engine::Node*, engine::Vector2, int) override {}
  void miss(engine::Node*, engine::Vector2) override {}
};

TEST(SkillFeedbackStandin, HitsLandOnTheHeroTheMonsterOrTheNamedActor) {
  engine::SceneTree tree;
  auto* hub = engine::services::add(tree, std::make_unique<HUDManager>());
  // A hit that names this player resolves to the node in the "player" group; the node itself is
  // called "Player", not "Aria".
  hub->player_name = "Aria";
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  auto* hero = world->add_child<engine::Node2D>("Player");
  hero->add_to_group("player");
  auto* monsters = world->add_child<Monsters>();
  auto* wolf = monsters->add_child<engine::Node2D>("m7");
  SkillFeedbackStandin fb(tree);
  struct Case {
    const char* name;
    const char* target;
    const char* id;
    engine::Node* want;
  };
  const Case cases[] = {
      {"the hero's own name", "Aria", "", hero},
      {"a monster by its id", "Lobo", "m7", wolf},
      {"an unknown id and name", "Ninguém", "m9", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fb.target_node_of(c.target, c.id), c.want);
  }
  tree.get_root()->free_children();
}

TEST(SkillFeedbackStandin, NumbersFollowTheDamageSetting) {
  engine::test::ScopedTempDir dir;
  // Redirected before the tree exists, so the setting written below stays in the temporary folder.
  engine::user_dir::ScopedOverride user(dir.path());
  engine::SceneTree tree;
  auto* hub = engine::services::add(tree, std::make_unique<HUDManager>());
  hub->player_name = "Aria";
  Sink sink;
  // Declared after sink, so the service is withdrawn before the sink it points to is destroyed.
  engine::services::Scoped<FloatingTextSink> guard(&sink);
  SkillFeedbackStandin fb(tree);
  SettingsStore::set_value("ui", "damage_mode", "mine");
  // The last argument marks the hero's own hit. In "mine" mode 12 is shown because he dealt it and
  // 14! because its target is Aria, the hero; 13 is neither dealt by him nor aimed at him, so it
  // is dropped.
  fb.hit_number("dmg", {1, 2}, "12", engine::Color::white(), "Goblin", true);
  fb.hit_number("dmg", {1, 2}, "13", engine::Color::white(), "Goblin", false);
  fb.hit_number("crit", {1, 2}, "14!", engine::Color::white(), "Aria", false);
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"12", "14!"})) << "another's hit on another is not shown";
  EXPECT_TRUE(fb.enabled());
  tree.get_root()->free_children();
}

}  // namespace
}  // namespace client
