#pragma once
// What the world scene alone asks of the services it joins, as a small
// interface owned here. The windows and parts it creates come from the
// window catalogue's factories (none: those steps are skipped), each with
// the faces it serves (client/faces); client/standins gives the rows no
// family builds yet their stand-ins.
#include <string>

#include "engine/core/types.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace client {

// The router's shared actions as the world hears and uses them.
class WorldActions {
 public:
  virtual ~WorldActions() = default;
  virtual engine::Signal<>& target_clear_requested() = 0;
  virtual engine::Signal<>& target_next_requested() = 0;
  virtual engine::Signal<>& target_nearest_requested() = 0;
  virtual engine::Signal<int>& skill_requested() = 0;
  virtual engine::Signal<engine::Vector2>& world_tapped() = 0;
  virtual bool has_mobile_screen(const std::string& id) const = 0;
  virtual void open_panel(const std::string& id, const engine::Dict& args) = 0;
};

}  // namespace client
