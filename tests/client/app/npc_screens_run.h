#pragma once
// The touch NPC screens in the stand-in world under the new HUD, reached as
// a player reaches them: the hero put beside an NPC by the server, a finger
// on the figure, the screen's action bar and its confirmations by finger.
// With the market on, the stand-in's extra people stand south of the well.
#include <cmath>
#include <string>
#include <vector>

#include "client/player/player.h"
#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/topo/topo_widgets.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/outdoor_npcs.h"
#include "client/world/world_scene.h"
#include "client/net/network_client.h"
#include "engine/io/dict.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "support/screen_touch.h"
#include "support/standin_game.h"
#include "touch_screens_run.h"

namespace client::test {

class NpcScreensRun : public TouchScreensRun {
 protected:
  // The steps below are out of line, so they compile once for the
  // folder rather than in each of the run tests that take them.
  // The stand-in world entered at `size` with the villagers' talk on, the
  // touch HUD's combat widgets and the placed NPCs found.
  bool enter(engine::Vector2i size, std::string* why);
  NpcActor* npc(const std::string& id) const {
    for (NpcActor* n : npcs->placed())
      if (n->npc_id() == id) return n;
    return nullptr;
  }
  // Put beside an NPC by the server (`gap` to its west), then a step toward
  // it so the stand-in hears where the hero is.
  NpcActor* stand_by(const std::string& id, float gap = 40);
  bool stand_near(engine::Vector2 npc, float gap = 40);
  // A finger on the NPC's figure in the world.
  void tap_npc(const NpcActor& npc) { tap_world(npc.get_global_position() - engine::Vector2{0, 20}); }
  void tap_world(engine::Vector2 at);
  // A finger on a button of `s`'s action bar, then on its confirmation.
  template <class S>
  bool confirm_bar(S& s, const std::string& button) {
    MButton* b = s.bar_button(button);
    EXPECT_NE(b, nullptr) << button;
    if (!b || b->is_disabled()) return false;
    tap(*b, 20);
    MConfirm* c = modal_in<MConfirm>(s);
    EXPECT_NE(c, nullptr) << button;
    if (!c || !c->action_button()) return false;
    tap(*c->action_button(), 20);
    return true;
  }
  // Beatriz's invitation ("/troca"), taken on the request card: the trade
  // opens by itself.
  TradeScreen* trade_invited();
  // Typing into a field by finger and keyboard, its old text erased first.
  void type_into(engine::LineEdit& field, const std::string& text);

  bool market = false;  // the stand-in's extra people, set before enter
  CombateWidgets* combat = nullptr;
  OutdoorNpcs* npcs = nullptr;
};

}  // namespace client::test
