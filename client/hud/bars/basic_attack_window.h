#pragma once
// The basic-attack style window: the offered styles as buttons; a press asks
// the server for that style, and the next style list shows the change.
#include <vector>

#include "client/hud/bars/basic_attack_model.h"
#include "client/ui_kit/draggable_window.h"
#include "engine/core/dict_value.h"
#include "engine/core/wait.h"

namespace engine {
class Button;
class Label;
class VBoxContainer;
}  // namespace engine

namespace client {

class NetworkClient;

class BasicAttackWindow : public DraggableWindow {
 public:
  static constexpr const char* GROUP = "basic_attack_window";
  static constexpr engine::Vector2 SIZE{420, 430};
  BasicAttackWindow();
  std::string_view get_class() const override { return "BasicAttackWindow"; }

  // The network client the chooser talks through (the service, else the session hub's).
  static NetworkClient* network();

  void open() override;
  void set_data(const engine::Dict& list);
  const std::vector<engine::Button*>& buttons() const { return _buttons; }
  engine::Label* info() const { return _info; }

  void _ready() override;

 private:
  engine::Dict _list = engine::Dict::object();
  engine::VBoxContainer* _column = nullptr;
  engine::Label* _info = nullptr;
  std::vector<engine::Button*> _buttons;
  engine::WaitHandle _fit;
};

}  // namespace client
