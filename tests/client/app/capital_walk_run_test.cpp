// The hero's walk over the dressed capital in the real window against the
// stand-in game server over loopback: through the cliff gate (which fades
// while the hero stands under it, its plaque kept), then, sent to the
// capital by the server, past the square's sign and a vendor (greeting,
// prompt, hover ring and hand cursor), into the well's wall, and in and out
// of a house door with F. Pictures held against reviewed references.
#include <cmath>

#include "client/world/places/door_prompt.h"
#include "client/world/places/gate_fade.h"
#include "client/world/places/interior_manager.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/outdoor_npcs.h"
#include "client/world/ground/place_host.h"
#include "client/world/places/town_signs.h"
#include "client/world/ground/world_loader.h"
#include "engine/render/sprite_2d.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;

class CapitalWalkRun : public WorldWalkRun {
 protected:
  // South of the cliff gate, on the road through it.
  static constexpr Vector2 GATE_SOUTH{33664, 31040};
  static constexpr float GATE_BASE_Y = 30976;  // the gate front's bottom edge
  static constexpr Vector2 CAPITAL{32912, 32912};
  static constexpr Vector2 HOUSE_DOOR{16336 * 2, 1030 * 32 + 16};  // the drawn door
  static constexpr float WELL_TOP = 1034 * 32;  // its solid row

  template <class T>
  T* world_node(const char* name) const {
    return dynamic_cast<T*>(scene() ? scene()->find_child(name, true) : nullptr);
  }
  WorldLoader* loader() const { return world_node<WorldLoader>("WorldLoader"); }
  InteriorManager* interiors() const { return loader() ? loader()->get_node_or_null<InteriorManager>("Interiors") : nullptr; }
  // Every outdoor node of the view built, for a picture that does not depend
  // on how the frames fell.
  void view_built() {
    ASSERT_TRUE(until([&] { return loader()->view_progress({1280, 720}) >= 1.0 && loader()->step_runner().jobs().empty(); }));
    settle(10);
  }
  // Holds the action until the hero stops moving (something solid ahead).
  float walk_into(const char* action) {
    Player* p = hero();
    Vector2 last = p->get_position();
    int still = 0;
    walk_until(action, [&] {
      const Vector2 now = p->get_position();
      still = now.distance_to(last) < 0.01f ? still + 1 : 0;
      last = now;
      return still >= 20;
    }, 15);
    return p->get_position().y;
  }
  // The server's own record of the hero moves with it.
  void server_moves_hero_to(Vector2 at) {
    game.hero()["x"] = at.x;
    game.hero()["y"] = at.y;
    engine::Dict m = engine::test::StandinGame::msg("pos_correct");
    m["x"] = at.x;
    m["y"] = at.y;
    game.send(m);
    ASSERT_TRUE(until([&] { return hero()->get_position().distance_to(at) < 0.01f; }, 20));
  }
  Vector2 screen_of(const engine::Node2D* n, Vector2 local = {}) const {
    return n->get_last_canvas_transform().xform(n->get_global_transform().xform(local));
  }
};

TEST_F(CapitalWalkRun, ThroughTheGatePastTheSignAndAVendorIntoTheWellAndInAndOutOfAHouse) {
  std::string why;
  if (!start_against_game(GATE_SOUTH, &why)) GTEST_SKIP() << why;
  enter_world();
  if (HasFatalFailure()) return;
  Player* p = hero();
  ASSERT_EQ(p->get_position(), GATE_SOUTH);

  // The gate: its record read, opaque while the hero is in front of it.
  auto* gates = world_node<GateFade>("GateFade");
  ASSERT_NE(gates, nullptr);
  ASSERT_TRUE(until([&] { return !gates->gates().empty(); }, 10));
  EXPECT_EQ(gates->gates().front().id, "portao_penhasco");
  EXPECT_FLOAT_EQ(gates->alpha_of("portao_penhasco"), 1.0f);
  // North under the arch: the front fades, its plaque does not.
  walk_until("move_up", [&] { return p->get_position().y < GATE_BASE_Y - 80; });
  ASSERT_TRUE(until([&] { return gates->alpha_of("portao_penhasco") == 0.4f; }, 5));
  auto* front = world_node<engine::Node2D>("portao_penhasco_gate_front");
  ASSERT_NE(front, nullptr);
  EXPECT_FLOAT_EQ(front->get_modulate().a, 0.4f);
  engine::Sprite2D* plaque = gates->plaque_of("portao_penhasco");
  ASSERT_NE(plaque, nullptr);
  EXPECT_FLOAT_EQ(plaque->get_modulate().a, 1.0f);
  view_built();
  shot_and_compare("capital_gate_faded");
  // Back south: opaque again.
  walk_until("move_down", [&] { return p->get_position().y > GATE_SOUTH.y; });
  ASSERT_TRUE(until([&] { return gates->alpha_of("portao_penhasco") == 1.0f; }, 5));
  EXPECT_FLOAT_EQ(front->get_modulate().a, 1.0f);

  // No sign near the gate.
  auto* signs = world_node<TownSigns>("TownSigns");
  ASSERT_NE(signs, nullptr);
  ASSERT_NE(signs->name_label(), nullptr);
  EXPECT_FALSE(signs->name_label()->is_visible());

  // The server sends the hero to the capital: its people come.
  server_moves_hero_to(CAPITAL);
  auto* npcs = world_node<OutdoorNpcs>("OutdoorNpcs");
  ASSERT_NE(npcs, nullptr);
  ASSERT_TRUE(until([&] { return npcs->is_settled() && npcs->placed().size() == 9; }));
  view_built();

  // The square's sign names itself.
  ASSERT_TRUE(until([&] { return signs->name_label()->is_visible(); }, 5));
  EXPECT_EQ(signs->name_label()->get_text(), "Praça da Capital");

  // Left to the market's vendor: its greeting, then its prompt; the
  // pointer on it rings it and shows the hand.
  NpcActor* vendor = nullptr;
  for (NpcActor* n : npcs->placed())
    if (n->npc_id() == "cap_mercador") vendor = n;
  ASSERT_NE(vendor, nullptr);
  walk_until("move_left", [&] { return vendor->prompt() && vendor->prompt()->is_visible(); }, 10);
  ASSERT_TRUE(vendor->prompt() && vendor->prompt()->is_visible());
  EXPECT_EQ(vendor->prompt()->get_text(), "[F] Falar/Comprar") << "the outdoor vendors' prompt";
  ASSERT_NE(vendor->bubble(), nullptr);
  EXPECT_TRUE(vendor->bubble()->is_visible()) << "greeted on the way";
  EXPECT_FALSE(p->name_label()->is_visible()) << "the hero's name gives way to the prompt";
  EXPECT_GT(NpcActor::prompt_until, 0u);
  // The pointer on the auctioneer across the square (its figure is drawn
  // by the placeholder sheets): its ring and the hand.
  NpcActor* auctioneer = nullptr;
  for (NpcActor* n : npcs->placed())
    if (n->npc_id() == "cap_leiloeiro") auctioneer = n;
  ASSERT_NE(auctioneer, nullptr);
  const Vector2 ring = screen_of(auctioneer, {0, -26});
  screen->hover({int(ring.x), int(ring.y)});
  ASSERT_TRUE(until([&] { return auctioneer->hovered(); }, 5));
  EXPECT_FALSE(vendor->hovered());
  EXPECT_EQ(NpcActor::cursor_owner(), auctioneer);
  EXPECT_EQ(engine::Gui::of(screen->tree()).current_cursor_shape(), engine::CursorShape::PointingHand);
  EXPECT_FLOAT_EQ(auctioneer->label()->get_modulate().a, 1.0f) << "a hovered label shows in full";
  settle(6);
  shot_and_compare("capital_vendor_hover");
  screen->hover({640, 700});
  ASSERT_TRUE(until([&] { return !auctioneer->hovered(); }, 5));
  EXPECT_EQ(engine::Gui::of(screen->tree()).current_cursor_shape(), engine::CursorShape::Arrow);

  // Back to the middle of the square and down into the well's wall.
  server_moves_hero_to(CAPITAL);
  const float stopped = walk_into("move_down");
  EXPECT_LE(stopped, WELL_TOP) << "the well is solid";
  EXPECT_GT(stopped, WELL_TOP - 48);
  ASSERT_TRUE(until([&] { return !moves.empty() && engine::get_str(moves.back(), "anim") == "idle"; }, 5));
  EXPECT_NEAR(engine::get_float(moves.back(), "y"), p->get_position().y, 0.5) << "the server has where it stopped";
  EXPECT_TRUE(p->name_label()->is_visible()) << "given back once no prompt shows";

  // To the house door: its prompt, in with F.
  // Below the door, out of its trigger (which would take the hero in).
  server_moves_hero_to({HOUSE_DOOR.x, HOUSE_DOOR.y + 70});
  walk("move_up", 6);  // a step, which the server hears
  ASSERT_TRUE(until([&] { return !moves.empty() && engine::get_str(moves.back(), "anim") == "idle"; }, 5));
  auto* door = world_node<DoorPrompt>("DoorPrompt");
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(until([&] { return door->label() && door->label()->is_visible(); }, 5));
  EXPECT_EQ(door->label()->get_text(), "[F] Entrar  Casa da Praça");
  InteriorManager* inside = interiors();
  ASSERT_NE(inside, nullptr);
  screen->key('f');
  ASSERT_TRUE(until([&] { return inside->is_inside(); }, 10));
  EXPECT_EQ(inside->current_floor(), "casa_capital");
  ASSERT_TRUE(until([&] { return !inside->get_npcs().empty(); }, 5));
  EXPECT_FALSE(front->is_visible_in_tree()) << "the outdoor world is hidden";
  int outdoor_shown = 0, outdoor = 0;
  for (engine::Node* n : screen->tree().get_nodes_in_group(places::EXTERIOR_GROUP))
    if (auto* item = dynamic_cast<engine::CanvasItem*>(n)) ++outdoor, outdoor_shown += item->is_visible_in_tree();
  EXPECT_GT(outdoor, 20) << "the placed world is filed as outdoor";
  EXPECT_EQ(outdoor_shown, 0) << "every placed piece hides inside";
  settle(20);
  EXPECT_FALSE(door->label()->is_visible()) << "no door offered inside";
  shot_and_compare("capital_house_inside");
  // Down through the door cell and out at the facade's exit.
  walk_until("move_down", [&] { return !inside->is_inside(); }, 10);
  ASSERT_FALSE(inside->is_inside());
  EXPECT_EQ(p->get_position(), Vector2(HOUSE_DOOR.x, 1031 * 32 + 16));
  EXPECT_TRUE(front->is_visible_in_tree()) << "the outdoor world is back";
  outdoor_shown = 0;
  for (engine::Node* n : screen->tree().get_nodes_in_group(places::EXTERIOR_GROUP))
    if (auto* item = dynamic_cast<engine::CanvasItem*>(n)) outdoor_shown += item->is_visible_in_tree();
  EXPECT_GT(outdoor_shown, 20) << "the placed pieces are shown again";
  ASSERT_TRUE(until([&] { return loader()->view_progress({1280, 720}) >= 1.0; }, 20)) << "streaming resumes";
}

// East from the square to the wolves' camp with the key held: nothing
// unseen stops the hero on the way.
TEST_F(CapitalWalkRun, EastFromTheSquareTheHeroReachesTheCamp) {
  std::string why;
  if (!start_against_game(CAPITAL, &why)) GTEST_SKIP() << why;
  enter_world();
  if (HasFatalFailure()) return;
  Player* p = hero();
  const float camp_x = CAPITAL.x + float(engine::test::StandinGame::CAMP_DX);
  Vector2 last = p->get_position();
  int still = 0;
  walk_until("move_right", [&] {
    const Vector2 now = p->get_position();
    still = now.distance_to(last) < 0.01f ? still + 1 : 0;
    last = now;
    return still >= 20 || now.x >= camp_x - 120;
  }, 300);  // a bound for a failing walk only: about 15 s of wall time on a busy machine
  EXPECT_GE(p->get_position().x, camp_x - 120) << "stopped at " << p->get_position().x << ", " << p->get_position().y;
}

}  // namespace
}  // namespace client::test
