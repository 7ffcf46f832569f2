#pragma once
// What a page hosted by the crafting window (the gathering page) asks of
// it: the held craft records and their changes, the gathering cell the
// player pressed, and where the hosted page goes. The crafting window
// ("CraftingWindow") implements it and serves itself for it while in the
// tree.
#include <string>
#include <vector>

#include "client/windows/crafting/craft_records.h"
#include "engine/core/signal.h"

namespace engine {
class Control;
}

namespace client {

class CraftGatherHost {
 public:
  static constexpr const char* NODE_NAME = "CraftingWindow";
  virtual ~CraftGatherHost() = default;
  virtual const std::vector<CraftRecord>& held_crafts() const = 0;
  // After every applied recipe list, with the crafts then held.
  virtual engine::Signal<std::vector<CraftRecord>>& crafts_changed() = 0;
  // A gathering cell of the station header was pressed, with its craft id.
  virtual engine::Signal<std::string>& gather_requested() = 0;
  // The page area a hosted page adds itself to (shown in place of the
  // recipes page while `show_hosted_page` is on).
  virtual engine::Control* hosted_page_parent() = 0;
  virtual void show_hosted_page(bool on) = 0;
};

// The mobile road: the actions presenter as the window sees it.
class CraftMobileScreens {
 public:
  virtual ~CraftMobileScreens() = default;
  virtual bool has_mobile_screen(const std::string& id) const = 0;
  virtual void open_panel(const std::string& id, const std::string& craft) = 0;
};

}  // namespace client
