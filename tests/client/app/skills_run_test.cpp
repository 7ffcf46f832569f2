// The skill windows end to end: the real client against the stand-in game
// server, from the world: K opens the skill tree, points are spent and
// applied one step per quarter second, a skill is dragged onto the window's
// bar and onto the HUD's ability bar, bars are switched, the points are
// reset, and a subclass is chosen from the banner; with their pictures held
// against reviewed references.
#include <gtest/gtest.h>

#include <optional>

#include "client/hud/bars/ability_bar.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/top/menu_bar.h"
#include "client/windows/skills/hotbar_row.h"
#include "client/windows/skills/skill_cell.h"
#include "client/windows/skills/skill_points_badge.h"
#include "client/windows/skills/skill_tree_panel.h"
#include "client/windows/skills/subclass_banner.h"
#include "client/util/node_cache.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "hud_run.h"

namespace client::test {
namespace {

constexpr const char* REFS = "tests/client/windows/skills/references/";

class SkillsRun : public HudRun {
 protected:
  SkillTreePanel* panel() const {
    return world() ? dynamic_cast<SkillTreePanel*>(world()->window("skills")) : nullptr;
  }
  // The types the server heard since `from`, of the skill road only.
  std::vector<std::string> skill_road(size_t from, bool bars = true) const {
    std::vector<std::string> out;
    const auto types = game->server.received_types();
    for (size_t i = from; i < types.size(); ++i)
      if (types[i] == "learn_skill" || types[i] == "rank_up_skill" || types[i] == "skill_respec" ||
          types[i] == "choose_subclass" || (bars && (types[i] == "hotbar_save" || types[i] == "hotbar_select")))
        out.push_back(types[i]);
    return out;
  }
  const engine::Dict* last(const std::string& type) const {
    const auto& all = game->server.received();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (engine::get_str(*it, "type") == type) return &*it;
    return nullptr;
  }
  // Only the parts the picture is about, one above the other: the world
  // behind them lives its own life.
  static engine::Image cut(const engine::Image& img, engine::Rect2i part) {
    const int x = std::max(0, part.position.x), y = std::max(0, part.position.y);
    return img.sub_image(x, y, std::min(img.width() - x, part.size.x), std::min(img.height() - y, part.size.y));
  }
  void compare(const engine::Image& img, const std::string& name, engine::Rect2i part,
               std::optional<engine::Rect2i> second = std::nullopt) {
    engine::Image out = cut(img, part);
    if (second) {
      const engine::Image more = cut(img, *second);
      engine::Image both(std::max(out.width(), more.width()), out.height() + more.height(), 0x000000ffu);
      both.blit(out, 0, 0, out.width(), out.height(), 0, 0);
      both.blit(more, 0, 0, more.width(), more.height(), 0, out.height());
      out = both;
    }
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(out, std::string(REFS) + name + ".png", &message)) << message;
  }
  static engine::Rect2i unite(engine::Rect2i a, engine::Rect2i b) {
    const int x0 = std::min(a.position.x, b.position.x), y0 = std::min(a.position.y, b.position.y);
    const int x1 = std::max(a.position.x + a.size.x, b.position.x + b.size.x);
    const int y1 = std::max(a.position.y + a.size.y, b.position.y + b.size.y);
    return engine::Rect2i(x0, y0, x1 - x0, y1 - y0);
  }
  engine::Vector2i centre(const engine::Control& c) const {
    const engine::Rect2i r = screen->rect_of(c);
    return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
  }
};

TEST_F(SkillsRun, SpendApplyFillResetAndChoose) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  SkillTreePanel* window = panel();
  ASSERT_NE(window, nullptr) << "the skill tree is the skill family's own window";
  EXPECT_FALSE(window->is_visible());
  // The HUD asked for the tree at world entry; the badge shows the four points.
  ASSERT_TRUE(frames_until([&] { return window->model().points().available == 4; }));
  auto* badge = NodeCache::find<SkillPointsBadge>(screen->tree(), SkillPointsBadge::NODE_NAME);
  ASSERT_NE(badge, nullptr);
  // Once the welcome notice has gone from over the bar.
  ASSERT_TRUE(frames_until([&] { return hud()->pills().empty(); }, 20));
  settle(10);
  EXPECT_TRUE(badge->is_visible());
  EXPECT_EQ(badge->get_text(), "4 pontos de skill");
  auto* bar = NodeCache::find<AbilityBar>(screen->tree(), AbilityBar::NODE_NAME);
  ASSERT_NE(bar, nullptr);
  EXPECT_LE(badge->get_global_rect().end().y, bar->get_global_rect().position.y) << "over the ability bar";
  // The badge and the slots under it (the quick slots beside it are not its own).
  compare(screen->shot("skill_points_badge"), "skill_points_badge",
          unite(screen->rect_of(*badge), unite(screen->rect_of(*bar->slot(0)), screen->rect_of(*bar->slot(2)))));

  // K opens the window (the world's keys wait while the chat is open).
  ASSERT_NE(world()->chat_window(), nullptr);
  world()->chat_window()->set_chat_minimized(true);
  settle(5);
  const int lists = received("request_subclass_list");
  screen->key('k');
  settle(20);
  ASSERT_TRUE(window->is_open());
  EXPECT_GT(received("request_subclass_list"), lists) << "the list is asked for on opening";
  // Three "+" on an unlearned skill and "Aplicar": learn, rank, rank, 0.25 s apart.
  ASSERT_NE(window->cell_by_id("flame_wall"), nullptr);
  for (int i = 0; i < 3; ++i) {
    screen->click(*window->cell_by_id("flame_wall")->plus());
    settle(2);
  }
  EXPECT_EQ(window->points_label()->get_text(), "Pontos de habilidade: 1");
  const size_t from = game->server.received_types().size();
  screen->click(*window->apply_button());
  settle(3);
  EXPECT_EQ(skill_road(from, false), (std::vector<std::string>{"learn_skill"}));
  settle(15);
  EXPECT_EQ(skill_road(from, false), (std::vector<std::string>{"learn_skill", "rank_up_skill"}));
  settle(15);
  EXPECT_EQ(skill_road(from, false), (std::vector<std::string>{"learn_skill", "rank_up_skill", "rank_up_skill"}));
  ASSERT_TRUE(frames_until([&] {
    const SkillTreeEntry* s = window->model().find("flame_wall");
    return s && s->learned && s->rank == 3;
  }));

  // The picture: arrows, a pending point, a selected skill and the bar.
  screen->click(*window->cell_by_id("frost_bolt")->plus());
  settle(2);
  screen->click(*window->cell_by_id("firebolt"));
  settle(10);
  compare(screen->shot("skill_tree_1280x720"), "skill_tree_1280x720", screen->rect_of(*window));

  // A learned skill dragged onto the window's slot 3, then onto the HUD's slot 6.
  size_t mark = game->server.received_types().size();
  screen->drag(centre(*window->cell_by_id("flame_wall")), centre(*window->hotbar_row()->slot(2)));
  settle(5);
  EXPECT_EQ(skill_road(mark), (std::vector<std::string>{"hotbar_save"}));
  ASSERT_NE(last("hotbar_save"), nullptr);
  EXPECT_EQ(engine::get_array(*last("hotbar_save"), "slots").size(), 8u);
  EXPECT_EQ(engine::get_array(*last("hotbar_save"), "slots")[2], "flame_wall");
  screen->click(*window->cell_by_id("firebolt"));  // deselect
  settle(3);
  window->set_position({window->get_position().x, 8});  // the ability bar free below the window
  settle(3);
  mark = game->server.received_types().size();
  screen->drag(centre(*window->cell_by_id("heal")), centre(*bar->slot(5)));
  ASSERT_TRUE(frames_until([&] { return !skill_road(mark).empty(); }, 5));
  const engine::Dict slots = engine::get_array(*last("hotbar_save"), "slots");
  ASSERT_EQ(slots.size(), 8u);
  EXPECT_EQ(slots[5], "heal");
  ASSERT_TRUE(frames_until([&] { return bar->slot(5)->ability() && bar->slot(5)->ability()->id == "heal"; }, 5))
      << "the HUD's bar follows the window's";

  // Bars switched by tab.
  mark = game->server.received_types().size();
  screen->click(*window->hotbar_row()->tab(1));
  settle(5);
  EXPECT_EQ(skill_road(mark), (std::vector<std::string>{"hotbar_select"}));
  screen->click(*window->hotbar_row()->tab(0));
  settle(5);

  // "Resetar": cancel, then confirm.
  screen->click(*window->reset_button());
  settle(5);
  ASSERT_NE(window->dialog(), nullptr);
  compare(screen->shot("skill_tree_reset_dialog"), "skill_tree_reset_dialog", screen->rect_of(*window));
  screen->click(*window->dialog_cancel());
  settle(3);
  EXPECT_EQ(window->dialog(), nullptr);
  mark = game->server.received_types().size();
  screen->click(*window->reset_button());
  settle(3);
  screen->click(*window->dialog_confirm());
  ASSERT_TRUE(frames_until([&] { return !skill_road(mark).empty(); }, 5));
  EXPECT_EQ(skill_road(mark).front(), "skill_respec");
  ASSERT_TRUE(frames_until([&] { return window->model().points().available == 8; }));

  // Level 30: the banner, the "!" on the menu bar, the page, a pick, "Confirmar".
  game->hero()["level"] = 35;
  hub()->player_level = 35;
  game->tick(0.1);
  auto* banner = NodeCache::find<SubclassBanner>(screen->tree(), SubclassBanner::NODE_NAME);
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(frames_until([&] { return banner->pending(); }, 5));
  window->toggle();
  ASSERT_TRUE(frames_until([&] { return hud()->pills().empty(); }, 10));
  settle(10);
  ASSERT_TRUE(banner->banner_shown());
  ASSERT_NE(banner->bang_holder(), nullptr) << "the badge sits on the menu's skills button";
  // The banner, and under it the top bar's skills button with its "!".
  compare(screen->shot("subclass_banner"), "subclass_banner", screen->rect_of(*banner->panel()),
          engine::test::grow(screen->rect_of(*banner->bang_holder()), 6));
  screen->click(*banner->choose_button());
  settle(10);
  ASSERT_TRUE(window->is_open());
  ASSERT_TRUE(window->subclass_page()->is_visible());
  ASSERT_TRUE(frames_until([&] { return window->pick_buttons().size() == 3; }, 5));
  settle(10);
  compare(screen->shot("skill_subclass_page_1280x720"), "skill_subclass_page_1280x720", screen->rect_of(*window));
  mark = game->server.received_types().size();
  engine::Button* pick = window->pick_buttons()[0];
  if (auto* cards = window->subclass_page()->get_node_or_null<engine::ScrollContainer>("Cards"))
    cards->ensure_control_visible(pick);
  settle(3);
  screen->click(*pick);
  settle(3);
  ASSERT_NE(window->dialog(), nullptr);
  screen->click(*window->dialog_confirm());
  ASSERT_TRUE(frames_until([&] { return !window->subclasses().current().empty(); }, 5));
  EXPECT_EQ(skill_road(mark), (std::vector<std::string>{"choose_subclass"}));
  ASSERT_TRUE(frames_until([&] { return !banner->pending(); }, 5));
  bool noticed = false;
  for (const std::string& n : notices) noticed = noticed || n.starts_with("Especialização escolhida: ");
  EXPECT_TRUE(noticed);
}

}  // namespace
}  // namespace client::test
