/*
 * Shows the game menu and turns button presses into actions for its owner. A press goes through
 * the model, which may ask for confirmation; otherwise the id is emitted and the window closes.
 * Each frame watches for a visibility change and runs the confirmation time, and labels are
 * rewritten from the model whenever the armed state may have changed.
 */
#include "client/hud/top/game_menu_window.h"

#include "client/faces/target_frame_view.h"
#include "client/hud/ui_scale_manager.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/os/platform.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"

namespace client {

GameMenuWindow::GameMenuWindow() : DraggableWindow("GameMenuWindow") {}

bool GameMenuWindow::has_quit() {
  if (UIScaleManager::is_touch_compact()) return false;
  const engine::Platform& p = engine::platform();
  return !p.is_phone() && !p.is_web();
}

// Combat here means a target frame that can be seen. Without a tree, a view or a frame the answer
// is false, and risky entries act on the first press.
bool GameMenuWindow::in_combat() const {
  engine::SceneTree* tree = get_tree();
  if (!tree) return false;
  TargetFrameView* view = engine::services::get<TargetFrameView>();
  engine::Control* frame = view ? view->target_frame() : nullptr;
  return frame && frame->is_visible_in_tree();
}

engine::Button* GameMenuWindow::entry_button(const std::string& id) const {
  auto it = _buttons.find(id);
  return it == _buttons.end() ? nullptr : it->second.get();
}

void GameMenuWindow::_ready() {
  add_to_group(MAIN_MENU);
  title_bar_path = "Margin/VBox/TitleBar";
  can_minimize = false;
  can_resize = false;
  set_custom_minimum_size(SIZE);
  set_size(SIZE);
  const bool touch = UIScaleManager::is_touch_compact();
  WindowBody body = HudWidgets::window_body(this, GameMenuModel::TITLE);
  body.body->add_theme_constant_override("separation", touch ? 3 : 8);
  for (const auto& e : GameMenuModel::entries(has_quit())) {
    auto b = UiKit::button(e.text, *e.look ? e.look : "", touch ? 38.0f : 40.0f);
    b->set_name(std::string("Entry_") + e.id);
    b->set_focus_mode(engine::FocusMode::All);
    // The handler needs its own copy of the id, since the entries being looped over are a
    // temporary list that is gone after the loop.
    const std::string id = e.id;
    b->pressed.connect(this, [this, id] { press(id); });
    _buttons[id] = engine::Ref<engine::Button>(body.body->add_child(std::move(b)));
  }
  DraggableWindow::_ready();
  engine::Ref<GameMenuWindow> self(this);
  // Sizing waits for a deferred call, by which time the window may be gone, hence the Ref instead
  // of a bare pointer. The fitted height then gains 4 in touch mode or 16 otherwise.
  engine::call_deferred([self, touch] {
    auto* w = self.get();
    if (!w) return;
    HudWidgets::fit_height(w);
    w->set_size({w->get_size().x, w->get_size().y + (touch ? 4.0f : 16.0f)});
  });
  // Recording the starting visibility keeps the first frame from treating it as a change.
  _was_visible = is_visible();
  set_process(true);
}

void GameMenuWindow::_on_visibility() {
  // Runs on showing and on hiding alike, so an armed entry never carries over to the next opening.
  _model.disarm();
  _refresh_texts();
  if (!is_visible()) return;
  engine::Ref<engine::Button> resume = _buttons["resume"];
  engine::call_deferred([resume] {
    if (auto* b = resume.get()) b->grab_focus();
  });
}

void GameMenuWindow::_refresh_texts() {
  for (auto& [id, ref] : _buttons)
    if (auto* b = ref.get()) b->set_text(_model.text_of(id));
}

void GameMenuWindow::press(const std::string& id) {
  switch (_model.press(id, in_combat())) {
    case GameMenuModel::Outcome::Armed:
      break;
    case GameMenuModel::Outcome::Close:
      _close();
      break;
    case GameMenuModel::Outcome::Act:
      // press has already disarmed the model, so the labels are back to normal before listeners
      // hear the action.
      _refresh_texts();
      action_requested.emit(id);
      _close();
      break;
  }
  _refresh_texts();
}

void GameMenuWindow::_process(double delta) {
  if (is_visible() != _was_visible) {
    _was_visible = is_visible();
    _on_visibility();
  }
  // The state is read before time advances, so the labels are rewritten just on the frame when the
  // confirmation runs out.
  const bool armed = !_model.armed().empty();
  _model.process(delta);
  if (armed && _model.armed().empty()) _refresh_texts();
}

}  // namespace client
