// The session hub asks the real HUD hub, installed as at start-up, whether
// actions are locked: no hook in between.
#include "client/hud/hud_manager.h"
#include "client/session/auth_fixture.h"
#include "client/session/session_hud.h"

namespace client::test {
namespace {

TEST_F(AuthFixture, AttackReadsTheRealHudHubsLock) {
  logged_in();
  auto* hud = engine::services::add(*tree, std::make_unique<HUDManager>());
  engine::services::install<SessionHud>(hud);
  fake().clear_sent();
  hud->lock_actions(500);
  auth->attack("", "physical", "m7");
  EXPECT_TRUE(fake().sent_types().empty()) << "locked by the hub";
  clock.advance_msec(600);
  EXPECT_FALSE(hud->action_locked());
  auth->attack("", "physical", "m7");
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"attack"}));
}

}  // namespace
}  // namespace client::test
