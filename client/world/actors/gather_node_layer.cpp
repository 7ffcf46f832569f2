#include "client/world/actors/gather_node_layer.h"

#include <cmath>

#include "client/faces/hero_face.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/i18n_pt.h"
#include "client/world/ground/nameplate_style.h"
#include "client/world/ground/place_host.h"
#include "engine/core/clock.h"
#include "engine/core/hash.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/ui/gui.h"
#include "engine/ui/theme.h"

namespace client {

using engine::Color;
using engine::Vector2;
namespace g = gather;

namespace {

constexpr double PI = 3.14159265358979323846;

struct SheetArt {
  const char* sheet;
  engine::Rect2 region;
  Color tint;
  float scale = g::ART_SCALE;
};
const SheetArt TREE_OAK{"spring/trees_stuff.png", {16, 88, 32, 52}, Color(1, 1, 1)};
const std::pair<std::string_view, SheetArt> TREE_ART[] = {
    {"maple", {"autumn/fall_trees_stuff.png", {16, 88, 32, 52}, Color(1, 1, 1)}},
    {"palm_oak", {"summer/summer_trees_stuff.png", {16, 88, 32, 52}, Color(1, 1, 1)}},
    {"pine", {"winter/tiled_trees.png", {128, 20, 32, 60}, Color(1, 1, 1)}},
    {"mangrove", {"summer/summer_trees_stuff.png", {16, 88, 32, 52}, Color(0.62f, 0.85f, 0.7f)}},
    {"cactus_dry", {"autumn/fall_trees_stuff.png", {48, 90, 32, 40}, Color(0.85f, 0.95f, 0.55f)}},
    {"dead_wood", {"spring/trees_stuff.png", {208, 28, 36, 40}, Color(0.8f, 0.75f, 0.9f)}},
};
const SheetArt& tree_art(std::string_view species) {
  for (const auto& [s, art] : TREE_ART)
    if (s == species) return art;
  return TREE_OAK;
}

Color mul(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }
double frac(double v) { return v - std::floor(v); }

}  // namespace

bool GatherNodeLayer::drawn_label_box(size_t i, engine::Rect2& out, world_labels::Rank& rank) const {
  if (i >= _label_boxes.size()) return false;
  out = _label_boxes[i].box;
  rank = _label_boxes[i].focus ? world_labels::Rank::Focus : world_labels::Rank::Place;
  return true;
}

void GatherNodeLayer::set_drawn_label_hidden(size_t i, bool hidden) {
  if (i >= _label_boxes.size()) return;
  const size_t node = _label_boxes[i].node;
  if (node >= _crowded.size()) _crowded.resize(_list.size(), 0);
  if (node >= _crowded.size() || bool(_crowded[node]) == hidden) return;
  _crowded[node] = hidden;
  queue_redraw();
}

void GatherNodeLayer::_enter_tree() {
  add_to_group(world_labels::GROUP);
  set_z_index(5);
  if (_started) return;
  _started = true;
  if (auto* net = engine::services::get<NetworkClient>()) net->craft_message_received.connect(this, &GatherNodeLayer::on_message);
  request();
  set_process_unhandled_input(true);
}

engine::Node2D* GatherNodeLayer::hero() const {
  return local_hero();
}

Vector2 GatherNodeLayer::node_world_pos(const g::Node& n) const {
  const auto* offset = engine::services::get<MapOffset>();
  return g::world_pos(n, offset ? offset->current() : Vector2{});
}

void GatherNodeLayer::positions() {
  _pos.clear();
  for (const auto& n : _list) _pos.push_back(node_world_pos(n));
}

const g::Node* GatherNodeLayer::node_by_id(const std::string& id) const {
  auto it = _by_id.find(id);
  return it == _by_id.end() ? nullptr : &_list[it->second];
}

const g::Node* GatherNodeLayer::nearest_in_range(float max) {
  engine::Node2D* me = hero();
  if (!me) return nullptr;
  positions();
  const int i = g::nearest_in_range(_pos, _list, me->get_global_position(), max);
  return i < 0 ? nullptr : &_list[size_t(i)];
}

std::optional<GatherNodesFace::Spot> GatherNodeLayer::nearest_spot(float max) {
  const g::Node* n = nearest_in_range(max);
  if (!n) return std::nullopt;
  return Spot{n->id, n->kind, n->name, n->tier};
}

std::optional<engine::Vector2> GatherNodeLayer::spot_position(const std::string& id) const {
  const g::Node* n = node_by_id(id);
  if (!n) return std::nullopt;
  return node_world_pos(*n);
}

void GatherNodeLayer::request() {
  engine::Node2D* me = hero();
  if (!me) return;
  _last_request = me->get_global_position();
  if (auto* net = engine::services::get<NetworkClient>()) net->send_gather_nodes_request(g::REQUEST_RADIUS);
}

void GatherNodeLayer::say(const std::string& text) {
  _message = text;
  _message_until = double(engine::clock().ticks_usec()) / 1e6 + g::MESSAGE_SEC;
}

void GatherNodeLayer::on_message(const std::string& type, const engine::Dict& data) {
  const g::Message m = g::interpret(type, data, _running);
  using W = g::Message::What;
  switch (m.what) {
    case W::Nodes:
      _list = g::nodes_of(data);
      _hash.clear();
      _by_id.clear();
      for (const auto& n : _list) _hash.push_back(engine::fnv1a_32(n.id));
      for (size_t i = 0; i < _list.size(); ++i) _by_id.emplace(_list[i].id, i);
      _arrival = double(engine::clock().ticks_usec()) / 1e6;
      ++_list_generation;
      break;
    case W::Request:
      request();
      break;
    case W::MinigameStart:
      _running = m.node_id;
      break;
    case W::MinigameResult:
      if (!m.node_id.empty() && !m.reaction.empty()) react(m.node_id, m.reaction, m.depleted);
      if (m.done) _running.clear();
      break;
    case W::Error:
      if (m.reason.empty())
        _message.clear();
      else
        say(m.reason);
      break;
    case W::None:
      break;
  }
}

void GatherNodeLayer::react(const std::string& id, const std::string& kind, bool depleted) {
  const double now = double(engine::clock().ticks_usec()) / 1e6;
  _reactions[id] = {now, kind};
  const g::Node* node = nullptr;
  for (const auto& n : _list)
    if (n.id == id) node = &n;  // the last of several
  if (!node || kind == "miss") return;
  const g::Kind& k = g::kind_of(node->kind);
  const Color color = kind == "perfect" ? k.particle.lerp(Color(1, 0.85f, 0.3f), 0.5f) : k.particle;
  const Vector2 base = node_world_pos(*node) + Vector2{0, -16};
  if (auto* audio = engine::services::get<AudioEvents>()) {
    engine::Dict info = engine::Dict::object();
    info["craft"] = node->kind;
    info["kind"] = depleted ? "depleted" : kind;
    info["pos"] = engine::Dict::array({base.x, base.y});
    audio->event("gather", info);
  }
  if (auto* fx = engine::services::get<EffectSprites>()) {
    const std::string_view sprite = depleted ? k.end_fx : k.hit_fx;
    if (!sprite.empty()) fx->play_sprite_at(std::string(sprite), base, 0.55f, Color(1, 1, 1), 2, false);
    if (kind == "perfect") fx->play_sprite_at("gather_perfect_star", base + Vector2{0, -14}, 0.3f, Color(1, 1, 1, 0.85f), 3, true);
  }
  const int count = kind == "perfect" ? 10 : 6;
  for (int i = 0; i < count; ++i) {
    const double a = _rng.randf_range(0, 2 * PI), s = _rng.randf_range(30, 90);
    Particle p;
    p.pos = base;
    p.vel = {float(s * std::cos(a)), float(-std::abs(std::sin(a)) * s - 20)};
    p.age = 0;
    p.life = _rng.randf_range(0.35, 0.7);
    p.radius = float(_rng.randf_range(1.2, 2.4));
    p.color = color;
    _particles.push_back(p);
  }
}

void GatherNodeLayer::_process(double delta) {
  engine::Node2D* me = hero();
  _timer += delta;
  if (_timer >= g::REFRESH_SEC) {
    _timer = 0;
    request();
  }
  if (me && me->get_global_position().distance_to(_last_request) > g::REFRESH_MOVE_PX) request();
  for (size_t i = _particles.size(); i-- > 0;) {
    Particle& p = _particles[i];
    p.age += delta;
    if (p.age >= p.life) {
      _particles.erase(_particles.begin() + std::ptrdiff_t(i));
      continue;
    }
    p.vel += Vector2{0, 200} * float(delta);
    p.pos += p.vel * float(delta);
  }
  // The spots' glow is an animation; a burst of sparks is drawn frame by frame.
  // The glow's clock moves only when a step is due, so the redraws between
  // (names near the hero, the pointer) leave it as drawn.
  const bool due = engine::AnimationStep::due();
  if (due) _glow_ms = double(engine::clock().ticks_msec());
  if (!_particles.empty()) {
    queue_redraw();
    return;
  }
  // Between steps the picture is drawn again only when what places its
  // names moved: a still hero's frames skip building it and comparing it.
  const Seen seen = _seen_now();
  if (!due && seen == _seen && _reactions.empty()) return;
  _seen = seen;
  engine::AnimationStep step;
  queue_redraw();
}

GatherNodeLayer::Seen GatherNodeLayer::_seen_now() const {
  Seen s;
  if (const engine::Node2D* me = hero()) s.hero = me->get_global_position();
  if (const engine::Gui* gui = engine::Gui::find(get_tree())) s.pointer = gui->pointer_position();
  s.view = get_last_canvas_transform();
  if (const auto* offset = engine::services::get<MapOffset>()) s.offset = offset->current();
  s.list = _list_generation;
  s.running = _running;
  s.message = _message;
  return s;
}

void GatherNodeLayer::_unhandled_input(engine::InputEvent& event) {
  if (!event.is_mouse_press(engine::MOUSE_LEFT)) return;
  engine::Node2D* me = hero();
  if (!me) return;
  positions();
  const Vector2 world = get_last_canvas_transform().affine_inverse().xform(Vector2{event.x, event.y});
  const int i = g::hovered(_pos, world);
  if (i < 0) return;
  event.accept();
  const g::Node& n = _list[size_t(i)];
  const g::ClickOutcome out = g::click(n, me->get_global_position().distance_to(_pos[size_t(i)]));
  if (!out.message.empty()) {
    say(out.message);
    return;
  }
  if (auto* net = engine::services::get<NetworkClient>()) net->send_gather_start(n.id);
}

std::shared_ptr<engine::Texture> GatherNodeLayer::texture(const std::string& path) {
  if (auto it = _textures.find(path); it != _textures.end()) return it->second;
  auto tex = places::load_texture(path);
  _textures[path] = tex;  // a miss is remembered too
  return tex;
}

bool GatherNodeLayer::draw_art(engine::DrawList& list, const g::Node& n, Vector2 at, Color tint, uint32_t h, double t_left,
                               double t_ms) {
  // An atlas cell: a square whose bottom edge lies 3·scale px below the node.
  auto cell = [&](const std::string& atlas, std::array<int, 2> cr, float scale, Color mod) {
    auto tex = texture(std::string(g::ATLAS_DIR) + atlas + "_atlas.png");
    if (!tex) return false;
    const float size = 32.0f * scale;
    list.draw_texture_rect_region(tex, {at.x - size / 2, at.y + 3 * scale - size, size, size},
                                  {float(cr[0]) * 32, float(cr[1]) * 32, 32, 32}, mod);
    return true;
  };
  // Sheet art: its region scaled, standing on the node.
  auto sheet = [&](const SheetArt& art, Color mod, float scale) {
    auto tex = texture(std::string(g::SHEET_DIR) + art.sheet);
    if (!tex) return false;
    const Vector2 size = art.region.size * scale;
    list.draw_texture_rect_region(tex, {at.x - size.x / 2, at.y - size.y, size.x, size.y}, art.region, mod);
    return true;
  };
  const SheetArt& species = tree_art(n.species);
  if (n.kind == "tree") {
    if (n.state == "stump") {
      if (cell("tree", g::tree_cell(n, t_left), g::TREE_STATE_SCALE, tint)) return true;
      const SheetArt stump{"spring/trees_stuff.png", {216, 96, 20, 16}, species.tint.lerp(Color(0.8f, 0.65f, 0.5f), 0.5f)};
      return sheet(stump, mul(stump.tint, tint), g::ART_SCALE);
    }
    if (n.state == "sprout") {
      if (cell("tree", g::tree_cell(n, t_left), g::TREE_STATE_SCALE, tint)) return true;
      const SheetArt sprout{"spring/trees_stuff.png", {96, 96, 32, 28}, species.tint};
      return sheet(sprout, mul(sprout.tint, tint), 1.4f);
    }
    return sheet(species, mul(species.tint, tint), g::ART_SCALE);
  }
  if (n.kind == "ore") {
    bool drawn = false;
    const bool soon = g::soon(n, t_left);
    Color mod = tint;
    if (soon) mod.a *= float(0.5 + 0.2 * std::sin(t_ms / 200.0));
    drawn = cell("ore", g::ore_cell(n, t_left, h), g::ORE_SCALE, mod);
    if (!drawn) {
      Color rock = g::ore_tint(n.species).value_or(g::tier_tint(n.tier));
      if (g::is_empty(n)) rock = Color(rock.r * 0.45f, rock.g * 0.45f, rock.b * 0.45f, rock.a);
      drawn = sheet({"spring/trees_stuff.png", {224, 112, 32, 24}, rock}, mul(rock, tint), g::ART_SCALE);
    }
    if (drawn && !g::is_empty(n)) {
      const double gl = t_ms / 400.0 + double(h % 11);
      list.draw_circle(at + Vector2{float(-8 + 16 * frac(0.13 * gl)), -14}, n.rich ? 2.5f : 1.5f,
                       Color(1, 1, 0.8f, float(0.5 + 0.5 * std::sin(gl))));
    }
    return drawn;
  }
  if (n.kind == "herb") {
    for (const auto& cr : g::herb_cells(n, t_left))
      if (cell("herb", cr, g::HERB_SCALE, tint)) return true;
    const bool empty = g::is_empty(n);
    const Color herb = empty ? Color(0.5f, 0.45f, 0.4f) : g::tier_tint(n.tier).lerp(Color(1.0f, 0.85f, 1.0f), 0.35f);
    return sheet({"spring/trees_stuff.png", {160, 96, 16, 16}, herb}, mul(herb, tint), empty ? 1.4f : g::ART_SCALE);
  }
  return false;
}

void GatherNodeLayer::draw_fish(engine::DrawList& list, const g::Node& n, Vector2 at, Color tint, uint32_t h, double t_left,
                                double t_ms) {
  auto tex = texture(std::string(g::ATLAS_DIR) + "fish_atlas.png");
  const auto cr = g::fish_cell(n, t_left, h, t_ms);
  const float size = float(g::FISH_CELL) * g::FISH_SCALE;
  Color mod = tint;
  if (g::soon(n, t_left)) mod.a *= float(0.45 + 0.2 * std::sin(t_ms / 200.0));
  list.draw_texture_rect_region(tex, {at.x - size / 2, at.y - 0.62f * size, size, size},
                                {float(cr[0] * g::FISH_CELL), float(cr[1] * g::FISH_CELL), float(g::FISH_CELL), float(g::FISH_CELL)},
                                mod);
}

void GatherNodeLayer::draw_shoal(engine::DrawList& list, const g::Node& n, Vector2 at, uint32_t h, double tau) {
  for (int k = 0; k < 2; ++k) {
    const float f = float(frac(0.5 * tau + 0.5 * k));
    list.draw_ring(at, 6 + 18 * f, Color(0.75f, 0.92f, 1, 0.5f * (1 - f)), 1.5f);
  }
  for (int gi = 0; gi < 3; ++gi) {
    const double e = frac(0.7 * tau + 0.37 * gi + 0.2 * double(h % 5));
    const Vector2 from = at + Vector2{float(-14 + 14 * gi), float(-4 + 5 * std::sin(2 * gi + double(h % 7)))};
    list.draw_line(from, from + Vector2{5, 0}, Color(1, 1, 1, float(0.6 * std::sin(PI * e))), 1.5f);
  }
  if (g::is_empty(n)) return;
  const int fish = n.has_charges ? n.charges : 1;
  Color body = Color(0.55f, 0.78f, 0.95f, 0.9f);
  Color tier = g::tier_tint(n.tier);
  tier = Color(std::clamp(tier.r, 0.0f, 1.0f), std::clamp(tier.g, 0.0f, 1.0f), std::clamp(tier.b, 0.0f, 1.0f), tier.a);
  body = body.lerp(tier, 0.35f);
  for (int i = 0; i < fish; ++i) {
    const double a = tau * (0.6 + 0.08 * double((h + uint32_t(i)) % 4)) + 2 * PI * i / std::max(fish, 1);
    const float r = 16.0f + 7.0f * float((h + 3u * uint32_t(i)) % 3);
    const Vector2 p = at + Vector2{float(std::cos(a)), float(0.6 * std::sin(a))} * r;
    const Vector2 d = Vector2{float(-std::sin(a)), float(0.6 * std::cos(a))}.normalized();
    const Vector2 nrm{-d.y, d.x};
    list.draw_circle(p, 3, body);
    list.draw_colored_polygon({p - d * 3, p - d * 7 + nrm * 3, p - d * 7 - nrm * 3}, body);
    list.draw_circle(p + d * 1.5f, 0.8f, Color(0, 0, 0));
  }
}

void GatherNodeLayer::_draw(engine::DrawList& list) {
  engine::Node2D* me = hero();
  if (!me) return;
  positions();
  const Vector2 at_hero = me->get_global_position();
  const double now = double(engine::clock().ticks_usec()) / 1e6;
  const double t_ms = _glow_ms >= 0 ? _glow_ms : double(engine::clock().ticks_msec());
  const engine::Gui* gui = engine::Gui::find(get_tree());
  const Vector2 pointer = gui ? get_last_canvas_transform().affine_inverse().xform(gui->pointer_position()) : Vector2{-1e9f, -1e9f};
  const int hover = g::hovered(_pos, pointer);
  const std::vector<int> labelled = g::label_set(_pos, at_hero);
  const bool compact = UIScaleManager::is_touch_compact();
  const MobileNameplateStyle* style =
      compact && UIRouterLink::new_mobile_hud() ? engine::services::get<MobileNameplateStyle>() : nullptr;
  const auto [L, S] = g::font_sizes(compact, get_last_canvas_transform().get_scale().x, style ? style->bp_world() : 0);
  engine::ThemePtr theme = HudTheme::get();
  const auto font = theme ? theme->default_font() : nullptr;
  auto text = [&](Vector2 base, const std::string& s, int size, Color c) {
    if (!font) return 0.0f;
    auto f = font->variant(size, 0);
    const float w = f->string_width_utf8(s);
    list.draw_text(f, {base.x - w / 2, base.y}, s, size, c, 3, Color(0, 0, 0, 0.85f));
    return w;
  };
  _label_boxes.clear();
  if (_crowded.size() != _list.size()) _crowded.assign(_list.size(), 0);
  for (size_t i = 0; i < _list.size(); ++i) {
    const g::Node& n = _list[i];
    if (_pos[i].distance_to(at_hero) > g::SHOW_PX) continue;
    const uint32_t h = i < _hash.size() ? _hash[i] : 0;
    const bool empty = g::is_empty(n);
    const double t_left = g::time_left(n, now - _arrival);
    const g::Kind& kind = g::kind_of(n.kind);
    const float r = g::radius(n);
    Color color = kind.color;
    if (empty) color = Color(color.r * 0.4f, color.g * 0.4f, color.b * 0.4f, color.a);
    Vector2 at = _pos[i];
    Color tint(1, 1, 1);
    if (auto it = _reactions.find(n.id); it != _reactions.end()) {
      if (auto look = g::reaction_look(it->second.kind, n.kind, now - it->second.start)) {
        at += look->shift;
        tint = look->tint;
      } else {
        _reactions.erase(it);
      }
    }
    const double p = 0.5 + 0.5 * std::sin(t_ms / 350.0 + double(h % 9));
    if (!empty) {
      list.draw_circle(at + Vector2{0, -2}, r + 2, color.with_alpha(float(0.22 + 0.12 * p)));
      if (n.kind == "ore" || n.kind == "herb") {
        const double q = t_ms / 500.0 + double(h % 13);
        const Color bright(std::min(color.r * 1.2f, 1.0f), std::min(color.g * 1.2f, 1.0f), std::min(color.b * 1.2f, 1.0f));
        list.draw_circle(at + Vector2{float(std::sin(q)) * 0.7f * r, float(-12 + 6 * std::cos(1.5 * q))}, 1.8f,
                         bright.with_alpha(float(0.7 + 0.3 * p)));
      }
    }
    bool drawn = false;
    if (n.kind == "fish") {
      if (texture(std::string(g::ATLAS_DIR) + "fish_atlas.png"))
        draw_fish(list, n, at, tint, h, t_left, t_ms);
      else
        draw_shoal(list, n, at, h, now);
      drawn = true;
    } else {
      drawn = draw_art(list, n, at, tint, h, t_left, t_ms);
    }
    if (!drawn) {
      if (auto icon = kind.icon.empty() ? nullptr : texture(std::string(g::ICON_DIR) + std::string(kind.icon) + ".png"))
        list.draw_texture_rect(icon, {at.x - 16, at.y - 30, 32, 32}, false, Color(1, 1, 1, empty ? 0.4f : 1.0f));
      else {
        list.draw_circle(at, r + 2, Color(0, 0, 0, 0.55f));
        list.draw_circle(at, r, color.with_alpha(empty ? 0.35f : 0.9f));
      }
    }
    if (n.rich && !empty) {
      const double p2 = 0.5 + 0.5 * std::sin(t_ms / 260.0 + double(h % 7));
      const Vector2 c = at + Vector2{0, -12};
      for (int k = 0; k < 3; ++k) list.draw_circle(c, r + 16 - 4.0f * k, Color(1, 0.85f, 0.35f, float((0.05 + 0.05 * p2) * (k + 1))));
      for (int k = 0; k < 2; ++k) {
        const double o = t_ms / 700.0 + k * PI;
        list.draw_circle(c + Vector2{float(std::cos(o)), float(0.6 * std::sin(o))} * (r + 8), 1.6f,
                         Color(1, 0.95f, 0.6f, float(0.6 + 0.4 * p2)));
      }
    }
    const float to_hero = _pos[i].distance_to(at_hero);
    if (to_hero <= g::RANGE_PX && !empty) list.draw_ring(at, r + 14, Color(1, 1, 1, 0.85f), 1.8f);
    const bool in_labels = std::find(labelled.begin(), labelled.end(), int(i)) != labelled.end();
    if (n.id == _running || !(int(i) == hover || in_labels)) continue;
    const float y = at.y - r - 8;
    const bool focus = int(i) == hover;
    // The box holds every line the name brings (the tool warning, the detail
    // line), so none of them runs under another label.
    const std::string name = empty ? std::string("Indisponível") : I18nPt::resource(n.name);
    const std::string warn = empty ? std::string() : g::tool_warning(n);
    const std::string detail = !empty && (to_hero <= g::RANGE_PX || focus) ? g::detail_line(n) : std::string();
    auto width = [&](const std::string& s, int size) { return font ? font->variant(size, 0)->string_width_utf8(s) : 0.0f; };
    float box_w = width(name, L), top = y - float(L);
    if (!detail.empty()) box_w = std::max(box_w, width(detail, S)), top = y - float(L + 2 + S);
    if (!warn.empty()) box_w = std::max(box_w, width(warn, S)), top = y - float(L + 6 + 2 * S);
    if (font) _label_boxes.push_back({engine::Rect2({at.x - box_w / 2, top}, {box_w, y + 4 - top}), i, focus});
    // A crowded name's box still counts, so it comes back once the crowd moves.
    if (_crowded[i] && !focus) continue;
    text({at.x, y}, name, L, empty ? Color(0.75f, 0.85f, 1.0f) : Color(1, 1, 1, 0.95f));
    if (!warn.empty()) text({at.x, y - L - S - 6}, warn, S, Color::hex(0xff7a6bff));
    if (!detail.empty()) text({at.x, y - L - 2}, detail, S, Color(1, 0.9f, 0.6f, 0.85f));
    if (empty) continue;
    const g::Pips pips = g::pips(n);
    if (!pips.full.empty())
      if (auto ui = texture(std::string(g::ATLAS_DIR) + "ui_atlas.png")) {
        const float w = pips.pitch, size = 16 * w / 15;
        for (size_t k = 0; k < pips.full.size(); ++k)
          list.draw_texture_rect_region(ui, {at.x - w * float(pips.full.size()) / 2 + float(k) * w, at.y + 6, size, size},
                                        {pips.full[k] ? 16.0f : 32.0f, 0, 16, 16});
      }
  }
  for (const auto& p : _particles) list.draw_circle(p.pos, p.radius, p.color.with_alpha(float(1 - p.age / p.life)));
  if (!_message.empty() && now < _message_until) {
    if (font) {
      auto f = font->variant(12, 0);
      list.draw_text(f, at_hero + Vector2{-80, -70}, _message, 12, Color::hex(0xffb74dff), 3, Color(0, 0, 0, 0.85f));
    }
  }
}

}  // namespace client
