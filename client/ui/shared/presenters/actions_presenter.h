#pragma once
// The one road by which touch controls, the mobile HUD and the mobile
// screens ask for the player's actions; each request becomes an event the
// world scene or the desktop HUD answers. Also the mobile screen table and
// the current interaction prompt merged from its sources.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dict_value.h"
#include "client/game/skill_data_client.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/core/types.h"

namespace engine {
class Node;
}

namespace client {

class PresenterHost;
class QuickUseBarView;

class ActionsPresenter : public engine::Object {
 public:
  static constexpr int SKILL_SLOTS = 8;
  struct Screen {
    const char* id;
    const char* script;
  };
  static const std::array<Screen, 22> SCREENS;
  // "left" or "right" for the side panels, "" for full screen.
  static std::string presentation(const std::string& id);
  // The interaction key as layout key and physical key.
  static constexpr int INTERACT_KEYCODE = 'f';
  static constexpr int INTERACT_PHYSICAL = 9;

  explicit ActionsPresenter(PresenterHost& host) : _host(host) {}

  engine::Signal<int> skill_requested;
  engine::Signal<> target_next_requested;
  engine::Signal<> target_nearest_requested;
  engine::Signal<> target_clear_requested;
  engine::Signal<engine::Vector2> world_tapped;
  engine::Signal<std::string> panel_requested;
  engine::Signal<std::string, engine::Dict> mobile_screen_requested;
  engine::Signal<> skills_changed;
  engine::Signal<std::string, double> skill_cooldown;
  engine::Signal<std::string, std::string> interactable_changed;

  void use_skill(int slot) { skill_requested.emit(slot); }
  void set_attack_held(bool held);
  void next_target() { target_next_requested.emit(); }
  void nearest_target() { target_nearest_requested.emit(); }
  void clear_target() { target_clear_requested.emit(); }
  void tap_world(engine::Vector2 screen_pos) { world_tapped.emit(screen_pos); }
  void open_panel(const std::string& id, const engine::Dict& args = engine::Dict::object());
  bool has_mobile_screen(const std::string& id) const;
  // Presses and releases the interaction key in the next frame's input;
  // nothing while a text field has the keyboard.
  void interact();
  void start();

  // Null when there is no world scene, no list or no skill in that slot.
  const SkillDataClient* skill_at(int slot) const;
  bool lacks_mana(const SkillDataClient* skill) const;
  int potion_count(int kind) const;
  void use_potion(int kind);
  QuickUseBarView* quick_bar() const;
  QuickUseBarView* quick_bar_view() const;
  void use_quick(int i);

  void set_interactable(const engine::Object* source, const std::string& verb, const std::string& target);
  void clear_interactable(const engine::Object* source);
  std::pair<std::string, std::string> interactable() const;

 private:
  struct Near {
    uint64_t source;
    std::string verb, target;
  };
  PresenterHost& _host;
  std::vector<Near> _near;
  bool _started = false;
  // The HUD hub's prompt is one source among the others.
  engine::Object _hud_prompt_source;
};

}  // namespace client
