/*
 * Draws a node tree through an offscreen window and reads the pixels back. open() has to succeed
 * before capture(), since it builds the window, renderer, text rasterizer and viewport that a
 * capture uses. Each capture gathers a new frame from the tree, so one opened object can take many
 * shots.
 */
#include "support/offscreen_shot.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/canvas_frame.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/sub_viewport.h"
#include "engine/render/viewport.h"
#include "engine/text/text_rasterizer.h"

namespace engine::test {

OffscreenShot::OffscreenShot() = default;

OffscreenShot::~OffscreenShot() {
  // The renderer shuts down with its own window's context current, as another window may have
  // taken over since; the window goes after it.
  if (_window && _window->is_open()) _window->make_current();
  if (_renderer) _renderer->shutdown();
  _renderer.reset();
  _text.reset();
  _window.reset();
}

bool OffscreenShot::open(Vector2i size, std::string* why) {
  // The final 0 keeps a value already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  _size = size;
  _window = std::make_unique<GlWindow>();
  if (!_window->open({size.x, size.y, true, false, "shot"}, why)) return false;
  _renderer = std::make_unique<Renderer>();
  if (!_renderer->init(why)) return false;
  _text = std::make_unique<text::TextRasterizer>();
  _text->install();
  _renderer->set_glyph_rasterizer(_text.get());
  _viewport = std::make_unique<Viewport>();
  _viewport->set_window_size(size);
  return true;
}

bool OffscreenShot::capture(Node* root, Image& out, const std::string& png_path) {
  if (!_renderer) return false;
  _window->make_current();
  CanvasFrame frame;
  // Sub-viewports are drawn before the main frame that may show them.
  SubViewport::render_all(root, *_renderer);
  _viewport->gather(root, frame);
  _renderer->render(frame, _size);
  if (!_renderer->read_pixels(out)) return false;
  if (!png_path.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(png_path).parent_path(), ec);
    if (!out.save_png(png_path)) return false;
  }
  return true;
}

std::string OffscreenShot::output_dir() {
  // The variable wins over the build folder; without it, /b/x/tests/run gives /b/x/screenshots.
  if (const char* d = std::getenv("QUINTARRA_SCREENSHOT_DIR")) return d;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.parent_path().filename() == "tests") return (exe.parent_path().parent_path() / "screenshots").string();
  return "/tmp/quintarra-shots";
}

}  // namespace engine::test
