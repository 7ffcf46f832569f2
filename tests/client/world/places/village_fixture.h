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
  FakeHost() : Node2D("WorldLoader") {}
  engine::Node2D* get_player() const override { return player; }
  engine::Node* interiors_node() const override { return interiors; }
  void _add_holder(std::unique_ptr<engine::Node2D> holder) override {
    holder->add_to_group(places::EXTERIOR_GROUP);
    held.push_back(objects->add_child(std::move(holder)));
  }
  engine::Node2D* player = nullptr;
  engine::Node2D* objects = nullptr;
  engine::Node2D* interiors = nullptr;
  std::vector<engine::Node2D*> held;
};

inline engine::Sprite2D* sprite_at(engine::Node* n, int i) { return dynamic_cast<engine::Sprite2D*>(n->get_child(i)); }

class RecordingActions : public Interactables {
 public:
  void set_interactable(const engine::Object*, const std::string& verb, const std::string& target) override {
    calls.push_back(verb + " " + target);
  }
  void clear_interactable(const engine::Object*) override { calls.push_back("clear"); }
  std::vector<std::string> calls;
};

// The economy windows as the NPCs reach them: each opening recorded as
// "shop <npc>", "bank <npc>" or "auction <npc>"; no bank window by default.
class RecordingNpcServices : public NpcServicesFace {
 public:
  void open_shop_window(const std::string& npc_id, engine::Node*) override { opened.push_back("shop " + npc_id); }
  bool open_bank_for_npc(const std::string& npc_id) override {
    if (has_bank) opened.push_back("bank " + npc_id);
    return has_bank;
  }
  void open_auction_for(const std::string& npc_id, engine::Node*) override { opened.push_back("auction " + npc_id); }
  bool has_bank = false;
  std::vector<std::string> opened;
};

class VillagePlacesTest : public WorldDataFixture {
 protected:
  void SetUp() override {
    WorldDataFixture::SetUp();
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    host = world->add_child<FakeHost>();
    host->objects = world->add_child<engine::Node2D>("Objects");
    host->interiors = host->add_child<engine::Node2D>("Interiors");
    host->player = world->add_child<test::BareHero>();
    hud.log_line.connect([this](const std::string& channel, const std::string& t, engine::Color) {
      if (channel == "system") notices.push_back(t);
    });
    hud.notification_sent.connect([this](const std::string& t, engine::Color) { toasts.push_back(t); });
  }
  void step(int frames = 1, double dt = 0.05) {
    for (int i = 0; i < frames; ++i) tree.step(dt);
  }
  void at(Vector2 p) {
    host->player->set_global_position(p);
    step(3);
  }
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
