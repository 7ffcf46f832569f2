#pragma once
// Checks a start: changes to the program's first scene (so the router's
// entry redirection runs as in play), and 6 s later prints which scene is
// current and whether the router chose the touch HUD, saves the window's
// image when asked and ends with 0 whatever it found; a checker reads the
// line.
#include <functional>
#include <string>

#include "engine/core/node.h"

namespace engine {
class SceneTree;
}

namespace client::debug {
class DevTools;
}

namespace client::dev {

inline constexpr const char* BOOT_PROBE_TOOL = "boot_probe";
inline constexpr const char* BOOT_PROBE_SCRIPT = "ui/mobile/entry/Login/boot_probe";

// "BOOT_PROBE scene=<path> new_mobile_hud=<true|false>", "<nenhuma>" for no scene.
std::string boot_probe_line(const std::string& scene_path, bool new_mobile_hud);

class BootProbe : public engine::Node {
 public:
  static constexpr double WAIT_S = 6.0;
  // Saves the drawn window at `path`, then calls `done` (also on failure).
  using Capture = std::function<void(const std::string& path, std::function<void()> done)>;
  struct Options {
    std::string main_scene;  // "" changes nothing
    std::string shot;        // "" writes no image
    Capture capture;
    std::function<void(int code)> finish;
    // The router's choice; the router service's when empty.
    std::function<bool()> new_mobile_hud;
  };
  explicit BootProbe(Options options);
  std::string_view get_class() const override { return "BootProbe"; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void _report();
  Options _o;
  double _waited = 0;
  bool _reported = false;
};

// The tool `--run=boot_probe [-- --shot=<png>] [--main-scene=<path>]`.
void register_boot_probe(debug::DevTools& tools);

}  // namespace client::dev
