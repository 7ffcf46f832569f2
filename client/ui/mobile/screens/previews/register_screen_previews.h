#pragma once
// Every touch-screen preview scene: one per screen in its ordinary filled
// state, and one per state a setting offers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneRegistry;
}

namespace client {

class PreviewFrame;

struct ScreenPreviewScene {
  std::string path;
  std::function<std::unique_ptr<PreviewFrame>()> make;
};

// The scenes in a fixed order; `user_args` feed the switches a preview
// reads (the skills preview's "spec").
std::vector<ScreenPreviewScene> screen_preview_scenes(const std::vector<std::string>& user_args);
void register_screen_previews(engine::SceneRegistry& registry);

}  // namespace client
