// The desktop HUD's world fixture, compiled once for every program that uses it.
#include "tests/client/hud/desktop/hud_desktop_fixture.h"

namespace client::test {

// Carries both a rank and the elite flag, so a test can see which of the two the frame's label
// follows.
TargetMonster elite_wolf() {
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

TestWorld::TestWorld() : engine::Node2D("World") {}
TestWorld::~TestWorld() = default;

// The first entry with the name wins; an unknown name gives null.
engine::Node* TestWorld::window(std::string_view id) const {
  for (const auto& [name, ref] : windows)
    if (name == id) return ref.get();
  return nullptr;
}

HUD* TestWorld::hud_layer() const { return hud.get(); }

std::vector<std::string> TestWorld::server_skill_ids() const { return skill_ids; }

// An index past the end is ignored, so a test need not fill `slots` to match the skills.
void TestWorld::set_server_skill_slot(size_t i, int slot) {
  if (i < slots.size()) slots[i] = slot;
}

// An index past the end gives an ability with an empty id; otherwise the id doubles as the shown
// name.
AbilityData TestWorld::server_skill_entry(size_t i) const {
  AbilityData a;
  if (i < skill_ids.size()) a.id = a.display_name = skill_ids[i];
  return a;
}

HudDesktopFixture::HudDesktopFixture() = default;
HudDesktopFixture::~HudDesktopFixture() = default;

void HudDesktopFixture::SetUp() {
  AuthFixture::SetUp();
  WindowStack::reset_counter();
  NodeCache::clear();
  engine::input_map().add_ui_defaults();
  // Sounds are recorded by name, so a test can check the last one with sounds.back().
  UiSounds::player() = [this](std::string_view n, double) { sounds.emplace_back(n); };
  for (const char* path : {HudExtras::CHAR_SELECT_SCENE})
    scenes.add(path, [] { return std::make_unique<engine::Node>("StubScene"); });
  // The factory has to be in the catalogue before build_world adds the extras, and the two
  // services below before the HUD that listens to them.
  FakePetController::install(WindowCatalogue::current());
  hub = engine::services::add(*tree, std::make_unique<HUDManager>());
  feed = engine::services::add(*tree, std::make_unique<TargetFeed>());
  // The settings live for the run: no test starts with another's dismissed tracker.
  SettingsStore::set_value("ui", "quest_hidden_sig", "");
  resize(1280, 720);
}

void HudDesktopFixture::TearDown() {
  NodeCache::clear();
  AuthFixture::TearDown();
}

void HudDesktopFixture::resize(float w, float h) { engine::Gui::of(*tree).set_viewport_size({w, h}); }

void HudDesktopFixture::build_world() {
  auto w = std::make_unique<TestWorld>();
  // The raw pointer is taken before the move, while `w` still holds the world.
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

void HudDesktopFixture::frames(double seconds) {
  // Adding 0.5 rounds to the nearest step; cutting off could lose one, as 4.1 * 60 can come out
  // just under 246.
  for (int i = 0; i < int(seconds * 60 + 0.5); ++i) step(1.0 / 60.0);
}

// Sends the press only, with no release, then runs one step so the handlers' effects can be seen.
void HudDesktopFixture::key(int code, bool shift) {
  engine::InputEvent e;
  e.type = engine::InputType::Key;
  e.pressed = true;
  e.keycode = code;
  e.mods.shift = shift;
  engine::input_router().dispatch(*tree, e);
  step(1.0 / 60.0);
}

}  // namespace client::test
