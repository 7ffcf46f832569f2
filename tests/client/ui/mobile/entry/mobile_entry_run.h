#pragma once
// The mobile entry road in the real window against the stand-in game on
// loopback: the network client, the session hub, the HUD manager and the
// router in mobile mode as services, the desktop entry scenes and their
// mobile twins registered, the desktop login opened first (it hands over),
// a platform that says phone with the given cut-outs. Input goes through
// SDL's queue, as a touch screen and keyboard send it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_registry.h"
#include "engine/io/user_dir.h"
#include "engine/os/fake_platform.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/standin_game.h"

namespace engine {
class Control;
class Node;
}  // namespace engine

namespace client {
class UIRouter;
}

namespace client::test {

struct EntrySize {
  int w, h;
  engine::SafeArea cutouts;
  const char* tag;
};
inline constexpr EntrySize PHONE{844, 390, {}, "phone_844x390"};
inline constexpr EntrySize PHONE_NOTCHED{844, 390, {47, 0, 47, 21}, "phone_844x390_safe"};
inline constexpr EntrySize TABLET{2048, 1536, {}, "tablet_2048x1536"};

class MobileEntryRun : public ::testing::Test {
 protected:
  MobileEntryRun();
  ~MobileEntryRun() override;
  void TearDown() override;

  // Starts at `size` on the desktop login path; false (the test skips)
  // without GL. `server`: whether the stand-in game listens.
  bool start(const EntrySize& size, bool server = true);
  void frames(int n = 1) { screen->frames(n); }
  // Frames until `done` or `seconds` of frames passed.
  bool until(const std::function<bool()>& done, double seconds = 5);
  engine::Node* scene() const;
  std::string scene_path() const;
  template <class T>
  T* scene_as() const {
    return dynamic_cast<T*>(scene());
  }
  engine::Vector2i centre(const engine::Control& c) const;
  void tap(const engine::Control& c);
  // A tap in the control, then its text typed.
  void type_into(const engine::Control& c, const std::string& text);
  // The frame held against references/<name>.png and kept in the shots folder.
  void compare(const std::string& name);

  engine::test::ScopedTempDir tmp{"quintarra-mobile-entry"};
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  engine::LogCapture quiet;
  engine::FakePlatform phone;
  std::unique_ptr<engine::ScopedPlatformOverride> platform_guard;
  engine::test::StandinGame game;
  engine::SceneRegistry registry;
  std::unique_ptr<engine::test::ScreenTest> screen;
  UIRouter* router = nullptr;
  std::string why;

 private:
  struct Installed;
  std::unique_ptr<Installed> _installed;
};

}  // namespace client::test
