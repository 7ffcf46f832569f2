/*
 * Builds the surroundings a world scene needs and lets a test drive them by hand. The fakes note
 * calls in plain lists or hand out signals the test can fire, while the session hub, HUD hub, game
 * session and target feed are the real classes, added to the tree as services. SetUp() prepares
 * factories, settings, scene registry and services but enters no scene, so a test can still change
 * any of them before enter(). From then on server() feeds messages in, step() moves time, and
 * notices, sent and the asked lists show the outcome.
 */
#include "world_scene_wiring_fixture.h"

#include <memory>

#include "client/hud/frames/target_feed.h"
#include "client/hud/hud_manager.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/social/register_social.h"
#include "client/standins/standin_parts.h"
#include "client/standins/window_standins.h"
#include "client/util/settings_store.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/world/world_scene.h"
#include "engine/ui/gui.h"

namespace client::wiring_test {

// Text that does not parse gives an empty record and no error, so a slip in a test's literal shows
// up later as missing fields.
Dict json(const std::string& text) { return engine::parse_json(text).value_or(Dict::object()); }

RecordingNet::RecordingNet() : NetworkClient(NetConfig{}) {}
RecordingNet::~RecordingNet() = default;
// The base is not called: a message ends in the list, where tests read it back.
void RecordingNet::_send(Dict msg) { sent.push_back(msg); }
std::vector<std::string> RecordingNet::types() const {
  std::vector<std::string> out;
  for (const auto& m : sent) out.push_back(engine::get_str(m, "type"));
  return out;
}
bool RecordingNet::sent_type(const std::string& type) const {
  for (const auto& m : sent)
    if (engine::get_str(m, "type") == type) return true;
  return false;
}

FakeActions::FakeActions() = default;
FakeActions::~FakeActions() = default;
engine::Signal<>& FakeActions::target_clear_requested() { return clear; }
engine::Signal<>& FakeActions::target_next_requested() { return next; }
engine::Signal<>& FakeActions::target_nearest_requested() { return nearest; }
engine::Signal<int>& FakeActions::skill_requested() { return skill; }
engine::Signal<engine::Vector2>& FakeActions::world_tapped() { return tap; }
// Depends on both the flag and the id: with mobile_dialog set, "dialog" is there and another id is
// still refused.
bool FakeActions::has_mobile_screen(const std::string& id) const { return mobile_dialog && id == "dialog"; }
void FakeActions::open_panel(const std::string& id, const Dict& args) { opened.emplace_back(id, args); }

int FakeMail::unread_total() const { return 0; }
void FakeMail::refresh() { ++refreshed; }
void FakeMail::notif_action(const std::string& id, const std::string& a) { actions.emplace_back(id, a); }

FakeGuild::FakeGuild() : engine::Node(NODE_NAME) {}
FakeGuild::~FakeGuild() = default;
engine::Dict FakeGuild::guild() const { return _guild; }
// Follows from the record, so a test that fills _guild has joined a guild without setting anything
// else.
bool FakeGuild::has_guild() const { return !_guild.empty(); }
void FakeGuild::summon_respond(bool accept) { asked.push_back(accept ? "summon_respond yes" : "summon_respond no"); }
void FakeGuild::invite(const std::string& username) { asked.push_back("invite " + username); }
void FakeGuild::respond_invite(const engine::Dict& guild_id, bool accept) {
  // An id of 3 accepted is noted as "respond_invite 3 yes"; an id that has no text form shows as
  // "?".
  asked.push_back("respond_invite " + engine::id_text(guild_id).value_or("?") + (accept ? " yes" : " no"));
}

bool FakeStaff::has_role() const { return false; }
void FakeStaff::toggle_panel() {}
void FakeStaff::remember_line(const std::string&) {}
void FakeStaff::note_chat_cmd() {}

void Presence::set_world(const std::string& name, int level) { seen.emplace_back(name, level); }

WorldSceneWiring::WorldSceneWiring() = default;
WorldSceneWiring::~WorldSceneWiring() = default;

void WorldSceneWiring::SetUp() {
  // The rows whose real parts live above this folder: plain or recording
  // stand-ins of the test's own, since the scene's wiring is what counts.
  WindowCatalogue& rows = tree.state<WindowCatalogue>();
  // serving names the faces the part offers to the scene. A part made without a face its row
  // declares is logged, and whatever needs that face does without it.
  rows.set_factory(window_id::SKILLS, [] {
    return WindowPart::serving<CombatPanel, SubclassChooser>(
        std::make_unique<SocialWindowStandin>("SkillTreePanel", "Habilidades"));
  });
  rows.set_factory(window_id::SKILL_POINTS_BADGE,
                   [] { return WindowPart::serving<ChatCovered>(std::make_unique<OverlayStandin>("SkillPointsBadge")); });
  rows.set_factory(window_id::SUBCLASS_PENDING, [] { return std::make_unique<OverlayStandin>("SubclassPending"); });
  for (const char* id : {window_id::BESTIARY, window_id::BIND_TOWN}) {
    const WindowRow* row = WindowCatalogue::find(id);
    // The row pointer is captured by value, since the factory runs long after this loop has ended.
    // Both ids must be in the catalogue, because the row is read without a check.
    rows.set_factory(id, [row] {
      return WindowPart::serving<CombatBindTownWindow>(std::make_unique<SocialWindowStandin>(row->node, row->title));
    });
  }
  rows.set_factory(window_id::GATE_NOTICE, [] { return std::make_unique<OverlayStandin>("GateNotice"); });
  // The touch HUD's layer is above this folder: a plain node takes the row.
  rows.set_factory(window_id::MOBILE_HUD, [] { return std::make_unique<engine::Node>(); });
  rows.set_factory(window_id::GUILD_MANAGER, [] { return WindowPart::serving<GuildFace>(std::make_unique<FakeGuild>()); });
  register_social(rows);
  register_standin_windows(rows);
  // The store is reached through static calls and shared between tests; without the reset a chat
  // size saved by one test would shape the layout in the next.
  SettingsStore::reset();
  // The chat corner's expected position is worked out from this height of 720.
  engine::Gui::of(tree).set_viewport_size({1280, 720});
  register_world_scene(registry);
  // The tree is given a pointer. The registry is declared before the tree in the fixture and so
  // outlives it; a test that swaps in a local one has to put this one back.
  tree.set_scene_registry(&registry);
  auth = engine::services::add(tree, std::make_unique<AuthManager>(&net));
  hub = engine::services::add(tree, std::make_unique<HUDManager>());
  session = engine::services::add(tree, std::make_unique<GameSession>());
  feed = engine::services::add(tree, std::make_unique<TargetFeed>());
  // Differs from the hero names used in the tests, so the welcome shows which of the two it took.
  session->player_name = "Sessão";
  hub->log_line.connect(hub, [this](const std::string&, const std::string& text, const engine::Color&) {
    notices.emplace_back(text, false);
  });
  // Marks the newest log line as important when the pill has the same text, which relies on the
  // log line arriving first. A pill with another text changes nothing.
  hub->notification_sent.connect(hub, [this](const std::string& text, const engine::Color&) {
    if (!notices.empty() && notices.back().first == text) notices.back().second = true;
  });
}
void WorldSceneWiring::TearDown() { tree.get_root()->free_children(); }

void WorldSceneWiring::choose(const std::string& record) {
  // The choice is made first, because the message built below is the answer to it.
  auth->select_character(0);
  Dict m = json(R"({"type":"select_character_response","success":true})");
  m["character"] = json(record);
  net._handle_message_now(m.dump());
}
void WorldSceneWiring::server(const std::string& line) { net._handle_message_now(line); }
// A failed scene change is reported without stopping the test, and the result is then null or not
// the world, so callers assert on it before use.
WorldScene* WorldSceneWiring::enter() {
  EXPECT_TRUE(tree.change_scene(WorldScene::SCENE));
  for (int i = 0; i < 3; ++i) step();
  return dynamic_cast<WorldScene*>(tree.current_scene());
}
void WorldSceneWiring::step(double s) {
  // The default step gives 16 + 200 = 216 ms, past the hub's 150 ms gap, while the tree is told of
  // 1/60 s. The clock moves first, so nodes ticked below already read the new time.
  clock.advance_msec(static_cast<uint64_t>(s * 1000) + 200);
  tree.step(s);
}
std::string WorldSceneWiring::last_notice() const { return notices.empty() ? std::string() : notices.back().first; }

}  // namespace client::wiring_test
