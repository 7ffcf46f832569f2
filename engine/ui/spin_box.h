#pragma once
#include "engine/ui/range.h"

namespace engine {

class LineEdit;

// A number field with up and down arrows at its right: the arrows and the
// wheel step the value, typing a number and pressing Enter (or leaving the
// field) sets it; anything that is not a number puts the old value back.
// Theme (type "SpinBox", base "Range"): icon updown; constant
// buttons_width (when there is no icon).
class SpinBox : public Range {
 public:
  explicit SpinBox(std::string name = {});
  std::string_view get_class() const override { return "SpinBox"; }

  LineEdit* get_line_edit() const { return _edit; }
  void set_editable(bool on);
  bool is_editable() const { return _editable; }
  // The value as the field shows it ("3", "0.25").
  std::string get_value_text() const;
  Rect2 get_up_rect() const;
  Rect2 get_down_rect() const;

  void _gui_input(InputEvent& event) override;
  Vector2 _get_minimum_size() const override;
  void _resized() override;

 protected:
  void _draw(DrawList& list) override;
  void _value_changed(double) override { _refresh(); }

 private:
  float _buttons_width() const;
  void _refresh();
  void _commit_text();

  LineEdit* _edit = nullptr;
  bool _editable = true;
};

}  // namespace engine
