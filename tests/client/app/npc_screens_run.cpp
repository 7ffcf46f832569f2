// The touch NPC screens' run steps, compiled once.
#include "npc_screens_run.h"

#include "client/ui/mobile/hud/topo/topo_widgets.h"

namespace client::test {

// Steps the NPC runs share: enter prepares the world and finds the widgets and actors the others
// rely on, and stand_by looks up an actor and hands its position to stand_near. A failed
// expectation doesn't stop a step, so callers must check for the null or false it returns.
bool NpcScreensRun::enter(engine::Vector2i size, std::string* why) {
  // Installed before the base enter, so the market is switched on in time for entry, unlike
  // quests_on, which is set afterwards.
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

NpcActor* NpcScreensRun::stand_by(const std::string& id, float gap) {
  NpcActor* actor = nullptr;
  EXPECT_TRUE(frames_until([&] { return (actor = npc(id)) != nullptr; }, 10)) << id;
  if (!actor) return nullptr;
  return stand_near(actor->get_global_position(), gap) ? actor : nullptr;
}

bool NpcScreensRun::stand_near(engine::Vector2 npc, float gap) {
  const engine::Vector2 stand = npc + engine::Vector2{-gap, 0};
  // Game and client must agree on the position: the game's record is written first, then the
  // correction moves the client's player there.
  game->hero()["x"] = stand.x;
  game->hero()["y"] = stand.y;
  engine::Dict correct = engine::test::StandinGame::msg("pos_correct");
  correct["x"] = stand.x;
  correct["y"] = stand.y;
  game->send(correct);
  if (!frames_until([&] { return world()->player()->get_global_position().distance_to(stand) < 2; })) return false;
  // With a gap of 40 the hero is put at npc.x - 40 and walks to npc.x - 20.
  return walk_to(npc + engine::Vector2{-(gap - 20), 0}, 8);
}

void NpcScreensRun::tap_world(engine::Vector2 at) {
  settle(5);
  const engine::Vector2 p = screen->app().viewport().world_to_screen(at);
  engine::test::tap_at(*screen, {int(std::lround(p.x)), int(std::lround(p.y))});
  settle(20);
}

TradeScreen* NpcScreensRun::trade_invited() {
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

void NpcScreensRun::type_into(engine::LineEdit& field, const std::string& text) {
  tap(field, 2);
  // The length is read once, so the count doesn't shrink as the keys erase: "abc" gets three
  // backspaces.
  for (size_t i = field.get_text().size(); i > 0; --i) screen->key(8);  // backspace
  screen->type(text);
  settle(2);
}

}  // namespace client::test
