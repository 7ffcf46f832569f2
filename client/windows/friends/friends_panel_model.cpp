/*
 * Turns loose friend and party records into card structs ready to show, and holds the panel's
 * small decisions as free functions that keep no state. FriendsPanel calls tab_look() and a card
 * builder when it refreshes, add() when a name is submitted, and more_below() on each visible
 * frame. Entries that are not objects are skipped, and missing levels, flags and points take the
 * defaults given here.
 */
#include "client/windows/friends/friends_panel_model.h"

#include <fmt/printf.h>

#include <algorithm>

#include "client/net/net_requests.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"

namespace client::friends_panel {

using engine::Dict;

// The visibility flags start false and each tab turns on its own. In the party tab a leader sees
// leave and dissolve, a plain member only leave, and a player without a party neither.
TabLook tab_look(Tab tab, bool in_party, bool local_is_leader) {
  TabLook l;
  if (tab == Tab::Party) {
    l.placeholder = "Nome...";
    l.add_caption = "Convidar";
    l.leave_visible = in_party;
    l.dissolve_visible = in_party && local_is_leader;
  } else {
    l.placeholder = "Adicionar amigo...";
    l.add_caption = "Adicionar";
    l.refresh_visible = true;
  }
  return l;
}

std::vector<FriendCard> friend_cards(const Dict& friends) {
  std::vector<FriendCard> out;
  if (!friends.is_array()) return out;
  for (const Dict& f : friends) {
    if (!f.is_object()) continue;
    FriendCard c;
    c.username = engine::get_str(f, "username");
    c.name = engine::get_str(f, "charName");
    if (c.name.empty()) c.name = c.username;
    c.online = engine::get_bool(f, "online", false);
    c.char_class = engine::get_str(f, "class");
    int level = engine::get_int(f, "level", 1);
    // An offline friend's line omits level and class, though char_class still reaches the card's
    // icon.
    if (!c.online)
      c.line = fmt::sprintf("@%s · Offline", c.username);
    else if (c.char_class.empty())
      c.line = fmt::sprintf("@%s · Nv %d", c.username, level);
    else
      c.line = fmt::sprintf("@%s · Nv %d · %s", c.username, level, c.char_class);
    c.dot = c.online ? Palette::SUCCESS_GREEN : Palette::TEXT_FAINT;
    c.name_color = c.online ? Palette::PARCHMENT : Palette::TEXT_DIM;
    out.push_back(std::move(c));
  }
  // UTF-8 byte order is code-point order.
  std::stable_sort(out.begin(), out.end(), [](const FriendCard& a, const FriendCard& b) {
    // The key is the user name even when the card shows a character name; equal names keep their
    // incoming order.
    if (a.online != b.online) return a.online;
    return a.username < b.username;
  });
  return out;
}

std::vector<MemberCard> member_cards(const Dict& party, const std::string& local_user) {
  std::vector<MemberCard> out;
  const std::string leader = engine::get_str(party, "leader");
  // An empty leader must not match an empty local name, or a record without a leader would offer
  // kick buttons.
  const bool local_leads = !leader.empty() && leader == local_user;
  for (const Dict& m : engine::array_ref(party, "members")) {
    if (!m.is_object()) continue;
    MemberCard c;
    c.username = engine::get_str(m, "username");
    std::string name = engine::get_str(m, "charName");
    if (name.empty()) name = c.username;
    const bool is_leader = !leader.empty() && c.username == leader;
    c.name = is_leader ? "♛ " + name : name;
    c.name_color = is_leader ? Palette::GOLD_BRIGHT : Palette::PARCHMENT;
    // A member without the flag counts as online, while a friend without it counts as offline.
    const bool online = engine::get_bool(m, "online", true);
    c.status = online ? "Online" : "Offline";
    c.status_color = online ? Palette::SUCCESS_GREEN : Palette::TEXT_FAINT;
    c.line = fmt::sprintf("Nv %d · %s", engine::get_int(m, "level", 1), engine::get_str(m, "class"));
    c.max_hp = engine::get_int(m, "maxHp", 100);
    c.hp = engine::get_int(m, "currentHp", 100);
    c.max_mp = engine::get_int(m, "maxMp", 50);
    c.mp = engine::get_int(m, "currentMp", 50);
    c.kick = local_leads && c.username != local_user;
    out.push_back(std::move(c));
  }
  return out;
}

bool add(Tab tab, const std::string& text, NetRequests& net) {
  const char* blanks = " \t\r\n\v\f";
  size_t a = text.find_first_not_of(blanks);
  if (a == std::string::npos) return false;
  // A non-blank character is known to exist, so b is valid and at least a. Two blanks, "Ana" and
  // one blank give a = 2 and b = 4, so three characters are kept.
  size_t b = text.find_last_not_of(blanks);
  std::string name = text.substr(a, b - a + 1);
  if (tab == Tab::Party)
    net.send_party_invite(name);
  else
    net.send_friend_request(name);
  return true;
}

bool more_below(float content_h, float visible_h, float scroll) {
  // With 500 px of content and 300 visible the end lies at 200, so the hint shows for scrolls
  // below 199. Content of 301 px never shows it.
  if (content_h - visible_h <= 1) return false;
  return scroll < content_h - visible_h - 1;
}

engine::Vector2 settings_popup_position(engine::Vector2 screen, engine::Vector2 popup) {
  // A 400 by 300 popup on a 1280 by 720 screen lands at x = 440 + 80 = 520 and y = 210.
  return {(screen.x - popup.x) / 2 + SETTINGS_SHIFT_X, (screen.y - popup.y) / 2};
}

}  // namespace client::friends_panel
