#pragma once
// What the village places (signs, services, stations, open guild halls) ask
// of the world around them. Their host is the world loader: it knows the
// local hero and takes standing pieces into the y-sorted objects root.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"
#include "client/faces/hud_place_views.h"
#include "engine/render/node_2d.h"

namespace engine {
class Control;
class Label;
class Texture;
}  // namespace engine

namespace client {

class PlaceHost {
 public:
  virtual ~PlaceHost() = default;
  virtual engine::Node2D* get_player() const = 0;
  // Files a standing holder with the sorted objects and the outdoor world.
  virtual void _add_holder(std::unique_ptr<engine::Node2D> holder) = 0;
};

// The world loader's relay of the interior manager: the hero arrived on a
// floor (interior, floor, instance) or left; interior pieces go under
// `interiors_node` when there is one.
// Its signals and floor records are what the HUD reads (InteriorSource).
class InteriorRelay : public InteriorSource {
 public:
  virtual engine::Node* interiors_node() const = 0;
};

// The interior manager's map offset: where interior-local pixels sit in the
// world; absent outside, and then nothing moves.
class MapOffset {
 public:
  virtual ~MapOffset() = default;
  virtual engine::Vector2 current() const = 0;
};

// The audio manager's game events and interface sounds; absent until it
// exists, and then silent.
class AudioEvents {
 public:
  virtual ~AudioEvents() = default;
  virtual void event(const std::string& name, const engine::Dict& data) = 0;
  // An interface sound ("notify": a vendor's prompt showing) on the
  // interface bus.
  virtual void ui(const std::string& name, float volume_offset = 0) {
    (void)name;
    (void)volume_offset;
  }
};

// The effect layer's one-shot sprites; absent until that layer exists, and
// then nothing is played.
class EffectSprites {
 public:
  virtual ~EffectSprites() = default;
  virtual void play_sprite_at(const std::string& name, engine::Vector2 pos, float scale, engine::Color tint, int z,
                              bool additive) = 0;
};

// A place whose prompt, while it shows, keeps the signs' name label back
// (the village services and the crafting stations).
class PlacePrompt {
 public:
  virtual ~PlacePrompt() = default;
  virtual const engine::Control* prompt() const = 0;
};

namespace places {

inline constexpr float TILE = 32.0f;
inline constexpr const char* EXTERIOR_GROUP = "world_exterior";

// Fields of the places' data files: a number, a list of exactly N numbers,
// a file stem that is a plain name (it becomes part of an image path).
std::optional<float> number(const engine::Dict& record, std::string_view key);
template <size_t N, class T = float>
std::optional<std::array<T, N>> numbers(const engine::Dict* value) {
  if (!value || !value->is_array() || value->size() != N) return std::nullopt;
  std::array<T, N> out{};
  for (size_t i = 0; i < N; ++i) {
    if (!(*value)[i].is_number()) return std::nullopt;
    out[i] = static_cast<T>((*value)[i].template get<double>());
  }
  return out;
}
bool plain_name(const std::string& stem);

// A building image of a village place (services, stations): drawn at twice
// its size from its top-left tile, sorted `bias` above its bottom edge, and
// solid over its block.
struct BuildingPlacement {
  float bias = 0;
  engine::Vector2 holder;         // world position of the holder (its sort point)
  engine::Vector2 sprite_offset;  // of the unscaled, not centred image
  engine::Vector2 body;           // in the holder
  std::vector<engine::Rect2> rects;  // in the body; none: no body
};
// `y` and `h` count as whole tiles; each block is [x, y, w, h] in tiles
// from the image's top-left.
BuildingPlacement building_placement(float x, float y, float h, const std::vector<std::array<float, 4>>& blocks);
// The holder of a placed building: the image scaled 2 with nearest
// filtering, and one static body holding every block.
std::unique_ptr<engine::Node2D> building_holder(const std::string& name, const std::shared_ptr<engine::Texture>& image,
                                                const BuildingPlacement& at);

// The host of a place is its parent (or, for a hall, the node it was given).
PlaceHost* host_of(engine::Node* n);
// Through the host's `_add_holder` when there is a host, else as the
// place's own child; gives the holder where it now lives.
engine::Node2D* place_holder(engine::Node* place, PlaceHost* host, std::unique_ptr<engine::Node2D> holder);
// A nearest-filtered texture of an image of the shipped data, nothing when
// it is missing or does not decode. Its pixels go once it is uploaded, or
// UNDRAWN_HOLD_S after loading if nothing drew it by then (a CPU reader
// keeps them); the file gives them again.
inline constexpr double UNDRAWN_HOLD_S = 2.0;
std::shared_ptr<engine::Texture> load_texture(const std::string& path);
// A device with a touch screen draws places larger and says "Toque".
bool touch_device();
// Restyles a label for `role` when the new mobile HUD is in use.
void style_for_mobile(engine::Label& label, const std::string& role);

}  // namespace places
}  // namespace client
