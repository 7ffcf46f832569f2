#pragma once
// Pictures of the social windows held against reviewed references beside
// their tests: the window fixture's pictures over the shipped kit.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "client/hud/scaling_fixture.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "support/shipped_data.h"
#include "support/ui_screenshot.h"
#include "support/window_test.h"

namespace client::test {

class SocialWindowShots : public WindowShots {
 protected:
  using WindowShots::WindowShots;
};

}  // namespace client::test
