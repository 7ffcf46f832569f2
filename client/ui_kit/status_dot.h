#pragma once
// A small coloured dot, alone or set beside a label (online and connection
// states).
#include <memory>

#include "engine/core/color.h"

namespace engine {
class Label;
class Texture;
class TextureRect;
}  // namespace engine

namespace client {

class StatusDot {
 public:
  static constexpr const char* TEXTURE = "assets/ui/kit/status_dot.png";
  static constexpr const char* DOT_META = "status_dot";
  // An image box of the tinted dot, size × size, centred, ignoring the mouse.
  static std::unique_ptr<engine::TextureRect> make(engine::Color color, float size = 10);
  // The dot texture multiplied by `color` per component; made once per colour.
  static std::shared_ptr<engine::Texture> tinted(engine::Color color);
  // The first time for a label: a row takes the label's place, holding a new
  // dot and the label. Every call sets the dot's colour and returns it.
  static engine::TextureRect* beside(engine::Label* label, engine::Color color, float size = 10);
  // The untinted dot: the art, or a drawn white disc without it.
  static std::shared_ptr<engine::Texture> base();
  static void clear_cache();  // tests
};

}  // namespace client
