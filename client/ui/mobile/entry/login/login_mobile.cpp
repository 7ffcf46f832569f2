/*
 * Builds the mobile login form and keeps it in step with a LoginModel, which decides what may be
 * sent and shown. Taps, typed text and presenter signals go into the model, and _render then
 * copies the model's state to the widgets. The constructor makes a model with no link, so the
 * handlers have one to call before _ready swaps in a model that talks to the presenter. While
 * there is a link, _process polls the model with the clock, which is how a timeout reaches the
 * screen without any event. In preview the link stays null and preview_state forces sample states
 * instead.
 */
#include "client/ui/mobile/entry/login/login_mobile.h"

#include "client/entry/entry_neighbours.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/entry_kit.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/os/platform.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;
using Net = entry_kit::Net;

// Lets the model reach the presenter through the small Link interface. It holds a plain reference,
// so the presenter must outlive it.
class LoginMobile::PresenterLink : public LoginModel::Link {
 public:
  explicit PresenterLink(EntryPresenter& p) : _p(p) {}
  bool connected() const override { return _p.connected(); }
  void login(const std::string& user, const std::string& password) override { _p.login(user, password); }
  void reconnect() override { _p.reconnect(); }

 private:
  EntryPresenter& _p;
};

namespace {
// Null when no router is registered or the router has no entry presenter; _ready then leaves the
// screen without a link.
EntryPresenter* router_entry() {
  UIRouter* r = engine::services::get<UIRouter>();
  return r ? r->entry.get() : nullptr;
}
}  // namespace

LoginMobile::LoginMobile(EntryPresenter* presenter) : _presenter(presenter) {
  set_name("LoginMobile");
  // The handlers made in _build call _model, so a model with no link is in place before them.
  _model = std::make_unique<LoginModel>(nullptr);
  _build();
}

// Defined here because the unique_ptr to PresenterLink needs the complete class to delete it, and
// the header only declares that class.
LoginMobile::~LoginMobile() = default;

uint64_t LoginMobile::_now() const { return engine::clock().ticks_msec(); }

void LoginMobile::_build() {
  entry_kit::backdrop(*this);
  std::tie(_scroll, _centre) = entry_kit::scroll_in(*this);
  _groups = _centre->add_child<engine::BoxContainer>(false, "Groups");
  _groups->add_theme_constant_override("separation", T::SPACE_5);
  _groups->set_alignment(engine::BoxAlignment::Center);

  auto* brand = _groups->add_child<engine::VBoxContainer>("Brand");
  brand->set_alignment(engine::BoxAlignment::Center);
  brand->add_theme_constant_override("separation", T::SPACE_2);
  _crest = brand->add_child<engine::TextureRect>("Crest");
  _crest->set_texture(KitTextures::get(entry_kit::CREST));
  // With the texture's own size ignored, the 72 by 72 minimum below decides how large the crest
  // is.
  _crest->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _crest->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  // MEntryRoot sets the nearest filter on the root; the crest overrides it so that it scales
  // smoothly.
  _crest->set_texture_filter(engine::TextureFilter::Linear);
  _crest->set_custom_minimum_size({72, 72});
  _crest->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  auto* logo = brand->add_child(entry_kit::label(LoginModel::LOGO, "MLogo", T::GOLD_500));
  logo->set_horizontal_alignment(engine::HAlignment::Center);
  _status = brand->add_child(entry_kit::status_row());
  _status->set_alignment(engine::BoxAlignment::Center);
  _notice = brand->add_child(entry_kit::label("", "MLabel", T::GOLD_300));
  _notice->set_name("Notice");
  _notice->set_autowrap_mode(engine::text::Autowrap::Word);
  _notice->set_horizontal_alignment(engine::HAlignment::Center);
  _notice->set_custom_minimum_size({200, 0});
  _notice->set_visible(false);
  auto* new_here = brand->add_child<engine::HBoxContainer>("NewHere");
  new_here->set_custom_minimum_size({0, float(T::TOUCH_MIN)});
  new_here->set_alignment(engine::BoxAlignment::Center);
  new_here->add_theme_constant_override("separation", T::SPACE_1);
  auto* ask = new_here->add_child(entry_kit::label(LoginModel::NEW_HERE, "MLabel", T::TEXT_200));
  ask->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _create = new_here->add_child(entry_kit::link(LoginModel::CREATE_ACCOUNT));
  _create->set_v_size_flags(engine::SIZE_SHRINK_CENTER);

  auto* card = _groups->add_child<engine::PanelContainer>("Card");
  card->set_theme_type_variation("MPanel");
  card->set_custom_minimum_size({280, 0});
  auto* col = card->add_child<engine::VBoxContainer>("Column");
  col->add_theme_constant_override("separation", T::SPACE_3);
  col->add_child(entry_kit::label(LoginModel::TITLE, "MTitle", T::GOLD_500));
  _user = col->add_child<MField>();
  _user->set_name("User");
  _user->set_label_text(LoginModel::USER);
  _user->set_placeholder(LoginModel::USER_HINT);
  auto* pass_row = col->add_child<engine::HBoxContainer>("PasswordRow");
  pass_row->add_theme_constant_override("separation", T::SPACE_2);
  _pass = pass_row->add_child<MField>();
  _pass->set_name("Password");
  _pass->set_label_text(LoginModel::PASSWORD);
  _pass->set_placeholder(LoginModel::PASSWORD_HINT);
  _pass->set_secret(true);
  _pass->line_edit().set_virtual_keyboard_type(engine::KeyboardKind::Password);
  _pass->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _eye = pass_row->add_child(entry_kit::eye_button({_pass}));
  _eye->set_v_size_flags(engine::SIZE_SHRINK_END);
  _remember = col->add_child<MCheck>(LoginModel::REMEMBER);
  _remember->set_name("Remember");
  _error = col->add_child(entry_kit::error_label());
  _primary = col->add_child<MButton>(LoginModel::CONNECTING, MButton::Variant::PRIMARY, MButton::Height::LG);
  _primary->set_name("Primary");
  _retry = col->add_child<MButton>(LoginModel::RETRY, MButton::Variant::SECONDARY, MButton::Height::LG);
  _retry->set_name("Retry");
  _retry->set_visible(false);

  // A child of the safe area and not of the scrolled groups, so it keeps its corner while the form
  // scrolls.
  _version = safe().add_child(entry_kit::label("", "MMicro", T::TEXT_300));
  _version->set_name("Version");
  _version->set_mouse_filter(MouseFilter::Ignore);
  _version->set_anchors_and_offsets_preset(engine::LayoutPreset::BottomLeft);

  _primary->pressed.connect(this, [this] { _submit(); });
  _pass->text_submitted.connect(this, [this](const std::string&) { _submit(); });
  _user->text_submitted.connect(this, [this](const std::string&) { _pass->line_edit().grab_focus(); });
  _retry->pressed.connect(this, [this] {
    _model->retry(_now());
    _render();
  });
  _create->pressed.connect(this, [this] { go(EntryPresenter::REGISTER); });
  // Typing clears the mark on both fields but not the error text, so the reason can still be read
  // while it is being corrected.
  auto edited = [this](const std::string&) {
    _model->edited();
    _render();
  };
  _user->text_changed.connect(this, edited);
  _pass->text_changed.connect(this, edited);
}

void LoginMobile::_ready() {
  // A second _ready would connect the presenter's signals again and run each handler twice.
  if (_started) return;
  _started = true;
  if (!_presenter && !preview) _presenter = router_entry();
  if (_presenter && !preview) _link = std::make_unique<PresenterLink>(*_presenter);
  // The model keeps a raw pointer to the link, so the link is made first. This also drops whatever
  // state the constructor's model had.
  if (_link) _model = std::make_unique<LoginModel>(_link.get());
  if (!_link) {
    _render();
    return;
  }
  const EntryNeighbours& n = EntryNeighbours::get();
  _version->set_text(LoginModel::version_text(n.version_name(), n.version_code()));
  _presenter->start();
  // For a drop, the model ends the pending request and sets the error; the net state shown follows
  // at the next poll.
  _presenter->connection_changed.connect(this, [this](bool online) {
    _model->connection_changed(online);
    if (online) _focus_first();
    _render();
  });
  // The box is read when the login succeeds, so a change made while the request was running still
  // counts.
  _presenter->login_ok.connect(this, [this](const std::string& name) {
    EntryPresenter::remember_user(name, _remember->is_pressed());
    if (engine::SceneTree* t = get_tree()) t->change_scene(_presenter->after_login_scene());
  });
  _presenter->login_failed.connect(this, [this](const std::string& reason) {
    _model->login_failed(reason);
    _render();
  });
  // The saved name must be in the field before _focus_first runs, so that the focus goes to the
  // password.
  if (EntryPresenter::remember_flag()) {
    _remember->set_pressed_no_signal(true);
    _user->set_text(EntryPresenter::saved_user());
  }
  _model->set_notice(_presenter->take_notice());
  // Polling before the first paint lets a connection that is already up show as online at once,
  // not as connecting.
  _model->poll(_now());
  _render();
  // Covers a connection that was up before the screen opened; a later one gets its focus from the
  // connection_changed handler.
  if (_model->net() == Net::ONLINE) _focus_first();
}

void LoginMobile::_process(double) {
  if (_link) {
    _model->poll(_now());
    _render();
  }
  // Outside the link check, so it runs in preview too.
  entry_kit::lift(*_scroll, *this);
}

// The Submit result is not needed here: the model keeps the outcome as busy, error and mark, and
// _render shows those.
void LoginMobile::_submit() {
  _model->submit(_user->text(), _pass->text(), _now());
  _render();
}

// An empty user field gets the focus first; once it has text, the password does.
void LoginMobile::_focus_first() {
  (_user->text().empty() ? _user : _pass)->line_edit().grab_focus();
}

void LoginMobile::_render() {
  const LoginModel::View v = _model->view();
  // Polled every frame: the widgets change only with what they show.
  const Shown now{v.net, v.primary_text, v.primary_enabled, v.primary_shown, v.retry_shown,
                  _model->error(), _model->marked(), _model->notice_shown(), _model->notice()};
  // The primary text is compared as a pointer, which is enough because view() picks it from the
  // model's fixed constants. The other texts are strings and compare by content. Anything new that
  // _render paints must also join Shown, or a change in it alone would be skipped here.
  if (_shown && *_shown == now) return;
  _shown = now;
  entry_kit::set_status(*_status, v.net, true);
  if (_primary->get_text() != v.primary_text) _primary->set_text(v.primary_text);
  _primary->set_disabled(!v.primary_enabled);
  _primary->set_visible(v.primary_shown);
  _retry->set_visible(v.retry_shown);
  entry_kit::show_error(*_error, _model->error());
  // Both fields are marked together, since the model does not say which one was wrong. The empty
  // name takes the variation off again.
  const char* mark = _model->marked() ? "MFieldError" : "";
  _user->line_edit().set_theme_type_variation(mark);
  _pass->line_edit().set_theme_type_variation(mark);
  if (_notice->get_text() != _model->notice()) _notice->set_text(_model->notice());
  _notice->set_visible(_model->notice_shown());
}

// Picks the layout from the safe area. At 560 wide the groups stand side by side and the crest
// shows at any height; at 559 they stack, and the crest shows from a height of 480 but not at 479.
void LoginMobile::_on_fit() {
  const engine::Vector2 s = safe().get_size();
  const bool side = LoginModel::side_by_side(s.x);
  _groups->set_vertical(!side);
  _crest->set_visible(LoginModel::crest_shown(side, s.y));
  // At least as large as the safe area, so a short form is centred in it and a taller one can
  // scroll.
  _centre->set_custom_minimum_size(s);
}

// Null until _on_back has run.
MConfirm* LoginMobile::quit_confirm() const { return _quit_confirm.get(); }

void LoginMobile::_on_back() {
  auto c = MConfirm::make(LoginModel::QUIT_TITLE, LoginModel::QUIT_TEXT, LoginModel::QUIT_ACTION);
  c->set_name("QuitConfirm");
  c->confirmed.connect(this, [] { engine::platform().request_quit(0); });
  _quit_confirm = root().add_child(std::move(c));
}

// Any name not listed below gives the plain online state with the sample user filled in.
void LoginMobile::preview_state(const std::string& name) {
  preview = true;
  _user->set_text(SAMPLE_USER);
  Net net = Net::ONLINE;
  bool busy = false, stalled = false, marked = false;
  std::string error;
  _model->set_notice("");
  if (name == "connecting") {
    net = Net::CONNECTING;
    _user->set_text("");
  } else if (name == "offline") {
    net = Net::OFFLINE;
  } else if (name == "loading") {
    _pass->set_text("segredo123");
    busy = true;
  } else if (name == "stalled") {
    _pass->set_text("segredo123");
    busy = stalled = true;
    error = LoginModel::NO_REPLY;
  } else if (name == "error") {
    _pass->set_text("x");
    error = LoginModel::WRONG_LOGIN;
    marked = true;
  } else if (name == "notice") {
    _model->set_notice(LoginModel::KICKED);
  }
  // Forced after the texts are set, so the mark asked for stands even if setting a text counts as
  // an edit, which would clear it.
  _model->force(net, busy, stalled, error, marked);
  _remember->set_pressed_no_signal(name != "connecting");
  _version->set_text(LoginModel::version_text(SAMPLE_VERSION, SAMPLE_CODE));
  _render();
}

}  // namespace client
