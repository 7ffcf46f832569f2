/*
 * Shows the friends model as widgets and turns taps into model steps and link calls. The fixed
 * widgets are built on the first entry to the tree, while _redraw throws the list area away,
 * rebuilds it from the model and ends in _layout. Friend signals come back the same way: the model
 * takes them first, then _redraw or just the message line follows. _layout places what depends on
 * width and segment, and hands over to _redraw when the width class has flipped. Timers carry a
 * model token, so a stale wait can be told from the current one.
 */
#include "client/ui/mobile/screens/social/amigos/friends_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/social/amigos/party_card.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "client/ui/mobile/screens/social/social_views.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using M = FriendsScreenModel;
namespace sv = social_views;

FriendsScreen::FriendsScreen(std::unique_ptr<FriendsLink> link) : _link(std::move(link)) { set_name("FriendsScreen"); }

FriendsScreen::~FriendsScreen() = default;

// Two flags split the work: _built guards widgets made once for the screen's life, _started guards
// the link, which is started again on a return to the tree after _exit_tree stopped it.
void FriendsScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (!_built) {
    _built = true;
    set_title(M::TITLE);
    _columns = content().add_child<engine::HBoxContainer>("Columns");
    _columns->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    _columns->add_theme_constant_override("separation", T::SPACE_3);
    _main = _columns->add_child<engine::VBoxContainer>("Main");
    _main->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _main->add_theme_constant_override("separation", T::SPACE_2);
    _segments = _main->add_child<MTabs>(MTabs::Kind::SEGMENTED);
    _segments->set_name("Segments");
    // The tab index is looked up in the same list that filled the tabs, so _wide must match what
    // is shown. Narrow index 2 is the group; going there from the friends changes visibility
    // alone, so _layout is enough. Entering or leaving the requests swaps the list's content and
    // needs _redraw.
    _segments->changed.connect(this, [this](int i) {
      const auto segs = _model.segments(_wide);
      if (i < 0 || size_t(i) >= segs.size()) return;
      if (_model.choose_segment(segs[size_t(i)].id, _wide))
        _redraw();
      else
        _layout();
    });
    _add_row = _main->add_child<engine::HBoxContainer>("AddRow");
    _add_row->add_theme_constant_override("separation", T::SPACE_2);
    _field = _add_row->add_child<MField>();
    _field->set_name("AddField");
    _field->set_placeholder(M::ADD_PLACEHOLDER);
    _field->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _add = _add_row->add_child<MButton>(M::ADD_TEXT, MButton::Variant::PRIMARY);
    _add->set_name("Add");
    // Follows the typing between redraws; _redraw sets the button again because the model's
    // readiness counts too.
    _field->text_changed.connect(this, [this](const std::string& t) { _add->set_disabled(!_model.add_enabled(t)); });
    _field->text_submitted.connect(this, [this](const std::string&) { _add_friend(); });
    _add->pressed.connect(this, [this] { _add_friend(); });
    _message = sv::label(*_main, "Message", "", "MLabel");
    _message->set_autowrap_mode(engine::text::Autowrap::Word);
    _busy = sv::label(*_main, "Busy", M::BUSY_LINE, "MLabel");
    _busy->add_theme_color_override("font_color", T::TEXT_300);
    _area = _main->add_child<engine::VBoxContainer>("ListArea");
    _area->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    // The card has no message line or dialog of its own here: through these calls it uses the
    // screen's, so its errors replace the friends' messages in one place.
    PartyCard::Host host;
    host.danger = [this](const std::string& t) {
      _model.set_message(t, M::Tone::Danger);
      _show_message();
    };
    host.clear_message = [this] {
      _model.clear_message();
      _show_message();
    };
    host.confirm = [this](const PartyCardModel::Confirm& c, std::function<void()> yes) {
      _confirm({c.title, c.body, c.action}, std::move(yes));
    };
    host.relayout = [this] { _layout(); };
    // The card borrows the link that the screen owns, and gets null in a preview.
    _party = _main->add_child<PartyCard>(_link.get(), std::move(host));
    _party->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  }
  if (_link && !_started) {
    _started = true;
    // The own name goes in before any list is drawn or name added, since the model refuses to add
    // the player by comparing with it.
    _model.set_me(_link->me());
    _party->set_me(_link->me());
    FriendsEvents ev;
    ev.changed = [this](const engine::Dict& l) { on_changed(l); };
    ev.error = [this](const std::string& r) { on_error(r); };
    ev.requests_changed = [this] { on_requests_changed(); };
    ev.request_result = [this](bool ok, const std::string& r) { on_request_result(ok, r); };
    ev.respond_result = [this](const std::string& id, bool ok, const std::string& r) { on_respond_result(id, ok, r); };
    ev.party_changed = [this](const engine::Dict& p) { _party->redraw(p); };
    ev.party_member_hp = [this](const std::string& u, int hp, int max) { _party->member_hp(u, hp, max); };
    ev.party_error = [this](const std::string& r) {
      _model.set_message(r, M::Tone::Danger);
      _show_message();
    };
    // The handlers are in place before the cached lists are read, and those give the first picture
    // until the presenter reports something newer.
    _link->start(std::move(ev));
    _model.take_cached(_link->list(), _link->requests());
    _party->redraw(_link->party());
  } else if (!_link) {
    // A preview has no party to ask for, so the card is drawn from an empty record.
    _party->redraw(engine::Dict::object());
  }
  _redraw();
}

// The handlers capture this screen, so the link is stopped before it leaves the tree. Clearing
// _started lets the next _enter_tree start it again and read the cached lists anew.
void FriendsScreen::_exit_tree() {
  if (_link && _started) {
    _link->stop();
    _started = false;
  }
  MScreen::_exit_tree();
}

void FriendsScreen::_resized() {
  MScreen::_resized();
  // A resize can come before _enter_tree has made the widgets that _layout moves.
  if (_built) _layout();
}

void FriendsScreen::open_with(const engine::Dict&) { _refresh(); }

// The model opens the refresh before the link is asked, so an answer that came at once would close
// it properly instead of being overwritten by begin_refresh. The timer is not cancelled on an
// answer: guard_expired ignores a token that is no longer current, and the redraw then shows the
// same state.
void FriendsScreen::_refresh() {
  const uint64_t token = _model.begin_refresh();
  _redraw();
  wait_seconds(this, M::TIMEOUT_S, [this, token] {
    _model.guard_expired(token);
    _redraw();
  });
  if (_link) _link->refresh();
}

void FriendsScreen::on_changed(const engine::Dict& friends) {
  _model.on_changed(friends);
  _redraw();
}

void FriendsScreen::on_error(const std::string& reason) {
  _model.on_error(reason);
  _redraw();
}

void FriendsScreen::on_requests_changed() {
  // The signal carries no data, so the list is fetched from the link; a preview keeps the requests
  // it has.
  if (_link) _model.on_requests_changed(_link->requests());
  _redraw();
}

void FriendsScreen::on_request_result(bool ok, const std::string& reason) {
  _model.on_request_result(ok, reason);
  // The outcome of an add changes no list here, so the rows are left standing and just the message
  // is updated.
  _show_message();
}

void FriendsScreen::on_respond_result(const std::string& id, bool ok, const std::string& reason) {
  // An answer that has timed out, or whose request has gone, is no longer busy; its late result is
  // dropped without rebuilding the rows.
  if (!_model.busy(id)) return;
  _model.on_respond_result(id, ok, reason);
  _redraw();
}

// Reached from the button and from the field's submit. A refused name, such as the player's own,
// stays in the field for correction, and _redraw shows the model's reason; an accepted one empties
// the field.
void FriendsScreen::_add_friend() {
  if (auto name = _model.add(_field->text())) {
    if (_link) _link->add(*name);
    _field->set_text("");
    _add->set_disabled(true);
  }
  _redraw();
}

// The model marks the request busy before anything is sent, so a second tap returns early. The
// link answers by the sender's user name while the timer and the model go by request id. The token
// keeps this timer from ending a later answer to the same request.
void FriendsScreen::_answer(const std::string& id, bool accept) {
  auto a = _model.answer(id, accept);
  if (!a) return;
  if (_link) _link->respond(a->from, a->accept);
  const uint64_t token = a->token;
  wait_seconds(this, M::REQ_TIMEOUT_S, [this, id, token] {
    if (_model.answer_expired(id, token)) _redraw();
  });
  _redraw();
}

void FriendsScreen::_whisper(const std::string& user) {
  if (_link) _link->whisper(user);
  // The screen closes even without a link, so a preview behaves alike.
  close();
}

// The action is kept in the dialog's handler and runs on confirmation; dismissing the dialog sends
// nothing.
void FriendsScreen::_confirm(const M::Confirm& c, std::function<void()> on_yes) {
  auto dialog = MConfirm::make(c.title, c.body, c.action, true);
  dialog->confirmed.connect(this, [on_yes = std::move(on_yes)] { on_yes(); });
  add_child(std::move(dialog));
}

// The indices handled below are the positions in the model's sheet_items: 0 whisper, 1 invite, 2
// remove. Reordering that list without this handler would send the wrong command. The record is
// captured by value because the rows may be rebuilt while the sheet is open.
void FriendsScreen::_open_sheet(const engine::Dict& f) {
  auto sheet = SocialActionSheet::make(M::display_name(f), M::sheet_items(f));
  const std::string user = engine::get_str(f, "username");
  sheet->picked.connect(this, [this, user, f](int i) {
    // Whisper tabs go by the shown name, as the lines to and from her do.
    if (i == 0) _whisper(engine::get_str(f, "charName").empty() ? user : engine::get_str(f, "charName"));
    if (i == 1) {
      _model.clear_message();
      _show_message();
      if (_link) _link->invite_party(user);
    }
    // Nothing is removed locally: after the confirmation the link is asked, and the row goes when
    // a new list arrives through on_changed.
    if (i == 2) _confirm(M::remove_confirm(f), [this, user] {
        _model.clear_message();
        _show_message();
        if (_link) _link->remove(user);
      });
  });
  add_child(std::move(sheet));
}

void FriendsScreen::_request_rows(engine::VBoxContainer& into) {
  // Read once, so the rows of one drawing are judged against the same moment.
  const double now = engine::clock().unix_time();
  for (const engine::Dict& r : _model.requests()) {
    const M::RequestRow rr = _model.request_row(r, now);
    auto* row = into.add_child<MRow>();
    row->set_name("Request_" + rr.id);
    row->set_kind(MRow::Kind::ROW_2);
    row->set_show_icon(false);
    row->set_title(rr.title);
    row->set_subtitle(rr.subtitle);
    auto buttons = std::make_unique<engine::HBoxContainer>("Answer");
    buttons->add_theme_constant_override("separation", T::SPACE_1);
    auto* decline = buttons->add_child<MButton>(M::DECLINE, MButton::Variant::SECONDARY, MButton::Height::SM);
    decline->set_name("Decline");
    decline->set_disabled(!rr.decline_enabled);
    auto* accept = buttons->add_child<MButton>(rr.accept_text, MButton::Variant::PRIMARY, MButton::Height::SM);
    accept->set_name("Accept");
    accept->set_disabled(!rr.accept_enabled);
    // The handlers need their own copy of the id, as the row's data ends with this loop step.
    const std::string id = rr.id;
    decline->pressed.connect(this, [this, id] { _answer(id, false); });
    accept->pressed.connect(this, [this, id] { _answer(id, true); });
    // Noted before the box moves into the row; the pointers hold until the next _redraw.
    _accepts[id] = accept;
    _declines[id] = decline;
    row->set_right(std::move(buttons));
  }
}

// Rebuilds the list area from scratch. The lookup maps hold raw pointers into the old rows, so
// they are emptied before the rows are. _wide is stored before _layout runs at the end, which
// keeps the two from calling each other endlessly.
void FriendsScreen::_redraw() {
  if (!_built) return;
  _friend_rows.clear();
  _accepts.clear();
  _declines.clear();
  _invites.clear();
  sv::clear(*_area);
  _wide = is_wide();
  // The counter of the wide top bar, the context line of the narrow one.
  const bool counted = _model.ready() && _model.friend_count() > 0;
  set_context(counted && !_wide ? _model.online_context() : "");
  if (counted && _wide) {
    auto box = std::make_unique<engine::HBoxContainer>("Counter");
    box->add_theme_constant_override("separation", T::SPACE_1);
    sv::label(*box, "Total", std::to_string(_model.friend_count()), "MNum");
    sv::label(*box, "Mid", M::COUNTER_MID, "MLabel");
    sv::label(*box, "Online", std::to_string(_model.online_count()), "MNum");
    sv::label(*box, "Tail", "online", "MLabel");
    set_right(std::move(box));
  } else {
    // Takes away a counter left from an earlier wide drawing or a list that has since become
    // empty.
    set_right(nullptr);
  }

  auto state = [&](MState::Kind kind, std::string title, std::string text) {
    auto* s = _area->add_child<MState>();
    s->set_kind(kind);
    s->set_title(std::move(title));
    s->set_message(std::move(text));
    s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return s;
  };
  // Gives back the column inside the scroll area, ready for rows, so that long lists scroll while
  // the card fills the height.
  auto card = [&](const char* name) {
    auto* c = _area->add_child<engine::PanelContainer>(name);
    c->set_theme_type_variation("MCard");
    c->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return sv::scroll_column(*c, "Scroll");
  };
  // The model decides which single view applies; the group segment gets a friends view too, which
  // _layout then hides.
  switch (_model.area()) {
    case M::Area::Requests:
      if (_model.requests().empty())
        state(MState::Kind::EMPTY, M::NO_REQUESTS_TITLE, M::NO_REQUESTS_TEXT);
      else
        _request_rows(*card("Requests"));
      break;
    case M::Area::Error: {
      auto* s = state(MState::Kind::ERROR, M::ERROR_TITLE, _model.error_message());
      // Retry goes through _refresh, which clears the failure, so the error gives way to the
      // loading view at once.
      s->retry.connect(this, [this] { _refresh(); });
      break;
    }
    case M::Area::Loading: {
      auto* s = _area->add_child<MState>();
      s->set_kind(MState::Kind::LOADING);
      s->set_loading_what(M::LOAD_SUBJECT);
      s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
      break;
    }
    case M::Area::EmptyFriends:
      // Requests must stay answerable when there are no friends yet, so they stand above the empty
      // note. This card does not expand; the note takes the remaining height.
      if (!_model.requests().empty()) {
        auto* c = _area->add_child<engine::PanelContainer>("Requests");
        c->set_theme_type_variation("MCard");
        auto* col = c->add_child<engine::VBoxContainer>("Column");
        _request_rows(*col);
      }
      state(MState::Kind::EMPTY, M::NO_FRIENDS_TITLE, M::NO_FRIENDS_TEXT);
      break;
    case M::Area::List: {
      engine::VBoxContainer* col = card("Friends");
      // Requests share the friends' scroll column and come first, so they scroll away with the
      // list.
      _request_rows(*col);
      for (const engine::Dict& f : M::ordered(_model.friends())) {
        const M::FriendRow fr = M::friend_row(f);
        auto* row = col->add_child<MRow>();
        row->set_name("Friend_" + fr.username);
        row->set_kind(MRow::Kind::ROW_2);
        row->set_show_icon(false);
        row->set_title(fr.title);
        row->set_subtitle(fr.subtitle);
        if (!fr.online) row->set_title_color(T::TEXT_300);
        row->set_subtitle_state(fr.online ? MRow::SubState::SUCCESS : MRow::SubState::NONE);
        row->set_show_more(true);
        const std::string user = fr.username;
        // Offline friends get no invite button, matching the entry that their sheet shows
        // disabled.
        if (fr.online) {
          auto inv = std::make_unique<MButton>(_wide ? M::INVITE_WIDE : M::INVITE_NARROW, MButton::Variant::SECONDARY,
                                               MButton::Height::SM);
          inv->set_name("Invite");
          inv->set_tooltip_text(M::INVITE_WIDE);
          inv->pressed.connect(this, [this, user] {
            _model.clear_message();
            _show_message();
            if (_link) _link->invite_party(user);
          });
          // The raw pointer is taken before the move, after which inv is null.
          _invites[user] = inv.get();
          row->set_right(std::move(inv));
        }
        // Captures the whole record by value, since f refers to an element of the temporary sorted
        // list.
        row->more_pressed.connect(this, [this, f] { _open_sheet(f); });
        _friend_rows[user] = row;
      }
      break;
    }
  }
  // The typed text outlives a redraw while readiness may have changed: a name typed during loading
  // becomes sendable when the first list arrives.
  _add->set_disabled(!_model.add_enabled(_field->text()));
  _show_message();
  _layout();
}

// Writes the model's message to the label without touching the list; an empty text hides the line
// so it takes no room.
void FriendsScreen::_show_message() {
  const auto& m = _model.message();
  _message->set_text(m.text);
  _message->add_theme_color_override("font_color", m.tone == M::Tone::Danger    ? T::DANGER
                                                   : m.tone == M::Tone::Success ? T::SUCCESS
                                                                                : T::TEXT_300);
  _message->set_visible(!m.text.empty());
}

// Cheap enough to run on a resize, as it keeps the rows. A flipped width class does need new rows,
// because the invite text and the counter depend on it: _redraw stores the new width and calls
// back here, where the comparison now matches.
void FriendsScreen::_layout() {
  if (!_built) return;
  const bool wide = is_wide();
  if (wide != _wide) {
    _wide = wide;
    _redraw();
    return;
  }
  // Wide: the segments open the add row and the card stands beside the
  // column; narrow: the segments lead the column and the card ends it.
  if (wide) {
    // The parent checks skip widgets already in place, so repeated calls move nothing.
    if (_segments->get_parent() != _add_row) {
      _segments->reparent(_add_row);
      // The segments must lead the add row, ahead of the field and button already in it.
      _add_row->move_child(_segments, 0);
    }
    if (_party->get_parent() != _columns) _party->reparent(_columns);
    _party->set_custom_minimum_size({float(M::PARTY_W), 0});
  } else {
    if (_segments->get_parent() != _main) {
      _segments->reparent(_main);
      _main->move_child(_segments, 0);
    }
    if (_party->get_parent() != _main) _party->reparent(_main);
    _party->set_custom_minimum_size({0, 0});
  }
  // This call also moves the model off a segment the width does not offer, so it has to come
  // before the segment is read below. Example: the group is chosen when narrow and the screen
  // turns wide; the segment becomes friends and the list shows beside the card.
  if (_model.segments_dirty(wide)) {
    std::vector<engine::Dict> items;
    int active = 0;
    const auto segs = _model.segments(wide);
    for (size_t i = 0; i < segs.size(); ++i) {
      items.push_back({{"text", segs[i].label}});
      if (segs[i].id == _model.segment()) active = int(i);
    }
    _segments->set_items(items, active);
  }
  const bool group = _model.segment() == M::SEG_GROUP;
  _field->set_visible(!group);
  _add->set_visible(!group);
  _area->set_visible(!group);
  // When wide, the card stands beside whichever list is chosen; when narrow, it takes the list's
  // place.
  _party->set_visible(group || wide);
  // The busy line belongs to a refresh over a list already shown; a first load has its own view in
  // the list area.
  _busy->set_visible(_model.segment() == M::SEG_FRIENDS && _model.refreshing());
  _message->set_visible(!_model.message().text.empty());
}

// Finds friend rows, not request rows, and the pointer goes stale at the next _redraw.
MRow* FriendsScreen::friend_row(const std::string& username) const {
  auto it = _friend_rows.find(username);
  return it == _friend_rows.end() ? nullptr : it->second;
}

MButton* FriendsScreen::accept_button(const std::string& id) const {
  auto it = _accepts.find(id);
  return it == _accepts.end() ? nullptr : it->second;
}

MButton* FriendsScreen::decline_button(const std::string& id) const {
  auto it = _declines.find(id);
  return it == _declines.end() ? nullptr : it->second;
}

// Null for an offline friend too, whose row has no such button.
MButton* FriendsScreen::invite_button(const std::string& username) const {
  auto it = _invites.find(username);
  return it == _invites.end() ? nullptr : it->second;
}

}  // namespace client
