// The world scene's start-up and wiring over the real session hub (on a
// recording network client), the HUD hub and the stand-ins of the social
// parts: the steps in order, the hub's seeding, the HUD variants, the events
// of the wiring tables with their effects, the corner and the cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/mobile/hud_clean_mobile.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/frames/target_feed.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/util/settings_store.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_presence.h"
#include "client/world/world_scene.h"
#include "client/faces/chat_face.h"
#include "client/faces/friends_face.h"
#include "client/faces/invite_face.h"
#include "client/faces/gather_nodes_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/monsters_face.h"
#include "client/faces/party_face.h"
#include "client/faces/window_faces.h"
#include "client/standins/invite_standin.h"
#include "client/faces/mail_face.h"
#include "client/faces/staff_face.h"
#include "client/social/register_social.h"
#include "client/standins/standin_parts.h"
#include "client/standins/window_standins.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/ui/gui.h"
#include "support/scoped_temp_dir.h"
#include "tests/client/ui_kit/ui_mode_fake.h"

namespace client {
namespace {

using engine::Dict;

Dict json(const std::string& text) { return engine::parse_json(text).value_or(Dict::object()); }

class RecordingNet : public NetworkClient {
 public:
  RecordingNet() : NetworkClient(NetConfig{}) {}
  void _send(Dict msg) override { sent.push_back(msg); }
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const auto& m : sent) out.push_back(engine::get_str(m, "type"));
    return out;
  }
  bool sent_type(const std::string& type) const {
    for (const auto& m : sent)
      if (engine::get_str(m, "type") == type) return true;
    return false;
  }
  std::vector<Dict> sent;
};

struct FakeActions : WorldActions {
  engine::Signal<> clear, next, nearest;
  engine::Signal<int> skill;
  engine::Signal<engine::Vector2> tap;
  bool mobile_dialog = false;
  std::vector<std::pair<std::string, Dict>> opened;
  engine::Signal<>& target_clear_requested() override { return clear; }
  engine::Signal<>& target_next_requested() override { return next; }
  engine::Signal<>& target_nearest_requested() override { return nearest; }
  engine::Signal<int>& skill_requested() override { return skill; }
  engine::Signal<engine::Vector2>& world_tapped() override { return tap; }
  bool has_mobile_screen(const std::string& id) const override { return mobile_dialog && id == "dialog"; }
  void open_panel(const std::string& id, const Dict& args) override { opened.emplace_back(id, args); }
};

struct FakeMail : MailFace {
  int refreshed = 0;
  std::vector<std::pair<std::string, std::string>> actions;
  int unread_total() const override { return 0; }
  void refresh() override { ++refreshed; }
  void notif_action(const std::string& id, const std::string& a) override { actions.emplace_back(id, a); }
};

// The guild manager's row: no guild; invitations and answers recorded.
class FakeGuild : public engine::Node, public GuildFace {
 public:
  FakeGuild() : engine::Node(NODE_NAME) {}
  engine::Dict guild() const override { return _guild; }
  bool has_guild() const override { return !_guild.empty(); }
  void summon_respond(bool accept) override { asked.push_back(accept ? "summon_respond yes" : "summon_respond no"); }
  void invite(const std::string& username) override { asked.push_back("invite " + username); }
  void respond_invite(const engine::Dict& guild_id, bool accept) override {
    asked.push_back("respond_invite " + engine::id_text(guild_id).value_or("?") + (accept ? " yes" : " no"));
  }
  engine::Dict _guild = engine::Dict::object();
  std::vector<std::string> asked;
};

struct FakeStaff : StaffFace {
  bool has_role() const override { return false; }
  void toggle_panel() override {}
  void remember_line(const std::string&) override {}
  void note_chat_cmd() override {}
};

struct Presence : WorldPresence {
  std::vector<std::pair<std::string, int>> seen;
  void set_world(const std::string& name, int level) override { seen.emplace_back(name, level); }
};

class WorldSceneWiring : public ::testing::Test {
 protected:
  engine::FakeClock clock{50'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user{user_tmp.path()};
  test::UiModeFake mode;
  RecordingNet net;
  engine::services::Scoped<NetworkClient> net_guard{&net};
  FakeActions actions;
  engine::services::Scoped<WorldActions> actions_guard{&actions};
  FakeMail mail;
  engine::services::Scoped<MailFace> mail_guard{&mail};
  FakeStaff staff;
  engine::services::Scoped<StaffFace> staff_guard{&staff};
  Presence presence;
  engine::services::Scoped<WorldPresence> presence_guard{&presence};
  engine::SceneRegistry registry;
  engine::SceneTree tree;
  AuthManager* auth = nullptr;
  HUDManager* hub = nullptr;
  GameSession* session = nullptr;
  TargetFeed* feed = nullptr;
  std::vector<std::pair<std::string, bool>> notices;  // text, important

  void SetUp() override {
    // The rows whose real parts live above this folder: plain or recording
    // stand-ins of the test's own, since the scene's wiring is what counts.
    WindowCatalogue& rows = tree.state<WindowCatalogue>();
    rows.set_factory(window_id::SKILLS, [] {
      return WindowPart::serving<CombatPanel, SubclassChooser>(
          std::make_unique<SocialWindowStandin>("SkillTreePanel", "Habilidades"));
    });
    rows.set_factory(window_id::SKILL_POINTS_BADGE,
                     [] { return WindowPart::serving<ChatCovered>(std::make_unique<OverlayStandin>("SkillPointsBadge")); });
    rows.set_factory(window_id::SUBCLASS_PENDING, [] { return std::make_unique<OverlayStandin>("SubclassPending"); });
    for (const char* id : {window_id::BESTIARY, window_id::BIND_TOWN}) {
      const WindowRow* row = WindowCatalogue::find(id);
      rows.set_factory(id, [row] {
        return WindowPart::serving<CombatBindTownWindow>(std::make_unique<SocialWindowStandin>(row->node, row->title));
      });
    }
    rows.set_factory(window_id::GATE_NOTICE, [] { return std::make_unique<OverlayStandin>("GateNotice"); });
    // The touch HUD's layer is above this folder: a plain node takes the row.
    rows.set_factory(window_id::MOBILE_HUD, [] { return std::make_unique<engine::Node>(); });
    rows.set_factory(window_id::GUILD_MANAGER, [] { return WindowPart::serving<GuildFace>(std::make_unique<FakeGuild>()); });
    register_social(rows);
    register_standin_windows(rows);
    SettingsStore::reset();
    engine::Gui::of(tree).set_viewport_size({1280, 720});
    register_world_scene(registry);
    tree.set_scene_registry(&registry);
    auth = engine::services::add(tree, std::make_unique<AuthManager>(&net));
    hub = engine::services::add(tree, std::make_unique<HUDManager>());
    session = engine::services::add(tree, std::make_unique<GameSession>());
    feed = engine::services::add(tree, std::make_unique<TargetFeed>());
    session->player_name = "Sessão";
    hub->log_line.connect(hub, [this](const std::string&, const std::string& text, const engine::Color&) {
      notices.emplace_back(text, false);
    });
    hub->notification_sent.connect(hub, [this](const std::string& text, const engine::Color&) {
      if (!notices.empty() && notices.back().first == text) notices.back().second = true;
    });
  }
  void TearDown() override { tree.get_root()->free_children(); }

  // The server's answer to a hero chosen, as the session hub hears it.
  void choose(const std::string& record) {
    auth->select_character(0);
    Dict m = json(R"({"type":"select_character_response","success":true})");
    m["character"] = json(record);
    net._handle_message_now(m.dump());
  }
  void server(const std::string& line) { net._handle_message_now(line); }
  WorldScene* enter() {
    EXPECT_TRUE(tree.change_scene(WorldScene::SCENE));
    for (int i = 0; i < 3; ++i) step();
    return dynamic_cast<WorldScene*>(tree.current_scene());
  }
  // The hub drops notices within 150 ms of another: every step is later.
  void step(double s = 1.0 / 60) {
    clock.advance_msec(static_cast<uint64_t>(s * 1000) + 200);
    tree.step(s);
  }
  std::string last_notice() const { return notices.empty() ? std::string() : notices.back().first; }
};

TEST_F(WorldSceneWiring, StartUpRunsInItsOrderAndSeedsTheHub) {
  choose(R"({"name":"Lia","level":7,"currentHp":0,"maxHp":120,"current_mp":30,"max_mp":80,"experience":5,"x":100,"y":200})");
  // Sent before the world existed: kept by the hub and replayed.
  server(R"({"type":"monster_spawn","monster":{"id":"m1","name":"Lobo","level":3,"maxHp":40,"x":120,"y":200}})");
  server(R"({"type":"player_spawn","username":"bia","charName":"Beatriz","x":140,"y":210,"class":"mage","level":9})");
  hub->set_gold(10625);
  std::vector<Dict> stats;
  hub->stats_changed.connect(hub, [&](const Dict& s) { stats.push_back(s); });
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->startup_log(),
            (std::vector<std::string>{
                "touch_controls", "presenters", "touch_layout", "seed", "presence", "hud_extras", "character_panel",
                "skill_tree_panel", "loot_feed", "interior_bridge", "target_extras", "death_window", "hud_docks",
                "hud_skin", "party_frames", "cast_alerts", "xp_bar", "chat_window", "chat_feed", "corner_connections",
                "party_manager", "party_settings_popup", "friends_manager", "friends_panel", "guild_manager",
                "guild_window", "ranking_window", "gm_window", "bestiary_window", "mail_window", "mail_refresh",
                "plates", "invite_center", "monster_manager", "ground_drops", "gather_nodes",
                "remote_player_manager", "gate_notice", "rift_hud", "world_overlays", "gather_minigame",
                "potions_quick_use", "skill_points_badge", "subclass_pending", "player_context_menu", "trade_window",
                "stash_window", "bind_town_window", "statues", "target_frame", "inspect_window", "skills", "replay",
                "session_notices", "stats"}));
  // The hub as seeded: full health with no current value, the second keys
  // for mana, the entry gold whatever came before.
  EXPECT_EQ(hub->player_name, "Lia");
  EXPECT_EQ(hub->player_level, 7);
  EXPECT_EQ(std::make_pair(hub->current_health, hub->max_health), std::make_pair(120, 120));
  EXPECT_EQ(std::make_pair(hub->current_mana, hub->max_mana), std::make_pair(30, 80));
  EXPECT_EQ(std::make_pair(hub->current_xp, hub->max_xp), std::make_pair(5, 100));
  EXPECT_EQ(hub->gold, 350);
  ASSERT_FALSE(stats.empty());
  EXPECT_EQ(engine::get_int(stats.back(), "str"), 18);
  EXPECT_EQ(engine::get_int(stats.back(), "vit"), 16);
  EXPECT_EQ(engine::get_int(hub->stats, "max_hp", -1), 120);
  EXPECT_EQ(presence.seen, (std::vector<std::pair<std::string, int>>{{"Lia", 7}}));
  EXPECT_EQ(mail.refreshed, 1);
  // The welcome uses the session's name, as a pill and a log line.
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.front(), std::make_pair(std::string("Bem-vindo ao mundo, Sessão!"), true));
  // What the hub cached appears at once.
  ASSERT_NE(world->monster_manager(), nullptr);
  EXPECT_NE(world->monster_manager()->get_monster("m1"), nullptr);
  ASSERT_NE(world->remote_player_manager(), nullptr);
  EXPECT_EQ(world->get_node_or_null("RemotePlayerManager"), static_cast<engine::Node*>(world->remote_player_manager()));
  EXPECT_EQ(world->get_node_or_null("PartyManager"), world->party_node());
  // The windows: created hidden, moved into the window layer by the HUD
  // extras once every window existed.
  for (const char* member : {"equipment", "skills", "friends", "guild",
                             "ranking", "bestiary", "mail", "party_settings",
                             "bank", "trade"}) {
    SCOPED_TRACE(member);
    auto* w = dynamic_cast<engine::CanvasItem*>(world->window(member));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->is_visible());
    ASSERT_NE(w->get_parent(), nullptr);
    EXPECT_EQ(w->get_parent()->get_name(), "WindowLayer");
  }
  auto* frame = world->get_node_or_null<engine::CanvasItem>("HUD/TargetFrame");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->is_visible());
}

TEST_F(WorldSceneWiring, WithoutPartsTheirStepsAreSkipped) {
  tree.state<WindowCatalogue>().clear_factories();
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->window("mail"), nullptr);
  EXPECT_EQ(world->chat_control(), nullptr);
  EXPECT_NE(world->monster_manager(), nullptr);
  // Events whose targets are absent change nothing and stop nothing.
  auth->party_invite_received.emit("bia", "Beatriz");
  hub->mailbox_requested.emit("npc1");
  auth->inspect_response_received.emit(Dict::object());
  auth->party_member_hp_changed.emit("bia", 1, 2, 3, 4);
  step();
  EXPECT_EQ(hub->gold, 350);
  EXPECT_EQ(std::make_pair(hub->current_health, hub->max_health), std::make_pair(100, 100)) << "no record: a fresh hero";
}

// A part made without a face its row declares: said once by name, the part
// stays, what needs the face does without it and the start-up goes on.
TEST_F(WorldSceneWiring, APartWithoutItsFaceIsSaidOnceAndTheRestGoesOn) {
  const WindowRow* row = WindowCatalogue::find(window_id::INSPECT);
  ASSERT_NE(row, nullptr);
  tree.state<WindowCatalogue>().set_factory(
      window_id::INSPECT, [row] { return std::make_unique<SocialWindowStandin>(row->node, row->title); });
  engine::LogCapture logs;
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(logs.count("[World] inspect não serve InspectFace"), 1u);
  auto* inspect = dynamic_cast<SocialWindowStandin*>(world->window("inspect"));
  ASSERT_NE(inspect, nullptr);
  auth->inspect_response_received.emit(json(R"({"username":"bia"})"));
  EXPECT_TRUE(inspect->asked.empty());
  EXPECT_EQ(world->startup_log().back(), "stats") << "the start-up went on";
}

TEST_F(WorldSceneWiring, AKillRewardMovesTheExperienceBarBeforeTheStats) {
  ASSERT_NE(enter(), nullptr);
  hub->set_xp(1520, 4000);
  server(R"({"type":"xp_reward","amount":35,"monsterName":"Lobo"})");
  EXPECT_EQ(std::make_pair(hub->current_xp, hub->max_xp), std::make_pair(1555, 4000));
  hub->set_stats(json(R"({"experience":1600,"maxXp":4000})"));
  EXPECT_EQ(hub->current_xp, 1600) << "the server's stats still set it exactly";
}

TEST_F(WorldSceneWiring, TheHudVariantsOfEachMode) {
  struct Case {
    const char* name;
    bool mobile, fresh;
    bool touch_layout, mobile_hud, phone_skin, any_skin, party_frames, xp_bar, chat_feed, friends;
  };
  const Case cases[] = {
      {"desktop", false, false, true, false, false, true, true, true, true, true},
      {"mobile, old HUD", true, false, true, false, true, true, true, true, true, true},
      {"mobile, new HUD", true, true, false, true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mode.is_mobile = c.mobile;
    mode.new_mobile_hud = c.fresh;
    WorldScene* world = enter();
    ASSERT_NE(world, nullptr);
    EXPECT_NE(world->get_node_or_null("TouchControls"), nullptr);
    EXPECT_EQ(world->get_node_or_null("TouchLayout") != nullptr, c.touch_layout);
    EXPECT_EQ(world->get_node_or_null("MobileHud") != nullptr, c.mobile_hud);
    EXPECT_EQ(dynamic_cast<HudCleanMobile*>(world->get_node_or_null("HudClean")) != nullptr, c.phone_skin);
    EXPECT_EQ(world->get_node_or_null("HudClean") != nullptr, c.any_skin);
    EXPECT_EQ(world->find_child("PartyFrames", true) != nullptr, c.party_frames);
    EXPECT_EQ(world->find_child("XpBar", true) != nullptr, c.xp_bar);
    EXPECT_EQ(world->find_child("ChatFeed", true) != nullptr, c.chat_feed);
    EXPECT_NE(world->chat_control(), nullptr) << "the chat in every variant";
    EXPECT_EQ(world->window("friends") != nullptr, c.friends);
    EXPECT_EQ(world->window("guild") != nullptr, c.friends);
    EXPECT_NE(world->window("mail"), nullptr) << "every other window";
    // In mobile mode the HUD in use is the phone HUD that replaced the scene's.
    EXPECT_EQ(world->hud_layer(), world->get_node_or_null("HUD"));
    EXPECT_EQ(world->startup_log().front() == "swap_hud", c.mobile);
    tree.get_root()->free_children();
    tree.step(0);
    tree.change_scene("");
  }
}

// In mobile mode without a phone HUD scene the scene's own HUD stays.
TEST_F(WorldSceneWiring, WithoutThePhoneHudSceneTheDesktopHudStays) {
  engine::SceneRegistry bare;
  bare.add(WorldScene::SCENE, [] { return std::make_unique<WorldScene>(); });
  tree.set_scene_registry(&bare);
  mode.is_mobile = true;
  engine::LogCapture logs;
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  EXPECT_NE(world->startup_log().front(), "swap_hud");
  EXPECT_EQ(world->hud_layer(), world->get_node_or_null("HUD"));
  EXPECT_NE(world->hud_layer(), nullptr);
  EXPECT_TRUE(logs.contains("[World] HUD móvel indisponível"));
  EXPECT_NE(world->get_node_or_null("HudClean"), nullptr) << "start-up went on";
  tree.get_root()->free_children();
  tree.step(0);
  tree.set_scene_registry(&registry);
}

TEST_F(WorldSceneWiring, TheSessionHubsEventsAndTheirEffects) {
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  auto* centre = dynamic_cast<InviteCenterStandin*>(world->invites());
  ASSERT_NE(centre, nullptr);
  struct Row {
    const char* name;
    std::function<void()> emit;
    std::string notice;  // the last notice after it, "" for none asked
  };
  const Row rows[] = {
      {"level up", [&] { auth->level_up_received.emit(8, 5, 300, 90, 1); },
       "LEVEL UP! Nível 8 alcançado (+5 pontos)  ·  +1 ponto de habilidade"},
      {"party disbanded", [&] { auth->party_disbanded.emit("kicked"); }, "Você foi expulso da party"},
      {"party error", [&] { auth->party_error.emit("cheia"); }, "Party: cheia"},
      {"trade error", [&] { auth->trade_error.emit("longe"); }, "Troca: longe"},
      {"bank error", [&] { auth->stash_error.emit("fechado"); }, "Banco: fechado"},
      {"friends error", [&] { auth->friend_error.emit("[b]x"); }, "Amigos: [b]x"},
      {"friend added", [&] { auth->friend_added.emit(json(R"({"username":"bia"})")); }, "Amigo adicionado: bia"},
      {"friend removed", [&] { auth->friend_removed.emit("bia"); }, "Amigo removido: bia"},
      {"friend online", [&] { auth->friend_online_changed.emit("bia", true); }, "bia ficou online"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    step();
    r.emit();
    EXPECT_EQ(last_notice(), r.notice);
  }
  EXPECT_EQ(std::make_pair(hub->current_health, hub->max_health), std::make_pair(300, 300)) << "level up fills health";
  EXPECT_EQ(std::make_pair(hub->current_mana, hub->max_mana), std::make_pair(90, 90));

  // A member who leaves is named as the party knew him.
  step();
  server(R"({"type":"party_update","partyId":"p","leader":"ana","members":[{"username":"ana","charName":"Ana"},{"username":"bia","charName":"Beatriz"}]})");
  step();
  server(R"({"type":"party_member_left","memberId":"bia","reason":"left"})");
  EXPECT_EQ(last_notice(), "Beatriz saiu da party");

  // The context menu's requests go to the server, the chat or the guild.
  auto* menu = dynamic_cast<PlayerMenuStandin*>(world->player_menu_node());
  ASSERT_NE(menu, nullptr);
  net.sent.clear();
  menu->inspect_requested.emit("bia");
  menu->party_invite_requested.emit("bia");
  menu->friend_add_requested.emit("bia");
  menu->trade_requested.emit("bia");
  EXPECT_EQ(net.types(), (std::vector<std::string>{"inspect_request", "party_invite", "friend_request", "trade_request"}));
  menu->pm_requested.emit("bia", "Beatriz");
  menu->guild_invite_requested.emit("bia");
  auto* chat = dynamic_cast<ChatWindowStandin*>(world->chat_control());
  ASSERT_NE(chat, nullptr);
  hub->chat_link_requested.emit("item-9");
  EXPECT_EQ(chat->asked, (std::vector<std::string>{"open_pm Beatriz", "insert_item_link item-9"}));
  EXPECT_EQ(dynamic_cast<FakeGuild*>(world->guild_node())->asked, (std::vector<std::string>{"invite bia"}));

  // Windows asked by their events.
  auto* inspect = dynamic_cast<SocialWindowStandin*>(world->window("inspect"));
  ASSERT_NE(inspect, nullptr);
  auth->inspect_response_received.emit(json(R"({"username":"bia"})"));
  EXPECT_EQ(inspect->asked, (std::vector<std::string>{"show_data bia"}));
  auto* mailw = dynamic_cast<SocialWindowStandin*>(world->window("mail"));
  ASSERT_NE(mailw, nullptr);
  hub->mailbox_requested.emit("npc1");
  step();
  EXPECT_TRUE(mailw->is_visible());
  hub->mailbox_requested.emit("npc1");
  EXPECT_EQ(mailw->asked, (std::vector<std::string>{"toggle"})) << "an open mail window stays open";
  auto* gm = dynamic_cast<SocialWindowStandin*>(world->window("gm"));
  staff.gm_toggle_requested.emit();
  EXPECT_EQ(gm->asked, (std::vector<std::string>{"toggle"}));
  auto* tree_panel = dynamic_cast<SocialWindowStandin*>(world->window("skills"));
  net.sent.clear();
  tree_panel->subclass_choose_requested.emit("sub_fire");
  EXPECT_EQ(net.types(), (std::vector<std::string>{"choose_subclass"}));
  // The parts the windows reach as services: installed as the scene placed them.
  EXPECT_EQ(engine::services::get<PartyFace>(), world->party_manager());
  EXPECT_NE(engine::services::get<FriendsFace>(), nullptr);
  EXPECT_EQ(engine::services::get<GuildFace>(), world->guild_manager());
  EXPECT_NE(engine::services::get<PartySettingsFace>(), nullptr);
  EXPECT_EQ(engine::services::get<MonstersFace>(), static_cast<MonstersFace*>(world->monster_manager()));
  EXPECT_NE(engine::services::get<GatherNodesFace>(), nullptr);
  EXPECT_EQ(engine::services::get<ChatFace>(), world->chat_window());
  EXPECT_EQ(engine::services::get<InviteFace>(), world->invite_centre());
  EXPECT_NE(engine::services::get<PotionSlots>(), nullptr) << "the touch strip works the potion slots";
  EXPECT_NE(engine::services::get<QuickUseBar>(), nullptr);
  EXPECT_EQ(engine::services::get<ServerSkillsView>(), static_cast<ServerSkillsView*>(world))
      << "the touch HUD's skill keys read the server's skills";

  // The statue: the bind-town window, or the phone's dialogue.
  auto* loader = world->get_node_or_null<WorldLoader>("WorldLoader");
  ASSERT_NE(loader, nullptr);
  loader->statue_interacted.emit("aurora", nullptr);
  EXPECT_EQ(dynamic_cast<SocialWindowStandin*>(world->window("bind_town"))->asked,
            (std::vector<std::string>{"open_for_town aurora"}));
  EXPECT_TRUE(actions.opened.empty()) << "no dialogue outside the new mobile HUD";
}

TEST_F(WorldSceneWiring, InviteCardsAndJoinedNotices) {
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  auto* centre = dynamic_cast<InviteCenterStandin*>(world->invites());
  ASSERT_NE(centre, nullptr);
  // A party card names the character; accepted, it answers the server, and
  // a party within 8 s is announced once.
  auth->party_invite_received.emit("ana", "Ana");
  ASSERT_EQ(centre->cards().size(), 1u);
  EXPECT_EQ(centre->cards()[0].who, "Ana");
  EXPECT_DOUBLE_EQ(centre->cards()[0].seconds_left, 30);
  net.sent.clear();
  centre->answer(true);
  ASSERT_EQ(net.types(), (std::vector<std::string>{"party_invite_response"}));
  EXPECT_TRUE(engine::get_bool(net.sent[0], "accept"));
  step(1);
  server(R"({"type":"party_update","partyId":"p","leader":"ana","members":[{"username":"ana","charName":"Ana"}]})");
  EXPECT_EQ(last_notice(), "Você entrou na party de Ana.");
  step();
  const size_t seen = notices.size();
  server(R"({"type":"party_update","partyId":"p","leader":"ana","members":[{"username":"ana","charName":"Ana"}]})");
  EXPECT_EQ(notices.size(), seen) << "once";
  // Accepted, then the update 9 s later: no notice.
  auth->party_invite_received.emit("ana", "");
  EXPECT_EQ(centre->cards().back().who, "ana");
  centre->answer(true);
  clock.advance_msec(9000);
  step();
  const size_t before = notices.size();
  server(R"({"type":"party_update","partyId":"p","leader":"ana","members":[{"username":"ana","charName":"Ana"}]})");
  EXPECT_EQ(notices.size(), before);

  // A trade card declines by itself when its time runs out.
  auth->trade_invite_received.emit("bia", "Beatriz");
  net.sent.clear();
  for (int i = 0; i < 32; ++i) step(1);
  std::vector<Dict> answers;
  for (const Dict& m : net.sent)
    if (engine::get_str(m, "type") == "trade_response") answers.push_back(m);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(engine::get_bool(answers[0], "accept", true));

  // The guild manager's card; a guild notification meanwhile makes no second.
  auto* guild = dynamic_cast<FakeGuild*>(world->guild_node());
  guild->invite_received.emit(json(R"({"from":"Caio","guildName":"Lobos","guildId":3})"));
  const int64_t now = clock.unix_time_ms();
  mail.notif_arrived.emit(json(R"({"id":5,"kind":"guild_invite","actionable":true,"data":{"from":"x"},"expiresAt":)" +
                         std::to_string(now + 600000) + "}"));
  EXPECT_EQ(centre->cards().size(), 1u);
  mail.notif_arrived.emit(json(R"({"id":6,"kind":"friend_request","actionable":true,"data":{"fromChar":"Duda"},"expiresAt":)" +
                         std::to_string(now - 5000) + "}"));
  ASSERT_EQ(centre->cards().size(), 2u);
  EXPECT_EQ(centre->cards().back().who, "Duda");
  EXPECT_DOUBLE_EQ(centre->cards().back().seconds_left, 1);
  centre->answer(true);
  EXPECT_EQ(mail.actions, (std::vector<std::pair<std::string, std::string>>{{"6", "accept"}}));
  // Answered elsewhere: the guild card goes without an answer.
  mail.invite_answered.emit("guild_invite");
  EXPECT_TRUE(centre->cards().empty());
  EXPECT_TRUE(guild->asked.empty());
  // Accepting a guild card, then the guild: the joined notice.
  guild->invite_received.emit(json(R"({"from":"Caio","guildName":"Lobos","guildId":3})"));
  centre->answer(true);
  EXPECT_EQ(guild->asked, (std::vector<std::string>{"respond_invite 3 yes"}));
  step();
  guild->_guild = json(R"({"name":"Lobos"})");
  guild->changed.emit();
  EXPECT_EQ(last_notice(), "Você entrou na guilda Lobos.");
}

TEST_F(WorldSceneWiring, TheCornerFollowsTheStoredChatSizeAndItsResizes) {
  SettingsStore::set_value("ui", "chat_w", engine::ConfigValue(100.0));
  SettingsStore::set_value("ui", "chat_h", engine::ConfigValue(2000.0));
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  engine::Control* chat = world->chat_control();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(world->chat_user_size(), engine::Vector2(100, 2000));
  EXPECT_EQ(chat->get_size(), engine::Vector2(240, 576));
  // The window's own fit may have moved it since; the layout puts it back.
  world->_layout_corners();
  EXPECT_EQ(chat->get_position(), engine::Vector2(16, 720 - 576 - 30));
  EXPECT_TRUE(chat->is_visible());
  auto* loot = world->find_child("LootManager", true);
  ASSERT_NE(loot, nullptr);
  // The player resizes: kept, stored and laid out at once.
  dynamic_cast<ChatWindowStandin*>(chat)->user_resized.emit(engine::Vector2(420, 300));
  EXPECT_EQ(chat->get_size(), engine::Vector2(420, 300));
  EXPECT_DOUBLE_EQ(SettingsStore::get_float("ui", "chat_w"), 420);
  EXPECT_DOUBLE_EQ(SettingsStore::get_float("ui", "chat_h"), 300);
}

TEST_F(WorldSceneWiring, APhoneCollapsesTheChatOnceAndTheStatueOpensTheDialogue) {
  mode.is_mobile = true;
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  auto* chat = dynamic_cast<ChatWindowStandin*>(world->chat_control());
  ASSERT_NE(chat, nullptr);
  EXPECT_TRUE(world->chat_phone_collapsed());
  EXPECT_TRUE(chat->is_minimized());
  EXPECT_FALSE(chat->is_visible());
  // Opened again, later layouts leave it open; it covers the potions.
  chat->_set_minimized(false);
  step();
  world->_layout_corners();
  EXPECT_FALSE(chat->is_minimized());
  EXPECT_TRUE(chat->is_visible());
  auto* potions = world->find_child("PotionSlots", true);
  ASSERT_NE(dynamic_cast<PotionSlots*>(potions), nullptr);
  EXPECT_TRUE(static_cast<PotionSlots*>(potions)->hidden_by_chat());
  tree.get_root()->free_children();
  tree.step(0);

  // With the new mobile HUD the statue opens the phone's dialogue.
  mode.new_mobile_hud = true;
  actions.mobile_dialog = true;
  world = enter();
  ASSERT_NE(world, nullptr);
  world->_on_statue_interacted("aurora");
  ASSERT_EQ(actions.opened.size(), 1u);
  EXPECT_EQ(actions.opened[0].first, "dialog");
  EXPECT_EQ(engine::get_str(actions.opened[0].second, "name"), "Estátua Sagrada");
}

// A menu id and a world key reach the same window: the one the scene made
// for that catalogue row.
TEST_F(WorldSceneWiring, MenuIdsAndWorldKeysReachTheRowsWindow) {
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  auto* extras = world->get_node_or_null<HudExtras>(HudExtras::NODE_NAME);
  ASSERT_NE(extras, nullptr);
  ASSERT_NE(world->combat(), nullptr);
  // An open chat keeps the letters; a minimised one lets them through.
  auto* chat = dynamic_cast<ChatFace*>(world->chat_control());
  ASSERT_NE(chat, nullptr);
  chat->set_chat_minimized(true);
  step();
  const auto visible = [&](const WindowRow& row) {
    auto* w = dynamic_cast<engine::CanvasItem*>(world->window(row.id));
    return w && w->is_visible();
  };
  int routed = 0, keyed = 0;
  for (const WindowRow& row : WindowCatalogue::rows()) {
    if (row.order < 0 || !(row.routed || *row.world_keys) || row.hidden == false) continue;
    SCOPED_TRACE(row.id);
    ASSERT_NE(world->window(row.id), nullptr);
    EXPECT_FALSE(visible(row));
    if (row.routed) {
      ++routed;
      extras->_on_menu_action(row.id);
      step(0.3);
      EXPECT_TRUE(visible(row)) << "the menu id opens it";
      extras->_on_menu_action(row.id);
      step(0.3);
      EXPECT_FALSE(visible(row));
    }
    // Letters that toggle (the bank's and the statue's ask more first).
    if (row.id == std::string_view(window_id::BANK) || row.id == std::string_view(window_id::BIND_TOWN)) continue;
    for (const char* k = row.world_keys; *k; ++k) {
      SCOPED_TRACE(*k);
      ++keyed;
      for (bool open : {true, false}) {
        engine::InputEvent e = engine::InputEvent::key(*k, true);
        world->combat()->_input(e);
        step(0.3);
        EXPECT_EQ(visible(row), open) << "the world key toggles it";
      }
    }
  }
  EXPECT_EQ(routed, 7) << "equipment, skills, friends, guild, ranking, bestiary, mail";
  EXPECT_EQ(keyed, 5) << "b, c, k, o, i";
}

}  // namespace
}  // namespace client
