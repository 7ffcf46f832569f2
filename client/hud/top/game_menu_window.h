#pragma once
// The small game menu ("Menu"): continue, options, switch hero, log out and
// quit; while a target is shown, the entries that leave the world ask for a
// second press within 4 s.
#include <map>
#include <string>

#include "client/hud/top/game_menu_model.h"
#include "client/ui_kit/draggable_window.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace client {

class GameMenuWindow : public DraggableWindow {
 public:
  static constexpr engine::Vector2 SIZE{340, 200};
  GameMenuWindow();
  std::string_view get_class() const override { return "GameMenuWindow"; }

  // Android, iOS, the web and touch-compact mode have no quit entry.
  static bool has_quit();
  // A "TargetFrame" anywhere in the tree, visible (its fade included).
  bool in_combat() const;
  void press(const std::string& id);

  engine::Button* entry_button(const std::string& id) const;
  const GameMenuModel& model() const { return _model; }

  engine::Signal<std::string> action_requested;

  void _ready() override;
  void _process(double delta) override;

 private:
  void _refresh_texts();
  void _on_visibility();

  GameMenuModel _model;
  std::map<std::string, engine::Ref<engine::Button>> _buttons;
  bool _was_visible = false;
};

}  // namespace client
