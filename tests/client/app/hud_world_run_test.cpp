// The desktop HUD end to end: the real client against the stand-in game
// server through the real session hub, from the login into the stand-in
// world: the hero's values on the HUD, a notice pill, a monster targeted
// and let go, another killed for its experience, the Esc sequence, and "Trocar de personagem" back to the
// hero list; with its pictures held against reviewed references.
#include "client/entry/char_select_screen.h"
#include "client/hud/bars/effect_row.h"
#include "client/hud/top/game_menu_window.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/frames/target_extras.h"
#include "client/hud/frames/target_frame.h"
#include "client/hud/bars/xp_bar.h"
#include "client/net/network_client.h"
#include "client/player/health_component.h"
#include "client/tokens/palette.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "hud_run.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::test::contains;
using engine::test::count_colour;
using engine::test::shows_text;

bool apart(Rect2i a, Rect2i b) {
  return a.position.x + a.size.x <= b.position.x || b.position.x + b.size.x <= a.position.x ||
         a.position.y + a.size.y <= b.position.y || b.position.y + b.size.y <= a.position.y;
}
// A red fill, as the health bars draw it.
bool reddish(uint32_t rgba) {
  const int r = int(rgba >> 24), g = int((rgba >> 16) & 0xff), b = int((rgba >> 8) & 0xff);
  return r > 120 && r > g + 60 && r > b + 60;
}

std::string label_text(engine::Node* root, const char* path) {
  auto* l = root ? root->get_node_or_null<engine::Label>(path) : nullptr;
  return l ? l->get_text() : "<none>";
}

class HudWorldRun : public HudRun {
 protected:
  TargetFrame* frame() const { return hud() ? hud()->get_node_or_null<TargetFrame>("TargetFrame") : nullptr; }
  GameMenuWindow* menu() const { return extras() ? extras()->menu() : nullptr; }
  MonsterManager* monsters() const { return world() ? world()->monster_manager() : nullptr; }
  // Sends an attack and runs frames until the server's answer shows: `done`.
  void attack(const std::string& monster, const std::function<bool()>& done) {
    net()->send_attack("", monster, "physical");
    ASSERT_TRUE(frames_until(done, 10)) << "no answer to the attack on " << monster;
  }
};

TEST_F(HudWorldRun, FromTheLoginThroughTheHudBackToTheHeroList) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(hud(), nullptr);
  ASSERT_NE(extras(), nullptr);

  // The hero's values as the server sent them on entering.
  EXPECT_EQ(hub()->current_health, 180);
  EXPECT_EQ(world()->player()->health()->current_health, 180);
  EXPECT_EQ(world()->player()->health()->max_health, 240);
  auto* xp = hud()->get_node_or_null<XpBar>("XpBar");
  ASSERT_NE(xp, nullptr);
  EXPECT_EQ(xp->label()->get_text(), "Experiência  1.250 / 5.000");
  ASSERT_NE(monsters()->get_monster("lobo-1"), nullptr) << "monsters announced before the world was built";
  // The HUD asks at world entry and the skill-points badge at its start.
  EXPECT_EQ(received("skill_tree_request"), 2);

  // The world's welcome rises first and fades.
  ASSERT_FALSE(hud()->pills().empty());
  EXPECT_EQ(label_text(hud()->pills()[0], "Text"), "Bem-vindo ao mundo, Lia!");
  ASSERT_TRUE(frames_until([&] { return hud()->pills().empty(); }, 20));
  // A notice from the server rises as a pill.
  attack("ninguem", [&] { return hud()->pills().size() == 1; });
  EXPECT_EQ(label_text(hud()->pills()[0], "Text"), "Alvo fora de alcance.");

  // A monster targeted (as a click on it does): the frame shows it, its
  // health and its effects follow the server, the hero is its target.
  ASSERT_NE(frame(), nullptr);
  monsters()->set_target("lobo-1");
  settle(20);
  EXPECT_TRUE(frame()->is_visible());
  EXPECT_EQ(label_text(frame(), "VBox/NameRow/NameLabel"), "Lobo Sombrio");
  EXPECT_EQ(label_text(frame(), "VBox/NameRow/RankLabel"), "Elite");
  attack("lobo-1", [&] { return label_text(frame(), "VBox/HpBar/HpLabel") == "440 / 500"; });
  settle(5);
  auto* extras_node = world()->get_node_or_null<TargetExtras>(TargetExtras::NODE_NAME);
  ASSERT_NE(extras_node, nullptr);
  EXPECT_EQ(extras_node->_target_row->effects().size(), 1u);
  EXPECT_TRUE(extras_node->_tot_frame->is_visible());
  EXPECT_EQ(extras_node->tot_name()->get_text(), "Lia");

  const engine::Image targeted = screen->shot("hud_world_target_1280x720");
  const Rect2i view(0, 0, 1280, 720);
  const Rect2i frame_rect = screen->rect_of(*frame());
  EXPECT_TRUE(contains(view, frame_rect));
  EXPECT_TRUE(shows_text(targeted, frame_rect));
  EXPECT_GT(count_colour(targeted, frame_rect, Palette::GOLD_BRIGHT.to_rgba32(), 40), 10) << "the gold Elite word";
  // 440 of 500: red to beyond four fifths of the bar, dark at its end.
  const Rect2i hp = screen->rect_of(*frame()->get_node<engine::Control>("VBox/HpBar"));
  const int mid = hp.position.y + hp.size.y / 2;
  EXPECT_TRUE(reddish(targeted.get_pixel(hp.position.x + hp.size.x * 80 / 100, mid))) << "filled at 80 %";
  EXPECT_FALSE(reddish(targeted.get_pixel(hp.position.x + hp.size.x * 96 / 100, mid))) << "empty at 96 %";
  // The target's target beside the frame, and its effect below it.
  const Rect2i tot = screen->rect_of(*extras_node->_tot_frame);
  EXPECT_TRUE(contains(view, tot));
  EXPECT_TRUE(apart(tot, frame_rect)) << "the target's target clear of the frame";
  EXPECT_TRUE(shows_text(targeted, tot)) << "Alvo do alvo, Lia";
  const Rect2i effects = screen->rect_of(*extras_node->_target_row);
  EXPECT_GE(effects.position.y, frame_rect.position.y + frame_rect.size.y) << "the effects under the frame";
  EXPECT_TRUE(shows_text(targeted, effects, 10)) << "the effect's icon";

  // Its close button lets it go, and the monster with it.
  screen->click(*frame()->close_button());
  settle(30);
  EXPECT_FALSE(frame()->is_visible());
  EXPECT_EQ(monsters()->target_entity(), nullptr);

  // The boar falls to two blows: its experience reaches the bar, it leaves
  // the world and the frame lets it go.
  monsters()->set_target("javali-1");
  attack("javali-1", [&] { return label_text(frame(), "VBox/HpBar/HpLabel") == "20 / 80"; });
  attack("javali-1", [&] { return monsters()->get_monster("javali-1") == nullptr; });
  settle(20);
  EXPECT_EQ(monsters()->target_entity(), nullptr);
  EXPECT_FALSE(frame()->is_visible());
  EXPECT_EQ(xp->label()->get_text(), "Experiência  1.290 / 5.000");

  // The pill has faded and gone by now (its fade is on the frames' clock).
  ASSERT_TRUE(frames_until([&] { return hud()->pills().empty(); }, 20));

  // Esc: a window first, then the target, then the menu; F10 in any case.
  monsters()->set_target("lobo-1");
  screen->key('v');
  settle(20);
  ASSERT_TRUE(extras()->stats_window()->is_open());
  screen->escape();
  settle(20);
  EXPECT_FALSE(extras()->stats_window()->is_visible());
  EXPECT_NE(monsters()->target_entity(), nullptr) << "the window took the first Esc";
  EXPECT_FALSE(menu()->is_visible());
  screen->escape();
  settle(20);
  EXPECT_EQ(monsters()->target_entity(), nullptr);
  EXPECT_FALSE(menu()->is_visible());
  screen->escape();
  settle(20);
  EXPECT_TRUE(menu()->is_open());
  screen->escape();
  settle(20);
  EXPECT_FALSE(menu()->is_visible());
  screen->key(HudExtras::KEY_F10);
  settle(20);
  EXPECT_TRUE(menu()->is_open());

  // With a target shown the switch asks again; the second press leaves.
  monsters()->set_target("lobo-1");
  settle(10);
  engine::Button* sw = menu()->entry_button("switch_char");
  ASSERT_NE(sw, nullptr);
  screen->click(*sw);
  settle(5);
  EXPECT_EQ(sw->get_text(), "Em combate! Tem certeza?");
  // The armed menu's look is held by the game menu's own reference.
  const engine::Image armed = screen->shot("hud_world_menu_armed_1280x720");
  EXPECT_TRUE(contains(Rect2i(0, 0, 1280, 720), screen->rect_of(*menu())));
  EXPECT_TRUE(shows_text(armed, screen->rect_of(*sw))) << "the warning on the button";
  screen->click(*sw);
  ASSERT_TRUE(frames_until([&] { return scene_path() == HudExtras::CHAR_SELECT_SCENE; }, 20)) << scene_path();
  EXPECT_GE(received("session_resume") + received("login"), 2) << "the session was resumed on a new link";
}

}  // namespace
}  // namespace client::test
