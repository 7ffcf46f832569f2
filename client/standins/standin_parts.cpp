#include "client/standins/standin_parts.h"

#include <utility>

#include "client/faces/guild_standin.h"
#include "client/faces/invite_standin.h"
#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/hud_manager.h"
#include "client/standins/window_standins.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/world/world_scene_model.h"
#include "engine/core/services.h"

namespace client {

namespace {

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
                                        w::RANKING,   w::GM,     w::BESTIARY,       w::MAIL,    w::TRADE,
                                        w::BANK,      w::BIND_TOWN, w::INSPECT};
  static const char* const overlays[] = {w::DEATH,           w::PARTY_FRAMES,       w::CAST_ALERTS,
                                         w::CHAT_FEED,       w::GATE_NOTICE,        w::RIFT_HUD,
                                         w::GATHER_MINIGAME, w::SKILL_POINTS_BADGE, w::SUBCLASS_PENDING,
                                         w::MOBILE_HUD};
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
  give(w::GUILD_MANAGER, [] { return std::make_unique<GuildManagerStandin>(); });
  give(w::INVITES, invite_center);
}

}  // namespace client
