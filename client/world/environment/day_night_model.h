#pragma once
// Day and night without nodes: the data file, the game hour, the sky, the
// night amount, what the tint aims at, which lights show under the cap, the
// shared light texture and the flicker.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::daynight {

inline constexpr const char* DATA_PATH = "data/vfx/daynight.json";
inline constexpr int LIGHT_PX = 128;

struct SkyStop {
  double hour = 0;
  engine::Color color;
};

struct LightType {
  float energy = 1.0f;
  float flicker = 0.1f;
  float radius = 100;
  engine::Color color = engine::Color::hex(0xffc060ff);
  std::string flame;
  float flame_scale = 1.0f;
  bool logs = false;
  float halo_px = 22;
};

struct LayoutEntry {
  std::string type;
  engine::Vector2 off;
};

struct PropDef {
  std::string type = "lantern";
  engine::Vector2 at;
  std::vector<float> halos = {0};
};

struct Data {
  bool loaded = false;
  std::vector<SkyStop> sky;
  std::string mode = "clock";
  double fixed_hour = 12.0;
  double day_length_s = 1200;
  double hour_offset = 0.0;
  double blend_speed = 2.0;
  double sample_interval = 0.5;
  double activate_margin = 1.35;
  int max_lights = 28, max_lights_mobile = 28;
  double min_energy_mobile = 0.7;
  double lod_fps_low = 40, lod_fps_ok = 55;
  int min_lights = 6;
  std::map<int, engine::Color> biome_tint;
  engine::Color cave_ambient = engine::Color::hex(0x6a6272ff);
  std::string cave_torch = "torch";
  float torch_side_px = 40;
  std::map<std::string, std::vector<LayoutEntry>> layouts;
  std::map<std::string, LightType> lights;
  std::map<std::string, PropDef> props;

  // A type not in `lights` takes every default (the hero's its own).
  LightType light(const std::string& type) const;
};

// Entries of the wrong shape are skipped with one warning for the file.
Data parse(const engine::Dict& root, const std::string& file = DATA_PATH);
// The shipped file; not loaded (and one warning) when missing or unreadable.
Data load(const std::string& path = DATA_PATH);

double game_hour(const Data& d, double override_hour, double unix_seconds);
// White outside the list.
engine::Color sky_color(const std::vector<SkyStop>& sky, double hour);
float luma(engine::Color c);
float night_amount(engine::Color sky);

struct Conditions {
  bool enabled = true;
  bool setting_on = false;  // ui/daynight
  int quality = 1;
  bool inside = false;   // the loader's streaming is suspended
  bool dungeon = false;  // the interior is a cave
  int biome = -1;
  bool biome_tone = true;
};
struct Target {
  bool on = false, cave = false;
  engine::Color tint = engine::Color(1, 1, 1);
  float night = 0;
  float light_level = 0;  // night when on, 1 in a cave
};
Target target(const Data& d, const Conditions& c, double hour);

// The cap after one refresh at a measured frame rate.
int next_cap(int current, int cap, double fps, const Data& d);

// Definitions inside the light area, nearest to the camera first, at most `cap`.
std::vector<int> pick_lights(const std::vector<engine::Vector2>& positions, engine::Vector2 camera,
                             engine::Vector2 area_size, int cap);
// The cap a refresh starts from: the phone's own on phones.
int base_cap(const Data& d, bool phone);

// The shared light texture's value at a pixel (0..1).
float light_texel(int x, int y);
// The 7 × 5 log pile: 0 transparent, 1 rim, 2 middle, 3 centre.
extern const std::array<std::array<uint8_t, 7>, 5> LOG_PILE;
extern const std::array<engine::Color, 4> LOG_COLORS;

// The generated flame of the light types' `flame` "torch_flame": a strip of
// FLAME_FRAMES frames of FLAME_W × FLAME_H, 0 transparent, 1 ember red,
// 2 orange, 3 yellow, 4 the white core. Other names have no flame.
inline constexpr const char* TORCH_FLAME = "torch_flame";
inline constexpr int FLAME_W = 7, FLAME_H = 11, FLAME_FRAMES = 4;
inline constexpr double FLAME_FPS = 8;
uint8_t flame_texel(int frame, int x, int y);
extern const std::array<engine::Color, 5> FLAME_COLORS;
// The frame a flame shows at `t` with its phase.
int flame_frame(double t, double phase, int frames, double fps);

// Energy and halo alpha of a flickering light at light level v.
float light_energy(float base, float v, float flicker, float level);
float halo_alpha(float v, float flicker, float level);
float hero_light_energy(const LightType& player, float v, double t);

// Two torches per cell of a dungeon floor's door, links, spawns and loot,
// `side` px to the left and right of the cell centre, 8 px above it.
std::vector<engine::Vector2> cave_torches(const engine::Dict& floor, float side,
                                          const std::function<engine::Vector2(int cx, int cy)>& cell_center);

// A prop's light point and halo offsets in the world.
struct PropLight {
  engine::Vector2 at;
  std::vector<float> halos;
};
PropLight prop_light(const PropDef& def, engine::Vector2 node_pos, engine::Vector2 sprite_offset,
                     engine::Vector2 sprite_scale, bool flipped, float texture_width);

// The light definitions. Props are keyed by their world position, so a prop
// that unloads and loads again finds its own definition.
struct LightDef {
  std::string key;
  engine::Vector2 pos;
  std::string type;
  bool prop = false;
  std::vector<float> halos;
};
class LightDefs {
 public:
  void clear() { _defs.clear(); }
  void add_layouts(const Data& d, const std::vector<std::pair<std::string, engine::Vector2>>& markers);
  // False when a definition already stands there.
  bool add_prop(const std::string& type, const PropLight& light);
  void set_cave(const std::string& type, const std::vector<engine::Vector2>& points);
  const std::vector<LightDef>& all() const { return _defs; }
  std::vector<engine::Vector2> positions() const;
  // Positions a refresh may light; on phones, types weaker than
  // `min_energy_mobile` stand far away so none is picked.
  std::vector<engine::Vector2> positions(const Data& d, bool phone) const;

 private:
  std::vector<LightDef> _defs;
};

}  // namespace client::daynight
