#pragma once
// The whole client under the touch HUD against the stand-in game, driven by
// fingers through the app's event path: entering the world at a window size,
// a control's centre in window pixels, taps, typing into a field, and the
// game menu's tiles that open the touch screens.
#include <cmath>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "engine/app/app.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/ui/line_edit.h"
#include "hud_run.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {

class TouchScreensRun : public HudRun {
 protected:
  // The world entered through the desktop entry at `size`, its touch HUD found.
  bool enter(engine::Vector2i size, std::string* why) {
    desktop_entry = true;
    if (!enter_world(size, why)) return false;
    settle(30);
    layer = dynamic_cast<MobileHud*>(world()->get_node_or_null("MobileHud"));
    EXPECT_NE(layer, nullptr);
    return layer != nullptr;
  }
  // The HUD layer's units to window pixels.
  float to_px() const { return layer->layer_scale() * screen->app().viewport().get_final_scale(); }
  engine::Vector2i px(engine::Vector2 layer_point) const {
    const float k = to_px();
    return {int(std::lround(layer_point.x * k)), int(std::lround(layer_point.y * k))};
  }
  engine::Vector2i px(const engine::Control& c) const { return px(c.get_global_rect().center()); }
  engine::Rect2i win_rect(const engine::Control& c) const {
    const float k = to_px();
    const engine::Rect2 r = c.get_global_rect();
    const int x0 = int(std::lround(r.position.x * k)), y0 = int(std::lround(r.position.y * k));
    const int x1 = int(std::lround((r.position.x + r.size.x) * k)), y1 = int(std::lround((r.position.y + r.size.y) * k));
    return {x0, y0, x1 - x0, y1 - y0};
  }
  void tap(const engine::Control& c, int frames = 20) {
    engine::test::tap_at(*screen, px(c));
    settle(frames);
  }
  void type_into(engine::LineEdit& e, const std::string& text) {
    tap(e, 2);
    screen->type(text);
    settle(2);
  }
  // The open screen of type T that is not closing, if any.
  template <class T>
  T* open_screen() const {
    for (engine::Node* n : layer->root()->get_children())
      if (auto* s = dynamic_cast<T*>(n); s && !s->is_closing()) return s;
    return nullptr;
  }
  // The game menu opened by its button.
  MenuScreen* open_menu() {
    auto* b = dynamic_cast<engine::Control*>(layer->safe()->find_child("MenuButton", true));
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    tap(*b);
    return dynamic_cast<MenuScreen*>(layer->root()->find_child("MenuScreen", false));
  }
  // The game menu opened by its button, its tile `tile` tapped; the screen
  // of type T it opened.
  template <class T>
  T* open_from_menu(const char* tile) {
    MenuScreen* menu = open_menu();
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    EXPECT_NE(menu->tile(tile), nullptr) << "the menu has the tile " << tile;
    if (!menu->tile(tile)) return nullptr;
    tap(*menu->tile(tile), 30);
    return open_screen<T>();
  }
  // The last child of `n` of type T (a modal laid over a screen).
  template <class T>
  T* modal_in(engine::Node& n) const {
    T* found = nullptr;
    for (engine::Node* c : n.get_children())
      if (auto* t = dynamic_cast<T*>(c)) found = t;
    return found;
  }
  // The screen's shot, with its title and close icon drawn on the window.
  void shot_with_bar(const MScreen& s, const std::string& name) {
    const engine::Image img = screen->shot(name);
    EXPECT_TRUE(engine::test::shows_text(img, win_rect(s.title_label())));
    EXPECT_TRUE(engine::test::shows_text(img, win_rect(s.close_button()), 8));
  }
  // The close button taken by finger leaves no screen over the world.
  void close_by_finger(MScreen& s) {
    tap(s.close_button(), 40);
    EXPECT_FALSE(layer->screen_open()) << "the close button closed the screen";
  }

  engine::CommandLineOverride phone{std::vector<std::string>{"--ui=mobile"}};
  MobileHud* layer = nullptr;
};

}  // namespace client::test
