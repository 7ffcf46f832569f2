#include "client/standins/standin_parts.h"

#include <utility>

#include "client/faces/guild_standin.h"
#include "client/faces/invite_standin.h"
#include "client/faces/party_standin.h"
#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/hud_manager.h"
#include "client/session/auth_manager.h"
#include "client/standins/window_standins.h"
#include "client/world/world_scene_model.h"
#include "engine/core/services.h"

namespace client {

namespace {

// Follows the session hub's party.
std::unique_ptr<engine::Node> party_manager() {
  auto party = std::make_unique<PartyManagerStandin>();
  auto* auth = engine::services::get<AuthManager>();
  if (!auth) return party;
  PartyManagerStandin* p = party.get();
  auth->party_update_received.connect(
      p, [p](const std::string&, const std::string& leader, const engine::Dict& members, const bool&, const bool&) {
        p->on_update(leader, members);
      });
  auth->party_member_left.connect(
      p, [p](const std::string& member, const std::string&, const std::string&) { p->on_member_left(member); });
  auth->party_disbanded.connect(p, [p](const std::string&) { p->on_disbanded(); });
  auth->party_member_hp_changed.connect(
      p, [p](const std::string& m, const int& hp, const int& max_hp, const int& mp, const int& max_mp) {
        p->member_hp_changed.emit(m, hp, max_hp, mp, max_mp);
      });
  return party;
}

// Y and N are letters while a line is typed; a card that ran out says so
// through the HUD hub.
std::unique_ptr<engine::Node> invite_center() {
  auto centre = std::make_unique<InviteCenterStandin>();
  centre->typing = [](engine::SceneTree& tree) { return bottom_bar::typing_in_a_line(tree); };
  centre->notice = [](const std::string& text) {
    if (auto* hub = engine::services::get<HUDManager>()) hub->notify(text, WorldNotices::MUTED);
  };
  return centre;
}

}  // namespace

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
  for (const Window& w : windows)
    if (kind == w.kind) return std::make_unique<SocialWindowStandin>(w.name, w.title);
  for (const auto& [k, name] : overlays)
    if (kind == k) return std::make_unique<OverlayStandin>(name);
  if (kind == p::CHAT_WINDOW) return std::make_unique<ChatWindowStandin>();
  if (kind == p::PLAYER_CONTEXT_MENU) return std::make_unique<PlayerMenuStandin>();
  if (kind == p::PARTY_MANAGER) return party_manager();
  if (kind == p::FRIENDS_MANAGER) return std::make_unique<engine::Node>("FriendsManager");
  if (kind == p::GUILD_MANAGER) return std::make_unique<GuildManagerStandin>();
  if (kind == p::INVITE_CENTER) return invite_center();
  return nullptr;
}

}  // namespace client
