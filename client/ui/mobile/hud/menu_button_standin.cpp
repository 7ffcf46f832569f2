/*
 * Places one button directly under the HUD's safe area and, when it is pressed, asks the actions
 * presenter for the "menu" panel.
 */
#include "client/ui/mobile/hud/menu_button_standin.h"

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/router/ui_router.h"

namespace client {

std::unique_ptr<HudArea> make_menu_button_standin() { return std::make_unique<MenuButtonStandin>(); }

void MenuButtonStandin::install(MobileHud& hud) {
  auto b = std::make_unique<MButton>("Menu", MButton::Variant::SECONDARY, MButton::Height::SM);
  b->set_name("MenuButton");
  b->set_tooltip_text(TOOLTIP);
  b->pressed.connect(this, [] {
    // The presenter is looked up at each press instead of being captured; without one the press
    // does nothing.
    if (ActionsPresenter* a = router_actions()) a->open_panel("menu");
  });
  _button = static_cast<MButton*>(hud.place(std::move(b), engine::LayoutPreset::TopRight));
}

void MenuButtonStandin::_exit_tree() {
  // The button lives under safe, not under the stand-in.
  if (_button) {
    // Hidden first because queue_free does not delete it at once; clearing the pointer keeps a
    // second exit from touching it.
    _button->set_visible(false);
    _button->queue_free();
    _button = nullptr;
  }
  HudArea::_exit_tree();
}

}  // namespace client
