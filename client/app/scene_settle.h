#pragma once
// Once a scene has settled, what the one before it left behind (the login's
// figures and art, the loading screen) can go: first the textures and sheets
// nothing holds, then, a frame later when the renderer has deleted their
// driver copies, the heap's free pages. A load within the scene (a teleport,
// a respawn) leaves the same behind, so the wait starts again when it ends.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class App;
}

namespace client {

class SceneSettle {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a scene stays the current one before it counts as settled.
  static constexpr std::chrono::seconds SETTLED{10};

  struct Steps {
    std::function<size_t()> release;  // lets go of what nothing holds; the bytes
    std::function<void()> trim;       // gives the heap's free pages back
  };
  SceneSettle(Steps steps, Clock::time_point start);

  // Called once a frame with the current scene and whether a load is up.
  void frame(std::string_view scene, bool loading, Clock::time_point now);

 private:
  Steps _steps;
  std::string _scene;
  Clock::time_point _since;
  enum class Step { Waiting, Released, Done } _step = Step::Waiting;
};

// The program's settle: the texture cache and the figures' sheet caches, the
// C library's trim; steps on the tree's frames.
void install_scene_settle(engine::App& app);

}  // namespace client
