#pragma once
// The world scene's start-up over the real session hub (on a recording
// network client), the HUD hub and the stand-ins of the social parts, with
// recording fakes for the router's actions, mail, guild, staff and presence.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/faces/guild_face.h"
#include "client/faces/mail_face.h"
#include "client/faces/staff_face.h"
#include "client/net/network_client.h"
#include "client/world/world_presence.h"
#include "client/world/world_social.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"
#include "tests/client/ui_kit/ui_mode_fake.h"

namespace client {

class AuthManager;
class GameSession;
class HUDManager;
class TargetFeed;
class WorldScene;

namespace wiring_test {

using engine::Dict;

// A record from its JSON text; an empty record for text that is none.
Dict json(const std::string& text);

class RecordingNet : public NetworkClient {
 public:
  RecordingNet();
  ~RecordingNet() override;
  void _send(Dict msg) override;
  std::vector<std::string> types() const;
  bool sent_type(const std::string& type) const;
  std::vector<Dict> sent;
};

struct FakeActions : WorldActions {
  engine::Signal<> clear, next, nearest;
  engine::Signal<int> skill;
  engine::Signal<engine::Vector2> tap;
  bool mobile_dialog = false;
  std::vector<std::pair<std::string, Dict>> opened;
  FakeActions();
  ~FakeActions() override;
  engine::Signal<>& target_clear_requested() override;
  engine::Signal<>& target_next_requested() override;
  engine::Signal<>& target_nearest_requested() override;
  engine::Signal<int>& skill_requested() override;
  engine::Signal<engine::Vector2>& world_tapped() override;
  bool has_mobile_screen(const std::string& id) const override;
  void open_panel(const std::string& id, const Dict& args) override;
};

struct FakeMail : MailFace {
  int refreshed = 0;
  std::vector<std::pair<std::string, std::string>> actions;
  int unread_total() const override;
  void refresh() override;
  void notif_action(const std::string& id, const std::string& a) override;
};

// The guild manager's row: no guild; invitations and answers recorded.
class FakeGuild : public engine::Node, public GuildFace {
 public:
  FakeGuild();
  ~FakeGuild() override;
  engine::Dict guild() const override;
  bool has_guild() const override;
  void summon_respond(bool accept) override;
  void invite(const std::string& username) override;
  void respond_invite(const engine::Dict& guild_id, bool accept) override;
  engine::Dict _guild = engine::Dict::object();
  std::vector<std::string> asked;
};

struct FakeStaff : StaffFace {
  bool has_role() const override;
  void toggle_panel() override;
  void remember_line(const std::string&) override;
  void note_chat_cmd() override;
};

struct Presence : WorldPresence {
  std::vector<std::pair<std::string, int>> seen;
  void set_world(const std::string& name, int level) override;
};

class WorldSceneWiring : public ::testing::Test {
 protected:
  engine::FakeClock clock{50'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user{user_tmp.path()};
  test::UiModeFake mode;
  RecordingNet net;
  engine::services::Scoped<NetworkClient> net_guard{&net};
  FakeActions actions;
  engine::services::Scoped<WorldActions> actions_guard{&actions};
  FakeMail mail;
  engine::services::Scoped<MailFace> mail_guard{&mail};
  FakeStaff staff;
  engine::services::Scoped<StaffFace> staff_guard{&staff};
  Presence presence;
  engine::services::Scoped<WorldPresence> presence_guard{&presence};
  engine::SceneRegistry registry;
  engine::SceneTree tree;
  AuthManager* auth = nullptr;
  HUDManager* hub = nullptr;
  GameSession* session = nullptr;
  TargetFeed* feed = nullptr;
  std::vector<std::pair<std::string, bool>> notices;  // text, important

  WorldSceneWiring();
  ~WorldSceneWiring() override;
  void SetUp() override;
  void TearDown() override;

  // The server's answer to a hero chosen, as the session hub hears it.
  void choose(const std::string& record);
  void server(const std::string& line);
  WorldScene* enter();
  // The hub drops notices within 150 ms of another: every step is later.
  void step(double s = 1.0 / 60);
  std::string last_notice() const;
};

}  // namespace wiring_test
}  // namespace client
