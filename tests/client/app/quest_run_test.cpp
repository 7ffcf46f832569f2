// Quests in the real window against the stand-in game server over loopback:
// beside Tomás, who offers a quest, his "!" and "[F] Falar" show; F asks him
// to talk, his three lines come in the dialogue box, F and Enter advance and
// Escape closes it; the accepted quest's hint toast shows in the right dock
// once, and the tracker follows the quest list.
#include "client/hud/notices/quest_tracker.h"
#include "client/quest/dialog_box.h"
#include "client/quest/hint_toast.h"
#include "client/quest/quest_client.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/outdoor_npcs.h"
#include "engine/core/services.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;

class QuestRun : public WorldWalkRun {
 protected:
  engine::Node* find(const char* name) const { return scene() ? scene()->find_child(name, true) : nullptr; }
  std::vector<std::string> talks;
};

TEST_F(QuestRun, TalkToTheMarkedNpcReadHisLinesAndSeeTheHintOnce) {
  std::string why;
  game.quests_on = true;
  if (!start_against_game({32880 - 30, 32976}, &why)) GTEST_SKIP() << why;
  game.on("npc_talk", [this](const engine::Dict& m) -> std::vector<engine::Dict> {
    talks.push_back(engine::get_str(m, "npcId"));
    return {};
  });
  enter_world();
  ASSERT_FALSE(HasFatalFailure());
  auto* quests = engine::services::get<QuestClient>();
  ASSERT_NE(quests, nullptr);
  auto* npcs = dynamic_cast<OutdoorNpcs*>(find("OutdoorNpcs"));
  ASSERT_NE(npcs, nullptr);
  ASSERT_TRUE(until([&] { return npcs->is_settled() && !npcs->placed().empty(); }, 20));
  engine::Node* tomas = nullptr;
  for (auto* n : npcs->placed())
    if (n->npc_id() == "cap_aldeao_1") tomas = n;
  ASSERT_NE(tomas, nullptr);
  ASSERT_TRUE(until([&] {
    auto* prompt = tomas->get_node_or_null<engine::Label>("TalkPrompt");
    return prompt && prompt->is_visible() && tomas->get_node_or_null("QuestMark");
  }, 10));
  EXPECT_EQ(tomas->get_node_or_null<engine::Label>("QuestMark")->get_text(), "!");
  EXPECT_EQ(tomas->get_node_or_null<engine::Label>("TalkPrompt")->get_text(), "[F] Falar");
  // The tracker shows the current quest from the list sent on entry.
  auto* tracker = dynamic_cast<QuestTracker*>(find("QuestTracker"));
  ASSERT_NE(tracker, nullptr);
  ASSERT_TRUE(until([&] { return tracker->is_visible_in_tree(); }, 5));

  screen->key('f');
  ASSERT_TRUE(until([&] { return quests->dialog_open(); }, 10));
  DialogBox* box = quests->dialog_box();
  EXPECT_EQ(box->name_label()->get_text(), "Tomás");
  EXPECT_EQ(box->line_label()->get_text(), "Ah, viajante! Que bom que chegou.");
  // The accepted quest's hint shows in the dock.
  ASSERT_TRUE(until([&] { return quests->toast_text() == "Fale com o guarda: chegue perto e aperte F."; }, 5));
  screen->frames(20);
  // The shot a player sees: the box with its name, line and button, the
  // toast under the tracker, the guard's "?" (the world moves: no whole-window reference).
  const engine::Image img = screen->shot("quest_dialog_1280x720");
  for (engine::Control* c : {static_cast<engine::Control*>(box->name_label()), static_cast<engine::Control*>(box->line_label()),
                             static_cast<engine::Control*>(box->button()), static_cast<engine::Control*>(tracker)}) {
    SCOPED_TRACE(c->get_name());
    EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*c)));
  }
  ASSERT_NE(quests->hint_toast(), nullptr);
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*quests->hint_toast())));
  EXPECT_EQ(quests->hint_toast()->get_parent()->get_name(), "Dock_right");
  screen->key('f');
  screen->frames(20);
  EXPECT_EQ(box->line_label()->get_text(), "Os lobos cercam a colina há dias.");
  screen->key(13);
  screen->frames(20);
  EXPECT_EQ(box->line_label()->get_text(), "Leve esta carta ao guarda Rui, no portão norte.");
  EXPECT_EQ(box->button()->get_text(), "Fechar");
  screen->key(27);
  screen->frames(2);
  EXPECT_FALSE(quests->dialog_open());
  // Tomás has nothing more to offer: his mark goes with the next list.
  ASSERT_TRUE(until([&] { return tomas->get_node_or_null("QuestMark") == nullptr; }, 5));
}

}  // namespace
}  // namespace client::test
