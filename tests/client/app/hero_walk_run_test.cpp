// The hero walking in the real window against the stand-in game server over
// loopback, through the real network client: enter the world, walk across a
// chunk border and back with the move actions, take a smoothed and a
// snapped correction from the server.
#include <cmath>

#include "client/entry/char_select_screen.h"
#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "client/hud/loading/loading_screen.h"
#include "client/input/touch_controls.h"
#include "client/lpc/lpc_character.h"
#include "client/player/player.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_scene.h"
#include "engine/app/app.h"
#include "engine/input/input_map.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "world_walk_run.h"
#include "engine/io/vfs.h"
#include "support/placeholder_sheets.h"
#include "support/standin_game.h"
#include "support/wait_until.h"

namespace client::test {
namespace {

using engine::Vector2;

class HeroWalkRun : public WorldWalkRun {
 protected:
  std::vector<engine::Dict> corrections;
  bool start_against_game(std::string* why) { return WorldWalkRun::start_against_game(START, why); }
  // The warrior enters at the capital, 144 px right of a chunk border, on
  // the open row above the square's house.
  static constexpr Vector2 START{32912, 32784};
  static constexpr float BORDER_X = 32768;
};

TEST_F(HeroWalkRun, WalksAcrossAChunkBorderAndBackAndTakesTheServersCorrections) {
  std::string why;
  if (!start_against_game(&why)) GTEST_SKIP() << why;
  enter_world();
  if (HasFatalFailure()) return;
  Player* p = hero();
  // The server's first position placed the hero; nothing was reported before it.
  EXPECT_EQ(p->get_position(), START);
  for (const auto& m : moves) EXPECT_EQ(engine::get_float(m, "x"), START.x) << "nothing before the server's position";

  // Left across the chunk border, then back.
  moves.clear();
  const int frames = walk_until("move_left", [&] { return p->get_position().x < BORDER_X - 100; });
  settle(20);
  ASSERT_TRUE(until([&] { return !moves.empty() && engine::get_str(moves.back(), "anim") == "idle"; }));
  EXPECT_LT(p->get_position().x, BORDER_X - 100) << "crossed the border";
  ASSERT_GT(frames, 0);
  EXPECT_LE(static_cast<int>(moves.size()), frames / 3 + 3) << "at most one movement line every 0.05 s, plus the changes";
  EXPECT_GE(static_cast<int>(moves.size()), frames / 5) << "a walking hero reports itself";
  EXPECT_EQ(engine::get_str(moves.front(), "anim"), "walk");
  EXPECT_EQ(engine::get_str(moves.front(), "dir"), "left");
  for (size_t i = 1; i + 1 < moves.size(); ++i)
    EXPECT_LE(engine::get_float(moves[i], "x"), engine::get_float(moves[i - 1], "x"));
  EXPECT_NEAR(engine::get_float(game.hero(), "x"), p->get_position().x, 0.5) << "the server kept the last position";
  const double far_x = p->get_position().x;
  moves.clear();
  walk_until("move_right", [&] { return p->get_position().x > BORDER_X + 100; });
  settle(20);
  ASSERT_TRUE(until([&] { return !moves.empty() && engine::get_str(moves.back(), "anim") == "idle"; }));
  EXPECT_GT(p->get_position().x, BORDER_X + 100) << "back over the border";
  EXPECT_EQ(engine::get_str(moves.front(), "dir"), "right");
  EXPECT_GT(p->get_position().x, far_x + 200);

  // Blocked ground ahead: the server pulls the hero back a little at a time (smoothed).
  const float x0 = p->get_position().x;
  game.blocked_ground.push_back(engine::Dict::array({x0 - 240, 0, 200, 70000}));
  float smoothing = 0;
  net->pos_corrected.connect([&](double, double) { smoothing = std::max(smoothing, p->correction_left().length()); });
  engine::input_map().action_press("move_left", 1.0f, "test");
  for (int i = 0; i < 90; ++i) {
    screen->frames(1);
    smoothing = std::max(smoothing, p->correction_left().length());
  }
  engine::input_map().action_release("move_left", "test");
  settle(30);
  EXPECT_GT(smoothing, 0.5f) << "a small correction is smoothed";
  EXPECT_LT(smoothing, 96.0f);
  EXPECT_GT(p->get_position().x, x0 - 40 - 12) << "kept at the edge of the blocked ground";
  EXPECT_NEAR(engine::get_float(game.hero(), "x"), p->get_position().x, 8);
  game.blocked_ground = engine::Dict::array();

  // A jump far beyond what the time allows: the server snaps the hero back.
  const Vector2 good = p->get_position();
  p->set_position(good + Vector2{400, 0});
  walk("move_down", 6);
  ASSERT_TRUE(until([&] { return std::abs(p->get_position().x - good.x) < 1.0f; }, 10));
  EXPECT_EQ(p->correction_left(), Vector2()) << "snapped, not smoothed";

  // Shots: back at the start (the server says so), the view built, standing
  // with a speech bubble, then walking.
  engine::Dict back = engine::test::StandinGame::msg("pos_correct");
  back["x"] = START.x;
  back["y"] = START.y;
  game.send(back);
  ASSERT_TRUE(until([&] { return p->get_position().distance_to(START) < 0.01f && p->correction_left() == Vector2(); }));
  auto* loader = dynamic_cast<WorldLoader*>(scene()->find_child("WorldLoader", false));
  ASSERT_NE(loader, nullptr);
  ASSERT_TRUE(until([&] { return loader->view_progress({700, 420}) >= 1.0; }));
  p->speech_bubble()->show_message("Olá, Quintarra! [[item:espada_curta]]");
  settle(30);
  const engine::Image standing = shot_and_compare("hero_standing");
  EXPECT_TRUE(p->speech_bubble()->is_visible());
  engine::input_map().action_press("move_down", 1.0f, "test");
  screen->frames(20);
  const engine::Image walking = shot_and_compare("hero_walking");
  engine::input_map().action_release("move_down", "test");
  EXPECT_EQ(p->lpc()->current_anim(), "walk");

  // The touch joystick walks the hero too.
  auto* touch = dynamic_cast<TouchControls*>(scene()->find_child("TouchControls", false));
  ASSERT_NE(touch, nullptr);
  touch->force_visible = true;
  touch->set_active(true);
  ASSERT_TRUE(touch->is_visible());
  settle(20);
  ASSERT_TRUE(until([&] { return !moves.empty() && engine::get_str(moves.back(), "anim") == "idle"; }));
  const Vector2 before_touch = p->get_position();
  moves.clear();
  screen->app().inject(engine::InputEvent::touch(0, true, touch->joy_rest().x, touch->joy_rest().y));
  screen->frames(1);
  screen->app().inject(engine::InputEvent::touch_drag(0, touch->joy_rest().x, touch->joy_rest().y - 60, 0, -60));
  screen->frames(60);
  screen->app().inject(engine::InputEvent::touch(0, false, touch->joy_rest().x, touch->joy_rest().y - 60));
  settle(20);
  EXPECT_LT(p->get_position().y, before_touch.y - 80) << "walked up";
  ASSERT_TRUE(until([&] { return !moves.empty() && engine::get_str(moves.back(), "anim") == "idle"; }));
  EXPECT_EQ(engine::get_str(moves.front(), "anim"), "walk");
  EXPECT_EQ(engine::get_str(moves.front(), "dir"), "up");
  touch->force_visible = false;
  touch->set_active(true);
}

}  // namespace
}  // namespace client::test
