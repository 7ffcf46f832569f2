#pragma once
#include <string>

#include "engine/ui/popup.h"

namespace engine {

class Button;
class Label;

// A centred message with an OK button. While open it is exclusive and
// modal: presses outside are eaten and do not close it. OK emits
// confirmed and closes; cancel (back request, ui_cancel) emits canceled
// and closes.
//
// Theme (type "AcceptDialog"): style panel; constants buttons_separation,
// separation (between title, text and buttons); the title label uses the
// "TitleLabel" variation when the theme has it.
class AcceptDialog : public Popup {
 public:
  explicit AcceptDialog(std::string name = {});
  std::string_view get_class() const override { return "AcceptDialog"; }

  void set_title(std::string title);
  const std::string& get_title() const;
  void set_text(std::string text);
  const std::string& get_text() const;
  void set_ok_button_text(std::string text);
  std::string get_ok_button_text() const;
  // Close on OK (default true); false leaves closing to the confirmed handler.
  void set_hide_on_ok(bool on) { _hide_on_ok = on; }
  // The dialog is at least this wide (the text wraps inside it).
  void set_min_width(float px);

  Button* get_ok_button() const { return _ok; }
  Label* get_title_label() const { return _title; }
  Label* get_label() const { return _label; }

  Signal<> confirmed;
  Signal<> canceled;

  Vector2 _get_minimum_size() const override;
  void _resized() override { _layout(); }

 protected:
  void _draw(DrawList& list) override;
  void _about_to_popup() override { _layout(); }
  void _cancel_requested() override;
  // Buttons in the row, left to right.
  virtual std::vector<Button*> _row_buttons() const;
  void _layout();
  void _ok_pressed();

 private:
  Label* _title = nullptr;
  Label* _label = nullptr;
  Button* _ok = nullptr;
  bool _hide_on_ok = true;
  float _min_width = 240;
};

}  // namespace engine
