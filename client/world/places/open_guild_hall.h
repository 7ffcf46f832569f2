#pragma once
// A guild building assembled from loose pieces: floor tiles, standing walls
// and furniture, props cut from the service atlases (torches among them)
// and glow points the day and night lighting turns into lights. The
// crafting stations make one per open hall of the services file.
#include <string>

#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace client {

class PlaceHost;

class OpenGuildHall : public engine::Node2D {
 public:
  static constexpr float TILE = 32.0f;
  static constexpr int FLOOR_Z = -8;
  static constexpr const char* TORCH_ID = "og_torch";
  static constexpr const char* GLOW_ID = "og_glow";
  static constexpr const char* LIGHT_GROUP = "light_source";
  static constexpr const char* TEX_DIR = "assets/tilesets/generated/";
  static constexpr const char* ATLAS_DIR = "assets/tilesets/generated/services/";

  OpenGuildHall() : Node2D("OpenGuildHall") {}
  std::string_view get_class() const override { return "OpenGuildHall"; }

  engine::Dict data = engine::Dict::object();  // the hall's description
  PlaceHost* host = nullptr;                   // takes the standing pieces

  void _enter_tree() override;

 private:
  void place(const std::shared_ptr<engine::Texture>& tex, const engine::Rect2* region, const engine::Dict& piece,
             const char* light_id);
  bool _built = false;
};

}  // namespace client
