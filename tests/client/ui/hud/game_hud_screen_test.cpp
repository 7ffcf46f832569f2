// The simple HUD layer in the real window over a sandbox scene with a local
// player: the hero's portrait (placeholder sheets), name, class line and a
// health bar that changes colour as the player is hurt; at each window size,
// held against reviewed references.
#include <gtest/gtest.h>

#include <iostream>

#include "client/lpc/lpc_registry.h"
#include "client/player/health_component.h"
#include "client/player/player.h"
#include "client/session/game_session.h"
#include "client/ui/hud/game_hud.h"
#include "client/ui/hud/game_hud_model.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_heroes.h"
#include "support/screen_test.h"

namespace client {
namespace {

using engine::test::count_colour;
using engine::test::shows_text;

// Packs a colour as red, green, blue, alpha from the highest byte down, the form count_colour()
// takes, as in 0xc08a6aff below.
uint32_t rgba(engine::Color c) { return c.to_rgba32(); }

// Holds what the test builds up step by step. The guard and the screen are pointers because each
// can only be made partway through the test, after the heroes are mounted and the session is
// filled in.
class GameHudScreen : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  GameSession session;
  std::unique_ptr<engine::services::Scoped<GameSession>> session_guard;
  std::unique_ptr<engine::test::ScreenTest> screen;

  void TearDown() override {
    // The screen is still null if an assertion failed before it was made. The nodes go first,
    // while the tree, the session service and the mounted files they may use still exist; the
    // registry is reloaded last, once the mounts are gone, so that the placeholder heroes do not
    // stay for later tests.
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    session_guard.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
};

TEST_F(GameHudScreen, PortraitNameAndHealthAtEachWindowSize) {
  // Must come before the registry lookups below, which find "human" and "warrior" among the
  // mounted records.
  ASSERT_TRUE(test::mount_placeholder_heroes(tmp));
  session.player_name = "Ruivaldo";
  session.selected_race = LPCRegistry::get_race("human");
  session.selected_class = LPCRegistry::get_lpc_class("warrior");
  ASSERT_NE(session.selected_race, nullptr);
  ASSERT_NE(session.selected_class, nullptr);
  session_guard = std::make_unique<engine::services::Scoped<GameSession>>(&session);

  screen = std::make_unique<engine::test::ScreenTest>();
  std::string why;
  // Without a usable window the test is skipped, not failed; TearDown() still runs and clears up
  // what was made so far.
  if (!screen->open({1280, 720}, &why, {1280, 720})) GTEST_SKIP() << why;
  auto scene = std::make_unique<engine::Node2D>("Sandbox");
  // The plain pointer is taken before the move, since the tree owns the scene afterwards.
  engine::Node* sandbox = scene.get();
  screen->tree().change_scene_to_node(std::move(scene));
  screen->frames(1);
  auto* hud = sandbox->add_child<GameHUD>();
  auto* player = sandbox->add_child<Player>();
  player->health()->set_health(100, 100);
  // The layer looks for the player on a later frame, so it cannot be attached straight after both
  // are added.
  screen->frames(5);
  ASSERT_TRUE(hud->attached());

  struct Size {
    engine::Vector2i px;
    const char* tag;
    int hp;
    engine::Color tint;
  };
  // Each size is paired with one health colour. 50 and 25 of 100 are the upper edges of their
  // bands: 51 would still be HEALTHY and 26 still HURT.
  for (const Size s : {Size{{1280, 720}, "1280x720", 100, GameHudModel::HEALTHY},
                       Size{{960, 540}, "960x540", 50, GameHudModel::HURT},
                       Size{{800, 560}, "800x560", 25, GameHudModel::LOW}}) {
    SCOPED_TRACE(s.tag);
    screen->resize(s.px);
    player->health()->set_health(s.hp, 100);
    // Gives the new size and health time to reach the picture before the shot is taken.
    screen->frames(10);
    // The usual size is the layer's own picture, "game_hud".
    const std::string name = s.px.x == 1280 ? std::string("game_hud") : std::string("game_hud_") + s.tag;
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/ui/hud/references/" + name + ".png", &message))
        << message;
    // Prints whatever the comparison reported even when it passed, so that the figures can be read
    // in the log.
    if (!message.empty()) std::cout << message << "\n";
    const auto bar = screen->rect_of(*hud->health_bar());
    // Checked apart from the reference, so that a reference taken with the wrong tint would still
    // fail. At 25 of 100 only a quarter of the bar is filled, which is why a small count is
    // enough.
    EXPECT_GT(count_colour(img, bar, rgba(s.tint), 12), 20) << "the bar in its health colour";
    EXPECT_TRUE(shows_text(img, screen->rect_of(*hud->name_label())));
    // The placeholder body's skin shows in the portrait.
    const auto portrait = screen->rect_of(*hud->get_node<engine::Control>(GameHUD::PANEL));
    // The rectangle is that of the whole panel, cut to its left 88 units so that only the
    // portrait's side is searched for the skin colour.
    EXPECT_GT(count_colour(img, {portrait.position.x, portrait.position.y, 88, portrait.size.y}, 0xc08a6aff, 40), 10);
  }
}

}  // namespace
}  // namespace client
