#pragma once
// The updater as start-up makes it, over the loopback HTTPS server, with a
// fake platform, the login and world scenes, and the manifest and download
// page addresses of the test. Out of line, so it compiles once for the
// updater's test files.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/update/updater.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/os/fake_platform.h"
#include "tests/client/update/https_fixture.h"

namespace client::update::test {

inline constexpr const char* WORLD_SCENE = "scenes/world/world";

class UpdaterTest : public HttpsFixture {
 protected:
  UpdaterTest();
  ~UpdaterTest() override;
  void SetUp() override;
  void TearDown() override;
  // The service as start-up makes it: created (mounting), then in the tree.
  Updater& make(bool enter = true);
  void open_scene(const char* path);
  bool pump(const std::function<bool()>& done, int ms = 10000);
  UpdateDecision check();
  // Serves a signed manifest (and its pack) at /u/<name>.
  void publish(const engine::Dict& m, const std::string& name = "latest.json");
  Built publish_patch(int64_t code, const std::string& tip, int64_t min_code = 0);
  std::vector<std::string> paths_seen() const;

  engine::FakePlatform fake;
  engine::ScopedPlatformOverride platform_override{fake};
  engine::SceneRegistry scenes;
  engine::SceneTree tree;
  Updater* updater = nullptr;
  std::unique_ptr<Updater> held;
  std::string saved_url, saved_page;
};

}  // namespace client::update::test
