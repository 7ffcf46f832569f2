// The quest client over a small world: quest lists reach the HUD hub, NPCs
// get their marks and the prompt, F and clicks send the talk request, the
// dialogue box advances under its debounce, and hints show once per
// character once the right-hand dock exists.
#include "client/quest/quest_client.h"
#include "tests/support/bare_hero.h"

#include <gtest/gtest.h>

#include "client/faces/hint_dock_face.h"
#include "client/hud/hud_manager.h"
#include "client/quest/dialog_box.h"
#include "client/quest/hint_toast.h"
#include "client/session/auth_fixture.h"
#include "client/util/node_cache.h"
#include "engine/core/input_event.h"
#include "engine/input/input_router.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client::test {
namespace {

engine::Dict J(const char* text) { return *engine::parse_json(text); }

// The daily comes first so that the current quest has to be picked past it. The marker on near is
// the dim one, and the NPC called stranger is left out of npcs on purpose.
constexpr const char* LIST = R"({"quests":[
  {"id":"d1","title":"Diária","objective":"Colha 5 ervas","count":5,"daily":true},
  {"id":"q1","title":"Lobos","objective":"Mate 3 lobos","progress":1,"count":3,"hint":"Ataque com {attack}, fale com {interact}"}],
  "markers":{"far":"!","near":"?-","shop":"!"},
  "npcs":{"far":"Ana","near":"Beto","shop":"Loja"},
  "tracked":["q1"]})";

// Builds a logged-in client with a HUD hub, a hero and four NPCs, all on one horizontal line.
// Tests push server messages straight into the quest client and then run frames, since marks,
// prompts and toasts are looked at only after the scene has stepped.
class QuestClientTest : public AuthFixture {
 protected:
  HUDManager* hub = nullptr;
  QuestClient* quests = nullptr;
  engine::Node2D* world = nullptr;
  engine::Node2D* player = nullptr;
  // Texts of the HUD log in arrival order; tests read the last one to see what the player was
  // told.
  std::vector<std::string> lines;

  void SetUp() override {
    AuthFixture::SetUp();
    // The user directory is moved under the test's temporary path before the quest client exists,
    // so shown hints are recorded there and not in a real profile.
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    NodeCache::clear();
    hub = engine::services::add(*tree, std::make_unique<HUDManager>());
    hub->log_line.connect([this](const std::string&, const std::string& t, const engine::Color&) { lines.push_back(t); });
    engine::Gui::of(*tree).set_viewport_size({1280, 720});
    auto w = std::make_unique<engine::Node2D>("World");
    // The raw pointer is taken before ownership moves to the tree; after the move w is null.
    world = w.get();
    tree->change_scene_to_node(std::move(w));
    tree->step(0.016);
    player = world->add_child<test::BareHero>();
    // Distances follow from here: near is 40 px away, far 100, shop 10 and stranger 5. The two
    // closest are the ones that must not get the prompt.
    player->set_position({1000, 1000});
    npc("near", {1040, 1000});
    npc("far", {1100, 1000});
    npc("shop", {1010, 1000}, true);
    npc("stranger", {1005, 1000});  // not in "npcs": nobody to talk to
    logged_in();
    quests = engine::services::add(*tree, std::make_unique<QuestClient>());
    // Hints are remembered per character, so a name is set before any list arrives.
    quests->on_character_selected(true, J(R"({"name":"Tita"})"));
  }
  void TearDown() override {
    NodeCache::clear();
    AuthFixture::TearDown();
  }
  // The group, the npc_id meta and the optional shop meta are all that marks a plain node as an
  // NPC in these tests. The node name prefix is only for label_of.
  engine::Node2D* npc(const char* id, engine::Vector2 at, bool shop = false) {
    auto* n = world->add_child<engine::Node2D>(std::string("NPC_") + id);
    n->set_position(at);
    n->add_to_group("outdoor_npcs");
    n->set_meta("npc_id", std::string(id));
    if (shop) n->set_meta("shop", true);
    return n;
  }
  // Returns null both for a missing NPC and for a label that was not created, so callers that need
  // the label assert on it first.
  engine::Label* label_of(const char* id, const char* name) {
    auto* n = world->get_node_or_null(std::string("NPC_") + id);
    return n ? n->get_node_or_null<engine::Label>(name) : nullptr;
  }
  // Adding 0.5 rounds to the nearest whole frame instead of truncating: 0.2 s gives 12 steps, 0.05
  // s gives 3.
  void frames(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) step(1.0 / 60.0);
  }
  // Sends only the press, then runs one frame so that its effects are in place when the test
  // looks.
  void key(int code) {
    engine::InputEvent e = engine::InputEvent::key(code, true);
    engine::input_router().dispatch(*tree, e);
    step(1.0 / 60.0);
  }
  // Collects the talk requests sent since the test began, so an unchanged list later on proves
  // that no further request went out.
  std::vector<std::string> talks() {
    std::vector<std::string> ids;
    for (const auto& m : fake().sent_json())
      if (engine::get_str(m, "type") == "npc_talk") ids.push_back(engine::get_str(m, "npcId"));
    return ids;
  }
};

// The list has to arrive in three places: the hub's texts and rows, the tracked_changed signal and
// the labels on the NPCs.
TEST_F(QuestClientTest, ListReachesTheHubAndTheNpcs) {
  std::vector<engine::Dict> announced;
  quests->tracked_changed.connect([&](const engine::Dict& ids) { announced.push_back(ids); });
  quests->on_quest_message("quest_list", J(LIST));
  // The title belongs to q1 at index 1, since d1 is a daily, while the rows keep both quests in
  // list order.
  EXPECT_EQ(hub->current_quest_title, "Lobos");
  EXPECT_EQ(hub->current_quest_progress, "1 / 3");
  ASSERT_EQ(hub->active_quests.size(), 2u);
  EXPECT_EQ(hub->active_quests[0].title, "Diária");
  ASSERT_EQ(announced.size(), 1u);
  quests->on_quest_message("quest_list", J(LIST));
  EXPECT_EQ(announced.size(), 1u);  // the same "tracked" again
  frames(0.2);
  struct Case {
    const char* npc;
    const char* mark;
    bool prompt;
  } cases[] = {{"far", "!", true}, {"near", "?", false}, {"shop", "!", false}, {"stranger", nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.npc);
    engine::Label* mark = label_of(c.npc, "QuestMark");
    ASSERT_EQ(mark != nullptr, c.mark != nullptr);
    if (mark) EXPECT_EQ(mark->get_text(), c.mark);
    engine::Label* prompt = label_of(c.npc, "TalkPrompt");
    EXPECT_EQ(prompt && prompt->is_visible(), c.prompt);
    if (c.prompt && prompt) EXPECT_EQ(prompt->get_text(), "[F] Falar");
  }
  // Without marks the prompt moves to the nearer one.
  quests->on_quest_message("quest_list", J(R"({"npcs":{"far":"Ana","near":"Beto"}})"));
  frames(0.2);
  // The new list has no markers, so the old mark label must be gone and not merely hidden or
  // blank.
  EXPECT_EQ(label_of("far", "QuestMark"), nullptr);
  ASSERT_NE(label_of("near", "TalkPrompt"), nullptr);
  EXPECT_TRUE(label_of("near", "TalkPrompt")->is_visible());
  EXPECT_FALSE(label_of("far", "TalkPrompt")->is_visible());
  // A list without quests also clears the hub, so a finished quest does not stay on display.
  EXPECT_EQ(hub->current_quest_title, "");
  EXPECT_TRUE(hub->active_quests.empty());
}

// The same F key starts a talk when no box is open and advances the lines when one is. Presses are
// spaced by frames because the box ignores an advance that comes within 250 ms of the last one.
TEST_F(QuestClientTest, FTalksAndTheDialogueAdvances) {
  quests->on_quest_message("quest_list", J(LIST));
  frames(0.2);
  key('f');
  // The request names far, the NPC holding the prompt, and not the nearest one.
  EXPECT_EQ(talks(), std::vector<std::string>{"far"});
  quests->on_quest_message("npc_dialog", J(R"({"name":"Ana","lines":["Olá.","Lobos rondam.","Boa sorte."]})"));
  frames(0.05);
  ASSERT_TRUE(quests->dialog_open());
  DialogBox* box = quests->dialog_box();
  EXPECT_EQ(box->panel()->get_name(), "DialogBox");
  EXPECT_EQ(box->get_layer(), 60);
  EXPECT_TRUE(box->panel()->is_in_group("hud_window"));
  EXPECT_EQ(box->line_label()->get_text(), "Olá.");
  EXPECT_EQ(box->tip_label()->get_text(), "F / Enter para continuar");
  const engine::Rect2 r = box->panel()->get_global_rect();
  EXPECT_FLOAT_EQ(r.size.x, 720);
  // The box is centred, (1280 - 720) / 2 = 280, and its bottom edge stays 150 px above the bottom
  // of the 720 px screen.
  EXPECT_FLOAT_EQ(r.position.x, 280);
  EXPECT_FLOAT_EQ(r.end().y, 720 - 150);
  frames(0.2);
  EXPECT_FALSE(label_of("far", "TalkPrompt")->is_visible());  // no prompt under an open box
  key('f');  // advances, talks to nobody
  EXPECT_EQ(box->line_label()->get_text(), "Lobos rondam.");
  key(13);  // within 250 ms: ignored
  EXPECT_EQ(box->line_label()->get_text(), "Lobos rondam.");
  // 18 frames make 0.3 s, enough to pass the debounce.
  frames(0.3);
  key(13);
  EXPECT_EQ(box->line_label()->get_text(), "Boa sorte.");
  // The button changes its text on the last line, where the next advance closes the box.
  EXPECT_EQ(box->button()->get_text(), "Fechar");
  frames(0.3);
  key(27);
  EXPECT_FALSE(quests->dialog_open());
  // Still one request: none of the key presses made while the box was open reached an NPC.
  EXPECT_EQ(talks(), std::vector<std::string>{"far"});
  // Empty lines open nothing.
  quests->on_quest_message("npc_dialog", J(R"({"name":"Ana","lines":[]})"));
  EXPECT_FALSE(quests->dialog_open());
}

// Reach has two limits: the prompt needs less than 120 px, while a click still talks at exactly
// 120. At 121 px the click hits the NPC but sends nothing and logs the advice instead.
TEST_F(QuestClientTest, ClicksTalkInReachAndAskToComeCloser) {
  quests->on_quest_message("quest_list", J(R"({"npcs":{"edge":"Caio","away":"Duda"}})"));
  npc("edge", {1120, 1000});
  npc("away", {1000, 1121});
  frames(0.2);
  EXPECT_TRUE(quests->choice().chosen().empty());  // exactly 120 px: no prompt
  auto click = [&](engine::Vector2 at) {
    engine::InputEvent e;
    e.type = engine::InputType::MouseButton;
    e.button = engine::MOUSE_LEFT;
    e.pressed = true;
    e.x = at.x;
    e.y = at.y;
    engine::input_router().dispatch(*tree, e);
    step(1.0 / 60.0);
  };
  // The world has no camera here: screen and world points are the same.
  click({1120, 1000 - 26});
  EXPECT_EQ(talks(), std::vector<std::string>{"edge"});
  click({1000, 1121 - 26});
  // The list is unchanged, so the second click was answered locally without a request.
  EXPECT_EQ(talks(), std::vector<std::string>{"edge"});
  EXPECT_EQ(lines.back(), "Chegue mais perto para falar");
}

// A hint stays pending through two separate waits, first for the dock service and then for the
// dock control itself. It must not be used up while there is nowhere to show it.
TEST_F(QuestClientTest, HintWaitsForTheDockAndShowsOncePerCharacter) {
  quests->on_quest_message("quest_list", J(LIST));
  frames(0.3);
  EXPECT_EQ(quests->toast_text(), "");  // no dock yet: pending
  // Stands in for the HUD. Both pointers start null, which lets the test serve the face first and
  // supply the dock later.
  struct Docks : HintDockFace {
    engine::Control* dock = nullptr;
    engine::Node* tracker = nullptr;
    engine::Control* hint_dock() const override { return dock; }
    engine::Node* hint_follows() const override { return tracker; }
  } docks;
  // Declared after docks and therefore destroyed before it, while the object it refers to is still
  // alive.
  engine::services::Scoped<HintDockFace> served(&docks);
  frames(0.3);
  EXPECT_EQ(quests->toast_text(), "");  // served, but the HUD has not built it yet
  docks.dock = world->add_child<engine::VBoxContainer>("Dock_right");
  // An unrelated panel takes index 0 and the tracker index 1, so index 2 proves the toast follows
  // the tracker and is not simply put first.
  docks.dock->add_child<engine::PanelContainer>("Other");
  docks.tracker = docks.dock->add_child<engine::PanelContainer>("QuestTracker");
  frames(0.3);
  EXPECT_EQ(quests->toast_text(), "Ataque com Space, fale com F");
  ASSERT_NE(quests->hint_toast(), nullptr);
  EXPECT_EQ(quests->hint_toast()->get_index(), 2);  // right after the tracker
  EXPECT_EQ(lines.back(), "Ataque com Space, fale com F");
  // Progress made: the toast goes with the next list.
  quests->on_quest_message("quest_list", J(R"({"quests":[{"id":"q1","title":"Lobos","progress":2,"count":3}]})"));
  EXPECT_EQ(quests->toast_text(), "");
  // After a restart the same character sees it no more; another one does.
  auto again = std::make_unique<QuestClient>();
  // A fresh client shares no memory with the first, so its silence for Tita can only come from
  // what was saved on disk.
  again->on_character_selected(true, J(R"({"name":"Tita"})"));
  QuestClient* second = engine::services::add(*tree, std::move(again));
  second->on_quest_message("quest_list", J(LIST));
  frames(0.3);
  EXPECT_EQ(second->toast_text(), "");
  // The tracker dragged out of the dock: the hint goes first there.
  docks.tracker->reparent(world);
  second->on_character_selected(true, J(R"({"name":"Zeca"})"));
  second->on_quest_message("quest_list", J(LIST));
  frames(0.3);
  EXPECT_EQ(second->toast_text(), "Ataque com Space, fale com F");
  ASSERT_NE(second->hint_toast(), nullptr);
  EXPECT_EQ(second->hint_toast()->get_parent(), docks.dock);
  EXPECT_EQ(second->hint_toast()->get_index(), 0);
}

// Zero copper and an empty item leave only the XP in the notice. The busy error adds no line, so
// the last line stays the reward; too_far gives the same advice as a click out of reach.
TEST_F(QuestClientTest, RewardsErrorsAndTrackingReplies) {
  quests->on_quest_message("quest_complete", J(R"({"title":"Lobos","xp":40,"copper":0,"item":""})"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Missão concluída: Lobos  +40 XP");
  quests->on_quest_message("quest_error", J(R"({"reason":"busy"})"));
  EXPECT_EQ(lines.back(), "Missão concluída: Lobos  +40 XP");
  frames(0.8);
  quests->on_quest_message("quest_error", J(R"({"reason":"too_far"})"));
  EXPECT_EQ(lines.back(), "Chegue mais perto para falar");
  std::vector<std::string> failed;
  int announced = 0;
  quests->tracked_changed.connect([&](const engine::Dict&) { ++announced; });
  quests->track_failed.connect([&](const std::string& r, const std::string& id) { failed.push_back(r + " " + id); });
  quests->on_quest_tracked(J(R"({"ok":true,"ids":["a"]})"));
  quests->on_quest_tracked(J(R"({"ok":false,"reason":"not_active","questId":"b"})"));
  // The refusal is announced as well as reported through track_failed, so views that changed early
  // can return to the held ids. It carries no ids, hence a stays tracked.
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(failed, std::vector<std::string>{"not_active b"});
  EXPECT_EQ(quests->tracked(), J(R"(["a"])"));
}

}  // namespace
}  // namespace client::test
