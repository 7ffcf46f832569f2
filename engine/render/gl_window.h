#pragma once
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine {

// An SDL window with a current GL context: OpenGL 3.3 core, or OpenGL ES 3.0
// when core is refused. Works headless with SDL_VIDEODRIVER=offscreen (Mesa
// llvmpipe). Shut renderers down before closing: GL objects die first.
class GlWindow {
 public:
  struct Options {
    int width = 640;
    int height = 360;
    bool hidden = true;
    bool prefer_gles = false;
    std::string title = "quintarra";
  };

  GlWindow() = default;
  ~GlWindow() { close(); }
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // False, with the reason, when no window or context could be made.
  bool open(const Options& options, std::string* error = nullptr);
  void close();
  bool is_open() const { return _context != nullptr; }
  bool is_gles() const { return _gles; }
  void make_current();
  void swap();
  Vector2i drawable_size() const;
  SDL_Window* window() const { return _window; }

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _gles = false;
  bool _video_inited = false;
  bool _leak_check_paused = false;
};

}  // namespace engine
