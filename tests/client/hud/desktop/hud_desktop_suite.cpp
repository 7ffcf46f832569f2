// The desktop HUD suite's set-up, compiled once.
#include "hud_desktop_suite.h"

namespace client::test {

HudDesktopTest::HudDesktopTest() = default;
HudDesktopTest::~HudDesktopTest() = default;
void HudDesktopTest::SetUp() { HudDesktopFixture::SetUp(); }
void HudDesktopTest::TearDown() { HudDesktopFixture::TearDown(); }
engine::Dict HudDesktopTest::json(std::string_view text) { return engine::parse_json(text).value(); }

}  // namespace client::test
