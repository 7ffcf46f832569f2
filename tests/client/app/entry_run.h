#pragma once
// A scripted run of the entry road in the real app window: the client's
// start-up (global services, entry scenes, loading overlay, stand-in world)
// over a real app on software GL, with the network client's transports in
// memory so a test plays the server. Input goes through SDL's queue (see
// support/screen_test.h), so each screen meets what a player's keyboard and
// mouse send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "engine/ui/control.h"
#include "support/fake_transport.h"
#include "support/run_guards.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client::test {

struct ScreenSize {
  int w, h;
  const char* tag;
};
// The usual desktop window and a compact one.
inline constexpr ScreenSize SCREEN_SIZES[] = {{1280, 720, "1280x720"}, {800, 560, "800x560"}};

class EntryRun : public AppRunGuards, public ::testing::Test {
 public:
  std::unique_ptr<engine::test::ScreenTest> screen;
  NetworkClient* net = nullptr;
  AuthManager* auth = nullptr;
  std::vector<std::shared_ptr<engine::test::FakeTransport>> fakes;
  // Set before start: the server list laid over the data, and whether the
  // network client opens real sockets (to a stand-in server) instead of fakes.
  std::string servers = SERVERS;
  bool real_network = false;

  void TearDown() override;

  // Starts the client at `size` on the login screen; false (the test
  // skips) where no GL context can be made.
  bool start(ScreenSize size, std::string* why);
  // Frames enough for intros, fades and fitting to finish.
  void settle(int n = 30) { screen->frames(n); }

  engine::test::FakeTransport& fake() { return *fakes.back(); }
  void establish();
  void feed_line(const std::string& line);
  std::vector<engine::Dict> sent();
  int sent_count(const std::string& type);
  engine::Node* scene() const;
  std::string scene_path() const;
  template <class T>
  T* scene_as() const {
    return dynamic_cast<T*>(scene());
  }

  // The road as a player walks it, each step through the real screens:
  // types and submits the login (the server says yes), then the world list
  // arrives, then the first world is entered and the hero list arrives.
  void log_in();
  void to_worlds();
  void to_heroes(const std::string& characters_json = HEROES);
  static constexpr const char* SERVERS =
      R"({"login":{"host":"login.test","port":7001},"worlds":[{"id":"a","name":"Aurora","host":"a.test","port":7101},)"
      R"({"id":"b","name":"Brisa","host":"b.test","port":7102}]})";
  static constexpr const char* WORLDS =
      R"({"type":"world_list","worlds":[{"id":"a","name":"Aurora","region":"Sul","population":12,"max":200},)"
      R"({"id":"b","name":"Brisa","status":"full","population":200,"max":200},{"id":"c","name":"Cinza","status":"offline"}]})";
  static constexpr const char* HEROES =
      R"([{"name":"Lia","race":"human","class":"mage","sex":"female","level":7},)"
      R"({"name":"Ruivaldo da Serra","race":"human","class":"warrior","level":23}])";

  // Shot named "<name>_<size tag>", also held against its reference image
  // under tests/client/app/references/.
  engine::Image shot_and_compare(const std::string& name);
  std::string tag;
};

}  // namespace client::test
