#pragma once
// The staff panel ("Painel GM"): a target (typed or picked from the online
// list), quick actions, an announcement and a maintenance, each composing a
// command line for the staff client. Rules live in StaffPanelModel.
#include <map>
#include <string>
#include <vector>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/staff/staff_panel_model.h"
#include "client/faces/window_faces.h"

namespace engine {
class Button;
class FlowContainer;
class Label;
class LineEdit;
class OptionButton;
class SpinBox;
}  // namespace engine

namespace client {

class StaffPanel : public DraggableWindow, public CombatPanel {
 public:
  static constexpr const char* NODE_NAME = "GmWindow";
  StaffPanel();
  std::string_view get_class() const override { return "StaffPanel"; }

  // Refused without a staff role; else closes an open panel or centres and opens a closed one.
  void toggle() override;
  bool is_visible() const override { return DraggableWindow::is_visible(); }
  void open() override;
  void press(const std::string& key);
  void show_online(const std::vector<std::string>& names);
  void show_result(bool ok, const std::string& text);

  StaffPanelModel::Fields fields() const;
  engine::LineEdit* target_field() const { return _target; }
  engine::Button* action_button(const std::string& key) const;
  engine::Label* preview_label() const { return _preview; }
  engine::Label* result_label() const { return _result; }
  engine::FlowContainer* online_box() const { return _online; }
  engine::SpinBox* mute_minutes() const { return _mute_min; }
  engine::SpinBox* maint_minutes() const { return _maint_min; }
  engine::OptionButton* priority() const { return _priority; }
  engine::LineEdit* announce_text() const { return _text; }
  engine::LineEdit* mute_reason() const { return _mute_reason; }

  void _ready() override;

 private:
  void _build();
  engine::Button* _action(engine::Control* row, const std::string& key);
  void _expire();

  StaffPanelModel _model;
  std::map<std::string, engine::Button*> _buttons;
  engine::LineEdit *_target = nullptr, *_mute_reason = nullptr, *_text = nullptr, *_maint_reason = nullptr;
  engine::SpinBox *_mute_min = nullptr, *_maint_min = nullptr;
  engine::OptionButton* _priority = nullptr;
  engine::FlowContainer* _online = nullptr;
  engine::Label *_preview = nullptr, *_result = nullptr;
};

}  // namespace client
