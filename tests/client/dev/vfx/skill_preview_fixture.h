#pragma once
// The app's services the skill effect preview meets in the program, on a
// real window over the shipped data with the test's skill file mounted over
// it; the network client kept from the wire.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/combat/impact/combat_recipes_fx.h"
#include "client/combat/skill_feedback.h"
#include "client/dev/vfx/skill_vfx_preview.h"
#include "client/net/network_client.h"
#include "client/session/game_session.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client::dev::test {

using engine::Dict;

class QuietNet : public NetworkClient {
 public:
  QuietNet() : NetworkClient(NetConfig{}) {}
  void _send(Dict msg) override { sent.push_back(std::move(msg)); }
  std::vector<Dict> sent;
};

// A record from JSON text, read out of line so the reader compiles once.
Dict json(std::string_view text);

// Out of line, so the window and the services compile once for the folder
// rather than in every test file.
class SkillPreviewScreen : public ::testing::Test {
 protected:
  SkillPreviewScreen();
  ~SkillPreviewScreen() override;
  void SetUp() override;
  void TearDown() override;
  SkillVfxPreview* show(std::vector<std::string> args);
  void run_until_done(double seconds);
  static bool is_png(const std::string& path);

  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  QuietNet net;
  CombatRecipesFx recipes;
  std::optional<engine::services::Scoped<NetworkClient>> net_guard;
  std::optional<engine::services::Scoped<CombatRecipes>> recipes_guard;
  GameSession* session = nullptr;
  SkillFeedback* hub = nullptr;
  std::vector<Dict> casts;
  std::vector<std::pair<std::string, std::string>> errors;
  std::vector<std::string> mob_casts;
  std::optional<int> code;
};

}  // namespace client::dev::test
