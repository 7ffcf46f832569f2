#pragma once
// The list of slash commands hanging above a text input: built from
// CommandSuggestModel on each typed change, placed a frame later, drawn
// above every interface layer; Up, Down, Tab and Escape reach it before the
// input. Its staff rows and the history come from the staff client.
#include <string>

#include "client/windows/chat/command_suggest_model.h"
#include "engine/core/object.h"
#include "engine/ui/panel_container.h"

namespace engine {
class LineEdit;
class VBoxContainer;
}  // namespace engine

namespace client {

class CommandSuggest : public engine::PanelContainer {
 public:
  static constexpr const char* NODE_NAME = "CommandSuggest";
  CommandSuggest();
  std::string_view get_class() const override { return "CommandSuggest"; }

  void attach(engine::LineEdit* input);
  void hide_list();
  const CommandSuggestModel& model() const { return _model; }
  void _input(engine::InputEvent& event) override;
  void _ready() override;

 private:
  void _typed(const std::string& text);
  void _rebuild();
  void _place();
  void _highlight();
  void _show_text(const std::string& text);
  engine::Ref<engine::LineEdit> _input_ref;
  engine::VBoxContainer* _rows = nullptr;
  CommandSuggestModel _model;
  int _blur_serial = 0;
};

}  // namespace client
