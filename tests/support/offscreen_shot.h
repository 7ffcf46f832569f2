#pragma once
// Renders a node tree with the real renderer on software GL, without any
// display, and reads the picture back: screenshot tests and visual checks.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/io/image.h"

namespace engine {
class Node;
class GlWindow;
class Renderer;
class Viewport;
namespace text {
class TextRasterizer;
}
}  // namespace engine

namespace engine::test {

class OffscreenShot {
 public:
  OffscreenShot();
  ~OffscreenShot();
  // False, with the reason, when no GL context can be made (tests skip then).
  bool open(Vector2i size, std::string* why);
  // Draws `root` at the window size under base-canvas scaling, reads it back
  // and, when `png_path` is given, writes it (folders made as needed).
  bool capture(Node* root, Image& out, const std::string& png_path = "");
  Viewport& viewport() { return *_viewport; }
  Renderer& renderer() { return *_renderer; }

  // build/<dir>/screenshots when run from build/<dir>/tests, else
  // $QUINTARRA_SCREENSHOT_DIR or /tmp/quintarra-shots.
  static std::string output_dir();

 private:
  std::unique_ptr<GlWindow> _window;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<text::TextRasterizer> _text;
  std::unique_ptr<Viewport> _viewport;
  Vector2i _size;
};

}  // namespace engine::test
