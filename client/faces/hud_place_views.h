#pragma once
// What the HUD placement (restyling, docks, phone layout and overlay)
// alone reads and calls of widgets that other parts build (the chat, the
// party and the quest tracker are faces, client/faces). Each widget is found
// by its node name and implements the view beside its own class; a widget
// that is absent, or that lacks the view, is skipped.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/faces/touch_controls_view.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace engine {
class Button;
class Control;
class LineEdit;
class ScrollContainer;
}  // namespace engine

namespace client {

// The world loader's interiors ("WorldLoader").
class InteriorSource {
 public:
  virtual ~InteriorSource() = default;
  engine::Signal<std::string, std::string, std::string> interior_entered;  // interior, floor, instance
  engine::Signal<std::string> interior_exited;
  // The floor's record from data/world/interiors/<id>.json; empty when
  // missing, and without records of its own.
  virtual engine::Dict get_interior_data(const std::string& id) const;
};

// The boss bar ("BossBar"), which installs itself for this view while it
// is in the tree; the screen-edge tint reads whether it is shown.
class BossBarView {
 public:
  virtual ~BossBarView() = default;
  virtual void set_width(float w) = 0;
  virtual bool boss_bar_shown() const = 0;
};

// The loot feed ("LootManager"), which installs itself for this view while
// it is in the tree; the docks hold it.
class LootFeedView {
 public:
  virtual ~LootFeedView() = default;
  virtual engine::Control* loot_feed() = 0;
};

// The rift display ("RiftHud").
class RiftView {
 public:
  static constexpr const char* FACE = "RiftView";
  virtual ~RiftView() = default;
  virtual engine::Control* _plate() const = 0;
};

}  // namespace client
