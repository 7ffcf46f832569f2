/*
 * Builds the touch sheet of another player and carries events between an InspectLink and
 * InspectScreenModel. A name comes in through open_with; _request resets the model, asks the link
 * and starts a timeout; the answer returns through on_received, and _draw rebuilds the body from
 * the state the model is in. The model decides which answers and timeouts count, while the screen
 * tracks what depends on the tree and the width: _in_tree, _started and _stacked. The link is
 * started on entering the tree, before a request goes out, and stopped on leaving it.
 */
#include "client/ui/mobile/screens/social/inspecionar/inspect_screen.h"

#include "client/hud/item_icons.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/social/social_views.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;
using M = InspectScreenModel;
namespace sv = social_views;

InspectScreen::InspectScreen(std::unique_ptr<InspectLink> link) : _link(std::move(link)) { set_name("InspectScreen"); }

InspectScreen::~InspectScreen() = default;

// The body is made once and reused when the screen enters the tree again, but the link is started
// anew each time because _exit_tree stops it. It starts before _request so that its callback is in
// place when the answer comes.
void InspectScreen::_enter_tree() {
  MScreen::_enter_tree();
  _in_tree = true;
  set_title(M::TITLE);
  if (!_body) {
    _body = content().add_child<engine::HBoxContainer>("Body");
    _body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    _body->add_theme_constant_override("separation", T::SPACE_3);
  }
  if (_link && !_started) {
    _started = true;
    _link->start([this](const engine::Dict& sheet) { on_received(sheet); });
  }
  // True when open_with already left a name, so that request starts now. Without a name the
  // loading view is drawn and stays until open_with brings one.
  if (_model.enter())
    _request();
  else
    _draw();
}

// _in_tree goes false first: an answer or timeout arriving after this may still change the model,
// but _draw then does nothing.
void InspectScreen::_exit_tree() {
  _in_tree = false;
  if (_link && _started) {
    _link->stop();
    _started = false;
  }
  MScreen::_exit_tree();
}

// Redraws only when the width crosses the one-column limit, since _draw rebuilds the whole body:
// from 600 to 580 nothing happens, from 580 to 540 the two columns become one. The loading and
// error views have a single layout and need no rebuild.
void InspectScreen::_resized() {
  MScreen::_resized();
  if (_in_tree && _model.state() == M::State::Sheet && M::narrow(get_size().x) != _stacked) _draw();
}

void InspectScreen::open_with(const engine::Dict& args) {
  const bool now = _model.open_with(args, _in_tree);
  set_context(_model.context());
  if (now) _request();
}

// The model is reset before the link is asked, so an answer delivered during the call is not wiped
// by the reset. Waits of earlier requests are not cancelled here: if a second player is opened
// while the wait of token 1 still runs, the model holds token 2 and ignores the first.
void InspectScreen::_request() {
  const uint64_t token = _model.request();
  if (_link) _link->request(_model.username());
  wait_seconds(this, M::TIMEOUT_S, [this, token] {
    _model.timer_expired(token);
    _draw();
  });
  _draw();
}

void InspectScreen::on_received(const engine::Dict& sheet) {
  if (!_model.received(sheet)) return;
  _draw();
}

void InspectScreen::_act(const M::ActionCell& cell) {
  const std::string user = _model.username();
  if (!_link) return;
  switch (cell.action) {
    case M::Action::Whisper:
      _link->whisper(user);
      break;
    case M::Action::InviteParty:
      _link->invite_party(user);
      break;
    case M::Action::Trade:
      _link->trade(user);
      break;
    case M::Action::AddFriend:
      _link->add_friend(user);
      break;
    case M::Action::InviteGuild:
      _link->invite_guild(user);
      break;
    // The name is captured by value, so the report goes to the player shown when the dialog
    // opened, even if open_with changes the name meanwhile. The dialog is a child of the screen
    // and not of _body, so a redraw does not remove it.
    case M::Action::Report: {
      const M::Confirm c = _model.report_confirm();
      auto dialog = MConfirm::make(c.title, c.body, c.action, true);
      dialog->confirmed.connect(this, [this, user] {
        if (_link) _link->report(user, InspectPresenter::REPORT_REASON);
      });
      add_child(std::move(dialog));
      break;
    }
  }
  if (cell.closes) close();
}

// _actions and _state hold raw pointers to widgets inside _body, so they are emptied together with
// it. state_view() is therefore null while a sheet is shown.
void InspectScreen::_draw() {
  if (!_in_tree || !_body) return;
  sv::clear(*_body);
  _actions.clear();
  _state = nullptr;
  set_context(_model.context());
  if (_model.state() != M::State::Sheet) {
    _state = _body->add_child<MState>();
    _state->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    if (_model.state() == M::State::Error) {
      _state->set_kind(MState::Kind::ERROR);
      _state->set_title(M::ERROR_TITLE);
      _state->set_message(M::ERROR_TEXT);
      _state->set_action_text(M::RETRY);
      _state->retry.connect(this, [this] { _request(); });
    } else {
      _state->set_kind(MState::Kind::LOADING);
      _state->set_loading_what(M::LOAD_SUBJECT);
    }
    return;
  }
  const engine::Dict& sheet = _model.sheet();
  // Remembers the layout being drawn, for _resized to compare with the next width. A width of 0
  // does not count as narrow and gives two columns.
  _stacked = M::narrow(get_size().x);
  engine::VBoxContainer* left = sv::scroll_column(*_body, "Left");
  left->add_theme_constant_override("separation", T::SPACE_2);
  if (engine::Control* scroller = left->get_parent_control()) {
    // Stacked, this column expands over the whole width; otherwise it keeps LEFT_W (300) without
    // expanding, leaving the rest to the equipment.
    scroller->set_custom_minimum_size({_stacked ? 0.0f : float(M::LEFT_W), 0});
    scroller->set_h_size_flags(_stacked ? engine::SIZE_EXPAND_FILL : engine::SIZE_FILL);
  }
  // Header: portrait, name and the level line.
  auto* head = left->add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_2);
  auto* portrait = head->add_child<MPortrait>();
  portrait->set_portrait_size(M::PORTRAIT);
  portrait->set_mark_text(M::mark(sheet));
  portrait->set_character({{"race", engine::get_str(sheet, "race", "Human")},
                           {"class", engine::get_str(sheet, "class", "Warrior")},
                           {"sex", engine::get_str(sheet, "sex", "male")},
                           {"appearance", engine::get_str(sheet, "appearance")}},
                          engine::get_array(sheet, "equippedItems"));
  auto* lines = head->add_child<engine::VBoxContainer>("Lines");
  lines->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* name = sv::label(*lines, "Name", M::shown_name(sheet), "MHeading");
  name->set_clip_text(true);
  name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  // The tiny minimum, with clipping and the ellipsis, lets a long name be cut to the space beside
  // the portrait instead of widening the column.
  name->set_custom_minimum_size({1, 0});
  auto* sub = sv::label(*lines, "Sub", M::subtitle(sheet), "MLabel");
  sub->set_autowrap_mode(engine::text::Autowrap::Word);
  sub->add_theme_color_override("font_color", T::TEXT_200);
  // Actions, two to a row.
  auto* grid = left->add_child<engine::GridContainer>("Actions");
  grid->set_columns(2);
  grid->add_theme_constant_override("h_separation", T::SPACE_2);
  grid->add_theme_constant_override("v_separation", T::SPACE_2);
  // Five cells, or six with the guild invitation, which is left out without a link. Either way
  // there are three rows, with the report in the last one.
  for (const M::ActionCell& cell : M::actions(_link && _link->can_invite_guild())) {
    auto* b = grid->add_child<MButton>(cell.text, cell.danger ? MButton::Variant::DANGER : MButton::Variant::SECONDARY,
                                       MButton::Height::SM);
    b->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    // The cell is captured by value because the list it comes from lives only as long as this
    // loop.
    b->pressed.connect(this, [this, cell] { _act(cell); });
    _actions.push_back(b);
  }
  // Attributes.
  sv::label(*left, "AttributesHead", M::ATTRIBUTES, "MSection");
  auto* cards = left->add_child<engine::GridContainer>("Attributes");
  cards->set_columns(2);
  cards->add_theme_constant_override("h_separation", T::SPACE_2);
  cards->add_theme_constant_override("v_separation", T::SPACE_2);
  for (const M::Card& c : M::cards(sheet)) {
    auto* card = cards->add_child<engine::PanelContainer>("Card");
    card->set_theme_type_variation("MCard");
    card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    auto* col = card->add_child<engine::VBoxContainer>("Column");
    sv::label(*col, "Caption", c.caption, "MMicro")->add_theme_color_override("font_color", T::TEXT_300);
    sv::label(*col, "Value", std::to_string(c.value), "MNum");
  }
  // Equipment: under the rest when stacked, else its own column.
  engine::VBoxContainer* equip = _stacked ? left : sv::scroll_column(*_body, "Equipment");
  sv::label(*equip, "EquipmentHead", M::EQUIPMENT, "MSection");
  int skipped = 0;
  const auto items = M::items(sheet, &skipped);
  // Warned once, since each redraw of the same sheet counts the same entries again.
  if (skipped > 0) engine::log_warning_once("inspect.items", "[InspectScreen] equipment entries that are not records skipped");
  if (items.empty()) {
    auto* s = equip->add_child<MState>();
    s->set_kind(MState::Kind::EMPTY);
    s->set_title(M::NOTHING);
  }
  for (const M::ItemRow& it : items) {
    auto* row = equip->add_child<MRow>();
    row->set_kind(MRow::Kind::ROW_2);
    if (auto icon = item_icons::for_item(it.record)) {
      row->set_show_icon(true);
      row->set_icon(std::move(icon));
    }
    row->set_title(it.title);
    row->set_subtitle(it.subtitle);
    row->set_title_color(rarity_color(it.tier));
    row->set_mouse_filter(engine::MouseFilter::Ignore);
  }
}

// Matches the exact shown text among the buttons of the last draw; null in the loading and error
// views, which have none.
MButton* InspectScreen::action(const std::string& text) const {
  for (MButton* b : _actions)
    if (b->get_text() == text) return b;
  return nullptr;
}

}  // namespace client
