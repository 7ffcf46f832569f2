#pragma once
// Placeholder heroes for the screen tests: the human warrior's sheets drawn
// into a scratch pack and mounted, a hero standing in the world, and the
// fixture of a world screen test that stands them in the real window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "engine/core/deferred.h"
#include "engine/core/math.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "support/placeholder_sheets.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_world.h"

namespace client::test {

// The file system started over the pack in `tmp` with the sheets in it,
// and the registry reloaded to read them; false when a step failed.
inline bool mount_placeholder_heroes(const engine::test::ScopedTempDir& tmp) {
  const bool started = engine::vfs::init();
  EXPECT_TRUE(started);
  engine::test::draw_placeholder_human_warrior(tmp);
  const bool mounted = engine::vfs::mount_pack(tmp.path());
  EXPECT_TRUE(mounted);
  LPCRegistry::reload();
  return started && mounted;
}

// An "Actor" node at `feet` under `parent`, the layered hero standing on
// its feet, facing down.
inline engine::Node2D* placeholder_hero(engine::Node2D* parent, engine::Vector2 feet) {
  auto* a = parent->add_child<engine::Node2D>("Actor");
  a->set_position(feet);
  auto* c = a->add_child<LPCCharacter>();
  c->set_position({-32, -56});
  const auto race = LPCRegistry::get_race("human");
  const auto klass = LPCRegistry::get_lpc_class("warrior");
  EXPECT_TRUE(race && klass);
  if (race && klass) LPCBuilder::build(*c, *race, *klass);
  c->play("idle", "down");
  c->stop();
  return a;
}

// The heroes' sheets mounted and the real window opened for a world at
// `size` (open_world); at the end the window, what it deferred, the file
// system and the registry's sheets go.
class HeroesScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  // False, with `why` when no GL context can be made here (the caller
  // skips); a pack that does not mount has failed the test already.
  bool open_world(engine::Vector2i size) {
    if (!mount_placeholder_heroes(tmp)) return false;
    screen = std::make_unique<engine::test::ScreenTest>();
    return engine::test::open_world_window(*screen, size, &why);
  }

  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  std::string why;
};

}  // namespace client::test
