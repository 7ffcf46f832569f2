#pragma once
// Keeps a few HUD panels (quest tracker, loot feed, on phones the chat
// feed) in one of two docks or free where the player dragged them, and
// remembers each choice in the settings file ("panel_<id>" of section ui).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/faces/hint_dock_face.h"
#include "client/hud/desktop/hud_docks_model.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace engine {
class Control;
class Timer;
class VBoxContainer;
struct InputEvent;
}  // namespace engine

namespace client {

class HUD;
class QuestTracker;

class HudDocks : public engine::Node, public HintDockFace {
 public:
  static constexpr const char* NODE_NAME = "HudDocks";
  static constexpr const char* RIGHT_DOCK = "Dock_right";
  static constexpr const char* LOOT_DOCK = "Dock_loot";
  static constexpr const char* GROUP = "hud_dock";
  HudDocks();
  std::string_view get_class() const override { return "HudDocks"; }

  // Places the panel by its stored value and lets the player drag it.
  void register_panel(const std::string& panel_id, engine::Control* panel, const std::string& default_dock);
  // Places the docks and what they hold, then fits the notification area.
  void _place();

  engine::VBoxContainer* dock(const std::string& id) const;
  engine::Control* panel(const std::string& id) const;
  bool dragging() const { return _drag && _drag->active; }
  engine::Control* hint_dock() const override;
  engine::Node* hint_follows() const override;

  void _enter_tree() override;
  // Motion and release while a drag is under way: the panel changes parent
  // when it leaves its dock, so they are followed here, not on the panel.
  void _input(engine::InputEvent& event) override;

 private:
  struct Drag {
    std::string id;
    engine::Vector2 press;
    bool active = false;
    engine::Vector2 grab;
  };
  void _register_own();
  void _dock(const std::string& id, engine::Control* panel, const std::string& dock_id, int index);
  void _free(engine::Control* panel, engine::Vector2 at);
  void _on_input(const std::string& id, const engine::InputEvent& e);
  void _store(const std::string& id, const std::string& value);
  engine::Vector2 _viewport() const;

  std::vector<std::pair<std::string, engine::Ref<engine::VBoxContainer>>> _docks;
  std::map<std::string, engine::Ref<engine::Control>> _panels;
  std::map<std::string, engine::Vector2> _free_at;  // the stored corner of a free panel
  std::optional<Drag> _drag;
  engine::Ref<HUD> _hud;
  engine::Ref<QuestTracker> _quest;  // the "quest" panel as its class
  bool _started = false;
};

}  // namespace client
