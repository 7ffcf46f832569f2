#pragma once
// The touch controls in a real window on software GL, for screen tests:
// the shared actions recorded, touches and drags through SDL's queue and
// the app's event path, shots held against the references of this folder.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/faces/chat_face.h"
#include "client/faces/hud_place_views.h"
#include "client/input/touch_controls.h"
#include "client/input/touch_neighbours.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {

using engine::InputEvent;
using engine::Vector2;

// "ChatWindow" as the touch controls see it: a window of the HUD's group
// that may be minimised, served as the world serves the chat.
class ChatWindowFake : public engine::Control, public ChatFace {
 public:
  ChatWindowFake() : engine::Control("ChatWindow") { add_to_group(TouchControls::WINDOW_GROUP); }
  void _enter_tree() override {
    engine::Control::_enter_tree();
    engine::services::install<ChatFace>(this);
  }
  bool minimized = false;
  bool is_visible() const override { return engine::Control::is_visible(); }
  bool chat_minimized() const override { return minimized; }
  void set_chat_minimized(bool on) override { minimized = on; }
  void open_pm(const std::string&) override {}
  engine::LineEdit* input_field() const override { return nullptr; }
  engine::Button* send_button() const override { return nullptr; }
  engine::Button* _emoji_btn() const override { return nullptr; }
  engine::Button* _minimize_button() const override { return nullptr; }
  std::map<std::string, engine::Button*> _tab_buttons() const override { return {}; }
  engine::Control* _tab_row() const override { return nullptr; }
  engine::ScrollContainer* _tab_scroll() const override { return nullptr; }
  std::string _tab() const override { return "all"; }
  std::vector<std::pair<std::string, std::string>> TABS() const override { return {}; }
  void open_prefs() override {}
  void set_title_hidden(bool) override {}
};

struct RecordedActions : TouchActions {
  std::vector<std::string> calls;
  void use_skill(int slot) override { calls.push_back("skill " + std::to_string(slot)); }
  void set_attack_held(bool held) override { calls.push_back(held ? "attack held" : "attack let go"); }
  void next_target() override { calls.push_back("next"); }
  void nearest_target() override { calls.push_back("nearest"); }
  void clear_target() override { calls.push_back("clear"); }
  void interact() override { calls.push_back("interact"); }
  void tap_world(Vector2) override { calls.push_back("tap"); }
};

class TouchControlsScreenTest : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::unique_ptr<engine::test::ScreenTest> screen;
  RecordedActions actions;
  std::unique_ptr<engine::services::Scoped<TouchActions>> guard;
  TouchControls* controls = nullptr;

  bool open(engine::Vector2i size, std::string* why) {
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    engine::clear_deferred();
    if (!engine::vfs::init()) {
      *why = "no data folder";
      return false;
    }
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, why)) return false;
    // One canvas unit per window pixel, as a phone's scaling gives.
    engine::Viewport& vp = screen->app().viewport();
    vp.set_content_scale_factor(1.0f / vp.get_stretch_scale());
    screen->frames(1);
    guard = std::make_unique<engine::services::Scoped<TouchActions>>(&actions);
    auto c = std::make_unique<TouchControls>();
    c->force_visible = true;
    controls = c.get();
    screen->tree().get_root()->add_child(std::move(c));
    controls->set_ui_scale(1.0);
    screen->frames(3);
    return true;
  }
  void TearDown() override {
    engine::input_map().release_all();
    if (screen) screen->tree().get_root()->free_children();
    guard.reset();
    screen.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
    user.reset();
  }
  // Fingers go through SDL's queue and the app's event path, as a touch
  // screen delivers them (one canvas unit is one window pixel here).
  static engine::Vector2i at(Vector2 p) { return {int(std::lround(p.x)), int(std::lround(p.y))}; }
  void touch(int finger, bool down, Vector2 p) {
    engine::test::finger_at(*screen, at(p), down, finger);
    screen->frames(1);
  }
  void drag(int finger, Vector2 p) {
    engine::test::drag_to(*screen, at(p), finger);
    screen->frames(1);
  }
  void compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/input/references/" + name + ".png", &message))
        << message;
  }
};

}  // namespace client::test
