/*
 * Opens an SDL window with an OpenGL context, trying desktop GL 3.3 core and GLES 3.0 in the
 * preferred order, and tears both down again. Opening first closes whatever was open, and a
 * failure at any step goes through the same close. The members record how far opening got, so
 * closing undoes just those steps.
 */
#include "engine/render/gl_window.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/gl_driver_allocs.h"

namespace engine {

bool GlWindow::open(const Options& o, std::string* error) {
  close();
  GL_DRIVER_ALLOCS_BEGIN;
  // Remembered so that close() ends the pause once for each time it began.
  _leak_check_paused = true;
  auto fail = [&](std::string why) {
    if (error) *error = why;
    log_warning("[GlWindow] " + why);
    close();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL without video: ") + SDL_GetError());
  _video_inited = true;

  for (int attempt = 0; attempt < 2 && !_context; ++attempt) {
    // With prefer_gles the attempts run ES then core, without it core then ES.
    bool gles = (attempt == 0) == o.prefer_gles;
    // Attributes must be set before the window is created, as its pixel format follows them; hence
    // each attempt resets them and makes a window of its own.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // rounded clips
    Uint32 flags = SDL_WINDOW_OPENGL | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    _window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.width, o.height,
                               flags);
    if (!_window) continue;
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
      SDL_DestroyWindow(_window);
      _window = nullptr;
      continue;
    }
    _gles = gles;
  }
  // The message is built before fail() calls close(), whose SDL calls could replace the error
  // text.
  if (!_context) return fail(std::string("no GL context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
  // Headless drivers refuse swap-interval control; the frame limiter copes.
  SDL_GL_SetSwapInterval(0);
  return true;
}

void GlWindow::close() {
  // Released in reverse order of creation: the context needs its window, and the window needs the
  // video subsystem. Clearing each member makes a second call do nothing.
  if (_context) {
    SDL_GL_MakeCurrent(_window, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
  }
  if (_window) {
    SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  if (_video_inited) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _video_inited = false;
  }
  if (_leak_check_paused) {
    GL_DRIVER_ALLOCS_END;
    _leak_check_paused = false;
  }
}

void GlWindow::make_current() {
  if (_context) SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

void GlWindow::swap() {
  if (_window) SDL_GL_SwapWindow(_window);
}

Vector2i GlWindow::drawable_size() const {
  // Stays 0 x 0 without a window. With one, these are pixels, which on high-density displays can
  // outnumber the window's own units.
  int w = 0, h = 0;
  if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
  return {w, h};
}

}  // namespace engine
