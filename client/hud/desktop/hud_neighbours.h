#pragma once
// What the HUD extras read of the world scene they serve. The world scene
// implements WorldHudView; the windows other folders build come from the
// window catalogue (client/windows/catalogue/window_catalogue.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/hud/bars/ability_bar_model.h"
#include "engine/core/signal.h"

namespace engine {
class Node;
}

namespace client {

class HUD;

class WorldHudView {
 public:
  virtual ~WorldHudView() = default;
  // A part the world scene made, by its catalogue row's id ("equipment",
  // "mail", ...), or null.
  virtual engine::Node* window(std::string_view id) const = 0;
  virtual HUD* hud_layer() const = 0;
  // Ids and slots of the last skill list (`_server_skills`).
  virtual std::vector<std::string> server_skill_ids() const = 0;
  virtual void set_server_skill_slot(size_t index, int slot) = 0;
  // The bar entry of a listed skill, its key from its current slot.
  virtual AbilityData server_skill_entry(size_t index) const = 0;
  // `_monster_manager` and `_player`, or null.
  virtual engine::Node* monster_manager_node() const { return nullptr; }
  virtual engine::Node* player_node() const { return nullptr; }
};

// Menu ids from the presenters of both interfaces ("menu" already sent as
// "settings"), routed like the game menu's and the top bar's. The router
// serves it.
class MenuIdSource {
 public:
  virtual ~MenuIdSource() = default;
  virtual engine::Signal<std::string>& menu_ids() = 0;
};

}  // namespace client
