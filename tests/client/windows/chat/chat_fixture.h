#pragma once
// The chat models' ground: a scratch game folder with a small emoji table,
// a scratch user folder for the settings store, and a tree (its settings,
// its emoji table).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/util/settings_store.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/run_guards.h"

namespace client::test {

class ChatFixture : public AppRunGuards, public ::testing::Test {
 protected:
  std::unique_ptr<engine::SceneTree> tree;

  void SetUp() override {
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(tmp.put("data/emoji.json", R"J({"emojis":[{"code":"feliz","shortcuts":[":)"]},{"code":"triste"}]})J"));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    tree = std::make_unique<engine::SceneTree>();
  }
  void TearDown() override {
    tree.reset();
    engine::vfs::deinit();
  }
  static std::string img(const std::string& code) {
    return "[img=20x20]assets/ui/emoji/" + code + ".png[/img]";
  }
  static void set_ui(const char* key, const char* value) {
    SettingsStore::set_value("ui", key, engine::ConfigValue(std::string(value)));
  }
};

}  // namespace client::test
