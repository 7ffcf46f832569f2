#pragma once
// The entry screens on the real session hub and network client over
// in-memory transports: a test types into fields, presses buttons and keys,
// and reads labels.
#include <SDL2/SDL_keycode.h>

#include "client/session/auth_fixture.h"
#include "client/entry/char_select_screen.h"
#include "client/entry/entry_scenes.h"
#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "engine/core/deferred.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/user_dir.h"
#include "engine/ui/gui.h"
#include "engine/ui/line_edit.h"

namespace client::test {

class EntryScreenFixture : public AuthFixture {
 protected:
  std::unique_ptr<engine::user_dir::ScopedOverride> user_dir;

  // Out of line, so the session's and the scenes' set-up compiles once for
  // the folder rather than in every test file.
  EntryScreenFixture();
  ~EntryScreenFixture() override;
  void SetUp() override;
  void TearDown() override;

  void viewport(float w, float h) { engine::Gui::of(*tree).set_viewport_size({w, h}); }
  // Opens a scene by its path and runs the frame that swaps it in.
  template <class T>
  T* open(const char* path) {
    EXPECT_TRUE(tree->change_scene(path));
    step(0.0);
    return dynamic_cast<T*>(tree->current_scene());
  }
  void send(engine::InputEvent e) { engine::input_router().dispatch(*tree, e); }
  void type_into(engine::LineEdit* edit, const std::string& text) {
    edit->grab_focus();
    edit->caret_to_end();
    send(engine::InputEvent::text_input(text));
  }
  void enter_in(engine::LineEdit* edit) {
    edit->grab_focus();
    send(engine::InputEvent::key(SDLK_RETURN, true));
    send(engine::InputEvent::key(SDLK_RETURN, false));
  }
  int sent_count(const std::string& type);
  std::string scene_path() { return tree->current_scene_path(); }
};

}  // namespace client::test
