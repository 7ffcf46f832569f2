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

class TestWorld : public engine::Node2D, public WorldHudView {
 public:
  TestWorld() : engine::Node2D("World") {}
  engine::Node* window(std::string_view id) const override {
    for (const auto& [name, ref] : windows)
      if (name == id) return ref.get();
    return nullptr;
  }
  HUD* hud_layer() const override { return hud.get(); }
  std::vector<std::string> server_skill_ids() const override { return skill_ids; }
  void set_server_skill_slot(size_t i, int slot) override {
    if (i < slots.size()) slots[i] = slot;
  }
  AbilityData server_skill_entry(size_t i) const override {
    AbilityData a;
    if (i < skill_ids.size()) a.id = a.display_name = skill_ids[i];
    return a;
  }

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

  void SetUp() override {
    AuthFixture::SetUp();
    WindowStack::reset_counter();
    NodeCache::clear();
    engine::input_map().add_ui_defaults();
    UiSounds::player() = [this](std::string_view n, double) { sounds.emplace_back(n); };
    for (const char* path : {HudExtras::CHAR_SELECT_SCENE})
      scenes.add(path, [] { return std::make_unique<engine::Node>("StubScene"); });
    FakePetController::install(WindowCatalogue::current());
    hub = engine::services::add(*tree, std::make_unique<HUDManager>());
    feed = engine::services::add(*tree, std::make_unique<TargetFeed>());
    // The settings live for the run: no test starts with another's dismissed tracker.
    SettingsStore::set_value("ui", "quest_hidden_sig", "");
    resize(1280, 720);
  }
  void TearDown() override {
    NodeCache::clear();
    AuthFixture::TearDown();
  }
  void resize(float w, float h) { engine::Gui::of(*tree).set_viewport_size({w, h}); }

  // Builds the world scene's interface in its order.
  void build_world() {
    auto w = std::make_unique<TestWorld>();
    world = w.get();
    tree->change_scene_to_node(std::move(w));
    step(0.016);
    extras = world->add_child<HudExtras>();
    hud = world->add_child<HUD>();
    world->hud = engine::Ref<HUD>(hud);
    auto f = std::make_unique<TargetFrame>();
    f->set_position({352, 12});
    frame = hud->add_child(std::move(f));
    frames(0.1);
  }
  void frames(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) step(1.0 / 60.0);
  }
  void key(int code, bool shift = false) {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.pressed = true;
    e.keycode = code;
    e.mods.shift = shift;
    engine::input_router().dispatch(*tree, e);
    step(1.0 / 60.0);
  }
  TargetMonster elite() {
    TargetMonster m;
    m.id = "m7";
    m.monster_name = "Lobo Sombrio";
    m.level = 12;
    m.rank = "alpha";
    m.is_elite = true;
    m.current_hp = 340;
    m.max_hp = 500;
    return m;
  }
};

}  // namespace client::test
