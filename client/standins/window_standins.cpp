/*
 * Records requests made of placeholder windows as lines in `asked` and leaves the window behaviour
 * itself to PlainWindow. The chat window does more: in _ready it builds an input line and passes
 * focus, minimize and resize events on through its own signals, so listeners can react to them.
 */
#include "client/standins/window_standins.h"

#include "client/ui_kit/hud_widgets.h"
#include "client/util/node_cache.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/line_edit.h"

namespace client {

// ---- windows and overlays

void SocialWindowStandin::toggle() {
  asked.push_back("toggle");
  PlainWindow::toggle();
}
// Leaves the note "toggle", not one of its own.
void SocialWindowStandin::toggle_stash() { toggle(); }
void SocialWindowStandin::show_data(const engine::Dict& data) { asked.push_back("show_data " + engine::get_str(data, "username")); }
void SocialWindowStandin::open_for_town(const std::string& town) { asked.push_back("open_for_town " + town); }
void SocialWindowStandin::show_settings_at(engine::Vector2) {
  asked.push_back("show_settings_at");
  open();
}

OverlayStandin::OverlayStandin(std::string name) : engine::Control(std::move(name)) {
  // The overlay has nothing to click, so the pointer passes through to what lies beneath.
  set_mouse_filter(engine::MouseFilter::Ignore);
}

ChatWindowStandin::ChatWindowStandin() : PlainWindow(NODE_NAME, "Chat") {}

void ChatWindowStandin::_ready() {
  PlainWindow::_ready();
  // The input line the layout follows: its focus moves the chat on phones.
  if (engine::Control* body = content_box()) {
    auto* input = body->add_child<engine::LineEdit>("Input");
    _input_line = engine::Ref<engine::LineEdit>(input);
    input->focus_entered.connect(this, [this] { input_focus_changed.emit(true); });
    input->focus_exited.connect(this, [this] { input_focus_changed.emit(false); });
  }
  // Not one of the windows Esc closes, nor above them in their stack.
  remove_from_group(GROUP);
  // Nothing to click yet: the pointer reaches what lies under it (the
  // touch joystick, the world).
  std::vector<engine::Node*> todo{this};
  // Walks the window and all its descendants with an explicit stack. It has to come after the
  // input line is added, or that line would keep its own filter.
  while (!todo.empty()) {
    engine::Node* n = todo.back();
    todo.pop_back();
    if (auto* c = dynamic_cast<engine::Control*>(n)) c->set_mouse_filter(engine::MouseFilter::Ignore);
    for (engine::Node* child : n->get_children()) todo.push_back(child);
  }
  window_minimized.connect(this, [this](const bool& m) { chat_minimized_changed.emit(m); });
  user_resized.connect(this, [this](const engine::Vector2& s) { chat_resized.emit(s); });
}

// Returns before PlainWindow sees the key and without accepting it, so the event is not used up
// here.
void ChatWindowStandin::_input(engine::InputEvent& e) {
  if (e.type == engine::InputType::Key && engine::input_map().event_is_action(e, "ui_cancel")) return;
  PlainWindow::_input(e);
}

engine::LineEdit* ChatWindowStandin::input_field() const {
  // The line is set only in _ready, and only if the window has a content box.
  return _input_line.get();
}

void PlayerMenuStandin::show_for_player(const std::string& username, const std::string& char_name,
                                        const std::string& char_class, int level, bool near) {
  // Only notes the call and does not open the menu, for example "show_for_player user1 Hero mage
  // 12 near".
  asked.push_back("show_for_player " + username + " " + char_name + " " + char_class + " " + std::to_string(level) +
                  (near ? " near" : " far"));
}

}  // namespace client
