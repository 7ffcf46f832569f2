/*
 * Decides which place is in reach and whether a press is meant for it, and shows the matching
 * prompt. The owner calls create once, then update with the name in reach; update moves the label
 * and passes name changes on to the Interactables service. Input goes through press_of, and
 * too_far answers a press that found nothing in reach.
 */
#include "client/world/places/place_reach.h"

#include <memory>

#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/ground/place_host.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"

namespace client::places {

using engine::Vector2;

// Starting best_d at the range makes one strict comparison serve both rules. With range 96 and
// distances 96, 50 and 50 the result is 1: the first lies on the limit and is out, the third does
// not beat the second.
int nearest_point(const std::vector<Vector2>& points, Vector2 from, float range) {
  int best = -1;
  float best_d = range;
  for (size_t i = 0; i < points.size(); ++i) {
    const float d = points[i].distance_to(from);
    if (d < best_d) {
      best_d = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// For a top at (100, 100) the circle is centred on (100, 148), so straight below the anchor it
// covers y from 92 to 204.
bool near_anchor(const std::vector<Vector2>& tops, Vector2 world) {
  for (const Vector2& t : tops)
    if (world.distance_to(t + Vector2{0.0f, CLICK_DROP}) <= CLICK_RADIUS) return true;
  return false;
}

std::string prompt_text(const std::string& name, bool touch) { return (touch ? "Toque: " : "[F] ") + name; }

// Withdraws the interactable, which is registered under the owner's address, so it cannot outlive
// this prompt. The label is left to the owner, whose child it is.
ReachPrompt::~ReachPrompt() { clear(); }

engine::Label* ReachPrompt::create(int z, bool pill) {
  _label = _owner.add_child<engine::Label>("Prompt");
  _label->set_theme(HudTheme::get());  // a world node: no control above lends it a font
  _label->add_theme_font_size_override("font_size", 13);
  _label->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  _label->add_theme_constant_override("outline_size", 5);
  if (pill) {
    auto box = std::make_shared<engine::StyleBoxFlat>();
    box->set_bg_color(engine::Color(0.05f, 0.03f, 0.02f, 0.8f));
    box->set_border_width_all(1);
    box->set_border_color(engine::Color(0.78f, 0.62f, 0.3f, 0.7f));
    box->set_corner_radius_all(4);
    box->set_content_margin(engine::SIDE_LEFT, 6);
    box->set_content_margin(engine::SIDE_RIGHT, 6);
    _label->add_theme_stylebox_override("normal", box);
  }
  _label->set_mouse_filter(engine::MouseFilter::Ignore);
  _label->set_z_index(z);
  _label->hide();
  return _label;
}

void ReachPrompt::report(const std::string& name) {
  // Lets update run every frame while the service hears only about changes.
  if (name == _reported) return;
  _reported = name;
  auto* actions = engine::services::get<Interactables>();
  if (!actions) return;
  if (name.empty())
    actions->clear_interactable(&_owner);
  else
    actions->set_interactable(&_owner, _verb, name);
}

void ReachPrompt::update(const std::string& name, Vector2 top) {
  if (!_label) return;
  _label->set_visible(!name.empty());
  // Comes before the early return, so that an empty name also withdraws the interactable.
  report(name);
  if (name.empty()) return;
  _label->set_text(prompt_text(name, touch_device()));
  // Measured after the text is set, since the size depends on it. The box is centred on `top` and
  // ends there: for top (100, 50) and size 80 by 20 it starts at (60, 30).
  const Vector2 size = _label->get_minimum_size();
  _label->set_size(size);
  _label->set_position({top.x - size.x / 2.0f, top.y - size.y});
}

ReachPrompt::Press ReachPrompt::press_of(const engine::InputEvent& e, const std::vector<Vector2>& tops) const {
  Press p = Press::None;
  if (e.is_key_press('f')) {
    p = Press::Key;
  } else {
    // A finger also sends an emulated click: count the finger once.
    const bool pointer = (e.is_mouse_press(engine::MOUSE_LEFT) && !e.from_touch) ||
                         (e.type == engine::InputType::Touch && e.pressed);
    if (!pointer) return Press::None;
    // The event is in screen coordinates and the anchors are in world coordinates, so the canvas
    // transform is undone first.
    const Vector2 world = _owner.get_last_canvas_transform().affine_inverse().xform(Vector2{e.x, e.y});
    if (!near_anchor(tops, world)) return Press::None;
    p = Press::Pointer;
  }
  if (auto* gui = engine::Gui::find(_owner.get_tree()); gui && gui->is_typing()) return Press::None;
  return p;
}

void ReachPrompt::too_far(engine::InputEvent& e, Press p) const {
  // F is left unconsumed, so other handlers can still use it.
  if (p != Press::Pointer) return;
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify(_far_notice, Palette::TEXT_DIM);
  e.accept();
}

}  // namespace client::places
