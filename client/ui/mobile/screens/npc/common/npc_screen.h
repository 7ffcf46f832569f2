#pragma once
// The frame the NPC service screens share: their title and the control at
// the right of the top bar, one body column they rebuild whole, the bag
// their link follows, a redraw when the width moves for those laid out by
// width, the action bar built button by button, and the modals they open,
// held typed (OpenModal). Each screen keeps its rules in its model and builds the rest.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/npc/common/npc_links.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class VBoxContainer;
}  // namespace engine

namespace client {

class MState;

class NpcScreen : public MScreen {
 public:
  ~NpcScreen() override;

  // A button of the action bar by its name, while that bar stands.
  MButton* bar_button(const std::string& name) const;

 protected:
  explicit NpcScreen(std::string name);

  // Builds anew from the model: the body, the bar.
  virtual void _redraw() = 0;

  // The frame, on the first entry into the tree only (false after): the
  // title, the control at the right of the top bar (none when null) and
  // the body column over the content.
  bool build_frame(std::string_view title, std::unique_ptr<engine::Control> right = nullptr);
  bool built() const { return _body != nullptr; }
  engine::VBoxContainer& body() const { return *_body; }
  // Empties the body: hidden at once, freed at the frame's end, as the
  // press being handled may be one of its controls.
  void clear_body();

  // Before the first answer or after a failed opening, in the body: the
  // loading card, or the error with `failure` and a retry; no action bar.
  MState* opening_state(bool failed, const char* failed_title, const std::string& failure, const char* loading_what,
                        std::function<void()> retry);

  // Starts the link and hands `take` its bag now and, redrawing after it,
  // on every change.
  void follow_bag(NpcBagLink& link, std::function<void(const engine::Dict&)> take);

  // The purse while in the tree, called at each entry: `take` has the gold
  // now and, redrawing after it, on every change until the screen leaves.
  void follow_purse(NpcPurseLink& link, std::function<void(int64_t)> take);
  void _exit_tree() override;

  // For a screen laid out by its width: a redraw once the width moved, not
  // on every layout pass. `mark_drawn` at each redraw records the width.
  void redraw_on_width() { _by_width = true; }
  void mark_drawn();
  float drawn_width() const { return _drawn_w; }
  void _resized() override;

  // The action bar, gathered and then shown whole; named buttons are found
  // by bar_button until the next bar.
  class Bar {
   public:
    explicit Bar(NpcScreen& screen) : _s(screen) {}
    MButton& add(const std::string& name, std::string text, MButton::Variant look, std::function<void()> press,
                 bool enabled = true);
    void add(std::unique_ptr<engine::Control> control);
    void show(std::string text);

   private:
    NpcScreen& _s;
    std::vector<std::unique_ptr<engine::Control>> _controls;
    std::map<std::string, MButton*> _named;
  };
  void hide_bar();

 private:
  engine::VBoxContainer* _body = nullptr;
  bool _by_width = false;
  float _drawn_w = -1;
  std::map<std::string, MButton*> _bar_buttons;
  engine::ScopedConnection _purse;
};

}  // namespace client
