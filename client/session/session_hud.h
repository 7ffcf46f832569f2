#pragma once
// What the session hub asks of the in-world HUD: whether actions are locked,
// a loot toast and the hero's stats. The HUD hub implements it and is
// installed for it at start-up; with none installed, nothing shows and no
// action is locked.
#include <string>

#include "engine/core/types.h"

namespace client {

class SessionHud {
 public:
  virtual ~SessionHud() = default;
  virtual bool action_locked() const = 0;
  virtual void show_loot(const std::string& item_name, int quantity, const std::string& rarity,
                         const std::string& item_icon) = 0;
  virtual void set_stats(engine::Dict record) = 0;
};

// The loading overlay as the session hub drives it: a load begun in a mode
// ("enter") when a hero is chosen, closed when the world cannot be reached.
// Served by the overlay's link node, installed at start-up; with none, no
// overlay shows.
class SessionLoading {
 public:
  virtual ~SessionLoading() = default;
  virtual void loading_begin(const std::string& mode) = 0;
  virtual void loading_cancel() = 0;
};

}  // namespace client
