#include "client/windows/map/minimap.h"

#include <algorithm>
#include <cmath>

#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/hud/world_overview.h"
#include "client/player/player.h"
#include "client/tokens/palette.h"
#include "client/windows/map/monster_icons.h"
#include "client/faces/monsters_face.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/state_slot.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"

namespace client {
namespace {

using engine::Color;
using engine::Vector2;

// Made once per run, shared by every minimap.
struct MonsterIconTextures {
  std::shared_ptr<engine::Texture> normal, elite, boss;
};

std::shared_ptr<engine::Texture> icon_texture(MonsterIconKind kind) {
  auto& icons = engine::services::state<MonsterIconTextures>();
  std::shared_ptr<engine::Texture>& slot =
      kind == MonsterIconKind::Boss ? icons.boss : kind == MonsterIconKind::Elite ? icons.elite : icons.normal;
  if (!slot) {
    MonsterIconPixels p = monster_icon_pixels(kind);
    engine::Image img(p.w, p.h);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) img.set_pixel(x, y, p.at(x, y).to_rgba32());
    slot = engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
  }
  return slot;
}

void diamond(engine::DrawList& list, Vector2 c, Color fill, Color outline) {
  std::vector<Vector2> pts = {c + Vector2(0, -7), c + Vector2(6, 0), c + Vector2(0, 7), c + Vector2(-6, 0)};
  list.draw_colored_polygon(pts, fill);
  pts.push_back(pts.front());
  list.draw_polyline(pts, outline, 1.5f);
}

void arrow(engine::DrawList& list, Vector2 c, double heading) {
  const float s = static_cast<float>(std::sin(heading)), k = static_cast<float>(std::cos(heading));
  auto turn = [&](Vector2 p) { return c + Vector2(p.x * k - p.y * s, p.x * s + p.y * k); };
  std::vector<Vector2> pts = {turn({0, -8}), turn({6, 6}), turn({0, 3}), turn({-6, 6})};
  list.draw_colored_polygon({pts[0], pts[1], pts[2]}, Palette::GOLD_BRIGHT);
  list.draw_colored_polygon({pts[0], pts[2], pts[3]}, Palette::GOLD_BRIGHT);
  pts.push_back(pts.front());
  list.draw_polyline(pts, Palette::BG_DEEPEST, 1.5f);
}

bool skipped_kind(const std::string& kind) {
  return kind == "poi" || kind == "reserved" || kind == "door" || kind == "trapdoor";
}

}  // namespace

Minimap::Minimap() : engine::Control(NODE_NAME) {
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  set_mouse_filter(engine::MouseFilter::Pass);
  set_texture_filter(engine::TextureFilter::Nearest);
  set_tooltip_text(" ");  // tooltips on; the text comes from get_tooltip
}

void Minimap::set_inputs(engine::Ref<engine::Node> monsters, engine::Ref<engine::Node> player) {
  _monsters = std::move(monsters);
  _player = std::move(player);
  queue_redraw();
}

const MonstersFace* Minimap::_monster_face() const {
  if (!_monsters || !engine::services::has<MonstersFace>()) return nullptr;
  return engine::services::get<MonstersFace>();
}

void Minimap::_ready() {
  WorldOverview::hook();
  engine::call_deferred([ref = engine::make_ref(this)] {
    if (ref) ref->_build_zoom();
  });
}

engine::Node2D* Minimap::_hero() const { return dynamic_cast<engine::Node2D*>(_player.get()); }

MinimapScale Minimap::scale() const {
  const Vector2 sz = get_size();
  return MinimapScale{std::min(sz.x, sz.y), _zoom};
}

Vector2 Minimap::tile_to_local(Vector2 tile) const {
  engine::Node2D* hero = _hero();
  const Vector2 me = hero ? WorldOverview::to_tile(hero->get_global_position()) : Vector2();
  const Vector2 off = (get_size() - Vector2(scale().side, scale().side)) * 0.5f;
  return off + scale().to_local(tile, me);
}

void Minimap::zoom_by(float factor) {
  _zoom = minimap_zoom_by(_zoom, factor);
  queue_redraw();
}

engine::Control* Minimap::zoom_column() const { return _zoom_col.get(); }

void Minimap::_build_zoom() {
  // Drawn in the minimap panel's background: the zoom column stands beside
  // the panel.
  engine::Control* bg = is_inside_tree() ? get_parent_control() : nullptr;
  engine::Control* panel = bg ? bg->get_parent_control() : nullptr;
  if (!panel || !panel->get_parent() || zoom_column()) return;
  auto col = std::make_unique<engine::VBoxContainer>(ZOOM_NODE);
  col->add_theme_constant_override("separation", 8);
  auto add = [&](const char* glyph, float factor, const char* tip) {
    auto* b = col->add_child<engine::Button>(std::string("Zoom") + (factor > 1 ? "In" : "Out"), glyph);
    b->set_custom_minimum_size({44, 44});
    b->set_focus_mode(engine::FocusMode::None);
    b->set_tooltip_text(tip);
    b->add_theme_font_size_override("font_size", 22);
    b->add_theme_color_override("font_color", Color(0.99f, 0.82f, 0.3f));
    b->add_theme_color_override("font_outline_color", Color::black());
    b->add_theme_constant_override("outline_size", 4);
    b->pressed.connect(this, [this, factor] { zoom_by(factor); });
  };
  add("+", 1.25f, "Aproximar o minimapa");
  add("\u2212", 0.8f, "Afastar o minimapa");
  engine::Control* made = panel->get_parent()->add_child(std::move(col));
  made->set_anchors_preset(engine::LayoutPreset::TopRight);
  const engine::Rect2 r = panel->get_rect();
  const engine::Control* holder = panel->get_parent_control();
  const float parent_w = holder ? holder->get_size().x : r.end().x;
  made->set_offset(engine::SIDE_LEFT, r.position.x - 56 - parent_w);
  made->set_offset(engine::SIDE_RIGHT, r.position.x - 8 - parent_w);
  made->set_offset(engine::SIDE_TOP, r.position.y + 104);
  made->set_offset(engine::SIDE_BOTTOM, r.position.y + 200);
  _zoom_col = engine::Ref<engine::Control>(made);
}

void Minimap::_process(double delta) {
  _since += delta;
  if (_since < MINIMAP_REFRESH) return;
  _since = 0;
  queue_redraw();
}

const std::shared_ptr<engine::Texture>& Minimap::_cut_around(engine::Rect2 src) {
  // A pixel more each side: what the sampler may reach at the rect's edges.
  const engine::Rect2i need(int(std::floor(src.position.x)) - 1, int(std::floor(src.position.y)) - 1,
                            int(std::ceil(src.size.x)) + 3, int(std::ceil(src.size.y)) + 3);
  const auto inside = [](engine::Rect2i a, engine::Rect2i b) {
    return a.position.x >= b.position.x && a.position.y >= b.position.y && a.end().x <= b.end().x &&
           a.end().y <= b.end().y;
  };
  if (!_cut_tried || !inside(need, _cut_rect)) {
    const int side = std::max({MINIMAP_CUT, need.size.x, need.size.y});
    const engine::Vector2i mid = need.position + engine::Vector2i(need.size.x / 2, need.size.y / 2);
    _cut_rect = engine::Rect2i(mid.x - side / 2, mid.y - side / 2, side, side);
    _cut = WorldOverview::cut_full("world", _cut_rect);
    _cut_tried = true;
  }
  return _cut;
}

void Minimap::_draw(engine::DrawList& list) {
  engine::Node2D* hero = _hero();
  if (!hero || !get_tree()) return;
  const MinimapScale sc = scale();
  const float px = sc.px_per_tile();
  const Vector2 me = WorldOverview::to_tile(hero->get_global_position());
  const Vector2 off = (get_size() - Vector2(sc.side, sc.side)) * 0.5f;
  const Vector2 mid = off + Vector2(sc.radius(), sc.radius());
  const float r = sc.radius();
  // 1. The framed image around the hero.
  {
    const float across = MINIMAP_TILES_ACROSS / _zoom;
    const engine::Rect2 src(me.x - across / 2 + WorldOverview::PAD, me.y - across / 2 + WorldOverview::PAD, across,
                            across);
    if (const auto& tex = _cut_around(src))
      list.draw_texture_rect_region(tex, engine::Rect2(off, {sc.side, sc.side}),
                                    engine::Rect2(src.position - Vector2(float(_cut_rect.position.x), float(_cut_rect.position.y)), src.size));
  }
  // 2. Villages and caves.
  for (const auto& m : WorldOverview::markers()) {
    const std::string kind = engine::get_str(m, "kind");
    if (skipped_kind(kind)) continue;
    const Vector2 p = tile_to_local({float(engine::get_float(m, "x")), float(engine::get_float(m, "y"))});
    if (!minimap_inside(p, mid, r - 4)) continue;
    if (kind == "cave") {
      list.draw_circle(p, 3, Color(0.08f, 0.06f, 0.05f));
      list.draw_ring(p, 3, Palette::TEXT, 1);
    } else {
      list.draw_rect(engine::Rect2(p - Vector2(4, 4), {8, 8}), Palette::BG_DEEPEST);
      list.draw_rect(engine::Rect2(p - Vector2(3, 3), {6, 6}), Palette::GOLD_BRIGHT);
    }
  }
  // 3. Services of the shown categories.
  for (const auto& s : WorldOverview::services()) {
    const std::string cat = engine::get_str(s, "kind");
    if (!WorldOverview::cat_enabled(cat)) continue;
    const Vector2 p = tile_to_local({float(engine::get_float(s, "x")), float(engine::get_float(s, "y"))});
    if (!minimap_inside(p, mid, r - 8)) continue;
    list.draw_circle(p, 7, Color(0, 0, 0, 0.8f));
    if (auto icon = WorldOverview::category_icon(cat)) list.draw_texture_rect(icon, engine::Rect2(p - Vector2(6, 6), {12, 12}));
  }
  // 4. The party on this map.
  for (auto it = WorldOverview::member_pos().begin(); it != WorldOverview::member_pos().end(); ++it) {
    if (engine::get_str(it.value(), "map", "world") != "world") continue;
    const Vector2 tile = WorldOverview::to_tile(
        {float(engine::get_float(it.value(), "x")), float(engine::get_float(it.value(), "y"))});
    const Vector2 p = tile_to_local(tile);
    if (!minimap_inside(p, mid, r - 4)) continue;
    list.draw_circle(p, 4.5f, Palette::BG_DEEPEST);
    list.draw_circle(p, 3.5f, Palette::MP_BLUE_BRT);
  }
  // 5. Void rifts, pulled onto the rim when far.
  for (const auto& [id, world_px] : get_tree()->state<PublishedRifts>().rifts) {
    const Vector2 p = minimap_rim(tile_to_local(WorldOverview::to_tile(world_px)), mid, r - 8);
    diamond(list, p, Palette::RARITY_EPIC, Palette::BG_DEEPEST);
  }
  // 6. Monsters by rank.
  if (const MonstersFace* monsters = _monster_face()) {
    const std::string& target = monsters->target_id();
    const float k = monster_icon_scale(r);
    monsters->for_each_mark([&](const MonstersFace::Mark& m) {
      auto kind = monster_icon_kind(m.state, m.rank, m.is_elite);
      if (!kind) return;
      const Vector2 p = tile_to_local(WorldOverview::to_tile(m.position));
      if (!minimap_inside(p, mid, r - 3)) return;
      auto tex = icon_texture(*kind);
      const Vector2 size(tex->width() * k, tex->height() * k);
      const Vector2 corner(std::floor(p.x - size.x / 2), std::floor(p.y - size.y / 2));
      list.draw_texture_rect(tex, engine::Rect2(corner, size));
      if (!target.empty() && target == m.id) list.draw_ring(p, monster_ring_radius(size.x, size.y), Palette::TEXT, 1);
    });
  }
  // 7. The hero's arrow.
  Vector2 velocity;
  std::string facing = "down";
  if (auto* p = dynamic_cast<Player*>(hero)) {
    velocity = p->get_velocity();
    facing = p->direction;
  }
  arrow(list, mid, WorldOverview::heading(velocity, facing));
}

std::optional<std::pair<std::string, std::string>> Minimap::item_at(Vector2 local) const {
  if (!_hero()) return std::nullopt;
  const float reach = minimap_reach(UIScaleManager::is_touch_compact());
  for (const auto& s : WorldOverview::services()) {
    const std::string cat = engine::get_str(s, "kind");
    if (!WorldOverview::cat_enabled(cat)) continue;
    const Vector2 p = tile_to_local({float(engine::get_float(s, "x")), float(engine::get_float(s, "y"))});
    if (p.distance_to(local) <= reach) return std::make_pair(engine::get_str(s, "name"), WorldOverview::category_label(cat));
  }
  for (const auto& m : WorldOverview::markers()) {
    const std::string kind = engine::get_str(m, "kind");
    if (skipped_kind(kind)) continue;
    const Vector2 p = tile_to_local({float(engine::get_float(m, "x")), float(engine::get_float(m, "y"))});
    if (p.distance_to(local) <= reach)
      return std::make_pair(engine::get_str(m, "name"), std::string(kind == "cave" ? "Caverna" : "Vila"));
  }
  for (auto it = WorldOverview::member_pos().begin(); it != WorldOverview::member_pos().end(); ++it) {
    if (engine::get_str(it.value(), "map", "world") != "world") continue;
    const Vector2 p = tile_to_local(WorldOverview::to_tile(
        {float(engine::get_float(it.value(), "x")), float(engine::get_float(it.value(), "y"))}));
    if (p.distance_to(local) > reach) continue;
    auto named = WorldOverview::member_names().find(it.key());
    return std::make_pair(named != WorldOverview::member_names().end() ? named->second : it.key(), std::string("Grupo"));
  }
  return std::nullopt;
}

std::string Minimap::get_tooltip(Vector2 local) const {
  auto hit = item_at(local);
  return hit ? hit->first + "\n" + hit->second : std::string();
}

void Minimap::_tap(Vector2 local) {
  auto* hub = engine::services::get<HUDManager>();
  if (auto hit = item_at(local)) {
    if (hub) hub->notify(hit->first + " \u2014 " + hit->second, Palette::GOLD);
    return;
  }
  engine::Control* col = zoom_column();
  if (!col || col->is_visible()) return;
  _zoom = minimap_tap_zoom(_zoom);
  queue_redraw();
  if (hub) hub->notify(minimap_zoom_text(_zoom), Palette::TEXT_DIM);
}

void Minimap::_gui_input(engine::InputEvent& e) {
  const bool touch = e.type == engine::InputType::Touch && e.pressed;
  if (!touch && !e.is_mouse_press(engine::MOUSE_LEFT)) return;
  _tap(Vector2(e.x, e.y) - get_global_position());
}

}  // namespace client
