#pragma once
// The own unit frame ("PlayerProfile" under "TopLeft"): the hero's portrait,
// name and level, health with its numbers in a status colour, and mana. It
// follows the HUD hub's player values and builds the portrait again on each
// equipment update. The layouts that restyle it reach its parts typed.
#include "client/faces/profile_column.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Control;
class Label;
class ProgressBar;
class Tween;
}  // namespace engine

namespace client {

class LPCCharacter;

class PlayerProfile : public engine::PanelContainer, public ProfileColumn {
 public:
  static constexpr const char* NODE_NAME = "PlayerProfile";
  PlayerProfile();
  std::string_view get_class() const override { return "PlayerProfile"; }

  void _enter_tree() override;

  void on_health(int current, int maximum);
  void on_mana(int current, int maximum);
  void on_xp(int current, int maximum);
  void on_level(int level);
  // From the hub: name, level, bars, then the portrait.
  void refresh();
  void setup_portrait();

  LPCCharacter* portrait() const;

  struct Parts {
    engine::Control *row = nullptr, *info = nullptr, *portrait_frame = nullptr;
    engine::Label *placeholder = nullptr, *name = nullptr, *level = nullptr, *status = nullptr;
    engine::ProgressBar *health = nullptr, *mana = nullptr, *xp = nullptr;
    engine::Label *health_text = nullptr, *mana_text = nullptr, *xp_text = nullptr;
  };
  Parts parts() const;
  engine::Control* profile_column() const override { return _info.get(); }

 private:
  engine::Ref<engine::ProgressBar> _health, _mana, _xp;
  engine::Ref<engine::Label> _health_text, _mana_text, _xp_text, _name, _level, _letter, _status;
  engine::Ref<engine::Control> _clip, _row, _info, _frame;
  engine::Ref<engine::Tween> _fade;
  engine::Ref<LPCCharacter> _portrait;
  engine::Dict _equipped = engine::Dict::array();
  bool _started = false, _listening_equip = false;
};

}  // namespace client
