#pragma once
// The suite of the placement tests, one file per concern: the placed HUD
// with the mouse that drags and clicks its panels, the stored dock values
// and the quest tracker.
#include "engine/core/input_event.h"
#include "engine/input/input_router.h"
#include "hud_place_fixture.h"

namespace client::test {

class HudPlacement : public HudPlaceFixture {
 protected:
  void mouse(engine::InputType type, engine::Vector2 at, bool pressed = false) {
    engine::InputEvent e;
    e.type = type;
    e.button = engine::MOUSE_LEFT;
    e.pressed = pressed;
    e.x = at.x;
    e.y = at.y;
    if (type == engine::InputType::MouseMotion) e.button_mask = 1;
    engine::input_router().dispatch(*tree, e);
    step(1.0 / 60.0);
  }
  void drag(engine::Control* c, engine::Vector2 to_centre) {
    const engine::Vector2 from = c->get_global_rect().center();
    mouse(engine::InputType::MouseButton, from, true);
    const engine::Vector2 mid = from + (to_centre - from) * 0.5f;
    mouse(engine::InputType::MouseMotion, mid);
    mouse(engine::InputType::MouseMotion, to_centre);
    mouse(engine::InputType::MouseButton, to_centre, false);
  }
  void click(engine::Control* c) {
    const engine::Vector2 at = c->get_global_rect().center();
    mouse(engine::InputType::MouseButton, at, true);
    mouse(engine::InputType::MouseButton, at, false);
  }
  std::string stored(const char* id) { return SettingsStore::get_string("ui", std::string("panel_") + id); }
  QuestTracker* quest() { return dynamic_cast<QuestTracker*>(node("QuestTracker")); }
};

}  // namespace client::test
