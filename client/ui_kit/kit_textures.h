#pragma once
// Interface art by resource path ("assets/ui/kit/panel.png"), read through
// the virtual file system and cached for the run, misses included. Missing
// art gives null (one log line per path) and callers fall back.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace client {

class KitTextures {
 public:
  // The largest side a picture's header may give before it is read whole
  // (and refused by the decoder if it is bad).
  static constexpr uint32_t MAX_SIDE = 16384;

  // A PNG's pixels decode the first time they are drawn or read; the size
  // comes from its header.
  static std::shared_ptr<engine::Texture> get(const std::string& path);
  // Width and height from a PNG's header; nullopt when `bytes` is not one.
  static std::optional<engine::Vector2i> png_size(std::string_view bytes);
  static bool exists(const std::string& path);
  // A font of a shipped face, or null when the file is absent (the theme's
  // own default font serves then).
  static std::shared_ptr<engine::text::Font> font(const std::string& path, int size);
  static void clear();  // tests
};

}  // namespace client
