/*
 * Turns still cells of the water sheet into four-frame animations. The base cells come from two
 * places, the approved waterfall and water objects and the fixed grass-bank table, and each goes
 * through animate_cell, which claims the following cells as frames. The rectangles handed back are
 * one row high, since the rows below an object's top row serve as its frames.
 */
#include "client/world/mapgen/tile_animation.h"

#include "client/world/mapgen/cell_grid.h"
#include "client/world/mapgen/mapgen_texts.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client::mapgen {

using engine::Rect2i;
using engine::Vector2i;

std::optional<Rect2i> bbox_of(const engine::Dict& object) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find("bbox");
  if (it == object.end() || !it->is_array() || it->size() != 4) return std::nullopt;
  int v[4];
  for (size_t i = 0; i < 4; ++i) {
    const auto& n = (*it)[i];
    if (!n.is_number()) return std::nullopt;
    v[i] = engine::clamp_to_int(engine::as_int64(n));
  }
  return Rect2i(v[0], v[1], v[2], v[3]);
}

bool animate_cell(engine::TileAtlasSource& source, Vector2i base, bool vertical) {
  // The frame count test makes a repeat harmless: a cell listed twice is animated once.
  if (!source.has_tile(base) || source.get_tile_animation_frames(base) > 1) return false;
  const int stride = vertical ? 1 : ISLAND_ANIM_STRIDE;
  const auto axis = vertical ? engine::TileAnimationAxis::Column : engine::TileAnimationAxis::Row;
  if (!source.set_tile_animation(base, ANIM_FRAMES, float(1.0 / ANIM_FRAME_SEC), axis, stride)) {
    engine::log_warning(engine::format(texts::ANIMATION_FAILED, {cell_text(base)}));
    return false;
  }
  // Runs only after the source accepted the animation, so a refusal keeps these tiles. The bank
  // cell (9, 11) gives up (15, 11), (21, 11) and (27, 11).
  for (int k = 1; k < ANIM_FRAMES; ++k)
    source.remove_tile(vertical ? Vector2i(base.x, base.y + k) : Vector2i(base.x + stride * k, base.y));
  return true;
}

std::vector<Rect2i> animate_water_tiles(engine::TileAtlasSource& water, const engine::Dict* approved) {
  std::vector<Rect2i> decor;
  if (approved) {
    const auto& objects =
        engine::array_ref(engine::dict_ref(engine::dict_ref(*approved, "sheets"), "waterfall_watertiles"), "objects");
    for (const auto& o : objects) {
      const std::string type = engine::get_str(o, "type");
      if (engine::get_str(o, "variant") != "animated" && type != "waterfall") continue;
      const auto box = bbox_of(o);
      // Four rows are one row per frame, so an object of another height cannot be animated
      // downward.
      if (!box || box->size.y != 4) continue;
      for (int x = box->position.x; x < box->position.x + box->size.x; ++x)
        animate_cell(water, {x, box->position.y}, true);
      if ((box->position.y >= 18 || box->position.x >= 21) && type != "waterfall" && type != "stepping_stones")
        decor.push_back({box->position.x, box->position.y, box->size.x, 1});
    }
  }
  for (const auto& r : GRASS_BANK_ROLES) animate_cell(water, GRASS_BANK_ORIGIN + r.offset, false);
  animate_cell(water, GRASS_BANK_ORIGIN + GRASS_BANK_CENTER, false);
  return decor;
}

}  // namespace client::mapgen
