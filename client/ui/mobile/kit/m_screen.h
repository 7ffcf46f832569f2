#pragma once
// The frame of every touch-interface screen: background, top bar (title,
// context line, a right slot, the close button), an optional section rail,
// the content area a screen builds in and an optional action bar; shown
// full-size or as a side panel that a tap outside closes. Opening and
// closing animate unless motion is reduced; the close button, the back
// keys and the outside tap all go through close(), and all defer to an
// open modal. The placement and walk rules live in ScreenLayout.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/screen_layout.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/tween.h"
#include "engine/core/types.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class HBoxContainer;
class MarginContainer;
class Panel;
class PanelContainer;
class ScrollContainer;
}  // namespace engine

namespace client {

class MButton;
class MTabs;

class MScreen : public engine::Control {
 public:
  using Presentation = ScreenLayout::Presentation;
  using Insets = ScreenLayout::Insets;
  static constexpr const char* CLOSE_ICON = "assets/ui/mobile/icons/close.png";
  static constexpr const char* CLOSE_TOOLTIP = "Fechar";
  // The node metadata key under which the host tags a screen with its id.
  static constexpr const char* SCREEN_ID_META = "screen_id";

  MScreen();
  ~MScreen() override;
  std::string_view get_class() const override { return "MScreen"; }

  // Before the screen is added to its parent.
  void set_presentation(Presentation p);
  Presentation presentation() const { return _presentation; }
  bool is_panel() const { return ScreenLayout::is_panel(_presentation); }
  virtual void set_margins(Insets m);
  Insets margins() const { return _safe; }

  void set_title(std::string_view text);
  void set_context(std::string text);
  void set_right(std::unique_ptr<engine::Control> control);
  void set_sections(const std::vector<engine::Dict>& items, int active = 0);
  void show_action_bar(std::string text, std::vector<std::unique_ptr<engine::Control>> buttons);
  void hide_action_bar();
  bool is_wide() const;

  virtual void open_with(const engine::Dict& args) {}
  virtual void close();
  bool is_closing() const { return _closing; }
  void animate_in();
  bool is_animating() const;
  // Walking the parent's children from the front, the first screen that
  // is not closing.
  bool is_top_screen() const;

  engine::Control& content() const { return *_content; }
  engine::Panel& background() const { return *_bg; }
  engine::PanelContainer& top_bar() const { return *_top_bar; }
  engine::Label& title_label() const { return *_title; }
  engine::Label& context_label() const { return *_context; }
  engine::HBoxContainer& right_slot() const { return *_right; }
  MButton& close_button() const { return *_close; }
  MTabs* rail() const { return _rail; }
  engine::MarginContainer& framed_column() const { return *_column; }
  engine::PanelContainer& action_bar() const { return *_action_bar; }
  engine::Label& action_text() const { return *_action_label; }
  engine::HBoxContainer& action_buttons() const { return *_action_buttons; }
  engine::Control* catcher() const { return _catcher; }

  engine::Signal<> closed;
  engine::Signal<int> section_changed;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _unhandled_input(engine::InputEvent& e) override;
  void _unhandled_key_input(engine::InputEvent& e) override;

 private:
  void _layout_panel();
  void _catcher_input(const engine::InputEvent& e);
  void _back(engine::InputEvent& e);

  Presentation _presentation = Presentation::FULL;
  Insets _safe{12, 0, 12, 0};
  bool _closing = false;
  bool _parent_hooked = false;
  engine::Panel* _bg = nullptr;
  engine::MarginContainer* _column = nullptr;
  engine::PanelContainer* _top_bar = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _context = nullptr;
  engine::HBoxContainer* _right = nullptr;
  MButton* _close = nullptr;
  engine::HBoxContainer* _body = nullptr;
  engine::ScrollContainer* _rail_scroll = nullptr;
  MTabs* _rail = nullptr;
  engine::Control* _content = nullptr;
  engine::PanelContainer* _action_bar = nullptr;
  engine::Label* _action_label = nullptr;
  engine::HBoxContainer* _action_buttons = nullptr;
  engine::Control* _catcher = nullptr;
  ScreenLayout::OutsideTap _outside;
  engine::Ref<engine::Tween> _anim;
};

}  // namespace client
