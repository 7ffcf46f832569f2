#pragma once
// A stand-in for the session hub's item view, a temporary data folder
// mounted as the file system, and the shared item tables forgotten around
// each test.
#include <gtest/gtest.h>

#include "client/game/game_item.h"
#include "client/game/item_session.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

class ItemSessionStandin : public ItemSession {
 public:
  const engine::Dict& cached_item_definitions() const override { return definitions; }
  const engine::Dict& current_character() const override { return character; }
  const engine::Dict& equipped_items() const override { return equipped; }
  engine::Dict definitions = engine::Dict::array();
  engine::Dict character = engine::Dict::object();
  engine::Dict equipped = engine::Dict::array();
};

inline engine::Dict json(std::string_view text) {
  auto d = engine::parse_json(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d ? *d : engine::Dict();
}

class ItemRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameItem::reset_shared_tables();
    ASSERT_TRUE(engine::vfs::init(data.path()));
  }
  void TearDown() override {
    GameItem::reset_shared_tables();
    engine::vfs::deinit();
  }
  // Writes a file into the mounted folder (seen by the next read).
  void put(std::string_view path, std::string_view text) { ASSERT_TRUE(data.put(path, text)); }

  engine::test::ScopedTempDir data{"quintarra-items"};
  ItemSessionStandin session;
  engine::services::Scoped<ItemSession> session_guard{&session};
};

}  // namespace client::test
