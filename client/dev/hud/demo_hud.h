#pragma once
// The HUD without the world: the desktop HUD seeded with the chosen hero or
// the sample one, its bag, buffs and quest line filled with samples, the
// session's events turned into notices, and keys that drive health, mana,
// gold, buffs, attacks, skills and trades.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/dev/hud/demo_hud_rules.h"
#include "client/game/skill_data_client.h"
#include "client/hud/desktop/hud_neighbours.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class ColorRect;
class Label;
class SceneRegistry;
}  // namespace engine

namespace client {
class AuthManager;
class HUD;
class HUDManager;
class InventoryPanel;
class MonsterManager;
class RemotePlayerManager;
class WindowPart;
}  // namespace client

namespace client::dev {

// The HUD extras read the scene that holds them as the world.
class DemoHud : public engine::Node2D, public WorldHudView {
 public:
  DemoHud();
  ~DemoHud() override;
  std::string_view get_class() const override { return "DemoHud"; }
  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

  // Where the scene reads whether debug keys are on and whether a text
  // field has the keys; the scaling service's answers unless set.
  std::function<bool()> debug_keys;
  std::function<bool()> typing;

  HUD* hud() const { return _hud.get(); }
  const std::string& pending_trade() const { return _pending_trade; }
  const std::vector<SkillDataClient>& server_skills() const { return _skills; }
  bool help_shown() const;

  // Plays the level-up effect unless the combat-feedback hub plays its own;
  // the number of effects this scene played.
  int trigger_demo_level_up(int level = 5);
  int level_ups() const { return _level_ups; }
  void on_skill_list(const engine::Dict& list);
  void use_slot(int slot);

  // The window or manager the scene made for a catalogue row, or null.
  engine::Node* window(std::string_view id) const override;
  HUD* hud_layer() const override { return _hud.get(); }
  std::vector<std::string> server_skill_ids() const override;
  void set_server_skill_slot(size_t index, int slot) override;
  AbilityData server_skill_entry(size_t index) const override;
  engine::Node* monster_manager_node() const override;
  InventoryPanel* bag() const { return _bag.get(); }
  MonsterManager* monsters() const { return _monsters.get(); }
  RemotePlayerManager* players() const { return _players.get(); }

 private:
  // Where the demo stands its hero (its effects and the nearest target are
  // measured from there).
  static constexpr engine::Vector2 HERO_SPOT{640, 360};
  void _start();
  void _connect_session(AuthManager& auth);
  void _fit_background();
  void _note(const demo_hud::Notice& n);
  void _run(demo_hud::Command c);
  void _on_skill_used(const engine::Dict& data);
  void _fill_bag();
  void _build_windows();
  engine::Node* _make(std::string_view id);
  template <class Face>
  Face* _face(std::string_view id) const;
  template <class Face>
  void _share(std::string_view id);
  void _replay_caches();
  void _target_nearest();
  void _toggle_bank();
  std::string _target_id() const;
  HUDManager* _hub() const;
  AuthManager* _auth() const;

  engine::Ref<engine::ColorRect> _bg;
  engine::Ref<HUD> _hud;
  engine::Ref<engine::Label> _help;
  engine::Ref<InventoryPanel> _bag;
  engine::Ref<MonsterManager> _monsters;
  engine::Ref<RemotePlayerManager> _players;
  struct Made;
  std::vector<std::unique_ptr<Made>> _made;
  std::string _pending_trade;
  std::vector<SkillDataClient> _skills;
  bool _started = false;
  bool _chest_prompt = false;
  int _haste_count = 0;
  int _level_ups = 0;
};

void register_demo_hud(engine::SceneRegistry& registry);

}  // namespace client::dev
