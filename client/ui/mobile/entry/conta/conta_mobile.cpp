/*
 * Runs the touch layout of account creation: it builds the form, passes input to a RegisterModel
 * and draws the model's view. The constructor builds the widgets with a model that has no link;
 * _ready() finds a presenter and swaps in a model linked to it, unless in preview. Typing,
 * ticking, submitting and presenter signals change the model and then call _render(), and a linked
 * screen also polls it with the clock every frame. _render() compares with the last drawn state,
 * so frequent calls cost little. Card width and grid columns follow the safe area in _on_fit().
 */
#include "client/ui/mobile/entry/conta/conta_mobile.h"

#include <algorithm>

#include "client/entry/entry_neighbours.h"
#include "client/session/entry_messages.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/entry_kit.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using Field = RegisterModel::Field;

// Adapts the presenter to the interface the model calls, so the model needs no knowledge of
// EntryPresenter. It holds a reference, so the presenter has to outlive it.
class ContaMobile::PresenterLink : public RegisterModel::Link {
 public:
  explicit PresenterLink(EntryPresenter& p) : _p(p) {}
  bool connected() const override { return _p.connected(); }
  void register_account(const std::string& u, const std::string& e, const std::string& p,
                        const std::string& c) override {
    _p.register_account(u, e, p, c);
  }
  void reconnect() override { _p.reconnect(); }

 private:
  EntryPresenter& _p;
};

ContaMobile::ContaMobile(EntryPresenter* presenter) : _presenter(presenter) {
  set_name("ContaMobile");
  // A model without a link, so the signal handlers and _render() have one to work on before
  // _ready() and in previews. The handlers read _model when they run, so they follow a later
  // replacement.
  _model = std::make_unique<RegisterModel>(nullptr);
  _build();
}

ContaMobile::~ContaMobile() = default;

uint64_t ContaMobile::_now() const { return engine::clock().ticks_msec(); }

void ContaMobile::_build() {
  entry_kit::backdrop(*this);
  std::tie(_scroll, _centre) = entry_kit::scroll_in(*this);
  _card = _centre->add_child<engine::PanelContainer>("Card");
  _card->set_theme_type_variation("MPanel");
  auto* col = _card->add_child<engine::VBoxContainer>("Column");
  col->add_theme_constant_override("separation", T::SPACE_3);

  auto* header = col->add_child<engine::HBoxContainer>("Header");
  header->add_theme_constant_override("separation", T::SPACE_2);
  _back = header->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  _back->set_name("Back");
  _back->set_button_icon(KitTextures::get(entry_kit::BACK));
  _back->set_icon_alignment(engine::HAlignment::Center);
  _back->set_tooltip_text(RegisterModel::BACK_TIP);
  auto* title = header->add_child(entry_kit::label(RegisterModel::TITLE, "MTitle", T::GOLD_500));
  title->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  title->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _status = header->add_child(entry_kit::status_row());
  _status->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  entry_kit::set_status(*_status, entry_kit::Net::CONNECTING, false);

  _grid = col->add_child<engine::GridContainer>("Grid");
  _grid->set_columns(2);
  _grid->add_theme_constant_override("h_separation", T::SPACE_3);
  _grid->add_theme_constant_override("v_separation", T::SPACE_2);
  // The loop index doubles as the Field value, so labels, hints, _fields and the model's errors
  // have to share one order.
  for (int i = 0; i < 4; ++i) {
    auto f = std::make_unique<MField>();
    f->set_label_text(RegisterModel::LABELS[i]);
    f->set_placeholder(RegisterModel::HINTS[i]);
    f->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    if (i >= Field::PASSWORD) {
      f->set_secret(true);
      f->line_edit().set_virtual_keyboard_type(engine::KeyboardKind::Password);
    }
    if (i == Field::EMAIL) f->line_edit().set_virtual_keyboard_type(engine::KeyboardKind::Email);
    f->set_name(std::string("Field") + char('0' + i));
    // The password shares its grid cell with the eye button, which keeps the grid at four cells:
    // two rows of two, or one column of four.
    if (i == Field::PASSWORD) {
      auto* cell = _grid->add_child<engine::HBoxContainer>("PasswordCell");
      cell->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      cell->add_theme_constant_override("separation", T::SPACE_2);
      _fields[i] = cell->add_child(std::move(f));
      auto* eye_col = cell->add_child<engine::VBoxContainer>("EyeColumn");
      eye_col->add_theme_constant_override("separation", 0);
      _eye_gap = eye_col->add_child<engine::Control>("Gap");
      _eye_gap->set_mouse_filter(engine::MouseFilter::Ignore);
    } else {
      _fields[i] = _grid->add_child(std::move(f));
    }
  }
  // Made after the loop because it needs both secret fields, and the confirmation doesn't exist
  // yet when the password cell is built. Going through the gap's parent puts it below the gap.
  _eye = _eye_gap->get_parent()->add_child(entry_kit::eye_button({_fields[Field::PASSWORD], _fields[Field::CONFIRM]}));

  _terms_error = col->add_child(entry_kit::error_label());
  _terms_error->set_name("TermsError");
  _error = col->add_child(entry_kit::error_label());

  auto* footer = col->add_child<engine::HBoxContainer>("Footer");
  footer->add_theme_constant_override("separation", T::SPACE_1);
  _terms = footer->add_child<MCheck>(RegisterModel::ACCEPT);
  _terms->set_name("Terms");
  _terms->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _terms_link = footer->add_child(entry_kit::link(RegisterModel::TERMS));
  _terms_link->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  auto* push = footer->add_child<engine::Control>("Push");
  push->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  push->set_mouse_filter(engine::MouseFilter::Ignore);
  _primary = footer->add_child<MButton>(RegisterModel::CREATE, MButton::Variant::PRIMARY, MButton::Height::LG);
  _primary->set_name("Primary");
  _primary->set_custom_minimum_size({160, 0});

  _back->pressed.connect(this, [this] { _on_back(); });
  // The same button retries the connection while the model is stalled and submits otherwise; the
  // check is made at press time.
  _primary->pressed.connect(this, [this] {
    if (_model->stalled()) {
      _model->reconnect();
      _render();
    } else {
      _submit();
    }
  });
  _terms_link->pressed.connect(this, [] { EntryNeighbours::get().open_url(entry_messages::TERMS_URL); });
  _terms->toggled.connect(this, [this](bool) { _changed(); });
  for (int i = 0; i < 4; ++i) {
    _fields[i]->text_changed.connect(this, [this](const std::string&) { _changed(); });
    _fields[i]->text_submitted.connect(this, [this, i](const std::string&) {
      Field next;
      // `next` is read only when there is a following field; Enter in the last one submits.
      if (RegisterModel::next_field(Field(i), &next))
        _fields[next]->line_edit().grab_focus();
      else
        _submit();
    });
  }
}

void ContaMobile::_ready() {
  // A second _ready() would swap the model and connect the presenter's signals twice.
  if (_started) return;
  _started = true;
  if (!_presenter && !preview)
    if (UIRouter* r = engine::services::get<UIRouter>()) _presenter = r->entry.get();
  if (_presenter && !preview) _link = std::make_unique<PresenterLink>(*_presenter);
  // Preview or no presenter: the screen is drawn but stays unlinked, and _process() then skips
  // polling.
  if (!_link) {
    _render();
    return;
  }
  _model = std::make_unique<RegisterModel>(_link.get());
  _presenter->start();
  _presenter->register_ok.connect(this, [this](const std::string&) {
    if (engine::SceneTree* t = get_tree()) t->change_scene(_presenter->after_login_scene());
  });
  _presenter->register_failed.connect(this, [this](const std::string& reason) {
    _model->register_failed(reason);
    _render();
  });
  _presenter->connection_changed.connect(this, [this](bool online) {
    _model->connection_changed(online);
    _render();
  });
  _model->poll(_now());
  _render();
  _fields[Field::USER]->line_edit().grab_focus();
}

void ContaMobile::_process(double) {
  if (_link) {
    _model->poll(_now());
    _render();
  }
  entry_kit::lift(*_scroll, *this);
}

// Positional: the order has to match the members of RegisterModel::Form, with the terms tick last.
RegisterModel::Form ContaMobile::_form() const {
  return {_fields[0]->text(), _fields[1]->text(), _fields[2]->text(), _fields[3]->text(), _terms->is_pressed()};
}

void ContaMobile::_submit() {
  _model->submit(_form(), _now());
  _render();
}

void ContaMobile::_changed() {
  _model->changed(_form());
  _render();
}

void ContaMobile::_render() {
  const RegisterModel::View v = _model->view();
  // Polled every frame: the widgets change only with what they show.
  const Shown now{v.net, v.primary_text, v.primary_enabled, v.back_enabled, _model->field_errors(),
                  _model->terms_error(), _model->error()};
  // _shown is empty at first, so the first call draws. Anything new that this method displays has
  // to go into Shown as well, or a change to it alone is skipped here.
  if (_shown && *_shown == now) return;
  _shown = now;
  entry_kit::set_status(*_status, v.net, false);
  if (_primary->get_text() != v.primary_text) _primary->set_text(v.primary_text);
  _primary->set_disabled(!v.primary_enabled);
  _back->set_disabled(!v.back_enabled);
  for (int i = 0; i < 4; ++i)
    if (_fields[i]->error_text() != _model->field_errors()[i]) _fields[i]->set_error_text(_model->field_errors()[i]);
  entry_kit::show_error(*_terms_error, _model->terms_error() ? RegisterModel::TERMS_NEEDED : "");
  entry_kit::show_error(*_error, _model->error());
}

void ContaMobile::_on_fit() {
  const engine::Vector2 s = safe().get_size();
  const float w = std::min(RegisterModel::CARD_MAX_W, s.x);
  _card->set_custom_minimum_size({w, 0});
  // The column count follows the card's width, not the screen's: at exactly TWO_COL_MIN there are
  // two columns, below it one.
  _grid->set_columns(w >= RegisterModel::TWO_COL_MIN ? 2 : 1);
  // At least as large as the safe area, so a short card sits centred and a taller one scrolls.
  _centre->set_custom_minimum_size(s);
  const float label_h = _fields[Field::PASSWORD]->label().get_combined_minimum_size().y;
  // Pushes the eye button down by the height of the field's label plus SPACE_1, level with the
  // input.
  _eye_gap->set_custom_minimum_size({0, label_h + float(T::SPACE_1)});
}

void ContaMobile::_on_back() {
  // Asks the model again, because the button's disabled state is only as recent as the last
  // render.
  if (!_model->back_allowed()) return;
  go(EntryPresenter::LOGIN);
}

void ContaMobile::preview_state(const std::string& name) {
  // _ready() reads this flag, so it has to be set before then to keep the presenter out.
  preview = true;
  using Net = entry_kit::Net;
  if (name != "connecting") {
    _fields[Field::USER]->set_text("aventureira");
    _fields[Field::EMAIL]->set_text("aventureira@exemplo.com");
  }
  Net net = Net::ONLINE;
  if (name == "connecting") {
    net = Net::CONNECTING;
  } else if (name == "invalid") {
    _fields[Field::PASSWORD]->set_text("12345");
    _model->force(net, false, false, "");
    // The confirmation is empty and the terms are unticked, so the errors shown come from the
    // model's own checks instead of a forced text.
    _model->submit(_form(), 0);
    _render();
    return;
  } else if (name == "loading" || name == "stalled" || name == "error") {
    _fields[Field::PASSWORD]->set_text("segredo123");
    _fields[Field::CONFIRM]->set_text("segredo123");
    // Ticks without the toggled signal, so _changed() doesn't run halfway through the setup.
    _terms->set_pressed_no_signal(true);
  }
  const bool busy = name == "loading" || name == "stalled";
  const bool stalled = name == "stalled";
  _model->force(net, busy, stalled,
                stalled ? RegisterModel::NO_REPLY : name == "error" ? RegisterModel::TAKEN : "");
  _render();
}

}  // namespace client
