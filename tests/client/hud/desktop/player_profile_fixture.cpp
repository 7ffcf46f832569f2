// The profile frame's fixture, compiled once for the suite.
#include "client/hud/desktop/player_profile_fixture.h"

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/io/vfs.h"
#include "support/shipped_data.h"

namespace client::test {

PlayerProfileTest::PlayerProfileTest() = default;
PlayerProfileTest::~PlayerProfileTest() = default;

void PlayerProfileTest::TearDown() {
  HudDesktopTest::TearDown();
  // HudTheme and LPCRegistry are reached through static calls and outlive the test, so what they
  // took from the shipped data has to be dropped here or the next test would start with it.
  if (shipped) {
    HudTheme::reset();
    LPCRegistry::reload();
  }
}

void PlayerProfileTest::open(bool with_character) {
  // The hub is filled before build_world, because the frame has to show these values when it is
  // built, with no signal emitted: 40 of 80 reads "40 / 80" at once.
  hub->player_name = "bruna";
  hub->player_level = 7;
  hub->current_health = 40;
  hub->max_health = 80;
  if (with_character) select_hero();
  if (shipped) {
    // The hero is chosen: the game's own data from here on.
    engine::vfs::deinit();
    ASSERT_TRUE(engine::vfs::init(engine::test::shipped_data_dir()));
    HudTheme::reset();
    LPCRegistry::reload();
  }
  build_world();
  profile = dynamic_cast<PlayerProfile*>(NodeCache::find(*tree, PlayerProfile::NODE_NAME));
  ASSERT_NE(profile, nullptr);
}

// Walks the session to a chosen hero. The character list goes first, since select_character(0)
// picks by index from it, and the server's answer is fed after the request.
void PlayerProfileTest::select_hero() {
  logged_in();
  feed_line(R"({"type":"character_list","characters":[{"name":"Bruna","level":7}]})");
  auth->current_world = json(R"({"id":"w1","name":"Aurora","host":"other.test","port":7100,"here":true})");
  auth->select_character(0);
  feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Bruna",)"
            R"("race":"orc","class":"mage","sex":"female"}})");
  ASSERT_FALSE(auth->get_current_character().empty());
}

engine::Label* PlayerProfileTest::health_text() const {
  return part<engine::Label>("HBox/InfoVBox/HealthBar/HealthLabel");
}

engine::Color PlayerProfileTest::health_color() const { return health_text()->get_theme_color("font_color"); }

int PlayerProfileTest::sprites() const {
  int n = 0;
  for (engine::Node* c : part<engine::Control>("HBox/PortraitFrame/PortraitClip")->get_children())
    if (dynamic_cast<LPCCharacter*>(c)) ++n;
  return n;
}

}  // namespace client::test
