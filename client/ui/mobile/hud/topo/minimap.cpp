/*
 * Shows a live map inside a round disc, with signal bars and a ping text below. The map's controls
 * live under _map_root in a SubViewport; MapView draws that viewport's texture through a mask
 * shader, and Ring draws the border over it. A placeholder fills the map root until
 * attach_world_map moves a view in from elsewhere in the tree. That view is only borrowed: its
 * former parent and index are remembered, and leaving the tree tries to put it back.
 */
#include "client/ui/mobile/hud/topo/minimap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/topo/topo_rules.h"
#include "engine/core/input_event.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/sub_viewport.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;
using engine::Vector2;

namespace {

// Everything outside the disc goes clear, with a one-pixel soft edge
// whatever the scale it is drawn at.
const char* DISC_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  float d = length(v_uv - vec2(0.5)) * 2.0;
  float w = max(fwidth(d), 0.0001);
  float inside = 1.0 - smoothstep(1.0 - w, 1.0, d);
  frag_color = texture(u_texture, v_uv) * v_color * inside;
}
)";

// A still picture standing in for the map: two blocks, a party dot, an enemy dot and a gold marker
// in the middle. Places are fractions of the control's size, while dots and marker keep fixed
// sizes.
class Placeholder : public engine::Control {
 public:
  Placeholder() {
    set_name("Placeholder");
    set_mouse_filter(engine::MouseFilter::Ignore);
  }
  std::string_view get_class() const override { return "MMinimapPlaceholder"; }
  void _draw(engine::DrawList& list) override {
    const Vector2 s = get_size();
    list.draw_rect(engine::Rect2({}, s), T::SURFACE_300);
    list.draw_rect(engine::Rect2(s.x * 0.12f, s.y * 0.18f, s.x * 0.3f, s.y * 0.22f), T::SURFACE_400);
    list.draw_rect(engine::Rect2(s.x * 0.58f, s.y * 0.6f, s.x * 0.28f, s.y * 0.2f), T::SURFACE_400);
    list.draw_circle({s.x * 0.3f, s.y * 0.66f}, 3.5f, T::INK_900);
    list.draw_circle({s.x * 0.3f, s.y * 0.66f}, 2.5f, T::NP_PARTY);
    list.draw_circle({s.x * 0.7f, s.y * 0.32f}, 2.5f, T::NP_ENEMY);
    const Vector2 c = s * 0.5f;
    // The first point is repeated at the end to close the triangle, whose tip points up.
    list.draw_polyline({{c.x, c.y - 4}, {c.x + 3.5f, c.y + 3}, {c.x - 3.5f, c.y + 3}, {c.x, c.y - 4}}, T::GOLD_300, 1.5f,
                       true);
    list.draw_circle(c, 2, T::GOLD_300);
  }
};

class Ring : public engine::Control {
 public:
  Ring() { set_mouse_filter(engine::MouseFilter::Ignore); }
  std::string_view get_class() const override { return "MMinimapRing"; }
  void _draw(engine::DrawList& list) override {
    const Vector2 c = get_size() * 0.5f;
    // The radius is pulled in by half the stroke so that the line stays inside the control: at 76
    // units the centre is 38, the radius 37, and a stroke of 2 covers 36 to 38.
    list.draw_arc(c, std::min(c.x, c.y) - 1, 0, float(2 * M_PI), 48, T::BORDER_300, MMinimap::RING, true);
  }
};

}  // namespace

// The disc takes the taps.
class MMinimap::Disc : public engine::Control {
 public:
  explicit Disc(MMinimap& owner) : _owner(owner) {
    set_name("Disc");
    set_custom_minimum_size({float(D), float(D)});
    set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    set_mouse_filter(engine::MouseFilter::Stop);
  }
  std::string_view get_class() const override { return "MMinimapDisc"; }
  void _gui_input(engine::InputEvent& e) override {
    const bool primary = (e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                         (e.type == engine::InputType::Touch && e.finger == 0);
    // The tap is reported on the press itself, without waiting for the release.
    if (!primary || !e.pressed) return;
    accept_event();
    _owner.tapped.emit();
  }

 private:
  MMinimap& _owner;
};

// The map drawn into a texture of the disc's pixel size, shown through the mask.
class MMinimap::MapView : public engine::Control {
 public:
  MapView() {
    set_name("MapView");
    set_mouse_filter(engine::MouseFilter::Ignore);
    auto& shaders = engine::ShaderRegistry::shared();
    // The program is registered under a shared name, so a second minimap finds it there and
    // doesn't add it again.
    if (!shaders.has(MASK_PROGRAM)) shaders.add(MASK_PROGRAM, DISC_FRAGMENT);
    set_material(engine::Material::make(MASK_PROGRAM));
    set_process(true);
  }
  std::string_view get_class() const override { return "MMinimapView"; }
  // Set by MMinimap's constructor once the viewport exists; until then _process and _draw do
  // nothing with it.
  engine::SubViewport* port = nullptr;

  // Keeps the viewport's pixel size in step with the disc's size on screen and asks for a redraw
  // on each run, whether or not the size has changed.
  void _process(double) override {
    if (!port) return;
    // Sharp at any HUD scale: the texture follows the disc's size on screen.
    const engine::Rect2 screen = get_screen_rect();
    // A disc 152 pixels wide on screen gives k = 2 and a 152-pixel texture. The floor of 0.25
    // keeps the texture at 19 pixels or more even when the screen rectangle has no width yet.
    const float k = std::max(0.25f, screen.size.x / float(D));
    const engine::Vector2i px(std::max(1, int(std::ceil(D * k))), std::max(1, int(std::ceil(D * k))));
    if (px != port->get_size()) {
      port->set_size(px);
      // The scale is taken from the rounded pixel size, not from k, so the map's 76 units fill the
      // texture exactly. For example, a k of 1.3 gives 98.8, rounded up to 99, and the scale is 99
      // / 76.
      port->set_canvas_transform(engine::Transform2D::scaling({px.x / float(D), px.y / float(D)}));
    }
    queue_redraw();
  }
  void _draw(engine::DrawList& list) override {
    if (port && port->get_texture()) list.draw_texture_rect(port->get_texture(), engine::Rect2({}, get_size()));
  }
};

// Three bars, 3 wide with gaps of 1, fill the 11 units of width: they start at 0, 4 and 8. Each
// starts at 9 minus its height, so all stand on the same bottom line. The first `lit` bars take
// the colour and the rest stay dim.
class MMinimap::Bars : public engine::Control {
 public:
  Bars() {
    set_custom_minimum_size({11, 9});
    set_mouse_filter(engine::MouseFilter::Ignore);
    set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  }
  std::string_view get_class() const override { return "MMinimapPing"; }
  int lit = 0;
  engine::Color color = T::TEXT_300;
  void _draw(engine::DrawList& list) override {
    const int heights[] = {3, 5, 7};
    for (int i = 0; i < 3; ++i)
      list.draw_rect(engine::Rect2(float(i * 4), float(9 - heights[i]), 3, float(heights[i])),
                     i < lit ? color : T::BORDER_200);
  }
};

MMinimap::MMinimap() {
  set_name("MMinimap");
  add_theme_constant_override("separation", T::SPACE_0);
  set_mouse_filter(engine::MouseFilter::Ignore);
  _disc = add_child(std::make_unique<Disc>(*this));
  _view = _disc->add_child(std::make_unique<MapView>());
  _view->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  auto port = std::make_unique<engine::SubViewport>("MapPort");
  port->set_clear_color(engine::Color::transparent());
  port->set_update_mode(engine::SubViewport::UpdateMode::WhenVisible);
  port->set_size({D, D});
  _port = _view->add_child(std::move(port));
  // MapView reads the viewport through this plain pointer; the viewport is its own child.
  _view->port = _port;
  _map_root = _port->add_child<engine::Control>();
  _map_root->set_name("MapRoot");
  _map_root->set_mouse_filter(engine::MouseFilter::Ignore);
  // The map root keeps a fixed size of D units whatever the texture's resolution; the canvas
  // transform does the scaling.
  _map_root->set_size({float(D), float(D)});
  _placeholder = _map_root->add_child(std::make_unique<Placeholder>());
  _placeholder->set_size({float(D), float(D)});
  // Added after the map view so that the border is drawn on top of the map's edge.
  auto* ring = _disc->add_child(std::make_unique<Ring>());
  ring->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);

  auto* row = add_child<engine::HBoxContainer>();
  row->add_theme_constant_override("separation", T::SPACE_1);
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  row->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _bars = row->add_child(std::make_unique<Bars>());
  _ping = row->add_child<engine::Label>();
  _ping->set_theme_type_variation("MNum");
  _ping->set_mouse_filter(engine::MouseFilter::Ignore);
  // Comes last because it writes to both the bars and the label.
  set_ping(-1);
}

MMinimap::~MMinimap() = default;

bool MMinimap::attach_world_map(engine::Control* view) {
  if (_attached || !view) return false;
  if (_placeholder) {
    _placeholder->queue_free();
    // queue_free is deferred, so hiding the placeholder at once keeps it from being drawn along
    // with the map.
    _placeholder->set_visible(false);
    _placeholder = nullptr;
  }
  // Parent and index must be read before the reparent below, which changes both.
  _former_parent = view->get_parent();
  _former_index = view->get_index();
  if (view->get_parent()) {
    view->reparent(_map_root);
  } else {
    return false;
  }
  view->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  view->set_size({float(D), float(D)});
  view->set_mouse_filter(engine::MouseFilter::Ignore);
  _held = view;
  _attached = true;
  return true;
}

void MMinimap::set_ping(int ms) {
  const TopoRules::Ping p = TopoRules::ping(ms);
  // Kept beside the copy in Bars because ping_bars() is inline in the header, where Bars is only
  // declared.
  _bars_lit = p.bars;
  _bars->lit = p.bars;
  _bars->color = p.color;
  _bars->queue_redraw();
  _ping->set_text(p.text);
  _ping->add_theme_color_override("font_color", p.color);
}

// The view is handed back before the base class handles the exit.
void MMinimap::_exit_tree() {
  _give_back();
  engine::VBoxContainer::_exit_tree();
}

// Moves the borrowed view back to its former parent, at its old place if that still exists. _held
// is cleared first, so a second call finds nothing to return.
void MMinimap::_give_back() {
  engine::Node* view = _held.get();
  engine::Node* parent = _former_parent.get();
  _held = nullptr;
  if (!view || !parent) return;
  // If the former parent or any ancestor of it is about to be deleted, the view is not moved back
  // there.
  for (engine::Node* n = parent; n; n = n->get_parent())
    if (n->is_queued_for_deletion()) return;
  // The desktop HUD keeps working with its view back where it was.
  view->reparent(parent);
  // The parent may have lost children meanwhile, so the index is capped to the last one. With an
  // old index of 4 and three children now, the view among them, it goes to 2.
  parent->move_child(view, std::min(_former_index, parent->get_child_count() - 1));
}

engine::Control& MMinimap::disc() const { return *_disc; }

}  // namespace client
