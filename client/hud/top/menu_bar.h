#pragma once
// The top bar: one round button per game window, the bag with its slot
// counter, the collapse toggle and the unread-mail badge. It opens nothing
// itself: every press goes out on action_requested for the HUD extras.
#include <string>
#include <vector>

#include "client/hud/top/top_bar_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace engine {
class Button;
class BoxContainer;
class HBoxContainer;
class HFlowContainer;
class Label;
class Tween;
class VBoxContainer;
}  // namespace engine

namespace client {

class MailFace;

// What the top bar keeps clear of on the desktop HUD: the unit frame on its
// left, the minimap and the gold panel on its right. The desktop HUD
// installs itself for it; each may be null.
class TopBarNeighbours {
 public:
  virtual ~TopBarNeighbours() = default;
  virtual engine::Control* profile_frame() const = 0;
  virtual engine::Control* minimap_panel() const = 0;
  virtual engine::Control* gold_panel() const = 0;
};

class MenuBar : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "MenuBar";
  static constexpr double COLLAPSE_CHECK_S = 0.3;
  MenuBar();
  std::string_view get_class() const override { return "MenuBar"; }

  static engine::Color bag_color(int used) { return TopBarModel::bag_color(used); }
  void set_bag_used(int n);
  int bag_used() const { return _used; }
  void set_open(bool open, bool store);
  void toggle_open();
  void _reposition();
  // The phone's back request: closes the last visible HUD window.
  void back_request();
  void refresh_badge();

  bool _open = true;
  engine::HFlowContainer* _row() const { return _row_ref.get(); }
  engine::Button* _toggle() const { return _toggle_ref.get(); }
  engine::HBoxContainer* bag_row() const { return _bag_row.get(); }
  engine::Button* button(const std::string& id) const;
  engine::Label* counter() const { return _counter.get(); }
  bool touch_arrangement() const { return _touch; }
  int side() const { return _side; }
  bool badge_pulsing() const;

  engine::Signal<std::string> action_requested;

  void _enter_tree() override;
  void _ready() override;
  void _process(double delta) override;
  void _input(engine::InputEvent& event) override;

 private:
  engine::Button* _make_button(const std::string& id, const std::string& tip, const std::string& letter,
                               const std::string& name);
  void _press(const std::string& id);
  void _apply_toggle_look();
  void _arrange(bool touch);
  void _size_buttons(int side, bool touch);
  float _right_bound(float h) const;
  // The buttons of the menu row, in order.
  std::vector<engine::Button*> _row_buttons() const;
  void _on_toast(const std::string& text);

  TopBarModel _model;
  int _used = 0;
  int _side = TopBarModel::BTN;
  bool _touch = false;
  bool _word = true;
  double _collapse_check = 0;
  engine::Ref<engine::VBoxContainer> _column;
  engine::Ref<engine::HBoxContainer> _bag_row;
  engine::Ref<engine::HFlowContainer> _row_ref;
  engine::Ref<engine::Control> _spacer;
  engine::Ref<engine::Button> _toggle_ref, _bag;
  engine::Ref<engine::Label> _counter;
  engine::Ref<engine::Control> _new_dot, _badge;
  engine::Ref<engine::Label> _badge_count;
  // Every button as it was built, the bag's first, with its key letter and
  // the name shown under it on touch.
  struct Entry {
    std::string id;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasItem> key;
    engine::Ref<engine::Label> name;
  };
  std::vector<Entry> _entries;
  engine::Ref<engine::Tween> _pulse;
  MailFace* _mail = nullptr;
  bool _connected = false;
};

}  // namespace client
