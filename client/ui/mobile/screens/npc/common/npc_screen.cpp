/*
 * Runs the shared life of a service screen: one frame, a body column replaced at each rebuild, and
 * an action bar swapped as a whole. Changes in the bag or purse go first to the screen's `take`
 * and then to _redraw, so the drawing reads a model already up to date. The body pointer doubles
 * as the mark that the frame exists.
 */
#include "client/ui/mobile/screens/npc/common/npc_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/npc/common/npc_build.h"
#include "engine/core/deferred.h"
#include "engine/ui/box_container.h"

namespace client {

NpcScreen::NpcScreen(std::string name) { set_name(std::move(name)); }

NpcScreen::~NpcScreen() = default;

bool NpcScreen::build_frame(std::string_view title, std::unique_ptr<engine::Control> right) {
  // clear_body below sets _body, which is what makes built() true and turns later calls away.
  if (built()) return false;
  set_title(title);
  if (right) set_right(std::move(right));
  clear_body();
  return true;
}

void NpcScreen::clear_body() {
  // The old column goes whole: what it held may be handling a press.
  if (_body) {
    _body->set_visible(false);
    _body->queue_free();
  }
  _body = content().add_child<engine::VBoxContainer>("Body");
  _body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _body->add_theme_constant_override("separation", UITokens::SPACE_2);
  _body->set_mouse_filter(engine::MouseFilter::Ignore);
}

MState* NpcScreen::opening_state(bool failed, const char* failed_title, const std::string& failure,
                                 const char* loading_what, std::function<void()> retry) {
  MState* s = nullptr;
  if (failed) {
    s = npc_build::state(body(), MState::Kind::ERROR, failed_title, failure);
    s->retry.connect(this, std::move(retry));
  } else {
    s = npc_build::state(body(), MState::Kind::LOADING, "", loading_what);
  }
  hide_bar();
  return s;
}

// The first hand-over does not redraw, unlike the later ones. Call it once per link: a second call
// would connect again, and each change would then be taken and redrawn twice.
void NpcScreen::follow_bag(NpcBagLink& link, std::function<void(const engine::Dict&)> take) {
  link.start();
  link.inventory_changed.connect(this, [this, take](const engine::Dict& items) {
    take(items);
    _redraw();
  });
  take(link.items());
}

void NpcScreen::follow_purse(NpcPurseLink& link, std::function<void(int64_t)> take) {
  take(link.gold());
  // Kept in _purse so that _exit_tree can cut it; the next entry reads the gold afresh, which
  // covers changes missed while outside the tree.
  _purse = link.gold_changed.connect(this, [this, take](const int64_t& g) {
    take(g);
    _redraw();
  });
}

void NpcScreen::_exit_tree() {
  _purse.disconnect();
  MScreen::_exit_tree();
}

void NpcScreen::mark_drawn() { _drawn_w = get_size().x; }

void NpcScreen::_resized() {
  MScreen::_resized();
  // The width is compared again inside the deferred call because several layout passes can queue
  // one each: after the first redraw has recorded the width through mark_drawn, the rest do
  // nothing. _drawn_w starts at -1, which no real width equals.
  if (_by_width && built() && get_size().x != _drawn_w) engine::call_deferred([self = engine::Ref<NpcScreen>(this)] {
    if (self && self->get_size().x != self->_drawn_w) self->_redraw();
  });
}

MButton& NpcScreen::Bar::add(const std::string& name, std::string text, MButton::Variant look,
                             std::function<void()> press, bool enabled) {
  auto b = std::make_unique<MButton>(std::move(text), look, MButton::Height::MD);
  b->set_name(name);
  b->set_disabled(!enabled);
  b->pressed.connect(&_s, std::move(press));
  // Taken before the move below; moving the unique_ptr leaves the button where it is, so the
  // reference and the pointer in _named stay valid.
  MButton& ref = *b;
  // By their names: the old bar's buttons share the frame with the new
  // ones until they are freed, so the tree's names may be suffixed.
  _named[name] = &ref;
  _controls.push_back(std::move(b));
  return ref;
}

void NpcScreen::Bar::add(std::unique_ptr<engine::Control> control) { _controls.push_back(std::move(control)); }

// Moves both the names and the controls out, so a Bar is good for one show. The screen keeps plain
// pointers for lookup, while ownership goes to the action bar.
void NpcScreen::Bar::show(std::string text) {
  _s._bar_buttons = std::move(_named);
  _s.show_action_bar(std::move(text), std::move(_controls));
}

void NpcScreen::hide_bar() {
  // The names go together with the bar, so bar_button gives null rather than a button of a hidden
  // bar.
  _bar_buttons.clear();
  hide_action_bar();
}

MButton* NpcScreen::bar_button(const std::string& name) const {
  const auto it = _bar_buttons.find(name);
  return it == _bar_buttons.end() ? nullptr : it->second;
}

}  // namespace client
