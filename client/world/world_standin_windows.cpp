#include "client/world/world_standin_windows.h"

#include <memory>
#include <utility>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/world/world_social.h"
#include "client/world/world_social_standins.h"
#include "engine/core/node.h"

namespace client {

// Call it after the real windows have registered theirs, so that the check below finds those
// factories and leaves them in place.
void register_standin_windows(WindowCatalogue& catalogue) {
  namespace w = window_id;
  namespace p = world_part;
  // Row id and the stand-in's kind.
  const std::pair<const char*, const char*> standins[] = {
      {w::EQUIPMENT, p::CHARACTER_PANEL},
      {w::SKILLS, p::SKILL_TREE_PANEL},
      {w::DEATH, p::DEATH_WINDOW},
      {w::PARTY_FRAMES, p::PARTY_FRAMES},
      {w::CAST_ALERTS, p::CAST_ALERTS},
      {w::CHAT, p::CHAT_WINDOW},
      {w::CHAT_FEED, p::CHAT_FEED},
      {w::PARTY_MANAGER, p::PARTY_MANAGER},
      {w::PARTY_SETTINGS, p::PARTY_SETTINGS_POPUP},
      {w::FRIENDS_MANAGER, p::FRIENDS_MANAGER},
      {w::FRIENDS, p::FRIENDS_PANEL},
      {w::GUILD_MANAGER, p::GUILD_MANAGER},
      {w::GUILD, p::GUILD_WINDOW},
      {w::RANKING, p::RANKING_WINDOW},
      {w::GM, p::GM_WINDOW},
      {w::BESTIARY, p::BESTIARY_WINDOW},
      {w::MAIL, p::MAIL_WINDOW},
      {w::INVITES, p::INVITE_CENTER},
      {w::GATE_NOTICE, p::GATE_NOTICE},
      {w::RIFT_HUD, p::RIFT_HUD},
      {w::GATHER_MINIGAME, p::GATHER_MINIGAME},
      {w::SKILL_POINTS_BADGE, p::SKILL_POINTS_BADGE},
      {w::SUBCLASS_PENDING, p::SUBCLASS_PENDING},
      {w::PLAYER_MENU, p::PLAYER_CONTEXT_MENU},
      {w::TRADE, p::TRADE_WINDOW},
      {w::BANK, p::STASH_WINDOW},
      {w::BIND_TOWN, p::BIND_TOWN_WINDOW},
      {w::INSPECT, p::INSPECT_WINDOW},
      {w::MOBILE_HUD, p::MOBILE_HUD},
  };
  // One maker serves every stand-in row; it lives as long as the factories.
  auto parts = std::make_shared<StandinWorldParts>();
  // The factory outlives this call, so it copies the kind pointer out of the local table instead
  // of referring to it. The shared pointer in each closure keeps the one maker alive; if every row
  // already has a factory, the maker is freed on return.
  for (const auto& [id, kind] : standins)
    if (!catalogue.has_factory(id))
      catalogue.set_factory(id, [parts, kind = kind] { return parts->make(kind); });
}

}  // namespace client
