/*
 * Builds simple working parts for the world scene from a kind string and gives them just enough
 * behaviour to be wired. Windows mostly write down the calls they get, while the chat forwards its
 * window and focus signals to the scene. The party manager turns session events into one party
 * record and emits party_changed after a change to it. The invite centre ages its cards in
 * _process and answers the newest by key, running the callbacks its caller supplied. The combat
 * sentences keep no state: they are worked out from the names and flags passed in.
 */
#include "client/world/world_social_standins.h"

#include <algorithm>

#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/hud_manager.h"
#include "client/session/auth_manager.h"
#include "client/ui_kit/hud_widgets.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/line_edit.h"

namespace client {

// ---- windows and overlays

void SocialWindowStandin::toggle_window() { toggle(); }
// toggle_window and toggle_stash both end here, so all three leave the same entry, "toggle",
// before the base class does the real toggling.
void SocialWindowStandin::toggle() {
  asked.push_back("toggle");
  PlainWindow::toggle();
}
void SocialWindowStandin::toggle_stash() { toggle(); }
void SocialWindowStandin::show_data(const engine::Dict& data) { asked.push_back("show_data " + engine::get_str(data, "username")); }
void SocialWindowStandin::open_for_town(const std::string& town) { asked.push_back("open_for_town " + town); }
void SocialWindowStandin::set_party_manager(engine::Node* p) { asked.push_back(std::string("set_party_manager ") + (p ? "yes" : "none")); }
// Notes only whether each pointer was given and keeps neither: a party without friends is recorded
// as "set_managers yes none".
void SocialWindowStandin::set_managers(engine::Node* p, engine::Node* f) {
  asked.push_back(std::string("set_managers ") + (p ? "yes" : "none") + " " + (f ? "yes" : "none"));
}
void SocialWindowStandin::set_settings_popup(engine::Node* p) { asked.push_back(std::string("set_settings_popup ") + (p ? "yes" : "none")); }
void SocialWindowStandin::setup(engine::Node* g) { asked.push_back(std::string("setup ") + (g ? "yes" : "none")); }

OverlayStandin::OverlayStandin(std::string name) : engine::Control(std::move(name)) {
  set_mouse_filter(engine::MouseFilter::Ignore);
}

ChatWindowStandin::ChatWindowStandin() : PlainWindow(NODE_NAME, "Chat") {}

void ChatWindowStandin::_ready() {
  PlainWindow::_ready();
  // The input line the layout follows: its focus moves the chat on phones.
  if (auto* body = find_child("VBox", true)) {
    // Added after the base _ready and before the walk below, so the walk reaches the input line
    // too.
    auto* input = body->add_child<engine::LineEdit>("Input");
    input->focus_entered.connect(this, [this] { input_focus_changed.emit(true); });
    input->focus_exited.connect(this, [this] { input_focus_changed.emit(false); });
  }
  // Not one of the windows Esc closes, nor above them in their stack.
  remove_from_group(GROUP);
  // Nothing to click yet: the pointer reaches what lies under it (the
  // touch joystick, the world).
  std::vector<engine::Node*> todo{this};
  // Visits the window and everything under it with an explicit stack. Nodes that are not controls
  // are passed over, but their children are still visited. A control added after this walk keeps
  // its own mouse filter.
  while (!todo.empty()) {
    engine::Node* n = todo.back();
    todo.pop_back();
    if (auto* c = dynamic_cast<engine::Control*>(n)) c->set_mouse_filter(engine::MouseFilter::Ignore);
    for (engine::Node* child : n->get_children()) todo.push_back(child);
  }
  window_minimized.connect(this, [this](const bool& m) { chat_minimized_changed.emit(m); });
  user_resized.connect(this, [this](const engine::Vector2& s) { chat_resized.emit(s); });
}

void ChatWindowStandin::_input(engine::InputEvent& e) {
  // Returns before the base class sees the key and without accepting it, so Esc remains available
  // to other listeners.
  if (e.type == engine::InputType::Key && engine::input_map().event_is_action(e, "ui_cancel")) return;
  PlainWindow::_input(e);
}

engine::LineEdit* ChatWindowStandin::input_field() const {
  // Null until _ready has added the line, so callers have to test it.
  return dynamic_cast<engine::LineEdit*>(find_child("Input", true));
}

void PlayerMenuStandin::show_for_player(const std::string& username, const std::string& char_name,
                                        const std::string& char_class, int level, bool near) {
  asked.push_back("show_for_player " + username + " " + char_name + " " + char_class + " " + std::to_string(level) +
                  (near ? " near" : " far"));
}

// ---- the party

void PartyManagerStandin::_enter_tree() {
  engine::Node::_enter_tree();
  auto* auth = engine::services::get<AuthManager>();
  // Entering the tree a second time must not connect again, or one session event would be handled
  // twice. Without an AuthManager the flag stays false, so a later entry tries again.
  if (_connected || !auth) return;
  _connected = true;
  auth->party_update_received.connect(
      this, [this](const std::string&, const std::string& leader, const engine::Dict& members, const bool&, const bool&) {
        _on_update(leader, members);
      });
  auth->party_member_left.connect(this, [this](const std::string& member, const std::string&, const std::string&) {
    // The remaining members are copied to a new array because the old one is being looped over; it
    // is replaced afterwards. _known is left alone, which is how the name of a member who left can
    // still be found.
    engine::Dict kept = engine::Dict::array();
    for (const auto& m : engine::array_ref(_party, "members"))
      if (engine::get_str(m, "username") != member) kept.push_back(m);
    _party["members"] = kept;
    party_changed.emit(_party);
  });
  auth->party_disbanded.connect(this, [this](const std::string&) {
    _party = engine::Dict::object();
    party_changed.emit(_party);
  });
  auth->party_member_hp_changed.connect(
      this, [this](const std::string& m, const int& hp, const int& max_hp, const int& mp, const int& max_mp) {
        member_hp_changed.emit(m, hp, max_hp, mp, max_mp);
      });
}

void PartyManagerStandin::_on_update(const std::string& leader, const engine::Dict& members) {
  _party = engine::Dict::object();
  _party["leader"] = leader;
  // Anything but an array becomes an empty one, so the loops over the members have a list to work
  // on.
  _party["members"] = members.is_array() ? members : engine::Dict::array();
  for (const auto& m : engine::array_ref(_party, "members")) {
    const std::string user = engine::get_str(m, "username"), name = engine::get_str(m, "charName");
    if (!user.empty() && !name.empty()) _known[user] = name;
  }
  // Emitted last, so a listener that asks for the leader's name, as WorldScene does for its
  // joining notice, finds the new party and names in place.
  party_changed.emit(_party);
}

std::string PartyManagerStandin::get_leader_char() const { return get_member_char(engine::get_str(_party, "leader")); }

std::string PartyManagerStandin::get_member_char(const std::string& username) const {
  // Tries the current member entry, then the last known name, then the username itself. If "ana"
  // is listed with a blank charName but was once known as "Ana", the result is "Ana"; if she was
  // never known, it is "ana".
  for (const auto& m : engine::array_ref(_party, "members"))
    if (engine::get_str(m, "username") == username && !engine::get_str(m, "charName").empty())
      return engine::get_str(m, "charName");
  if (auto it = _known.find(username); it != _known.end()) return it->second;
  return username;
}

// ---- the invite centre

void InviteCenterStandin::_enter_tree() {
  engine::Node::_enter_tree();
  set_process(true);
  set_process_unhandled_key_input(true);
}

void InviteCenterStandin::add_invite(const std::string& kind, const std::string& key, const std::string& who,
                                     const std::string& detail, double seconds, std::function<void()> on_accept,
                                     std::function<void()> on_decline, bool decline_on_timeout) {
  // Removing the old card first makes a repeated invitation the newest card. It also frees its
  // place before the limit is tested, so renewing one of six cards pushes out no other.
  remove_invite(kind, key);
  // A seventh card drops the oldest, at the front, without running its callbacks.
  if (_cards.size() >= MAX_CARDS) _cards.erase(_cards.begin());
  _cards.push_back({kind, key, who, detail, seconds, std::move(on_accept), std::move(on_decline), decline_on_timeout});
}

void InviteCenterStandin::remove_invite(const std::string& kind, const std::string& key) {
  // Takes the card away silently: neither on_accept nor on_decline runs.
  _cards.erase(std::remove_if(_cards.begin(), _cards.end(), [&](const Card& c) { return c.kind == kind && c.key == key; }),
               _cards.end());
}

bool InviteCenterStandin::has_invite(const std::string& kind) const {
  return std::any_of(_cards.begin(), _cards.end(), [&](const Card& c) { return c.kind == kind; });
}

bool InviteCenterStandin::expecting(const std::string& kind) {
  return _expect.expecting(kind, static_cast<int64_t>(engine::clock().ticks_msec()));
}

void InviteCenterStandin::answer(bool accept) {
  if (_cards.empty()) return;
  // The card is moved out and removed before its callback runs, since a callback may add or remove
  // cards and so change _cards under a reference.
  Card c = std::move(_cards.back());
  _cards.pop_back();
  // Noted before on_accept, so a change that the callback sets off at once already finds the
  // joining expected.
  if (accept) _expect.accepted(c.kind, static_cast<int64_t>(engine::clock().ticks_msec()));
  if (accept && c.on_accept) c.on_accept();
  if (!accept && c.on_decline) c.on_decline();
}

void InviteCenterStandin::_process(double delta) {
  // Expired cards are gathered first and handled after the loop, because a callback that changes
  // _cards would invalidate the iterator.
  std::vector<Card> expired;
  for (auto it = _cards.begin(); it != _cards.end();) {
    // A card with 0.4 seconds left and a delta of 0.5 falls to -0.1 and expires; exactly 0 expires
    // as well.
    it->seconds_left -= delta;
    if (it->seconds_left > 0) {
      ++it;
      continue;
    }
    expired.push_back(std::move(*it));
    it = _cards.erase(it);
  }
  for (Card& c : expired) {
    if (c.decline_on_timeout) {
      if (c.on_decline) c.on_decline();
    } else if (auto* hub = engine::services::get<HUDManager>()) {
      hub->notify(EXPIRED, WorldNotices::MUTED);
    }
  }
}

void InviteCenterStandin::_unhandled_key_input(engine::InputEvent& e) {
  // Repeats of a held key are ignored, so holding Y does not accept one card after another. With
  // no cards the key is left for others.
  if (e.type != engine::InputType::Key || !e.pressed || e.echo || _cards.empty()) return;
  if (e.keycode != 'y' && e.keycode != 'n') return;
  if (engine::SceneTree* tree = get_tree(); tree && bottom_bar::typing_in_a_line(*tree)) return;
  e.accept();
  answer(e.keycode == 'y');
}

// ---- the factory

std::unique_ptr<engine::Node> StandinWorldParts::make(std::string_view kind) {
  namespace p = world_part;
  struct Window {
    const char* kind;
    const char* name;
    const char* title;
  };
  static const Window windows[] = {
      {p::CHARACTER_PANEL, "CharacterPanel", "Personagem"},
      {p::SKILL_TREE_PANEL, "SkillTreePanel", "Habilidades"},
      {p::PARTY_SETTINGS_POPUP, "PartySettingsPopup", "Configurações da party"},
      {p::FRIENDS_PANEL, "FriendsPanel", "Amigos"},
      {p::GUILD_WINDOW, "GuildWindow", "Guilda"},
      {p::RANKING_WINDOW, "RankingWindow", "Ranking"},
      {p::GM_WINDOW, "GmWindow", "Console da equipe"},
      {p::BESTIARY_WINDOW, "BestiaryWindow", "Bestiário"},
      {p::MAIL_WINDOW, "MailWindow", "Correio"},
      {p::TRADE_WINDOW, "TradeWindow", "Troca"},
      {p::STASH_WINDOW, "StashWindow", "Banco"},
      {p::BIND_TOWN_WINDOW, "BindTownWindow", "Cidade de renascimento"},
      {p::INSPECT_WINDOW, "InspectWindow", "Inspecionar"},
  };
  static const std::pair<const char*, const char*> overlays[] = {
      {p::DEATH_WINDOW, "DeathWindow"},         {p::PARTY_FRAMES, "PartyFrames"},
      {p::CAST_ALERTS, "CastAlerts"},           {p::CHAT_FEED, "ChatFeed"},
      {p::GATE_NOTICE, "GateNotice"},           {p::RIFT_HUD, "RiftHud"},
      {p::GATHER_MINIGAME, "GatherMinigame"},   {p::SKILL_POINTS_BADGE, "SkillPointsBadge"},
      {p::SUBCLASS_PENDING, "SubclassPending"}, {p::MOBILE_HUD, "MobileHud"},
  };
  // kind is a string_view, so this compares the text and not the pointers.
  for (const Window& w : windows)
    if (kind == w.kind) return std::make_unique<SocialWindowStandin>(w.name, w.title);
  for (const auto& [k, name] : overlays)
    if (kind == k) return std::make_unique<OverlayStandin>(name);
  if (kind == p::CHAT_WINDOW) return std::make_unique<ChatWindowStandin>();
  if (kind == p::PLAYER_CONTEXT_MENU) return std::make_unique<PlayerMenuStandin>();
  if (kind == p::PARTY_MANAGER) return std::make_unique<PartyManagerStandin>();
  if (kind == p::FRIENDS_MANAGER) return std::make_unique<engine::Node>("FriendsManager");
  if (kind == p::GUILD_MANAGER) return std::make_unique<GuildManagerStandin>();
  if (kind == p::INVITE_CENTER) return std::make_unique<InviteCenterStandin>();
  // An unknown kind gives null, which the caller has to expect.
  return nullptr;
}

namespace {

bool relevant(const std::string& a, const std::string& b, const std::string& hero, const std::vector<std::string>& party,
              bool combat_party, bool combat_all) {
  // The widest rule comes first: combat_all lets everything through, then the hero's own fights
  // pass, then the party's if combat_party is set. Empty names are kept from matching, so a
  // missing target does not count as a nameless hero or member.
  if (combat_all) return true;
  if (!hero.empty() && (a == hero || b == hero)) return true;
  const auto in_party = [&](const std::string& n) {
    return !n.empty() && std::find(party.begin(), party.end(), n) != party.end();
  };
  return combat_party && (in_party(a) || in_party(b));
}

}  // namespace

std::string CombatRelevanceStandin::damage_line(const std::string& attacker, const std::string& target, int amount,
                                                bool critical, bool evaded, const std::string& hero_name,
                                                const std::vector<std::string>& party_names, bool combat_party,
                                                bool combat_all) {
  if (!relevant(attacker, target, hero_name, party_names, combat_party, combat_all)) return {};
  // A miss is decided before the critical flag and the amount, which then play no part.
  if (evaded) return engine::format("%s errou o ataque em %s", {attacker, target});
  return engine::format(critical ? "%s causou %d de dano crítico em %s" : "%s causou %d de dano em %s",
                        {attacker, amount, target});
}

std::vector<std::string> CombatRelevanceStandin::skill_lines(const std::string& caster, const std::string& target,
                                                             const std::string& skill_id, int damage, int heal,
                                                             const std::string& hero_name,
                                                             const std::vector<std::string>& party_names,
                                                             bool combat_party, bool combat_all) {
  std::vector<std::string> lines;
  if (!relevant(caster, target, hero_name, party_names, combat_party, combat_all)) return lines;
  // Damage and healing are tested separately, so one skill can give two lines. Damage without a
  // target gives none.
  if (damage > 0 && !target.empty())
    lines.push_back(engine::format("%s causou %d de dano em %s", {caster, damage, target}));
  if (heal > 0) {
    // A hero healing himself gets his own sentence, whether the target is empty or his name. For
    // another caster an empty target means himself: "Bo" healing 30 gives "Bo curou Bo: +30 HP".
    if (caster == hero_name && (target.empty() || target == hero_name))
      lines.push_back(engine::format("Você se curou: +%d HP", {heal}));
    else
      lines.push_back(engine::format("%s curou %s: +%d HP", {caster, target.empty() ? caster : target, heal}));
  }
  (void)skill_id;
  return lines;
}

}  // namespace client
