#pragma once
// The crafting and pet screens' runs: taps scrolled into view, the game
// menu's tiles, walks to the outdoor stations and the bag as the inventory
// presenter holds it.
#include <cmath>
#include <string>

#include "client/player/player.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/world/places/craft_stations.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/ui/scroll_container.h"
#include "support/screen_touch.h"
#include "touch_screens_run.h"

namespace client::test {

class CraftPetScreensRun : public TouchScreensRun {
 protected:
  // Scrolled into view first: the recipe and stable rows sit in lists.
  void tap(engine::Control& c, int frames = 12) {
    for (engine::Node* n = c.get_parent(); n; n = n->get_parent())
      if (auto* sc = dynamic_cast<engine::ScrollContainer*>(n)) {
        sc->ensure_control_visible(&c);
        settle(2);
        break;
      }
    engine::test::tap_at(*screen, px(c));
    settle(frames);
  }
  // The game menu's tile `id`, tapped; the screen it opened.
  template <class S>
  S* from_menu(const char* id) {
    auto* b = dynamic_cast<engine::Control*>(layer->safe()->find_child("MenuButton", true));
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    tap(*b, 20);
    auto* menu = dynamic_cast<MenuScreen*>(layer->root()->find_child("MenuScreen", false));
    EXPECT_NE(menu, nullptr);
    if (!menu || !menu->tile(id)) return nullptr;
    tap(*menu->tile(id), 20);
    return open_screen<S>();
  }
  // Holds the move keys toward `to` in frames of 1/30 s until within
  // `reach`; false when the hero stops moving (a wall) or after 300 frames.
  bool leg(engine::Vector2 to, float reach) {
    Player* hero = world()->player();
    engine::Vector2 last = hero->get_global_position();
    bool there = false;
    for (int i = 1; i <= 300 && !there; ++i) {
      const engine::Vector2 d = to - hero->get_global_position();
      engine::input_map().release_all();
      there = d.length() <= reach;
      if (there) break;
      if (std::abs(d.x) > reach / 2) engine::input_map().action_press(d.x > 0 ? "move_right" : "move_left", 1.0f, "test");
      if (std::abs(d.y) > reach / 2) engine::input_map().action_press(d.y > 0 ? "move_down" : "move_up", 1.0f, "test");
      screen->frames(1, 1.0 / 30);
      if (i % 15 == 0) {
        if (hero->get_global_position().distance_to(last) < 2) break;
        last = hero->get_global_position();
      }
    }
    engine::input_map().release_all();
    return there;
  }
  // Straight there, else around by a row above or below the goal.
  bool walk(engine::Vector2 goal, float reach) {
    if (leg(goal, reach)) return true;
    for (float off : {48.f, -48.f, 96.f, -96.f, 144.f}) {
      const engine::Vector2 at = world()->player()->get_global_position();
      if (leg({at.x, goal.y + off}, 8) && leg({goal.x, goal.y + off}, 8) && leg(goal, reach)) return true;
    }
    const engine::Vector2 at = world()->player()->get_global_position();
    ADD_FAILURE() << "stuck at " << at.x << "," << at.y << " on the way to " << goal.x << "," << goal.y;
    return false;
  }
  // Walks to the outdoor station of `craft` and uses it as the action key does.
  bool use_station(const std::string& craft) {
    auto* stations = dynamic_cast<CraftStations*>(world()->find_child("CraftStations", true));
    if (!stations) return false;
    for (const CraftStations::Record& r : stations->stations()) {
      if (r.def.craft != craft) continue;
      if (!walk(r.use, 40)) return false;
      settle(5);
      if (UIRouter* router = engine::services::get<UIRouter>()) router->actions->interact();
      settle(20);
      return true;
    }
    return false;
  }
  MButton* bar_button(const MScreen& s, const std::string& text) const {
    for (engine::Node* n : s.action_buttons().get_children())
      if (auto* b = dynamic_cast<MButton*>(n); b && !n->is_queued_for_deletion() && b->get_text() == text) return b;
    return nullptr;
  }

  // The bag item of template `tid` (and name, when given) as the inventory
  // presenter holds it.
  std::string bag_id(const std::string& tid, const std::string& name = "") const {
    UIRouter* r = engine::services::get<UIRouter>();
    if (!r || !r->inventory) return {};
    for (const engine::Dict& it : r->inventory->items())
      if (engine::get_str(it, "templateId") == tid && (name.empty() || engine::get_str(it, "name") == name))
        return engine::get_id_str(it, "id");
    return {};
  }
  bool idle(const CraftScreen& c) const { return !c.sync().busy() && c.sync().sync().empty(); }
};

}  // namespace client::test
