/*
 * Builds the party's two windows and wires their widgets to widget-free models that hold the state
 * and send the requests. The settings popup reloads its model from the linked party each time it
 * opens, writes switch changes back into it, and saves through it. The invitation popup routes its
 * buttons, its countdown and its window close to the model, which lets one answer through per
 * invitation. In both, _ready creates the widgets that the other methods use.
 */
#include "client/windows/party/party_popups.h"

#include "client/session/auth_manager.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {

using namespace engine;

namespace {

std::string session_user() {
  // Without an AuthManager the name is empty, and the settings model treats an empty name as not
  // leading.
  auto* auth = services::get<AuthManager>();
  return auth ? auth->get_current_user() : std::string();
}

Vector2 centred(Control& c) {
  // Outside a tree there is no viewport to ask, so 1280x720 stands in. There a 300x200 window
  // lands at (490, 260).
  const Vector2 screen = c.get_tree() ? Gui::of(*c.get_tree()).viewport_rect().size : Vector2{1280, 720};
  return {(screen.x - c.get_size().x) / 2, (screen.y - c.get_size().y) / 2};
}

}  // namespace

// ---- settings

PartySettingsPopup::PartySettingsPopup(NetRequests* net) : DraggableWindow(NODE_NAME), _net(net ? *net : _forward) {}

void PartySettingsPopup::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  can_minimize = false;
  can_resize = false;
  center_on_open = false;
  auto_scroll = false;
  min_window_size = {300, 200};
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, TITLE);
  _exp = body.body->add_child<CheckButton>("ExpShare", "Dividir XP");
  _item = body.body->add_child<CheckButton>("ItemShare", "Dividir itens");
  // The switches change the model's pending values; nothing is sent until Save is pressed.
  _exp->toggled.connect(this, [this](const bool& on) { _model.set_exp_share(on); });
  _item->toggled.connect(this, [this](const bool& on) { _model.set_item_share(on); });
  auto save = UiKit::button(party_popups::SAVE, "GoldButton");
  save->set_name("Save");
  _save = body.body->add_child(std::move(save));
  _save->pressed.connect(this, [this] {
    if (_model.save()) _close();
  });
  // The base set-up runs last, once the title-bar path, the flags, the sizes and the body are in
  // place.
  DraggableWindow::_ready();
}

void PartySettingsPopup::set_party_manager(FaceLink<PartyFace> manager) {
  _manager = manager;
  PartyFace* party = _manager.get();
  _model.set_manager(party);
  if (party)
    party->settings_changed.connect(this, [this](const bool& exp, const bool& item) {
      _model.on_settings_changed(exp, item);
      // A hidden popup updates just its model, as _fill sets the switches on the next opening.
      // Setting them without a signal keeps the toggled handlers from writing the same values
      // back.
      if (is_visible() && _exp) {
        _exp->set_pressed_no_signal(_model.exp_share());
        _item->set_pressed_no_signal(_model.item_share());
      }
    });
}

void PartySettingsPopup::_fill() {
  // The manager may have gone with its scene.
  _model.set_manager(_manager.get());
  // Must come after set_manager, because show reads the sharing values and the leader from that
  // manager.
  _model.show(local_user ? local_user() : session_user());
  _exp->set_pressed_no_signal(_model.exp_share());
  _item->set_pressed_no_signal(_model.item_share());
  _exp->set_disabled(!_model.editable());
  _item->set_disabled(!_model.editable());
  _save->set_disabled(!_model.editable());
  _save->set_text(_model.save_caption());
}

void PartySettingsPopup::show_settings() {
  // _exp is null until _ready has run, and _fill uses the widgets without checking them.
  if (!_exp) return;
  _fill();
  // Centres on a closed-to-open change unless the player has dragged the window. An already
  // visible popup is refilled in place.
  if (!is_visible() && !was_moved_by_player()) set_position(centred(*this));
  open();
}

void PartySettingsPopup::show_settings_at(Vector2 position) {
  if (!_exp) return;
  _fill();
  // The caller's position wins here, even over one the player chose.
  set_position(position);
  open();
}

void PartySettingsPopup::toggle_window() {
  if (is_visible())
    _close();
  else
    show_settings();
}

// ---- invitation

PartyInvitePopup::PartyInvitePopup(NetRequests* net) : DraggableWindow(NODE_NAME), _net(net ? *net : _forward) {}

void PartyInvitePopup::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  can_minimize = false;
  can_resize = false;
  center_on_open = false;
  auto_scroll = false;
  min_window_size = {340, 160};
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, TITLE);
  _text = body.body->add_child(UiKit::label("", "BodyLabel"));
  _text->set_name("Text");
  _text->set_autowrap_mode(text::Autowrap::Word);
  auto* row = body.body->add_child<HBoxContainer>("Buttons");
  auto yes = UiKit::button("Aceitar", "GoldButton");
  yes->set_h_size_flags(SIZE_EXPAND_FILL);
  auto no = UiKit::button("Recusar", "PrimaryButton");
  no->set_h_size_flags(SIZE_EXPAND_FILL);
  _accept = row->add_child(std::move(yes));
  _decline = row->add_child(std::move(no));
  _accept->pressed.connect(this, [this] { accept(); });
  _decline->pressed.connect(this, [this] { decline(); });
  DraggableWindow::_ready();
}

void PartyInvitePopup::show_invite(const std::string& from_user, const std::string& from_char) {
  _model.show(from_user, from_char);
  // The label may not exist before _ready; the model keeps the text either way.
  if (_text) _text->set_text(_model.text());
  set_position(centred(*this));
  open();
}

void PartyInvitePopup::accept() {
  // False means the invitation was already answered, so a second click neither emits nor closes
  // again.
  if (!_model.accept()) return;
  accepted.emit();
  DraggableWindow::_close();
}

void PartyInvitePopup::decline() {
  if (!_model.decline()) return;
  declined.emit();
  DraggableWindow::_close();
}

void PartyInvitePopup::_process(double delta) {
  // Time counts down while the popup is visible and unanswered.
  if (!is_visible() || !_model.pending()) return;
  // tick has already sent the refusal and cleared the pending flag. Calling decline() here would
  // return early, without the signal and without closing, so both are done directly.
  if (_model.tick(delta)) {
    declined.emit();
    DraggableWindow::_close();
  }
}

void PartyInvitePopup::_close() {
  // With an answer still due, decline() sends it, clears the flag and closes through the base.
  // Once answered, closing goes straight to the base.
  if (_model.pending()) {
    decline();
    return;
  }
  DraggableWindow::_close();
}

}  // namespace client
