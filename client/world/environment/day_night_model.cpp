/*
 * Turns the day and night data into a Data record and answers questions about it with calculations
 * that keep nothing between calls. load() reads the text and parse() fills the record, falling
 * back per value. target() takes an hour, such as game_hour() gives, and combines sky, biome and
 * cave rules into one tint and light level. LightDefs is the one mutable part: it gathers lamps,
 * props and cave torches in a list, and pick_lights() returns indices into the positions it is
 * given, so that order has to stay put while the indices are in use.
 */
#include "client/world/environment/day_night_model.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client::daynight {

using engine::Color;
using engine::Dict;
using engine::Vector2;

namespace {

// Anything but a string yields nullopt, which lets callers tell a bad entry from a real colour and
// skip it or keep their default.
std::optional<Color> color_of(const Dict& v) {
  if (!v.is_string()) return std::nullopt;
  return Color::from_html(v.get<std::string>());
}
Color color_or(const Dict& d, std::string_view key, Color def) {
  const Dict* v = engine::find(d, key);
  auto c = v ? color_of(*v) : std::nullopt;
  return c ? *c : def;
}
// Needs two leading numbers; further elements are ignored, and a shorter or non-numeric array
// gives `def` as a whole, not one axis of it.
Vector2 vec_or(const Dict& d, std::string_view key, Vector2 def) {
  const Dict* v = engine::find(d, key);
  if (!v || !v->is_array() || v->size() < 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return def;
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

}  // namespace

// An entry in `lights` wins even for "player"; the built-in hero values serve when there is none.
LightType Data::light(const std::string& type) const {
  auto it = lights.find(type);
  if (it != lights.end()) return it->second;
  LightType t;
  if (type == "player") {
    t.radius = 118;
    t.color = Color::hex(0xffd8a0ff);
    t.energy = 0.8f;
  }
  return t;
}

// A root that is no object returns with `loaded` false. Otherwise `loaded` is true even if whole
// sections are absent, since each value has its own fallback. Sky stops keep the file's order and
// are not sorted here, and sky_color() depends on that order.
Data parse(const Dict& root, const std::string& file) {
  Data d;
  if (!root.is_object()) {
    engine::log_warning(fmt::format("[DayNight] {} não é um objeto; sem dia e noite", file));
    return d;
  }
  d.loaded = true;
  int skipped = 0;
  for (const Dict& e : engine::array_ref(root, "sky")) {
    std::optional<Color> c;
    if (e.is_array() && e.size() >= 2 && e[0].is_number()) c = color_of(e[1]);
    if (!c) {
      ++skipped;
      continue;
    }
    d.sky.push_back({e[0].get<double>(), *c});
  }
  const Dict& s = engine::dict_ref(root, "settings");
  d.mode = engine::get_str(s, "mode", "clock");
  d.fixed_hour = engine::get_float(s, "fixed_hour", 12.0);
  d.day_length_s = engine::get_float(s, "day_length_s", 1200);
  d.hour_offset = engine::get_float(s, "hour_offset", 0.0);
  d.blend_speed = engine::get_float(s, "blend_speed", 2.0);
  d.sample_interval = engine::get_float(s, "sample_interval", 0.5);
  d.activate_margin = engine::get_float(s, "activate_margin", 1.35);
  d.max_lights = engine::get_int(s, "max_lights", 28);
  d.max_lights_mobile = engine::get_int(s, "max_lights_mobile", 28);
  d.min_energy_mobile = engine::get_float(s, "min_energy_mobile", 0.7);
  d.lod_fps_low = engine::get_float(s, "lod_fps_low", 40);
  d.lod_fps_ok = engine::get_float(s, "lod_fps_ok", 55);
  d.min_lights = engine::get_int(s, "min_lights", 6);
  const Dict& tints = engine::dict_ref(root, "biome_tint");
  if (tints.is_object())
    for (auto it = tints.begin(); it != tints.end(); ++it) {
      auto c = color_of(it.value());
      char* end = nullptr;
      // The whole key must be a decimal number: "3" passes, "3a" stops before its end and an empty
      // key consumes nothing, so both of those count as skipped.
      const long b = std::strtol(it.key().c_str(), &end, 10);
      if (!c || end == it.key().c_str() || *end) {
        ++skipped;
        continue;
      }
      d.biome_tint[static_cast<int>(b)] = *c;
    }
  const Dict& cave = engine::dict_ref(root, "cave");
  d.cave_ambient = color_or(cave, "ambient", d.cave_ambient);
  d.cave_torch = engine::get_str(cave, "torch", "torch");
  d.torch_side_px = static_cast<float>(engine::get_float(cave, "torch_side_px", 40));
  const Dict& layouts = engine::dict_ref(root, "layouts");
  if (layouts.is_object())
    for (auto it = layouts.begin(); it != layouts.end(); ++it) {
      // The list is created even if no entry survives, so a kind with an empty layout is known but
      // adds no lights.
      auto& list = d.layouts[it.key()];
      for (const Dict& e : it.value().is_array() ? it.value() : Dict::array()) {
        const std::string type = engine::get_str(e, "type");
        if (type.empty()) {
          ++skipped;
          continue;
        }
        list.push_back({type, vec_or(e, "off", {})});
      }
    }
  const Dict& lights = engine::dict_ref(root, "lights");
  if (lights.is_object())
    for (auto it = lights.begin(); it != lights.end(); ++it) {
      const Dict& e = it.value();
      // Starts from the built-in defaults of this type, as its own entry is not stored yet. A
      // "player" entry that gives just an energy therefore keeps radius 118 and the hero's colour.
      LightType t = d.light(it.key());
      t.energy = static_cast<float>(engine::get_float(e, "energy", t.energy));
      t.flicker = static_cast<float>(engine::get_float(e, "flicker", t.flicker));
      t.radius = static_cast<float>(engine::get_float(e, "radius", t.radius));
      t.color = color_or(e, "color", t.color);
      t.flame = engine::get_str(e, "flame");
      t.flame_scale = static_cast<float>(engine::get_float(e, "flame_scale", 1.0));
      t.logs = engine::get_bool(e, "logs", false);
      t.halo_px = static_cast<float>(engine::get_float(e, "halo_px", 22));
      d.lights[it.key()] = t;
    }
  const Dict& props = engine::dict_ref(root, "props");
  if (props.is_object())
    for (auto it = props.begin(); it != props.end(); ++it) {
      PropDef p;
      p.type = engine::get_str(it.value(), "type", "lantern");
      p.at = vec_or(it.value(), "at", {});
      const Dict& halos = engine::array_ref(it.value(), "halos");
      // A missing "halos" keeps the single centred halo at 0, while an empty list clears it and
      // leaves the prop with none.
      if (engine::has(it.value(), "halos")) {
        p.halos.clear();
        for (const Dict& h : halos)
          if (h.is_number()) p.halos.push_back(h.get<float>());
      }
      d.props[it.key()] = p;
    }
  // The count covers sky stops, biome tints and layout entries; malformed values in the other
  // sections fall back without being counted.
  if (skipped > 0)
    engine::log_warning(fmt::format("[DayNight] {}: {} entradas de forma errada ignoradas", file, skipped));
  return d;
}

// A failed read and unparsable text end the same way: one warning and a default Data whose
// `loaded` stays false.
Data load(const std::string& path) {
  auto text = engine::vfs::read(path);
  std::optional<Dict> root = text ? engine::parse_json(*text) : std::nullopt;
  if (!root) {
    engine::log_warning(fmt::format("[DayNight] {} ausente ou ilegível; o mundo fica sem dia e noite", path));
    return Data{};
  }
  return parse(*root, path);
}

// A negative override means none; an override or fixed hour is returned as it is, without
// wrapping. With a 1200 s day and no offset, 1500 s gives 1500 / 1200 * 24 = 30, which wraps to
// hour 6. The 10 s floor keeps a zero or negative day length out of the division.
double game_hour(const Data& d, double override_hour, double unix_seconds) {
  if (override_hour >= 0) return override_hour;
  if (d.mode == "fixed") return d.fixed_hour;
  const double h = unix_seconds / std::max(d.day_length_s, 10.0) * 24.0 + d.hour_offset;
  const double m = std::fmod(h, 24.0);
  // fmod keeps the sign of its input, so a negative offset can leave a negative remainder: -2
  // becomes 22.
  return m < 0 ? m + 24.0 : m;
}

// Takes the first pair of neighbouring stops that encloses the hour, so the stops must ascend.
// Between stops at 6 and 8, hour 7 blends halfway. Fewer than two stops give white.
Color sky_color(const std::vector<SkyStop>& sky, double hour) {
  for (size_t i = 0; i + 1 < sky.size(); ++i) {
    const SkyStop& a = sky[i];
    const SkyStop& b = sky[i + 1];
    if (hour < a.hour || hour > b.hour) continue;
    // Two stops on the same hour would otherwise divide by zero.
    const double span = std::max(b.hour - a.hour, 0.001);
    return a.color.lerp(b.color, static_cast<float>((hour - a.hour) / span));
  }
  return Color(1, 1, 1);
}

float luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Brightness 0.95 and above is full day, 0.40 and below full night; 0.675 lies halfway and gives
// 0.5.
float night_amount(Color sky) { return std::clamp((0.95f - luma(sky)) / 0.55f, 0.0f, 1.0f); }

// `on` and `cave` exclude each other because they need opposite values of `inside`. An interior
// that is no dungeon gets neither and keeps the defaults: white tint, no night, no light.
Target target(const Data& d, const Conditions& c, double hour) {
  Target t;
  const bool allowed = c.enabled && c.setting_on && c.quality >= 1;
  t.on = allowed && !c.inside;
  t.cave = allowed && c.inside && c.dungeon;
  if (t.cave) {
    t.tint = d.cave_ambient;
    t.light_level = 1;
  }
  if (t.on) {
    const Color sky = sky_color(d.sky, hour);
    t.tint = sky;
    // Night is measured on the plain sky before the biome tint, so a dark biome colours the world
    // without making it count as night.
    t.night = night_amount(sky);
    auto tint = d.biome_tint.find(c.biome);
    if (tint != d.biome_tint.end() && c.biome_tone && c.quality >= 1)
      t.tint = Color(sky.r * tint->second.r, sky.g * tint->second.g, sky.b * tint->second.b, sky.a);
    t.light_level = t.night;
  }
  return t;
}

// Drops by 4 but climbs by 2, and holds between the two thresholds so the cap does not swing back
// and forth. With the defaults, 8 lights at 30 fps become max(6, 4) = 6. A rate of 0 or less does
// not count as slow.
int next_cap(int current, int cap, double fps, const Data& d) {
  if (fps > 0 && fps < d.lod_fps_low) return std::max(d.min_lights, current - 4);
  if (fps > d.lod_fps_ok) return std::min(cap, current + 2);
  return current;
}

std::vector<int> pick_lights(const std::vector<Vector2>& positions, Vector2 camera, Vector2 area_size, int cap) {
  std::vector<std::pair<float, int>> inside;
  const Vector2 half = area_size * 0.5f;
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
    const Vector2 p = positions[static_cast<size_t>(i)];
    // The area is a rectangle around the camera. Rejecting here also keeps far-off positions, such
    // as the 1e30 ones, out of the squaring below, where a float would overflow.
    if (std::fabs(p.x - camera.x) > half.x || std::fabs(p.y - camera.y) > half.y) continue;
    inside.emplace_back((p - camera).length_squared(), i);
  }
  // Stable, so lights at equal distance keep their definition order and the same ones win the last
  // places under the cap each time.
  std::stable_sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> out;
  for (size_t i = 0; i < inside.size() && static_cast<int>(i) < cap; ++i) out.push_back(inside[i].second);
  return out;
}

int base_cap(const Data& d, bool phone) { return phone ? d.max_lights_mobile : d.max_lights; }

// Brightness falls from the centre to zero at the rim in steps of 1/12, and a 4 × 4 ordered dither
// breaks up the rings between steps. Near the centre, pixel (64, 64) reaches floor(11.82) = 11 of
// 12, while its neighbour (65, 64), with a higher threshold, reaches 12. Thresholds stay below 1,
// so the result cannot exceed 1.
float light_texel(int x, int y) {
  static constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const double dx = x + 0.5 - LIGHT_PX / 2.0, dy = y + 0.5 - LIGHT_PX / 2.0;
  const double d = std::sqrt(dx * dx + dy * dy) / (LIGHT_PX / 2.0);
  if (d >= 1) return 0;
  const double t = (BAYER[((y % 4) + 4) % 4][((x % 4) + 4) % 4] + 0.5) / 16.0;
  return static_cast<float>(std::floor(12.0 * std::pow(1.0 - d, 1.6) + t) / 12.0);
}

const std::array<std::array<uint8_t, 7>, 5> LOG_PILE = {{
    {0, 0, 1, 1, 1, 0, 0},
    {0, 1, 2, 2, 2, 1, 0},
    {1, 2, 3, 3, 3, 2, 1},
    {0, 1, 2, 2, 2, 1, 0},
    {0, 0, 1, 1, 1, 0, 0},
}};
const std::array<Color, 4> LOG_COLORS = {Color(0, 0, 0, 0), Color::hex(0x3b2414ff), Color::hex(0x5a3a1eff),
                                         Color::hex(0x7a5028ff)};

namespace {
// Drawn by hand: the tongue leans and the core rises from frame to frame.
constexpr const char* FLAME_ART[FLAME_FRAMES][FLAME_H] = {
    {"...1...", "...1...", "..121..", "..121..", ".12321.", ".12321.", "1233321", "1234321", "1234321", ".12321.",
     "..111.."},
    {"....1..", "...11..", "..121..", "..1221.", ".12321.", "1233321", "1234321", "1234321", "1233421", ".12321.",
     "..111.."},
    {".......", "...1...", "..11...", "..121..", ".1221..", ".12321.", "1233321", "1234321", "1243321", ".12321.",
     "..111.."},
    {"..1....", "..11...", ".121...", ".1221..", ".12321.", ".12331.", "1234321", "1234321", "1234321", ".12321.",
     "..111.."},
};
}  // namespace

// The bounds check must come before the table lookup. Outside the frame, and for dots in the art,
// the result is 0; frame 0 at (3, 7) reads '4' and gives 4.
uint8_t flame_texel(int frame, int x, int y) {
  if (frame < 0 || frame >= FLAME_FRAMES || x < 0 || x >= FLAME_W || y < 0 || y >= FLAME_H) return 0;
  const char c = FLAME_ART[frame][y][x];
  return c >= '1' && c <= '4' ? static_cast<uint8_t>(c - '0') : 0;
}
const std::array<Color, 5> FLAME_COLORS = {Color(0, 0, 0, 0), Color::hex(0xc83c14ff), Color::hex(0xff8c28ff),
                                           Color::hex(0xffd25aff), Color::hex(0xfff4c8ff)};

// The phase is in seconds, added before the rate: t 1, phase 0.3 at 8 fps gives floor(10.4) = 10,
// frame 2 of 4. The second modulo keeps negative times in range, so step -1 shows frame 3.
// Returning early for one frame or fewer also avoids a modulo by zero.
int flame_frame(double t, double phase, int frames, double fps) {
  if (frames <= 1) return 0;
  const auto f = static_cast<long long>(std::floor((t + phase) * fps));
  return static_cast<int>(((f % frames) + frames) % frames);
}

float light_energy(float base, float v, float flicker, float level) { return base * v * (1 - flicker * level); }
float halo_alpha(float v, float flicker, float level) { return v * (0.75f - 0.5f * flicker * level); }
// A smooth sine in place of a random level: the light swings between full and (1 - flicker) energy
// about every 0.9 s. Energy 0.8 with flicker 0.1 moves between 0.8 and 0.72.
float hero_light_energy(const LightType& player, float v, double t) {
  return player.energy * v * (1 - player.flicker * static_cast<float>(0.5 + 0.5 * std::sin(7 * t)));
}

// A record that is empty or not a dungeon yields no points; passing that result to set_cave()
// removes the previous torches. Holders without a numeric "cell" pair are passed over.
std::vector<Vector2> cave_torches(const Dict& floor, float side, const std::function<Vector2(int, int)>& cell_center) {
  std::vector<Vector2> out;
  if (!engine::get_bool(floor, "dungeon", false)) return out;
  auto add = [&](const Dict& holder) {
    const Dict* cell = engine::find(holder, "cell");
    if (!cell || !cell->is_array() || cell->size() < 2 || !(*cell)[0].is_number() || !(*cell)[1].is_number()) return;
    const Vector2 c = cell_center((*cell)[0].get<int>(), (*cell)[1].get<int>());
    out.push_back({c.x - side, c.y - 8});
    out.push_back({c.x + side, c.y - 8});
  };
  if (const Dict* door = engine::find(floor, "door"); door && door->is_object()) add(*door);
  for (const char* list : {"links", "monster_spawns", "loot"})
    for (const Dict& e : engine::array_ref(floor, list))
      if (e.is_object()) add(e);
  return out;
}

// `at` is in texture pixels, so a flipped sprite mirrors it across the width: 10 in a 32 px
// texture becomes 22. The sprite offset is added before scaling, because it scales with the
// picture. Halo offsets are horizontal and change sign with the flip.
PropLight prop_light(const PropDef& def, Vector2 node_pos, Vector2 sprite_offset, Vector2 scale, bool flipped,
                     float texture_width) {
  PropLight p;
  const Vector2 at{flipped ? texture_width - def.at.x : def.at.x, def.at.y};
  p.at = node_pos + Vector2{(at.x + sprite_offset.x) * scale.x, (at.y + sprite_offset.y) * scale.y};
  for (float h : def.halos) p.halos.push_back((flipped ? -h : h) * scale.x);
  return p;
}

// The running index spans all markers of the call, keeping keys distinct even when two entries
// share a kind and position. It restarts at 0 and nothing checks for repeats, so adding the same
// markers again without clear() duplicates their keys.
void LightDefs::add_layouts(const Data& d, const std::vector<std::pair<std::string, Vector2>>& markers) {
  int index = 0;
  for (const auto& [kind, pos] : markers) {
    auto it = d.layouts.find(kind);
    if (it != d.layouts.end())
      for (const LayoutEntry& e : it->second)
        _defs.push_back({fmt::format("{}@{},{}#{}", kind, pos.x, pos.y, index++), pos + e.off, e.type, false, {0}});
  }
}

// The key rounds to whole pixels, so 9.6 and 10.4 meet at 10 and small float differences still
// find the same definition. The first one stays, whatever type comes later.
bool LightDefs::add_prop(const std::string& type, const PropLight& light) {
  const std::string key = fmt::format("p@{},{}", std::lround(light.at.x), std::lround(light.at.y));
  for (const LightDef& d : _defs)
    if (d.key == key) return false;
  _defs.push_back({key, light.at, type, true, light.halos});
  return true;
}

// Replaces the whole cave set, and an empty list just clears it. Erasing shifts later definitions,
// so indices taken earlier no longer apply.
void LightDefs::set_cave(const std::string& type, const std::vector<Vector2>& points) {
  std::erase_if(_defs, [](const LightDef& d) { return d.key.rfind("cave:", 0) == 0; });
  for (size_t i = 0; i < points.size(); ++i) _defs.push_back({fmt::format("cave:{}", i), points[i], type, false, {0}});
}

std::vector<Vector2> LightDefs::positions(const Data& d, bool phone) const {
  std::vector<Vector2> out = positions();
  if (!phone) return out;
  constexpr float NOWHERE = 1e30f;  // the energies are floats: 0.7 from the file is not below 0.7
  // Weak types are moved away, not removed, so index i still names definition i.
  for (size_t i = 0; i < _defs.size(); ++i)
    if (d.light(_defs[i].type).energy < static_cast<float>(d.min_energy_mobile)) out[i] = {NOWHERE, NOWHERE};
  return out;
}

std::vector<Vector2> LightDefs::positions() const {
  std::vector<Vector2> out;
  out.reserve(_defs.size());
  for (const LightDef& d : _defs) out.push_back(d.pos);
  return out;
}

}  // namespace client::daynight
