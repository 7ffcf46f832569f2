/*
 * Shows the account's heroes as cards beside a detail panel, and sends the choice, deletion or way
 * back to the presenter. The presenter's signals and the player's presses both change _model
 * first; _refresh then copies the model's state into the widgets. Cards and figure are costlier,
 * so _draw_cards and _fill_detail run only when the list, the selection or the item definitions
 * change. The constructor builds all widgets, and _ready connects them to the presenter. In
 * preview mode the screen stays unconnected and sends nothing.
 */
#include "client/ui/mobile/entry/herois/herois_mobile.h"

#include <algorithm>

#include "client/hud/loading/connection_lost.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_registry.h"
#include "client/net/network_client.h"
#include "client/session/game_session.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/entry_kit.h"
#include "client/ui/mobile/entry/herois/hero_stage.h"
#include "client/ui/mobile/entry/herois/world_preload.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/format.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/text/text_layout.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using Shown = HeroListModel::Shown;

namespace {

// An empty control that takes up the free space along one axis and pushes what follows it to the
// end. It ignores the pointer, so it blocks no touches.
engine::Control* spacer(engine::Control& parent, bool wide) {
  auto* push = parent.add_child<engine::Control>("Push");
  push->set_mouse_filter(engine::MouseFilter::Ignore);
  if (wide)
    push->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  else
    push->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  return push;
}

// For texts of unknown length, such as names: they end in an ellipsis instead of running over
// their neighbours. Returns the label so that the call can wrap add_child.
engine::Label* cut(engine::Label* l) {
  l->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  l->set_clip_text(true);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

}  // namespace

MHeroCard::MHeroCard() {
  set_name("HeroCard");
  set_theme_type_variation("MCard");
  set_custom_minimum_size({0, MIN_H});
  // Passing, so a finger dragged over the cards scrolls the list.
  set_mouse_filter(engine::MouseFilter::Pass);
  auto* row = add_child<engine::HBoxContainer>("Row");
  row->add_theme_constant_override("separation", T::SPACE_2);
  // The row and what it holds ignore the pointer, so a press on the portrait or the texts reaches
  // the card. Only the delete button takes its own presses.
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* frame = row->add_child<engine::PanelContainer>("PortraitFrame");
  frame->set_theme_type_variation("MSlotFilled");
  frame->set_custom_minimum_size({float(T::TOUCH_MIN), float(T::TOUCH_MIN)});
  frame->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  frame->set_mouse_filter(engine::MouseFilter::Ignore);
  _portrait = frame->add_child<MPortrait>();
  // Four units less than the frame's minimum side, which leaves the frame visible around the
  // picture.
  _portrait->set_portrait_size(T::TOUCH_MIN - 4);
  _portrait->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* text = row->add_child<engine::VBoxContainer>("Text");
  text->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  text->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  text->set_mouse_filter(engine::MouseFilter::Ignore);
  text->add_theme_constant_override("separation", 0);
  _name = cut(text->add_child(entry_kit::label("", "MHeading")));
  _name->set_name("Name");
  _line = cut(text->add_child(entry_kit::label("", "MLabel", T::TEXT_300)));
  _line->set_name("Line");
  _delete = row->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  _delete->set_name("Delete");
  _delete->set_button_icon(KitTextures::get(HeroListModel::MORE_ICON));
  _delete->set_icon_alignment(engine::HAlignment::Center);
  _delete->set_tooltip_text(HeroListModel::DELETE_TIP);
  _delete->set_custom_minimum_size({float(T::BTN_SM), float(T::BTN_SM)});
  _delete->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  // A card does not know its place in the list. It only emits, and the screen attaches the index
  // when it connects.
  _delete->pressed.connect(this, [this] { delete_pressed.emit(); });
}

void MHeroCard::fill(const engine::Dict& hero) {
  _name->set_text(HeroListModel::name_of(hero));
  _line->set_text(HeroListModel::card_line(hero));
  _portrait->set_character(hero, LPCEquipmentVisuals::items_of_char(hero));
}

void MHeroCard::set_selected(bool on) {
  _selected = on;
  set_theme_type_variation(on ? "MCardSelected" : "MCard");
}

void MHeroCard::_gui_input(engine::InputEvent& e) {
  // A finger arrives as itself and as the mouse SDL makes of it: the mouse
  // release alone chooses, once.
  if (e.type != engine::InputType::MouseButton || e.button != engine::MOUSE_LEFT) return;
  // The press is accepted too, though only the release chooses.
  accept_event();
  if (!e.pressed) chosen.emit();
}

// The presenter may be null here; _ready then looks for one in the router.
HeroisMobile::HeroisMobile(EntryPresenter* presenter) : _presenter(presenter) {
  set_name("HeroisMobile");
  _build();
}

HeroisMobile::~HeroisMobile() = default;

void HeroisMobile::_build() {
  entry_kit::backdrop(*this);
  auto* col = safe().add_child<engine::VBoxContainer>("Column");
  col->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  col->add_theme_constant_override("separation", T::SPACE_3);

  auto* header = col->add_child<engine::HBoxContainer>("Header");
  header->add_theme_constant_override("separation", T::SPACE_3);
  _title = header->add_child(entry_kit::label(HeroListModel::TITLE, "MTitle", T::GOLD_500));
  _title->set_name("Title");
  _title->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _welcome = cut(header->add_child(entry_kit::label("", "MLabel", T::TEXT_200)));
  _welcome->set_name("Welcome");
  _welcome->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _welcome->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _exit = header->add_child<MButton>(HeroListModel::EXIT_LOGOUT);
  _exit->set_name("Exit");
  _exit->pressed.connect(this, [this] { _on_back(); });

  auto* body = col->add_child<engine::HBoxContainer>("Body");
  body->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  body->add_theme_constant_override("separation", T::SPACE_4);

  auto* left = body->add_child<engine::VBoxContainer>("Left");
  left->add_theme_constant_override("separation", T::SPACE_2);
  _left = left;
  auto* scroll = left->add_child<engine::ScrollContainer>("Cards");
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _card_box = scroll->add_child<engine::VBoxContainer>("CardBox");
  _card_box->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _card_box->add_theme_constant_override("separation", 8);
  _new = left->add_child<MButton>(HeroListModel::NEW_HERO);
  _new->set_name("NewHero");
  _new->add_theme_color_override("font_color", T::GOLD_500);
  _new->pressed.connect(this, [this] { _create(); });

  auto* detail = body->add_child<engine::PanelContainer>("Detail");
  detail->set_theme_type_variation("MPanel");
  detail->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _detail = detail;
  // A plain control does not arrange its children, so the detail row and the state panel can both
  // fill the same rectangle. _refresh shows one of them at a time.
  auto* layer = detail->add_child<engine::Control>("Layer");
  layer->set_mouse_filter(engine::MouseFilter::Ignore);
  _detail_row = layer->add_child<engine::HBoxContainer>("Row");
  _detail_row->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _detail_row->add_theme_constant_override("separation", T::SPACE_3);
  _stage = _detail_row->add_child<MHeroStage>();
  _stage->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _stage->set_stretch_ratio(1.1f);
  auto* info = _detail_row->add_child<engine::VBoxContainer>("Info");
  info->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  info->add_theme_constant_override("separation", T::SPACE_2);
  _name = cut(info->add_child(entry_kit::label("", "MDisplay")));
  _name->set_name("Name");
  _info = info->add_child(entry_kit::label("", "MLabel", T::TEXT_200));
  _info->set_name("InfoLine");
  _info->set_autowrap_mode(engine::text::Autowrap::Word);
  _level = info->add_child(entry_kit::label("", "MLabel", T::TEXT_300));
  _level->set_name("Level");
  _message = info->add_child(entry_kit::label("", "MLabel", T::DANGER));
  _message->set_name("Message");
  _message->set_autowrap_mode(engine::text::Autowrap::Word);
  // Keeps "JOGAR" at the bottom of the column, however many lines the texts above it take.
  spacer(*info, false);
  _play = info->add_child<MButton>(HeroListModel::PLAY, MButton::Variant::PRIMARY, MButton::Height::LG);
  _play->set_name("Play");
  _play->pressed.connect(this, [this] { _play_pressed(); });

  _state = layer->add_child<MState>();
  _state->set_name("State");
  _state->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _state->set_loading_what(HeroListModel::LOADING_WHAT);
  _state->set_action_text(HeroListModel::EMPTY_ACTION);
  _state->hide();
  _state->retry.connect(this, [this] {
    if (!preview) _wait_for_list();
  });
  _state->action_pressed.connect(this, [this] { _create(); });
  // Has to come last: _refresh writes to the widgets built above without checking their pointers.
  _refresh();
}

bool HeroisMobile::_uses_world_select() const {
  // Without a presenter to ask, a world name set from outside decides which exit the header
  // offers.
  if (preview || !_presenter) return !world_name.empty();
  return _presenter->uses_world_select();
}

void HeroisMobile::_ready() {
  // A second _ready must not subscribe again or add another overlay.
  if (_started) return;
  _started = true;
  if (!_presenter && !preview)
    if (UIRouter* r = engine::services::get<UIRouter>()) _presenter = r->entry.get();
  // A preview stops here and so gets no preloading, no overlay and no subscriptions; its list has
  // to come through show_characters.
  if (preview || !_presenter) {
    _refresh();
    return;
  }
  // Item looks from the shipped showcase while the server has sent none.
  LPCEquipmentVisuals::ensure_definitions();
  if (engine::SceneTree* t = get_tree()) {
    // Starts while the player is still choosing, so part of the world's loading can be done before
    // "JOGAR" is pressed.
    _preload = std::make_unique<WorldPreload>(
        EntryPresenter::WORLD,
        WorldPreload::for_scene(t->scene_registry(), EntryPresenter::WORLD, WorldPreload::world_image_folders()));
    _preload->start();
    _preload->follow(*t);
  }
  {
    auto overlay = std::make_unique<ConnectionLost>(engine::services::get<NetworkClient>());
    // Set before the overlay joins the tree, so it already holds when the overlay starts.
    overlay->in_game = false;
    add_child(std::move(overlay));
  }
  _presenter->start();
  _subscribed = true;
  // The presenter is held elsewhere and can outlive this screen. Each connection is therefore kept
  // in _links, and _exit_tree cuts them.
  _links.push_back(_presenter->characters_loaded.connect(this, [this](const engine::Dict& list) {
    show_characters(list);
  }));
  _links.push_back(_presenter->selected.connect(this, [this](const engine::Dict& rec) { _on_selected(rec); }));
  _links.push_back(_presenter->select_failed.connect(this, [this](const std::string& reason) {
    // An empty reason stays empty and is not translated, so the model ends the entering without a
    // message.
    _model.select_failed(reason.empty() ? std::string() : EntryPresenter::friendly(reason));
    _refresh();
  }));
  // After a success the model still counts the deletion as pending, so "JOGAR" stays disabled
  // until the new list arrives.
  _links.push_back(_presenter->deleted.connect(this, [this](bool ok) {
    _model.deleted(ok);
    _refresh();
  }));
  // Portraits and figure depend on the item definitions, so both are drawn again when these
  // arrive. While loading or in error there is nothing to renew; an empty list passes through
  // without drawing anything.
  _links.push_back(_presenter->item_definitions_loaded.connect(this, [this] {
    if (_model.shown() == Shown::LOADING || _model.shown() == Shown::ERROR) return;
    _draw_cards();
    _fill_detail();
  }));
  _links.push_back(_presenter->connection_changed.connect(this, [this](bool online) {
    if (online) return;
    _model.connection_lost();
    _refresh();
  }));
  user_name = _presenter->current_user();
  world_name = _presenter->uses_world_select() ? _presenter->world_name() : std::string();
  // Read after subscribing, so a list that arrived before this screen opened is shown as well.
  const engine::Dict cached = _presenter->characters();
  // An empty list is ambiguous. If characters_received is set, the account has no heroes and the
  // empty state appears at once; otherwise the answer is still due and the screen waits for it.
  if ((!cached.is_array() || cached.empty()) && !_presenter->characters_received)
    _wait_for_list();
  else
    show_characters(cached);
}

void HeroisMobile::_exit_tree() {
  // Cut before the base class runs, so no late signal reaches a screen that has left the tree.
  for (engine::Connection& c : _links) c.disconnect();
  _links.clear();
  if (_preload) _preload->discard();
  MEntryRoot::_exit_tree();
}

void HeroisMobile::_wait_for_list() {
  set_loading();
  engine::wait_seconds(this, HeroListModel::LOADING_WAIT_S, [this] {
    // A list or an error that came during the wait has already changed the state and is left
    // alone. Otherwise whatever the presenter holds is shown, and an empty result ends the loading
    // with the empty state.
    if (_model.shown() == Shown::LOADING && _presenter) show_characters(_presenter->characters());
  });
}

void HeroisMobile::set_loading() {
  _model.set_loading();
  // Removes the cards, because in the loading state _draw_cards stops after clearing them.
  _draw_cards();
  _refresh();
}

// Leaves the cards alone: those already drawn stay visible beside the error.
void HeroisMobile::set_error(const std::string& text) {
  _model.set_error(text);
  _refresh();
}

// The order matters. The model first settles the selection, then the cards are made, and only then
// can select mark one and fill the detail. The last _refresh is for an empty list, where select is
// not called.
void HeroisMobile::show_characters(const engine::Dict& list) {
  _model.show_characters(list);
  _draw_cards();
  if (_model.selected() >= 0) select(_model.selected());
  _refresh();
}

void HeroisMobile::_draw_cards() {
  // The cards are freed later by the queue, but leave _cards at once, so select cannot touch an
  // old one.
  for (MHeroCard* c : _cards) c->queue_free();
  _cards.clear();
  if (_model.shown() == Shown::LOADING) return;
  const engine::Dict& list = _model.list();
  for (size_t i = 0; i < list.size(); ++i) {
    auto* card = _card_box->add_child<MHeroCard>();
    card->set_name(engine::format("Hero%d", {int(i)}));
    card->fill(list[i]);
    card->set_selected(int(i) == _model.selected());
    // The index is captured by value and stays right because show_characters rebuilds the cards
    // with every new list.
    card->chosen.connect(this, [this, i] { select(int(i)); });
    card->delete_pressed.connect(this, [this, i] { _ask_delete(int(i)); });
    _cards.push_back(card);
  }
}

void HeroisMobile::select(int index) {
  // A refused choice, such as another hero while entering, leaves cards and detail as they are.
  if (!_model.select(index)) return;
  for (size_t i = 0; i < _cards.size(); ++i) _cards[i]->set_selected(int(i) == index);
  _fill_detail();
  _refresh();
}

// Also builds the figure on the stage anew, so it is kept out of _refresh, which runs far more
// often.
void HeroisMobile::_fill_detail() {
  const int i = _model.selected();
  if (i < 0 || i >= _model.size()) return;
  const engine::Dict& hero = _model.list()[size_t(i)];
  _name->set_text(HeroListModel::name_of(hero));
  _info->set_text(HeroListModel::info_line(hero));
  _level->set_text(HeroListModel::level_line(hero));
  const engine::Dict items = LPCEquipmentVisuals::items_of_char(hero);
  // Held in locals so that the raw pointers passed to show_hero stay valid during the call. The
  // defaults match those of info_line and store, so the figure, the text and the world agree.
  const auto race = LPCRegistry::get_race(engine::get_str(hero, "race", "Human"));
  const auto klass = LPCRegistry::get_lpc_class(engine::get_str(hero, "class", "Warrior"));
  _stage->show_hero(race.get(), klass.get(), engine::get_str(hero, "sex", "male"), HeroListModel::look_of(hero),
                    LPCEquipmentVisuals::from_items(items), LPCEquipmentVisuals::levels_from_items(items));
}

// Derives everything from the model and keeps nothing of its own, so it can be called after any
// change, and more than once.
void HeroisMobile::_refresh() {
  const Shown shown = _model.shown();
  const bool list = shown == Shown::LIST;
  _detail_row->set_visible(list);
  _state->set_visible(!list);
  if (!list) {
    const MState::Kind kind = shown == Shown::LOADING ? MState::Kind::LOADING
                              : shown == Shown::EMPTY ? MState::Kind::EMPTY
                                                      : MState::Kind::ERROR;
    // Kind, title and message are set only when they differ, so repeated calls do not rebuild the
    // state panel.
    if (_state->kind() != kind) _state->set_kind(kind);
    if (_state->title_label().get_text() != _model.state_title()) _state->set_title(_model.state_title());
    if (_state->message_label().get_text() != _model.state_text()) _state->set_message(_model.state_text());
  }
  // The new-hero button sits in this column and disappears with it when the list is empty; the
  // state panel's own button then leads to creation.
  _left->set_visible(shown != Shown::EMPTY);
  _new->set_visible(shown != Shown::LOADING);
  _message->set_text(_model.message());
  _message->set_visible(!_model.message().empty());
  _play->set_text(_model.play_text());
  _play->set_disabled(!_model.play_enabled());
  _welcome->set_text(HeroListModel::welcome(user_name, world_name));
  _exit->set_text(HeroListModel::exit_text(_uses_world_select()));
}

void HeroisMobile::_on_fit() {
  const float w = safe().get_size().x;
  // The card column takes 40% of the width within limits: 400 units would give 160 and become 220,
  // 800 give 320, and 1200 would give 480 and become 400.
  _left->set_custom_minimum_size({std::clamp(0.4f * w, 220.0f, 400.0f), 0});
  _title->set_visible(HeroListModel::title_shown(w, user_name));
}

void HeroisMobile::_play_pressed() {
  // enter() agrees only once until a failure, so a double tap sends a single request.
  if (!_model.enter()) return;
  // Before the request, so the button already reads "Entrando…" and is disabled when the answer
  // comes. A preview goes this far but sends nothing.
  _refresh();
  if (!preview && _presenter) _presenter->select_character(_model.selected());
}

void HeroisMobile::_on_selected(const engine::Dict& record) {
  // Comes before the scene change, because the world reads the chosen hero from the session.
  if (auto* session = engine::services::get<GameSession>()) HeroListModel::store(record, *session);
  engine::SceneTree* t = get_tree();
  if (!t) return;
  // The preloader makes the change itself and can use what it has loaded; without one the scene
  // changes directly.
  if (_preload)
    _preload->enter(*t);
  else
    t->change_scene(EntryPresenter::WORLD);
}

MConfirm* HeroisMobile::confirm() const { return _confirm.get(); }

void HeroisMobile::_ask_delete(int index) {
  // While a confirm is open, a second one is not added.
  if (!_model.may_delete() || _confirm || index < 0 || index >= _model.size()) return;
  const std::string name = HeroListModel::name_of(_model.list()[size_t(index)]);
  auto c = MConfirm::make(engine::format(HeroListModel::DELETE_TITLE, {name}), HeroListModel::DELETE_TEXT,
                          HeroListModel::DELETE_ACTION, true, name);
  c->set_name("DeleteConfirm");
  // Index and name are both captured, as the list can change while the dialog is open;
  // begin_delete compares the two again.
  c->confirmed.connect(this, [this, index, name] {
    if (preview || !_presenter) return;
    const int seq = _model.begin_delete(index, name);
    _refresh();
    // On 0 nothing is sent. The _refresh above has already shown the model's message if the list
    // had changed.
    if (seq == 0) return;
    // Sent after the model has noted the deletion, so even an immediate answer finds it pending.
    _presenter->delete_character(index);
    // The timer is not cancelled when an answer comes. It carries its number, and the model
    // ignores it if that deletion is over or a newer one is running.
    engine::wait_seconds(this, HeroListModel::DELETE_WAIT_S, [this, seq] {
      _model.delete_timed_out(seq);
      _refresh();
    });
  });
  // Added to the root as its last child, so it is drawn over the whole screen and not just the
  // column.
  _confirm = engine::Ref<MConfirm>(root().add_child(std::move(c)));
}

void HeroisMobile::_create() {
  if (!preview) go(EntryPresenter::CREATE);
}

void HeroisMobile::_on_back() {
  // Once entering has begun, the way back is closed until select_failed reopens it.
  if (preview || _model.entering()) return;
  if (_uses_world_select()) {
    go(EntryPresenter::WORLDS);
    return;
  }
  // Leaving for the login screen ends the session first; going back to the worlds keeps the player
  // logged in.
  if (_presenter) _presenter->logout();
  go(EntryPresenter::LOGIN);
}

}  // namespace client
