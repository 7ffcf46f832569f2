// The HUD demo in the real app window (software GL), driven through SDL's
// queue as a developer drives it: the sample hero on the hub, the arrow keys,
// Enter and N with debug keys on, the same keys inert with them off while a
// pending trade is still refused, Y without a trade doing nothing, the
// background following the window's size, the windows made through their
// catalogue rows in order with B, C, F and P acting on them, Tab targeting
// the nearest monster that the attacks then aim at, the sample bag, and G
// opening the bank at the nearest shop NPC.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/combat/skill_feedback.h"
#include "client/dev/hud/demo_hud.h"
#include "client/faces/invite_face.h"
#include "client/faces/player_menu_face.h"
#include "client/hud/bars/ability_bar.h"
#include "client/faces/window_faces.h"
#include "client/hud/items/inventory_panel.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/merchant/stash_window.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/render/node_2d.h"
#include "engine/ui/control.h"
#include "tests/support/bare_hero.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/net/net_dispatch.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/screen_test.h"

namespace client::dev::test {
namespace {

using engine::Rect2i;
using engine::Vector2i;

constexpr int KEY_UP = 82 | (1 << 30);
constexpr int KEY_DOWN = 81 | (1 << 30);
constexpr int KEY_RIGHT = 79 | (1 << 30);
constexpr int KEY_F1 = 58 | (1 << 30);

class KeptNet : public NetworkClient {
 public:
  KeptNet() : NetworkClient(NetConfig{}) {}
  void _send(engine::Dict msg) override {
    types.push_back(engine::get_str(msg, "type"));
    sent.push_back(std::move(msg));
  }
  std::vector<std::string> types;
  std::vector<engine::Dict> sent;
};

// A window the demo toggles, served as the catalogue's factory would.
class CountingPanel : public engine::Control, public CombatFriendsPanel {
 public:
  explicit CountingPanel(std::string name) : engine::Control(std::move(name)) {}
  void toggle() override { ++toggles; }
  bool is_visible() const override { return engine::Control::is_visible(); }
  void open_party_tab() override { ++party_tabs; }
  int toggles = 0, party_tabs = 0;
};

// The player menu as the world opens it; says for whom it was shown.
class MenuStandIn : public engine::Control, public PlayerMenuFace {
 public:
  MenuStandIn() : engine::Control(NODE_NAME) {}
  void show_for_player(const std::string& username, const std::string& char_name, const std::string& char_class,
                       int level, bool) override {
    shown = username + "/" + char_name + "/" + char_class + "/" + std::to_string(level);
  }
  std::string shown;
};

// The invite centre: keeps the cards it is given and answers the first.
class CardsStandIn : public engine::Control, public InviteFace {
 public:
  CardsStandIn() : engine::Control(NODE_NAME) {}
  void add_invite(const std::string& kind, const std::string& key, const std::string& who, const std::string&,
                  double, std::function<void()> on_accept, std::function<void()> on_decline, bool) override {
    cards.push_back(kind + "/" + key + "/" + who);
    accept = std::move(on_accept);
    decline = std::move(on_decline);
  }
  void remove_invite(const std::string&, const std::string&) override {}
  bool has_invite(const std::string&) const override { return !cards.empty(); }
  bool expecting(const std::string&) override { return false; }
  std::vector<std::string> cards;
  std::function<void()> accept, decline;
};

class DemoHudScreen : public ::testing::Test {
 protected:
  bool open(Vector2i size, bool debug, const std::function<void()>& before = {}) {
    if (!screen.open(size, &why)) return false;
    engine::SceneTree& tree = screen.tree();
    engine::input_map().add_ui_defaults();
    net_guard = std::make_unique<engine::services::Scoped<NetworkClient>>(&net);
    hub = engine::services::add(tree, std::make_unique<HUDManager>());
    auth = engine::services::add(tree, std::make_unique<AuthManager>(&net));
    hub->log_line.connect([this](const std::string&, const std::string& text, engine::Color) { notes.push_back(text); });
    if (before) before();
    engine::SceneRegistry registry;
    register_demo_hud(registry);
    std::unique_ptr<engine::Node> made = registry.create(demo_hud::DEMO_HUD_SCENE);
    demo = dynamic_cast<DemoHud*>(made.get());
    if (!demo) return false;
    made.release();
    demo->debug_keys = [debug] { return debug; };
    demo->typing = [] { return false; };
    tree.get_root()->add_child(std::unique_ptr<DemoHud>(demo));
    screen.frames(3);
    // What the HUD's own parts ask for at start, as in the world.
    net.types.clear();
    net.sent.clear();
    return true;
  }
  bool noted(const std::string& text) const {
    for (const std::string& n : notes)
      if (n == text) return true;
    return false;
  }

  engine::LogCapture quiet;
  engine::test::ScreenTest screen;
  std::string why;
  KeptNet net;
  std::unique_ptr<engine::services::Scoped<NetworkClient>> net_guard;
  HUDManager* hub = nullptr;
  AuthManager* auth = nullptr;
  DemoHud* demo = nullptr;
  std::vector<std::string> notes;
};

TEST_F(DemoHudScreen, SampleHeroAndDebugKeysDriveTheMeters) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  EXPECT_EQ(hub->player_name, "Herói");
  EXPECT_EQ(hub->player_level, 5);
  EXPECT_EQ(hub->current_health, 85);
  EXPECT_EQ(hub->max_health, 120);
  EXPECT_EQ(hub->current_mana, 30);
  EXPECT_EQ(hub->max_mana, 60);
  EXPECT_EQ(hub->current_xp, 340);
  EXPECT_EQ(hub->max_xp, 1000);
  EXPECT_EQ(hub->gold, 350);
  EXPECT_TRUE(noted("Bem-vindo à demo da HUD!"));
  const engine::Image before = screen.shot("demo_hud_1280x720");

  struct Step {
    const char* name;
    int key;
    int hp, mp;
    int64_t gold;
  };
  const Step steps[] = {
      {"up", KEY_UP, 70, 30, 350},         {"down", KEY_DOWN, 85, 30, 350}, {"right", KEY_RIGHT, 85, 20, 350},
      {"enter", '\r', 85, 20, 400},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    screen.key(s.key);
    screen.frames(12);
    EXPECT_EQ(hub->current_health, s.hp);
    EXPECT_EQ(hub->current_mana, s.mp);
    EXPECT_EQ(hub->gold, s.gold);
  }
  for (int i = 0; i < 9; ++i) screen.key(KEY_UP);
  screen.frames(12);
  EXPECT_EQ(hub->current_health, 0);
  EXPECT_TRUE(noted("+50 Ouro"));

  std::vector<std::string> buffs;
  hub->buff_added.connect([&](const BuffData& b) { buffs.push_back(b.id); });
  screen.key('n');
  screen.key('n');
  screen.frames(12);
  ASSERT_EQ(buffs.size(), 2u);
  EXPECT_NE(buffs[0], buffs[1]);

  screen.key(KEY_F1);
  screen.frames(3);
  EXPECT_TRUE(demo->help_shown());
  const engine::Image after = screen.shot("demo_hud_keys_1280x720");
  // The help text, the new pills and the meters changed the picture.
  EXPECT_NE(engine::test::difference_box(before, after).size.x, 0);
  EXPECT_TRUE(engine::test::shows_text(after, Rect2i(12, 246, 700, 64)));
}

TEST_F(DemoHudScreen, DebugKeysOffLeaveOnlyTheGameKeys) {
  if (!open({1280, 720}, false)) GTEST_SKIP() << why;
  for (int key : {KEY_UP, KEY_RIGHT, int('\r'), int('k'), int(';'), int('h'), int('o'), int('l'), KEY_F1})
    screen.key(key);
  screen.key('n');
  screen.key('y');
  screen.frames(3);
  EXPECT_EQ(hub->current_health, 85);
  EXPECT_EQ(hub->current_mana, 30);
  EXPECT_EQ(hub->gold, 350);
  EXPECT_FALSE(demo->help_shown());
  EXPECT_TRUE(net.types.empty()) << net.types.front();

  screen.frames(12);
  auth->trade_invite_received.emit("bia1", "Bia");
  EXPECT_TRUE(noted("Convite de troca de Bia (Y=aceitar, N=recusar)"));
  EXPECT_EQ(demo->pending_trade(), "bia1");
  screen.frames(12);
  screen.key('n');
  screen.frames(12);
  EXPECT_TRUE(noted("Troca recusada."));
  EXPECT_EQ(demo->pending_trade(), "");
  ASSERT_EQ(net.types.size(), 1u);
  EXPECT_EQ(net.types[0], "trade_response");

  auth->trade_invite_received.emit("caio", "Caio");
  screen.frames(12);
  screen.key('y');
  screen.frames(12);
  EXPECT_TRUE(noted("Troca aceita!"));
  EXPECT_EQ(net.types.size(), 2u);

  screen.key('g');
  screen.frames(12);
  EXPECT_TRUE(noted("Chegue perto de um banqueiro (mercador) para abrir o banco."));
}

TEST_F(DemoHudScreen, SkillSlotsAndTheBackgroundFollowTheWindow) {
  if (!open({1024, 600}, true)) GTEST_SKIP() << why;
  demo->on_skill_list(engine::Dict::array({engine::Dict{{"id", "arrow"}, {"slot", 0}},
                                           engine::Dict{{"id", "rain"}, {"slot", 9}},
                                           engine::Dict{{"id", "nova"}, {"slot", 5}}}));
  screen.key('q');
  screen.key(' ');
  screen.key('w');
  screen.frames(12);
  ASSERT_EQ(net.types, (std::vector<std::string>{"use_skill", "use_skill"}));
  EXPECT_NE(net.sent[1].dump().find("nova"), std::string::npos) << net.sent[1].dump();
  // Space, though the accept action holds it too, used slot 5 and added no gold.
  EXPECT_EQ(hub->gold, 350);
  const engine::Image img = screen.shot("demo_hud_1024x600");
  const uint32_t corner = engine::test::dominant_colour(img, Rect2i(980, 300, 40, 40));
  EXPECT_EQ(engine::test::dominant_colour(img, Rect2i(440, 200, 40, 40)), corner);
  EXPECT_NE(corner & 0xffffff00u, 0u);
}

TEST_F(DemoHudScreen, DamageReachesOnlyTheHeroAndLevelUpFillsTheMeters) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  struct Case {
    const char* name;
    Damage hit;
    int hp_after;
    const char* note;
  };
  auto hit = [](const char* target, bool crit, bool evaded, int hp) {
    Damage d;
    d.target = target;
    d.amount = 20;
    d.isCritical = crit;
    d.evaded = evaded;
    d.targetHp = hp;
    d.targetMaxHp = 120;
    return d;
  };
  const Case cases[] = {
      {"plain hit sets health", hit("Herói", false, false, 65), 65, nullptr},
      {"critical leaves health", hit("Herói", true, false, 10), 65, nullptr},
      {"evaded", hit("Herói", false, true, 1), 65, "Esquivou!"},
      {"unknown target", hit("ninguém", false, false, 3), 65, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = notes.size();
    auth->damage_dealt.emit(c.hit);
    screen.frames(12);
    EXPECT_EQ(hub->current_health, c.hp_after);
    if (c.note) {
      ASSERT_GT(notes.size(), before);
      EXPECT_EQ(notes.back(), c.note);
    } else {
      EXPECT_EQ(notes.size(), before);
    }
  }
  auth->level_up_received.emit(6, 5, 140, 70, 1);
  screen.frames(12);
  EXPECT_EQ(notes.back(), "LEVEL UP! Nível 6 alcançado (+5 pontos)  ·  +1 ponto de habilidade");
  EXPECT_EQ(hub->current_health, 140);
  EXPECT_EQ(hub->max_health, 140);
  EXPECT_EQ(hub->current_mana, 70);
  EXPECT_EQ(demo->level_ups(), 1);
  EXPECT_TRUE(net.types.empty());
}

TEST_F(DemoHudScreen, LevelUpEffectOnlyWhenTheFeedbackHubIsOff) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  SkillFeedback* fb = engine::services::add(screen.tree(), std::make_unique<SkillFeedback>());
  EXPECT_EQ(demo->trigger_demo_level_up(7), 0);
  fb->set_enabled(false);
  EXPECT_EQ(demo->trigger_demo_level_up(7), 1);
  screen.frames(30);
  screen.shot("demo_hud_level_up_1280x720");
}

TEST_F(DemoHudScreen, WindowsComeFromTheirRowsInOrderAndTheGameKeysDriveThem) {
  CountingPanel* character = nullptr;
  CountingPanel* friends = nullptr;
  std::vector<std::string> made;
  namespace w = window_id;
  const std::vector<std::string> order{w::EQUIPMENT,       w::SKILLS,  w::CHAT,    w::PARTY_MANAGER, w::PARTY_SETTINGS,
                                       w::FRIENDS_MANAGER, w::FRIENDS, w::INVITES, w::PLAYER_MENU,   w::TRADE,
                                       w::BANK};
  auto rows = [&] {
    engine::vfs::init("");  // the shipped item resources of the sample bag
    WindowCatalogue& cat = WindowCatalogue::current();
    for (const std::string& id : order) {
      cat.set_factory(id, [&made, &character, &friends, id] {
        made.push_back(id);
        const WindowRow* row = WindowCatalogue::find(id);
        if (id == w::EQUIPMENT || id == w::FRIENDS) {
          auto panel = std::make_unique<CountingPanel>(row->node);
          (id == w::EQUIPMENT ? character : friends) = panel.get();
          return WindowPart::serving<CombatPanel, CombatFriendsPanel>(std::move(panel));
        }
        return WindowPart(std::make_unique<engine::Control>(row->node));
      });
    }
  };
  if (!open({1280, 720}, false, rows)) GTEST_SKIP() << why;
  EXPECT_EQ(made, order);
  for (const char* manager : {"HudExtras", "HudDocks", "LootManager", "MonsterManager", "RemotePlayerManager"}) {
    SCOPED_TRACE(manager);
    EXPECT_NE(demo->find_child(manager), nullptr);
  }
  ASSERT_NE(character, nullptr);
  // As in the world, the windows are lifted above the HUD into its window layer.
  ASSERT_NE(character->get_parent(), nullptr);
  EXPECT_EQ(character->get_parent()->get_name(), "WindowLayer");
  ASSERT_NE(friends, nullptr);
  // Hidden as their rows say, except the chat.
  EXPECT_FALSE(character->is_visible());
  EXPECT_TRUE(dynamic_cast<engine::Control*>(demo->window(window_id::CHAT))->is_visible());

  // Debug keys are off: these are game keys.
  struct Step {
    int key;
    int character_toggles, friends_toggles, party_tabs;
  };
  for (const Step& s : {Step{'b', 1, 0, 0}, Step{'c', 2, 0, 0}, Step{'f', 2, 1, 0}, Step{'p', 2, 1, 1}}) {
    SCOPED_TRACE(char(s.key));
    screen.key(s.key);
    screen.frames(2);
    EXPECT_EQ(character->toggles, s.character_toggles);
    EXPECT_EQ(friends->toggles, s.friends_toggles);
    EXPECT_EQ(friends->party_tabs, s.party_tabs);
  }
  EXPECT_TRUE(net.types.empty());

  // The sample bag holds the three items in order.
  InventoryPanel* bag = demo->bag();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->model().at(0).count, 5);
  ASSERT_TRUE(bag->model().at(2).item);
  EXPECT_EQ(bag->model().at(2).count, 1);
}

TEST_F(DemoHudScreen, TabTargetsTheNearestMonsterInReachAndTheAttacksAimAtIt) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  MonsterManager* monsters = demo->monsters();
  ASSERT_NE(monsters, nullptr);
  auto spawn = [&](const char* id, const char* name, int level, float x, float y) {
    monsters->_on_spawn(engine::Dict{{"id", id}, {"name", name}, {"level", level}, {"x", x}, {"y", y},
                                     {"currentHp", 50}, {"maxHp", 50}, {"state", "idle"}});
  };
  spawn("far", "Lobo", 3, 1230, 700);  // 680 px from the hero's spot
  screen.frames(2);
  screen.key('\t');
  screen.frames(2);
  EXPECT_EQ(monsters->target_id(), "");
  EXPECT_FALSE(noted("Alvo: Lobo (Lv 3)"));

  spawn("m1", "Goblin", 4, 760, 400);
  spawn("m2", "Orc", 6, 900, 500);
  screen.frames(2);
  screen.key('\t');
  screen.frames(2);
  EXPECT_EQ(monsters->target_id(), "m1");
  EXPECT_TRUE(noted("Alvo: Goblin (Lv 4)"));

  struct Case {
    int key;
    const char* type;
  };
  for (const Case& c : {Case{'k', "physical"}, Case{';', "magic"}, Case{'h', "projectile"}}) {
    SCOPED_TRACE(c.type);
    net.sent.clear();
    screen.key(c.key);
    screen.frames(2);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(engine::get_str(net.sent[0], "type"), "attack");
    EXPECT_NE(net.sent[0].dump().find("\"m1\""), std::string::npos) << net.sent[0].dump();
    EXPECT_NE(net.sent[0].dump().find(c.type), std::string::npos) << net.sent[0].dump();
  }
  const engine::Image img = screen.shot("demo_hud_target_1280x720");
  EXPECT_TRUE(engine::test::shows_text(img, Rect2i(700, 340, 120, 80)));
}

TEST_F(DemoHudScreen, TheBankOpensAtTheNearestShopNpcAndClosesOnG) {
  auto world = [&] {
    WindowCatalogue::current().set_factory(window_id::BANK, [] {
      return WindowPart::serving<CombatStashWindow>(std::make_unique<StashWindow>());
    });
    engine::Node* root = screen.tree().get_root();
    auto* w = root->add_child<engine::Node2D>("World");
    w->add_child<client::test::BareHero>()->set_position({300, 300});
    auto npc = [w](const char* group, float x, bool shop, const char* id) {
      auto* n = w->add_child<engine::Node2D>(std::string("Npc_") + id);
      n->set_position({x, 300});
      n->add_to_group(group);
      if (shop) n->set_meta("shop", true);
      n->set_meta("npc_id", id);
      return n;
    };
    npc("outdoor_npcs", 330, false, "guard");           // nearest, but no shop
    npc("interior_npcs", 390, true, "capital_npc_03");  // 90 px
    npc("outdoor_npcs", 100, true, "alley_npc");       // 200 px
  };
  if (!open({1280, 720}, false, world)) GTEST_SKIP() << why;
  auto* bank = dynamic_cast<StashWindow*>(demo->window(window_id::BANK));
  ASSERT_NE(bank, nullptr);
  EXPECT_FALSE(bank->is_visible());
  screen.key('g');
  screen.frames(12);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "bank_open");
  EXPECT_EQ(engine::get_str(net.sent[0], "npcId"), "capital_npc_03");
  EXPECT_TRUE(bank->is_visible());
  const engine::Image open_shot = screen.shot("demo_hud_bank_1280x720");
  EXPECT_TRUE(engine::test::shows_text(open_shot, screen.rect_of(*bank)));
  screen.key('g');
  screen.frames(30);
  EXPECT_FALSE(bank->is_open());
  EXPECT_EQ(net.sent.size(), 1u);

  // Every shop now farther than 120 px: the toast, and nothing sent.
  for (engine::Node* n : screen.tree().get_nodes_in_group("interior_npcs"))
    dynamic_cast<engine::Node2D*>(n)->set_position({500, 300});
  notes.clear();
  screen.key('g');
  screen.frames(12);
  EXPECT_TRUE(noted("Chegue perto de um banqueiro (mercador) para abrir o banco."));
  EXPECT_EQ(net.sent.size(), 1u);
}

TEST_F(DemoHudScreen, PlayerMenuChoicesSendTheirRequestsAndARightClickOpensIt) {
  MenuStandIn* menu = nullptr;
  auto rows = [&] {
    WindowCatalogue::current().set_factory(window_id::PLAYER_MENU, [&menu] {
      auto made = std::make_unique<MenuStandIn>();
      menu = made.get();
      return WindowPart::serving<PlayerMenuFace>(std::move(made));
    });
  };
  if (!open({1280, 720}, false, rows)) GTEST_SKIP() << why;
  ASSERT_NE(menu, nullptr);
  struct Case {
    engine::Signal<std::string>* choice;
    const char* sent;
  };
  const Case cases[] = {{&menu->inspect_requested, "inspect_request"},
                        {&menu->party_invite_requested, "party_invite"},
                        {&menu->friend_add_requested, "friend_request"},
                        {&menu->trade_requested, "trade_request"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    net.sent.clear();
    c.choice->emit("bia1");
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(engine::get_str(net.sent[0], "type"), c.sent);
    EXPECT_NE(net.sent[0].dump().find("\"bia1\""), std::string::npos) << net.sent[0].dump();
  }

  RemotePlayerManager* players = demo->players();
  ASSERT_NE(players, nullptr);
  players->_on_spawn("ana", "Ana", 400, 300, "mage", 7);
  screen.frames(6);
  RemotePlayerEntity* ana = players->get_player("ana");
  ASSERT_NE(ana, nullptr);
  auth->player_level_updated.emit("ana", 9);
  EXPECT_EQ(ana->level, 9);
  players->player_right_clicked.emit(ana);
  EXPECT_EQ(menu->shown, "ana/Ana/mage/9");
}

TEST_F(DemoHudScreen, WhatTheSessionHeardBeforeTheSceneIsReplayed) {
  auto heard = [&] {
    net.monster_spawned.emit(engine::Dict{{"id", "m9"}, {"name", "Goblin"}, {"level", 2}, {"x", 700}, {"y", 380},
                                          {"currentHp", 20}, {"maxHp", 20}});
    net.skill_list_received.emit(engine::Dict::array({engine::Dict{{"id", "arrow"}, {"slot", 2}}}));
    net.item_definitions_received.emit(engine::Dict::array({engine::Dict{{"id", "a"}}, engine::Dict{{"id", "b"}}}));
    testing::internal::CaptureStdout();
  };
  if (!open({1280, 720}, true, heard)) GTEST_SKIP() << why;
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[DemoHUD] Recebidas 2 definições de itens do servidor"), std::string::npos) << out;
  ASSERT_NE(demo->monsters(), nullptr);
  EXPECT_NE(demo->monsters()->get_monster("m9"), nullptr);
  ASSERT_EQ(demo->server_skills().size(), 1u);
  auto* bar = demo->hud()->get_node_or_null<AbilityBar>("BottomCenter/AbilityBar");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->slot(2)->ability());
  EXPECT_EQ(bar->slot(2)->ability()->id, "arrow");
}

TEST_F(DemoHudScreen, APartyInvitationBecomesACardThatAnswersTheServer) {
  CardsStandIn* centre = nullptr;
  auto rows = [&] {
    WindowCatalogue::current().set_factory(window_id::INVITES, [&centre] {
      auto made = std::make_unique<CardsStandIn>();
      centre = made.get();
      return WindowPart::serving<InviteFace>(std::move(made));
    });
  };
  if (!open({1280, 720}, false, rows)) GTEST_SKIP() << why;
  ASSERT_NE(centre, nullptr);
  auth->party_invite_received.emit("bia1", "Bia");
  ASSERT_EQ(centre->cards.size(), 1u);
  EXPECT_NE(centre->cards[0].find("party/"), std::string::npos) << centre->cards[0];
  EXPECT_NE(centre->cards[0].find("Bia"), std::string::npos) << centre->cards[0];
  EXPECT_TRUE(net.types.empty());
  centre->accept();
  centre->decline();
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "party_invite_response");
  EXPECT_NE(net.sent[0].dump(), net.sent[1].dump());
}

}  // namespace
}  // namespace client::dev::test
