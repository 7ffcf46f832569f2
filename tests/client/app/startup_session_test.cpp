// The start-up unit's session: the hub made over the network client in
// force, item records and the server's definitions read through it, and the
// network client's loading flag.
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

// Checks what start-up wires around the session: the hub, the item records, the loading flag, the
// notices and the equipment visuals. Each test installs the fixture's network client before
// create_global_services, so that the services are built over that client and not one of their
// own. The tests then emit the client's signals directly, with no server involved, and read the
// outcome from the other services straight away, without stepping the tree. Two of them free the
// root's children by hand to end the services early.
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
  // The list was empty just before, so the single definition counted next must have come through
  // this signal.
  net->item_definitions_received.emit(engine::Dict::array({engine::Dict{{"id", "sword_iron"}, {"baseValue", 40}}}));
  EXPECT_EQ(items->cached_item_definitions().size(), 1u);
  EXPECT_TRUE(items->current_character().empty());
  EXPECT_TRUE(items->equipped_items().is_array());
  // Takes the hub away while the test goes on. The item session is asked for again afterwards
  // instead of going through the pointer taken earlier.
  tree.get_root()->free_children();
  // Without the hub the records see no definitions and no hero.
  ASSERT_NE(ItemSession::current(), nullptr);
  // current() still returns an object with the hub gone, so callers get empty answers and not a
  // null pointer.
  EXPECT_TRUE(ItemSession::current()->cached_item_definitions().empty());
  EXPECT_TRUE(ItemSession::current()->current_character().empty());
}

TEST_F(ServicesSetupTest, NetworkClientReadsTheLoadingFlagAndNotifiesThroughTheHub) {
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  // A second client, separate from the installed one. Nothing is set on it, so its loading() can
  // turn true only by reading the shared frame budget.
  NetworkClient net;
  EXPECT_FALSE(net.loading());
  engine::services::get<FrameBudget>()->loading = true;
  EXPECT_TRUE(net.loading());

  std::vector<std::string> pills;
  auto* hud = engine::services::get<HUDManager>();
  hud->notification_sent.connect([&](const std::string& t, engine::Color) { pills.push_back(t); });
  auto* notices = engine::services::get<NetNotices>();
  // The notices service is the hub itself under another interface, which is why notify below comes
  // out of the hub's notification_sent signal.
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
  // Installed after start-up, so the test knows exactly which entry the server's list has to push
  // out.
  LPCEquipmentVisuals::set_definitions(engine::Dict::parse(R"([{"id":"fallback_sword","visual":"weapon/fb"}])"));
  net->item_definitions_received.emit(
      engine::Dict::parse(R"([{"id":"sword_t2","visual":"weapon/sword","hands":2},{"name":"no id"}])"));
  // The server's list replaces the old one and is not merged into it, so an id found only in the
  // fallback is gone.
  EXPECT_EQ(LPCEquipmentVisuals::definition("fallback_sword"), nullptr);
  ASSERT_NE(LPCEquipmentVisuals::definition("sword_t2"), nullptr);
  EXPECT_EQ(LPCEquipmentVisuals::definition("sword_t2")->hands, 2);
  // Two records were sent and one counts: the entry with a name but no id is dropped.
  EXPECT_EQ(LPCEquipmentVisuals::definition_count(), 1u);
  // The definitions are static and outlive this tree, so they are emptied here to keep sword_t2
  // out of later tests in the same process.
  LPCEquipmentVisuals::set_definitions(engine::Dict::array());
}

}  // namespace
}  // namespace client
