#pragma once
// One ready-to-place building cut from an approved building sheet: the
// sprite with neighbouring art masked out, a collision strip along its base
// and an optional looping animation baked into the sheet. The node's origin
// is the building's bottom-centre, so a y-sorted parent sorts it by its base.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/node_2d.h"

namespace engine {
class Sprite2D;
class StaticBody2D;
class Texture;
}  // namespace engine

namespace client {

using PxRect = std::array<int, 4>;  // x, y, w, h

// What a building record of a sheet says, read once and checked.
struct BuildingSpec {
  std::string source;            // image file under assets/tilesets/
  PxRect px{};                   // the building in sheet pixels
  std::vector<PxRect> mask_out;  // cleared to transparent
  std::vector<PxRect> frames;    // baked animation frames in play order
  engine::Vector2 frame_origin;  // from the building's top-left corner
};

class BuildingNode : public engine::Node2D {
 public:
  static constexpr int TILE = 16;
  static constexpr double ANIM_FPS = 6.0;
  static constexpr const char* SHEETS_FILE = "data/world/approved_tiles.json";

  // Nothing (and a warning) when the sheet has no building with this bbox.
  static std::unique_ptr<BuildingNode> create(const std::string& sheet, const std::array<int, 4>& bbox);
  // The building record of a parsed sheet; nullopt when no building matches.
  // `file` names the source in the warnings for skipped entries.
  static std::optional<BuildingSpec> find_spec(const engine::Dict& sheet_record,
                                               const std::array<int, 4>& bbox,
                                               const std::string& file = SHEETS_FILE);
  // Forgets the parsed sheets and textures (tests swap the data folder).
  static void reset_caches();

  explicit BuildingNode(BuildingSpec spec);
  std::string_view get_class() const override { return "BuildingNode"; }

  const BuildingSpec& spec() const { return _spec; }
  engine::Sprite2D* sprite() const { return _sprite; }
  engine::Sprite2D* anim_sprite() const { return _anim; }
  engine::StaticBody2D* body() const { return _body; }
  int current_frame() const { return _frame; }

 protected:
  void _process(double delta) override;

 private:
  BuildingSpec _spec;
  engine::Sprite2D* _sprite = nullptr;
  engine::Sprite2D* _anim = nullptr;
  engine::StaticBody2D* _body = nullptr;
  double _elapsed = 0.0;
  int _frame = 0;
};

}  // namespace client
