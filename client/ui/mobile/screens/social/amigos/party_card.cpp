/*
 * Builds the party card's widgets and keeps them in step with its model. The constructor lays out
 * the fixed parts once, and redraw refills the member column and the footer from each party
 * record, following the view the model computes. Taps go out through the link, or first through
 * the host's confirmation, and the card waits for the next record instead of changing the member
 * list itself. Health updates between records bypass redraw and reach a single bar through a map
 * by user name, which is valid only until the next redraw.
 */
#include "client/ui/mobile/screens/social/amigos/party_card.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/social/amigos/friends_link.h"
#include "client/ui/mobile/screens/social/amigos/friends_screen_model.h"
#include "client/ui/mobile/screens/social/social_views.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;
namespace sv = social_views;
using M = PartyCardModel;

// The head, the two containers and the invite row live as long as the card, so the pointers taken
// here stay set across redraws. Since the invite field is not rebuilt, a half-typed name survives
// a new party record.
PartyCard::PartyCard(FriendsLink* link, Host host) : _link(link), _host(std::move(host)) {
  set_name("PartyCard");
  set_theme_type_variation("MCard");
  auto* col = add_child<engine::VBoxContainer>("Column");
  col->add_theme_constant_override("separation", T::SPACE_2);
  auto* head = col->add_child<engine::HBoxContainer>("Head");
  auto* heading = sv::label(*head, "Heading", M::HEADING, "MHeading");
  heading->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _count = sv::label(*head, "Count", "", "MNum");
  _members = sv::scroll_column(*col, "Members");
  _footer = col->add_child<engine::HFlowContainer>("Footer");
  _footer->add_theme_constant_override("h_separation", T::SPACE_2);
  _footer->add_theme_constant_override("v_separation", T::SPACE_1);
  _invite_row = col->add_child<engine::HBoxContainer>("InviteRow");
  _invite_row->add_theme_constant_override("separation", T::SPACE_2);
  _field = _invite_row->add_child<MField>();
  _field->set_name("InviteField");
  _field->set_placeholder(M::INVITE_PLACEHOLDER);
  _field->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _invite = _invite_row->add_child<MButton>(M::INVITE, MButton::Variant::PRIMARY);
  _invite->set_name("Invite");
  // The field starts empty, so the button starts disabled; from here on text_changed keeps the two
  // in step, counting a field of blanks as empty.
  _invite->set_disabled(true);
  _field->text_changed.connect(this, [this](const std::string& t) {
    _invite->set_disabled(engine::trim(t).empty());
  });
  _field->text_submitted.connect(this, [this](const std::string&) { invite(); });
  _invite->pressed.connect(this, [this] { invite(); });
}

// The button and the field's submit both land here, so the model checks the text again instead of
// relying on the button being enabled. For example, submitting an empty field ends in Nothing and
// sends no request.
void PartyCard::invite() {
  std::string name;
  switch (_model.invite(_field->text(), &name)) {
    case M::Invite::Nothing:
      return;
    case M::Invite::Self:
      // The typed text is kept on this path so the player can correct it.
      if (_host.danger) _host.danger(M::SELF_INVITE);
      return;
    case M::Invite::Send:
      // An earlier message, such as the self-invite one, is cleared before the new request goes
      // out.
      if (_host.clear_message) _host.clear_message();
      if (_link) _link->invite_party(name);
      _field->set_text("");
      // Set by hand so that the button's state does not depend on set_text raising text_changed.
      _invite->set_disabled(true);
      return;
  }
}

// Rebuilds the rows and footer from scratch. The order matters: the old widgets and the pointers
// to them go first, then the model computes the view, then new widgets are made from it. Outside a
// party it stops after the empty state, which leaves the switch and button accessors null, so
// callers must check them.
void PartyCard::redraw(const engine::Dict& party) {
  sv::clear(*_members);
  sv::clear(*_footer);
  // These maps hold raw pointers to widgets of the previous record, so they must be emptied
  // together with the containers.
  _bars.clear();
  _kicks.clear();
  _exp = _item = nullptr;
  _leave = _disband = nullptr;
  // This is a reference into the model, and the next redraw overwrites what it refers to.
  // Callbacks below therefore capture copies and not v or r.
  const M::View& v = _model.redraw(party);
  _count->set_text(v.count);
  _invite_row->set_visible(v.invite_shown);
  _footer->set_visible(v.footer_shown);
  if (!v.in_party) {
    auto* state = _members->add_child<MState>();
    state->set_kind(MState::Kind::EMPTY);
    state->set_title(M::EMPTY_TITLE);
    state->set_message(M::EMPTY_TEXT);
    if (_host.relayout) _host.relayout();
    return;
  }
  for (const M::MemberRow& r : v.rows) {
    auto* row = _members->add_child<MRow>();
    row->set_name("Member_" + r.username);
    row->set_kind(MRow::Kind::ROW_2);
    row->set_show_icon(false);
    row->set_title(r.title);
    row->set_subtitle(r.subtitle);
    if (!r.online) row->set_title_color(T::TEXT_300);
    if (r.leader) {
      auto tag = std::make_unique<engine::Label>("Leader", M::LEADER);
      tag->set_theme_type_variation("MLabel");
      tag->add_theme_color_override("font_color", T::GOLD_300);
      tag->set_tooltip_text(M::LEADER_HINT);
      // The leader tag and the kick button share the row's right-hand slot, so a row gets one or
      // the other, or neither.
      row->set_right(std::move(tag));
    } else if (r.kick) {
      auto kick = std::make_unique<MButton>(M::KICK, MButton::Variant::SECONDARY, MButton::Height::SM);
      kick->set_name("Kick");
      // The raw pointer is stored before the row takes ownership through std::move below;
      // afterwards kick is empty.
      _kicks[r.username] = kick.get();
      const std::string user = r.username;
      // The confirmation names the member from the full record; this small one, built from the
      // row, stands in when no entry matches the user name.
      engine::Dict member = {{"username", r.username}, {"charName", r.title}};
      for (const auto& m : engine::array_ref(party, "members"))
        if (engine::get_str(m, "username") == user) member = m;
      // The kick is sent only from inside the confirmation's callback, so without a confirm host
      // the button does nothing.
      kick->pressed.connect(this, [this, user, member] {
        if (!_host.confirm) return;
        _host.confirm(M::kick_confirm(member), [this, user] {
          if (_link) _link->party_kick(user);
        });
      });
      row->set_right(std::move(kick));
    }
    // A member without a maximum gets no bar. The model indexes bars by the same condition, and
    // the two must stay alike for member_hp to find its widget.
    if (r.max_hp > 0) {
      auto* bar = _members->add_child<MBar>(MBar::Size::MD, MBar::Role::HP);
      bar->set_name("Hp_" + r.username);
      bar->set_show_number(false);
      bar->set_values(r.hp, r.max_hp, false);
      _bars[r.username] = bar;
    }
  }
  // With 4 members out of 6, two placeholder panels follow the rows.
  for (int i = 0; i < v.free_slots; ++i) {
    auto* slot = _members->add_child<engine::PanelContainer>("FreeSlot");
    slot->set_theme_type_variation("MPanel");
    slot->set_custom_minimum_size({0, float(MButton::visual_h(MButton::Height::MD))});
    auto* text = sv::label(*slot, "Text", M::FREE_SLOT, "MLabel");
    text->set_horizontal_alignment(engine::HAlignment::Center);
    text->set_vertical_alignment(engine::VAlignment::Center);
    text->add_theme_color_override("font_color", T::TEXT_300);
  }
  _exp = _footer->add_child<MSwitch>(M::EXP_SHARE);
  _exp->set_name("ExpShare");
  // Set without a signal, because showing the server's state must not send party_settings back.
  _exp->set_pressed_no_signal(v.exp_share);
  _exp->set_disabled(!v.switches_enabled);
  _item = _footer->add_child<MSwitch>(M::ITEM_SHARE);
  _item->set_name("ItemShare");
  _item->set_pressed_no_signal(v.item_share);
  _item->set_disabled(!v.switches_enabled);
  // The request carries both flags, so the model supplies the other switch's current value along
  // with the one just turned.
  _exp->toggled.connect(this, [this](bool on) {
    auto s = _model.toggled(true, on);
    if (_link) _link->party_settings(s.exp_share, s.item_share);
  });
  _item->toggled.connect(this, [this](bool on) {
    auto s = _model.toggled(false, on);
    if (_link) _link->party_settings(s.exp_share, s.item_share);
  });
  if (v.hint_shown) {
    auto* hint = sv::label(*_footer, "Hint", M::LEADER_ONLY, "MMicro");
    hint->add_theme_color_override("font_color", T::TEXT_300);
  }
  // Copied out of the view because the leave callback runs after this function returns.
  const bool leading = v.leading;
  _leave = _footer->add_child<MButton>(M::LEAVE, MButton::Variant::DANGER, MButton::Height::SM);
  _leave->set_name("Leave");
  _leave->set_tooltip_text(M::LEAVE_HINT);
  _leave->pressed.connect(this, [this, leading] {
    if (_host.confirm) _host.confirm(M::leave_confirm(leading), [this] {
        if (_link) _link->party_leave();
      });
  });
  if (v.disband_shown) {
    _disband = _footer->add_child<MButton>(M::DISBAND, MButton::Variant::DANGER, MButton::Height::SM);
    _disband->set_name("Disband");
    _disband->set_tooltip_text(M::DISBAND_HINT);
    _disband->pressed.connect(this, [this] {
      if (_host.confirm) _host.confirm(M::disband_confirm(), [this] {
          if (_link) _link->party_disband();
        });
    });
  }
  if (_host.relayout) _host.relayout();
}

// The model is updated first and refuses members without a bar, so a name missing from the last
// record changes nothing.
void PartyCard::member_hp(const std::string& user, int hp, int max_hp) {
  if (!_model.member_hp(user, hp, max_hp)) return;
  if (MBar* bar = bar_of(user)) bar->set_values(hp, max_hp, false);
}

MBar* PartyCard::bar_of(const std::string& user) const {
  auto it = _bars.find(user);
  return it == _bars.end() ? nullptr : it->second;
}

MButton* PartyCard::kick_button(const std::string& user) const {
  auto it = _kicks.find(user);
  return it == _kicks.end() ? nullptr : it->second;
}

}  // namespace client
