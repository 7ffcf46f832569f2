/*
 * Builds a dialog from its public fields and turns the player's answer into a confirmed or
 * cancelled signal, followed by close. The fields are read in _build, so they have to be set
 * before the dialog is built. When a name must be typed, the same ConfirmGuard check runs on each
 * edit to enable the button and again in _act before the signal goes out.
 */
#include "client/ui/mobile/kit/m_confirm.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/confirm_guard.h"
#include "client/ui/mobile/kit/m_button.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;

MConfirm::MConfirm() {
  set_name("MConfirm");
  panel_width = ConfirmGuard::default_width();
}

std::unique_ptr<MConfirm> MConfirm::make(std::string title, std::string body, std::string action_text,
                                         bool destructive, std::string confirm_name) {
  auto c = std::make_unique<MConfirm>();
  c->title_text = std::move(title);
  c->body_text = std::move(body);
  c->action_text = std::move(action_text);
  c->destructive = destructive;
  c->confirm_name = std::move(confirm_name);
  return c;
}

void MConfirm::_build(engine::VBoxContainer& body) {
  // Whether the action is irreversible follows from confirm_name alone, and the title colour, the
  // name field, the button look and the starting lock below all depend on it.
  irreversible = ConfirmGuard::irreversible(confirm_name);
  panel()->set_custom_minimum_size({float(ConfirmGuard::width(panel_width)), 0});

  _title = body.add_child<engine::Label>("Title", title_text);
  _title->set_theme_type_variation("MHeading");
  _title->set_autowrap_mode(engine::text::Autowrap::Word);
  _title->add_theme_color_override("font_color", ConfirmGuard::title_color(irreversible));

  auto* text = body.add_child<engine::Label>("Body", body_text);
  text->set_theme_type_variation("MLabel");
  text->set_autowrap_mode(engine::text::Autowrap::Word);

  if (irreversible) {
    auto* hint = body.add_child<engine::Label>("Hint", ConfirmGuard::hint(confirm_name));
    hint->set_theme_type_variation("MSection");
    hint->set_autowrap_mode(engine::text::Autowrap::Word);
    _field = body.add_child<engine::LineEdit>("Name");
    _field->set_custom_minimum_size({0, float(T::TOUCH_MIN)});
    _field->set_context_menu_enabled(false);
  }

  auto* row = body.add_child<engine::HBoxContainer>("Buttons");
  row->add_theme_constant_override("separation", T::SPACE_2);
  row->set_alignment(engine::BoxAlignment::End);
  _cancel = row->add_child<MButton>(ConfirmGuard::CANCEL_TEXT, MButton::Variant::SECONDARY, MButton::Height::MD);
  _cancel->set_name("Cancel");
  _action = row->add_child<MButton>(action_text, ConfirmGuard::danger_action(destructive, irreversible)
                                                     ? MButton::Variant::DANGER
                                                     : MButton::Variant::PRIMARY,
                                    MButton::Height::MD);
  _action->set_name("Action");
  // The name field starts empty, so an irreversible action starts locked.
  _action->set_disabled(irreversible);
  // The button shares the dismissal path, so every way into _on_dismiss gives the same cancelled
  // signal.
  _cancel->pressed.connect(this, [this] { _on_dismiss(); });
  _action->pressed.connect(this, [this] { _act(); });
  if (_field)
    _field->text_changed.connect(this, [this](const std::string& t) {
      // Checked on each edit in both directions: changing a name that matched locks the button
      // again.
      _action->set_disabled(!ConfirmGuard::unlocked(t, confirm_name));
    });
}

void MConfirm::_act() {
  if (is_closing()) return;
  // The typed name is checked again here, so the answer does not rest on the button's disabled
  // state; with no field to read, an irreversible action is refused.
  if (irreversible && (!_field || !ConfirmGuard::unlocked(_field->get_text(), confirm_name))) return;
  // A listener may free the dialog while the signal is being sent, so the reference is tested
  // before close() touches it.
  engine::Ref<MConfirm> self(this);
  confirmed.emit();
  if (self) close();
}

void MConfirm::_on_dismiss() {
  // Once closing has begun, a further dismissal sends nothing.
  if (is_closing()) return;
  engine::Ref<MConfirm> self(this);
  cancelled.emit();
  if (self) close();
}

}  // namespace client
