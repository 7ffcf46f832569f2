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
#include "engine/ui/line_edit.h"
#include "support/screen_touch.h"
#include "support/standin_game.h"
#include "touch_screens_run.h"

namespace client::test {

class NpcScreensRun : public TouchScreensRun {
 protected:
  bool enter(engine::Vector2i size, std::string* why) {
    if (market) before_entry = [](engine::test::StandinGame& g) { g.market_on = true; };
    if (!TouchScreensRun::enter(size, why)) return false;
    // The villagers' talk, and the list that tells the client who talks.
    game->quests_on = true;
    net()->send_quest_list_request();
    settle(30);
    combat = dynamic_cast<CombateWidgets*>(layer->find_child("CombateWidgets", false));
    npcs = dynamic_cast<OutdoorNpcs*>(world()->find_child("OutdoorNpcs", true));
    EXPECT_NE(npcs, nullptr);
    EXPECT_TRUE(npcs && frames_until([&] { return npcs->is_settled() && !npcs->placed().empty(); }, 20));
    return combat && npcs;
  }
  NpcActor* npc(const std::string& id) const {
    for (NpcActor* n : npcs->placed())
      if (n->npc_id() == id) return n;
    return nullptr;
  }
  // Put beside an NPC by the server (`gap` to its west), then a step toward
  // it so the stand-in hears where the hero is.
  NpcActor* stand_by(const std::string& id, float gap = 40) {
    NpcActor* actor = nullptr;
    EXPECT_TRUE(frames_until([&] { return (actor = npc(id)) != nullptr; }, 10)) << id;
    if (!actor) return nullptr;
    return stand_near(actor->get_global_position(), gap) ? actor : nullptr;
  }
  bool stand_near(engine::Vector2 npc, float gap = 40) {
    const engine::Vector2 stand = npc + engine::Vector2{-gap, 0};
    game->hero()["x"] = stand.x;
    game->hero()["y"] = stand.y;
    engine::Dict correct = engine::test::StandinGame::msg("pos_correct");
    correct["x"] = stand.x;
    correct["y"] = stand.y;
    game->send(correct);
    if (!frames_until([&] { return world()->player()->get_global_position().distance_to(stand) < 2; })) return false;
    return walk_to(npc + engine::Vector2{-(gap - 20), 0}, 8);
  }
  // A finger on the NPC's figure in the world.
  void tap_npc(const NpcActor& npc) { tap_world(npc.get_global_position() - engine::Vector2{0, 20}); }
  void tap_world(engine::Vector2 at) {
    settle(5);
    const engine::Vector2 p = screen->app().viewport().world_to_screen(at);
    engine::test::tap_at(*screen, {int(std::lround(p.x)), int(std::lround(p.y))});
    settle(20);
  }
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
  TradeScreen* trade_invited() {
    auto* topo = dynamic_cast<TopoWidgets*>(layer->find_child("TopoWidgets", false));
    EXPECT_NE(topo, nullptr);
    if (!topo) return nullptr;
    const MRequestToast& toast = *topo->widgets().toast;
    net()->send_chat("/troca");
    EXPECT_TRUE(frames_until([&] { return toast.is_visible(); }, 10));
    settle(20);
    tap(toast.accept_button());
    TradeScreen* t = nullptr;
    EXPECT_TRUE(frames_until([&] { return (t = open_screen<TradeScreen>()) != nullptr && t->model().active(); }, 10));
    return t;
  }
  // Typing into a field by finger and keyboard, its old text erased first.
  void type_into(engine::LineEdit& field, const std::string& text) {
    tap(field, 2);
    for (size_t i = field.get_text().size(); i > 0; --i) screen->key(8);  // backspace
    screen->type(text);
    settle(2);
  }

  bool market = false;  // the stand-in's extra people, set before enter
  CombateWidgets* combat = nullptr;
  OutdoorNpcs* npcs = nullptr;
};

}  // namespace client::test
