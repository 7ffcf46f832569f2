#pragma once
// A world scene carrying the desktop HUD over the session fixture: the HUD
// hub and the target feed as services, the HUD layer, the extras with their
// window layer and top bar, and the target frame at (352, 12).
#include <memory>
#include <string>
#include <vector>

#include "client/hud/desktop/fake_pet_controller.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/desktop/hud_neighbours.h"
#include "client/hud/frames/target_feed.h"
#include "client/hud/frames/target_frame.h"
#include "client/session/auth_fixture.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/ui_kit/window_stack.h"
#include "client/util/node_cache.h"
#include "client/util/settings_store.h"
#include "engine/core/input_event.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/render/node_2d.h"
#include "engine/ui/gui.h"

namespace client::test {

// The elite wolf the target frame is shown with.
TargetMonster elite_wolf();

class TestWorld : public engine::Node2D, public WorldHudView {
 public:
  // Out of line, so its vtable and bodies compile once.
  TestWorld();
  ~TestWorld() override;
  engine::Node* window(std::string_view id) const override;
  HUD* hud_layer() const override;
  std::vector<std::string> server_skill_ids() const override;
  void set_server_skill_slot(size_t i, int slot) override;
  AbilityData server_skill_entry(size_t i) const override;

  std::vector<std::pair<std::string, engine::Ref<engine::Node>>> windows;
  engine::Ref<HUD> hud;
  std::vector<std::string> skill_ids;
  std::vector<int> slots;
};

class HudDesktopFixture : public AuthFixture {
 protected:
  HUDManager* hub = nullptr;
  TargetFeed* feed = nullptr;
  TestWorld* world = nullptr;
  HUD* hud = nullptr;
  HudExtras* extras = nullptr;
  TargetFrame* frame = nullptr;
  std::vector<std::string> sounds;

  // Out of line: the HUD's set-up and the helpers below compile once, not
  // in every test file of the folders that use this fixture.
  HudDesktopFixture();
  ~HudDesktopFixture() override;
  void SetUp() override;
  void TearDown() override;
  void resize(float w, float h);

  // Builds the world scene's interface in its order.
  void build_world();
  void frames(double seconds);
  void key(int code, bool shift = false);
  TargetMonster elite() { return elite_wolf(); }
};

}  // namespace client::test
