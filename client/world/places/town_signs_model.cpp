/*
 * Turns the signs file into checked records and computes where signs go, which one is near and how
 * a wall plank looks. It keeps no state.
 */
#include "client/world/places/town_signs_model.h"

#include "client/world/ground/place_host.h"
#include "client/world/places/place_reach.h"
#include "engine/io/dict.h"

namespace client::town_signs {

std::vector<SignRecord> parse(const engine::Dict& file, int* skipped) {
  std::vector<SignRecord> out;
  int bad = 0;
  for (const auto& rec : engine::array_ref(file, "signs")) {
    SignRecord r;
    r.ground = engine::get_str(rec, "type", "wall") == "ground";
    r.kind = engine::get_str(rec, "kind");
    r.name = engine::get_str(rec, "name");
    // A tile with fewer than two values, or with one that value_int64 rejects, leaves tx or ty
    // empty and the record is skipped. The name only has to be present, and "dy" is required for
    // wall signs alone.
    const engine::Dict& tile = engine::array_ref(rec, "tile");
    const auto tx = tile.size() >= 2 ? engine::value_int64(tile[0]) : std::nullopt;
    const auto ty = tile.size() >= 2 ? engine::value_int64(tile[1]) : std::nullopt;
    const engine::Dict* dy = engine::find(rec, "dy");
    const bool dy_ok = dy && dy->is_number();
    // The kind becomes part of an image path: only a plain name may.
    const bool plain = !r.kind.empty() && places::plain_name(r.kind);
    if (!plain || !engine::find(rec, "name") || !tx || !ty || (!r.ground && !dy_ok)) {
      ++bad;
      continue;
    }
    r.tx = engine::clamp_to_int(*tx);
    r.ty = engine::clamp_to_int(*ty);
    r.dy = dy_ok ? static_cast<float>(dy->get<double>()) : 0.0f;
    out.push_back(std::move(r));
  }
  if (skipped) *skipped = bad;
  return out;
}

// Tile (3, 5) gives x = 3 * 32 + 16 = 112. A ground sign stands at y = 160 + 30 = 190; a wall sign
// with dy -8 is centred at 160 + 16 - 8 = 168.
engine::Vector2 position(const SignRecord& r) {
  const float x = float(r.tx) * TILE + 16.0f;
  return r.ground ? engine::Vector2{x, float(r.ty) * TILE + 30.0f} : engine::Vector2{x, float(r.ty) * TILE + 16.0f + r.dy};
}

int nearest(const std::vector<engine::Vector2>& signs, engine::Vector2 player) {
  return places::nearest_point(signs, player, NAME_PX);
}

engine::Image compose_wall(const engine::Image& plank, const engine::Image& icon) {
  // Blends into a copy, so the plank passed in stays unchanged. A 32 px icon on a 64 px plank
  // starts at x = 16.
  engine::Image out = plank;
  out.blend(icon, 0, 0, icon.width(), icon.height(), (plank.width() - icon.width()) / 2, ICON_TOP);
  return out;
}

}  // namespace client::town_signs
