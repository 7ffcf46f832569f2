#pragma once
// The current target at the top centre: its name in the kind's colour, the
// level, the HP bar when its health is known, a ring by kind and rank, the
// release button, and for another player a tap that asks to inspect them.
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
class PanelContainer;
}  // namespace engine

namespace client {

class MBar;
class MButton;

class MTargetFrame : public engine::HBoxContainer {
 public:
  MTargetFrame();
  std::string_view get_class() const override { return "MTargetFrame"; }

  // "id", "name", "level", "kind", "rank", "elite", "hp", "max_hp"; empty hides.
  void set_target(const engine::Dict& target);
  void set_hp(int hp, int max_hp, bool animate = true);
  static engine::Color kind_color(std::string_view kind);

  engine::Signal<> released;
  engine::Signal<std::string> inspect_requested;

  const engine::Label& name_label() const { return *_name; }
  const engine::Label& level_label() const { return *_level; }
  const MBar& bar() const { return *_bar; }
  engine::PanelContainer& panel() const;
  MButton& release_button() const { return *_release; }
  engine::Color ring() const { return _ring; }
  const std::string& player_id() const { return _player; }

 private:
  class Glass;
  Glass* _panel = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _level = nullptr;
  MBar* _bar = nullptr;
  MButton* _release = nullptr;
  std::string _player;
  engine::Color _ring;
};

}  // namespace client
