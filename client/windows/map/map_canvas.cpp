#include "client/windows/map/map_canvas.h"

#include <cmath>

#include "client/faces/hero_face.h"
#include "client/hud/hud_manager.h"
#include "client/hud/world_overview.h"
#include "client/player/player.h"
#include "client/tokens/palette.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace client {
namespace {

using engine::Color;
using engine::Rect2;
using engine::Vector2;

const Color FILL{0.05f, 0.09f, 0.14f};
const Color TRAPDOOR{0.3f, 0.9f, 0.5f};

void square(engine::DrawList& list, Vector2 c, float side, Color fill, float outline = 0) {
  if (outline > 0) list.draw_rect(Rect2(c - Vector2(side / 2 + outline, side / 2 + outline), {side + 2 * outline, side + 2 * outline}), Color::black());
  list.draw_rect(Rect2(c - Vector2(side / 2, side / 2), {side, side}), fill);
}

void marker_symbol(engine::DrawList& list, const std::string& kind, Vector2 p) {
  if (kind == "capital") {
    square(list, p, 12, Palette::GOLD_BRIGHT, 2);
  } else if (kind == "village") {
    square(list, p, 10, Palette::GOLD, 1.5f);
  } else if (kind == "door") {
    square(list, p, 6, Palette::TEXT);
  } else if (kind == "trapdoor") {
    square(list, p, 6, TRAPDOOR);
  } else if (kind == "reserved") {
    list.draw_rect(Rect2(p - Vector2(4, 4), {8, 8}), Color(1, 1, 1, 0.25f), false, 1.5f);
  } else if (kind == "cave") {
    list.draw_circle(p, 5, Palette::BG_DEEPEST);
    list.draw_ring(p, 5, Palette::TEXT, 1.5f);
  } else {
    list.draw_circle(p, 3, Palette::GOLD);
  }
}

void arrow(engine::DrawList& list, Vector2 c, double heading) {
  const float s = float(std::sin(heading)), k = float(std::cos(heading));
  auto turn = [&](Vector2 p) { return c + Vector2(p.x * k - p.y * s, p.x * s + p.y * k); };
  std::vector<Vector2> pts = {turn({0, -9}), turn({7, 7}), turn({0, 3}), turn({-7, 7})};
  list.draw_colored_polygon({pts[0], pts[1], pts[2]}, Palette::GOLD_BRIGHT);
  list.draw_colored_polygon({pts[0], pts[2], pts[3]}, Palette::GOLD_BRIGHT);
  pts.push_back(pts.front());
  list.draw_polyline(pts, Color::black(), 1.5f);
}

}  // namespace

MapCanvas::MapCanvas() : engine::Control(NODE_NAME) {
  set_mouse_filter(engine::MouseFilter::Stop);
  set_clip_contents(true);
  set_texture_filter(engine::TextureFilter::Nearest);
  set_tooltip_text(" ");  // tooltips on; the text comes from get_tooltip
}

void MapCanvas::_ready() {
  if (!_loaded) load();
}

void MapCanvas::load() {
  _loaded = true;
  _has_data = !WorldOverview::get_map().empty();
  _model.view.set_world_tiles(float(WorldOverview::size_tiles()[0]));
  std::vector<MapCategory> cats;
  _kinds.clear();
  for (const auto& c : WorldOverview::categories()) {
    const std::string id = engine::get_str(c, "id");
    cats.push_back({id, WorldOverview::category_label(id)});
    _kinds.insert(id);
  }
  const engine::Dict services = WorldOverview::services();
  _model.set_services(services.is_array() ? services : engine::Dict::array(), cats);
  for (const auto& s : _model.services()) _kinds.insert(s.kind);
  _model.set_markers(WorldOverview::markers());
  categories_changed();
}

void MapCanvas::categories_changed() {
  std::set<std::string> hidden;
  for (const auto& k : _kinds)
    if (!WorldOverview::cat_enabled(k)) hidden.insert(k);
  _model.set_hidden_categories(std::move(hidden));
  queue_redraw();
}

engine::Node* MapCanvas::_hero() const {
  return local_hero();
}

std::optional<Vector2> MapCanvas::player_tile() const {
  if (auto* hero = dynamic_cast<engine::Node2D*>(_hero())) return WorldOverview::to_tile(hero->get_global_position());
  return std::nullopt;
}

void MapCanvas::_changed() {
  _model.view.clamp();
  queue_redraw();
}

void MapCanvas::focus_player() {
  if (auto tile = player_tile()) {
    _model.view.focus(*tile, 1.0f);
  }
  _changed();
}

void MapCanvas::focus_tile(Vector2 tile) {
  _model.view.focus(tile, 3.0f);
  _changed();
}

void MapCanvas::set_search(const std::string& text) {
  _model.set_search(text);
  queue_redraw();
}

void MapCanvas::set_filters(const MapFilters& filters) {
  _model.filters = filters;
  queue_redraw();
}

void MapCanvas::_resized() {
  _model.view.size = get_size();
  _changed();
}

std::string MapCanvas::get_tooltip(Vector2 local) const { return _has_data ? _model.label_at(local) : std::string(); }

void MapCanvas::_gui_input(engine::InputEvent& e) {
  const Vector2 local(e.local_x, e.local_y);
  if (e.type == engine::InputType::MouseButton) {
    if (e.pressed && (e.button == engine::MOUSE_WHEEL_UP || e.button == engine::MOUSE_WHEEL_DOWN)) {
      _model.view.wheel(local, e.button == engine::MOUSE_WHEEL_UP);
      queue_redraw();
    } else if (e.button == engine::MOUSE_LEFT && e.pressed) {
      _drag.press();
      _drag_at = local;
      if (e.double_click) focus_player();
    } else if (e.button == engine::MOUSE_LEFT && _drag.release() && _has_data) {
      const std::string label = _model.label_at(local);
      if (auto* hub = engine::services::get<HUDManager>(); hub && !label.empty()) hub->notify(label, Palette::GOLD);
    }
    accept_event();
  } else if (e.type == engine::InputType::MouseMotion) {
    if (_drag.active) {
      // From the last point seen, so a motion heard twice moves once.
      const Vector2 step = local - _drag_at;
      _drag_at = local;
      _drag.step(step);
      _model.view.pan(step);
      queue_redraw();
    }
    hover_text.emit(_model.hover_text(local));
    accept_event();
  }
}

void MapCanvas::_draw(engine::DrawList& list) {
  const Vector2 size = get_size();
  list.draw_rect(Rect2({0, 0}, size), FILL);
  const auto base = get_theme_font("font", "Label");
  if (!_has_data) {
    if (base) list.draw_text(base->variant(14, 0), {20, 30}, NO_DATA, 14, Palette::TEXT);
    list.draw_rect(Rect2({0, 0}, size), Palette::GOLD, false, 1);
    return;
  }
  const MapView& v = _model.view;
  // The image: the reduced one when zoomed out, else the framed full one.
  const Vector2 span = size / v.zoom;
  const Vector2 from = v.centre - span * 0.5f;
  if (!_images.full_tex && !_images.half_tex) _images = WorldOverview::map_images();
  const auto& images = _images;
  if (v.zoom < 1.0f && images.half_tex) {
    const float k = float(WorldOverview::half_scale());
    list.draw_texture_rect_region(images.half_tex, Rect2({0, 0}, size), Rect2(from / k, span / k));
  } else if (images.full_tex) {
    const float pad = float(WorldOverview::PAD);
    list.draw_texture_rect_region(images.full_tex, Rect2({0, 0}, size), Rect2(from + Vector2(pad, pad), span));
  }
  // Markers.
  const auto f13 = base ? base->variant(13, 0) : nullptr;
  for (size_t i : _model.markers_drawn()) {
    const MapMarker& m = _model.markers()[i];
    const Vector2 p = v.to_screen(m.tile);
    marker_symbol(list, m.kind, p);
    if (f13 && marker_named(m.kind, v.zoom)) list.draw_text(f13, p + Vector2(8, 4), m.name, 13, Palette::TEXT);
  }
  // Services.
  const auto player = player_tile();
  const bool searching = !_model.search().empty();
  const auto f12 = base ? base->variant(12, 0) : nullptr;
  for (const MapServiceDraw& e : _model.service_entries(player)) {
    const MapService& s = _model.services()[e.service];
    const Vector2 p = v.to_screen(s.tile);
    const float a = e.hit ? 1.0f : 0.2f;
    list.draw_circle(p, 12.4f, Palette::BG_DEEPEST.with_alpha(0.75f * a));
    list.draw_ring(p, 12.4f, WorldOverview::category_color(s.kind).with_alpha(a), 1.5f);
    if (auto icon = WorldOverview::category_icon(s.kind))
      list.draw_texture_rect(icon, Rect2(p - Vector2(10, 10), {20, 20}), false, Color(1, 1, 1, a));
    if (searching && e.hit) list.draw_ring(p, 18, Palette::GOLD_BRIGHT, 2);
    if (e.count > 1) {
      const Vector2 b = p + Vector2(11, -11);
      list.draw_circle(b, 8, Palette::BG_DEEPEST.with_alpha(a));
      list.draw_ring(b, 8, Palette::GOLD.with_alpha(a), 1);
      if (f12) {
        const std::string n = std::to_string(e.count);
        list.draw_text(f12, b + Vector2(-f12->string_width_utf8(n) / 2, 4), n, 12, Palette::GOLD_BRIGHT.with_alpha(a));
      }
    } else if (e.hit && f12 && (searching || v.zoom >= 1.5f)) {
      list.draw_text(f12, p + Vector2(14, 4), s.name, 12, Palette::TEXT, 4, Color::black());
    }
  }
  // The party.
  if (_model.filters.party) {
    for (auto it = WorldOverview::member_pos().begin(); it != WorldOverview::member_pos().end(); ++it) {
      if (engine::get_str(it.value(), "map", "world") != "world") continue;
      const Vector2 p = v.to_screen(WorldOverview::to_tile(
          {float(engine::get_float(it.value(), "x")), float(engine::get_float(it.value(), "y"))}));
      list.draw_circle(p, 6, Color::black());
      list.draw_circle(p, 5, Palette::MP_BLUE_BRT);
      auto named = WorldOverview::member_names().find(it.key());
      const std::string name = named != WorldOverview::member_names().end() ? named->second : it.key();
      if (f13) list.draw_text(f13, p + Vector2(8, 4), name, 13, Palette::MP_BLUE_BRT);
    }
  }
  // The hero's arrow.
  if (player) {
    Vector2 velocity;
    std::string facing = "down";
    if (auto* hero = dynamic_cast<Player*>(_hero())) {
      velocity = hero->get_velocity();
      facing = hero->direction;
    }
    arrow(list, v.to_screen(*player), WorldOverview::heading(velocity, facing));
  }
  list.draw_rect(Rect2({0, 0}, size), Palette::GOLD, false, 1);
}

}  // namespace client
