#pragma once
// Until the top area is built, its place holds one plain button at the top
// right of the safe area that opens the game menu.
#include <memory>

#include "client/ui/mobile/hud/mobile_hud.h"

namespace client {

class MButton;

class MenuButtonStandin : public HudArea {
 public:
  static constexpr const char* TOOLTIP = "Menu";
  MenuButtonStandin() : HudArea("MenuButtonStandin") {}
  void install(MobileHud& hud) override;
  MButton* button() const { return _button; }

 protected:
  void _exit_tree() override;

 private:
  MButton* _button = nullptr;
};

std::unique_ptr<HudArea> make_menu_button_standin();

}  // namespace client
