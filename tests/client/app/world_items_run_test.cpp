// The item and skill widgets of the stand-in world against the stand-in
// game server over loopback: the client's own start-up in the real window,
// the hero entering with the server's bag, and every use going out through
// the app's event path (keys, clicks) as a "use_item" or "use_skill" line
// the server answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/startup.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/world/world_scene.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "support/run_guards.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/standin_game.h"
#include "support/wait_until.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

constexpr int KEY_F1 = 0x4000003A;

class WorldItemsRun : public AppRunGuards, public ::testing::Test {
 protected:
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();  // the registry goes with the tree
    engine::clear_deferred();
    screen.reset();
    game.server.stop();
    engine::vfs::deinit();
    user_dir.reset();
  }

  // The client started and connected; the hero "Lia" entered the world.
  bool enter(std::string* why) {
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    engine::clear_deferred();
    if (!engine::vfs::init()) {
      *why = "no data folder";
      return false;
    }
    if (!game.start()) {
      *why = "the stand-in server did not start";
      return false;
    }
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open({1280, 720}, why)) return false;
    engine::SceneTree& tree = screen->tree();
    net = engine::services::add(tree, std::make_unique<NetworkClient>(NetConfig{}));
    client::start(screen->app());
    auth = engine::services::get<AuthManager>();
    hub = engine::services::get<HUDManager>();
    if (!auth || !hub) {
      *why = "start-up made no session or HUD hub";
      return false;
    }
    hub->log_line.connect([this](const std::string&, const std::string& text, const engine::Color&) {
      notices.push_back(text);
    });
    // The hero choice screen changes to the world on this answer; here the test does.
    net->character_selected.connect([&tree](bool ok, const engine::Dict&) {
      if (ok) tree.change_scene(WorldScene::SCENE);
    });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    if (!until([&] { return net->is_connected_to_server(); })) {
      *why = "no connection to the stand-in";
      return false;
    }
    net->send_login("bia", "segredo");
    until([&] { return game.server.received().size() >= 1 && auth->get_current_user() == "bia"; });
    net->send_select_character(0);
    return until([&] { return world() && potions() && potions()->count(PotionSlotsModel::HEALTH) > 0; });
  }
  bool until(const std::function<bool()>& done) {
    return engine::test::step_until(done, [this] { screen->frames(1); }, 20);
  }
  WorldScene* world() const { return dynamic_cast<WorldScene*>(screen->tree().current_scene()); }
  PotionSlots* potions() const {
    return world() ? dynamic_cast<PotionSlots*>(world()->find_child("PotionSlots", true)) : nullptr;
  }
  QuickUseBar* quick() const {
    return world() ? dynamic_cast<QuickUseBar*>(world()->find_child("QuickUseBar", true)) : nullptr;
  }
  AbilityBar* bar() const {
    return world() ? dynamic_cast<AbilityBar*>(world()->find_child(AbilityBar::NODE_NAME, true)) : nullptr;
  }
  // The "use_item" and "use_skill" lines the server got, in order.
  std::vector<engine::Dict> uses() const {
    std::vector<engine::Dict> out;
    for (const engine::Dict& m : game.server.received()) {
      const std::string type = engine::get_str(m, "type");
      if (type == "use_item" || type == "use_skill") out.push_back(m);
    }
    return out;
  }
  bool noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n == text) return true;
    return false;
  }
  std::string all_notices() const {
    std::string out;
    for (const auto& n : notices) out += "[" + n + "] ";
    return out;
  }

  StandinGame game;
  std::unique_ptr<engine::test::ScreenTest> screen;
  NetworkClient* net = nullptr;
  AuthManager* auth = nullptr;
  HUDManager* hub = nullptr;
  std::vector<std::string> notices;
};

TEST_F(WorldItemsRun, PotionsQuickSlotsAndSkillsReachTheServerAndItsAnswersTheSlots) {
  std::string why;
  if (!enter(&why)) {
    if (why.find("GL") != std::string::npos || why.find("context") != std::string::npos) GTEST_SKIP() << why;
    FAIL() << why;
  }
  PotionSlots* slots = potions();
  // The bag came with the entry, before the world was built: 5 + 1 health, 3 mana.
  EXPECT_EQ(slots->count(PotionSlotsModel::HEALTH), 6);
  EXPECT_EQ(slots->count(PotionSlotsModel::MANA), 3);
  // The entry's own notices (the chooser's hint) pass first: the hub drops
  // a notice that follows another within 150 ms.
  ASSERT_TRUE(until([&] { return !notices.empty(); }));
  screen->frames(30);

  // Z uses the best health potion; the answer starts the health shade.
  screen->key('z');
  ASSERT_TRUE(until([&] { return uses().size() == 1 && slots->model().cooldown_end(PotionSlotsModel::HEALTH) > 0; }));
  EXPECT_EQ(engine::get_str(uses()[0], "itemId"), "it-hp2");
  ASSERT_TRUE(until([&] { return noticed("+40 vida"); })) << all_notices();
  ASSERT_TRUE(until([&] { return slots->count(PotionSlotsModel::HEALTH) == 5; })) << "the bag update follows";

  // Z during the cooldown still asks; the refusal comes back as a notice.
  screen->frames(12);
  screen->key('z');
  ASSERT_TRUE(until([&] { return uses().size() == 2; }));
  EXPECT_EQ(engine::get_str(uses()[1], "itemId"), "it-hp");
  ASSERT_TRUE(until([&] { return noticed("Poção em recarga 8 s."); }));

  // A click on the mana slot uses a mana potion.
  screen->frames(12);
  const engine::Rect2i r = screen->rect_of(*slots);
  screen->click_at({r.position.x + r.size.x * 3 / 4, r.position.y + r.size.y / 2});
  ASSERT_TRUE(until([&] { return uses().size() == 3; }));
  EXPECT_EQ(engine::get_str(uses()[2], "itemId"), "it-mp");
  ASSERT_TRUE(until([&] { return noticed("+40 mana"); }));
  EXPECT_GT(slots->model().cooldown_end(PotionSlotsModel::MANA), 0);

  // A quick slot bound to the mana potions and used by F1: the server has
  // them on cooldown now and says so.
  QuickUseBar* q = quick();
  ASSERT_NE(q, nullptr);
  const engine::Dict& bag = auth->get_inventory();
  ASSERT_TRUE(bag.is_array());
  engine::Dict mana;
  for (const engine::Dict& e : bag)
    if (engine::get_str(e, "id") == "it-mp") mana = e;
  ASSERT_TRUE(mana.is_object());
  ASSERT_TRUE(q->assign_slot(0, mana));
  screen->key(KEY_F1);
  ASSERT_TRUE(until([&] { return uses().size() == 4; }));
  EXPECT_EQ(engine::get_str(uses()[3], "type"), "use_item");
  EXPECT_EQ(engine::get_str(uses()[3], "itemId"), "it-mp");

  // The skill list filled the bar by slots; a click on the third slot (an
  // instant heal, no target needed) becomes a "use_skill" of its skill and
  // starts its cooldown.
  AbilityBar* abilities = bar();
  ASSERT_NE(abilities, nullptr);
  ASSERT_TRUE(until([&] { return abilities->slot(2)->ability().has_value(); }));
  EXPECT_EQ(abilities->slot(1)->ability()->id, "frost_bolt");
  EXPECT_EQ(abilities->slot(2)->ability()->id, "heal");
  screen->click(*abilities->slot(2));
  ASSERT_TRUE(until([&] { return uses().size() == 5; }));
  EXPECT_EQ(engine::get_str(uses()[4], "type"), "use_skill");
  EXPECT_EQ(engine::get_str(uses()[4], "skillId"), "heal");
  EXPECT_GT(abilities->slot(2)->cooldown_remaining(), 4.0);
  // A second click while it cools sends nothing.
  screen->click(*abilities->slot(2));
  screen->frames(5);
  EXPECT_EQ(uses().size(), 5u);
}

}  // namespace
}  // namespace client::test
