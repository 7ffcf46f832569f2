/*
 * Gives the entry screens their shared frame: a scaled root, a background, a safe area, scene
 * changes and the back gesture. Entering the tree and each size change lead to fit, which gathers
 * the window's data, applies the result of EntryFitRules and ends in the screen's _on_fit. Back
 * requests and the cancel key both lead to back_gesture, which defers the call to _on_back.
 * Screens must create their widgets before they enter the tree, because the first fit already
 * calls _on_fit.
 */
#include "client/ui/mobile/entry/m_entry_root.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/entry_kit.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "engine/ui/panel.h"

namespace client {

using engine::MouseFilter;

MEntryRoot::MEntryRoot() : engine::CanvasLayer("MEntryRoot") {
  _root = add_child<engine::Control>("Root");
  _root->set_theme(MobileTheme::get_theme());
  _root->set_texture_filter(engine::TextureFilter::Nearest);
  _root->set_mouse_filter(MouseFilter::Ignore);
  _bg = _root->add_child<engine::Panel>("Bg");
  _bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _bg->set_mouse_filter(MouseFilter::Ignore);
  _bg->add_theme_stylebox_override("panel", MobileTheme::frame(UITokens::INK_900, UITokens::INK_900, 0, 0, 0));
  _safe = _root->add_child<engine::Control>("Safe");
  _safe->set_mouse_filter(MouseFilter::Ignore);
  set_process_input(true);
  set_process_unhandled_input(true);
  set_process_unhandled_key_input(true);
}

MEntryRoot::~MEntryRoot() = default;

bool MEntryRoot::is_wide() const { return _safe->get_size().x >= float(MobileTheme::WIDE_BP); }

EntryFitInput MEntryRoot::_window_input() const {
  EntryFitInput in;
  in.phone = UIRouter::is_phone();
  in.insets = engine::platform().safe_area();
  if (engine::App* app = engine::App::current()) {
    in.window = app->viewport().get_window_size();
    in.visible = app->viewport().get_visible_size();
  } else if (const engine::Gui* g = engine::Gui::find(get_tree())) {
    // No window (model tests): the GUI's area stands for it at one pixel a unit.
    const engine::Vector2 v = g->viewport_rect().size;
    in.window = {int(v.x), int(v.y)};
    in.visible = v;
  }
  return in;
}

void MEntryRoot::fit() { fit_to(_window_input()); }

void MEntryRoot::fit_to(const EntryFitInput& in) {
  const auto f = EntryFitRules::fit(in);
  // No result means the last scale, sizes and margins stay, and _on_fit is not called.
  if (!f) return;
  _bp_k = f->bp_k;
  _margins = f->margins;
  set_scale({f->scale, f->scale});
  _root->set_position({0, 0});
  _root->set_size(f->root_size);
  _safe->set_position(f->safe_position);
  _safe->set_size(f->safe_size);
  _on_fit();
}

void MEntryRoot::go(const std::string& desktop_path) {
  engine::SceneTree* t = get_tree();
  if (!t) return;
  const UIRouter* router = engine::services::get<UIRouter>();
  // Without a router the desktop path itself is opened.
  t->change_scene(router ? router->entry_scene(desktop_path) : desktop_path);
}

// Deferred: a dialog the gesture opens must not meet the rest of the same
// key press.
void MEntryRoot::back_gesture() {
  // A second gesture before the deferred call has run is dropped, so one dialog opens and not two.
  if (!entry_kit::back_free() || _back_pending) return;
  _back_pending = true;
  // The state is tested again when the call runs: the screen may be gone, or a modal may have
  // opened since. The pending flag is cleared before that last test, so a refused gesture does not
  // block the next one.
  engine::call_deferred([self = engine::Ref<MEntryRoot>(this)] {
    if (!self) return;
    self->_back_pending = false;
    if (entry_kit::back_free()) self->_on_back();
  });
}

void MEntryRoot::_enter_tree() {
  engine::CanvasLayer::_enter_tree();
  // The tree can be entered more than once; the flag keeps the size signals from being connected
  // again, while the fit below runs on each entry.
  if (!_hooked) {
    _hooked = true;
    if (engine::App* app = engine::App::current()) app->viewport().size_changed.connect(this, [this] { fit(); });
    if (engine::SceneTree* t = get_tree()) engine::Gui::of(*t).viewport_size_changed.connect(this, [this] { fit(); });
  }
  fit();
}

void MEntryRoot::_exit_tree() { engine::CanvasLayer::_exit_tree(); }

// Escape comes as the back request and then as its key; the request of the
// press decides, so one press never acts twice (once on the screen, once on
// the dialog it opened or closed).
void MEntryRoot::_input(engine::InputEvent& e) {
  // The handled flag is not tested, so a request that a dialog took still marks this frame and its
  // key is ignored below.
  if (e.type == engine::InputType::Back && e.pressed && get_tree()) _back_frame = get_tree()->process_frames();
}

void MEntryRoot::_unhandled_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Back || !e.pressed || e.handled) return;
  e.accept();
  back_gesture();
}

void MEntryRoot::_unhandled_key_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Key || !e.pressed || e.echo || e.handled) return;
  if (!engine::input_map().event_is_action(e, "ui_cancel")) return;
  // Accepted before the frame test, so the key that follows a back request is used up even though
  // it does nothing.
  e.accept();
  if (get_tree() && get_tree()->process_frames() == _back_frame) return;
  back_gesture();
}

}  // namespace client
