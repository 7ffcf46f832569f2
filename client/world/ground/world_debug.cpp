/*
 * Builds the developer's text and drawings from state owned elsewhere. debug_label_text turns a
 * world position into tile, chunk and mask values and appends the nearest marker's text. The two
 * node classes hold only borrowed pointers to the marker list and the body map and read them
 * afresh at each draw, so both containers must outlive their nodes.
 */
#include "client/world/ground/world_debug.h"

#include <cmath>
#include <limits>

#include "client/ui_kit/hud_theme.h"
#include "engine/core/dict_value.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/theme.h"

namespace client::world {

std::string nearest_marker_text(engine::Vector2 focus, const std::vector<WorldMarkerRecord>& markers) {
  const WorldMarkerRecord* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (const auto& m : markers) {
    const float d = (m.pos - focus).length();
    // Both comparisons are strict: a marker exactly 1400 px away is out of range, and of two
    // equally distant ones the first in the list wins.
    if (d < NEAR_MARKER_PX && d < best_d) {
      best_d = d;
      best = &m;
    }
  }
  if (!best) return "-";
  // The distance is cut to whole pixels, so 123.9 prints as 123.
  return engine::format("%s %s (Lv %d) a %d px", {best->kind, best->name, best->lv, int(best_d)});
}

std::string debug_label_text(engine::Vector2 focus, const WorldMasks& masks,
                             const std::vector<WorldMarkerRecord>& markers, int chunks, int queued) {
  // Truncated toward zero, as the map tools print it.
  const int tx = int(focus.x / float(TILE_PX)), ty = int(focus.y / float(TILE_PX));
  // Only the mask lookup is clamped. Outside the map the label still prints the real tile, while
  // biome, terrain and road come from the nearest edge cell.
  const int gx = std::clamp(tx / CELL_TILES, 0, WORLD_CELLS - 1), gy = std::clamp(ty / CELL_TILES, 0, WORLD_CELLS - 1);
  const size_t i = size_t(WorldMasks::index(gx, gy));
  // Masks that are not ready have no cells to index, so code 0 stands in for all three values.
  const int biome = masks.ready() ? masks.biome[i] : 0;
  const int terrain = masks.ready() ? masks.terrain[i] : 0;
  const int road = masks.ready() ? masks.road[i] : 0;
  // The chunk is the tile divided by CHUNK_TILES (64), so tile 130 prints chunk 2.
  return engine::format(
      "tile %d,%d | chunk %d,%d\nbioma: %s | terreno: %s | estrada: %d\nchunks: %d (fila %d)\nperto: %s",
      {tx, ty, tx / CHUNK_TILES, ty / CHUNK_TILES, std::string(biome_name(biome)), std::string(terrain_name(terrain)),
       road, chunks, queued, nearest_marker_text(focus, markers)});
}

MarkerLayer::MarkerLayer(const std::vector<WorldMarkerRecord>* markers) : engine::Node2D("Markers"), _markers(markers) {
  set_z_index(Z);
}

void MarkerLayer::_draw(engine::DrawList& list) {
  // A null list draws nothing, the same as switching the markers off.
  if (!visible_markers || !_markers) return;
  // The project's fallback font, else the HUD's (which falls back to the
  // platform's sans face).
  auto base = engine::Theme::project_default()->default_font();
  if (!base)
    if (auto hud = HudTheme::get()) base = hud->default_font();
  // With neither font available `base` stays null, and the shapes are drawn without their names.
  const auto text = [&](engine::Vector2 at, const std::string& s, int size, engine::Color c) {
    if (base) list.draw_text(base->variant(size, 0), at, s, size, c);
  };
  const float tau = float(2.0 * M_PI);
  // Marker positions are already world pixels and serve as the centre of each shape. A kind
  // without a branch here draws nothing.
  for (const auto& m : *_markers) {
    const engine::Vector2 p = m.pos;
    if (m.kind == "vila") {
      list.draw_circle(p, 90, engine::Color(1, 0.85f, 0, 0.25f));
      list.draw_arc(p, 90, 0, tau, 32, engine::Color::black(), 6);
      text(p + engine::Vector2{110, 20}, m.name, 72, engine::Color::black());
    } else if (m.kind == "camp") {
      // A camp's name selects its colour, so it acts as the faction key and is not written out.
      list.draw_circle(p, 44, faction_color(m.name));
      list.draw_arc(p, 44, 0, tau, 20, engine::Color::black(), 4);
    } else if (m.kind == "miniboss") {
      list.draw_colored_polygon({p + engine::Vector2{0, -60}, p + engine::Vector2{60, 0}, p + engine::Vector2{0, 60},
                                 p + engine::Vector2{-60, 0}},
                                engine::Color(1, 0.55f, 0));
    } else if (m.kind == "boss") {
      // The corner lies 70 px up and left of the marker, which centres the 140 px square on it.
      list.draw_rect({p - engine::Vector2{70, 70}, {140, 140}}, engine::Color(0.63f, 0.08f, 0.08f));
      text(p + engine::Vector2{90, 20}, m.name, 64, engine::Color::white());
    } else if (m.kind == "caverna") {
      list.draw_colored_polygon({p + engine::Vector2{-55, 50}, p + engine::Vector2{0, -60}, p + engine::Vector2{55, 50}},
                                engine::Color(0.12f, 0.08f, 0.06f));
    }
  }
}

ColliderOverlay::ColliderOverlay(const Bodies* bodies) : engine::Node2D("DebugColliders"), _bodies(bodies) {
  set_z_index(Z);
}

void ColliderOverlay::_draw(engine::DrawList& list) {
  if (!_bodies) return;
  const engine::Color fill(1, 0.1f, 0.1f, 0.18f), line(1, 0.1f, 0.1f, 0.9f);
  // Map entries may hold an empty reference, and bodies without the metadata are passed over.
  for (const auto& [key, ref] : *_bodies) {
    const engine::StaticBody2D* body = ref.get();
    if (!body || !body->has_meta("dbg_rects")) continue;
    const engine::Dict rects = body->get_meta("dbg_rects");
    if (!rects.is_array()) continue;
    const engine::Vector2 at = body->get_position();
    // The metadata is one flat list of x, y, width, height relative to the body. Testing i + 3
    // ignores an incomplete last group: ten numbers give two boxes.
    for (size_t i = 0; i + 3 < rects.size(); i += 4) {
      const engine::Rect2 r(at.x + float(engine::as_float(rects[i])), at.y + float(engine::as_float(rects[i + 1])),
                            float(engine::as_float(rects[i + 2])), float(engine::as_float(rects[i + 3])));
      // Neighbouring boxes may overlap, so each gets its own outline over the faint fill to stay
      // distinguishable.
      list.draw_rect(r, fill);
      list.draw_rect(r, line, false, 1);
    }
  }
}

}  // namespace client::world
