// The guild and ranking screens' window fixture, compiled once.
#include "guild_screens_fixture.h"

namespace client::test {

GuildScreens::GuildScreens() : MobileScreenTest("guild") {}
GuildScreens::~GuildScreens() = default;
void GuildScreens::SetUp() { MobileScreenTest::SetUp(); }
void GuildScreens::TearDown() { MobileScreenTest::TearDown(); }
void GuildScreens::close_window() { MobileScreenTest::close_window(); }
void GuildScreens::add_ground(engine::Control& p) { MobileScreenTest::add_ground(p); }

}  // namespace client::test
