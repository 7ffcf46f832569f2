#pragma once
// The hero-creation screens' shared set-up: the entry screens' fixture with
// a hero holder of the test's own installed for GameSession, the creation
// scenes registered, a click through the app's event path, and the shots
// on software GL compared with their reviewed references.
#include <memory>
#include <string>

#include "client/entry/entry_screen_fixture.h"
#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/ui/creation/creation_scenes.h"
#include "engine/core/services.h"
#include "engine/io/image.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "support/offscreen_shot.h"
#include "support/screen_test.h"

namespace client::test {

class CreationScreenFixture : public EntryScreenFixture {
 protected:
  GameSession session;
  std::unique_ptr<engine::services::Scoped<GameSession>> session_guard;

  // Then the test's own records, LPCRegistry::reload() and the viewport.
  void SetUp() override {
    EntryScreenFixture::SetUp();
    session_guard = std::make_unique<engine::services::Scoped<GameSession>>(&session);
    register_creation_scenes(scenes);
  }
  void TearDown() override {
    session_guard.reset();
    EntryScreenFixture::TearDown();
    LPCRegistry::reload();
  }
  // A press and release at the middle of `c`.
  void click(engine::Control* c) {
    const engine::Rect2 r = c->get_global_rect();
    const float x = r.position.x + r.size.x * 0.5f, y = r.position.y + r.size.y * 0.5f;
    send(engine::InputEvent::mouse_motion(x, y));
    send(engine::InputEvent::mouse_button(1, true, x, y));
    send(engine::InputEvent::mouse_button(1, false, x, y));
    step(0.0);
  }
  // A software-GL shot of w × h with the screen's viewport at that size;
  // false without GL (the test skips).
  bool open_shot(engine::test::OffscreenShot& shot, int w, int h, std::string* why) {
    if (!shot.open({w, h}, why)) return false;
    shot.viewport().set_base_size({w, h});
    viewport(float(w), float(h));
    return true;
  }
  // The tree drawn, written out as `file` and compared with the reviewed
  // reference of that name.
  engine::Image expect_shot_matches(engine::test::OffscreenShot& shot, const std::string& file) {
    engine::Image img;
    EXPECT_TRUE(shot.capture(tree->get_root(), img, engine::test::OffscreenShot::output_dir() + "/" + file));
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/ui/creation/references/" + file, &message))
        << message;
    return img;
  }
};

}  // namespace client::test
