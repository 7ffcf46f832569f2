#pragma once
// The villages' shop and place signs: wooden wall planks with an icon,
// composed at run time, and free-standing ground signs; the nearest sign's
// name floats under it while the hero is near. Created by the world loader,
// at the world origin, so its positions are world positions.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/world/places/town_signs_model.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Label;
class Texture;
}  // namespace engine

namespace client {

class TownSigns : public engine::Node2D {
 public:
  TownSigns() : Node2D("TownSigns") {}
  std::string_view get_class() const override { return "TownSigns"; }

  struct Entry {
    engine::Vector2 pos;
    std::string name;
    float drop = 0;
  };
  const std::vector<Entry>& entries() const { return _entries; }
  engine::Label* name_label() const { return _label; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void place_ground(const town_signs::SignRecord& r);
  std::shared_ptr<engine::Texture> wall_texture(const std::string& kind);
  bool prompt_busy() const;

  float _sc = 1.5f;
  std::vector<Entry> _entries;
  std::vector<engine::Vector2> _points;  // the entries' positions, for the nearest rule
  std::map<std::string, std::shared_ptr<engine::Texture>> _walls;
  engine::Label* _label = nullptr;
  engine::Ref<engine::Node2D> _player;
  double _clock = 0;
  bool _loaded = false;
};

}  // namespace client
