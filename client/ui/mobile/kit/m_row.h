#pragma once
// The touch interface's tappable list row: an optional icon tile, a title
// and a subtitle coloured by state, a slot at the right for a control or a
// value, and an optional more button. A press that drifts more than 8 is
// no tap; there is no long press; a locked row is dimmed but still taps.
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/gesture_helper.h"
#include "engine/ui/panel_container.h"

namespace engine {
class HBoxContainer;
class Label;
class Texture;
class TextureRect;
}  // namespace engine

namespace client {

class MButton;

class MRow : public engine::PanelContainer {
 public:
  enum class Kind { ROW_1, ROW_2 };
  enum class SubState { NONE, SUCCESS, DANGER, WARNING };
  static constexpr float FOCUS_RING_W = 1.0f;
  static constexpr const char* MORE_ICON = "assets/ui/mobile/icons/more.png";
  static constexpr const char* MORE_TOOLTIP = "Mais ações";

  MRow();
  std::string_view get_class() const override { return "MRow"; }

  void set_kind(Kind k);
  void set_title(std::string t);
  void set_subtitle(std::string t);
  void set_subtitle_state(SubState s);
  void set_show_icon(bool on);
  void set_icon(std::shared_ptr<engine::Texture> icon);
  void set_icon_modulate(engine::Color c);
  void set_show_more(bool on);
  void set_selected(bool on);
  void set_locked(bool on);
  // A fully transparent colour means the theme's title colour.
  void set_title_color(engine::Color c);
  // Frees what the right-hand slot held (at the end of the frame) and
  // places `control` there; it keeps its own input.
  void set_right(std::unique_ptr<engine::Control> control);

  Kind kind() const { return _kind; }
  bool locked() const { return _locked; }
  bool selected() const { return _selected; }
  engine::Label& title_label() const { return *_title; }
  engine::Label& subtitle_label() const { return *_subtitle; }
  MButton& more_button() const { return *_more; }
  engine::Control& icon_tile() const { return *_tile; }
  engine::Control& right_slot() const;

  engine::Signal<> pressed;
  engine::Signal<> more_pressed;

  bool _has_point(engine::Vector2 local) const override;
  engine::Rect2 _point_area() const override;
  void _gui_input(engine::InputEvent& e) override;
  void _gui_pointer_cancelled() override;
  bool _gui_activate() override;

 protected:
  void _draw(engine::DrawList& list) override;
  void _resized() override;

 private:
  void _refresh();

  Kind _kind = Kind::ROW_2;
  std::string _title_text, _subtitle_text;
  SubState _sub_state = SubState::NONE;
  bool _show_icon = false, _show_more = false, _selected = false, _locked = false;
  engine::Color _title_color{0, 0, 0, 0};
  engine::GestureHelper _gesture;
  engine::Control* _tile = nullptr;
  engine::TextureRect* _icon = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _subtitle = nullptr;
  engine::HBoxContainer* _right = nullptr;
  MButton* _more = nullptr;
};

}  // namespace client
