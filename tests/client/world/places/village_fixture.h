#pragma once
// A village for the places' tests: a mounted data folder, a host standing for
// the world loader (the hero, the sorted objects root, the interior relay),
// the HUD hub's notices and the router's interactables recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/faces/npc_services_face.h"
#include "client/hud/hud_manager.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/ground/place_host.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/os/fake_platform.h"
#include "engine/render/sprite_2d.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/support/bare_hero.h"

namespace client::test {

using engine::Vector2;

// The loader's part for the places: the hero, and a sorted root that takes
// the standing holders.
class FakeHost : public engine::Node2D, public PlaceHost, public InteriorRelay {
 public:
  FakeHost();
  engine::Node2D* get_player() const override;
  engine::Node* interiors_node() const override;
  void _add_holder(std::unique_ptr<engine::Node2D> holder) override;
  engine::Node2D* player = nullptr;
  engine::Node2D* objects = nullptr;
  engine::Node2D* interiors = nullptr;
  std::vector<engine::Node2D*> held;
};

engine::Sprite2D* sprite_at(engine::Node* n, int i);

class RecordingActions : public Interactables {
 public:
  void set_interactable(const engine::Object*, const std::string& verb, const std::string& target) override;
  void clear_interactable(const engine::Object*) override;
  std::vector<std::string> calls;
};

// The economy windows as the NPCs reach them: each opening recorded as
// "shop <npc>", "bank <npc>" or "auction <npc>"; no bank window by default.
class RecordingNpcServices : public NpcServicesFace {
 public:
  void open_shop_window(const std::string& npc_id, engine::Node*) override;
  bool open_bank_for_npc(const std::string& npc_id) override;
  void open_auction_for(const std::string& npc_id, engine::Node*) override;
  bool has_bank = false;
  std::vector<std::string> opened;
};

class VillagePlacesTest : public WorldDataFixture {
 protected:
  // Out of line: the village's set-up and its members' construction compile
  // once, not in every test file of the places and the actors.
  VillagePlacesTest();
  ~VillagePlacesTest() override;
  void SetUp() override;
  void step(int frames = 1, double dt = 0.05);
  // Puts the hero at `p` and lets the places see it.
  void at(Vector2 p);
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride platform_guard{platform};
  HUDManager hud;
  engine::services::Scoped<HUDManager> hud_guard{&hud};
  RecordingActions actions;
  engine::services::Scoped<Interactables> actions_guard{&actions};
  RecordingNpcServices services;
  engine::services::Scoped<NpcServicesFace> services_guard{&services};
  engine::SceneTree tree;
  FakeHost* host = nullptr;
  std::vector<std::string> notices;  // every notice, as the chat's system lines
  std::vector<std::string> toasts;   // the important ones
};

}  // namespace client::test
