// The start-up unit's services: made in start-up order under the root, the
// neighbours the combat-feedback hub and the social rules serve, and a
// service a test installed first.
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
#include "engine/os/command_line.h"
#include "engine/os/fake_platform.h"
#include "engine/render/viewport.h"
#include "engine/ui/line_edit.h"
#include "startup_fixture.h"

namespace client {
namespace {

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

TEST_F(ServicesSetupTest, KeepsAServiceATestInstalledFirst) {
  engine::SceneTree tree;
  install_network_client();
  HUDManager fake;
  engine::services::install(&fake);
  create_global_services(tree);
  EXPECT_EQ(engine::services::get<HUDManager>(), &fake);
  EXPECT_NE(engine::services::get<GameSession>(), nullptr);
}

}  // namespace
}  // namespace client
