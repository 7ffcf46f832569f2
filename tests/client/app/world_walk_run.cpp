/*
 * Drives the client's entry screens by clicks and typed keys: the login form, the world list if
 * one shows, then the hero list, until the world stands with its hero. Each step waits for its
 * screen before touching it. An ASSERT returns from enter_world alone, so a caller must look at
 * HasFatalFailure before it goes on.
 */
#include "world_walk_run.h"

#include "client/entry/char_select_screen.h"
#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "client/hud/loading/loading_screen.h"
#include "client/world/world_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"

namespace client::test {

void WorldWalkRun::enter_world() {
  ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
  auto* login = scene_as<LoginScreen>();
  ASSERT_NE(login, nullptr);
  screen->click(*login->username_edit());
  screen->type("bia");
  screen->tab();
  screen->type("segredo");
  screen->enter();
  // The stand-in sends the hero list with the login; a world list may come first.
  ASSERT_TRUE(until([&] { return scene_as<WorldSelectScreen>() || scene_as<CharSelectScreen>(); })) << scene_path();
  settle();
  if (auto* worlds = scene_as<WorldSelectScreen>()) {
    ASSERT_TRUE(until([&] { return !worlds->cards().empty(); }));
    screen->click(*worlds->enter_button());
    ASSERT_TRUE(until([&] { return scene_as<CharSelectScreen>() != nullptr; })) << scene_path();
    settle();
  }
  screen->click(*scene_as<CharSelectScreen>()->play_button());
  ASSERT_TRUE(until([&] {
    // Looked up anew each frame: an overlay that is gone counts as lifted, just as a hidden one
    // does.
    const LoadingScreen* l = LoadingScreen::find(screen->tree());
    return scene_as<WorldScene>() && hero() && !(l && l->is_visible());
  })) << scene_path();
}

}  // namespace client::test
