#pragma once
// The crafting window's mobile road: the router's actions presenter.
#include <string>

#include "client/windows/crafting/craft_gather_host.h"

namespace client {

class AppCraftScreens final : public CraftMobileScreens {
 public:
  bool has_mobile_screen(const std::string& id) const override;
  void open_panel(const std::string& id, const std::string& craft) override;
};

}  // namespace client
