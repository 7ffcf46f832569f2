#pragma once
// The HUD without the world: the desktop HUD seeded with the chosen hero or
// the sample one, its bag, buffs and quest line filled with samples, the
// session's events turned into notices, and keys that drive health, mana,
// gold, buffs, attacks, skills and trades.
#include <functional>
#include <string>
#include <vector>

#include "client/dev/hud/demo_hud_rules.h"
#include "client/game/skill_data_client.h"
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
}  // namespace client

namespace client::dev {

class DemoHud : public engine::Node2D {
 public:
  DemoHud();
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

 private:
  void _start();
  void _connect_session(AuthManager& auth);
  void _fit_background();
  void _note(const demo_hud::Notice& n);
  void _run(demo_hud::Command c);
  void _on_skill_used(const engine::Dict& data);
  HUDManager* _hub() const;
  AuthManager* _auth() const;

  engine::Ref<engine::ColorRect> _bg;
  engine::Ref<HUD> _hud;
  engine::Ref<engine::Label> _help;
  std::string _pending_trade;
  std::vector<SkillDataClient> _skills;
  bool _started = false;
  bool _chest_prompt = false;
  int _haste_count = 0;
  int _level_ups = 0;
};

void register_demo_hud(engine::SceneRegistry& registry);

}  // namespace client::dev
