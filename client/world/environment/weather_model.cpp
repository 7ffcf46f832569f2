/*
 * Turns the weather JSON into plain data and works out, without nodes, how strongly each layer
 * shows and with how many particles. The model holds the parsed data by reference, so that data
 * must outlive it. set_biome appends a biome's layers the first time the biome is chosen; advance
 * then moves the weights and refreshes the cap, opacities and amounts. Layers are never removed or
 * reordered, so a caller can pair its own list with them by position. The rift, wind and placement
 * functions keep no state.
 */
#include "client/world/environment/weather_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client::weather {

using engine::Color;
using engine::Dict;
using engine::Vector2;

namespace {
// A missing key is fine and leaves `out` at its default. False means the key is there but is not
// an array starting with two numbers, which makes parse drop the whole layer.
bool vec(const Dict& d, std::string_view key, Vector2& out) {
  const Dict* v = engine::find(d, key);
  if (!v) return true;
  if (!v->is_array() || v->size() < 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return false;
  out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  return true;
}
}  // namespace

Data parse(const Dict& root, const std::string& file) {
  Data d;
  if (!root.is_object()) {
    engine::log_warning(fmt::format("[Weather] {} não é um objeto; sem clima", file));
    return d;
  }
  d.loaded = true;
  const Dict& s = engine::dict_ref(root, "settings");
  d.z_index = engine::get_int(s, "z_index", 40);
  d.apply_tint = engine::get_bool(s, "apply_tint", false);
  d.blend_time = engine::get_float(s, "blend_time", 2.5);
  d.intensity = engine::get_float(s, "intensity", 1.0);
  d.max_particles = engine::get_int(s, "max_particles", 240);
  d.density = engine::get_float(s, "density", 1.6);
  const Dict& aliases = engine::dict_ref(root, "aliases");
  if (aliases.is_object())
    for (auto it = aliases.begin(); it != aliases.end(); ++it)
      if (it.value().is_string()) d.aliases[it.key()] = it.value().get<std::string>();
  int skipped = 0;
  const Dict& biomes = engine::dict_ref(root, "biomes");
  if (biomes.is_object())
    for (auto it = biomes.begin(); it != biomes.end(); ++it) {
      Biome b;
      // An unreadable colour leaves the tint white, which changes nothing on screen.
      if (auto c = Color::from_html(engine::get_str(it.value(), "tint", "#ffffff"))) b.tint = *c;
      for (const Dict& e : engine::array_ref(it.value(), "layers")) {
        Layer l;
        bool ok = e.is_object();
        if (ok) {
          l.n = engine::get_int(e, "n", 20);
          l.life = engine::get_float(e, "life", 6);
          ok = vec(e, "dir", l.dir) && vec(e, "vel", l.vel) && vec(e, "grav", l.grav);
          l.spread = static_cast<float>(engine::get_float(e, "spread", 20));
          l.spin = static_cast<float>(engine::get_float(e, "spin", 0));
          l.size = std::max(1, engine::get_int(e, "size", 1));
          l.shape = engine::get_str(e, "shape", "spark");
          // Without "cols" the default white stays. With it, unreadable entries are left out, and
          // a list with no readable colour rejects the layer, so a kept layer has at least one
          // colour.
          if (engine::has(e, "cols")) {
            l.cols.clear();
            for (const Dict& c : engine::array_ref(e, "cols"))
              if (auto col = c.is_string() ? Color::from_html(c.get<std::string>()) : std::nullopt) l.cols.push_back(*col);
            if (l.cols.empty()) ok = false;
          }
          l.alpha = static_cast<float>(engine::get_float(e, "alpha", 1.0));
          l.blink = engine::get_bool(e, "blink", false);
          l.add = engine::get_bool(e, "add", false);
          l.sway = static_cast<float>(engine::get_float(e, "sway", 0));
          l.area = engine::get_str(e, "area", "full");
        }
        // A rejected layer takes no index: if the second of three is bad, the third becomes layer
        // 1.
        if (!ok) {
          ++skipped;
          continue;
        }
        b.layers.push_back(std::move(l));
      }
      d.biomes[it.key()] = std::move(b);
    }
  if (skipped > 0) engine::log_warning(fmt::format("[Weather] {}: {} camadas de forma errada ignoradas", file, skipped));
  return d;
}

Data load(const std::string& path) {
  auto text = engine::vfs::read(path);
  std::optional<Dict> root = text ? engine::parse_json(*text) : std::nullopt;
  if (!root) {
    engine::log_warning(fmt::format("[Weather] {} ausente ou ilegível; o mundo fica sem clima", path));
    return Data{};
  }
  return parse(*root, path);
}

std::string_view loader_id(int biome) {
  static constexpr std::string_view IDS[] = {"spring", "autumn", "winter", "dark", "summer",
                                             "swamp",  "desert", "undead", "rocky"};
  return biome >= 0 && biome < 9 ? IDS[biome] : "";
}

// Follows one alias step and uses its target as written. The id is lower-cased first, so alias
// keys match only when the data file has them in lower case.
std::string resolve(const Data& d, std::string_view id) {
  std::string s(id);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (auto a = d.aliases.find(s); a != d.aliases.end()) s = a->second;
  return d.biomes.count(s) ? s : "";
}

int built_amount(const Layer& l, double density) { return std::max(1, static_cast<int>(std::lround(l.n * density))); }

// With 240 allowed, 300 wanted gives 0.8, cut to 0.75. More than four times the budget gives 0,
// and _refresh then leaves each active layer one particle. The floor of 1 under `wanted` avoids a
// division by zero when nothing shows.
double quartered_cap(double wanted, int max_particles) {
  const double cap = std::min(1.0, max_particles / std::max(wanted, 1.0));
  return std::floor(cap * 4.0) / 4.0;
}

const std::vector<Step>& opacity_steps(bool blink) {
  static const std::vector<Step> NORMAL = {{0, 0.33f}, {0.1f, 1}, {0.8f, 0.66f}, {0.94f, 0.33f}};
  static const std::vector<Step> BLINK = {{0, 0.33f},    {0.12f, 1}, {0.26f, 0.33f}, {0.4f, 1},
                                          {0.55f, 0.33f}, {0.7f, 1},  {0.85f, 0.66f}, {0.94f, 0.33f}};
  return blink ? BLINK : NORMAL;
}

bool WeatherModel::set_biome(std::string_view id) {
  const std::string r = resolve(_d, id);
  if (r == _current) return false;
  _current = r;
  // A biome with a weight already has its layers, so coming back to it adds nothing and its fade
  // resumes from the weight it still had.
  if (!r.empty() && !_weights.count(r)) {
    _weights[r] = 0;
    const Biome& b = _d.biomes.at(r);
    for (int i = 0; i < static_cast<int>(b.layers.size()); ++i)
      _layers.push_back({r, i, built_amount(b.layers[static_cast<size_t>(i)], _d.density), false, 0, 0});
  }
  return true;
}

void WeatherModel::advance(double dt, bool on) {
  // Weights move in a straight line: dt 0.25 over a blend time of 2.5 is a step of 0.1. The 0.05
  // floor keeps a zero blend time from dividing by zero.
  const double step = dt / std::max(_d.blend_time, 0.05);
  for (auto& [biome, w] : _weights) {
    const double goal = on && biome == _current ? 1.0 : 0.0;
    w = goal > w ? std::min(goal, w + step) : std::max(goal, w - step);
  }
  _refresh();
}

double WeatherModel::weight(const std::string& biome) const {
  auto it = _weights.find(biome);
  return it == _weights.end() ? 0 : it->second;
}

void WeatherModel::_refresh() {
  double wanted = 0;
  // Fading weights count towards the budget, but the amounts below leave them out: a fade shows in
  // the opacity, and an amount moves only when the cap changes by a quarter. Base 32 at intensity
  // 1 and cap 0.75 gives 24.
  for (const LayerState& l : _layers) wanted += l.base * weight(l.biome) * _d.intensity;
  _cap = quartered_cap(wanted, _d.max_particles);
  for (LayerState& l : _layers) {
    const double w = weight(l.biome);
    l.active = w > 0.02;
    l.opacity = l.active ? static_cast<float>(w) : 0;
    if (l.active) l.amount = std::max(1, static_cast<int>(std::lround(l.base * _d.intensity * _cap)));
  }
}

// A rift 350 px away gives 0.5 at once; out of range, that 0.5 takes about 25 calls to fade.
float rift_proximity(float current, float nearest_rift_px, std::string_view biome) {
  if (biome == "rift" && current > 0) return current;
  if (nearest_rift_px < RIFT_PX) return std::clamp(1.0f - nearest_rift_px / RIFT_PX, 0.0f, 1.0f);
  return std::max(0.0f, current - 0.02f);
}

float wind_speed(double t, float proximity) {
  return static_cast<float>(2.0 + 0.5 * std::sin(0.8 * t) + 3.5 * proximity);
}

// For a 1280 × 720 view "top" sits 432 above the camera, 72 past the view's edge, and is wider
// than the view. An unknown area name gets the full box, 704 × 396 to each side.
Emission place(std::string_view area, Vector2 camera, Vector2 view) {
  auto round = [](Vector2 v) { return Vector2{std::round(v.x), std::round(v.y)}; };
  if (area == "top") return {round(camera + Vector2{0, -0.6f * view.y}), {0.62f * view.x, 6}};
  if (area == "bottom") return {round(camera + Vector2{0, 0.5f * view.y}), {0.6f * view.x, 6}};
  return {round(camera), view * 0.55f};
}

}  // namespace client::weather
