/*
 * Follows a combat text down the two ways it can go: handed to the installed mobile service, or
 * drawn as a label under the parent node. The fixture installs a recorder as that service, so
 * entries in handed show the first way and children of parent the second. The mobile test sets
 * both UI flags first; the others keep the reset mode and read the labels, one of them stepping
 * the tree through a label's whole life.
 */
#include "client/hud/world/floating_combat_text.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/hud/world/mobile_combat_text.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "engine/core/services.h"
#include "engine/core/scene_tree.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"

namespace client {
namespace {

struct Handed {
  engine::Vector2 pos;
  std::string text, kind;
};

class FloatingCombatTextTest : public ::testing::Test {
 protected:
  test::UiModeFake ui_mode;
  void SetUp() override {
    ui_mode.reset();
    parent = tree.get_root()->add_child<engine::Node2D>("World");
    parent->set_position({100, 50});
    engine::services::install<MobileCombatText>(&mobile);
  }
  // The service registered in SetUp is a member of this fixture, so it is taken out before that
  // member is destroyed.
  void TearDown() override {
    engine::services::install<MobileCombatText>(nullptr);
    ui_mode.reset();
  }
  engine::SceneTree tree;
  engine::Node2D* parent = nullptr;
  // Must be declared before mobile, whose initializer binds a reference to it.
  std::vector<Handed> handed;
  struct Mobile final : MobileCombatText {
    std::vector<Handed>& handed;
    explicit Mobile(std::vector<Handed>& h) : handed(h) {}
    engine::Node* spawn(engine::Node*, engine::Vector2 p, const std::string& t, const std::string& k,
                        const std::string&) override {
      handed.push_back({p, t, k});
      return nullptr;
    }
  } mobile{handed};
};

TEST_F(FloatingCombatTextTest, NewMobileHudGetsEveryRequestWithItsKind) {
  ui_mode.is_mobile = true;
  ui_mode.new_mobile_hud = true;
  const engine::Color c = Palette::DMG_PHYS;
  FloatingCombatText::spawn_text(parent, {10, 10}, "+12 MP", c);
  FloatingCombatText::spawn_text(parent, {0, 0}, "-5", c);
  FloatingCombatText::spawn_text(parent, {0, 0}, "77!", c);
  FloatingCombatText::spawn_text(parent, {0, 0}, "+30", c);
  FloatingCombatText::spawn_text(parent, {0, 0}, "Bloqueado", c);
  FloatingCombatText::spawn_text(parent, {0, 0}, "Errou!", c);
  // The miss call carries its own kind: "Errou!" sent through spawn_text just above is inferred as
  // status, while this one arrives as miss.
  FloatingCombatText::show_miss(parent, {0, 0});
  FloatingCombatText::show_crit(parent, {0, 0}, 40);
  FloatingCombatText::show_mana(parent, {0, 0}, 7);
  ASSERT_EQ(handed.size(), 9u);
  const char* kinds[] = {"mana", "dmg", "crit", "heal", "status", "status", "miss", "crit", "mana"};
  for (size_t i = 0; i < handed.size(); ++i) EXPECT_EQ(handed[i].kind, kinds[i]) << handed[i].text;
  // The parent stands at {100, 50}, so the local {10, 10} is handed over as {110, 60}.
  EXPECT_EQ(handed[0].pos, engine::Vector2(110, 60));  // through the parent's transform
  EXPECT_EQ(handed[7].text, "40!");
  EXPECT_EQ(handed[8].text, "+7 MP");
  EXPECT_TRUE(parent->get_children().empty());  // nothing drawn here
}

TEST_F(FloatingCombatTextTest, DesktopTextRisesPopsFadesAndGoes) {
  engine::Label* l = FloatingCombatText::show_crit(parent, {20, 200}, 99);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(l->get_text(), "99!");
  EXPECT_EQ(l->get_parent(), parent);
  EXPECT_EQ(l->get_z_index(), 100);
  EXPECT_EQ(l->get_theme_color("font_color"), Palette::DMG_CRIT);
  EXPECT_EQ(l->get_theme_font_size("font_size"), 30);
  // Watches the label without keeping it alive, so the last check can see that it was freed; l
  // itself must not be touched by then.
  engine::Ref<engine::Label> ref(l);
  tree.step(0.15);
  EXPECT_NEAR(l->get_scale().x, 1.3f, 0.01f);
  EXPECT_LT(l->get_position().y, 200);
  // The climb is 60 px in all, from y 200 to 140.
  tree.step(0.85);  // 1.0 s
  EXPECT_NEAR(l->get_position().y, 140, 0.5f);
  tree.step(0.2);  // 1.2 s: back to its size, still opaque
  EXPECT_NEAR(l->get_scale().x, 1.0f, 0.01f);
  EXPECT_NEAR(l->get_modulate().a, 1.0f, 0.01f);
  tree.step(0.5);  // 1.7 s: fading
  EXPECT_GT(l->get_modulate().a, 0.0f);
  EXPECT_LT(l->get_modulate().a, 1.0f);
  tree.step(0.3);  // 2.0 s
  // One short frame past the end leaves room for the label to be removed after its fade.
  tree.step(0.016);
  EXPECT_FALSE(ref);
}

TEST_F(FloatingCombatTextTest, TheHudHubRelaysToTheInstalledSink) {
  HUDManager hud;
  // The hub draws nothing itself here: the labels read below come from the sink installed for this
  // scope.
  engine::services::Scoped<FloatingTextSink> sink_guard(&FloatingCombatText::sink());
  hud.show_heal(parent, {0, 0}, 15);
  hud.show_miss(parent, {0, 0});
  std::vector<std::string> texts;
  for (auto* l : parent->find_children_of<engine::Label>()) texts.push_back(l->get_text());
  EXPECT_EQ(texts, (std::vector<std::string>{"+15", "Errou!"}));
}

}  // namespace
}  // namespace client
