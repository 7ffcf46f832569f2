#pragma once
// The guild and ranking screens in the real app window, over the shared
// touch-screen fixture; shots are held against references/.
#include "support/mobile_screen_test.h"

namespace client::test {

inline constexpr engine::Vector2i GUILD_PHONE = PHONE;
inline constexpr engine::Vector2i GUILD_TABLET = TABLET;

class GuildScreens : public MobileScreenTest {
 protected:
  GuildScreens() : MobileScreenTest("guild") {}
};

}  // namespace client::test
