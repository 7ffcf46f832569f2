#pragma once
// The ground a window's test stands on, set up once: a scene tree with its
// viewport and the tree's window catalogue, a fake clock, the network client
// as a service that keeps what it would send, the session (AuthManager) and
// the HUD manager as services, and what the UI sounds and the HUD's log
// played. Helpers feed a server message through the client's own dispatcher,
// read what was sent, move time, press buttons and hold a picture of the
// tree against its reviewed reference. A test asks for less in WindowSetup
// where its window must meet a tree without a part.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/net/network_client.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/ui/button.h"
#include "support/recording_net.h"
#include "support/recording_requests.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client {
class AuthManager;
class HUDManager;
class UIScaleManager;
}  // namespace client

namespace client::test {

struct WindowSetup {
  // The fake clock's start; 0 leaves the system clock in force.
  uint64_t clock_usec = 10'000'000;
  // The recording network as the NetworkClient service.
  bool network = true;
  // The session (AuthManager) as a service.
  bool session = true;
  // The HUD manager as a service.
  bool hud = true;
  // The GUI viewport; zero where the scaling service sets it (scale_to).
  engine::Vector2 viewport{1280, 720};
  // The game's shipped data mounted, with a fresh HUD theme.
  bool shipped_data = false;
  // The folder of the reviewed pictures ("tests/client/windows/mail/references/").
  std::string references;
};

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(WindowSetup setup = {});
  ~WindowTest() override;
  void SetUp() override;
  void TearDown() override;

  // The scaling service at `w` × `h` window pixels (made again when gone).
  UIScaleManager* scale_to(int w, int h);
  // The tree's catalogue, for a family's register function to fill.
  WindowCatalogue& catalogue();
  // The row's node as the catalogue makes it, placed under `parent` (the
  // root when null); null, with a failure, when no factory makes a W.
  template <class W>
  W* make(std::string_view id, engine::Node* parent = nullptr) {
    std::unique_ptr<engine::Node> made = catalogue().make(id);
    W* typed = dynamic_cast<W*>(made.get());
    EXPECT_NE(typed, nullptr) << "the catalogue makes no such window: " << id;
    if (!typed) return nullptr;
    made.release();
    return (parent ? parent : tree.get_root())->add_child(std::unique_ptr<W>(typed));
  }

  // The fake clock by `dt` (plus `extra_usec`), then one frame of the tree.
  void step(double dt = 1.0 / 60, uint64_t extra_usec = 0);
  // Frames of `dt` for `seconds`, the clock moving with them.
  void run(double seconds, double dt = 1.0 / 30);

  // One server message, an object with its "type", handled as the client
  // handles a received one.
  void feed(std::string_view json);
  void feed_record(const engine::Dict& msg);
  // The types of what was sent, in order.
  std::vector<std::string> sent_types() const { return net.types(); }

  // Emits a button's press, then a frame; fails on a missing or disabled one.
  void press(engine::Button* b);

  // Draws the tree at `w` × `h` (the scaling service's factor, else 1) to
  // <file> in the shots folder and holds it against references/<file>;
  // skips without GL.
  void shot(const std::string& file, int w = 1280, int h = 720);

  const WindowSetup window_setup;
  engine::FakeClock clock;

 private:
  std::optional<engine::ClockOverride> _clock_guard;

 protected:
  RecordingNet net;

 private:
  std::optional<engine::services::Scoped<NetworkClient>> _net_guard;
  engine::Ref<engine::Node> _scaler_alive;

 protected:
  engine::SceneTree tree;
  AuthManager* auth = nullptr;
  HUDManager* hub = nullptr;
  UIScaleManager* scaler = nullptr;
  std::vector<std::string> sounds;  // the UI sounds played, by name
  std::vector<std::string> lines;   // the HUD log's lines, their text
  std::vector<std::string> logged;  // the same as "channel: text"
};

// Pictures of windows over the game's shipped kit: the scaling service, the
// shipped data and a fresh HUD theme, the real clock, and no services.
class WindowShots : public WindowTest {
 protected:
  explicit WindowShots(std::string references);
  void TearDown() override;
  // The scaling service at `w` × `h`, then the node, then a frame.
  template <class W, class... A>
  W* add(int w, int h, A&&... args) {
    scale_to(w, h);
    W* node = tree.get_root()->add_child<W>(std::forward<A>(args)...);
    tree.step(0.016);
    return node;
  }
  // Frames of 50 ms, for openings and fades to end.
  void settle(int steps = 20);
  // The picture once settled.
  void shot(int w, int h, const char* file);
};

// The window test's ground in the real window (ScreenTest): a scratch user
// folder, an empty game folder and a fresh HUD theme. open_screen() opens
// the window with the recording network and the HUD manager as services,
// then what add_services() adds, then a themed "UI" control over a dark
// field that the test places its windows in.
class WindowScreenTest : public ::testing::Test {
 protected:
  WindowScreenTest(std::string references, std::string_view scratch_prefix);
  ~WindowScreenTest() override;
  void SetUp() override;
  void TearDown() override;

  // False, with `why`, when no GL context can be made here (the caller skips).
  bool open_screen(engine::Vector2i size);
  virtual void add_services(engine::SceneTree& tree) {}
  // The frame as it shows, held against references/<name>.png.
  engine::Image shot_and_compare(const std::string& name);
  engine::Vector2i centre(const engine::Control& c) const;

  const std::string references;
  engine::LogCapture quiet;
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::user_dir::ScopedOverride> user_dir;
  std::unique_ptr<engine::test::ScreenTest> screen;
  RecordingNet net;
  std::unique_ptr<engine::services::Scoped<NetworkClient>> net_guard;
  HUDManager* hub = nullptr;
  engine::Control* ui = nullptr;
  std::string why;
};

// ---- finding what a player sees

// The first visible T under `root` (itself included) showing `text`.
template <class T>
T* visible_with_text(engine::Node* root, const std::string& text) {
  if (auto* t = dynamic_cast<T*>(root); t && t->get_text() == text && t->is_visible_in_tree()) return t;
  for (engine::Node* c : root->get_children())
    if (T* f = visible_with_text<T>(c, text)) return f;
  return nullptr;
}

// Every visible T under `root`, in tree order.
template <class T>
std::vector<T*> visible_all(engine::Node* root) {
  std::vector<T*> out;
  if (auto* t = dynamic_cast<T*>(root); t && t->is_visible_in_tree()) out.push_back(t);
  for (engine::Node* c : root->get_children())
    for (T* f : visible_all<T>(c)) out.push_back(f);
  return out;
}

// The first visible button under `root` named `name`.
engine::Button* visible_button(engine::Node* root, const std::string& name);

}  // namespace client::test
