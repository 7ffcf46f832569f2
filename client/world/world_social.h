#pragma once
// What the world scene alone asks of the windows and services it joins:
// each a small interface owned here (the parts shared with other folders
// are faces, client/faces). The parts it creates come from the window
// catalogue's factories (none: those steps are skipped); client/standins
// gives the rows no family builds yet their stand-ins.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {
class Node;
}

namespace client {

// ---- windows (each also a control of the HUD)

// The operations the scene calls on its windows; a window serves those it has.
class SocialWindowView {
 public:
  virtual ~SocialWindowView() = default;
  virtual void toggle_window() = 0;
  virtual void show_data(const engine::Dict&) {}             // inspect
  virtual void open_for_town(const std::string&) {}          // bind town
  virtual void set_party_manager(engine::Node*) {}           // party settings popup
  virtual void set_managers(engine::Node*, engine::Node*) {}  // friends panel: party, friends
  virtual void set_settings_popup(engine::Node*) {}          // friends panel
  virtual void setup(engine::Node*) {}                       // guild window: the guild manager
};

class SubclassChooser {
 public:
  virtual ~SubclassChooser() = default;
  engine::Signal<std::string> subclass_choose_requested;
};

// What hides itself while an open phone chat covers it.
class ChatCovered {
 public:
  virtual ~ChatCovered() = default;
  virtual void set_hidden_by_chat(bool hidden) = 0;
};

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
