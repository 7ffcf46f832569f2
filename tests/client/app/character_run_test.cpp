// The hero's own windows end to end: the real client against the stand-in
// game server, every gesture through SDL's queue. B opens the character
// panel, where a dragged sword is worn, a potion's menu opens and a double
// click drinks it; V opens the attribute window, where three points go out
// and the server's values come back, and "Combate" fills from the answer.
// A blow of the camp boss kills the hero: the countdown, a respawn the
// server finds too early, a refusal, the wait for an ally and the statue.
// The buff row at the bottom with its icons at their full size.
#include <algorithm>
#include <string>
#include <vector>

#include "client/faces/chat_face.h"
#include "client/hud/bars/buff_bar.h"
#include "client/hud/bars/buff_icon.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/char_slot.h"
#include "client/windows/character/attribute_window.h"
#include "client/windows/character/character_panel.h"
#include "client/windows/character/combat_sheet_view.h"
#include "client/windows/combat/death_window.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"
#include "hud_run.h"

namespace client::test {
namespace {

using engine::Dict;

class CharacterRun : public HudRun {
 protected:
  template <class T>
  T* find(const char* name) const {
    return world() ? dynamic_cast<T*>(world()->find_child(name, true)) : nullptr;
  }
  CharacterPanel* panel() const { return find<CharacterPanel>(CharacterPanel::NODE_NAME); }
  AttributeWindow* attributes() const { return find<AttributeWindow>(AttributeWindow::NODE_NAME); }
  DeathWindow* death() const { return find<DeathWindow>(DeathWindow::NODE_NAME); }
  engine::Vector2i centre(const engine::Control& c) const {
    const engine::Rect2i r = screen->rect_of(c);
    return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
  }
  // The last request of `type` the server got.
  Dict last(const std::string& type) const {
    Dict out;
    for (const Dict& m : game->server.received())
      if (engine::get_str(m, "type") == type) out = m;
    return out;
  }
  bool noticed(const std::string& text) const {
    return std::find(notices.begin(), notices.end(), text) != notices.end();
  }
  // Frames of the client while the server's clock runs with them.
  void live(int n) {
    for (int i = 0; i < n; ++i) {
      game->tick(1.0 / 60);
      screen->frames(1);
    }
  }
};

TEST_F(CharacterRun, ThePanelWearsUsesAndTheAttributeWindowSpendsPoints) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(panel(), nullptr);
  ASSERT_FALSE(panel()->is_visible());
  // The chat opens with the world and holds the letter keys while it is open.
  world()->chat_window()->set_chat_minimized(true);
  settle(5);
  screen->key('b');
  ASSERT_TRUE(frames_until([&] { return panel()->is_visible(); }));
  settle(30);
  ASSERT_NE(panel()->doll(), nullptr) << "the hero in the doll";
  EXPECT_EQ(panel()->name_line()->get_text(), "Lia  Nv. 7");
  CharSlot* sword = panel()->bag_slot(3);
  ASSERT_EQ(engine::get_str(sword->item_dict(), "id"), "it-sword");

  // The sword dragged onto the weapon slot is asked for there; the answer wears it.
  CharSlot* weapon = panel()->equipment_slot("weapon");
  screen->hover(centre(*sword));
  settle(2);
  screen->drag(centre(*sword), centre(*weapon), 8);
  ASSERT_TRUE(frames_until([&] { return engine::get_str(weapon->item_dict(), "id") == "it-sword"; }));
  EXPECT_EQ(last("equip_item"), (Dict{{"type", "equip_item"}, {"itemId", "it-sword"}, {"slot", "weapon"}}));
  const auto in_bag = [&](const char* id) {
    for (int i = 0; i < 36; ++i)
      if (engine::get_str(panel()->bag_slot(i)->item_dict(), "id") == id) return true;
    return false;
  };
  EXPECT_TRUE(in_bag("it-dagger")) << "the dagger worn before comes back to the bag";
  EXPECT_FALSE(in_bag("it-sword"));

  // A potion's menu at the pointer.
  CharSlot* potion = panel()->bag_slot(0);
  screen->right_click_at(centre(*potion));
  settle(10);
  ASSERT_NE(potion->menu(), nullptr);
  ASSERT_TRUE(potion->menu()->is_visible());
  shot_and_compare("item_slot_menu");
  // Its first entry, "Usar", drinks it.
  const int uses = received("use_item");
  engine::PopupMenu* menu = potion->menu();
  const engine::Rect2 first = menu->get_item_rect(0);
  const engine::Rect2i at = screen->rect_of(*menu);
  screen->click_at({at.position.x + int(first.position.x + first.size.x / 2), at.position.y + int(first.position.y + first.size.y / 2)});
  ASSERT_TRUE(frames_until([&] { return received("use_item") == uses + 1; }));
  EXPECT_EQ(engine::get_str(last("use_item"), "itemId"), "it-hp");
  settle(30);

  // A double click on the mana potions drinks one.
  CharSlot* mana = panel()->bag_slot(1);
  ASSERT_EQ(engine::get_str(mana->item_dict(), "id"), "it-mp");
  screen->click(*mana);
  screen->frames(6);
  screen->click(*mana);
  ASSERT_TRUE(frames_until([&] { return received("use_item") == uses + 2; }));
  EXPECT_EQ(engine::get_str(last("use_item"), "itemId"), "it-mp");
  screen->key('b');
  ASSERT_TRUE(frames_until([&] { return !panel()->is_visible(); }));

  // V: two points on strength, one on vitality, "Aplicar".
  AttributeWindow* w = attributes();
  ASSERT_NE(w, nullptr);
  screen->key('v');
  ASSERT_TRUE(frames_until([&] { return w->is_visible(); }));
  settle(30);
  ASSERT_NE(w->portrait(), nullptr);
  EXPECT_EQ(w->points_label()->get_text(), "Pontos: 5");
  EXPECT_EQ(w->value_label(0)->get_text(), "4");
  screen->click(*w->plus_button(0));
  screen->frames(2);
  screen->click(*w->plus_button(0));
  screen->frames(2);
  screen->click(*w->plus_button(5));
  screen->frames(2);
  EXPECT_EQ(w->value_label(0)->get_text(), "6 (+2)");
  EXPECT_EQ(w->points_label()->get_text(), "Pontos: 2");
  screen->click(*w->apply_button());
  ASSERT_TRUE(frames_until([&] { return received("allocate_stat") == 3 && w->value_label(5)->get_text() == "10"; }));
  std::vector<std::string> stats;
  for (const Dict& m : game->server.received())
    if (engine::get_str(m, "type") == "allocate_stat") stats.push_back(engine::get_str(m, "stat"));
  EXPECT_EQ(stats, (std::vector<std::string>{"str", "str", "vit"}));
  EXPECT_EQ(w->value_label(0)->get_text(), "6");
  EXPECT_EQ(w->points_label()->get_text(), "Pontos: 2");
  EXPECT_TRUE(w->apply_button()->is_disabled());

  // "Combate" asks, and the answer fills the sheet.
  screen->click(*w->combat_tab());
  ASSERT_TRUE(frames_until([&] {
    const auto lines = w->sheet()->lines();
    return std::find(lines.begin(), lines.end(), "Arma: Cajado de Aprendiz (6–11, mágico)") != lines.end();
  })) << "sheet: " << (w->sheet()->lines().empty() ? "" : w->sheet()->lines()[0]);
  EXPECT_EQ(received("combat_stats_request"), 1);
}

TEST_F(CharacterRun, TheBossKillsTheHeroWhoRisesAtTheStatueAfterTheServersRefusals) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  DeathWindow* d = death();
  ASSERT_NE(d, nullptr);
  for (const Dict& line : game->hurt_hero("Chefe Bandido", 9999)) game->send(line);
  ASSERT_TRUE(frames_until([&] { return d->model().open(); }));
  EXPECT_EQ(d->cause_label()->get_text(), "Você foi derrotado por Chefe Bandido.");
  EXPECT_EQ(d->respawn_text()->get_text(), "Ressuscitar em 3s");
  EXPECT_TRUE(d->respawn_button()->is_disabled());
  // A click on the disabled button asks nothing.
  screen->click(*d->respawn_button());
  screen->frames(2);
  EXPECT_EQ(received("respawn"), 0);

  // The client's countdown ends while the server's clock stands: it says too soon.
  screen->frames(190);
  ASSERT_FALSE(d->respawn_button()->is_disabled());
  EXPECT_EQ(d->respawn_text()->get_text(), "Ressuscitar na estátua\n(vila Vale Sombrio)");
  shot_and_compare("death_window_world_1280x720");
  screen->click(*d->respawn_button());
  ASSERT_TRUE(frames_until([&] { return d->respawn_button()->is_disabled(); }));
  EXPECT_EQ(received("respawn"), 1);
  EXPECT_EQ(d->respawn_text()->get_text(), "Ressuscitar em 3s") << "the server's time left";

  // Both clocks run out; a refusal of another kind keeps the window with its line.
  live(200);
  ASSERT_FALSE(d->respawn_button()->is_disabled());
  game->respawn_refusal = "busy";
  screen->click(*d->respawn_button());
  ASSERT_TRUE(frames_until([&] { return d->message_label()->get_text() == "Não foi possível ressuscitar agora."; }));
  EXPECT_TRUE(d->model().open());

  // Waiting for an ally: the banner, and the world's input goes through.
  screen->click(*d->wait_button());
  settle(5);
  EXPECT_FALSE(d->wait_button()->is_visible_in_tree());
  ASSERT_TRUE(d->banner_button()->is_visible_in_tree());
  EXPECT_EQ(d->root()->get_mouse_filter(), engine::MouseFilter::Ignore);
  // The banner's own button rises at the statue.
  screen->click(*d->banner_button());
  ASSERT_TRUE(frames_until([&] { return !d->model().open(); }));
  EXPECT_EQ(received("respawn"), 3);
  ASSERT_TRUE(frames_until([&] { return noticed("Você ressuscitou em Vale Sombrio."); }));
  ASSERT_TRUE(frames_until([&] { return hub()->current_health == 240; }));
}

TEST_F(CharacterRun, BuffIconsKeepTheirSizeInTheRealTheme) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  auto* bar = hud() ? hud()->get_node_or_null<BuffBar>("BottomCenter/BuffBar") : nullptr;
  ASSERT_NE(bar, nullptr);
  BuffData blessing;
  blessing.display_name = "Bênção";
  blessing.duration = 30;
  BuffData poison;
  poison.display_name = "Veneno";
  poison.is_debuff = true;
  poison.stacks = 3;
  poison.duration = 12;
  BuffData aura;
  aura.display_name = "Aura";
  aura.duration = 0;
  hub()->add_buff(blessing);
  hub()->add_buff(poison);
  hub()->add_buff(aura);
  settle(60);  // past the row's fade and a second of the timers
  ASSERT_EQ(bar->icon_count(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* icon = dynamic_cast<BuffIcon*>(bar->get_child(i));
    ASSERT_NE(icon, nullptr);
    const auto* square = icon->get_node_or_null<engine::ColorRect>("IconRect");
    ASSERT_NE(square, nullptr);
    // The slot frame's own 8-px border would leave a 16-px square.
    EXPECT_GE(square->get_size().x, BuffIcon::SIDE - 2 * BuffIcon::FRAME_INSET);
    EXPECT_GE(square->get_size().y, BuffIcon::SIDE - 2 * BuffIcon::FRAME_INSET);
  }
  // Clear of the row under it: the quick-use slots and the skill-points badge.
  const engine::Rect2i row_rect = screen->rect_of(*dynamic_cast<engine::Control*>(bar->get_child(0)));
  for (const char* below : {"QuickUseBar", "SkillPointsBadge"}) {
    SCOPED_TRACE(below);
    auto* other = find<engine::Control>(below);
    ASSERT_NE(other, nullptr);
    const engine::Rect2i o = screen->rect_of(*other);
    EXPECT_LE(row_rect.position.y + row_rect.size.y, o.position.y);
  }
  const engine::Image img = screen->shot("buff_bar_full");
  const engine::Rect2i r = engine::test::grow(screen->rect_of(*dynamic_cast<engine::Control*>(bar->get_child(0))), 4);
  const engine::Image row = img.sub_image(r.position.x, r.position.y, 3 * 36 + 8, r.size.y);
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(row, "tests/client/app/references/buff_bar.png", &message)) << message;
}

}  // namespace
}  // namespace client::test
