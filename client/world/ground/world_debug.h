#pragma once
// What the loader shows a developer: the debug label's text (tile, chunk,
// biome, terrain, road, chunk counts, the nearest marker) and the map
// markers drawn in world pixels.
#include <map>
#include <string>
#include <vector>

#include "client/world/ground/world_grid.h"
#include "client/world/ground/world_markers.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class StaticBody2D;
}

namespace client::world {

inline constexpr float NEAR_MARKER_PX = 1400.0f;

// "-" when no marker lies within 1400 px.
std::string nearest_marker_text(engine::Vector2 focus, const std::vector<WorldMarkerRecord>& markers);
std::string debug_label_text(engine::Vector2 focus, const WorldMasks& masks,
                             const std::vector<WorldMarkerRecord>& markers, int chunks, int queued);

// The "Markers" node: draws the loader's markers while `visible_markers`.
class MarkerLayer : public engine::Node2D {
 public:
  static constexpr int Z = 5;
  explicit MarkerLayer(const std::vector<WorldMarkerRecord>* markers);
  std::string_view get_class() const override { return "MarkerLayer"; }
  bool visible_markers = true;

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  const std::vector<WorldMarkerRecord>* _markers;
};

// The "DebugColliders" node: every loaded chunk's collision rectangles (its
// "dbg_rects" metadata) as translucent red boxes.
class ColliderOverlay : public engine::Node2D {
 public:
  static constexpr int Z = 100;
  using Bodies = std::map<ChunkKey, engine::Ref<engine::StaticBody2D>>;
  explicit ColliderOverlay(const Bodies* bodies);
  std::string_view get_class() const override { return "ColliderOverlay"; }

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  const Bodies* _bodies;
};

}  // namespace client::world
