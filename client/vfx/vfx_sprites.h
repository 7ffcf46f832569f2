#pragma once
// The hand-made effect sheets: sprites built from entries of the sheet
// table, a sheet played once at a world point, named frame sequences, named
// effect textures, preset materials, and the layer types "sprite" and
// "status". Textures and materials are cached, failures included.
#include <memory>
#include <string>
#include <vector>

#include "client/vfx/vfx_context.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace engine {
class Material;
class Node;
class Node2D;
class Sprite2D;
class Texture;
}  // namespace engine

namespace client::vfx_sprites {

inline constexpr double DEFAULT_FPS = 14;
inline constexpr const char* CLOUD = "cp_m4_3_Cycle";
inline constexpr int ZFRONT = 100;
inline constexpr double STATUS_FADE_IN = 0.25;
inline constexpr double STATUS_FADE_OUT = 0.5;
inline constexpr double SPAN_LEN = 120;
inline constexpr double COPY_DELAY_MAX = 0.12;
inline constexpr const char* STATUS_META = "_vfx_status_";

// An entry's geometry, read once with its faults reported.
struct Sheet {
  bool ok = false;
  std::string path;
  int cols = 1, frames = 1, rows = 1;
  double fps = DEFAULT_FPS, base_scale = 1.0, ecy = 0, squash = 1.0, fh = 0, base_off = 0, base_x_off = 0;
  std::string anchor = "center";
  bool zfront = false;
  engine::Dict ranges = engine::Dict::object();
};
// Null when the name is missing or its entry has no valid cols/frames (one
// log line per name).
const Sheet* sheet(const std::string& name);
// The offset and scale a sheet's anchor gives a sprite of `scale`.
struct Fit {
  engine::Vector2 scale, offset;
};
Fit fit(const Sheet& s, double scale);

std::shared_ptr<engine::Texture> texture(const std::string& path);
std::shared_ptr<engine::Texture> tex(const std::string& name);
std::shared_ptr<engine::Material> preset_mat(const std::string& id);

std::unique_ptr<engine::Sprite2D> make_sprite(const std::string& name, double scale = 1.0);
// The frame at progress u of a sheet of n frames played once.
int frame_at(double u, int n);
void play_sprite_at(engine::Node* parent, const std::string& name, engine::Vector2 world, double scale = 1.0,
                    engine::Color tint = engine::Color::white(), int z = 0, bool additive = false);
std::vector<int> frame_list(const std::string& name, const engine::Dict& L);

// Opacity of a looped sheet at time t of its lifetime.
double loop_alpha(double t, double life);
// Opacity of a status icon at time t.
double status_alpha(double t, double life, double alpha);

void draw_sprite(const engine::Dict& L, const VfxContext& ctx);
void draw_status(const engine::Dict& L, const VfxContext& ctx);
void register_all();

}  // namespace client::vfx_sprites
