#pragma once
// The banner that tells the player a subclass may be chosen: a gold-edged
// panel near the top for 14 s, and a pulsing "!" on the top bar's skills
// button until the server says the choice is no longer pending. Its button
// opens the skill tree on the subclass page.
#include <string>

#include "client/faces/window_faces.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace engine {
class Button;
class Label;
class PanelContainer;
}  // namespace engine

namespace client {

// The "!" disc.
class SubclassBang : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "SubclassBang";
  SubclassBang();
  std::string_view get_class() const override { return "SubclassBang"; }
  void _draw(engine::DrawList& list) override;
};

class SubclassBanner : public engine::Control, public ChatCovered {
 public:
  static constexpr const char* NODE_NAME = "SubclassPending";
  static constexpr double SHOW_SEC = 14, REATTACH_S = 0.5;
  static constexpr float TOP = 176, TOP_TOUCH = 110;
  static constexpr const char* DEFAULT_TEXT = "Você pode escolher sua subclasse!";

  SubclassBanner();
  std::string_view get_class() const override { return "SubclassBanner"; }

  void apply(const engine::Dict& msg);
  void open_panel();
  bool pending() const { return _pending; }
  bool banner_shown() const;
  engine::Control* panel() const;
  engine::Label* label() const { return _label.get(); }
  engine::Button* choose_button() const { return _choose.get(); }
  SubclassBang* bang() const { return _bang.get(); }
  // The top bar's button the "!" sits on now, or null.
  engine::Control* bang_holder() const;
  void set_hidden_by_chat(bool) override {}
  void place();

  engine::Signal<bool> changed;

  void _ready() override;
  void _process(double dt) override;
  void _exit_tree() override;

 private:
  void _attach();
  engine::Ref<engine::PanelContainer> _panel;
  engine::Ref<engine::Label> _label;
  engine::Ref<engine::Button> _choose;
  engine::Ref<SubclassBang> _bang;
  bool _pending = false;
  double _shown_left = 0, _t = 0, _attach_t = 0;
};

}  // namespace client
