#pragma once
// The top band of the desktop HUD: the target frame beside the player
// profile, clear of the fixed top-screen items (profile, minimap, gold,
// the top bar), and the rectangles it used, which the notification area
// keeps clear of.
#include <utility>
#include <vector>

#include "client/hud/hud_layer.h"
#include "engine/core/node.h"

namespace client {

class HudClean : public engine::Node, public TopBandSource {
 public:
  static constexpr const char* NODE_NAME = "HudClean";
  static constexpr float MIN_BAND = 100;
  HudClean();
  std::string_view get_class() const override { return "HudClean"; }

  std::vector<engine::Rect2> top_used() const override { return _top_used; }
  std::vector<engine::Rect2> top_obstacles() const;
  std::pair<float, float> band() const;
  static engine::Rect2 below(engine::Rect2 r, const std::vector<engine::Rect2>& obstacles);
  virtual void place_top();

  void _enter_tree() override;

 protected:
  std::vector<engine::Rect2> _top_used;
  bool _placing = false;
  bool _connected = false;
};

}  // namespace client
