#include "client/standins/standin_parts.h"

#include <utility>

#include "client/faces/guild_standin.h"
#include "client/faces/invite_standin.h"
#include "client/faces/party_standin.h"
#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/hud_manager.h"
#include "client/session/auth_manager.h"
#include "client/standins/window_standins.h"
#include "client/windows/catalogue/window_catalogue.h"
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

// ---- the rows

void register_standin_windows(WindowCatalogue& catalogue) {
  namespace w = window_id;
  // Titled windows and named overlays take their node and title from the row.
  static const char* const windows[] = {w::EQUIPMENT, w::SKILLS, w::PARTY_SETTINGS, w::FRIENDS, w::GUILD,
                                        w::RANKING,   w::GM,     w::MAIL,           w::TRADE,   w::BANK,
                                        w::INSPECT};
  static const char* const overlays[] = {w::DEATH,           w::PARTY_FRAMES,       w::CAST_ALERTS,
                                         w::CHAT_FEED,       w::RIFT_HUD,           w::GATHER_MINIGAME,
                                         w::SKILL_POINTS_BADGE, w::SUBCLASS_PENDING, w::MOBILE_HUD};
  const auto give = [&catalogue](const char* id, WindowCatalogue::Factory factory) {
    if (!catalogue.has_factory(id)) catalogue.set_factory(id, std::move(factory));
  };
  for (const char* id : windows) {
    const WindowRow* row = WindowCatalogue::find(id);
    if (!row) continue;
    give(id, [row] { return std::make_unique<SocialWindowStandin>(row->node, row->title); });
  }
  for (const char* id : overlays) {
    const WindowRow* row = WindowCatalogue::find(id);
    if (!row) continue;
    give(id, [row] { return std::make_unique<OverlayStandin>(row->node); });
  }
  give(w::CHAT, [] { return std::make_unique<ChatWindowStandin>(); });
  give(w::PLAYER_MENU, [] { return std::make_unique<PlayerMenuStandin>(); });
  give(w::PARTY_MANAGER, party_manager);
  give(w::FRIENDS_MANAGER, [] { return std::make_unique<engine::Node>("FriendsManager"); });
  give(w::GUILD_MANAGER, [] { return std::make_unique<GuildManagerStandin>(); });
  give(w::INVITES, invite_center);
}

}  // namespace client
