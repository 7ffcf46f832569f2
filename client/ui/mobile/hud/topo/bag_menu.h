#pragma once
// The bag and menu buttons left of the minimap: the bag's fill count, red
// when full, and the unread mail badge on the menu button.
#include <string_view>

#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
class PanelContainer;
}  // namespace engine

namespace client {

class MButton;

class MBagMenu : public engine::HBoxContainer {
 public:
  static constexpr const char* MENU_NAME = "MenuButton";
  static constexpr const char* BAG_NAME = "BagButton";

  MBagMenu();
  std::string_view get_class() const override { return "MBagMenu"; }

  void set_bag(int used, int capacity);
  void set_mail(int unread);

  engine::Signal<> bag_pressed;
  engine::Signal<> menu_pressed;

  const engine::Label& count() const { return *_count; }
  const engine::PanelContainer& badge() const { return *_badge; }
  const engine::Label& badge_text() const { return *_badge_text; }
  MButton& bag_button() const { return *_bag; }
  MButton& menu_button() const { return *_menu; }

 private:
  MButton* _bag = nullptr;
  MButton* _menu = nullptr;
  engine::Label* _count = nullptr;
  engine::PanelContainer* _badge = nullptr;
  engine::Label* _badge_text = nullptr;
};

}  // namespace client
