#pragma once
// The guild and ranking screens in the real app window, over the shared
// touch-screen fixture; shots are held against references/.
#include "support/mobile_screen_test.h"

namespace client::test {

inline constexpr engine::Vector2i GUILD_PHONE = PHONE;
inline constexpr engine::Vector2i GUILD_TABLET = TABLET;

class GuildScreens : public MobileScreenTest {
 protected:
  // Out of line, with every hook of the window fixture, so the window
  // compiles once for the folder rather than in every test file.
  GuildScreens();
  ~GuildScreens() override;
  void SetUp() override;
  void TearDown() override;
  void close_window() override;
  void add_ground(engine::Control& p) override;
};

}  // namespace client::test
