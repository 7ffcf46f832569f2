#pragma once
// The placeholder a list or panel shows in place of its content: empty,
// loading (blank for its first 0.3 s, then skeleton rows, a spinner and a
// line), failed (with "Tentar de novo" unless nothing can be retried) or a short hint. The rules live in
// StateView; this builds the pieces and shows what it says.
#include <memory>
#include <string>

#include "client/ui/mobile/kit/state_view.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
class PanelContainer;
class Texture;
class TextureRect;
class Timer;
}  // namespace engine

namespace client {

class MButton;

// The 2 x 2 cells that chase each other while something loads.
class MSpinner : public engine::Control {
 public:
  static constexpr int CELL = 4;
  static constexpr int GAP = 2;
  MSpinner();
  std::string_view get_class() const override { return "MSpinner"; }
  int head() const { return StateView::spinner_head(_clock); }
  double clock() const { return _clock; }
  void reset() { _clock = 0; }

  engine::Vector2 _get_minimum_size() const override;

 protected:
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  double _clock = 0;
};

class MState : public engine::VBoxContainer {
 public:
  using Kind = StateView::Kind;

  MState();
  std::string_view get_class() const override { return "MState"; }

  void set_kind(Kind k);
  Kind kind() const { return _kind; }
  void set_title(std::string t);
  void set_message(std::string t);
  void set_loading_what(std::string t);
  void set_action_text(std::string t);
  void set_icon(std::shared_ptr<engine::Texture> icon);
  void set_retries(bool on);
  bool loading_visible() const { return _loading_visible; }

  engine::VBoxContainer& skeleton() const { return *_skeleton; }
  engine::PanelContainer& icon_slot() const { return *_slot; }
  engine::TextureRect& icon_rect() const { return *_icon; }
  MSpinner& spinner() const { return *_spinner; }
  engine::Label& title_label() const { return *_title; }
  engine::Label& message_label() const { return *_message; }
  MButton& action_button() const { return *_button; }

  engine::Signal<> retry;
  engine::Signal<> action_pressed;

 protected:
  void _enter_tree() override;

 private:
  void _refresh();

  Kind _kind = Kind::EMPTY;
  std::string _title_text, _message_text, _what, _action;
  std::shared_ptr<engine::Texture> _custom_icon;
  bool _loading_visible = false;
  bool _retries = false;
  bool _may_retry = true;
  engine::Timer* _delay = nullptr;
  engine::VBoxContainer* _skeleton = nullptr;
  engine::PanelContainer* _slot = nullptr;
  engine::TextureRect* _icon = nullptr;
  MSpinner* _spinner = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _message = nullptr;
  MButton* _button = nullptr;
};

}  // namespace client
