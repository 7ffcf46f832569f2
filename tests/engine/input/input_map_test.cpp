/*
 * Covers the way from raw input to named actions: bindings with exact modifiers, pressed state per
 * frame, analogue axes, rebinding and key names, and the translation of SDL events into engine
 * events. A map changes state through feed(), with begin_frame() marking the start of a new frame,
 * while event_is_action() judges one event by itself. The SDL translator is tested apart from the
 * map. Events are built by hand, so no device has to send them.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_map.h"
#include "engine/input/sdl_input.h"

namespace engine {
namespace {

TEST(InputMap, ExactModifiersAndJustPressedPerFrame) {
  InputMap m;
  m.add_ui_defaults();
  // The first of the four flags is Shift; the same value is printed as "Shift+Tab" further down.
  const KeyMods shift{true, false, false, false};
  struct Case {
    InputEvent e;
    bool next, prev;
  } cases[] = {
      {InputEvent::key(SDLK_TAB, true), true, false},
      {InputEvent::key(SDLK_TAB, true, shift), false, true},
      {InputEvent::key(SDLK_a, true), false, false},
  };
  for (const auto& c : cases) {
    // Tab with Shift must not also match plain Tab, or a single key press would move the focus
    // both ways.
    EXPECT_EQ(m.event_is_action(c.e, "ui_focus_next"), c.next);
    EXPECT_EQ(m.event_is_action(c.e, "ui_focus_prev"), c.prev);
  }

  // Has to come before the frame's events, since it clears the just-pressed marks; called after
  // feed(), it would wipe a press before it could be queried.
  m.begin_frame();
  m.feed(InputEvent::key(SDLK_RETURN, true));
  EXPECT_TRUE(m.is_action_pressed("ui_accept"));
  EXPECT_TRUE(m.is_action_just_pressed("ui_accept"));
  m.begin_frame();
  EXPECT_FALSE(m.is_action_just_pressed("ui_accept"));
  // Two inputs of one action: released only when both are up.
  m.feed(InputEvent::key(SDLK_SPACE, true));
  m.feed(InputEvent::key(SDLK_RETURN, false));
  EXPECT_TRUE(m.is_action_pressed("ui_accept"));
  m.feed(InputEvent::key(SDLK_SPACE, false));
  EXPECT_TRUE(m.is_action_just_released("ui_accept"));
}

TEST(InputMap, ReleaseEndsPressEvenIfModifierChanged) {
  InputMap m;
  m.add_action("attack");
  m.action_add_event("attack", InputBinding::key(SDLK_a));
  m.feed(InputEvent::key(SDLK_a, true));
  // The release carries Shift though the press did not. Matching it as strictly as a press would
  // miss it and leave the action held.
  m.feed(InputEvent::key(SDLK_a, false, KeyMods{true, false, false, false}));
  EXPECT_FALSE(m.is_action_pressed("attack"));
}

TEST(InputMap, AxisDeadzoneStrengthVectorAndProgrammaticPress) {
  InputMap m;
  for (const char* a : {"move_left", "move_right", "move_up", "move_down"}) m.add_action(a, InputMap::AXIS_DEADZONE);
  m.action_add_event("move_left", InputBinding::joy_axis(0, -1));
  m.action_add_event("move_right", InputBinding::joy_axis(0, 1));
  m.feed(InputEvent::joy_axis_event(0, 0, 0.15f));
  EXPECT_FALSE(m.is_action_pressed("move_right"));  // inside the dead zone
  m.feed(InputEvent::joy_axis_event(0, 0, 0.8f));
  // Strength is the axis value itself, not rescaled from the edge of the dead zone: 0.8 stays 0.8.
  EXPECT_NEAR(m.get_action_strength("move_right"), 0.8f, 1e-6);
  // The stick jumps from one side to the other without reporting the centre, so this one event has
  // to release right as well as press left.
  m.feed(InputEvent::joy_axis_event(0, 0, -0.9f));
  EXPECT_FALSE(m.is_action_pressed("move_right"));
  EXPECT_TRUE(m.is_action_pressed("move_left"));

  m.action_press("move_down", 1.0f, "stick");
  float x, y;
  m.get_vector("move_left", "move_right", "move_up", "move_down", x, y);
  // Left at 0.9 and down at 1.0 would have length sqrt(0.81 + 1), about 1.35, without the clamp.
  EXPECT_NEAR(x * x + y * y, 1.0f, 1e-5);  // clamped to unit length
  m.action_release("move_down", "other");
  EXPECT_TRUE(m.is_action_pressed("move_down"));  // only its own source releases it
  // Ends the left press although the axis never reported a return to the centre.
  m.release_all();
  EXPECT_FALSE(m.is_action_pressed("move_left"));
}

TEST(InputMap, RebindReplacesEveryEvent) {
  InputMap m;
  m.add_action("attack");
  m.action_add_event("attack", InputBinding::mouse(MOUSE_LEFT));
  m.action_add_event("attack", InputBinding::joy_button(0));
  // Removes the bindings but keeps the action, so the new key can be added without another
  // add_action().
  m.action_erase_events("attack");
  m.action_add_event("attack", InputBinding::key(SDLK_f));
  EXPECT_FALSE(m.event_is_action(InputEvent::mouse_button(MOUSE_LEFT, true, 0, 0), "attack"));
  EXPECT_TRUE(m.event_is_action(InputEvent::key(SDLK_f, true), "attack"));
  EXPECT_EQ(binding_name(InputBinding::key(SDLK_TAB, KeyMods{true, false, false, false})), "Shift+Tab");
}

// A key bound by its place is named by the layout when one is known, and by
// the place itself before any (no video yet), never as an unknown key.
TEST(InputMap, PhysicalKeysAreNamedWithoutALayout) {
  struct Case {
    int scancode;
    KeyMods mods;
    const char* name;
  } cases[] = {{SDL_SCANCODE_F, {}, "F"}, {SDL_SCANCODE_SPACE, {}, "Space"}, {SDL_SCANCODE_1, {true, false, false, false}, "Shift+1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = binding_name(InputBinding::physical_key(c.scancode, c.mods));
    EXPECT_EQ(name.find("Tecla"), std::string::npos) << name;
    EXPECT_EQ(name, c.name);
  }
}

TEST(SdlInput, WheelBecomesPressAndReleaseAndTouchIsScaled) {
  SdlInputTranslator t;
  t.set_window_size(1000, 500);
  std::vector<InputEvent> out;
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // A wheel has no held state, so one notch turns into a press and a release; with the press alone
  // the action would stay down. Negative y means down.
  e.wheel.y = -1;
  EXPECT_EQ(t.translate(e, out), 2u);
  EXPECT_TRUE(out[0].is_mouse_press(MOUSE_WHEEL_DOWN));
  EXPECT_FALSE(out[1].pressed);
  out.clear();
  // SDL_Event is a union, so fields left from the wheel event would otherwise be read as touch
  // data.
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 2;
  // SDL gives touch positions as fractions of the window: 0.5 of 1000 is 500, and 0.25 of 500 is
  // 125. The window size must be set before this.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  t.translate(e, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].finger, 2);
  EXPECT_FLOAT_EQ(out[0].x, 500);
  EXPECT_FLOAT_EQ(out[0].y, 125);
  out.clear();
  t.set_escape_as_back(true);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  t.translate(e, out);
  ASSERT_EQ(out.size(), 2u);
  // With the switch on, Escape yields Back first and then the ordinary key press, so bindings on
  // Escape keep working.
  EXPECT_EQ(out[0].type, InputType::Back);
  EXPECT_TRUE(out[1].is_key_press(SDLK_ESCAPE));
}

}  // namespace
}  // namespace engine
