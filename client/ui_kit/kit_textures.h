#pragma once
// Interface art by resource path ("assets/ui/kit/panel.png"), read through
// the virtual file system and cached for the run, misses included. Missing
// art gives null (one log line per path) and callers fall back.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace client {

class KitTextures {
 public:
  static std::shared_ptr<engine::Texture> get(const std::string& path);
  static bool exists(const std::string& path);
  // A font of a shipped face, or null when the file is absent (the theme's
  // own default font serves then).
  static std::shared_ptr<engine::text::Font> font(const std::string& path, int size);
  static void clear();  // tests
};

}  // namespace client
