#pragma once
// What surrounds the target frame: the hero's effect row, the target's
// effect row, the target-of-target frame and the boss bar, following the
// monster target of the monster manager.
#include "client/hud/frames/boss_bar.h"
#include "client/hud/frames/target_model.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class Label;
class PanelContainer;
class ProgressBar;
class Control;
}  // namespace engine

namespace client {

class EffectRow;

// What the extras read of the world's monster manager ("MonsterManager").
class MonsterTargetSource {
 public:
  virtual ~MonsterTargetSource() = default;
  engine::Signal<std::string> target_changed;  // empty for none
};

// The top band's layout (the HUD restyler "HudClean", a sibling), placed
// again when the extras change what they show.
class TopBandLayout {
 public:
  virtual ~TopBandLayout() = default;
  virtual void place_top() = 0;
};

// The layer the extras hang their rows, boss bar and target-of-target
// frame on: the desktop HUD, which installs itself for it.
class TargetExtrasHost {
 public:
  virtual ~TargetExtrasHost() = default;
  virtual engine::Node* extras_parent() = 0;
};

class TargetExtras : public engine::Node {
 public:
  static constexpr const char* NODE_NAME = "TargetExtras";
  TargetExtras();
  std::string_view get_class() const override { return "TargetExtras"; }

  void on_target(const std::string& monster_id);
  void on_extra(const std::string& id, const engine::Dict& effects, const std::string& aggro, bool has_effects);
  void apply();

  EffectRow* _player_row = nullptr;
  EffectRow* _target_row = nullptr;
  BossBar* _boss = nullptr;
  engine::PanelContainer* _tot_frame = nullptr;
  const TargetExtrasModel& model() const { return _model; }
  engine::Label* tot_name() const { return _tot_name.get(); }
  engine::ProgressBar* tot_bar() const { return _tot_bar.get(); }

  void _enter_tree() override;

 private:
  void _place();
  TargetExtrasModel _model;
  engine::Ref<engine::Label> _tot_name;
  engine::Ref<engine::ProgressBar> _tot_bar;
  bool _started = false;
};

}  // namespace client
