/*
 * Turns a party record into the plain values the card draws, and holds the small state needed
 * between records. The static view function does the computing from the record and the player's
 * name alone; redraw stores its result and indexes the rows that have bars. Health changes and
 * switch turns then edit that stored view in place until the next record replaces it. The index
 * holds row positions, so it has to be rebuilt whenever the rows are.
 */
#include "client/ui/mobile/screens/social/amigos/party_card_model.h"

#include <algorithm>

#include "client/ui/mobile/screens/social/amigos/friends_screen_model.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

PartyCardModel::Confirm PartyCardModel::kick_confirm(const engine::Dict& member) {
  return {engine::format("Expulsar %s do grupo?", {FriendsScreenModel::display_name(member)}),
          "Sai do grupo na hora. Para voltar, precisa de um convite novo.", "Expulsar"};
}

PartyCardModel::Confirm PartyCardModel::leave_confirm(bool leading) {
  return {"Sair do grupo?",
          leading ? "A liderança passa para outro membro." : "Você deixa de dividir XP e itens com o grupo.", "Sair"};
}

PartyCardModel::Confirm PartyCardModel::disband_confirm() {
  return {"Dissolver o grupo?", "Todos saem do grupo na hora. Para voltar, precisa de convites novos.", "Dissolver"};
}

PartyCardModel::View PartyCardModel::view(const engine::Dict& party, std::string_view me) {
  View v;
  std::vector<engine::Dict> members;
  // Entries that are not objects are dropped here, so the count, the free slots and the rows agree
  // on the same members.
  for (const auto& m : engine::array_ref(party, "members"))
    if (m.is_object()) members.push_back(m);
  std::string leader = engine::get_str(party, "leader");
  v.in_party = !members.empty();
  // Being in a party depends on having members, not on a leader name. An unset player name never
  // counts as leading, even if the leader is empty too.
  v.leading = v.in_party && !me.empty() && leader == me;
  int n = static_cast<int>(members.size());
  v.count = v.in_party ? engine::format(COUNT, {n, PARTY_MAX}) : "";
  // A player without a party may invite, and so may a leader with room: at 5 of 6 the row shows,
  // at 6 it hides.
  v.invite_shown = (!v.in_party || v.leading) && n < PARTY_MAX;
  v.footer_shown = v.in_party;
  if (!v.in_party) return v;

  // The leader comes first, then the player, then the rest. The leader test runs first, so a
  // player who leads ranks 0, not 1.
  auto rank = [&](const engine::Dict& m) {
    std::string u = engine::get_str(m, "username");
    if (u == leader) return 0;
    return u == me ? 1 : 2;
  };
  // Names decide only within a rank, and a stable sort keeps record order for equal names, so rows
  // do not swap between redraws.
  std::stable_sort(members.begin(), members.end(), [&](const engine::Dict& a, const engine::Dict& b) {
    int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    return engine::natural_compare_ignore_case(FriendsScreenModel::display_name(a),
                                               FriendsScreenModel::display_name(b)) < 0;
  });
  for (const auto& m : members) {
    MemberRow row;
    row.username = engine::get_str(m, "username");
    bool mine = !me.empty() && row.username == me;
    row.title = FriendsScreenModel::display_name(m) + (mine ? YOU : "");
    row.online = engine::get_bool(m, "online", true);
    std::vector<std::string> parts{engine::format("Nv %d", {engine::get_int(m, "level", 1)})};
    if (std::string c = engine::get_str(m, "class"); !c.empty()) parts.push_back(I18nPt::klass(c));
    if (!row.online) parts.push_back("offline");
    row.subtitle = engine::join(parts, " · ");
    row.leader = row.username == leader;
    // Only the leader sees kick buttons, and never on their own row.
    row.kick = !row.leader && v.leading && !mine;
    row.max_hp = engine::get_int(m, "maxHp", 0);
    row.hp = engine::get_int(m, "currentHp", 0);
    v.rows.push_back(std::move(row));
  }
  v.free_slots = std::max(0, PARTY_MAX - n);
  v.exp_share = engine::get_bool(party, "expShare", true);
  v.item_share = engine::get_bool(party, "itemShare", false);
  v.switches_enabled = v.leading;
  v.hint_shown = !v.leading;
  v.disband_shown = v.leading;
  return v;
}

const PartyCardModel::View& PartyCardModel::redraw(const engine::Dict& party) {
  _view = view(party, _me);
  _bars.clear();
  // Rows are indexed after sorting, since these positions refer to the displayed order.
  for (size_t i = 0; i < _view.rows.size(); ++i)
    if (_view.rows[i].max_hp > 0) _bars[_view.rows[i].username] = i;
  return _view;
}

std::optional<size_t> PartyCardModel::bar_of(const std::string& username) const {
  auto it = _bars.find(username);
  if (it == _bars.end()) return std::nullopt;
  return it->second;
}

bool PartyCardModel::member_hp(const std::string& username, int hp, int max_hp) {
  auto at = bar_of(username);
  if (!at) return false;
  _view.rows[*at].hp = hp;
  _view.rows[*at].max_hp = max_hp;
  return true;
}

// The turned flag is written into the stored view, so a second turn before the next record still
// includes the first. From XP on and items off, turning items on gives on/on, and then turning XP
// off gives off/on.
PartyCardModel::Sharing PartyCardModel::toggled(bool exp_switch, bool on) {
  (exp_switch ? _view.exp_share : _view.item_share) = on;
  return {_view.exp_share, _view.item_share};
}

PartyCardModel::Invite PartyCardModel::invite(std::string_view field, std::string* name) const {
  std::string typed = FriendsScreenModel::typed_name(field);
  if (typed.empty()) return Invite::Nothing;
  // The comparison ignores case, so "ana" is refused for a player named "Ana". With no player name
  // set, the check is skipped.
  if (!_me.empty() && engine::utf8_equal_ignore_case(typed, _me)) return Invite::Self;
  if (name) *name = typed;
  return Invite::Send;
}

}  // namespace client
