// The desktop HUD's screens in the real window over the stand-in world,
// driven through the app's event path (keys, clicks, resizes): the whole
// HUD with an elite target, two pills, the interaction prompt, the
// experience bar, the vignette and the top bar (a reviewed reference at the
// usual size, region checks at every size); the game menu with "Sair para o
// login" armed (a reference); an ally target; and the top bar's touch
// arrangement (region checks).
#include <set>
#include <vector>

#include "client/input/touch_controls.h"
#include "client/hud/top/game_menu_window.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/frames/target_feed.h"
#include "client/hud/frames/target_frame.h"
#include "client/hud/bars/xp_bar.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/util/node_cache.h"
#include "engine/core/services.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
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

struct Size {
  engine::Vector2i px;
  const char* tag;
};
// The usual window, the half-HD one and a compact one.
constexpr Size SIZES[] = {{{1280, 720}, "1280x720"}, {{960, 540}, "960x540"}, {{800, 560}, "800x560"}};

class HudScreensRun : public HudRun {
 protected:
  TargetFrame* frame() const { return hud() ? hud()->get_node_or_null<TargetFrame>("TargetFrame") : nullptr; }
  MenuBar* top_bar() const { return extras() ? extras()->top_bar() : nullptr; }
  // An attack on nobody: the server's notice rises as a pill.
  void notice_from_server() {
    const size_t before = hud()->pills().size();
    net()->send_attack("", "ninguem", "physical");
    ASSERT_TRUE(frames_until([&] { return hud()->pills().size() > before; }, 10));
  }
};

TEST_F(HudScreensRun, TheWholeHudAtEachWindowSize) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  // The world's welcome fades first.
  ASSERT_TRUE(frames_until([&] { return hud()->pills().empty(); }, 20));
  for (const Size& size : SIZES) {
    SCOPED_TRACE(size.tag);
    screen->resize(size.px);
    settle(10);
    // A chest beside the hero, an elite wolf targeted, a server notice and
    // a quest's, as the world, the monster click and the quest client give them.
    hub()->show_interaction("Baú", "Abrir baú");
    world()->monster_manager()->set_target("lobo-1");
    notice_from_server();
    settle(15);
    hub()->notify("Missão concluída: Lobos da Colina", engine::Color(0.6f, 0.9f, 0.6f), true);
    settle(30);
    ASSERT_EQ(hud()->pills().size(), 2u);
    ASSERT_TRUE(frame()->is_visible());
    // One look at the usual size; every size holds the layout's facts.
    const engine::Image img = size.px.x == 1280 ? shot_and_compare(std::string("hud_desktop_") + size.tag)
                                                : screen->shot(std::string("hud_desktop_") + size.tag);
    const Rect2i view(0, 0, size.px.x, size.px.y);
    const Rect2i f = screen->rect_of(*frame());
    MenuBar* bar = top_bar();
    ASSERT_NE(bar, nullptr);
    const Rect2i row = screen->rect_of(*bar->_row());
    for (auto* pill : hud()->pills()) {
      const Rect2i r = screen->rect_of(*pill);
      EXPECT_TRUE(contains(view, r)) << "a pill inside the window";
      EXPECT_TRUE(shows_text(img, r));
      EXPECT_TRUE(apart(r, f)) << "a pill clear of the target frame";
    }
    EXPECT_TRUE(contains(view, f)) << "the target frame inside the window";
    EXPECT_TRUE(shows_text(img, f));
    EXPECT_GT(count_colour(img, f, Palette::GOLD_BRIGHT.to_rgba32(), 40), 10) << "the gold Elite word";
    EXPECT_TRUE(contains(view, row)) << "the top bar's buttons inside the window";
    EXPECT_TRUE(shows_text(img, row)) << "the top bar's labels";
    EXPECT_TRUE(apart(row, f)) << "the top bar clear of the target frame";
    auto* xp = hud()->get_node_or_null<XpBar>("XpBar");
    ASSERT_NE(xp, nullptr);
    const Rect2i xp_rect = screen->rect_of(*xp);
    EXPECT_EQ(xp_rect.end().y, size.px.y) << "the experience bar on the bottom edge";
    EXPECT_TRUE(contains(view, xp_rect));
    EXPECT_GE(xp_rect.size.x, size.px.x * 98 / 100) << "across the window";
    EXPECT_TRUE(shows_text(img, xp_rect)) << "its label";
    // The top bar folds and unfolds by its own toggle, a real click.
    ASSERT_TRUE(bar->_open);
    screen->click(*bar->_toggle());
    settle(10);
    EXPECT_FALSE(bar->_open);
    EXPECT_FALSE(bar->_row()->is_visible_in_tree());
    screen->click(*bar->_toggle());
    settle(10);
    EXPECT_TRUE(bar->_open);
    // Gone again for the next size: the pills fade, the target goes.
    screen->escape();
    hub()->hide_interaction();
    settle(60 * 5);
    EXPECT_TRUE(hud()->pills().empty());
    EXPECT_FALSE(frame()->is_visible());
  }
}

TEST_F(HudScreensRun, GameMenuArmedAndAnAllyTarget) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  world()->monster_manager()->set_target("lobo-1");
  settle(10);
  screen->key(HudExtras::KEY_F10);
  settle(20);
  GameMenuWindow* menu = extras()->menu();
  ASSERT_TRUE(menu->is_open());
  screen->click(*menu->entry_button("logout"));
  settle(5);
  EXPECT_EQ(menu->model().armed(), "logout");
  EXPECT_EQ(menu->entry_button("logout")->get_text(), "Em combate! Tem certeza?");
  const engine::Image armed = shot_and_compare("hud_game_menu");
  EXPECT_TRUE(shows_text(armed, screen->rect_of(*menu->entry_button("logout"))));
  // Closing it disarms; the logout stays undone.
  screen->key(HudExtras::KEY_F10);
  settle(20);
  EXPECT_FALSE(menu->is_visible());
  EXPECT_EQ(menu->model().armed(), "");
  EXPECT_NE(world(), nullptr);

  // An ally picked from the party frames: its word and colour.
  screen->escape();  // drops the monster
  settle(20);
  engine::services::get<TargetFeed>()->select_entity("ally:bia", "Bia Guerreira", 9, "ally", 50, 200);
  settle(20);
  ASSERT_TRUE(frame()->is_visible());
  auto* rank = frame()->get_node<engine::Label>("VBox/NameRow/RankLabel");
  EXPECT_EQ(rank->get_text(), "Aliado");
  const engine::Image ally = screen->shot("hud_target_ally");
  const Rect2i ally_frame = screen->rect_of(*frame());
  EXPECT_TRUE(contains(Rect2i(0, 0, 1280, 720), ally_frame));
  EXPECT_TRUE(shows_text(ally, ally_frame));
  const engine::Color word = rank->get_theme_color("font_color");
  EXPECT_GT(count_colour(ally, screen->rect_of(*rank), word.to_rgba32(), 40), 10) << "the word in the ally colour";
  EXPECT_EQ(count_colour(ally, ally_frame, Palette::GOLD_BRIGHT.to_rgba32(), 20), 0) << "no gold Elite word";
}

TEST_F(HudScreensRun, TopBarTouchArrangement) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  // The touch controls as a touch screen shows them.
  auto* touch = dynamic_cast<TouchControls*>(world()->find_child("TouchControls", false));
  ASSERT_NE(touch, nullptr);
  touch->force_visible = true;
  touch->set_active(true);
  NodeCache::clear();
  screen->resize({1280, 720});  // a resize lays the bar out again
  settle(20);
  top_bar()->_reposition();
  settle(5);
  EXPECT_TRUE(top_bar()->touch_arrangement());
  EXPECT_EQ(top_bar()->side(), 48);
  // The arrangement as region facts: square buttons on the window's right
  // half, none over another, in rows under each other, each labelled.
  const engine::Image img = screen->shot("hud_top_bar_touch");
  EXPECT_TRUE(shows_text(img, screen->rect_of(*top_bar())));
  const Rect2i view(0, 0, 1280, 720);
  std::vector<Rect2i> buttons;
  for (engine::Button* b : top_bar()->_row()->find_children_of<engine::Button>())
    if (b->is_visible_in_tree()) buttons.push_back(screen->rect_of(*b));
  ASSERT_GE(buttons.size(), 8u);
  std::set<int> rows;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect2i& r = buttons[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(contains(view, r));
    EXPECT_GE(r.position.x, view.size.x / 2) << "on the right";
    EXPECT_GE(r.size.y, 40);
    EXPECT_TRUE(shows_text(img, r));
    for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_TRUE(apart(r, buttons[j])) << "over button " << j;
    rows.insert(r.position.y);
  }
  EXPECT_GE(rows.size(), 3u) << "the buttons wrap into rows";
  touch->force_visible = false;
  touch->set_active(true);
  top_bar()->_reposition();
  settle(5);
  EXPECT_FALSE(top_bar()->touch_arrangement()) << "and back";
}

}  // namespace
}  // namespace client::test
