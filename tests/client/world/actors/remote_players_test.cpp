// Other players: the snapshot buffer with its adaptive delay, the entity's
// animation keys, bow sound, culling, leap, looks and clicks, and the
// manager's queue, moves, deaths, guild lines, leaps and stale sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/faces/party_face.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/sprite_top.h"
#include "client/net/network_client.h"
#include "client/player/leap_fx.h"
#include "client/player/player_neighbours.h"
#include "client/session/auth_manager.h"
#include "client/util/frame_budget.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/ground/nameplate_style.h"
#include "client/world/ground/place_host.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
namespace rp = remote_player;

// ---- the snapshot model

TEST(RemoteMotionModel, GapStatisticsInTheirOrderIgnoringBurstsAndPauses) {
  RemoteMotion m;
  EXPECT_TRUE(m.receive_position(1000, {0, 0})) << "the first position starts the buffer";
  EXPECT_DOUBLE_EQ(m.delay(), 75.0);
  EXPECT_DOUBLE_EQ(m.gap_mean(), 60.0);
  struct Step {
    uint64_t t;
    double mean, dev, delay;
  } steps[] = {
      // 50 ms: deviation from the old mean (10 × 0.1), then the mean; wanted 61 < 75 shrinks by 3 %.
      {1050, 59.0, 1.0, 75.0 + (61.0 - 75.0) * 0.03},
      {1050, 59.0, 1.0, 75.0 + (61.0 - 75.0) * 0.03},  // a 0 ms gap is ignored
      {2050, 59.0, 1.0, 75.0 + (61.0 - 75.0) * 0.03},  // so is a 1000 ms one
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.t);
    EXPECT_FALSE(m.receive_position(s.t, {1, 0}));
    EXPECT_NEAR(m.gap_mean(), s.mean, 1e-9);
    EXPECT_NEAR(m.gap_deviation(), s.dev, 1e-9);
    EXPECT_NEAR(m.delay(), s.delay, 1e-9);
  }
  // A late update (200 ms) grows the delay by 30 % of the difference at once.
  const double before = m.delay();
  m.receive_position(2250, {2, 0});
  const double dev = 1.0 + 0.1 * (std::abs(200.0 - 59.0) - 1.0);
  const double mean = 59.0 + 0.1 * (200.0 - 59.0);
  EXPECT_NEAR(m.gap_deviation(), dev, 1e-9);
  EXPECT_NEAR(m.gap_mean(), mean, 1e-9);
  EXPECT_NEAR(m.delay(), before + (mean + 2 * dev - before) * 0.3, 1e-9);
  // A teleport and a reset leave the statistics alone.
  const double kept = m.delay();
  EXPECT_TRUE(m.receive_position(2300, {500, 0}));
  m.reset(2400, {0, 0}, "idle", "down");
  EXPECT_DOUBLE_EQ(m.delay(), kept);
  EXPECT_EQ(m.snapshots().size(), 1u);
}

TEST(RemoteMotionModel, SteadyUpdatesSettleNearTheFloorAndRecoverSlowly) {
  RemoteMotion m;
  uint64_t t = 1000;
  for (int i = 0; i < 400; ++i, t += 50) {
    m.receive_position(t, {float(i), 0});
    ASSERT_GE(m.delay(), rp::DELAY_MIN_MS);
  }
  EXPECT_NEAR(m.delay(), 60.0, 0.1) << "mean 50 + 2 × 0 is clamped to the floor";
  m.receive_position(t + 400, {400, 0});  // 450 ms after the last
  const double raised = m.delay();
  EXPECT_GT(raised, 90.0) << "one late update raises it quickly";
  t += 400;
  for (int i = 0; i < 10; ++i) m.receive_position(t += 50, {400, 0});
  EXPECT_GT(m.delay(), raised * 0.75) << "ten normal updates bring it down only a little";
  EXPECT_LE(m.delay(), rp::DELAY_MAX_MS);
}

TEST(RemoteMotionModel, TeleportThresholdAndBufferCap) {
  RemoteMotion m;
  m.receive_position(1000, {0, 0});
  EXPECT_FALSE(m.receive_position(1050, {320, 0})) << "320 px is still a step";
  EXPECT_EQ(m.snapshots().size(), 2u);
  EXPECT_TRUE(m.receive_position(1100, {641, 0})) << "321 px from the newest is a teleport";
  ASSERT_EQ(m.snapshots().size(), 1u);
  EXPECT_EQ(m.snapshots().front().pos, Vector2(641, 0));
  for (int i = 1; i <= 24; ++i) m.receive_position(1100 + 10 * i, {641.0f + i, 0});
  EXPECT_EQ(m.snapshots().size(), rp::MAX_SNAPS) << "the 25th pushes the oldest out";
  EXPECT_EQ(m.snapshots().front().pos, Vector2(642, 0));
}

TEST(RemoteMotionModel, InterpolatesInsideTheBufferAndDropsOldSnapshots) {
  RemoteMotion m;
  m.receive_position(1000, {0, 0});
  m.receive_position(1100, {100, 0});
  m.receive_position(1200, {200, 0});
  struct Case {
    int64_t rt;
    float x;
    size_t left;
  } cases[] = {{900, 0, 3}, {1000, 0, 3}, {1050, 50, 3}, {1150, 150, 2}, {1199, 199, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rt);
    EXPECT_NEAR(m.advance(c.rt, {-999, 0}, true).x, c.x, 1e-4);
    EXPECT_EQ(m.snapshots().size(), c.left);
  }
}

TEST(RemoteMotionModel, ExtrapolationIsCappedInTimeAndSpeedThenEases) {
  struct Case {
    const char* what;
    Vector2 second;  // at 1100, after (0, 0) at 1000
    int64_t rt;
    Vector2 current;
    bool walking;
    Vector2 want;
  } cases[] = {
      {"capped speed and time: 0.25 px/ms × 80 ms", {100, 0}, 1300, {110, 0}, true, {110 + 0.35f * 10, 0}},
      {"slower than the cap: 0.1 px/ms × 50 ms", {10, 0}, 1150, {15, 0}, true, {15 + 0.35f * 0, 0}},
      {"far from the target: a jump", {100, 0}, 1300, {50, 0}, true, {120, 0}},
      {"48 px away still eases", {100, 0}, 1300, {72, 0}, true, {72 + 0.35f * 48, 0}},
      {"not walking: the newest point", {100, 0}, 1300, {90, 0}, false, {90 + 0.35f * 10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoteMotion m;
    m.receive_position(1000, {0, 0});
    m.receive_position(1100, c.second);
    const Vector2 got = m.advance(c.rt, c.current, c.walking);
    EXPECT_NEAR(got.x, c.want.x, 1e-3);
    EXPECT_NEAR(got.y, c.want.y, 1e-3);
  }
}

TEST(RemoteMotionModel, AnimationAtTheRenderTimeAndTheStaleIdleOnce) {
  RemoteMotion m;
  m.receive_position(1000, {0, 0});
  m.receive_anim(1000, "walk", "left");
  m.receive_position(1100, {20, 0});
  m.receive_anim(1100, "slash", "up");
  EXPECT_EQ(m.snapshot_at(999)->anim, "walk") << "before the oldest: the oldest";
  EXPECT_EQ(m.snapshot_at(1099)->dir, "left");
  EXPECT_EQ(m.snapshot_at(1100)->anim, "slash");
  EXPECT_EQ(m.render_time(1200), 1200 - int64_t(m.delay())) << "the delay in whole ms";
  m.receive_anim(1100, "walk", "up");
  EXPECT_FALSE(m.stale_idle(1350)) << "250 ms is not yet stale";
  EXPECT_TRUE(m.stale_idle(1351));
  EXPECT_EQ(m.snapshots().back().anim, "idle");
  EXPECT_EQ(m.snapshots().back().dir, "up");
  EXPECT_EQ(m.snapshots().back().pos, Vector2(20, 0));
  EXPECT_FALSE(m.stale_idle(1500)) << "appended once";
  EXPECT_EQ(m.snapshots().size(), 3u);
  struct Case {
    Vector2 a, b;
    uint64_t now;
    bool moving;
  } moves[] = {{{0, 0}, {1, 0}, 1150, true}, {{0, 0}, {0.5f, 0}, 1150, false}, {{0, 0}, {5, 0}, 1300, false}};
  for (const auto& c : moves) {
    SCOPED_TRACE(c.now);
    RemoteMotion w;
    w.receive_position(1000, c.a);
    w.receive_position(1100, c.b);
    EXPECT_EQ(w.moving(c.now), c.moving);
  }
}

TEST(RemotePlayerRules, NamesColoursAndTheLeapArc) {
  EXPECT_EQ(rp::shown_name("Ruivaldo", "ruiv"), "Ruivaldo");
  EXPECT_EQ(rp::shown_name("", "ruiv"), "ruiv");
  EXPECT_EQ(rp::dir_color("up"), engine::Color(0.4f, 0.7f, 1.0f));
  EXPECT_EQ(rp::dir_color("sideways"), engine::Color(0.7f, 0.7f, 0.9f));
  EXPECT_FLOAT_EQ(rp::leap_lift(0.5f), 78.0f);
  EXPECT_FLOAT_EQ(rp::leap_lift(0), 0);
  struct Case {
    float k;
    bool shown;
  } shown[] = {{0.27f, true}, {0.28f, false}, {0.5f, false}, {0.62f, false}, {0.63f, true}};
  for (const auto& c : shown) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(rp::leap_visible(c.k), c.shown);
  }
}

// ---- the entity in a tree

struct RecordingSounds : PlayerSounds {
  void step(Vector2) override {}
  void swing(const std::string& kind, Vector2 at) override {
    swings.push_back({kind, at});
    if (lpc) frames.push_back(lpc->current_frame());
  }
  std::vector<std::pair<std::string, Vector2>> swings;
  std::vector<int> frames;
  const LPCCharacter* lpc = nullptr;
};

class RemoteEntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e = tree.get_root()->add_child(RemotePlayerEntity::instantiate());
    e->cull_view = {640, 360};
    e->setup("ruiv", "Ruivaldo", 100, 100, "Warrior", 5);
    frame();
  }
  void TearDown() override { engine::clear_deferred(); }
  void frame(double dt = 1.0 / 60) {
    clock.advance_usec(uint64_t(dt * 1e6));
    tree.step(dt);
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  void move(float x, float y, const char* anim, const char* dir) {
    e->update_position(x, y);
    e->update_anim(anim, dir);
  }
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::SceneTree tree;
  RecordingSounds sounds;
  engine::services::Scoped<PlayerSounds> sounds_guard{&sounds};
  RemotePlayerEntity* e = nullptr;
};

TEST_F(RemoteEntityTest, TheSceneItsIdentityAndTheName) {
  for (const char* child : {"Body", "LPCCharacter", "NameLabel", "ClickArea", "SpeechBubble"}) {
    SCOPED_TRACE(child);
    EXPECT_NE(e->get_node_or_null(child), nullptr);
  }
  EXPECT_EQ(e->username, "ruiv");
  EXPECT_EQ(e->level, 5);
  EXPECT_EQ(e->get_global_position(), Vector2(100, 100));
  EXPECT_EQ(e->lpc->get_position().y, -60);
  EXPECT_TRUE(e->lpc->is_visible());
  EXPECT_FALSE(e->body()->is_visible()) << "the fallback only without a layered character";
  EXPECT_EQ(e->name_label->get_text(), "Ruivaldo");
  EXPECT_FLOAT_EQ(e->get_modulate().a, 0.85f) << "idle is slightly transparent";
  SpeechBubble* bubble = e->speech_bubble;
  e->setup("ruiv", "", 200, 100);
  EXPECT_EQ(e->speech_bubble, bubble) << "one bubble, made by the first setup";
  EXPECT_EQ(e->name_label->get_text(), "ruiv") << "no character name: the account's";
  EXPECT_EQ(e->char_class, "");
  EXPECT_EQ(e->motion().snapshots().size(), 1u);
  frame();
  // The deferred fitting puts the label 2 px above the drawn top.
  EXPECT_FLOAT_EQ(e->name_label->get_position().y,
                  sprite_top::lpc_top(*e->lpc) - e->name_label->get_size().y - 2.0f);
  EXPECT_EQ(e->name_label->get_size(), rp::NAME_SIZE);
  EXPECT_EQ(e->bubble_name_y(), e->name_label->get_position().y);
}

TEST_F(RemoteEntityTest, LookRecordsKeepOrReplaceTheirParts) {
  struct Case {
    const char* look;
    const char *race, *sex;
    bool custom;
    size_t equip;
  } cases[] = {
      {R"({"race":"Elf","sex":"female","appearance":"{\"hair_style\":\"long\"}","equip":{"weapon":"sword_1"}})", "Elf",
       "female", true, 1},
      {R"({"race":"","sex":"","appearance":"","equip":{}})", "Elf", "female", false, 0},
      {R"({"appearance":{"hair_color":"red"},"equip_level":{"weapon":3}})", "Elf", "female", true, 0},
      {R"({"race":"Orc"})", "Orc", "female", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.look);
    e->set_look(Dict::parse(c.look));
    EXPECT_EQ(e->race_name, c.race);
    EXPECT_EQ(e->sex, c.sex);
    EXPECT_EQ(e->customization.has_value(), c.custom);
    EXPECT_EQ(e->equip.size(), c.equip);
  }
}

TEST_F(RemoteEntityTest, AnimationKeysAndTheOneShotThatKeepsItsKey) {
  frames(10);
  move(110, 100, "walk", "left");
  frames(12);  // past the render delay
  EXPECT_EQ(e->current_anim, "walk");
  EXPECT_EQ(e->last_key(), "walk|left");
  EXPECT_FLOAT_EQ(e->get_modulate().a, 1.0f);
  move(112, 100, "slash", "left");
  frames(10);
  EXPECT_EQ(e->current_anim, "slash");
  EXPECT_EQ(e->lpc->current_anim(), "slash");
  frames(60);  // six frames at 10 a second: the swing ends
  EXPECT_EQ(e->last_key(), "slash|left") << "the key stays";
  EXPECT_EQ(e->current_anim, "idle") << "not moving any more";
  EXPECT_EQ(e->lpc->current_anim(), "idle");
  move(112, 100, "slash", "left");
  frames(10);
  EXPECT_EQ(e->current_anim, "idle") << "the same key does not swing again";
  move(112, 100, "slash", "up");
  frames(10);
  EXPECT_EQ(e->current_anim, "slash") << "a new facing does";
}

TEST_F(RemoteEntityTest, TheBowSoundsOnceAtItsFrame) {
  sounds.lpc = e->lpc;
  frames(10);
  move(100, 100, "shoot", "down");
  frames(120);  // 13 frames at 10 a second, then idle
  ASSERT_EQ(sounds.swings.size(), 1u);
  EXPECT_EQ(sounds.swings[0].first, "bow");
  EXPECT_EQ(sounds.swings[0].second, Vector2(100, 100));
  EXPECT_EQ(sounds.frames, std::vector<int>{rp::BOW_FRAME}) << "at its frame, once however often it is seen";
  EXPECT_EQ(e->current_anim, "idle");
  move(100, 100, "shoot", "left");
  frames(120);
  EXPECT_EQ(sounds.swings.size(), 2u) << "the next shot re-arms it";
}

TEST_F(RemoteEntityTest, OffScreenCullingEveryThirdOfASecond) {
  constexpr double DT = 0.0625;  // exact in binary: 0.25 s after 4 frames, 0.3125 after 5
  frames(8, DT);
  EXPECT_TRUE(e->animating());
  // Past 640 × 360 grown by 200 px; no camera: screen = world.
  e->setup("ruiv", "Ruivaldo", 841, 100);
  int seen = 0;
  while (e->animating() && seen < 10) {
    frame(DT);
    ++seen;
  }
  EXPECT_FALSE(e->animating());
  EXPECT_LE(seen, 5) << "looked at every 0.3 s";
  e->setup("ruiv", "Ruivaldo", 839, 100);  // inside the margin
  frames(4, DT);
  EXPECT_FALSE(e->animating()) << "not before the next look";
  frame(DT);
  EXPECT_TRUE(e->animating());
  e->setup("ruiv", "Ruivaldo", 100, -201);
  frames(5, DT);
  EXPECT_FALSE(e->animating()) << "above the top margin";
  EXPECT_EQ(e->get_global_position(), Vector2(100, -201)) << "the path runs on off-screen";
}

TEST_F(RemoteEntityTest, TheLeapVanishesInMidAirAndLandsOnItsPoint) {
  e->leap({100, 100}, {300, 100});
  ASSERT_TRUE(e->leaping());
  LeapFx* trail = e->leap_trail();
  ASSERT_NE(trail, nullptr);
  e->leap({0, 0}, {900, 900});  // ignored while one runs
  move(150, 100, "walk", "right");  // discarded by the landing
  struct Step {
    double dt;
    float x, alpha, lift;
  } steps[] = {{0.1, 140, 1, rp::leap_lift(0.2f)}, {0.05, 160, 0, rp::leap_lift(0.3f)}, {0.1, 200, 0, 78},
               {0.1, 240, 1, rp::leap_lift(0.7f)}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.x);
    frame(s.dt);
    EXPECT_NEAR(e->get_global_position().x, s.x, 0.01);
    EXPECT_FLOAT_EQ(e->lpc->get_modulate().a, s.alpha);
    EXPECT_NEAR(e->lpc->get_position().y, -60 - s.lift, 0.01);
  }
  frame(0.2);
  EXPECT_FALSE(e->leaping());
  EXPECT_EQ(e->get_global_position(), Vector2(300, 100));
  EXPECT_EQ(e->lpc->get_position().y, -60);
  EXPECT_FLOAT_EQ(e->lpc->get_modulate().a, 1);
  ASSERT_EQ(e->motion().snapshots().size(), 1u);
  EXPECT_EQ(e->motion().snapshots()[0].pos, Vector2(300, 100));
  EXPECT_TRUE(trail->done()) << "the trail finishes and fades";
  frames(30);
  EXPECT_EQ(e->get_global_position(), Vector2(300, 100));
}

TEST_F(RemoteEntityTest, ClicksByButton) {
  int left = 0, right = 0;
  e->left_clicked.connect([&](RemotePlayerEntity* who) { left += who == e; });
  e->right_clicked.connect([&](RemotePlayerEntity* who) { right += who == e; });
  struct Case {
    engine::InputEvent event;
    int left, right;
    bool handled;
  } cases[] = {
      {engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 0, 0), 1, 0, false},
      {engine::InputEvent::mouse_button(engine::MOUSE_RIGHT, true, 0, 0), 0, 1, true},
      {engine::InputEvent::touch(0, true, 0, 0), 1, 0, false},
      {engine::InputEvent::mouse_button(engine::MOUSE_LEFT, false, 0, 0), 0, 0, false},
      {engine::InputEvent::mouse_button(engine::MOUSE_MIDDLE, true, 0, 0), 0, 0, false},
      {engine::InputEvent::touch(0, false, 0, 0), 0, 0, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(int(c.event.type) * 10 + c.event.button);
    left = right = 0;
    e->click_area()->input_event.emit(&c.event, Vector2{});
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(c.event.handled, c.handled);
  }
}

struct MobileMode : UiMode {
  bool ui_is_mobile() const override { return true; }
  bool ui_new_mobile_hud() const override { return true; }
  bool ui_owns_window() const override { return false; }
};
struct RecordingStyle : MobileNameplateStyle {
  void style_label(engine::Label& label, const std::string& role, bool) override {
    roles.push_back(label.get_text() + ":" + role);
  }
  void draw_line(engine::DrawList&, std::string_view, const std::string&, Vector2) override {}
  float line_height() const override { return 12; }
  float bp_world() const override { return 1; }
  std::vector<std::string> roles;
};
struct Party : PartyFace {
  Dict get_member(const std::string& user) const override {
    return user == member ? Dict::parse(R"({"username":"ruiv","charName":"Ruivaldo"})") : Dict::object();
  }
  std::string member;
};

TEST(RemoteEntityMobile, PartyMembersAreStyledAsPartyAndFollowItsChanges) {
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::SceneTree tree;
  MobileMode mode;
  engine::services::Scoped<UiMode> mode_guard{&mode};
  RecordingStyle style;
  engine::services::Scoped<MobileNameplateStyle> style_guard{&style};
  Party party;
  engine::services::Scoped<PartyFace> party_guard{&party};
  auto* e = tree.get_root()->add_child(RemotePlayerEntity::instantiate());
  e->setup("ruiv", "Ruivaldo", 0, 0);
  EXPECT_FALSE(e->party_member());
  ASSERT_FALSE(style.roles.empty());
  EXPECT_EQ(style.roles.back(), "Ruivaldo:player");
  party.member = "ruiv";
  party.party_changed.emit(Dict::object());
  EXPECT_TRUE(e->party_member());
  EXPECT_EQ(style.roles.back(), "Ruivaldo:party") << "a party change restyles at once";
  party.member.clear();
  party.party_changed.emit(Dict::object());
  EXPECT_EQ(style.roles.back(), "Ruivaldo:player");
  engine::clear_deferred();
}

// ---- the manager

// A clock whose every microsecond reading is 9 ms later: each creation
// costs more than the whole frame's budget.
class SlowClock : public engine::Clock {
 public:
  uint64_t ticks_msec() const override { return _usec / 1000; }
  uint64_t ticks_usec() const override { return _usec += 9000; }
  double unix_time() const override { return 0; }
  int64_t unix_time_ms() const override { return 0; }
  int utc_offset_minutes() const override { return 0; }
  mutable uint64_t _usec = 10'000'000;
};

struct FixedOffset : MapOffset {
  Vector2 current() const override { return at; }
  Vector2 at;
};

class RemoteManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    budget = engine::services::add(tree, std::make_unique<FrameBudget>());
    budget->set_frame_source([this] { return frame_no; });
    auto world = std::make_unique<engine::Node2D>("World");
    hero = world->add_child<test::BareHero>();
    mgr = world->add_child<RemotePlayerManager>();
    tree.change_scene_to_node(std::move(world));
    tree.step(0);
  }
  void TearDown() override { engine::clear_deferred(); }
  void frame(double dt = 1.0 / 60) {
    ++frame_no;
    clock.advance_usec(uint64_t(dt * 1e6));
    tree.step(dt);
  }
  void spawn(const char* user, float x, float y, const char* klass = "Warrior") {
    mgr->_on_spawn(user, std::string("Char ") + user, x, y, klass, 10);
  }
  void send(const char* type, const char* body) { net.dispatch(type, Dict::parse(body)); }
  std::vector<std::string> live() const {
    std::vector<std::string> out;
    for (auto* e : mgr->get_all()) out.push_back(e->username);
    return out;
  }
  GuildPlate* plate(const char* user) const {
    auto* e = mgr->get_player(user);
    return e ? dynamic_cast<GuildPlate*>(e->get_node_or_null(GuildPlate::NODE_NAME)) : nullptr;
  }
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  engine::SceneTree tree;
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  AuthManager auth{&net};
  engine::services::Scoped<AuthManager> auth_guard{&auth};
  FixedOffset offset;
  engine::services::Scoped<MapOffset> offset_guard{&offset};
  FrameBudget* budget = nullptr;
  uint64_t frame_no = 1;
  engine::Node2D* hero = nullptr;
  RemotePlayerManager* mgr = nullptr;
};

TEST_F(RemoteManagerTest, NearestFirstWithTiesInArrivalOrder) {
  struct Case {
    const char* what;
    std::vector<Vector2> at;
    bool hero;
    size_t want;
  } cases[] = {
      {"the nearest", {{300, 0}, {100, 0}, {50, 50}}, true, 2},
      {"a tie keeps the earlier", {{300, 0}, {0, 100}, {100, 0}}, true, 1},
      {"no hero: the first", {{300, 0}, {100, 0}}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PendingPlayer> pending;
    for (Vector2 p : c.at) pending.push_back(PendingPlayer{"u", "", p.x, p.y});
    const Vector2 h{0, 0};
    EXPECT_EQ(nearest_pending(pending, c.hero ? &h : nullptr, {}), c.want);
  }
  std::vector<PendingPlayer> inside{{"a", "", 0, 0}, {"b", "", 10000, 10000}};
  const Vector2 h{-6384, -6384};
  EXPECT_EQ(nearest_pending(inside, &h, {-16384, -16384}), 1u) << "distances with the map offset";
}

TEST_F(RemoteManagerTest, CreatesOnePerFrameWhenEachCostsTheWholeBudget) {
  spawn("far", 900, 0);
  spawn("near", 100, 0);
  spawn("mid", 400, 0);
  spawn("near2", 0, 100);  // as near as "near": the earlier wins
  EXPECT_EQ(mgr->pending_count(), 4u);
  EXPECT_EQ(mgr->get_player("near"), nullptr) << "a queued player is not live";
  SlowClock slow;
  engine::ClockOverride slow_guard(slow);
  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    frame();
    counts.push_back(mgr->get_all().size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4}));
  EXPECT_EQ(live(), (std::vector<std::string>{"near", "near2", "mid", "far"}));
  EXPECT_EQ(mgr->pending_count(), 0u);
}

TEST_F(RemoteManagerTest, ManyInOneFrameWhileBudgetIsLeftAndNoneWhenRefused) {
  for (int i = 0; i < 5; ++i) spawn(("p" + std::to_string(i)).c_str(), float(i * 10), 0);
  budget->try_start("chunks");
  budget->spend(engine::clock().ticks_usec() - 9000);  // another asker took the frame
  tree.step(1.0 / 60);                                 // same frame number: refused
  EXPECT_EQ(mgr->pending_count(), 5u);
  frame();  // the first claim of a frame rotates among the last frame's askers
  frame();
  EXPECT_EQ(mgr->pending_count(), 0u) << "a fake clock charges 1 µs each: all in one frame";
}

TEST_F(RemoteManagerTest, PendingMovesDeathsAndDespawns) {
  spawn("ana", 100, 0);
  spawn("bia", 200, 0);
  spawn("caio", 300, 0);
  mgr->_on_move("ana", 150, 20, "walk", "left");
  mgr->_on_move("ghost", 1, 1, "walk", "left");  // no entry: ignored
  send("player_state", R"({"username":"ana","dead":true})");
  send("player_state", R"({"username":"bia","dead":true})");
  send("player_state", R"({"username":"ghost","dead":true})");
  EXPECT_TRUE(mgr->holds_dead("ana"));
  EXPECT_FALSE(mgr->holds_dead("ghost"));
  mgr->_on_despawn("bia");
  EXPECT_FALSE(mgr->holds_dead("bia"));
  EXPECT_EQ(mgr->pending_count(), 2u);
  mgr->update_player_level("caio", 33);
  frame();
  EXPECT_EQ(live(), (std::vector<std::string>{"ana", "caio"})) << "the despawned one is never made";
  RemotePlayerEntity* ana = mgr->get_player("ana");
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->get_global_position(), Vector2(150, 20)) << "created where it last moved";
  EXPECT_EQ(ana->current_anim, "idle") << "a queued move keeps no animation";
  EXPECT_EQ(mgr->get_player("caio")->level, 33);
  EXPECT_TRUE(ana->lying()) << "the held death applied at creation";
  // The figure lies down; its name stays upright above it.
  EXPECT_FLOAT_EQ(ana->lpc->get_rotation_degrees(), 90);
  EXPECT_FLOAT_EQ(ana->get_rotation_degrees(), 0);
  EXPECT_FLOAT_EQ(ana->name_label->get_global_transform().get_rotation(), 0);
  ASSERT_NE(ana->get_node_or_null("Tomb"), nullptr);
  EXPECT_FALSE(mgr->holds_dead("ana"));
  // Dead again: still one stone; alive: none, upright, white.
  send("player_state", R"({"username":"ana","dead":true})");
  int stones = 0;
  for (int i = 0; i < ana->get_child_count(); ++i) stones += ana->get_child(i)->get_name() == "Tomb";
  EXPECT_EQ(stones, 1);
  auto* tomb = dynamic_cast<engine::Label*>(ana->get_node("Tomb"));
  EXPECT_EQ(tomb->get_text(), "\u271D");
  EXPECT_EQ(tomb->get_position(), Vector2(50, -10)) << "where the lying body's frame put it";
  EXPECT_FLOAT_EQ(tomb->get_global_transform().get_rotation(), 0);
  EXPECT_FLOAT_EQ(ana->get_modulate().a, 0.6f);
  send("player_state", R"({"username":"ana","dead":false})");
  frame();
  EXPECT_EQ(ana->get_node_or_null("Tomb"), nullptr);
  EXPECT_FALSE(ana->lying());
  EXPECT_FLOAT_EQ(ana->lpc->get_rotation_degrees(), 0);
  EXPECT_FLOAT_EQ(ana->get_modulate().r, 1);
  send("player_state", R"({"username":"ana","dead":true})");
  EXPECT_NE(ana->get_node_or_null("Tomb"), nullptr) << "a new death right after";
  // A live despawn frees the entity at the end of the frame.
  engine::Ref<RemotePlayerEntity> held(ana);
  mgr->_on_despawn("ana");
  EXPECT_EQ(mgr->get_player("ana"), nullptr);
  frame();
  EXPECT_FALSE(held);
}

TEST_F(RemoteManagerTest, MovesOfLivePlayersGoThroughTheBufferWithTheOffset) {
  offset.at = {-16384, -16384};
  spawn("ana", 100, 100);
  frame();
  RemotePlayerEntity* ana = mgr->get_player("ana");
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->get_global_position(), Vector2(100 - 16384, 100 - 16384));
  clock.advance_msec(50);
  mgr->_on_move("ana", 110, 100, "walk", "right");
  ASSERT_EQ(ana->motion().snapshots().size(), 2u);
  EXPECT_EQ(ana->motion().snapshots().back().pos, Vector2(110 - 16384, 100 - 16384));
  EXPECT_EQ(ana->motion().snapshots().back().anim, "walk");
  // A spawn of a live player re-applies it and restarts its buffer.
  mgr->_on_spawn("ana", "Ana Nova", 500, 500, "Archer", 12, "sub_x", Dict::parse(R"({"race":"Elf"})"));
  EXPECT_EQ(mgr->get_all().size(), 1u);
  EXPECT_EQ(ana->char_name, "Ana Nova");
  EXPECT_EQ(ana->char_class, "Archer");
  EXPECT_EQ(ana->level, 12);
  EXPECT_EQ(ana->subclass_id, "sub_x");
  EXPECT_EQ(ana->race_name, "Elf");
  ASSERT_EQ(ana->motion().snapshots().size(), 1u);
  EXPECT_EQ(ana->get_global_position(), Vector2(500 - 16384, 500 - 16384));
  // Bad positions are dropped with a line.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  mgr->_on_move("ana", nan, 0, "walk", "up");
  mgr->_on_spawn("zé", "Zé", 0, nan, "", 1);
  mgr->_on_spawn("", "Ninguém", 0, 0, "", 1);
  EXPECT_EQ(mgr->pending_count(), 0u);
  EXPECT_EQ(ana->motion().snapshots().size(), 1u);
  EXPECT_TRUE(logs.contains("[RemotePlayerManager]"));
}

TEST_F(RemoteManagerTest, GuildBarsAndStaffStoredBeforeCreationAndMerged) {
  send("player_guild_update", R"({"username":"ana","guildName":"Lobos","guildEmblem":""})");
  send("player_party_update", R"({"username":"ana","partyName":"Trupe","partyRole":"leader"})");
  send("player_guild_update", R"({"username":"ana","guildRank":"Líder"})");
  mgr->set_member_bars("ana", 0.5f, 0.25f);
  send("player_staff_update", R"({"username":"ana","staffTag":2})");
  const Dict* info = mgr->guild_info("ana");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(engine::get_str(*info, "guildName"), "Lobos") << "merged, not replaced";
  EXPECT_EQ(engine::get_str(*info, "guildRank"), "Líder");
  EXPECT_EQ(engine::get_str(*info, "partyName"), "Trupe");
  spawn("ana", 0, 0);
  spawn("bia", 10, 0);
  frame();
  GuildPlate* p = plate("ana");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->guild_label()->get_text(), "Lobos [Líder]");
  EXPECT_EQ(p->staff_level(), 2);
  EXPECT_NE(plate("bia"), nullptr) << "every player gets its plate";
  EXPECT_EQ(plate("bia")->staff_level(), 0);
  // Later changes reach the live plate; tag 0 on a plate clears it.
  send("player_staff_update", R"({"username":"ana","staffTag":0})");
  EXPECT_EQ(p->staff_level(), 0);
  mgr->set_member_bars("bia", -1, -1);
  EXPECT_EQ(mgr->bars("bia")->first, -1);
  // Gone and back: the stored lines apply again.
  mgr->_on_despawn("ana");
  EXPECT_NE(mgr->guild_info("ana"), nullptr);
  spawn("ana", 0, 0);
  frame();
  frame();
  ASSERT_NE(plate("ana"), nullptr);
  EXPECT_EQ(plate("ana")->guild_label()->get_text(), "Lobos [Líder]");
}

TEST_F(RemoteManagerTest, JavelinLeapsByNameWithTheirDistanceEdge) {
  spawn("ana", 100, 100);
  spawn("bia", 500, 100);
  frame();
  struct Case {
    const char* cast;
    bool ana, bia;
  } cases[] = {
      {R"({"skillId":"lancer_javelin_leap","casterName":"ana","casterFromX":100,"casterFromY":100,"casterToX":139,"casterToY":100})",
       false, false},
      {R"({"skillId":"lancer_javelin_leap","casterName":"ana","casterFromX":100,"casterFromY":100,"casterToY":300})", false,
       false},
      {R"({"skillId":"fireball","casterName":"ana","casterFromX":100,"casterFromY":100,"casterToX":300,"casterToY":100})",
       false, false},
      {R"({"skillId":"lancer_javelin_leap","casterName":"Char bia","casterFromX":500,"casterFromY":100,"casterToX":540,"casterToY":100})",
       false, true},
      {R"({"skillId":"lancer_javelin_leap","casterName":"ana","casterFromX":100,"casterFromY":100,"casterToX":100,"casterToY":300})",
       true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cast);
    send("skill_cast", c.cast);
    EXPECT_EQ(mgr->get_player("ana")->leaping(), c.ana);
    EXPECT_EQ(mgr->get_player("bia")->leaping(), c.bia);
  }
}

TEST_F(RemoteManagerTest, AResumedSessionSweepsWhoIsNotReannounced) {
  spawn("ana", 0, 0);
  spawn("bia", 10, 0);
  spawn("caio", 20, 0);
  frame();
  ASSERT_EQ(mgr->get_all().size(), 3u);
  net.world_rejoined.emit(Dict::object());
  EXPECT_EQ(mgr->stale_marks().size(), 3u);
  for (int i = 0; i < 60; ++i) frame(1.0 / 30);  // 2 s
  auth.player_spawned.emit(PlayerSpawn{"ana", "Ana", 5, 5, "Warrior", 10});
  net.world_rejoined.emit(Dict::object());  // a second resume re-marks
  auth.player_spawned.emit(PlayerSpawn{"bia", "Bia", 5, 5, "Warrior", 10});
  EXPECT_EQ(mgr->stale_marks(), (std::set<std::string>{"ana", "caio"}));
  for (int i = 0; i < 36; ++i) frame(1.0 / 30);  // the first wait ends
  EXPECT_EQ(live(), (std::vector<std::string>{"bia"}));
  EXPECT_TRUE(mgr->stale_marks().empty());
  for (int i = 0; i < 60; ++i) frame(1.0 / 30);
  EXPECT_EQ(live(), (std::vector<std::string>{"bia"}));
}

TEST_F(RemoteManagerTest, SessionHubSignalsReachTheManager) {
  auth.player_spawned.emit(PlayerSpawn{"ana", "Ana", 5, 5, "Warrior", 10, "", Dict::parse(R"({"race":"Orc"})")});
  EXPECT_EQ(mgr->pending_count(), 1u);
  auth.player_moved.emit("ana", 50, 60, "walk", "up");
  EXPECT_EQ(mgr->pending()[0].x, 50);
  frame();
  RemotePlayerEntity* ana = mgr->get_player("ana");
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->race_name, "Orc");
  auth.subclass_notify_received.emit("ana", "berserker", "Berserker");
  EXPECT_EQ(ana->subclass_name, "Berserker");
  int left = 0, right = 0;
  mgr->player_left_clicked.connect([&](RemotePlayerEntity* e) { left += e == ana; });
  mgr->player_right_clicked.connect([&](RemotePlayerEntity* e) { right += e == ana; });
  auto press = engine::InputEvent::mouse_button(engine::MOUSE_RIGHT, true, 0, 0);
  ana->click_area()->input_event.emit(&press, Vector2{});
  auto tap = engine::InputEvent::touch(0, true, 0, 0);
  ana->click_area()->input_event.emit(&tap, Vector2{});
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  // Item definitions rebuild every live player's look and name.
  ana->char_name = "Ana Renomeada";
  auth.item_definitions_received.emit(Dict::array());
  EXPECT_EQ(ana->name_label->get_text(), "Ana Renomeada");
  auth.player_despawned.emit("ana");
  EXPECT_TRUE(mgr->get_all().empty());
  spawn("bia", 0, 0);
  frame();
  mgr->clear();
  EXPECT_TRUE(mgr->get_all().empty());
  EXPECT_EQ(mgr->pending_count(), 0u);
}

}  // namespace
}  // namespace client
