// The world labels' declutter: which box hides as a table, then the pass
// over labels of every kind in one tree.
#include "client/hud/world/world_labels.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"

namespace client {
namespace {

using engine::Rect2;
using world_labels::Box;
using world_labels::Rank;

TEST(WorldLabelsTest, TheLesserOfTwoOverlappingLabelsHides) {
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    std::vector<bool> hidden;
  };
  const Rect2 a({100, 100}, {80, 14}), over({140, 106}, {80, 14}), apart({300, 100}, {80, 14});
  const Rect2 touching({180, 100}, {80, 14});
  const Case cases[] = {
      {"apart: both show", {{a, Rank::Npc}, {apart, Rank::Npc}}, {false, false}},
      {"touching edges: both show", {{a, Rank::Npc}, {touching, Rank::Monster}}, {false, false}},
      {"same rank: the earlier stays", {{a, Rank::Npc}, {over, Rank::Npc}}, {false, true}},
      {"an NPC gives way to a player, whatever the order", {{a, Rank::Npc}, {over, Rank::Player}}, {true, false}},
      {"a monster gives way to an NPC", {{a, Rank::Monster}, {over, Rank::Npc}}, {true, false}},
      {"the hero and the focus never hide", {{a, Rank::Hero}, {over, Rank::Focus}}, {false, false}},
      {"a hidden label blocks nothing", {{a, Rank::Player}, {over, Rank::Npc}, {Rect2({200, 100}, {60, 14}), Rank::Npc}},
       {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(world_labels::hidden(c.boxes), c.hidden);
  }
  EXPECT_TRUE(world_labels::hidden({}).empty());
}

// A label its node draws, as a monster's plate does.
class Drawn : public engine::Node2D, public DrawnLabel {
 public:
  Rect2 box;
  bool crowded = false;
  bool drawn_label_box(size_t, Rect2& out, Rank& rank) const override {
    out = box;
    rank = Rank::Monster;
    return true;
  }
  void set_drawn_label_hidden(size_t, bool h) override { crowded = h; }
};

TEST(WorldLabelsTest, ThePassHidesCrowdedLabelsOfEveryKindAndShowsThemWhenTheCrowdMoves) {
  engine::SceneTree tree;
  auto* pass = tree.get_root()->add_child<WorldLabelPass>();
  auto label = [&](Rank rank, engine::Vector2 at) {
    auto* actor = tree.get_root()->add_child<engine::Node2D>();
    actor->set_position(at);
    auto* l = actor->add_child<engine::Label>("NameLabel");
    l->set_size({80, 14});
    world_labels::join(*l, rank);
    return l;
  };
  engine::Label* hero = label(Rank::Hero, {100, 100});
  engine::Label* npc = label(Rank::Npc, {130, 104});
  engine::Label* faded = label(Rank::Player, {100, 100});
  faded->set_modulate(engine::Color(1, 1, 1, 0));  // out of range: takes no room
  auto* plate = tree.get_root()->add_child<Drawn>();
  plate->set_position({110, 95});
  plate->box = Rect2({0, 0}, {60, 12});
  plate->add_to_group(world_labels::GROUP);
  tree.step(1.0 / 60);
  pass->run();
  EXPECT_EQ(hero->get_self_modulate().a, 1);
  EXPECT_EQ(npc->get_self_modulate().a, 0);
  EXPECT_EQ(faded->get_self_modulate().a, 1);
  EXPECT_TRUE(plate->crowded);
  // The crowd parts: everything shows again.
  static_cast<engine::Node2D*>(npc->get_parent())->set_position({400, 104});
  plate->set_position({110, 300});
  tree.step(1.0 / 60);
  pass->run();
  EXPECT_EQ(npc->get_self_modulate().a, 1);
  EXPECT_FALSE(plate->crowded);
  // A rank change takes effect at the next pass: the NPC pointed at keeps
  // its name over a player's.
  label(Rank::Player, {400, 104});
  world_labels::set_rank(*npc, Rank::Focus);
  pass->run();
  EXPECT_EQ(npc->get_self_modulate().a, 1);
}

}  // namespace
}  // namespace client
