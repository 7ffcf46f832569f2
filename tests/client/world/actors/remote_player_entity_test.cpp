// Another player's entity in a tree: its scene, looks, animation keys, bow
// sound, culling, leap, clicks and its party style on the phone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/faces/party_face.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/sprite_top.h"
#include "client/player/leap_fx.h"
#include "client/player/player_neighbours.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/ground/nameplate_style.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
namespace rp = remote_player;

// Notes each swing sound with its place. When `lpc` is set it also reads the character's frame
// during the call, so a test can tell at which animation frame the sound was asked for, not just
// that it was.
struct RecordingSounds : PlayerSounds {
  void step(Vector2) override {}
  void swing(const std::string& kind, Vector2 at) override {
    swings.push_back({kind, at});
    if (lpc) frames.push_back(lpc->current_frame());
  }
  std::vector<std::pair<std::string, Vector2>> swings;
  std::vector<int> frames;
  // Borrowed, not owned. While it is null the swings are recorded without frames, so the two
  // vectors then differ in length.
  const LPCCharacter* lpc = nullptr;
};

class RemoteEntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e = tree.get_root()->add_child(RemotePlayerEntity::instantiate());
    // Fixed before setup, so the margins in the culling test can be worked out from a known 640 ×
    // 360 view.
    e->cull_view = {640, 360};
    e->setup("ruiv", "Ruivaldo", 100, 100, "Warrior", 5);
    frame();
  }
  // Drops the calls still queued before the members go, since a deferred call may refer to nodes
  // the tree is about to destroy.
  void TearDown() override { engine::clear_deferred(); }
  void frame(double dt = 1.0 / 60) {
    // The fake clock stands still on its own, so it has to move along with each tree step. The
    // cast drops fractions: 1/60 s becomes 16666 µs.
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
  // Members are destroyed in reverse order: the sounds go first, then the tree, and the clock
  // override after it, so nodes being torn down still find the fake clock.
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
  // A second setup on a live entity: the class left out falls back to empty, and the motion buffer
  // starts again with a single snapshot.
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

// The records are applied in turn to one entity, so the rows must keep their order. An empty or
// absent race or sex keeps the old value (row two still reads Elf, female), while an empty or
// absent appearance drops the customization and an empty equip empties the equipment. The
// appearance may come as JSON text or as an object.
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

// The key joins animation and facing, as in "slash|left", and a one-shot starts when the key
// changes. Because it outlasts the swing, a repeated line with the same pair starts nothing.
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

// At 10 a second the bow's frame shows for 0.1 s, about six ticks, so checking the frame alone
// would sound about six times. The single entry shows that the entity remembers this shot has
// already sounded.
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
  // The new facing changes the key from "shoot|down" to "shoot|left", which starts another shot.
  // The same facing would leave the key as it was.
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
  // Stops on the very frame a look switches the animation off, so the frames counted below start
  // from a look. The cap of 10 ends the loop if that does not happen.
  while (e->animating() && seen < 10) {
    frame(DT);
    ++seen;
  }
  EXPECT_FALSE(e->animating());
  EXPECT_LE(seen, 5) << "looked at every 0.3 s";
  e->setup("ruiv", "Ruivaldo", 839, 100);  // inside the margin
  // Four frames are 0.25 s since that look, short of 0.3; the fifth makes 0.3125 and brings the
  // next one. x = 839 lies within 640 + 200 = 840, where 841 lay outside.
  frames(4, DT);
  EXPECT_FALSE(e->animating()) << "not before the next look";
  frame(DT);
  EXPECT_TRUE(e->animating());
  // One pixel past the top margin, which ends at 0 - 200 = -200.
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
  // The steps add up: 0.1, 0.15, 0.25 and 0.35 s are 0.2, 0.3, 0.5 and 0.7 of a 0.5 s leap over
  // 200 px, hence x = 140 after the first. The figure is hidden at 0.3 and 0.5 and back at 0.7.
  // The lift is taken from the resting y of -60, so halfway it stands at -138.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.x);
    frame(s.dt);
    EXPECT_NEAR(e->get_global_position().x, s.x, 0.01);
    EXPECT_FLOAT_EQ(e->lpc->get_modulate().a, s.alpha);
    EXPECT_NEAR(e->lpc->get_position().y, -60 - s.lift, 0.01);
  }
  // Overshoots to 0.55 s; the landing still puts the entity exactly on its target.
  frame(0.2);
  EXPECT_FALSE(e->leaping());
  EXPECT_EQ(e->get_global_position(), Vector2(300, 100));
  EXPECT_EQ(e->lpc->get_position().y, -60);
  EXPECT_FLOAT_EQ(e->lpc->get_modulate().a, 1);
  // The landing leaves one snapshot, at the target. Were the walk to x = 150 still buffered, the
  // entity would be drawn back to it during the 30 frames below.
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
  // Taken by non-const reference because the handler marks the event itself as handled. Only the
  // right press is marked; a touch press counts as a left click, and releases count as nothing.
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
// Stores each styling as "text:role", so the last entry tells which style the name has now.
struct RecordingStyle : MobileNameplateStyle {
  void style_label(engine::Label& label, const std::string& role, bool) override {
    roles.push_back(label.get_text() + ":" + role);
  }
  void draw_line(engine::DrawList&, std::string_view, const std::string&, Vector2) override {}
  float line_height() const override { return 12; }
  float bp_world() const override { return 1; }
  std::vector<std::string> roles;
};
// Knows one member at a time and answers an empty object for others. With `member` empty, no named
// player is in the party.
struct Party : PartyFace {
  Dict get_member(const std::string& user) const override {
    return user == member ? Dict::parse(R"({"username":"ruiv","charName":"Ruivaldo"})") : Dict::object();
  }
  std::string member;
};

// Mode, style and party are registered before the entity exists, so its setup already finds them.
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
  // Changing the fake's member tells the entity nothing by itself; the signal on the next line
  // makes it ask again.
  party.member = "ruiv";
  party.party_changed.emit(Dict::object());
  EXPECT_TRUE(e->party_member());
  EXPECT_EQ(style.roles.back(), "Ruivaldo:party") << "a party change restyles at once";
  party.member.clear();
  party.party_changed.emit(Dict::object());
  EXPECT_EQ(style.roles.back(), "Ruivaldo:player");
  engine::clear_deferred();
}

}  // namespace
}  // namespace client
