#pragma once
// Draws a scene tree's interface on Mesa's software GL without a display and
// writes it as a PNG, so a test can leave pictures of a screen to look at.
#include <cstdlib>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/text/text_rasterizer.h"

namespace client::test {

constexpr const char* SHOT_DIR = "/tmp/quintarra-shots/";

enum class ShotResult { Saved, NoGl, Failed };

// NoGl with `why` when GL cannot start here (the caller skips).
inline ShotResult save_ui_screenshot(engine::SceneTree& tree, int width, int height, float content_factor,
                               const std::string& path, std::string* why) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  engine::GlWindow window;
  if (!window.open({width, height, true, false, "ui shot"}, why)) return ShotResult::NoGl;
  engine::Renderer renderer;
  if (!renderer.init(why)) return ShotResult::NoGl;
  engine::text::TextRasterizer text;
  renderer.set_glyph_rasterizer(&text);
  engine::Viewport viewport;
  viewport.set_window_size({width, height});
  viewport.set_content_scale_factor(content_factor);
  engine::CanvasFrame frame;
  viewport.gather(tree.get_root(), frame);
  renderer.set_clear_color(engine::Color::hex(0x1d2b22ffu));  // a dark field, as behind the HUD
  renderer.render(frame, {width, height});
  const bool ok = renderer.save_screenshot(path);
  if (!ok && why) *why = "could not write " + path;
  window.swap();
  renderer.shutdown();
  return ok ? ShotResult::Saved : ShotResult::Failed;
}

}  // namespace client::test
