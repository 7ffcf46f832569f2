/*
 * Keeps one cast per monster id and redraws the warnings from it. Messages from the network client
 * go through handle, which stores or changes a cast and switches processing on; _process then
 * drops finished casts, asks for redraws and switches itself off once none are left. Colours and
 * shapes are not stored but worked out from the record and the current time at each draw, by the
 * functions in the telegraph namespace. The ground shapes are drawn by the layer and the name
 * plates by its child, both from the same map. Times come from the local engine clock, counted
 * from when a message is handled.
 */
#include "client/world/actors/telegraph_layer.h"

#include <algorithm>
#include <cmath>

#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/text/font.h"

namespace client {

using engine::Color;
using engine::Dict;
using engine::Vector2;
namespace tg = telegraph;

namespace tg_detail {
constexpr double PI = 3.14159265358979323846;

// A soft diagonal hatch over the danger area, so it reads as a warning and
// not as ground.
const char* TELEGRAPH_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  float hatch = step(0.5, fract((gl_FragCoord.x + gl_FragCoord.y) / 10.0));
  vec4 c = texture(u_texture, v_uv) * v_color;
  frag_color = vec4(c.rgb, c.a * (0.82 + 0.18 * hatch));
}
)";

// A missing coordinate takes its value from def, so a partial point changes just the part it
// carries.
Vector2 point(const Dict& d, Vector2 def = {}) {
  if (!d.is_object()) return def;
  return {float(engine::get_float(d, "x", def.x)), float(engine::get_float(d, "y", def.y))};
}

// Entries that are not objects are dropped, so the result can be shorter than the list.
std::vector<Vector2> points(const Dict& list) {
  std::vector<Vector2> out;
  if (list.is_array())
    for (const auto& p : list)
      if (p.is_object()) out.push_back(point(p));
  return out;
}

float size_of(const Dict& record, const char* key, float def) {
  return float(engine::get_float(engine::dict_ref(record, "size"), key, def));
}

double now_ms() { return double(engine::clock().ticks_usec()) / 1000.0; }
}  // namespace tg_detail

using namespace tg_detail;

namespace telegraph {

// The match is exact and in lower case; an unknown or empty element gets the green at the end.
Color element_color(std::string_view e) {
  if (e == "fire") return Palette::ELEM_FIRE;
  if (e == "ice") return Palette::ELEM_ICE;
  if (e == "wind") return Palette::ELEM_WIND;
  if (e == "poison") return Palette::ELEM_POISON;
  if (e == "lightning") return Palette::ELEM_LIGHTNING;
  if (e == "holy") return Palette::ELEM_HOLY;
  if (e == "shadow") return Palette::ELEM_SHADOW;
  return Palette::HP_GREEN;
}

// Runs from 1 down to 0 over FADE_MS and stays there: 75 ms after the cancel it is 1 - 75 / 150 =
// 0.5. A cast that was not cancelled gives 1.
double cancel_fade(const Cast& c, double now) { return c.cancel > 0 ? 1.0 - std::min((now - c.cancel) / FADE_MS, 1.0) : 1.0; }

// Progress runs from 0 to 1 over castMs, and opacity grows with it: 500 ms into a 2000 ms cast, t
// is 0.25, the fill alpha 0.15 + 0.3 * 0.25 = 0.225 and the line alpha 0.575.
Look look_of(const Cast& c, double now) {
  Look l;
  // The floor of 1 ms keeps the division below from dividing by zero.
  const double cast_ms = std::max(engine::get_float(c.record, "castMs", 1), 1.0);
  l.t = std::clamp((now - c.start) / cast_ms, 0.0, 1.0);
  l.base = element_color(engine::get_str(c.record, "element"));
  double a = 0.15 + 0.3 * l.t;
  l.width = c.locked ? 3.0f : 1.5f;
  // Landing takes precedence over a cancel. The flash starts at 0.7 and fades to 0 over FLASH_MS,
  // so it is 0.35 after 110 ms, with the shape shown full.
  if (c.end > 0) {
    a = std::clamp(0.7 * (1 - (now - c.end) / FLASH_MS), 0.0, 1.0);
    l.t = 1;
    l.base = l.base.lightened(0.5f);  // the landing flash
  } else if (c.cancel > 0) {
    a *= cancel_fade(c, now);
  }
  l.alpha = float(a);
  l.fill = Color(l.base.r, l.base.g, l.base.b, l.alpha);
  const Color lit = l.base.lightened(0.3f);
  l.line = Color(lit.r, lit.g, lit.b, std::min(l.alpha + 0.35f, 1.0f));
  return l;
}

std::vector<Circle> circles(const Cast& c) {
  const std::string shape = engine::get_str(c.record, "shape");
  const float r = size_of(c.record, "radius_tiles", 1) * TILE;
  if (shape == "circle_self") return {{c.origin, r}};
  if (shape != "circle_target") return {};
  // With no marks the circle falls back to the cast's origin; otherwise each mark gets a circle of
  // the same radius.
  if (c.marks.empty()) return {{c.origin, r}};
  std::vector<Circle> out;
  for (const auto& m : c.marks) out.push_back({m, r});
  return out;
}

// Spreads the arc points evenly from one side of the direction to the other. With the defaults and
// direction 0, the half angle is 30 degrees, the length 3 * 16 = 48 pixels, and the points lie
// 3.75 degrees apart.
std::vector<Vector2> cone(const Cast& c, float scale, int steps) {
  const float len = size_of(c.record, "length_tiles", 3) * TILE * scale;
  // The cap just under half a turn leaves a thin gap in a full-circle cone, so its first and last
  // sides do not fall on each other.
  const double half = std::min(double(size_of(c.record, "angle_deg", 60)) / 2 * PI / 180, PI - 0.02);
  if (len < 2 || half <= 0.01) return {};
  const double th = c.dir_deg * PI / 180;
  std::vector<Vector2> pts{c.origin};
  for (int i = 0; i <= steps; ++i) {
    const double a = th - half + 2 * half * i / steps;
    pts.push_back(c.origin + Vector2{float(std::cos(a)), float(std::sin(a))} * len);
  }
  return pts;
}

// Only the length follows `scale`; the width stays, so the fill grows forward from the caster. The
// corners go round the rectangle in order, as a polygon needs: with origin 0,0, direction 0 and
// the default sizes they are (0,-8), (0,8), (64,8) and (64,-8).
std::vector<Vector2> line(const Cast& c, float scale) {
  const float len = size_of(c.record, "length_tiles", 4) * TILE * scale;
  const float w = size_of(c.record, "width_tiles", 1) * TILE;
  if (len < 2 || w < 1) return {};
  const double th = c.dir_deg * PI / 180;
  const Vector2 f{float(std::cos(th)), float(std::sin(th))};
  const Vector2 s = Vector2{-f.y, f.x} * (w / 2);
  return {c.origin - s, c.origin + s, c.origin + s + f * len, c.origin - s + f * len};
}

std::string name_of(const Cast& c) {
  std::string n = engine::get_str(c.record, "name");
  return n.empty() ? engine::get_str(c.record, "skillName") : n;
}

bool shows_name(const Cast& c) {
  std::string rank = engine::get_str(c.record, "rank", "normal");
  // NAME_RANKS is in lower case, so the rank is lowered first. The unsigned char matters because
  // tolower is undefined for negative values other than EOF.
  std::transform(rank.begin(), rank.end(), rank.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  const bool strong = std::find(std::begin(NAME_RANKS), std::end(NAME_RANKS), rank) != std::end(NAME_RANKS);
  return strong || engine::get_bool(c.record, "showName");
}

}  // namespace telegraph

namespace {

// Draws the parent layer's name plates above the world.
class SkillNames : public engine::Node2D {
 public:
  SkillNames() : Node2D("SkillNames") {
    // The layer itself sits at z -1; an absolute z keeps the plates from being placed relative to
    // that.
    set_z_index(80);
    set_z_as_relative(false);
  }
  std::string_view get_class() const override { return "SkillNames"; }
  void _draw(engine::DrawList& list) override {
    if (auto* layer = dynamic_cast<TelegraphLayer*>(get_parent())) layer->draw_names(list);
  }
};

}  // namespace

TelegraphLayer::TelegraphLayer() : Node2D("TelegraphLayer") {
  set_z_index(-1);
  auto& shaders = engine::ShaderRegistry::shared();
  // The registry is shared, so a second layer finds the shader already there and must not add it
  // again.
  if (!shaders.has(tg::SHADER)) shaders.add(tg::SHADER, TELEGRAPH_FRAGMENT);
  set_material(engine::Material::make(tg::SHADER));
  _names = add_child<SkillNames>();
  // Nothing to animate yet; handle turns processing on with the first message.
  set_process(false);
}

void TelegraphLayer::_enter_tree() {
  // Entering the tree again must not connect twice, or each message would be handled twice. If no
  // client was found the flag stays false, and the next entry tries again.
  if (_connected) return;
  if (auto* net = engine::services::get<NetworkClient>()) {
    net->mob_cast_received.connect(this, &TelegraphLayer::handle);
    _connected = true;
  }
}

// A start replaces whatever cast the same monster had, clearing its lock, end and cancel. The
// other messages change an existing cast and do nothing for an unknown id.
void TelegraphLayer::handle(const std::string& type, const Dict& record) {
  const std::string id = engine::get_id_str(record, "mobId");
  auto it = _casts.find(id);
  if (type == "mob_cast_start") {
    tg::Cast c;
    c.record = record;
    c.start = now_ms();
    c.origin = point(engine::dict_ref(record, "origin"));
    c.dir_deg = engine::get_float(record, "dir_deg", 0);
    c.marks = points(engine::array_ref(record, "marks"));
    _casts[id] = std::move(c);
  } else if (it != _casts.end()) {
    tg::Cast& c = it->second;
    if (type == "mob_cast_lock") {
      // The lock may correct the aim. Fields it does not carry keep the values from the start.
      c.locked = true;
      if (engine::has(record, "origin")) c.origin = point(engine::dict_ref(record, "origin"), c.origin);
      if (engine::has(record, "dir_deg")) c.dir_deg = engine::get_float(record, "dir_deg", c.dir_deg);
      if (engine::has(record, "marks")) c.marks = points(engine::array_ref(record, "marks"));
    } else if (type == "mob_cast_end") {
      c.end = now_ms();
    } else if (type == "mob_cast_cancel") {
      c.cancel = now_ms();
    }
  }
  set_process(true);
}

void TelegraphLayer::_process(double) {
  const double now = now_ms();
  for (auto it = _casts.begin(); it != _casts.end();) {
    const tg::Cast& c = it->second;
    // Only an end or a cancel makes a cast expire; until then it stays, with its progress held at
    // 1 once castMs has passed.
    const bool gone = (c.end > 0 && now - c.end > tg::FLASH_MS) || (c.cancel > 0 && now - c.cancel > tg::FADE_MS);
    it = gone ? _casts.erase(it) : std::next(it);
  }
  // The redraw is asked for before processing stops, so the last erased cast also disappears from
  // the screen.
  queue_redraw();
  _names->queue_redraw();
  if (_casts.empty()) set_process(false);
}

void TelegraphLayer::_draw(engine::DrawList& list) {
  const double now = now_ms();
  for (const auto& [id, c] : _casts) {
    const tg::Look l = tg::look_of(c, now);
    const std::string shape = engine::get_str(c.record, "shape");
    // circles gives an empty list for cones, lines and rings, so this loop does nothing for them.
    for (const auto& circle : tg::circles(c)) {
      list.draw_circle(circle.centre, circle.radius, l.fill);
      list.draw_circle(circle.centre, circle.radius * float(l.t), Color(l.fill.r, l.fill.g, l.fill.b, l.fill.a * 0.8f));
      list.draw_ring(circle.centre, circle.radius, l.line, l.width, 40);
    }
    const Color progress(l.base.r, l.base.g, l.base.b, l.alpha * 0.7f);
    if (shape == "cone") {
      const auto fan = tg::cone(c);
      if (fan.size() >= 3) {
        list.draw_colored_polygon(fan, l.fill);
        // Draws the two straight sides through the origin; the curved edge follows as an arc.
        list.draw_polyline({fan[1], fan[0], fan.back()}, l.line, l.width);
        const double th = c.dir_deg * PI / 180;
        // Must match the half angle and cap used in cone, or the arc would not meet the sides of
        // the fan.
        const double half = std::min(double(engine::get_float(engine::dict_ref(c.record, "size"), "angle_deg", 60)) / 2 * PI / 180,
                                     PI - 0.02);
        list.draw_arc(c.origin, fan[1].distance_to(c.origin), float(th - half), float(th + half), 24, l.line, l.width);
        const auto grown = tg::cone(c, float(l.t), 12);
        // Very early or very short fills are skipped, since cone returns no points below 2 pixels
        // of length.
        if (l.t > 0.02 && grown.size() >= 3) list.draw_colored_polygon(grown, progress);
      }
    } else if (shape == "line") {
      const auto rect = tg::line(c);
      if (rect.size() == 4) {
        list.draw_colored_polygon(rect, l.fill);
        list.draw_polyline(rect, l.line, l.width, false, true);
        const auto grown = tg::line(c, float(l.t));
        if (l.t > 0.02 && grown.size() == 4) list.draw_colored_polygon(grown, progress);
      }
    } else if (shape == "ring") {
      const float r1 = size_of(c.record, "inner_tiles", 2) * tg::TILE, r2 = size_of(c.record, "outer_tiles", 5) * tg::TILE;
      // The band is one thick arc along its middle: with 2 and 5 tiles the radii are 32 and 80, so
      // the arc has radius 56 and width 48.
      list.draw_arc(c.origin, (r1 + r2) / 2, 0, float(2 * PI), 48, l.fill, r2 - r1);
      list.draw_ring(c.origin, r1, l.line, l.width, 48);
      list.draw_ring(c.origin, r2, l.line, l.width, 48);
    }
    // Drawn after the danger shape so that they lie on top of it. Their radius is in pixels, not
    // tiles.
    for (const auto& z : engine::array_ref(c.record, "safeZones")) {
      if (!z.is_object()) continue;
      const Vector2 at = point(z);
      const float r = float(engine::get_float(z, "r", 48));
      list.draw_circle(at, r, Color(Palette::TEXT.r, Palette::TEXT.g, Palette::TEXT.b, 0.18f + 0.2f * l.alpha));
      list.draw_ring(at, r, Color(Palette::TEXT.r, Palette::TEXT.g, Palette::TEXT.b, 0.7f), 2, 32);
    }
  }
}

void TelegraphLayer::draw_names(engine::DrawList& list) const {
  const double now = now_ms();
  // The lookup is optional: without it, or for a caster it does not know, the plate stays above
  // the cast's origin.
  const CasterLookup* casters = engine::services::has<CasterLookup>() ? engine::services::get<CasterLookup>() : nullptr;
  auto font = KitTextures::font(tg::NAME_FONT, tg::NAME_SIZE);
  if (!font) return;
  for (const auto& [id, c] : _casts) {
    if (c.end > 0) continue;
    const std::string name = tg::name_of(c);
    if (name.empty() || !tg::shows_name(c)) continue;
    const tg::Look l = tg::look_of(c, now);
    // The plate starts at 0.4 opacity and is full from t = 0.6 on, then fades with a cancel.
    const float a = float(std::min(0.4 + l.t, 1.0) * tg::cancel_fade(c, now));
    Vector2 anchor = c.origin + Vector2{0, -56};
    if (casters)
      if (auto who = casters->caster(id)) anchor = who->position + Vector2{0, who->visual_top - 40};
    const Vector2 size{font->string_width_utf8(name), font->line_height()};
    const engine::Rect2 box(anchor.x - size.x / 2 - 10, anchor.y - 22, size.x + 20, size.y + 10);
    list.draw_rect(box, Color(0.05f, 0.03f, 0.02f, 0.82f * a));
    const Color edge = l.base.lightened(0.2f), strip = l.base.lightened(0.3f);
    list.draw_rect(box, Color(edge.r, edge.g, edge.b, a), false, 2);
    // A strip along the bottom edge shows the progress: in a box 120 wide it is 60 long at t =
    // 0.5.
    list.draw_rect({box.position.x, box.position.y + box.size.y - 3, box.size.x * float(l.t), 3}, Color(strip.r, strip.g, strip.b, a));
    list.draw_text(font, {anchor.x - size.x / 2, anchor.y}, name, tg::NAME_SIZE,
                   Color(Palette::GOLD_BRIGHT.r, Palette::GOLD_BRIGHT.g, Palette::GOLD_BRIGHT.b, a), 5, Color(0, 0, 0, a));
  }
}

}  // namespace client
