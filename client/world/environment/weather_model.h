#pragma once
// Weather without nodes: the data file, the weather biome ids, the blend
// weights, the particle budget's quartered cap, the rift's pull and the wind.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::weather {

inline constexpr const char* DATA_PATH = "data/vfx/weather.json";
inline constexpr float RIFT_PX = 700;
inline constexpr engine::Vector2 WIND_DIR{1.0f, 0.2f};
inline constexpr engine::Color RIFT_TINT = engine::Color::hex(0xb380d9ff);

struct Layer {
  int n = 20;
  double life = 6;
  engine::Vector2 dir{0, 1};
  float spread = 20;
  engine::Vector2 vel{5, 15};
  engine::Vector2 grav{0, 10};
  float spin = 0;
  int size = 1;
  std::string shape = "spark";
  std::vector<engine::Color> cols = {engine::Color(1, 1, 1)};
  float alpha = 1.0f;
  bool blink = false;
  bool add = false;
  float sway = 0;
  std::string area = "full";
};

struct Biome {
  engine::Color tint = engine::Color(1, 1, 1);
  std::vector<Layer> layers;
};

struct Data {
  bool loaded = false;
  int z_index = 40;
  bool apply_tint = false;
  double blend_time = 2.5;
  double intensity = 1.0;
  int max_particles = 240;
  double density = 1.6;
  std::map<std::string, std::string> aliases;
  std::map<std::string, Biome> biomes;
};

Data parse(const engine::Dict& root, const std::string& file = DATA_PATH);
Data load(const std::string& path = DATA_PATH);

// The world's biome index as a weather id ("" outside 0-8).
std::string_view loader_id(int biome);
// Lower-cased, through the aliases; "" for an id with no biome.
std::string resolve(const Data& d, std::string_view id);
// A layer's amount as built: round(n × density), at least 1.
int built_amount(const Layer& l, double density);
// The budget's factor, rounded down to a quarter.
double quartered_cap(double wanted, int max_particles);

// The opacity steps over a particle's life: (fraction, factor on the peak).
struct Step {
  float at, factor;
};
const std::vector<Step>& opacity_steps(bool blink);

// The built biomes, their weights and the layers' amounts now.
class WeatherModel {
 public:
  explicit WeatherModel(const Data& d) : _d(d) {}
  // True when the current id changed (then `biome_changed` is due).
  bool set_biome(std::string_view id);
  const std::string& current() const { return _current; }
  // Weights toward the current biome (or all toward 0 when off).
  void advance(double dt, bool on);
  double weight(const std::string& biome) const;
  // Every built layer with its amount now; inactive ones keep 0.
  struct LayerState {
    std::string biome;
    int index = 0;
    int base = 0;
    bool active = false;
    float opacity = 0;
    int amount = 0;
  };
  const std::vector<LayerState>& layers() const { return _layers; }
  double cap() const { return _cap; }

 private:
  void _refresh();
  const Data& _d;
  std::string _current;
  std::map<std::string, double> _weights;  // built biomes
  std::vector<LayerState> _layers;
  double _cap = 1;
};

// The rift's pull: close rifts set it, far ones let it fall 0.02 a frame;
// in the "rift" biome a pull above 0 is kept.
float rift_proximity(float current, float nearest_rift_px, std::string_view biome);
float wind_speed(double t, float proximity);

// Where a layer emits around the camera: its centre and half-extents.
struct Emission {
  engine::Vector2 pos, half;
};
Emission place(std::string_view area, engine::Vector2 camera, engine::Vector2 view);

}  // namespace client::weather
