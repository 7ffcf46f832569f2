/*
 * Takes clicks on a chest in world space and draws it in one of two looks. A left press that the
 * HUD does not cover is turned into a world point and handed to click_at, which ignores it, asks
 * the player to come closer, or emits open_requested with the chest's cell. A click by itself
 * opens nothing: the look and the click handling change only when mark_opened is called.
 */
#include "client/world/places/cave_chest.h"

#include "client/faces/hero_face.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_blocker.h"
#include "client/tokens/palette.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/draw_list.h"

namespace client {

using engine::Color;
using engine::Rect2;
using engine::Vector2;

void CaveChest::setup(interior::Cell cell, const std::string& table) {
  _cell = cell;
  _table = table;
  queue_redraw();
}

void CaveChest::mark_opened() {
  _opened = true;
  queue_redraw();
}

void CaveChest::_enter_tree() { set_process_unhandled_input(true); }

// The click is measured from CLICK_CENTRE, 4 px above the node's origin, but the hero from the
// origin itself. A hero exactly 72 px away is still in reach, and a null hero skips the reach
// test, so the click becomes a request.
CaveChest::Click CaveChest::click_at(Vector2 world, const engine::Node2D* hero) {
  if (_opened) return Click::Ignored;
  if ((world - (get_global_position() + CLICK_CENTRE)).length() > CLICK_PX) return Click::Ignored;
  if (hero && (hero->get_global_position() - get_global_position()).length() > NEAR_PX) {
    if (auto* hud = engine::services::get<HUDManager>()) hud->notify("Chegue mais perto do baú.", Palette::TEXT_DIM);
    return Click::TooFar;
  }
  open_requested.emit(_cell);
  return Click::Requested;
}

void CaveChest::_unhandled_input(engine::InputEvent& e) {
  if (!e.is_mouse_press(engine::MOUSE_LEFT) || _opened || !get_tree()) return;
  if (UiBlocker::over_ui(*get_tree())) return;
  const Vector2 world = get_last_canvas_transform().affine_inverse().xform(Vector2{e.x, e.y});
  // A click from too far is accepted as well, since it has already been answered with a hint.
  if (click_at(world, local_hero()) != Click::Ignored) e.accept();
}

void CaveChest::_draw(engine::DrawList& list) {
  const Color outline(0.1f, 0.06f, 0.02f);
  const Color wood = _opened ? Color(0.3f, 0.2f, 0.1f) : Color(0.42f, 0.26f, 0.12f);
  const Color metal = _opened ? Color(0.55f, 0.45f, 0.2f) : Color(0.95f, 0.8f, 0.3f);
  // Shadow: a disc of radius 13 squeezed to 40% of its height, 8 px lower.
  std::vector<Vector2> shadow;
  for (int i = 0; i < 24; ++i) {
    const float a = float(i) * 6.2831853f / 24.0f;
    shadow.push_back({13.0f * std::cos(a), 8.0f + 13.0f * 0.4f * std::sin(a)});
  }
  list.draw_colored_polygon(shadow, Color(0, 0, 0, 0.35f));
  const Rect2 body(-12, -6, 24, 14);
  list.draw_rect(body, wood);
  list.draw_rect(body, outline, false, 1.5f);
  if (!_opened) {
    const Rect2 lid(-12, -12, 24, 8);
    list.draw_rect(lid, wood.lightened(0.12f));
    list.draw_rect(lid, outline, false, 1.5f);
    list.draw_rect(Rect2(-2, -8, 4, 5), metal);
  } else {
    // The raised lid ends at y -10, leaving 4 px above the body's top at -6; the dark strip from
    // -8 to -4 stands for the inside.
    const Rect2 lid(-12, -16, 24, 6);
    list.draw_rect(lid, wood);
    list.draw_rect(lid, outline, false, 1.5f);
    list.draw_rect(Rect2(-10, -8, 20, 4), Color(0.05f, 0.03f, 0.02f));
  }
  list.draw_rect(Rect2(-12, -1, 24, 2), metal);
}

}  // namespace client
