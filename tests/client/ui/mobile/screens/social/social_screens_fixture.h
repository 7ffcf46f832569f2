#pragma once
// The social screens in the real app window, over the shared touch-screen
// fixture; shots are held against references/.
#include "support/mobile_screen_test.h"

namespace client::test {

class SocialScreens : public MobileScreenTest {
 protected:
  SocialScreens() : MobileScreenTest("social") {}
};

}  // namespace client::test
