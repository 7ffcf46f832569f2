#pragma once
// Makes the in-world interface a set of windows reachable by menu and
// keyboard: creates the window layer and the catalogue's windows that belong
// to it, routes every menu id (game menu, top bar, presenters) to its
// catalogue row in one place, handles the rows' HUD keys, and leaves the
// world.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/node.h"
#include "engine/core/wait.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class CanvasLayer;
class Control;
}  // namespace engine

namespace client {

class DraggableWindow;
class GameMenuWindow;
class MenuBar;
class PetDisplays;
class WorldHudView;

class HudExtras : public engine::Node {
 public:
  static constexpr const char* NODE_NAME = "HudExtras";
  static constexpr const char* WINDOW_LAYER = "WindowLayer";
  static constexpr const char* TELEGRAPH = "TelegraphLayer";
  static constexpr float PET_FRAME_X = 16, PET_FRAME_Y = 200, PET_FRAME_Y_TOUCH = 116;
  static constexpr const char* PARTY_FRAMES = "PartyFrames";
  static constexpr double LEAVE_WAIT_S = 8.0;
  static constexpr const char* LOGIN_SCENE = "scenes/hud/login_screen";
  static constexpr const char* CHAR_SELECT_SCENE = "scenes/hud/char_select_screen";
  // Layout key codes.
  static constexpr int KEY_ESC = 27;
  static constexpr int KEY_F10 = 0x40000043;
  static constexpr int KEY_J = 'j', KEY_V = 'v', KEY_M = 'm', KEY_U = 'u';
  // The mark of a window the touch HUD keeps hidden: its menu key is then
  // left to the touch screens.
  static constexpr const char* TOUCH_GUARD_MARK = "mobile_guard";

  HudExtras();
  std::string_view get_class() const override { return "HudExtras"; }

  void _on_menu_action(const std::string& id);
  // Answers true for a log-out, and for a hero switch that reached the
  // character list; the answer of a switch comes through `done`.
  bool leave_world(bool keep_account, std::function<void(bool)> done = {});
  // Shown ids for the hotbar announcement.
  void on_hotbar_changed(const std::vector<std::string>& ids, const std::vector<std::vector<std::string>>& all_bars);
  void refill();

  engine::CanvasLayer* layer() const { return _layer.get(); }
  GameMenuWindow* menu() const;
  MenuBar* top_bar() const;
  // A window of the layer by its catalogue row's id, or null.
  DraggableWindow* window(std::string_view id) const;
  DraggableWindow* settings() const;
  DraggableWindow* stats_window() const;
  DraggableWindow* crafting() const;
  DraggableWindow* world_map() const;
  PetDisplays* pets() const;
  // The pet frame under the quest tracker (or at its own height), the
  // stable and pet windows centred near the top, the capture prompt low.
  void _place_pets();
  bool leaving() const { return _leave.is_pending(); }

  void _enter_tree() override;
  void _unhandled_key_input(engine::InputEvent& event) override;

 private:
  WorldHudView* _world() const;
  void _toggle(engine::Node* window);
  void _toggle_world(std::string_view id);
  void _toggle_quests();
  void _move_world_windows();
  void _add_minimap_dots();

  engine::Ref<engine::CanvasLayer> _layer;
  engine::Ref<GameMenuWindow> _menu;
  engine::Ref<MenuBar> _top_bar;
  engine::Ref<engine::Node> _pets;
  PetDisplays* _pet_displays = nullptr;  // _pets as its class serves it, while _pets lives
  std::vector<std::pair<std::string, engine::Ref<DraggableWindow>>> _windows;
  std::vector<std::string> _bar_ids;
  std::vector<std::vector<std::string>> _all_bars;
  engine::WaitHandle _leave;
  std::unique_ptr<engine::CanvasLayer> _pending_layer;
  bool _started = false;
  bool _watching_party = false;
};

}  // namespace client
