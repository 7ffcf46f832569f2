#pragma once
#include <string>
#include <string_view>

#include "engine/ui/control.h"
#include "engine/ui/line_edit_model.h"
#include "engine/ui/themed_font.h"

namespace engine {

// What the one-line and the multi-line text fields share: the editing
// model, the placeholder, the editable flag, the themed font, and the calls
// that change only those and redraw.
class TextFieldBase : public Control {
 public:
  // Programmatic: emits nothing.
  void set_text(std::string_view text);
  std::string get_text() const { return _model.text(); }
  void clear() { set_text(""); }

  void set_placeholder(std::string text);
  const std::string& get_placeholder() const { return _placeholder; }
  void set_editable(bool on);
  bool is_editable() const { return _editable; }

  int get_caret_column() const { return _model.caret(); }  // code points from the start of the text
  void set_caret_column(int column);
  void select_all();
  std::string get_selected_text() const { return _model.selected_text(); }
  const LineEditModel& model() const { return _model; }

  void _theme_changed() override;

 protected:
  TextFieldBase(std::string name, bool multiline);
  // The field's frame: "normal", or "read_only" while not editable when the theme has one.
  StyleBoxPtr _frame_style() const;
  // The text or the font changed: a field that lays its text out does it again.
  virtual void _text_replaced() {}
  // The player changed the text.
  virtual void _user_changed() = 0;
  // A key press through the model's editing keys: a change is the player's
  // edit, a move redraws, both taking the event. Submit and Ignored are left
  // to the field.
  LineEditModel::KeyResult _edit_key(InputEvent& e);
  // A key that types a character: eaten even when unhandled, so that game
  // shortcuts bound to letters stay quiet while the player types.
  static bool _types_text(const InputEvent& e) {
    return e.keycode >= 0x20 && e.keycode < 0x7F && !e.mods.ctrl && !e.mods.alt && !e.mods.meta;
  }

  LineEditModel _model;
  std::string _placeholder;
  bool _editable = true;
  ThemedFont _font;
};

}  // namespace engine
