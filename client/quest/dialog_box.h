#pragma once
// The NPC's lines at the bottom of the screen ("DialogBox" on layer 60, a
// member of "hud_window" so HUD placement treats it as an open window). The
// quest client owns it and its model decides each advance.
#include <string>
#include <vector>

#include "client/quest/dialog_model.h"
#include "engine/core/signal.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Button;
class Label;
class PanelContainer;
}  // namespace engine

namespace client {

class DialogBox : public engine::CanvasLayer {
 public:
  static constexpr int LAYER = 60;
  static constexpr double FADE_S = 0.15;

  DialogBox();
  std::string_view get_class() const override { return "DialogBoxLayer"; }

  void open(const std::string& name, std::vector<std::string> lines);
  // One advance at `now_ms`; Escape first jumps to the last line.
  void advance(int64_t now_ms, bool escape = false);
  bool is_open() const;
  const DialogModel& model() const { return _model; }
  engine::PanelContainer* panel() const { return _panel; }
  engine::Label* name_label() const { return _name; }
  engine::Label* line_label() const { return _line; }
  engine::Label* tip_label() const { return _tip; }
  engine::Button* button() const { return _button; }
  // Emitted when the box opens or closes.
  engine::Signal<bool> open_changed;

 protected:
  void _process(double delta) override;

 private:
  void _show_line();
  void _layout();

  DialogModel _model;
  engine::PanelContainer* _panel = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _line = nullptr;
  engine::Label* _tip = nullptr;
  engine::Button* _button = nullptr;
  double _fade = 1.0;
  engine::Vector2 _screen;
};

}  // namespace client
