/*
 * Turns the model's decisions into widgets and sends the player's taps to the mail link. Each
 * input follows one path: a handler changes the model, calls the link where the game must know,
 * and ends in _draw_all(), which empties _body and builds it anew from the model. Changes from the
 * link arrive through _changed(), which copies both lists into the model first. Delayed work
 * carries a token from the model, so a timer whose moment has passed changes no state. The widget
 * pointers kept for lookup belong to the latest drawing and are reset with it.
 */
#include "client/ui/mobile/screens/social/correio/mail_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/social/social_views.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using M = MailScreenModel;
namespace sv = social_views;

namespace {

// Record ids are kept as strings on the screen, while the link takes numbers. stoll throws on text
// without leading digits and on a value too large for its type, and both cases end as 0 with a
// warning. The warning key contains the id, so two different bad ids are reported separately.
int64_t id_num(const std::string& id) {
  try {
    return std::stoll(id);
  } catch (...) {
    engine::log_warning_once("mail.id." + id, "[MailScreen] an id that is no number: " + id);
    return 0;
  }
}

}  // namespace

// Preview mode is read from the member, not from the parameter, which has already been moved from
// when the body runs.
MailScreen::MailScreen(std::unique_ptr<MailLink> link) : _link(std::move(link)) {
  set_name("MailScreen");
  _preview = !_link;
}

MailScreen::~MailScreen() = default;

// The screen can enter the tree more than once. _body is made on the first entry and kept, while
// the link is started again on each entry that follows an exit, because _exit_tree() clears
// _started. body() dereferences _body, so it needs a first entry before it is called.
void MailScreen::_enter_tree() {
  MScreen::_enter_tree();
  _in_tree = true;
  set_title(M::TITLE);
  if (!_body) {
    _body = content().add_child<engine::VBoxContainer>("Body");
    _body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    _body->add_theme_constant_override("separation", T::SPACE_2);
  }
  if (_link && !_started) {
    _started = true;
    // The order matters: the lists the link already holds are taken first, then enter() arms the
    // load guard, and only then is a refresh asked for. A change that arrives during refresh()
    // passes through on_changed(), which clears the guard, so the timer below finds its token
    // outdated. Arming after the refresh would leave a guard that such an answer had not cleared.
    _link->start([this] { _changed(); });
    _model.set_lists(_link->mails(), _link->notifs());
    const uint64_t guard = _model.enter(_link->loaded());
    _link->refresh();
    // A guard of 0 means the presenter had already loaded, so there is no wait to limit.
    if (guard)
      wait_seconds(this, M::LOAD_TIMEOUT_S, [this, guard] {
        _model.guard_expired(guard);
        _draw_all();
      });
  }
  _draw_all();
}

// Clearing _in_tree makes later calls of _draw_all() return at once, so a timer that fires after
// the exit builds no widgets. Clearing _started lets the next entry start the link again.
void MailScreen::_exit_tree() {
  _in_tree = false;
  if (_link && _started) {
    _link->stop();
    _started = false;
  }
  MScreen::_exit_tree();
}

// Only the width decides the layout, so a change of height alone does not rebuild the content.
// _drawn_w starts at -1, which no real width equals.
void MailScreen::_resized() {
  MScreen::_resized();
  if (_in_tree && get_size().x != _drawn_w) _draw_all();
}

// May be called before the screen is in the tree: the model keeps the segment, _draw_all() returns
// early, and _enter_tree() draws it later.
void MailScreen::open_with(const engine::Dict& args) {
  _model.open_with(args);
  _draw_all();
}

// Follows the same steps as real data but arms no timer, so with loaded false the screen stays in
// its loading state. The on_changed() call also clears an error left from before.
void MailScreen::set_fake(const engine::Dict& mails, const engine::Dict& notifs, bool loaded) {
  _model.set_lists(mails, notifs);
  _model.enter(loaded);
  if (loaded) _model.on_changed();
  _draw_all();
}

// The lists go in before on_changed(), and the drawing comes last, so the new drawing sees both
// the new records and the loaded state.
void MailScreen::_changed() {
  if (_link) _model.set_lists(_link->mails(), _link->notifs());
  _model.on_changed();
  _draw_all();
}

// retry() comes before refresh() so that an answer given during the refresh can clear the new
// guard. A second retry issues a newer token, which turns the first timer's guard_expired() into a
// no-op.
void MailScreen::_retry() {
  const uint64_t guard = _model.retry();
  if (_link) _link->refresh();
  wait_seconds(this, M::LOAD_TIMEOUT_S, [this, guard] {
    _model.guard_expired(guard);
    _draw_all();
  });
  _draw_all();
}

// Gives nullptr when there is no texture under that name; list rows then leave their icon off.
std::shared_ptr<engine::Texture> MailScreen::_icon(const std::string& name) const {
  const std::string path = std::string(M::ICON_DIR) + name + ".png";
  return KitTextures::exists(path) ? KitTextures::get(path) : nullptr;
}

// Rebuilds the whole content from the model. It does nothing outside the tree or before _body
// exists, so callers may change the model first and call this at any time.
void MailScreen::_draw_all() {
  if (!_in_tree || !_body) return;
  _drawn_w = get_size().x;
  // The maps and pointers refer to widgets that are being removed here, so they are emptied in the
  // same step. What row(), action(), slots(), segments() and bulk_button() returned earlier must
  // not be kept across a redraw.
  sv::clear(*_body);
  _rows.clear();
  _slots.clear();
  _actions.clear();
  _segments = nullptr;
  _bulk = nullptr;
  set_context(_model.context());
  const double now = engine::clock().unix_time();
  // layout() may change the selection or leave the reading view, so it has to run before anything
  // that reads the selection: the rows below and selected_record().
  const M::Layout layout = _model.layout(get_size().x, is_wide());

  if (layout.top_row) {
    auto* top = _body->add_child<engine::HBoxContainer>("Top");
    top->add_theme_constant_override("separation", T::SPACE_2);
    _segments = top->add_child<MTabs>(MTabs::Kind::SEGMENTED);
    _segments->set_name("Segments");
    std::vector<engine::Dict> items;
    for (const auto& l : _model.segment_labels()) items.push_back({{"text", l}});
    _segments->set_items(items, _model.segment());
    _segments->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _segments->changed.connect(this, [this](int i) {
      _model.set_segment(i);
      _draw_all();
    });
    // The model withholds this button until the lists have loaded without an error. Its meaning
    // depends on the segment: claiming goes straight to the link, while clearing the notices asks
    // first.
    const M::Bulk bulk = _model.bulk();
    if (bulk.shown) {
      _bulk = top->add_child<MButton>(bulk.text, bulk.danger ? MButton::Variant::DANGER : MButton::Variant::SECONDARY,
                                      MButton::Height::SM);
      _bulk->set_name("Bulk");
      _bulk->set_disabled(!bulk.enabled);
      _bulk->pressed.connect(this, [this] {
        if (_model.segment() == 0) {
          if (_link) _link->claim_all();
        } else {
          _clear_all();
        }
      });
    }
  }

  auto state = [&](MState::Kind kind) {
    auto* s = _body->add_child<MState>();
    s->set_kind(kind);
    s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return s;
  };
  // These three states return early, so they never reach the choice at the end between showing and
  // hiding the action bar. Each one therefore hides the bar itself; otherwise the buttons of the
  // entry selected before would stay.
  switch (layout.content) {
    case M::Content::Loading: {
      state(MState::Kind::LOADING)->set_loading_what(M::LOAD_SUBJECT);
      hide_action_bar();
      return;
    }
    case M::Content::Error: {
      MState* s = state(MState::Kind::ERROR);
      s->set_title(M::ERROR_TITLE);
      s->set_message(M::ERROR_TEXT);
      s->retry.connect(this, [this] { _retry(); });
      hide_action_bar();
      return;
    }
    case M::Content::Empty: {
      MState* s = state(MState::Kind::EMPTY);
      const bool letters = _model.segment() == 0;
      s->set_icon(_icon(letters ? "letter_system" : "bell"));
      s->set_title(letters ? M::NO_LETTERS_TITLE : M::NO_NOTICES_TITLE);
      s->set_message(letters ? M::NO_LETTERS_TEXT : M::NO_NOTICES_TEXT);
      hide_action_bar();
      return;
    }
    default:
      break;
  }

  const bool letters = _model.segment() == 0;
  // Shared by the one-column list and the two-column view, with the parent as the only difference.
  // It captures local variables by reference, which is fine because it is called only while
  // _draw_all() runs.
  auto list_card = [&](engine::Node& parent) {
    auto* card = parent.add_child<engine::PanelContainer>("List");
    card->set_theme_type_variation("MCard");
    card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    card->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    engine::VBoxContainer* col = sv::scroll_column(*card, "Scroll");
    for (const engine::Dict& r : letters ? _model.mails() : _model.notifs()) {
      const M::Row rr = letters ? _model.letter_row(r, now) : _model.notice_row(r, now);
      auto* row = col->add_child<MRow>();
      row->set_name("Row_" + rr.id);
      row->set_kind(MRow::Kind::ROW_2);
      if (auto icon = _icon(rr.icon)) {
        row->set_show_icon(true);
        row->set_icon(std::move(icon));
      }
      row->set_title(rr.title);
      row->set_subtitle(rr.subtitle);
      row->set_selected(rr.selected);
      if (rr.dimmed) row->set_title_color(T::TEXT_300);
      // The box on the right is made only when there is a tag or a dot to put in it. It is filled
      // first and then handed over to the row, which takes ownership.
      if (!rr.right.empty() || rr.unread_dot) {
        auto right = std::make_unique<engine::HBoxContainer>("Right");
        right->add_theme_constant_override("separation", T::SPACE_1);
        if (!rr.right.empty()) {
          auto* l = sv::label(*right, "Tag", rr.right, letters ? "MNum" : "MMicro");
          l->add_theme_color_override("font_color", T::GOLD_300);
        }
        if (rr.unread_dot) {
          auto* dot = sv::label(*right, "Unread", "●", "MMicro");
          dot->add_theme_color_override("font_color", T::GOLD_500);
          dot->set_tooltip_text(M::UNREAD);
        }
        row->set_right(std::move(right));
      }
      // The handler needs its own copy of the id, because rr ends with this pass of the loop.
      const std::string id = rr.id;
      row->pressed.connect(this, [this, id] { _select(id); });
      _rows[id] = row;
    }
  };

  // Points into the model's own list, so it holds only until the next set_lists(). The handlers
  // made below capture copies of the record instead.
  const engine::Dict* selected = _model.selected_record();
  if (layout.content == M::Content::List) {
    list_card(*_body);
    hide_action_bar();
    return;
  }
  if (layout.content == M::Content::Reading) {
    // layout() drops the segment tabs in the reading view, so this button, labelled with the
    // segment's name, is the way back to the list.
    auto* back = _body->add_child<MButton>(std::string("‹ ") + M::MODES[_model.segment()], MButton::Variant::SECONDARY,
                                           MButton::Height::SM);
    back->set_name("Back");
    back->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    back->pressed.connect(this, [this] {
      _model.stop_reading();
      _draw_all();
    });
    auto* card = _body->add_child<engine::PanelContainer>("Detail");
    card->set_theme_type_variation("MCard");
    card->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    if (selected) _detail(*sv::scroll_column(*card, "Scroll"), *selected, letters);
  } else {
    auto* cols = _body->add_child<engine::HBoxContainer>("Columns");
    cols->add_theme_constant_override("separation", T::SPACE_2);
    cols->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    list_card(*cols);
    auto* card = cols->add_child<engine::PanelContainer>("Detail");
    card->set_theme_type_variation("MCard");
    // The detail card asks for a fixed width and the list card expands, so extra screen width goes
    // to the list.
    card->set_custom_minimum_size({float(layout.detail_w), 0});
    if (selected) _detail(*sv::scroll_column(*card, "Scroll"), *selected, letters);
  }
  if (selected)
    _action_bar(*selected, letters);
  else
    hide_action_bar();
}

// A notice has only an icon, an age and its text, so that branch returns early. A letter goes on
// with sender and body, then its attachments and gold.
void MailScreen::_detail(engine::VBoxContainer& into, const engine::Dict& r, bool letter) {
  const double now = engine::clock().unix_time();
  into.add_theme_constant_override("separation", T::SPACE_2);
  if (!letter) {
    auto* head = into.add_child<engine::HBoxContainer>("Head");
    head->add_theme_constant_override("separation", T::SPACE_2);
    auto* icon = head->add_child<engine::TextureRect>("Icon");
    icon->set_custom_minimum_size({float(T::ICON_MD), float(T::ICON_MD)});
    icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture(_icon(M::notif_icon(engine::get_str(r, "kind", "system"))));
    auto* age = sv::label(*head, "Age", M::ago(engine::get_int64(r, "createdAt"), now), "MLabel");
    age->add_theme_color_override("font_color", T::TEXT_300);
    auto* text = sv::label(into, "Text", engine::get_str(r, "text"), "MLabel");
    text->set_autowrap_mode(engine::text::Autowrap::Word);
    return;
  }
  const M::LetterDetail d = M::letter_detail(r, now);
  auto* title = sv::label(into, "Title", d.title, "MHeading");
  title->set_autowrap_mode(engine::text::Autowrap::Word);
  auto* from = sv::label(into, "From", d.from_line, "MLabel");
  from->add_theme_color_override("font_color", T::TEXT_300);
  auto* body = sv::label(into, "Body", d.body, "MLabel");
  body->set_autowrap_mode(engine::text::Autowrap::Word);
  // The heading is empty exactly when the letter has no item entries and no gold, so nothing
  // further needs drawing.
  if (d.attachments_head.empty()) return;
  sv::label(into, "Attachments", d.attachments_head, "MSection");
  auto* flow = into.add_child<engine::HFlowContainer>("Slots");
  flow->add_theme_constant_override("h_separation", T::SPACE_1);
  flow->add_theme_constant_override("v_separation", T::SPACE_1);
  int skipped = 0;
  // Entries that are not records cannot fill a slot. They are counted and reported in one warning
  // after the loop instead of one for each entry.
  for (const auto& item : engine::array_ref(r, "items")) {
    if (!item.is_object()) {
      ++skipped;
      continue;
    }
    auto* slot = flow->add_child<MSlot>();
    ItemView::fill_slot(*slot, item);
    slot->set_tooltip_text(engine::get_str(item, "name", "Item"));
    // Attachments already taken stay visible but faded, so the letter still shows what it brought.
    if (d.claimed) slot->set_modulate({1, 1, 1, M::CLAIMED_ALPHA});
    slot->pressed.connect(this, [this, item] { _item_card(item); });
    slot->long_pressed.connect(this, [this, item] { _item_card(item); });
    _slots.push_back(slot);
  }
  if (skipped > 0) engine::log_warning_once("mail.items", "[MailScreen] letter attachments that are not records skipped");
  if (d.gold > 0) {
    auto* coin = into.add_child<MCoin>();
    coin->set_copper(d.gold);
    if (d.claimed) coin->set_modulate({1, 1, 1, M::CLAIMED_ALPHA});
  }
}

// Builds the buttons for the selected entry and hands them to the bar. _actions keeps plain
// pointers under the button's text, so two buttons with the same text would leave only the later
// one reachable through action().
void MailScreen::_action_bar(const engine::Dict& r, bool letter) {
  std::vector<std::unique_ptr<engine::Control>> buttons;
  auto add = [&](std::string text, MButton::Variant v, bool enabled, std::function<void()> fn) {
    auto b = std::make_unique<MButton>(text, v, MButton::Height::SM);
    b->set_disabled(!enabled);
    b->pressed.connect(this, std::move(fn));
    _actions[text] = b.get();
    buttons.push_back(std::move(b));
  };
  if (letter) {
    const std::string id = engine::get_id_str(r, "id");
    add(M::DELETE, MButton::Variant::DANGER, true, [this, r] { _delete(r); });
    add(M::TAKE, MButton::Variant::PRIMARY, M::has_attachment(r), [this, id] {
      if (_link) _link->claim(id_num(id));
    });
    show_action_bar(engine::get_str(r, "title"), std::move(buttons));
  } else {
    // The model turns these off while an answer is pending. The buttons do not change by
    // themselves: _answer() redraws to disable them and its timer redraws to enable them again.
    for (const auto& a : _model.notice_actions(r))
      add(a.text, a.primary ? MButton::Variant::PRIMARY : MButton::Variant::SECONDARY, a.enabled,
          [this, r, action = a.action] { _answer(r, action); });
    show_action_bar(engine::get_str(r, "text"), std::move(buttons));
  }
}

// The link is told of a read only when the player picks a letter outside preview. The entry that
// layout() selects by itself in two columns does not pass through here, so merely showing it
// reports nothing.
void MailScreen::_select(const std::string& id) {
  if (_model.select(id, _preview) && _link) _link->read(id_num(id));
  _draw_all();
}

// Sends at most one answer while the notice is pending; a repeated tap gets no token and returns.
// If the notice is still listed when the time is up, its buttons come back. If it left the list
// meanwhile, set_lists() has dropped the pending entry and the timer does nothing.
void MailScreen::_answer(const engine::Dict& notice, const std::string& action) {
  const std::string id = engine::get_id_str(notice, "id");
  auto token = _model.answer(id, _preview);
  if (!token) return;
  if (_link) _link->notif_action(id_num(id), action);
  const uint64_t t = *token;
  wait_seconds(this, M::PENDING_TIMEOUT_S, [this, id, t] {
    if (_model.answer_expired(id, t)) _draw_all();
  });
  _draw_all();
}

// The dialog is added to the screen and not to _body, so a redraw while it is open does not remove
// it. Its handler keeps a copy of the id, since the letter is only a reference.
void MailScreen::_delete(const engine::Dict& letter) {
  const M::Confirm c = M::delete_confirm(letter);
  auto dialog = MConfirm::make(c.title, c.body, c.action, true);
  const std::string id = engine::get_id_str(letter, "id");
  dialog->confirmed.connect(this, [this, id] {
    // A preview still shows the dialog, but confirming it changes nothing.
    if (_preview) return;
    if (_link) _link->delete_mail(id_num(id));
    // The link's lists are read again at once, so a letter it has already taken out disappears
    // with this redraw.
    if (_link) _model.set_lists(_link->mails(), _link->notifs());
    // This follows the deletion on purpose: on_changed() clears the mend token, so a change
    // reported from inside delete_mail() would cancel a token taken earlier. Any change that
    // arrives during the wait cancels the refresh, and a second removal replaces it with its own.
    const uint64_t mend = _model.removed();
    // A deletion the server dropped or refused shows the letter again.
    wait_seconds(this, M::MEND_REFRESH_S, [this, mend] {
      if (_model.mend_due(mend) && _link) _link->refresh();
    });
    _draw_all();
  });
  add_child(std::move(dialog));
}

// Works like _delete() for the whole notice list, with the same order of link call, fresh lists
// and mend token. The token is shared between both, so only the latest removal can trigger the
// delayed refresh.
void MailScreen::_clear_all() {
  const M::Confirm c = M::clear_confirm();
  auto dialog = MConfirm::make(c.title, c.body, c.action, true);
  dialog->confirmed.connect(this, [this] {
    if (_preview) return;
    if (_link) _link->dismiss_all();
    if (_link) _model.set_lists(_link->mails(), _link->notifs());
    const uint64_t mend = _model.removed();
    wait_seconds(this, M::MEND_REFRESH_S, [this, mend] {
      if (_model.mend_due(mend) && _link) _link->refresh();
    });
    _draw_all();
  });
  add_child(std::move(dialog));
}

// The card becomes a child of the screen itself, so it stays open when the content below is
// redrawn.
void MailScreen::_item_card(const engine::Dict& item) {
  add_child(ItemCardModal::make(ItemView::card(item), engine::Dict::object(), {}));
}

MRow* MailScreen::row(const std::string& id) const {
  auto it = _rows.find(id);
  return it == _rows.end() ? nullptr : it->second;
}

MButton* MailScreen::action(const std::string& text) const {
  auto it = _actions.find(text);
  return it == _actions.end() ? nullptr : it->second;
}

}  // namespace client
