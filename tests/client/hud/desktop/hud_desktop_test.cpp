// The desktop HUD in a world scene: target frame, game menu and its keys,
// the routing, leaving the world, the top bar and the notification pills.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "client/hud/bars/ability_bar.h"
#include "client/hud/top/game_menu_window.h"
#include "client/faces/mail_face.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/top/top_bar_model.h"
#include "client/hud/frames/target_extras.h"
#include "client/net/net_dispatch.h"
#include "client/session/game_session.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "client/util/settings_store.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "hud_desktop_fixture.h"

namespace client::test {
namespace {

// SetUp builds no world. Each test does so itself, so that it can first put in place what the HUD
// must find on creation: a service, a window size or an early message.
class HudDesktopTest : public HudDesktopFixture {};

std::string text(engine::Node* root, const char* path) {
  auto* l = root->get_node_or_null<engine::Label>(path);
  return l ? l->get_text() : "<none>";
}

// The feed is the only input: selecting, health updates and clearing all go through it, and the
// frame follows by listening. Updates carry an id, and only those for the shown target count.
TEST_F(HudDesktopTest, TargetFrameShowsFadesAndFollowsHealthOfItsTargetOnly) {
  build_world();
  feed->select_entity("ally:bia", "Bia", 7, "ally", 50, 200);
  step(0.016);
  EXPECT_TRUE(frame->is_visible());
  EXPECT_EQ(text(frame, "VBox/NameRow/RankLabel"), "Aliado");
  EXPECT_EQ(text(frame, "VBox/NameRow/LevelLabel"), "Nv. 7");
  EXPECT_EQ(text(frame, "VBox/HpBar/HpLabel"), "50 / 200");
  auto* bar = frame->get_node_or_null<engine::ProgressBar>("VBox/HpBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_DOUBLE_EQ(bar->get_value() / bar->get_max(), 0.25);
  feed->update_hp("m9", 1, 2);  // another target: ignored
  EXPECT_EQ(text(frame, "VBox/HpBar/HpLabel"), "50 / 200");
  feed->update_hp("ally:bia", 120, 200);
  EXPECT_EQ(text(frame, "VBox/HpBar/HpLabel"), "120 / 200");

  // No health is given here and the level is 0, so the bar hides and the level text is empty
  // instead of showing "Nv. 0".
  feed->select_entity("ana", "Ana", 0, "player");
  step(0.016);
  EXPECT_FALSE(bar->is_visible());
  EXPECT_EQ(text(frame, "VBox/NameRow/LevelLabel"), "");

  // The close button releases; during the fade the menu counts as combat.
  int released = 0;
  feed->target_released.connect([&] { ++released; });
  frame->close_button()->pressed.emit();
  EXPECT_EQ(released, 1);
  // The id is cleared at once, while the frame itself stays visible until the fade ends.
  EXPECT_EQ(frame->current_id(), "");
  frames(0.1);
  EXPECT_TRUE(frame->is_visible());
  EXPECT_LT(frame->get_modulate().a, 1.0f);
  EXPECT_TRUE(extras->menu()->in_combat());
  // A new target must cancel the running fade. The 0.3 s waited below are longer than a fade
  // lasts, so a leftover one would have hidden the frame by then.
  feed->select_monster(elite());  // during the fade: full opacity at once
  EXPECT_FLOAT_EQ(frame->get_modulate().a, 1.0f);
  EXPECT_EQ(text(frame, "VBox/NameRow/RankLabel"), "Elite");
  frames(0.3);
  EXPECT_TRUE(frame->is_visible());
  feed->clear_target();
  // 0.25 s cover the whole fade; combat, as the menu sees it, ends with it.
  frames(0.25);
  EXPECT_FALSE(frame->is_visible());
  EXPECT_FALSE(extras->menu()->in_combat());

  // A monster that is already dead is not shown, though it was selected like any other.
  TargetMonster dead = elite();
  dead.state = "dead";
  feed->select_monster(dead);
  EXPECT_FALSE(frame->is_visible());
}

// Covers two rules: Esc closes an open window before it opens the menu, and entries that leave the
// world ask twice during combat. The 0.3 s waits let a window finish opening or closing, since
// is_visible stays true while one fades out.
TEST_F(HudDesktopTest, GameMenuArmsOnlyInCombatAndEscapeOrder) {
  build_world();
  GameMenuWindow* menu = extras->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->is_visible());
  key(HudExtras::KEY_ESC);
  frames(0.3);
  EXPECT_TRUE(menu->is_open());
  EXPECT_NE(menu->entry_button("quit"), nullptr);
  key(HudExtras::KEY_ESC);
  frames(0.3);
  EXPECT_FALSE(menu->is_visible());

  // A window open: the first Esc closes it and leaves the menu closed.
  extras->_on_menu_action("character");
  frames(0.3);
  ASSERT_TRUE(extras->stats_window()->is_open());
  key(HudExtras::KEY_ESC);
  frames(0.3);
  EXPECT_FALSE(extras->stats_window()->is_visible());
  EXPECT_FALSE(menu->is_visible());
  key(HudExtras::KEY_F10);
  frames(0.3);
  EXPECT_TRUE(menu->is_open());

  std::vector<std::string> actions;
  menu->action_requested.connect([&](const std::string& id) { actions.push_back(id); });
  // Having a target is what counts as combat here; the step lets the menu learn of it.
  feed->select_monster(elite());
  step(0.016);
  menu->entry_button("logout")->pressed.emit();
  EXPECT_EQ(menu->entry_button("logout")->get_text(), "Em combate! Tem certeza?");
  // Only one entry can be armed. Arming the second puts the first one's text back, so two presses
  // on different entries never add up to a confirmation.
  menu->entry_button("switch_char")->pressed.emit();
  EXPECT_EQ(menu->entry_button("logout")->get_text(), "Sair para o login");
  EXPECT_EQ(menu->entry_button("switch_char")->get_text(), "Em combate! Tem certeza?");
  // The question lapses after about 4 s. No action may have been sent by then, neither by the
  // first presses nor by the lapse.
  frames(4.1);
  EXPECT_EQ(menu->entry_button("switch_char")->get_text(), "Trocar de personagem");
  EXPECT_TRUE(actions.empty());
  // An entry that does not leave the world needs no second press even in combat; it acts at once
  // and closes the menu.
  menu->entry_button("options")->pressed.emit();
  frames(0.3);
  EXPECT_EQ(actions, std::vector<std::string>{"options"});
  EXPECT_FALSE(menu->is_open());
  EXPECT_TRUE(extras->settings()->is_open());
}

TEST_F(HudDesktopTest, QuitEntryOnlyWhereTheProgramMayQuit) {
  UiModeFake ui_mode;
  struct Case {
    const char* os;
    bool mobile;
    bool quit;
  };
  // Both conditions must hold: a desktop system and no mobile mode. The last row has a desktop
  // system in mobile mode and gets no quit entry.
  const std::vector<Case> cases = {{"linux", false, true},   {"windows", false, true}, {"macos", false, true},
                                   {"android", false, false}, {"ios", false, false},   {"web", false, false},
                                   {"linux", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.os << (c.mobile ? " mobile" : ""));
    platform.name = c.os;
    ui_mode.is_mobile = c.mobile;
    EXPECT_EQ(GameMenuWindow::has_quit(), c.quit);
    // This row also builds the real menu, to show that the quit entry is left out while log-out
    // stays.
    if (!c.mobile && std::string(c.os) == "android") {
      build_world();
      frames(0.1);
      EXPECT_EQ(extras->menu()->entry_button("quit"), nullptr);
      EXPECT_NE(extras->menu()->entry_button("logout"), nullptr);
    }
  }
  ui_mode.is_mobile = false;
}

TEST_F(HudDesktopTest, RoutingReachesEveryWindowAndSkipsAbsentOnes) {
  build_world();
  auto* panel = world->add_child<DraggableWindow>("CharacterPanel");
  panel->set_position({40, 90});
  world->windows.push_back({"equipment", engine::Ref<engine::Node>(panel)});
  extras->_on_menu_action("noop");  // unknown ids do nothing
  frames(0.1);
  // A quest the player dismissed: the quests action brings it back, then
  // dismisses it again.
  hub->set_quest("Lobos", "Mate 3 lobos", "1 / 3");
  hub->set_quest_list({QuestListEntry{"q1", "Lobos", "Mate 3 lobos", "1 / 3", 1, 3, 1}});
  // Toggled once here so that the tracker starts out hidden; the table below expects the first
  // action to show a window and the second to hide it.
  dynamic_cast<QuestTracker*>(hud->get_node_or_null("TopLeft/QuestTracker"))->toggle();
  // The world's windows move into the window layer where they stood.
  auto* moved_world = world;
  (void)moved_world;
  struct Case {
    const char* id;
    // A function rather than a pointer, so the window is looked up anew at each check.
    std::function<engine::CanvasItem*()> window;
  };
  // Two ids are easily confused: "options" opens the settings window, while "settings" opens the
  // game menu.
  const std::vector<Case> cases = {
      {"character", [&] { return extras->stats_window(); }},
      {"crafting", [&] { return extras->crafting(); }},
      {"map", [&] { return extras->world_map(); }},
      {"options", [&] { return extras->settings(); }},
      {"settings", [&] { return static_cast<engine::CanvasItem*>(extras->menu()); }},
      {"quests", [&] { return dynamic_cast<engine::CanvasItem*>(hud->get_node_or_null("TopLeft/QuestTracker")); }},
      // No pets known: the smart toggle opens the pet window.
      {"pets", [&] { return static_cast<engine::CanvasItem*>(extras->pets()->pet_window()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(c.window(), nullptr);
    // The same id is sent twice, because each action is a toggle: the first shows the window, the
    // second hides it.
    extras->_on_menu_action(c.id);
    frames(0.3);
    EXPECT_TRUE(c.window()->is_visible());
    extras->_on_menu_action(c.id);
    frames(0.3);
    EXPECT_FALSE(c.window()->is_visible());
  }
  for (const char* absent : {"skills", "friends", "guild", "ranking", "mail", "bestiary"}) {
    SCOPED_TRACE(absent);
    extras->_on_menu_action(absent);  // no such window in this world: nothing happens
    frames(0.05);
  }
}

// The presenters' menu ids take the same road as the game menu's.
TEST_F(HudDesktopTest, PresenterMenuIdsAreRouted) {
  struct Source : MenuIdSource {
    engine::Signal<std::string> ids;
    engine::Signal<std::string>& menu_ids() override { return ids; }
  } source;
  // The source must be a service before build_world, so that the extras can connect to it as they
  // are made.
  engine::services::Scoped<MenuIdSource> guard(&source);
  build_world();
  source.ids.emit("settings");
  frames(0.3);
  EXPECT_TRUE(extras->menu()->is_open());
  source.ids.emit("character");
  frames(0.3);
  EXPECT_TRUE(extras->stats_window()->is_open());
}

// Builds the world by hand, with no HUD layer, so the panel can be registered after the extras are
// added. The extras must pick it up in a later frame and make it a child of their layer without
// moving it on screen.
TEST_F(HudDesktopTest, WorldWindowKeepsItsPlaceInTheWindowLayer) {
  auto w = std::make_unique<TestWorld>();
  world = w.get();
  tree->change_scene_to_node(std::move(w));
  step(0.016);
  extras = world->add_child<HudExtras>();
  auto* panel = world->add_child<DraggableWindow>("CharacterPanel");
  panel->set_position({40, 90});
  world->windows.push_back({"equipment", engine::Ref<engine::Node>(panel)});
  frames(0.1);
  EXPECT_EQ(panel->get_parent(), extras->layer());
  EXPECT_EQ(panel->get_position(), engine::Vector2(40, 90));
  EXPECT_EQ(extras->layer()->get_parent(), world);
  EXPECT_NE(world->get_node_or_null(HudExtras::TELEGRAPH), nullptr);
}

// The pet windows live in the window layer; the frame stands at (16, 200),
// or 8 px under a quest tracker shown at the time of placement; U and
// Shift+U open them.
TEST_F(HudDesktopTest, PetWindowsPlacedAndOpenedByU) {
  build_world();
  PetDisplays* pets = extras->pets();
  ASSERT_NE(pets, nullptr);
  ASSERT_NE(pets->pet_frame(), nullptr);
  for (engine::Node* n : std::initializer_list<engine::Node*>{pets->pet_frame(), pets->stable_window(),
                                                               pets->pet_window(), pets->capture_prompt()})
    EXPECT_EQ(n->get_parent(), extras->layer()) << n->get_name();
  EXPECT_EQ(pets->pet_frame()->get_name(), "PetFrame");
  // No quest is shown yet, so the frame stands at its own default place.
  EXPECT_EQ(pets->pet_frame()->get_position(), engine::Vector2(16, 200));
  // Centred across, (1280 - 440) / 2 = 420, with its top 160 px above the lower edge.
  EXPECT_EQ(pets->capture_prompt()->get_position(), engine::Vector2((1280 - 440) / 2, 720 - 160));
  EXPECT_FLOAT_EQ(pets->stable_window()->get_position().y, 60);

  auto* quests = hud->get_node<engine::Control>("TopLeft/QuestTracker");
  // Showing the tracker does not move the pet frame by itself; the resize below does.
  hub->set_quest("Lobos", "Mate 3 lobos", "1 / 3");
  frames(0.3);
  ASSERT_TRUE(quests->is_visible_in_tree());
  resize(1024, 600);  // a new size places them again
  frames(0.05);
  EXPECT_FLOAT_EQ(pets->pet_frame()->get_position().y, quests->get_global_rect().end().y + 8);
  EXPECT_FLOAT_EQ(pets->capture_prompt()->get_position().x, (1024 - 440) / 2.0f);

  // The party's column in the same corner: the frame goes under it as it
  // grows with a second member, and back when the party ends.
  hub->set_quest("", "", "");
  frames(0.3);
  auto* party = world->add_child<engine::VBoxContainer>(HudExtras::PARTY_FRAMES);
  party->set_position({12, 150});
  resize(1280, 720);
  frames(0.05);
  ASSERT_FALSE(quests->is_visible_in_tree());
  EXPECT_FLOAT_EQ(pets->pet_frame()->get_position().y, 200) << "an empty party column takes no room";
  party->set_custom_minimum_size({210, 124});
  frames(0.05);
  // The column starts at 150 and is 124 high; with the gap of 8 the frame stands at 282. No resize
  // was needed: a change in the party's height places it again.
  EXPECT_FLOAT_EQ(pets->pet_frame()->get_position().y, 150 + 124 + 8);
  // Both the minimum and the current size go back to zero height, and the frame returns to 200.
  party->set_custom_minimum_size({210, 0});
  party->set_size({210, 0});
  frames(0.05);
  EXPECT_FLOAT_EQ(pets->pet_frame()->get_position().y, 200);

  struct Key {
    bool shift;
    std::function<DraggableWindow*()> window;
  };
  // Without shift the key toggles the pet window, with shift the stable.
  for (const Key& k : {Key{false, [&] { return pets->pet_window(); }}, Key{true, [&] { return pets->stable_window(); }}}) {
    SCOPED_TRACE(k.shift ? "Shift+U" : "U");
    key(HudExtras::KEY_U, k.shift);
    frames(0.3);
    EXPECT_TRUE(k.window()->is_open());
    key(HudExtras::KEY_U, k.shift);
    frames(0.3);
    EXPECT_FALSE(k.window()->is_visible());
  }
}

// Logging out, or switching with no session token, is settled within the call and ends at the
// login scene. Switching with a token waits for the login's answer: success leads to character
// selection, failure or 8 s of silence to world selection.
TEST_F(HudDesktopTest, LeavingTheWorldOnBothRoads) {
  struct Case {
    const char* what;
    bool keep_account;
    const char* token;
    int answer;  // 0 login_success, 1 login_failed, 2 silence
    const char* scene;
    bool result;
  };
  const std::vector<Case> cases = {
      {"log-out", false, "TOK-1", 2, AuthManager::LOGIN_SCENE, true},
      {"switch without a token", true, "", 2, AuthManager::LOGIN_SCENE, false},
      {"switch, login within 8 s", true, "TOK-1", 0, HudExtras::CHAR_SELECT_SCENE, true},
      {"switch, failure", true, "TOK-1", 1, AuthManager::WORLD_SELECT_SCENE, false},
      {"switch, silence", true, "TOK-1", 2, AuthManager::WORLD_SELECT_SCENE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case ends in another scene, so the world is built again for the next one.
    build_world();
    net->session_token = c.token;
    std::optional<bool> got;
    const bool now = extras->leave_world(c.keep_account, [&](bool ok) { got = ok; });
    // On the immediate road the return value and the callback must agree.
    if (!c.keep_account || !*c.token) {
      EXPECT_EQ(now, c.result);
    } else {
      frames(1.0);
      EXPECT_FALSE(got.has_value());
      if (c.answer == 0) auth->login_success.emit("bob");
      if (c.answer == 1) auth->login_failed.emit("Falhou");
      // For silence, 1.0 + 7.5 = 8.5 s have passed, just over the 8 s limit; an answer needs only
      // a few frames.
      frames(c.answer == 2 ? 7.5 : 0.1);
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.result);
    // One step more, so the scene change has taken place before the path is read.
    step(0.016);
    EXPECT_EQ(tree->current_scene_path(), c.scene);
  }
}

class FakeMonsters : public engine::Node, public MonsterTargetSource {
 public:
  // Installed as the world scene installs the real one.
  FakeMonsters() : engine::Node("MonsterManager") { engine::services::install<MonsterTargetSource>(this); }
};

// Extra data and target changes arrive by different signals and in either order. Data for a
// monster that is not the target is kept by id until it is selected, and dropped when that monster
// despawns.
TEST_F(HudDesktopTest, TargetExtrasFollowTheMonsterTarget) {
  build_world();
  // The monster source must exist before the extras, which connect to its signal.
  auto* monsters = world->add_child<FakeMonsters>();
  auto* tx = world->add_child<TargetExtras>();
  frames(0.05);
  ASSERT_NE(tx->_tot_frame, nullptr);
  ASSERT_NE(tx->_target_row, nullptr);
  EXPECT_EQ(tx->_boss->get_name(), "BossBar");
  if (auto* s = engine::services::get<GameSession>()) s->player_name = "Heroína";
  hub->set_health(30, 120);
  // The 7 is not an effect, so a faulty entry must not stop the rest of the message.
  const auto fx = engine::Dict::parse(R"([{"name":"veneno","kind":"debuff"}, 7])");
  // Extra data before targeting, shown once targeted.
  net->monster_extra_received.emit("m1", fx, "Bruno", true);
  EXPECT_FALSE(tx->_tot_frame->is_visible());
  monsters->target_changed.emit("m1");
  EXPECT_TRUE(tx->_tot_frame->is_visible());
  EXPECT_EQ(tx->tot_name()->get_text(), "Bruno");
  // Bruno is not the session's own player: the frame names him without a health bar.
  EXPECT_FALSE(tx->tot_bar()->is_visible());
  // KEEP_TOT is a marker, not a name: the effects are replaced by the empty list while the name
  // shown before stays.
  net->monster_extra_received.emit("m1", engine::Dict::array(), NetDispatcher::KEEP_TOT, false);
  EXPECT_EQ(tx->tot_name()->get_text(), "Bruno");
  net->monster_despawned.emit("m1");
  monsters->target_changed.emit("");
  EXPECT_FALSE(tx->_tot_frame->is_visible());
  monsters->target_changed.emit("m1");
  EXPECT_FALSE(tx->_tot_frame->is_visible());  // the cache went with the monster
}

// A test sets the total and then emits `changed` itself; setting the number alone tells nobody.
class FakeMail : public engine::Node, public MailFace {
 public:
  int total = 0;
  int unread_total() const override { return total; }
};

// The first bag list comes while the world loads, before the HUD exists:
// the counter starts from it, not from an empty bag.
TEST_F(HudDesktopTest, TheBagCounterStartsFromTheBagAlreadyReceived) {
  // The counter counts stacks, not pieces: quantities of 1, 4 and none given still make 3 of 36
  // slots.
  net->inventory_received.emit(engine::Dict::parse(R"([{"id":1,"quantity":1},{"id":2,"quantity":4},{"id":3}])"));
  build_world();
  MenuBar* bar = extras->top_bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->counter()->get_text(), "3/36");
}

TEST_F(HudDesktopTest, TopBarCountersBadgeToastsAndBackRequest) {
  auto* mail = engine::services::add(*tree, std::make_unique<FakeMail>());
  // The mail service is installed before the world is built, so that the bar finds it when it is
  // made.
  engine::services::install<MailFace>(mail);
  build_world();
  MenuBar* bar = extras->top_bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->_open);
  EXPECT_EQ(bar->counter()->get_text(), "0/36");
  auth->inventory_updated.emit(engine::Dict::parse(R"([{"id":1},{"id":2}])"));
  auth->inventory_updated.emit(engine::Dict::parse(R"([{"id":1},{"id":2},{"id":3}])"));
  EXPECT_EQ(bar->counter()->get_text(), "3/36");
  // A server repeating its list: each stack counts once, the bag never passes its slots.
  for (const auto& [entries, ids, want] : std::vector<std::tuple<int, int, const char*>>{{1638, 3, "3/36"}, {1638, 900, "36/36"}}) {
    SCOPED_TRACE(want);
    engine::Dict bag = engine::Dict::array();
    // The remainder repeats the ids: 1638 entries with i % 3 hold three different stacks, and with
    // i % 900 they hold 900, which is cut to the 36 slots.
    for (int i = 0; i < entries; ++i) bag.push_back(engine::Dict{{"id", i % ids}});
    auth->inventory_updated.emit(bag);
    EXPECT_EQ(bar->counter()->get_text(), want);
  }
  auto* dot = bar->button("bag")->get_node_or_null<engine::CanvasItem>("NewDot");
  ASSERT_NE(dot, nullptr);
  // New ids have come in by now, so the dot is lit; pressing the bag button puts it out.
  EXPECT_TRUE(dot->is_visible());
  std::vector<std::string> ids;
  bar->action_requested.connect([&](const std::string& id) { ids.push_back(id); });
  bar->button("bag")->pressed.emit();
  EXPECT_FALSE(dot->is_visible());
  // The bag button sends the id "equipment", the name its window is routed by, not its own.
  EXPECT_EQ(ids, std::vector<std::string>{"equipment"});
  EXPECT_EQ(sounds.back(), "click");

  auto* badge = bar->button("mail")->get_node_or_null<engine::Control>("MailBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->is_visible());
  mail->total = 150;
  mail->changed.emit();
  EXPECT_TRUE(badge->is_visible());
  // The count stops at 99, while a single letter, further down, shows the badge with no number.
  EXPECT_EQ(text(badge, "Count"), "99");
  EXPECT_TRUE(bar->badge_pulsing());
  mail->total = 1;
  mail->changed.emit();  // still shown: the pulse is not started twice
  EXPECT_EQ(text(badge, "Count"), "");
  frames(0.3);
  EXPECT_GT(badge->get_scale().x, 1.0f);
  mail->total = 0;
  mail->changed.emit();
  EXPECT_FALSE(badge->is_visible());
  EXPECT_FALSE(bar->badge_pulsing());
  // Stopping the pulse must also put the scale back, or the badge would stay, and later reappear,
  // at whatever size it had reached.
  EXPECT_EQ(badge->get_scale(), engine::Vector2(1, 1));

  std::vector<std::string> pills;
  hub->notification_sent.connect([&](const std::string& t, const engine::Color&) { pills.push_back(t); });
  // The mail's toast goes to the hub and comes out as a notification, with its own sound.
  mail->toast.emit("Nova carta: Olá");
  EXPECT_EQ(pills, std::vector<std::string>{"Nova carta: Olá"});
  EXPECT_EQ(sounds.back(), "open");

  // The toggle stores the state without saving.
  bar->_toggle()->pressed.emit();
  EXPECT_FALSE(bar->_open);
  EXPECT_FALSE(bar->_row()->is_visible());
  EXPECT_FALSE(SettingsStore::get_bool("ui", "topbar_open"));
  EXPECT_EQ(bar->_toggle()->get_tooltip_text(), "Expandir menu");
  // Opened again, so the state left in the settings store, which lives for the whole run, is the
  // one the next test expects at its start.
  bar->_toggle()->pressed.emit();

  // The back request closes the later of two open windows.
  extras->stats_window()->open();
  extras->world_map()->open();
  frames(0.3);
  bar->back_request();
  frames(0.3);
  const bool stats_open = extras->stats_window()->is_visible();
  const bool map_open = extras->world_map()->is_visible();
  // One request closes exactly one window; which one is checked next.
  EXPECT_NE(stats_open, map_open);
  EXPECT_FALSE(map_open);  // the map comes later in the group
}

// Guards against two buttons that look alike. Each set insertion reports false for a text already
// seen, and the message then names the repeated text.
TEST_F(HudDesktopTest, NoTwoTopBarButtonsDrawTheSameText) {
  build_world();
  MenuBar* bar = extras->top_bar();
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> ids{"bag"};
  // The bag is not among the entries and is added by hand above, so its text is compared with
  // theirs too.
  for (const auto& e : TopBarModel::ENTRIES()) ids.push_back(e.id);
  std::set<std::string> faces, names;
  for (const auto& id : ids) {
    SCOPED_TRACE(id);
    engine::Button* b = bar->button(id);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->get_text().empty());
    EXPECT_TRUE(faces.insert(b->get_text()).second) << b->get_text() << " drawn on another button too";
    if (auto* name = b->get_node_or_null<engine::Label>("Name"))
      EXPECT_TRUE(names.insert(name->get_text()).second) << name->get_text() << " under another button too";
  }
  EXPECT_EQ(names.size(), TopBarModel::ENTRIES().size()) << "a name under every entry, none under the bag";
}

// As the screen narrows, the bar first shrinks its buttons and only then drops the word on its
// toggle; the side never goes below 30 px.
TEST_F(HudDesktopTest, TopBarFitsBetweenProfileAndMinimap) {
  struct Case {
    const char* what;
    float width;
    bool word;
    int min_side, max_side;
  };
  const std::vector<Case> cases = {
      {"1280: full size", 1280, true, 44, 44},
      {"1100: smaller buttons, the word kept", 1100, true, 36, 43},
      {"960: no word, never under 30", 960, false, 30, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is set before the world is built, so the bar is laid out for it from the start.
    resize(c.width, 720);
    build_world();
    frames(0.1);
    MenuBar* bar = extras->top_bar();
    // Called directly so that the bar is measured against the final sizes of the profile and the
    // minimap.
    bar->_reposition();
    EXPECT_GE(bar->side(), c.min_side);
    EXPECT_LE(bar->side(), c.max_side);
    EXPECT_EQ(bar->_toggle()->get_text().empty(), !c.word);
    auto* profile = hud->get_node_or_null<engine::Control>("TopLeft/PlayerProfile");
    auto* minimap = hud->get_node_or_null<engine::Control>("TopRight/MinimapPanel");
    ASSERT_TRUE(profile && minimap);
    // At least 10 px must stay free beside the profile; the half pixel allows for rounding.
    EXPECT_GE(bar->get_position().x, profile->get_global_rect().end().x + 10 - 0.5f);
    EXPECT_FLOAT_EQ(bar->get_position().y, 10);
    if (c.width >= 1280) EXPECT_LE(bar->get_global_rect().end().x, minimap->get_global_rect().position.x - 10 + 0.5f);
  }
}

TEST_F(HudDesktopTest, NotificationPillsRiseAboveWindowsAndFade) {
  build_world();
  hub->notify("Você encontrou 3 moedas", Palette::GOLD_BRIGHT, true);
  step(0.016);
  auto* host = hud->get_node_or_null(std::string(HUD::NOTIF_LAYER) + "/" + HUD::NOTIF_HOST);
  ASSERT_NE(host, nullptr);
  // The pills hang in a host on a layer of their own, not beside the other HUD nodes, which is
  // what keeps them above the windows.
  EXPECT_EQ(hud->notification_container()->get_parent(), host);
  ASSERT_EQ(hud->pills().size(), 1u);
  const auto r = hud->notification_container()->get_global_rect();
  // The column is 380 px wide and centred: (1280 - 380) / 2 = 450 on the left and 830 on the
  // right.
  EXPECT_FLOAT_EQ(r.position.x, 450);
  EXPECT_FLOAT_EQ(r.end().x, 830);
  // After 3.5 s the pill is well into its fade but still in the list; by 4.1 s it must be gone
  // from it.
  frames(3.5);
  ASSERT_EQ(hud->pills().size(), 1u);
  EXPECT_LT(hud->pills()[0]->get_modulate().a, 0.6f);
  frames(0.6);
  EXPECT_TRUE(hud->pills().empty());
}

TEST_F(HudDesktopTest, AbilitiesAndBuffsReachTheirBars) {
  build_world();
  AbilityData golpe;
  golpe.id = "golpe";
  // The list has 30 entries, and every slot of the bar must be filled from it.
  hud->setup_abilities(std::vector<std::optional<AbilityData>>(30, golpe));
  auto* bar = hud->get_node_or_null<AbilityBar>("BottomCenter/AbilityBar");
  ASSERT_NE(bar, nullptr);
  const auto id_at = [bar](int i) {
    const auto& a = bar->slot(i)->ability();
    return a ? a->id : std::string();
  };
  for (int i = 0; i < AbilityBarModel::SLOTS; ++i) EXPECT_EQ(id_at(i), "golpe") << i;
  // Only as many slots as the list has entries are written: six empty ones clear slots 0 to 5,
  // while slot 6 keeps its ability.
  hud->setup_abilities(std::vector<std::optional<AbilityData>>(6));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(id_at(i), "") << i;
  EXPECT_EQ(id_at(6), "golpe");

  // The hotbar refill, after the first announcement only.
  world->skill_ids = {"heal", "fireball"};
  world->slots = {5, 5};
  // Before the server has announced a hotbar there is nothing to refill from, so the slots stay at
  // 5.
  extras->refill();
  EXPECT_EQ(world->slots, (std::vector<int>{5, 5}));
  extras->on_hotbar_changed({"fireball", "", "heal"}, {});
  // The result follows the order of skill_ids, not of the hotbar: "heal" sits in slot 2 and
  // "fireball" in slot 0, hence {2, 0}.
  EXPECT_EQ(world->slots, (std::vector<int>{2, 0}));
  EXPECT_EQ(id_at(0), "fireball");
  EXPECT_EQ(id_at(1), "");
  EXPECT_EQ(id_at(2), "heal");
  EXPECT_EQ(id_at(3), "");

  BuffData b;
  b.id = "escudo";
  // Handed to the HUD, not to the bar, to check that the HUD passes it on.
  hud->add_buff(b);
  auto* buffs = hud->get_node_or_null<BuffBar>("BottomCenter/BuffBar");
  ASSERT_NE(buffs, nullptr);
  EXPECT_EQ(buffs->icon_count(), 1u);
}

}  // namespace
}  // namespace client::test
