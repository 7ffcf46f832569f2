#pragma once
// What a character says, in a box at the bottom of the screen while the
// world stays in view and playable: the frame hidden, only the box taking
// touches, the portrait rising over its corner, the typed page, the hint
// and, on the last page, the answers. Rules in DialogueModel; this view
// builds, forwards the taps and answers, and shows the model's state.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class GridContainer;
class HBoxContainer;
class Label;
}  // namespace engine

namespace client {

class DialogueBox;
class MButton;
class MPortrait;

// What the dialogue asks of the game: the dialogue presenter.
class DialogueLink : public engine::Object {
 public:
  // Connects the presenter's signals to this link's; stop() disconnects.
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual void talk(const std::string& npc) = 0;
  virtual void bind_town(const std::string& town) = 0;

  engine::Signal<std::string, engine::Dict> npc_dialog;
  engine::Signal<bool, std::string, std::string> bind_result;
};

class DialogueScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Dialogo/dialogo_screen";

  explicit DialogueScreen(std::unique_ptr<DialogueLink> link);
  ~DialogueScreen() override;
  std::string_view get_class() const override { return "DialogueScreen"; }

  void open_with(const engine::Dict& args) override;
  void set_margins(Insets m) override;
  void choose(int index);
  void tap_box();

  engine::Signal<DialogueAnswer> answered;

  const DialogueModel& model() const { return _m; }
  DialogueBox& box() const { return *_box; }
  MPortrait& portrait() const { return *_portrait; }
  engine::Label& name_label() const { return *_name; }
  engine::Label& role_label() const { return *_role; }
  engine::Label& text_label() const { return *_text; }
  engine::HBoxContainer& hint_row() const { return *_hint_row; }
  engine::Label& hint_label() const { return *_hint; }
  engine::Control& chevron() const { return *_chevron; }
  engine::GridContainer& answer_grid() const { return *_grid; }
  const std::vector<MButton*>& answer_buttons() const { return _buttons; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;
  void _resized() override;

 private:
  void _layout();
  void _measure();
  void _show_page();
  void _refresh_tail();

  std::unique_ptr<DialogueLink> _link;
  DialogueModel _m;
  bool _linked = false;
  DialogueBox* _box = nullptr;
  MPortrait* _portrait = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _role = nullptr;
  engine::Label* _text = nullptr;
  engine::HBoxContainer* _hint_row = nullptr;
  engine::Label* _hint = nullptr;
  engine::Control* _chevron = nullptr;
  engine::GridContainer* _grid = nullptr;
  std::vector<MButton*> _buttons;
  int _tail_key = -1;
};

}  // namespace client
