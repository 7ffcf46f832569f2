#include "client/standins/standin_parts.h"

#include <utility>

#include "client/standins/invite_standin.h"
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
WindowPart invite_center() {
  auto centre = std::make_unique<InviteCenterStandin>();
  centre->typing = [](engine::SceneTree& tree) { return bottom_bar::typing_in_a_line(tree); };
  centre->notice = [](const std::string& text) {
    if (auto* hub = engine::services::get<HUDManager>()) hub->notify(text, WorldNotices::MUTED);
  };
  return WindowPart::serving<InviteFace>(std::move(centre));
}

}  // namespace

// ---- the rows

void register_standin_windows(WindowCatalogue& catalogue) {
  namespace w = window_id;
  // Titled windows and named overlays take their node and title from the
  // row; each serves every face its kind has, so it answers any row's.
  static const char* const windows[] = {w::EQUIPMENT, w::PARTY_SETTINGS, w::FRIENDS, w::GUILD, w::RANKING,
                                        w::GM,        w::MAIL,           w::TRADE,   w::BANK,  w::INSPECT};
  static const char* const overlays[] = {w::DEATH,    w::PARTY_FRAMES,    w::CAST_ALERTS, w::CHAT_FEED,
                                         w::RIFT_HUD, w::GATHER_MINIGAME};
  const auto give = [&catalogue](const char* id, WindowCatalogue::Factory factory) {
    if (!catalogue.has_factory(id)) catalogue.set_factory(id, std::move(factory));
  };
  for (const char* id : windows) {
    const WindowRow* row = WindowCatalogue::find(id);
    if (!row) continue;
    give(id, [row] {
      return WindowPart::serving<CombatPanel, CombatFriendsPanel, SubclassChooser, CombatStashWindow,
                                 CombatBindTownWindow, InspectFace, PartySettingsFace>(
          std::make_unique<SocialWindowStandin>(row->node, row->title));
    });
  }
  for (const char* id : overlays) {
    const WindowRow* row = WindowCatalogue::find(id);
    if (!row) continue;
    give(id, [row] { return WindowPart::serving<ChatCovered>(std::make_unique<OverlayStandin>(row->node)); });
  }
  give(w::CHAT, [] { return WindowPart::serving<ChatFace>(std::make_unique<ChatWindowStandin>()); });
  give(w::PLAYER_MENU, [] { return WindowPart::serving<PlayerMenuFace>(std::make_unique<PlayerMenuStandin>()); });
  give(w::INVITES, invite_center);
}

}  // namespace client
