// F, E and Escape between the quest dialogue, a talk prompt and the
// gathering minigame in the real window against the stand-in game: beside an
// ore vein with Tomás's "!" in reach, F talks to him rather than gathering;
// once he is done F begins a run; a dialogue that opens over the run takes F
// and the first Escape, and only the next Escape cancels the run.
#include "client/quest/dialog_box.h"
#include "client/quest/quest_client.h"
#include "client/windows/gathering/gather_minigame.h"
#include "client/world/actors/gather_node_layer.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/outdoor_npcs.h"
#include "engine/core/services.h"
#include "engine/ui/label.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;

class GatherDialogRun : public WorldWalkRun {
 protected:
  template <class T>
  T* node(const char* name) const {
    return dynamic_cast<T*>(scene() ? scene()->find_child(name, true) : nullptr);
  }
  bool heard_type(const std::string& type) const {
    for (const auto& h : heard)
      if (engine::get_str(h, "type") == type) return true;
    return false;
  }
  std::vector<engine::Dict> heard;
};

TEST_F(GatherDialogRun, TheDialogueAndTheTalkPromptComeBeforeTheMinigame) {
  std::string why;
  game.quests_on = true;
  if (!start_against_game({32880 - 30, 32976}, &why)) GTEST_SKIP() << why;
  for (const char* t : {"npc_talk", "gather_minigame_begin", "gather_minigame_attempt", "gather_minigame_cancel"})
    game.on(t, [this](const engine::Dict& m) -> std::vector<engine::Dict> {
      heard.push_back(m);
      return {};
    });
  enter_world();
  ASSERT_FALSE(HasFatalFailure());
  auto* quests = engine::services::get<QuestClient>();
  ASSERT_NE(quests, nullptr);
  auto* npcs = node<OutdoorNpcs>("OutdoorNpcs");
  ASSERT_NE(npcs, nullptr);
  ASSERT_TRUE(until([&] { return npcs->is_settled() && !npcs->placed().empty(); }, 20));
  auto* layer = node<GatherNodeLayer>("GatherNodeLayer");
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(until([&] { return layer->node_by_id("ore-1") != nullptr; }, 20));
  const Vector2 vein = layer->node_world_pos(*layer->node_by_id("ore-1"));
  engine::Dict m = engine::test::StandinGame::msg("pos_correct");
  m["x"] = vein.x - 20;
  m["y"] = vein.y;
  game.hero()["x"] = vein.x - 20;
  game.hero()["y"] = vein.y;
  game.send(m);
  auto* minigame = node<GatherMinigame>("GatherMinigame");
  ASSERT_NE(minigame, nullptr);
  ASSERT_TRUE(until([&] { return minigame->_hint_node() && minigame->_hint_node()->id == "ore-1"; }, 10));
  NpcActor* tomas = nullptr;
  for (auto* n : npcs->placed())
    if (n->npc_id() == "cap_aldeao_1") tomas = n;
  ASSERT_NE(tomas, nullptr);
  ASSERT_TRUE(until([&] { return tomas->get_node_or_null("QuestMark") != nullptr; }, 10));

  // The talk prompt first: F talks to the marked villager, nothing is gathered.
  screen->key('f');
  ASSERT_TRUE(until([&] { return quests->dialog_open(); }, 10));
  EXPECT_TRUE(heard_type("npc_talk"));
  EXPECT_FALSE(heard_type("gather_minigame_begin"));
  screen->frames(20);
  screen->escape();
  ASSERT_TRUE(until([&] { return !quests->dialog_open(); }, 5));
  EXPECT_FALSE(heard_type("gather_minigame_cancel"));

  // Each F goes to a marked NPC in reach (the guard waits for the letter
  // now); once none is left it begins the run.
  for (int i = 0; i < 4 && !minigame->_running(); ++i) {
    screen->frames(20);
    screen->key('f');
    until([&] { return minigame->_running() || quests->dialog_open(); }, 10);
    if (!quests->dialog_open()) continue;
    EXPECT_FALSE(heard_type("gather_minigame_begin"));
    screen->frames(20);
    screen->escape();
    ASSERT_TRUE(until([&] { return !quests->dialog_open(); }, 5));
  }
  ASSERT_TRUE(minigame->_running());
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(engine::get_str(heard.back(), "type"), "gather_minigame_begin");

  // A dialogue over the run keeps F and Escape.
  engine::Dict talk = engine::test::StandinGame::msg("npc_dialog");
  talk["name"] = "Tomás";
  talk["lines"] = engine::Dict::array({"Mais uma coisa, viajante.", "Cuidado com os lobos."});
  game.send(talk);
  ASSERT_TRUE(until([&] { return quests->dialog_open(); }, 10));
  screen->frames(20);
  screen->key('f');
  screen->frames(2);
  EXPECT_EQ(quests->dialog_box()->line_label()->get_text(), "Cuidado com os lobos.");
  EXPECT_FALSE(heard_type("gather_minigame_attempt"));
  EXPECT_TRUE(minigame->_running());
  screen->frames(20);
  screen->escape();
  screen->frames(2);
  EXPECT_FALSE(quests->dialog_open());
  EXPECT_TRUE(minigame->_running());
  EXPECT_FALSE(heard_type("gather_minigame_cancel"));
  // Now Escape is the run's.
  screen->escape();
  ASSERT_TRUE(until([&] { return heard_type("gather_minigame_cancel"); }, 5));
  EXPECT_FALSE(minigame->_running());
}

}  // namespace
}  // namespace client::test
