#pragma once
// Keeps crowded fights affordable: effects that involve the local player
// (priority 2) always play in full; "light" ones are refused above the live
// particle cap, off the camera or past the per-second rate, and lose their
// secondary layers and most particles. Also the pool of idle emitters and
// the live-particle count. State belongs to the current tree.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/dict_value.h"

namespace engine {
class Camera2D;
class ParticleEmitter2D;
class SceneTree;
}

namespace client {

struct VfxContext;

class VfxBudget {
 public:
  static constexpr int CAP_DESKTOP = 1200;
  static constexpr int CAP_TOUCH = 600;
  static constexpr int RATE_DESKTOP = 14;
  static constexpr int RATE_TOUCH = 8;
  static constexpr double LIGHT_N = 0.55;
  static constexpr std::array<std::string_view, 8> SECONDARY{"glow", "aura2",      "halo",    "rays",
                                                             "flash", "ghost", "silhouette", "lightcol"};
  static constexpr std::array<std::string_view, 5> LOW_EXTRA{"shock", "sigil", "pillar", "status", "marker"};
  static constexpr float CULL_MARGIN = 96.0f;
  static constexpr size_t POOL_MAX = 64;
  static constexpr int CLOUD_MAX = 2;
  static constexpr uint64_t WINDOW_MS = 1000;

  struct Stats {
    int skipped_fx = 0, light_fx = 0, skipped_p = 0, pool_hit = 0, pool_new = 0, culled = 0, dot_merged = 0;
  };
  // The camera's view in world space: centre and visible size (already
  // divided by the zoom). None: nothing is ever culled.
  struct View {
    engine::Vector2 centre, size;
  };
  using ViewSource = std::function<std::optional<View>(const VfxContext&)>;

  struct State {
    bool enabled = true;
    bool pool_on = true;
    bool low = false;
    int live = 0;
    int cloud_live = 0;
    uint64_t window_start = 0;
    int window_count = 0;
    bool window_open = false;
    std::vector<std::unique_ptr<engine::ParticleEmitter2D>> pool;
    Stats stats;
    ViewSource view;  // unset: the running app's camera
    State();
    ~State();
  };
  static State& state();

  static int cap();
  static int prio(const VfxContext& ctx);
  static bool admit(const VfxContext& ctx);
  static bool skip_layer(const engine::Dict& layer, const VfxContext& ctx);
  static int particles(int n, const VfxContext& ctx);
  static bool on_screen(const VfxContext& ctx);
  static std::unique_ptr<engine::ParticleEmitter2D> take();
  static void track(engine::ParticleEmitter2D* p);
  static void recycle_after(engine::ParticleEmitter2D* p, double seconds);
  // The camera the window is drawn through (the first current one, as the
  // viewport takes it), or null.
  static engine::Camera2D* view_camera(engine::SceneTree& tree);
};

}  // namespace client
