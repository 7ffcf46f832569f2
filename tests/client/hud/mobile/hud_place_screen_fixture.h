#pragma once
// The placed HUD in a real app window on software GL: the session, the HUD
// hub and the target feed as services, the desktop HUD with the neighbours
// and the placement nodes in the world scene's order, on the desktop or a
// phone. Out of line, so it compiles once for the folder's screen tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/hud/desktop/hud_extras.h"
#include "client/hud/frames/target_feed.h"
#include "client/hud/hud_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/io/image.h"
#include "hud_place_fixture.h"
#include "support/run_guards.h"
#include "support/screen_test.h"

namespace client::test {

class HudPlaceScreen : public AppRunGuards, public ::testing::Test {
 protected:
  engine::SceneRegistry scenes;
  UiModeFake mode;
  std::unique_ptr<engine::test::ScreenTest> screen;
  HUDManager* hub = nullptr;
  TargetFeed* feed = nullptr;
  TestWorld* world = nullptr;
  HUD* hud = nullptr;
  HudExtras* extras = nullptr;
  TargetFrame* frame = nullptr;
  HudPlaceFixture::Neighbours n;
  HudPlaceFixture::Placement p;

  HudPlaceScreen();
  ~HudPlaceScreen() override;
  void SetUp() override;
  void TearDown() override;
  // The window of `size` with the placed HUD, the phone's when `phone`.
  bool start(engine::Vector2i size, bool phone, std::string* why);
  // The desktop's top band filled: boss plate, elite target and its target,
  // a quest, loot, the chat feed left free, experience and gold.
  void desktop_scene();
  engine::Image compare(const std::string& name);
  engine::Control* node(const char* name);
};

class HudPhoneScreen : public HudPlaceScreen {
 protected:
  HudMobileWire* wire = nullptr;
  // The phone in a party of two, with a quest, experience and a target.
  bool start_phone(std::string* why);
};

}  // namespace client::test
