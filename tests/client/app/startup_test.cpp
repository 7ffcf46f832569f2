#include "client/app/startup.h"
#include "client/hud/desktop/hud_neighbours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "client/session/auth_manager.h"
#include "client/game/item_session.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/util/frame_budget.h"
#include "client/session/game_session.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/util/settings_store.h"
#include "client/util/touch_font.h"
#include "client/util/touch_mode.h"
#include "client/util/ui_size_target.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "client/ui/router/ui_router.h"
#include "client/app/app_entry_neighbours.h"
#include "client/app/app_social_views.h"
#include "client/social/admin_client.h"
#include "client/social/combat_relevance.h"
#include "client/app/app_touch_aiming.h"
#include "client/combat/combat_recipes.h"
#include "engine/io/dict.h"
#include "client/combat/skill_feedback.h"
#include "client/player/player_neighbours.h"
#include "client/input/touch_neighbours.h"
#include "client/player/speech_bubble.h"
#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/user_dir.h"
#include "engine/os/command_line.h"
#include "engine/os/fake_platform.h"
#include "engine/render/viewport.h"
#include "engine/ui/line_edit.h"
#include "support/fake_transport.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

class ServicesSetupTest : public ::testing::Test {
 protected:
  // Each test's own tree is a fresh registry and settings store.
  ServicesSetupTest() : _user(_dir.path()) {}
  // A network client on an in-memory transport, installed before start-up
  // so no test dials a real server.
  NetworkClient* install_network_client() {
    _net = std::make_unique<NetworkClient>();
    _net->set_transport_factory(
        [fake = _fake](const std::string&, int) { return engine::test::FakeTransport::proxy(fake); });
    engine::services::install(_net.get());
    return _net.get();
  }
  engine::test::ScopedTempDir _dir;
  engine::user_dir::ScopedOverride _user;
  std::shared_ptr<engine::test::FakeTransport> _fake = std::make_shared<engine::test::FakeTransport>();
  std::unique_ptr<NetworkClient> _net;
};

TEST_F(ServicesSetupTest, CreatesTheServicesInStartUpOrderUnderTheRoot) {
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  auto* session = engine::services::get<GameSession>();
  auto* hud = engine::services::get<HUDManager>();
  ASSERT_NE(session, nullptr);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(session->get_parent(), tree.get_root());
  EXPECT_EQ(hud->get_parent(), tree.get_root());
  EXPECT_LT(session->get_index(), hud->get_index());
  EXPECT_EQ(engine::services::get("HUDManager"), hud);
  auto names = engine::services::names();
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("NetworkClient"), at("AuthManager"));
  EXPECT_LT(at("AuthManager"), at("GameSession"));
  EXPECT_LT(at("GameSession"), at("HUDManager"));
  EXPECT_LT(at("HUDManager"), at("UIScaleManager"));
  // The interface mode is fixed, and served, before the scaling service's first fit.
  EXPECT_LT(at("HUDManager"), at("UIRouter"));
  EXPECT_LT(at("UIRouter"), at("UIScaleManager"));
  EXPECT_LT(at("UIScaleManager"), at("MailManager"));
  auto* router = engine::services::get<UIRouter>();
  ASSERT_NE(router, nullptr);
  EXPECT_EQ(engine::services::get<UiMode>(), static_cast<UiMode*>(router));
  EXPECT_EQ(engine::services::get<MenuIdSource>(), static_cast<MenuIdSource*>(router));
  EXPECT_NE(dynamic_cast<AppEntryNeighbours*>(&EntryNeighbours::get()), nullptr);
  // The scaling service applied the settings file as it started.
  auto* scale = engine::services::get<UIScaleManager>();
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(engine::services::get<UiSizeTarget>(), static_cast<UiSizeTarget*>(scale));
  tree.get_root()->free_children();
  EXPECT_EQ(engine::services::get<UiSizeTarget>(), nullptr);  // gone with the service
}

// The combat-feedback hub serves the world's combat, the hero and the touch
// controls' aiming; the bubbles' emoji table, the combat log's rules and the
// staff client are the social services.
TEST_F(ServicesSetupTest, TheCombatFeedbackHubAndTheSocialRulesServeTheirNeighbours) {
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  auto* hub = dynamic_cast<SkillFeedback*>(engine::services::get<SkillFeedbackFace>());
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->get_parent(), tree.get_root());
  EXPECT_EQ(engine::services::get<SkillFeedbackView>(), static_cast<SkillFeedbackView*>(hub));
  EXPECT_NE(engine::services::get<CombatRecipes>(), nullptr);
  EXPECT_EQ(hub->get_process_mode(), engine::ProcessMode::Always) << "it runs while the game is paused";
  auto* aim = engine::services::get<TouchAiming>();
  ASSERT_NE(dynamic_cast<AppTouchAiming*>(aim), nullptr);
  EXPECT_NE(dynamic_cast<const AppEmojiTable*>(engine::services::get<ChatEmojiTable>()), nullptr);
  EXPECT_NE(dynamic_cast<CombatRelevanceRules*>(engine::services::get<CombatRelevanceFace>()), nullptr);
  auto* admin = dynamic_cast<AdminClient*>(engine::services::get<StaffFace>());
  ASSERT_NE(admin, nullptr);
  EXPECT_EQ(engine::services::get(AdminClient::NODE_NAME), static_cast<engine::Node*>(admin));
  // No reticle open: moving or ending the aim sends nothing.
  EXPECT_FALSE(aim->is_targeting());
  aim->update_touch_targeting({10, 10});
  aim->end_touch_targeting(true);
  for (const engine::Dict& m : _fake->sent_json()) EXPECT_NE(engine::get_str(m, "type"), "use_skill");
  // The hub listens to the network client from the start.
  _net->skill_list_received.emit(engine::parse_json(R"([{"id": "firebolt", "name": "Bola"}])").value());
  EXPECT_EQ(hub->skills().count("firebolt"), 1u);
  tree.get_root()->free_children();
}

TEST_F(ServicesSetupTest, SessionHubIsMadeOverTheNetworkClientInForce) {
  engine::SceneTree tree;
  NetworkClient* net = install_network_client();
  create_global_services(tree);
  auto* auth = engine::services::get<AuthManager>();
  ASSERT_NE(auth, nullptr);
  EXPECT_EQ(auth->network(), net);
  engine::services::get<FrameBudget>()->loading = true;
  EXPECT_TRUE(net->loading());  // the frame budget made at start-up
  tree.get_root()->free_children();  // the hub goes before the client it holds
}

TEST_F(ServicesSetupTest, ItemRecordsReadTheSessionHubsDefinitions) {
  engine::SceneTree tree;
  NetworkClient* net = install_network_client();
  create_global_services(tree);
  const ItemSession* items = ItemSession::current();
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(items->cached_item_definitions().empty());
  net->item_definitions_received.emit(engine::Dict::array({engine::Dict{{"id", "sword_iron"}, {"baseValue", 40}}}));
  EXPECT_EQ(items->cached_item_definitions().size(), 1u);
  EXPECT_TRUE(items->current_character().empty());
  EXPECT_TRUE(items->equipped_items().is_array());
  tree.get_root()->free_children();
  // Without the hub the records see no definitions and no hero.
  ASSERT_NE(ItemSession::current(), nullptr);
  EXPECT_TRUE(ItemSession::current()->cached_item_definitions().empty());
  EXPECT_TRUE(ItemSession::current()->current_character().empty());
}

TEST_F(ServicesSetupTest, KeepsAServiceATestInstalledFirst) {
  engine::SceneTree tree;
  install_network_client();
  HUDManager fake;
  engine::services::install(&fake);
  create_global_services(tree);
  EXPECT_EQ(engine::services::get<HUDManager>(), &fake);
  EXPECT_NE(engine::services::get<GameSession>(), nullptr);
}

TEST_F(ServicesSetupTest, NetworkClientReadsTheLoadingFlagAndNotifiesThroughTheHub) {
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  NetworkClient net;
  EXPECT_FALSE(net.loading());
  engine::services::get<FrameBudget>()->loading = true;
  EXPECT_TRUE(net.loading());

  std::vector<std::string> pills;
  auto* hud = engine::services::get<HUDManager>();
  hud->notification_sent.connect([&](const std::string& t, engine::Color) { pills.push_back(t); });
  auto* notices = engine::services::get<NetNotices>();
  ASSERT_EQ(notices, static_cast<NetNotices*>(hud));
  notices->notify("Reconectando...", engine::Color::white(), true);
  EXPECT_EQ(pills, std::vector<std::string>{"Reconectando..."});
}

// The server's complete item definitions replace the fallback visuals the
// hero lists installed, through the session hub.
TEST_F(ServicesSetupTest, ServerItemDefinitionsReplaceTheFallbackVisuals) {
  engine::SceneTree tree;
  NetworkClient* net = install_network_client();
  create_global_services(tree);
  LPCEquipmentVisuals::set_definitions(engine::Dict::parse(R"([{"id":"fallback_sword","visual":"weapon/fb"}])"));
  net->item_definitions_received.emit(
      engine::Dict::parse(R"([{"id":"sword_t2","visual":"weapon/sword","hands":2},{"name":"no id"}])"));
  EXPECT_EQ(LPCEquipmentVisuals::definition("fallback_sword"), nullptr);
  ASSERT_NE(LPCEquipmentVisuals::definition("sword_t2"), nullptr);
  EXPECT_EQ(LPCEquipmentVisuals::definition("sword_t2")->hands, 2);
  EXPECT_EQ(LPCEquipmentVisuals::definition_count(), 1u);
  LPCEquipmentVisuals::set_definitions(engine::Dict::array());
}

// The developer key goes through the tree's input stages to the hub, which
// asks the scaling service that started beside it.
TEST_F(ServicesSetupTest, DeveloperKeyAsksTheScalingServiceThroughTheRealServices) {
  auto& map = engine::input_map();
  // A plain key of its own: the bindings an earlier run in this process
  // loaded may be physical keys, which a made-up key event does not match.
  const bool had = map.has_action("toggle_inventory");
  const std::vector<engine::InputBinding> kept = had ? map.action_get_events("toggle_inventory") : std::vector<engine::InputBinding>{};
  if (!had) map.add_action("toggle_inventory");
  map.action_erase_events("toggle_inventory");
  map.action_add_event("toggle_inventory", engine::InputBinding::key('i'));
  const int key = 'i';
  engine::FakePlatform fake;
  engine::ScopedPlatformOverride platform{fake};
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  auto* hud = engine::services::get<HUDManager>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(engine::services::get<UIScaleManager>(), nullptr);
  auto* edit = tree.get_root()->add_child<engine::LineEdit>("Name");
  tree.step(0.016);
  test::UiModeFake ui_mode;  // in place of the router's mode

  struct Case {
    const char* what;
    bool dev_switch, typing, touch, toggles;
  };
  const Case cases[] = {
      {"no developer keys", false, false, false, false},
      {"dev=1", true, false, false, true},
      {"dev=1 while typing", true, true, false, false},
      {"dev=1 on a touch interface", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<engine::CommandLineOverride> line;
    if (c.dev_switch) line.emplace(std::vector<std::string>{"--dev=1"});
    if (c.typing) edit->grab_focus();
    ui_mode.is_mobile = c.touch;
    const bool before = hud->is_inventory_open;
    auto press = engine::InputEvent::key(key, true);
    engine::input_router().dispatch(tree, press);
    auto release = engine::InputEvent::key(key, false);
    engine::input_router().dispatch(tree, release);
    EXPECT_EQ(hud->is_inventory_open != before, c.toggles);
    if (c.typing) edit->release_focus();
    ui_mode.is_mobile = false;
  }

  // With the scaling service gone the key stays off.
  engine::services::get<UIScaleManager>()->queue_free();
  tree.step(0.016);
  ASSERT_EQ(engine::services::get<UIScaleManager>(), nullptr);
  engine::CommandLineOverride line(std::vector<std::string>{"--dev=1"});
  const bool before = hud->is_inventory_open;
  auto press = engine::InputEvent::key(key, true);
  engine::input_router().dispatch(tree, press);
  EXPECT_EQ(hud->is_inventory_open, before);
  if (!had) {
    map.erase_action("toggle_inventory");
  } else {
    map.action_erase_events("toggle_inventory");
    for (const engine::InputBinding& b : kept) map.action_add_event("toggle_inventory", b);
  }
}

TEST_F(ServicesSetupTest, TouchFontReadsTheAppCanvasScaleAndOneWithoutAnApp) {
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  const TouchMode* mode = engine::services::get<TouchMode>();
  ASSERT_NE(mode, nullptr);
  auto* label = tree.get_root()->add_child<engine::Node>("Label");
  EXPECT_DOUBLE_EQ(mode->canvas_scale_x(*label), 1.0);
  test::UiModeFake ui_mode;  // in place of the router's mode
  ui_mode.is_mobile = true;
  EXPECT_EQ(TouchFont::px(label, 12), 17);

  struct Case {
    int w, h;
    float factor;
    double scale;
    int px12;
  };
  // Window fit times the content factor: what a canvas unit is in pixels.
  const Case cases[] = {
      {640, 360, 1.0f, 0.5, 34},
      {1280, 720, 1.0f, 1.0, 17},
      {1920, 1080, 1.0f, 1.5, 12},
      {1366, 768, 0.9375f, 1.0, 17},
      {2560, 1440, 1.0f, 2.0, 12},
  };
  engine::AppConfig config;
  config.headless = true;
  {
    engine::App app(config);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " factor " << c.factor);
      app.viewport().set_window_size({c.w, c.h});
      app.viewport().set_content_scale_factor(c.factor);
      EXPECT_NEAR(mode->canvas_scale_x(*label), c.scale, 1e-4);
      EXPECT_EQ(TouchFont::px(label, 12), c.px12);
    }
    // The world camera's zoom is not the interface's scale.
    app.viewport().set_canvas_transform(engine::Transform2D::scaling({3.0f, 3.0f}));
    EXPECT_NEAR(mode->canvas_scale_x(*label), 2.0, 1e-4);
  }
  EXPECT_DOUBLE_EQ(mode->canvas_scale_x(*label), 1.0);
}

}  // namespace
}  // namespace client
