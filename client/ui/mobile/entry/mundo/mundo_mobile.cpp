/*
 * Shows the worlds as rows and lets the player pick one, enter it or log out. MundoModel holds the
 * state; taps and presenter signals are passed to it, and the screen then repaints through
 * refresh, or through _follow where the model may answer with a scene to go to. Two counters from
 * the model limit the work: rows_version tells when the rows must be built again, and revision
 * tells _process when a repaint is due. The constructor's model has no link; _ready replaces it
 * with a linked one and connects the signals before the first connect_step. In preview that never
 * happens, and sample data is forced in.
 */
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"

#include <algorithm>

#include "client/net/network_client.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/entry_kit.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using Shown = MundoModel::Shown;

// Gives the model the presenter, the network client and the settings store through one interface.
// It keeps references to the presenter and the screen, so both must outlive it.
class MundoMobile::PresenterLink : public MundoModel::Link {
 public:
  PresenterLink(EntryPresenter& p, MundoMobile& screen) : _p(p), _screen(screen) {}
  bool connected() const override { return _p.connected(); }
  void reconnect() override { _p.reconnect(); }
  void connect_worlds(std::function<void(bool)> done) override {
    // The callback holds a Ref to the screen and tests it when the answer comes. If the screen has
    // left the tree, done is not called at all, so the model must not count on an answer.
    _p.connect_worlds([self = engine::Ref<MundoMobile>(&_screen), done = std::move(done)](bool ok) {
      // The screen may have gone while the wait ran.
      if (self && self->is_inside_tree()) done(ok);
    });
  }
  void request_worlds() override { _p.request_worlds(); }
  void ping(const engine::Dict& world, std::function<void(int)> done) override {
    _p.ping_world_entry(world, &_screen, std::move(done));
  }
  void choose_world(const engine::Dict& world) override { _p.choose_world(world); }
  void confirm_world(const std::string& name) override { _p.confirm_world(name); }
  void logout() override { _p.logout(); }
  double rtt_ms() const override {
    const NetworkClient* net = engine::services::get<NetworkClient>();
    // -1 stands for no measured time when no network client is registered.
    return net ? net->rtt_ms : -1.0;
  }
  std::string saved_server() const override { return SettingsStore::get_string("ui", "server"); }
  void save_server(const std::string& id) override {
    SettingsStore::set_value("ui", "server", id);
    // Saved at once, so the choice does not depend on a later save.
    SettingsStore::save();
  }

 private:
  EntryPresenter& _p;
  MundoMobile& _screen;
};

MundoMobile::MundoMobile(EntryPresenter* presenter) : _presenter(presenter) {
  set_name("MundoMobile");
  _model = std::make_unique<MundoModel>(nullptr);
  _build();
}

MundoMobile::~MundoMobile() = default;

uint64_t MundoMobile::_now() const { return engine::clock().ticks_msec(); }

void MundoMobile::_build() {
  entry_kit::backdrop(*this);
  _card = safe().add_child<engine::PanelContainer>("Card");
  _card->set_theme_type_variation("MPanel");
  auto* col = _card->add_child<engine::VBoxContainer>("Column");
  col->add_theme_constant_override("separation", T::SPACE_2);

  auto* header = col->add_child<engine::HBoxContainer>("Header");
  header->add_theme_constant_override("separation", T::SPACE_3);
  header->add_child(entry_kit::label(MundoModel::TITLE, "MTitle", T::GOLD_500))
      ->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _account = header->add_child(entry_kit::label("", "MLabel", T::TEXT_200));
  _account->set_name("Account");
  _account->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _account->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _account->set_horizontal_alignment(engine::HAlignment::Right);
  // The account label takes the width the title leaves, so a long name is cut with an ellipsis and
  // does not widen the card.
  _account->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _account->set_clip_text(true);

  _list_area = col->add_child<engine::Control>("ListArea");
  _list_area->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _list_area->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* scroll = _list_area->add_child<engine::ScrollContainer>("List");
  // The list and the state panel both fill ListArea; refresh shows one of them at a time.
  scroll->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _list = scroll;
  _row_box = scroll->add_child<engine::VBoxContainer>("Rows");
  _row_box->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _row_box->add_theme_constant_override("separation", T::SPACE_1);
  _state = _list_area->add_child<MState>();
  _state->set_name("State");
  _state->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _state->set_kind(MState::Kind::LOADING);
  _state->set_loading_what(MundoModel::LOADING_WHAT);
  // Retry takes the same first step as opening the screen.
  _state->retry.connect(this, [this] {
    _model->connect_step();
    refresh();
  });

  _error = col->add_child(entry_kit::error_label());

  auto* footer = col->add_child<engine::HBoxContainer>("Footer");
  _logout = footer->add_child<MButton>(MundoModel::LOG_OUT);
  _logout->set_name("Logout");
  auto* push = footer->add_child<engine::Control>("Push");
  push->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  push->set_mouse_filter(engine::MouseFilter::Ignore);
  _primary = footer->add_child<MButton>(MundoModel::ENTER, MButton::Variant::PRIMARY, MButton::Height::LG);
  _primary->set_name("Primary");
  _primary->set_custom_minimum_size({160, 0});
  // Stays disabled until a refresh finds that the model allows entering.
  _primary->set_disabled(true);

  _logout->pressed.connect(this, [this] { _follow(_model->logout()); });
  _primary->pressed.connect(this, [this] {
    _model->enter(_now());
    refresh();
  });
}

void MundoMobile::_ready() {
  // Running this twice would connect the signals twice and start the connection again.
  if (_started) return;
  _started = true;
  if (!_presenter && !preview)
    if (UIRouter* r = engine::services::get<UIRouter>()) _presenter = r->entry.get();
  if (!_presenter || preview) {
    refresh();
    return;
  }
  // The model keeps the pointer it is given, so the link must exist first and stay alive as long
  // as the model uses it.
  _link = std::make_unique<PresenterLink>(*_presenter, *this);
  _model = std::make_unique<MundoModel>(_link.get());
  _presenter->start();
  _presenter->worlds_loaded.connect(this, [this](const engine::Dict& list) {
    _model->worlds_loaded(list, _now());
    refresh();
  });
  _presenter->world_chosen.connect(this, [this](bool ok, const std::string& reason, const std::string& id) {
    _follow(_model->world_chosen(ok, reason, id));
  });
  // No refresh here: if this changes what is shown, the model's revision moves and _process
  // repaints.
  _presenter->login_ok.connect(this, [this](const std::string&) { _model->login_ok(); });
  _presenter->login_failed.connect(this, [this](const std::string& reason) {
    // When the model returns true, the error stays up for LOGOUT_AFTER_S seconds and then the
    // player is logged out. The refresh after this block shows the error at once, without waiting
    // for the timer.
    if (_model->login_failed(reason) && get_tree())
      engine::WaitAny(this).timeout(MundoModel::LOGOUT_AFTER_S).then([this](const engine::WaitResult&) {
        // The player may have left the screen during the wait; without this test a late logout
        // would act on a screen no longer shown.
        if (is_inside_tree()) _follow(_model->logout());
      });
    refresh();
  });
  _presenter->connection_changed.connect(this, [this](bool online) {
    _model->connection_changed(online);
    refresh();
  });
  _account->set_text(engine::format(MundoModel::ACCOUNT, {_presenter->current_user()}));
  // Comes after the signals are connected, so an answer that arrives at once is still heard.
  _model->connect_step();
  refresh();
}

void MundoMobile::_process(double delta) {
  if (!_link) return;
  // The model moves on each frame, but widgets are touched only when its revision differs from the
  // one last painted.
  _model->frame(delta, _now());
  // The rows change only with the model.
  if (_model->revision() != _seen) refresh();
}

// Paints the model's new state first and changes scene last. Any other Go value leaves the player
// here.
void MundoMobile::_follow(MundoModel::Go go_to) {
  refresh();
  if (go_to == MundoModel::Go::HEROES) go(EntryPresenter::HEROES);
  if (go_to == MundoModel::Go::LOGIN) go(EntryPresenter::LOGIN);
}

// Replaces the whole set of rows, with empty labels that refresh fills in. _rows and _rights are
// cleared and filled together, so one index names the same world in both and in the model's list.
void MundoMobile::_rebuild_rows() {
  for (MRow* r : _rows) r->queue_free();
  _rows.clear();
  _rights.clear();
  for (size_t i = 0; i < _model->worlds().size(); ++i) {
    auto* row = _row_box->add_child<MRow>();
    row->set_name(engine::format("World%d", {int(i)}));
    row->set_kind(MRow::Kind::ROW_2);
    auto right = std::make_unique<engine::HBoxContainer>("Right");
    right->add_theme_constant_override("separation", T::SPACE_2);
    right->set_mouse_filter(engine::MouseFilter::Ignore);
    RowRight parts;
    auto* lock = right->add_child<engine::TextureRect>("Lock");
    parts.lock = lock;
    lock->set_texture(KitTextures::get(LOCK_ICON));
    lock->set_expand_mode(engine::ExpandMode::IgnoreSize);
    lock->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    lock->set_custom_minimum_size({16, 16});
    lock->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    // Each slot is the address of a pointer in parts, so one loop body makes both labels and
    // stores each in its own field. The fixed minimum of 64 and the right alignment keep short
    // numbers in line from row to row.
    for (engine::Label** slot : {&parts.ping, &parts.population}) {
      auto* l = right->add_child(entry_kit::label("", "MNum"));
      l->set_name(slot == &parts.ping ? "Ping" : "Population");
      l->set_custom_minimum_size({64, 0});
      l->set_horizontal_alignment(engine::HAlignment::Right);
      l->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
      *slot = l;
    }
    // The box changes owner here but does not move in memory, so the pointers kept in parts still
    // point at its children.
    row->set_right(std::move(right));
    // The index is captured by value and is good only for this set of rows; a new list brings new
    // rows with new handlers.
    row->pressed.connect(this, [this, i] {
      _model->select(int(i));
      refresh();
    });
    _rows.push_back(row);
    _rights.push_back(parts);
  }
  // Recorded once the rows stand, so refresh does not build them again until the model's version
  // changes.
  _built_version = _model->rows_version();
}

// Copies the whole model state to the widgets and may be called at any time, also with no link.
// Rows are rebuilt only when their version changed; otherwise the existing ones are updated in
// place.
void MundoMobile::refresh() {
  // Noted before painting, so a revision that moves later is still seen as new by _process.
  _seen = _model->revision();
  if (_built_version != _model->rows_version()) _rebuild_rows();
  const auto rows = _model->rows();
  // Both sizes are checked, so a model row without a widget is skipped and not read past the end
  // of _rows.
  for (size_t i = 0; i < rows.size() && i < _rows.size(); ++i) {
    const auto& r = rows[i];
    MRow* row = _rows[i];
    if (row->title_label().get_text() != r.title) row->set_title(r.title);
    if (row->subtitle_label().get_text() != r.subtitle) row->set_subtitle(r.subtitle);
    // Colours are set on each pass without a comparison, because a row that stays can change
    // colour while its text remains the same.
    row->subtitle_label().add_theme_color_override("font_color", r.subtitle_color);
    if (row->locked() != r.locked) row->set_locked(r.locked);
    if (row->selected() != r.selected) row->set_selected(r.selected);
    const RowRight& right = _rights[i];
    right.lock->set_visible(r.locked);
    right.ping->set_visible(r.ping_shown);
    if (right.ping->get_text() != r.ping) right.ping->set_text(r.ping);
    right.ping->add_theme_color_override("font_color", T::TEXT_300);
    right.population->set_visible(r.pop_shown);
    if (right.population->get_text() != r.population) right.population->set_text(r.population);
    right.population->add_theme_color_override("font_color", r.population_color);
  }
  const Shown shown = _model->shown();
  _list->set_visible(shown == Shown::LIST);
  _state->set_visible(shown != Shown::LIST);
  // LIST also falls through to ERROR here, but the kind is used only when the list is not shown.
  const MState::Kind kind = shown == Shown::LOADING ? MState::Kind::LOADING
                            : shown == Shown::EMPTY ? MState::Kind::EMPTY
                                                    : MState::Kind::ERROR;
  if (shown != Shown::LIST) {
    if (_state->kind() != kind) _state->set_kind(kind);
    if (_state->title_label().get_text() != _model->state_title()) _state->set_title(_model->state_title());
    if (_state->message_label().get_text() != _model->state_text()) _state->set_message(_model->state_text());
  }
  entry_kit::show_error(*_error, _model->error());
  if (_primary->get_text() != _model->primary_text()) _primary->set_text(_model->primary_text());
  _primary->set_disabled(!_model->primary_enabled());
}

// Centres the card across and gives it the full height. A safe area 100 units wider than
// CARD_MAX_W puts the card 50 units in; a narrower one gives it the whole width, starting at 0.
void MundoMobile::_on_fit() {
  const engine::Vector2 s = safe().get_size();
  const float w = std::min(MundoModel::CARD_MAX_W, s.x);
  _card->set_position({(s.x - w) / 2, 0});
  _card->set_size({w, s.y});
}

// Back asks before logging out. Once confirmed, it takes the same path as the logout button.
void MundoMobile::_on_back() {
  auto c = MConfirm::make(MundoModel::BACK_TITLE, MundoModel::BACK_TEXT, MundoModel::BACK_ACTION);
  c->set_name("LogoutConfirm");
  c->confirmed.connect(this, [this] { _follow(_model->logout()); });
  // Added to the root and not to the safe area, so the dialog has the whole screen to cover.
  root().add_child(std::move(c));
}

// Fills the screen with sample data by name, without a presenter. A name not listed here changes
// only the account line.
void MundoMobile::preview_state(const std::string& name) {
  preview = true;
  _account->set_text(engine::format(MundoModel::ACCOUNT, {"aventureira"}));
  // One world for each status: online, full and offline. The last has no entry in the pings below,
  // and the full one has -1.
  const engine::Dict list = engine::Dict::parse(R"([
    {"id":"aurora","name":"Aurora","region":"Brasil","status":"online","population":142,"max":500,"here":true},
    {"id":"brisa","name":"Brisa","region":"Brasil","status":"full","population":500,"max":500},
    {"id":"cinza","name":"Cinza","region":"Portugal","status":"offline","population":0,"max":300}])");
  // The "here" world's ping is the sample's, not the live connection's.
  const std::map<std::string, int> pings{{"aurora", 23}, {"brisa", -1}};
  // The list goes in first for these three names, so that force, further down, sets its state over
  // rows that already exist.
  if (name == "list" || name == "entering" || name == "error") _model->force_list(list, pings);
  if (name == "empty") _model->force_list(engine::Dict::array(), {});
  if (name == "loading") _model->force(Shown::LOADING, false, false, "");
  if (name == "entering") _model->force(Shown::LIST, true, false, "");
  if (name == "error") _model->force(Shown::LIST, false, false, MundoModel::FULL_TEXT);
  if (name == "offline") _model->force(Shown::ERROR, false, true, "");
  refresh();
}

}  // namespace client
