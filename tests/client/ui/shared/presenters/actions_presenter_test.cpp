// The actions presenter against the real hubs: the road a panel takes, the
// interaction prompt, cooldowns, skills, potions and quick items.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "client/game/skill_use_rule.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/world_fakes.h"
#include "engine/core/deferred.h"

namespace client::test {
namespace {

using ActionsTest = PresenterFixture;

// Exactly one of the two signals answers each request. On the panel road an id may be renamed, as
// "menu" becomes "settings", and the arguments are dropped; on the screen road the id stays "menu"
// and the arguments travel with it.
TEST_F(ActionsTest, OpenPanelTakesTheMobileScreenOnlyWithTheNewHudAndAShippedScreen) {
  ActionsPresenter& a = host.actions;
  std::vector<std::string> panels, screens;
  a.panel_requested.connect([&](const std::string& id) { panels.push_back(id); });
  a.mobile_screen_requested.connect(
      [&](const std::string& id, const Dict& args) { screens.push_back(id + " " + args.dump()); });
  // Shipping a screen is not enough by itself: the old HUD rows for menu and chat still open
  // panels. Under the new HUD "options" has no screen here and falls back to its panel.
  host.ship("ui/mobile/screens/Menu/menu_screen");
  host.ship("ui/mobile/screens/Chat/chat_screen");
  struct Case {
    bool new_hud;
    const char* id;
    const char* panel;   // "" when none
    const char* screen;  // "" when none
  };
  const Case cases[] = {
      {false, "menu", "settings", ""},
      {false, "chat", "chat", ""},
      {false, "logout", "logout", ""},
      {true, "menu", "", R"(menu {"whisper":"ana"})"},
      {true, "options", "options", ""},  // no settings screen shipped
      {true, "nothing", "nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    panels.clear();
    screens.clear();
    host.new_hud = c.new_hud;
    a.open_panel(c.id, Dict{{"whisper", "ana"}});
    // The first character tells an empty expectation from a real one, so "" stands for no signal
    // at all and not for a signal carrying an empty id. Both lists are compared, which also
    // catches a request sent down both roads.
    EXPECT_EQ(panels, *c.panel ? std::vector<std::string>{c.panel} : std::vector<std::string>{});
    EXPECT_EQ(screens, *c.screen ? std::vector<std::string>{c.screen} : std::vector<std::string>{});
  }
  EXPECT_EQ(ActionsPresenter::presentation("chat"), "left");
  EXPECT_EQ(ActionsPresenter::presentation("trade"), "right");
  EXPECT_EQ(ActionsPresenter::presentation("map"), "");
}

// Sources are told apart by object address and keep the place in which they were first added.
// Updating the door therefore changes its stored pair without moving it ahead of the station, and
// the new pair becomes the prompt once the station is cleared.
TEST_F(ActionsTest, InteractionPromptIsTheLastAddedSourcePresent) {
  ActionsPresenter& a = host.actions;
  std::vector<std::string> seen;
  a.interactable_changed.connect([&](const std::string& v, const std::string& t) { seen.push_back(v + "/" + t); });
  engine::Object door, station, never;
  using P = std::pair<std::string, std::string>;
  a.set_interactable(&door, "Entrar", "Casa");
  a.set_interactable(&station, "Usar", "Forja");
  EXPECT_EQ(a.interactable(), (P{"Usar", "Forja"}));
  a.set_interactable(&station, "Usar", "Forja");  // the same pair: silent
  a.set_interactable(&door, "Entrar", "Torre");   // carries the door's pair, the prompt stays the station's
  EXPECT_EQ(a.interactable(), (P{"Usar", "Forja"}));
  a.clear_interactable(&station);
  EXPECT_EQ(a.interactable(), (P{"Entrar", "Torre"}));
  a.clear_interactable(&never);
  a.clear_interactable(&door);
  EXPECT_EQ(a.interactable(), (P{"", ""}));
  // "Entrar/Torre" appears twice: once when the door's pair changes behind the station, and once
  // when clearing the station makes it the prompt. Clearing a source that was never added
  // announces nothing, and clearing the last one announces an empty pair.
  EXPECT_EQ(seen, (std::vector<std::string>{"Entrar/Casa", "Usar/Forja", "Entrar/Torre", "Entrar/Torre", "/"}));

  // The HUD hub's prompt is one more source.
  seen.clear();
  // Sources set directly work without start(), which is needed for the HUD hub's prompt. The hub
  // takes the name first and the verb second, while the presenter's pair holds the verb first.
  a.start();
  hud->show_interaction("Baú", "Abrir");
  EXPECT_EQ(a.interactable(), (P{"Abrir", "Baú"}));
  hud->hide_interaction();
  EXPECT_EQ(a.interactable(), (P{"", ""}));
  EXPECT_EQ(seen, (std::vector<std::string>{"Abrir/Baú", "/"}));
}

TEST_F(ActionsTest, AnnouncedCooldownsBecomeSkillCooldownOnce) {
  ActionsPresenter& a = host.actions;
  std::vector<std::pair<std::string, double>> heard;
  a.skill_cooldown.connect([&](const std::string& id, double s) { heard.emplace_back(id, s); });
  a.start();
  a.start();  // started twice, relayed once
  // The cooldown is announced on the rule found through the tree, not on the presenter. A second
  // connection made by the repeated start() would put the pair in the list twice.
  SkillUseRule::of(host.tree()).announce("nova", 2.5);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, double>>{{"nova", 2.5}}));
}

TEST_F(ActionsTest, SkillsPotionsAndQuickItemsAnswerNeutrallyWithoutTheirNodes) {
  ActionsPresenter& a = host.actions;
  EXPECT_EQ(a.skill_at(0), nullptr);  // no world scene
  EXPECT_EQ(a.potion_count(0), 0);
  // With no potion or quick item node present, these calls must simply return. They are not kept
  // for later either: the fakes added below record index 1 alone.
  a.use_potion(0);
  a.use_quick(0);
  EXPECT_EQ(a.quick_bar(), nullptr);
  EXPECT_FALSE(a.lacks_mana(nullptr));

  auto world = std::make_unique<FakeWorld>();
  const auto skill = [](const char* id, const char* name, int mana, int slot) {
    SkillDataClient s;
    s.id = id;
    s.name = name;
    s.mana_cost = mana;
    s.slot = slot;
    return s;
  };
  // Skills a and b share slot 2 to show which of them is found. The costs of 50 and 51 sit on both
  // sides of the mana limit set further down.
  world->skills = {skill("a", "A", 10, 2), skill("b", "B", 51, 2), skill("c", "C", 50, 3)};
  // The tree takes ownership of the scene, so a raw pointer is kept to reach the fake afterwards.
  // It is valid as long as this scene stays the current one.
  auto* w = world.get();
  tree->change_scene_to_node(std::move(world));
  tree->step(0.0);
  ASSERT_EQ(tree->current_scene(), w);
  EXPECT_EQ(a.skill_at(2), nullptr) << "a scene is not the world's skills until it offers them";
  engine::services::install<ServerSkillsView>(w);
  ASSERT_NE(a.skill_at(2), nullptr);
  EXPECT_EQ(a.skill_at(2)->id, "a");  // the first of two in the slot
  EXPECT_EQ(a.skill_at(7), nullptr);
  hud->set_mana(50, 80);
  // Mana is lacking only when the cost is above the current amount: with 50 mana, c at 50 can be
  // used and b at 51 cannot. Skill b is taken from the fake directly, because a lookup of slot 2
  // returns a.
  EXPECT_FALSE(a.lacks_mana(a.skill_at(3)));  // exactly the current mana
  EXPECT_TRUE(a.lacks_mana(&w->skills[1]));

  // The same presenter that found nothing before now finds both nodes, so they are looked up at
  // the time of the call and may appear after the presenter does.
  auto* potions = add_node<FakePotions>("PotionSlots");
  auto* bar = add_node<FakeQuickBar>("QuickUseBar");
  EXPECT_EQ(a.potion_count(0), 3);
  a.use_potion(1);
  a.use_quick(1);
  EXPECT_EQ(potions->used, (std::vector<int>{1}));
  EXPECT_EQ(bar->used, (std::vector<int>{1}));

  int changed = 0;
  a.skills_changed.connect([&] { ++changed; });
  // The list fed before start() is lost and not caught up later, which is why the final count is 1
  // and not 2. After start() the announcement waits in the deferred queue until the flush.
  feed_line(R"({"type":"skill_list","skills":[]})");
  EXPECT_EQ(changed, 0);  // not started
  a.start();
  feed_line(R"({"type":"skill_list","skills":[]})");
  EXPECT_EQ(changed, 0);  // at the end of the frame
  engine::flush_deferred();
  EXPECT_EQ(changed, 1);
}

// A repeated state is swallowed, so true, true, false is heard as true, false. A caller may report
// the held button on every frame without flooding the listeners.
TEST_F(ActionsTest, AttackHoldGoesToTheHudHub) {
  std::vector<bool> held;
  hud->attack_hold_changed.connect([&](bool h) { held.push_back(h); });
  host.actions.set_attack_held(true);
  host.actions.set_attack_held(true);
  host.actions.set_attack_held(false);
  EXPECT_EQ(held, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace client::test
