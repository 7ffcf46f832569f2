#pragma once
// Pills on the inner border of the HUD pointing at party members far off
// screen, with their names and distances in tiles.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/control.h"

namespace engine {
class Label;
class PanelContainer;
}  // namespace engine

namespace client {

class TopoGlyph;

struct AllyEntry {
  std::string username, name;
  engine::Vector2 pos;  // layer coordinates
  float tiles = 0;
};

class MOffscreenAllies : public engine::Control {
 public:
  MOffscreenAllies();
  std::string_view get_class() const override { return "MOffscreenAllies"; }

  // Layer coordinates; no width means the layer's own rectangle.
  engine::Rect2 bounds;
  void set_allies(const std::vector<AllyEntry>& allies);

  struct Pill {
    engine::PanelContainer* panel = nullptr;
    TopoGlyph* arrow = nullptr;
    engine::Label* name = nullptr;
    engine::Label* distance = nullptr;
  };
  // The pill of a user name, or null.
  const Pill* pill(const std::string& key) const;
  size_t pill_count() const { return _pills.size(); }

 private:
  Pill _make();
  std::map<std::string, Pill, std::less<>> _pills;
};

}  // namespace client
