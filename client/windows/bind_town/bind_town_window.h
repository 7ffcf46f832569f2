#pragma once
// The statue's window: names the town, the one bound now and the one
// offered, and asks the server to bind it. Built in code over
// BindTownModel; results are heard whether it is open or not.
#include <functional>
#include <string>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/bind_town/bind_town_model.h"
#include "client/faces/window_faces.h"
#include "engine/core/signal.h"

namespace engine {
class Label;
class Button;
}  // namespace engine

namespace client {

class BindTownWindow : public DraggableWindow, public CombatBindTownWindow {
 public:
  static constexpr const char* NODE_NAME = "BindTownWindow";
  static constexpr const char* BOUND_CAPTION = "Ponto atual";
  static constexpr const char* NEW_CAPTION = "Novo ponto";
  static constexpr const char* CANCEL_TEXT = "Cancelar";

  BindTownWindow();
  std::string_view get_class() const override { return "BindTownWindow"; }

  void open_for_town(const std::string& town_id) override { open_for_town(town_id, ""); }
  void open_for_town(const std::string& town_id, const std::string& town_name);
  bool is_visible() const override { return DraggableWindow::is_visible(); }

  engine::Signal<std::string> town_bound;
  // Is the game server there? The network client's answer unless a test says.
  std::function<bool()> connected;

  const BindTownModel& model() const { return _model; }
  engine::Button* bind_button() const { return _bind; }
  engine::Button* cancel_button() const { return _cancel; }
  engine::Label* status_label() const { return _status; }
  engine::Label* bound_label() const { return _bound; }
  engine::Label* target_label() const { return _target; }
  engine::Label* title_label() const { return _title; }

  void _ready() override;
  void _enter_tree() override;
  void on_result(const engine::Dict& msg);
  void press_bind();

 private:
  void _build();
  void _refresh();
  void _effects(const BindTownEffects& fx);

  BindTownModel _model;
  bool _built = false;
  bool _connected = false;
  engine::Control* _margin = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _lore = nullptr;
  engine::Label* _bound = nullptr;
  engine::Label* _target = nullptr;
  engine::Label* _status = nullptr;
  engine::Button* _bind = nullptr;
  engine::Button* _cancel = nullptr;
};

}  // namespace client
