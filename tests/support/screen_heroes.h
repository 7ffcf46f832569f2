#pragma once
// Placeholder heroes for the screen tests: the human warrior's sheets drawn
// into a scratch pack and mounted, and a hero standing in the world.
#include <gtest/gtest.h>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "engine/core/math.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "support/placeholder_sheets.h"
#include "support/scoped_temp_dir.h"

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

}  // namespace client::test
