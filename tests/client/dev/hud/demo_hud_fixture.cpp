// The HUD demo's window fixture, compiled once.
#include "demo_hud_fixture.h"

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"

namespace client::dev::test {

// Builds the demo in a fixed order: window, input actions, network client, hubs, the caller's own
// step, then the scene made through its registry. open() returns false when the window can't be
// had or the scene is of another type, and a test must check that before using the demo pointer,
// which the tree owns.
DemoHudScreen::DemoHudScreen() = default;
DemoHudScreen::~DemoHudScreen() = default;

bool DemoHudScreen::open(engine::Vector2i size, bool debug, const std::function<void()>& before) {
  if (!screen.open(size, &why)) return false;
  engine::SceneTree& tree = screen.tree();
  engine::input_map().add_ui_defaults();
  net_guard = std::make_unique<engine::services::Scoped<NetworkClient>>(&net);
  hub = engine::services::add(tree, std::make_unique<HUDManager>());
  auth = engine::services::add(tree, std::make_unique<AuthManager>(&net));
  hub->log_line.connect([this](const std::string&, const std::string& text, engine::Color) { notes.push_back(text); });
  if (before) before();
  engine::SceneRegistry registry;
  register_demo_hud(registry);
  std::unique_ptr<engine::Node> made = registry.create(demo_hud::DEMO_HUD_SCENE);
  // The cast comes before release(), so a node of the wrong type is still freed by its owner when
  // this returns false.
  demo = dynamic_cast<DemoHud*>(made.get());
  if (!demo) return false;
  made.release();
  demo->debug_keys = [debug] { return debug; };
  demo->typing = [] { return false; };
  tree.get_root()->add_child(std::unique_ptr<DemoHud>(demo));
  screen.frames(3);
  // What the HUD's own parts ask for at start, as in the world.
  net.types.clear();
  net.sent.clear();
  return true;
}

bool DemoHudScreen::noted(const std::string& text) const {
  for (const std::string& n : notes)
    if (n == text) return true;
  return false;
}

}  // namespace client::dev::test
