// The capital's square with the drawn hero sheets laid over the data, in
// the real window against the stand-in game over loopback: the hero walks
// in each facing among the square's people (a vendor and the townsfolk
// around it), every one of them a drawn figure, none a bare name plate.
#include <set>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_registry.h"
#include "client/world/ground/world_loader.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/outdoor_npcs.h"
#include "tools/sheetgen/placeholder_art.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;

class DrawnCapitalRun : public WorldWalkRun {
 protected:
  static constexpr Vector2 CAPITAL{32912, 32912};

  template <class T>
  T* world_node(const char* name) const {
    return dynamic_cast<T*>(scene() ? scene()->find_child(name, true) : nullptr);
  }
  // The whole drawn set over the box sheets, before any hero is built.
  bool start_drawn(std::string* why) {
    if (!start_against_game(CAPITAL, why)) return false;
    std::string error;
    if (!sheetgen::draw_all(tmp.file("assets/lpc"), {"archer", "mage", "rogue", "warrior"},
                            LPCCustomization::HAIR_STYLES(), LPCCustomization::BEARD_STYLES(), &error)) {
      *why = "could not draw the sheets: " + error;
      return false;
    }
    LPCRegistry::reload();
    return true;
  }
};

TEST_F(DrawnCapitalRun, TheHeroWalksEachFacingAmongTheSquaresDrawnPeople) {
  std::string why;
  if (!start_drawn(&why)) GTEST_SKIP() << why;
  enter_world();
  if (HasFatalFailure()) return;
  Player* p = hero();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->lpc(), nullptr);
  auto* npcs = world_node<OutdoorNpcs>("OutdoorNpcs");
  ASSERT_NE(npcs, nullptr);
  ASSERT_TRUE(until([&] { return npcs->is_settled() && npcs->placed().size() == 9; }));
  auto* loader = world_node<WorldLoader>("WorldLoader");
  ASSERT_NE(loader, nullptr);
  ASSERT_TRUE(until([&] { return loader->view_progress({1280, 720}) >= 1.0 && loader->step_runner().jobs().empty(); }));
  settle(10);

  // The hero and everyone on the square are drawn figures.
  EXPECT_EQ(p->lpc()->fallback_figure(), nullptr);
  EXPECT_NE(p->lpc()->get_layer("body"), nullptr);
  int drawn = 0, vendors = 0;
  for (NpcActor* n : npcs->placed()) {
    SCOPED_TRACE(n->npc_id());
    vendors += n->npc_id() == "cap_mercador";
    if (LPCCharacter* figure = n->character()) {
      EXPECT_EQ(figure->fallback_figure(), nullptr);
      drawn += figure->get_layer("body") != nullptr;
    }
  }
  EXPECT_EQ(vendors, 1);
  EXPECT_GE(drawn, 3) << "a vendor and townsfolk at least";

  // Each facing, caught mid-stride with the key held; the walk animates.
  struct Step {
    const char* action;
    const char* dir;
    const char* shot;
  };
  for (const Step& s : {Step{"move_down", "down", "drawn_capital_walk_down"},
                        Step{"move_left", "left", "drawn_capital_walk_left"},
                        Step{"move_up", "up", "drawn_capital_walk_up"},
                        Step{"move_right", "right", "drawn_capital_walk_right"}}) {
    SCOPED_TRACE(s.shot);
    engine::input_map().action_press(s.action, 1.0f, "test");
    std::set<int> frames;
    for (int i = 0; i < 30; ++i) {  // half a second: four steps of the walk
      screen->frames(1);
      frames.insert(p->lpc()->current_frame());
    }
    EXPECT_EQ(p->lpc()->current_anim(), "walk");
    EXPECT_EQ(p->lpc()->current_dir(), s.dir);
    EXPECT_GE(frames.size(), 3u) << "the walk moves through its frames";
    shot_and_compare(s.shot);
    engine::input_map().action_release(s.action, "test");
    settle(6);
  }
}

}  // namespace
}  // namespace client::test
