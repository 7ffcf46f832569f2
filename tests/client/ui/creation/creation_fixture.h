#pragma once
// The hero-creation screens' shared set-up: the entry screens' fixture with
// a hero holder of the test's own installed for GameSession, the creation
// scenes registered, and a click through the app's event path.
#include <memory>

#include "client/entry/entry_screen_fixture.h"
#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/ui/creation/creation_scenes.h"
#include "engine/core/services.h"
#include "engine/ui/control.h"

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
};

}  // namespace client::test
