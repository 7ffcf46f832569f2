#pragma once
// The confirmation before a character is deleted: the player types the
// character's name, and the delete button wakes up only after 2 s.
#include <functional>
#include <string>

#include "client/entry/char_select_model.h"
#include "engine/core/color.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Button;
class Control;
class Label;
class LineEdit;
}  // namespace engine

namespace client {

class DeleteConfirm : public engine::CanvasLayer {
 public:
  static constexpr int LAYER = 140;
  static constexpr engine::Color DIM{0.03f, 0.02f, 0.02f, 0.8f};
  static constexpr float MAX_W = 400.0f;

  // Opens the dialog over `parent`; `on_ok` runs once when the deletion is confirmed.
  static DeleteConfirm* ask(engine::Node* parent, const std::string& char_name, std::function<void()> on_ok);

  DeleteConfirm(const std::string& char_name, std::function<void()> on_ok);
  std::string_view get_class() const override { return "DeleteConfirm"; }
  void _ready() override;
  void _process(double delta) override;
  void close();

  const DeleteConfirmModel& model() const { return _model; }
  engine::LineEdit* name_edit() const { return _edit; }
  engine::Button* delete_button() const { return _delete; }
  engine::Button* cancel_button() const { return _cancel; }
  engine::Label* prompt_label() const { return _prompt; }

 private:
  void _refresh();
  void _try_confirm();

  DeleteConfirmModel _model;
  std::function<void()> _on_ok;
  engine::LineEdit* _edit = nullptr;
  engine::Button* _delete = nullptr;
  engine::Button* _cancel = nullptr;
  engine::Label* _prompt = nullptr;
  engine::Control* _panel = nullptr;
};

}  // namespace client
