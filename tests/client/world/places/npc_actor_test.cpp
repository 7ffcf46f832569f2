/*
 * Checks people of the village in two layers: first the free functions of npc_actor for texts,
 * opacities, placement and colours, then real actors in a scene tree. The actor tests move the
 * hero, the pointer or the clock, call tick() by hand and read the outcome from the label, prompt,
 * bubble and facing. NpcActorTest supplies a fake clock, a seeded random source and a pointer far
 * away; NpcActorPlaceTest adds the hero's name label and a sound recorder. The prompt deadline and
 * the cursor owner are static, so actors share them, and several tests turn on which actor ticks
 * first or is freed.
 */
#include "client/world/places/npc_actor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "client/lpc/lpc_character.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/ui/label.h"
#include "client/world/ground/nameplate_style.h"
#include "client/world/ground/place_host.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/ui/gui.h"
#include "engine/ui/style_box.h"
#include "tests/client/ui_kit/ui_mode_fake.h"
#include "tests/client/world/places/village_fixture.h"

namespace client::test {
namespace {

using engine::Vector2;

// A person's name takes the place of the display name. Without one, the display name is left out
// when the title already contains it, ignoring case: "Grande MERCADOR" stands alone, while
// "Mercado da Praça" lacks the final r of "Mercador" and keeps both parts.
TEST(NpcActorModel, LabelTexts) {
  struct Case {
    const char *person, *display, *title, *want;
  } titles[] = {
      {"Berta", "Mercador", "Armas", "Berta · Armas"},
      {"", "Mercador", "Mercado da Praça", "Mercador · Mercado da Praça"},
      {"", "Mercador", "Grande MERCADOR", "Grande MERCADOR"},
      {"", "Banqueiro", "Banco", "Banqueiro · Banco"},
  };
  for (const auto& c : titles) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(npc_actor::title_text(c.person, c.display, c.title), c.want);
  }
  EXPECT_EQ(npc_actor::name_text("Zé", "Guarda"), "Zé · Guarda");
  // The display name already contains the person's name, ignoring case, so the two are not joined.
  EXPECT_EQ(npc_actor::name_text("guarda", "Guarda Real"), "guarda");
  // An empty title falls back to "Mercador" in the compact form.
  EXPECT_EQ(npc_actor::compact_text("Berta", ""), "Berta · Mercador");
  EXPECT_EQ(npc_actor::compact_text("Berta", "Banco"), "Berta · Banco");
  EXPECT_EQ(npc_actor::display_name("ferreiro"), "Ferreiro");
  // More than a capital letter: the plain key gains its cedilla, so this name cannot be had by
  // upper-casing.
  EXPECT_EQ(npc_actor::display_name("crianca"), "Criança");
}

TEST(NpcActorModel, OpacitiesAndDirections) {
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(190, false, false), 0);
  // At 160 the label has half of the 0.9 it reaches by 100. Either flag overrides the distance and
  // gives full opacity, as the two calls at 500 show.
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(160, false, false), 0.45f);
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(100, false, false), 0.9f);
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(500, true, false), 1);
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(500, false, true), 1);
  EXPECT_FLOAT_EQ(npc_actor::prompt_alpha(0, 0), 0);
  EXPECT_NEAR(npc_actor::prompt_alpha(0.075, 0), 0.44f, 1e-5);
  // The prompt slides 8 down to 0 while it fades in, and has arrived after 0.15 s.
  EXPECT_FLOAT_EQ(npc_actor::prompt_drop(0), 8);
  EXPECT_FLOAT_EQ(npc_actor::prompt_drop(0.15), 0);
  // Sideways wins only when |dx| is greater than |dy|: (5,5) is still "down" and (6,5) is "right".
  // A zero dy counts as "up", so standing on the same spot gives "up".
  struct Case {
    float dx, dy;
    const char* want;
  } dirs[] = {{0, 5, "down"}, {5, 5, "down"}, {0, -5, "up"}, {5, -5, "up"}, {6, 5, "right"}, {-6, 5, "left"}, {0, 0, "up"}};
  for (const auto& c : dirs) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(npc_actor::direction_of(c.dx, c.dy), c.want);
  }
  EXPECT_EQ(npc_actor::facing_direction("west"), "left");
  // An unknown facing falls back to "down".
  EXPECT_EQ(npc_actor::facing_direction("sideways"), "down");
}

// The limits apply to the label's edges, so half_width is added or taken off. On 1280 x 720 the
// left limit is 310, giving 310 + 40 = 350, and the right limit is 1080, giving 1040. A minimap at
// 1000 pulls the right limit in to 944; one at 1250 would allow 1194, so 1080 holds. On the tiny
// screen the far limits fall before the near ones, and the result sits 10 past the near bound on
// both axes: 310 + 40 + 10 and 120 + 10.
TEST(NpcActorModel, TheLabelKeepsToTheSafeAreaOfTheScreen) {
  struct Case {
    const char* what;
    Vector2 viewport;
    std::optional<float> minimap;
    Vector2 top_centre;
    float half_width;
    Vector2 want;
  } cases[] = {
      {"inside stays", {1280, 720}, std::nullopt, {640, 300}, 40, {640, 300}},
      {"left edge", {1280, 720}, std::nullopt, {100, 300}, 40, {350, 300}},
      {"right edge without minimap", {1280, 720}, std::nullopt, {1270, 300}, 40, {1040, 300}},
      {"a visible minimap nearer", {1280, 720}, 1000.0f, {1270, 300}, 40, {904, 300}},
      {"a minimap beyond the margin", {1280, 720}, 1250.0f, {1270, 300}, 40, {1040, 300}},
      {"top", {1280, 720}, std::nullopt, {640, 20}, 40, {640, 120}},
      {"bottom", {1280, 720}, std::nullopt, {640, 700}, 40, {640, 580}},
      {"a tiny screen keeps a span", {400, 200}, std::nullopt, {900, 900}, 40, {360, 130}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector2 got = npc_actor::clamp_top_centre(c.top_centre, c.half_width, npc_actor::safe_area(c.viewport, c.minimap));
    EXPECT_FLOAT_EQ(got.x, c.want.x);
    EXPECT_FLOAT_EQ(got.y, c.want.y);
  }
}

// Two labels clash when they are less than 110 apart across and less than 14 apart in height, or
// less than 24 with a prompt showing. The limits themselves are clear. The step is 14, away from
// the other label, and level labels count as lower, so the one being placed goes down.
TEST(NpcActorModel, DeclutterBelowAndPromptAnchor) {
  struct Case {
    const char* what;
    Vector2 mine, other;
    bool prompting;
    float want;
  } cases[] = {
      {"level moves down", {500, 300}, {500, 300}, false, 14},
      {"a little lower moves down", {540, 305}, {500, 300}, false, 14},
      {"a little higher moves up", {540, 295}, {500, 300}, false, -14},
      {"110 apart is clear", {610, 300}, {500, 300}, false, 0},
      {"14 apart is clear", {500, 314}, {500, 300}, false, 0},
      {"20 apart with a prompt", {500, 320}, {500, 300}, true, 14},
      {"24 apart with a prompt is clear", {500, 324}, {500, 300}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(npc_actor::declutter_shift(c.mine, c.other, c.prompting), c.want);
  }
  // The head near the top of the screen: v = y + top - 60 below 130.
  EXPECT_TRUE(npc_actor::label_below(230, -41));
  // 231 - 41 - 60 is exactly 130 and stays above the head; 230 gives 129 and drops below.
  EXPECT_FALSE(npc_actor::label_below(231, -41));
  EXPECT_FLOAT_EQ(npc_actor::label_y(-50, false, false, 16), -68);
  EXPECT_FLOAT_EQ(npc_actor::label_y(-50, false, true, 16), -68);
  // The third argument switches to measuring by label height: -50 - 20 - 2 = -72. At height 16
  // both ways give -68, so this is the call that tells them apart.
  EXPECT_FLOAT_EQ(npc_actor::label_y(-50, false, true, 20), -72);
  EXPECT_FLOAT_EQ(npc_actor::label_y(-50, true, true, 20), 10);
  EXPECT_FLOAT_EQ(npc_actor::prompt_anchor_y(npc_actor::NO_LABEL_Y, false), -94);
  // Under the feet, the prompt goes 20 below the label's top instead of above it.
  EXPECT_FLOAT_EQ(npc_actor::prompt_anchor_y(10, true), 30);
}

TEST(NpcActorModel, IconColoursHoverAndTheCoinAtNight) {
  struct Case {
    const char* icon;
    engine::Color want;
  } icons[] = {{"shop", {0.95f, 0.8f, 0.25f, 1}}, {"forge", {0.95f, 0.5f, 0.2f, 1}}, {"heal", {0.4f, 0.85f, 0.5f, 1}},
               {"class", {0.45f, 0.65f, 1.0f, 1}}, {"skill", {0.75f, 0.5f, 1.0f, 1}}, {"inn", {0.85f, 0.6f, 0.35f, 1}},
               {"craft", {0.5f, 0.85f, 0.9f, 1}}, {"train", {0.9f, 0.4f, 0.35f, 1}}, {"outro", {1, 1, 1, 1}}};
  for (const auto& c : icons) {
    SCOPED_TRACE(c.icon);
    EXPECT_EQ(npc_actor::icon_color(c.icon), c.want);
  }
  EXPECT_TRUE(npc_actor::hovered_at({0, -26}));
  EXPECT_TRUE(npc_actor::hovered_at({30, -26}));
  EXPECT_FALSE(npc_actor::hovered_at({0, 5}));
  EXPECT_FLOAT_EQ(npc_actor::hover_pulse(0), 0.8f);
  EXPECT_EQ(npc_actor::coin_color(std::nullopt), npc_actor::COIN_GOLD);
  // The coin is divided by the night tint so that it still looks gold once tinted. The gain is
  // held to three times: blue 0.2 over 0.1 would be ten times, so it ends at 0.6, while a tint of
  // 0.4 below gives the full 0.2 / 0.4 = 0.5.
  const engine::Color night = npc_actor::coin_color(engine::Color(0.5f, 0.1f, 0.1f));
  EXPECT_FLOAT_EQ(night.r, 1.0f) << "0.95 × 2, capped at 1";
  EXPECT_FLOAT_EQ(night.g, 1.0f);
  EXPECT_FLOAT_EQ(night.b, 0.6f) << "a dark channel lifts at most three times";
  EXPECT_FLOAT_EQ(npc_actor::coin_color(engine::Color(1, 1, 0.4f)).b, 0.5f);
  EXPECT_FLOAT_EQ(npc_actor::sign_centre(-50, 0).y, -82);
}

// Base for tests with live actors; the tree, the host with its player, and step() come from
// VillagePlacesTest.
class NpcActorTest : public VillagePlacesTest {
 protected:
  void SetUp() override {
    // Has to run first, since the pointer event below needs the tree.
    VillagePlacesTest::SetUp();
    // The pointer away from everyone.
    auto away = engine::InputEvent::mouse_motion(-5000, -5000);
    // A hovered actor shows its label at full opacity whatever the distance, which would upset the
    // fades checked in these tests.
    engine::Gui::of(tree).handle_input(away);
  }
  // Makes a standing vendor facing south. The host owns it; the "shop" mark set after setup is
  // what lets it greet and prompt in a tick.
  NpcActor* vendor_at(Vector2 p) {
    auto* n = host->add_child<NpcActor>();
    n->set_global_position(p);
    n->setup_outdoor("mercador", "m1", "capital", "south", "idle", 0);
    n->set_meta("shop", true);
    return n;
  }
  // Declared before the override that refers to it: members are destroyed in reverse, so the
  // override is gone before the clock.
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::RngOverride rng{7};
};

TEST_F(NpcActorTest, AVendorGreetsAtOneFiftyPromptsAtItsRangeAndRests) {
  NpcActor* n = vendor_at({0, 0});
  host->player->set_global_position({0, 149});
  n->tick();
  ASSERT_TRUE(n->bubble());
  EXPECT_TRUE(n->bubble()->is_visible());
  // The prompt does not exist until it is first needed, so a null prompt counts as not showing.
  EXPECT_FALSE(n->prompt() && n->prompt()->is_visible());
  EXPECT_EQ(n->facing(), "down");
  host->player->set_global_position({0, 95});
  n->tick();
  ASSERT_TRUE(n->prompt());
  EXPECT_TRUE(n->prompt()->is_visible());
  EXPECT_EQ(n->prompt()->get_text(), "[F] Comprar");
  // The tick that shows the prompt also pushes the shared deadline about 400 ms past the current
  // clock.
  EXPECT_GE(NpcActor::prompt_until, clock.ticks_msec() + 399);
  const std::string first = n->bubble()->text();
  // Which greeting comes up is left to the random source, so the test asks just that it is one
  // from the list.
  EXPECT_NE(std::find(std::begin(npc_actor::GREETINGS), std::end(npc_actor::GREETINGS), first),
            std::end(npc_actor::GREETINGS));
  // Away and back within 45 s: the prompt again, no new greeting.
  n->bubble()->hide();
  host->player->set_global_position({0, 400});
  n->tick();
  EXPECT_FALSE(n->prompt()->is_visible());
  clock.advance_msec(20000);
  host->player->set_global_position({0, 90});
  n->tick();
  EXPECT_TRUE(n->prompt()->is_visible());
  // The bubble was hidden by hand above, so a visible one here could only come from a second
  // greeting.
  EXPECT_FALSE(n->bubble()->is_visible());
  // 20 s and 26 s make 46 s since the greeting, just over the 45 s wait.
  clock.advance_msec(26000);
  host->player->set_global_position({0, 400});
  n->tick();
  host->player->set_global_position({0, 90});
  n->tick();
  EXPECT_TRUE(n->bubble()->is_visible()) << "45 s later it greets again";
  // The prompt keeps the text it was made with.
  n->set_meta("shop_prompt", "outro");
  n->tick();
  EXPECT_EQ(n->prompt()->get_text(), "[F] Comprar");
}

TEST_F(NpcActorTest, ANearHeroIsFacedAndTheLabelFadesIn) {
  NpcActor* n = vendor_at({0, 0});
  ASSERT_TRUE(n->label());
  // Transparent straight after setup, before the first tick has measured a distance.
  EXPECT_FLOAT_EQ(n->label()->get_modulate().a, 0);
  host->player->set_global_position({100, 0});
  n->tick();
  EXPECT_EQ(n->facing(), "right");
  host->player->set_global_position({0, 300});
  n->tick();
  EXPECT_EQ(n->facing(), "down") << "back to its own facing";
  host->player->set_global_position({0, 160});
  n->tick();
  EXPECT_NEAR(n->label()->get_modulate().a, 0.45f, 1e-5);
}

TEST_F(NpcActorTest, AWalkingPatrollerSkipsItsTick) {
  auto* n = host->add_child<NpcActor>();
  n->setup_outdoor("guarda", "p1", "capital", "south", "patrol", 3);
  host->player->set_global_position({50, 0});
  // 120 steps of 0.05 s are 6 s, enough for a rest before the first walk; the loop ends as soon as
  // it sets off.
  for (int i = 0; i < 120 && !n->moving(); ++i) step(1, 0.05);
  ASSERT_TRUE(n->moving());
  const std::string dir = n->facing();
  step(1, 0.05);
  // The hero at 50 is close enough for a standing person to turn to, yet the walk animation
  // carries on.
  EXPECT_EQ(n->character()->current_anim(), "walk");
  // It was left at the origin, so its distance from there is its distance from home. Half a pixel
  // is allowed over the 96 it may roam.
  EXPECT_LE((n->get_global_position() - Vector2()).length(), 96.5f);
  (void)dir;
}

// Positions are on screen, not in the world. The cases sit one pixel to either side of the margin,
// because a person just off the edge must still move smoothly when it comes into view.
TEST(NpcActorModel, AWandererIsUnseenOnlyBeyondTheMarginAroundTheScreen) {
  const Vector2 view{1280, 720};
  const float m = npc_actor::UNSEEN_MARGIN;
  struct Case {
    const char* what;
    Vector2 at;
    bool unseen;
  } cases[] = {
      {"on screen", {640, 360}, false},          {"just off the left, inside the margin", {-m + 1, 360}, false},
      {"beyond the left", {-m - 1, 360}, true},  {"beyond the right", {view.x + m + 1, 360}, true},
      {"beyond the top", {640, -m - 1}, true},   {"below, inside the margin", {640, view.y + m - 1}, false},
      {"beyond the bottom", {640, view.y + m + 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(npc_actor::unseen(c.at, view), c.unseen);
  }
}

TEST_F(NpcActorTest, AnUnseenPatrollerWalksInHalfSecondStepsAndItsWalkCycleRests) {
  auto* n = host->add_child<NpcActor>();
  n->setup_outdoor("guarda", "p1", "capital", "south", "patrol", 3);
  host->player->set_global_position({50, 0});
  engine::CanvasGatherer gatherer;
  engine::CanvasFrame frame;
  Vector2 camera;  // the screen's top-left, in the world
  // A frame as the app has it: the step, then the gathering that tells
  // each item where the screen put it.
  auto frame_of = [&](double dt) {
    // Step before gather: an actor decides by the place the previous gathering gave it, so a
    // camera move takes effect one frame late.
    tree.step(dt);
    gatherer.gather(tree.get_root(), frame, engine::Transform2D(), engine::Transform2D::translation(-camera),
                    engine::Color::white(), Vector2(1280, 720));
  };
  // Puts the world's origin, where the patroller starts, in the middle of the 1280 x 720 screen.
  camera = {-640, -360};
  // A frame of no time, so that the actor has a place on screen before the clock starts to run.
  frame_of(0);
  // 400 frames are about 6.7 s, longer than the longest rest.
  for (int i = 0; i < 400 && !n->moving(); ++i) frame_of(1.0 / 60);
  ASSERT_TRUE(n->moving());
  struct Phase {
    const char* what;
    Vector2 camera;
    bool seen;
  } phases[] = {
      {"seen: a step every frame it walks", {-640, -360}, true},
      {"far off screen: a step each half second", {5000, 5000}, false},
      {"in view again: every frame", {-600, -360}, true},
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.what);
    camera = p.camera;
    frame_of(1.0 / 60);  // the screen learns where it is now
    // Frames it walks through (it rests two to six seconds at each goal),
    // and those in which it moved.
    int walking = 0, moves = 0, frames = 0;
    // Runs until 60 walking frames, one second of walking, have been counted, and gives up after
    // 1200 frames or 20 s. Rests pass without being counted.
    for (; frames < 1200 && walking < 60; ++frames) {
      const Vector2 was = n->get_global_position();
      // Read before the frame, since the frame itself may start or end the walk.
      const bool walked = n->moving();
      frame_of(1.0 / 60);
      walking += walked ? 1 : 0;
      moves += n->get_global_position() != was ? 1 : 0;
    }
    ASSERT_EQ(walking, 60) << "it walks within 20 s";
    // Unseen, it may move once per 30 frames, half a second at 60 a second, plus one for a step
    // already due: 60 frames allow 3 moves, where a seen walker makes at least 58.
    if (p.seen)
      EXPECT_GE(moves, walking - 2) << "a frame of arrival may stand";
    else
      EXPECT_LE(moves, frames / 30 + 1);
    // Fewer steps must not mean none: off screen it still gets along.
    EXPECT_GT(moves, 0);
    // The character's own processing, which runs the walk cycle, is off while unseen and must come
    // back on in the third phase.
    EXPECT_EQ(n->character()->is_processing(), p.seen);
    // Wherever it walked, it kept to its ground.
    EXPECT_LE(n->get_global_position().length(), 96.5f);
  }
}

// Keeps sound names in order. Events get an "event " prefix and interface sounds do not, so a list
// equal to {"notify"} also proves which of the two calls was used.
struct RecordingAudio : AudioEvents {
  void event(const std::string& name, const engine::Dict&) override { sounds.push_back("event " + name); }
  void ui(const std::string& name, float) override { sounds.push_back(name); }
  std::vector<std::string> sounds;
};

// Stands in for the mobile style: notes the role asked for and sets a font size of 20, which
// changes the label's height and so its place above the head.
struct RecordingNameplates : MobileNameplateStyle {
  void style_label(engine::Label& label, const std::string& role, bool) override {
    roles.push_back(role);
    label.add_theme_font_size_override("font_size", 20);
  }
  void draw_line(engine::DrawList&, std::string_view, const std::string&, Vector2) override {}
  float line_height() const override { return 20; }
  float bp_world() const override { return 1; }
  std::vector<std::string> roles;
};

// Adds what an actor changes outside itself: the hero's name label and the sounds.
class NpcActorPlaceTest : public NpcActorTest {
 protected:
  void SetUp() override {
    NpcActorTest::SetUp();
    hero_name = host->player->add_child<engine::Label>("NameLabel", "Bia");
  }
  // These tests use no camera, so screen and world coordinates agree and an actor's own position
  // can be pointed at.
  void point_at(Vector2 screen) {
    auto e = engine::InputEvent::mouse_motion(screen.x, screen.y);
    engine::Gui::of(tree).handle_input(e);
  }
  // Somebody who is not a vendor; with main false it gets no label of the kind that fades and can
  // be hovered.
  NpcActor* person_at(Vector2 p, bool main = true) {
    auto* n = host->add_child<NpcActor>();
    n->set_global_position(p);
    n->setup("ferreiro", "f1", "capital", main, "south");
    return n;
  }
  engine::Label* hero_name = nullptr;
  RecordingAudio audio;
  // The recorder comes before this guard, so the service is withdrawn before the recorder is
  // destroyed.
  engine::services::Scoped<AudioEvents> audio_guard{&audio};
};

TEST_F(NpcActorPlaceTest, TheVendorsPromptPlaysNotifyAndHidesTheHerosNameUntilItGoes) {
  NpcActor* n = vendor_at({600, 400});
  host->player->set_global_position({600, 490});
  n->tick();
  ASSERT_TRUE(n->prompt() && n->prompt()->is_visible());
  EXPECT_EQ(audio.sounds, std::vector<std::string>{"notify"});
  EXPECT_FALSE(hero_name->is_visible());
  // The actor leaves its instance id on the hero as a claim on the hidden name, so that a later
  // actor can tell whose hiding it is.
  EXPECT_EQ(host->player->get_meta("hid_by", int64_t(0)).get<int64_t>(), int64_t(n->instance_id()));
  n->tick();
  EXPECT_EQ(audio.sounds.size(), 1u) << "once per showing";
  // Another actor's hiding is left alone.
  host->player->set_global_position({600, 700});
  // Overwrites the claim with a foreign id. When this actor's prompt goes, the claim no longer
  // matches, and the name must stay hidden.
  host->player->set_meta("hid_by", int64_t(12345));
  n->tick();
  EXPECT_FALSE(hero_name->is_visible()) << "another person hid it";
  host->player->set_global_position({600, 490});
  // Showing the prompt again takes the claim back from the foreign id; otherwise the name could
  // not return on the next departure.
  n->tick();
  EXPECT_EQ(audio.sounds.size(), 2u) << "shown again, the sound again";
  host->player->set_global_position({600, 700});
  n->tick();
  EXPECT_FALSE(n->prompt()->is_visible());
  EXPECT_TRUE(hero_name->is_visible());
  // The default of -1 tells a claim reset to 0 from one that was removed.
  EXPECT_EQ(host->player->get_meta("hid_by", int64_t(-1)).get<int64_t>(), 0);
  // Freed while its prompt shows: the name comes back.
  host->player->set_global_position({600, 490});
  n->tick();
  EXPECT_FALSE(hero_name->is_visible());
  // free() takes effect at once, with no tick in between, so the name has to be given back as the
  // actor goes.
  n->free();
  EXPECT_TRUE(hero_name->is_visible());
}

TEST_F(NpcActorPlaceTest, HoverTakesTheHandCursorAndOnlyItsOwnerGivesItBack) {
  NpcActor* a = person_at({600, 400});
  NpcActor* b = person_at({700, 400});
  NpcActor* plain = person_at({800, 400}, false);
  // Far from all three, so a label that shows can only be showing because of the pointer.
  host->player->set_global_position({2000, 2000});
  engine::Gui& gui = engine::Gui::of(tree);
  point_at({600, 380});
  a->tick(), b->tick(), plain->tick();
  EXPECT_TRUE(a->hovered());
  EXPECT_FALSE(b->hovered());
  EXPECT_EQ(NpcActor::cursor_owner(), a);
  EXPECT_EQ(gui.world_cursor(), engine::CursorShape::PointingHand);
  EXPECT_FLOAT_EQ(a->label()->get_modulate().a, 1.0f) << "a hovered label shows from afar";
  // Onto the neighbour, which looks first: the hand stays.
  point_at({700, 374});
  // The order matters: b takes the cursor while a still believes it is hovered. When a then
  // notices the pointer has left, it must not reset the cursor, because the owner is now b.
  b->tick(), a->tick();
  EXPECT_FALSE(a->hovered());
  EXPECT_TRUE(b->hovered());
  EXPECT_EQ(NpcActor::cursor_owner(), b);
  EXPECT_EQ(gui.world_cursor(), engine::CursorShape::PointingHand);
  // A person without a label is never hovered.
  point_at({800, 374});
  // b gives the cursor back, being still its owner, and plain does not take it although the
  // pointer is over it.
  b->tick(), plain->tick();
  EXPECT_FALSE(plain->hovered());
  EXPECT_EQ(NpcActor::cursor_owner(), nullptr);
  EXPECT_EQ(gui.world_cursor(), engine::CursorShape::Arrow);
  // Freed while hovered: the arrow comes back.
  point_at({600, 380});
  a->tick();
  ASSERT_EQ(NpcActor::cursor_owner(), a);
  // The owner is a static pointer; if it were not cleared here, it would point at a freed actor.
  a->free();
  EXPECT_EQ(NpcActor::cursor_owner(), nullptr);
  EXPECT_EQ(gui.world_cursor(), engine::CursorShape::Arrow);
}

// The head's drawn top is 60 above the feet. At y 150 the test value is 150 - 60 - 60 = 30, below
// 130, so the label goes under the feet; at y 400 it is 280 and stays above.
TEST_F(NpcActorPlaceTest, TheLabelDropsUnderTheFeetNearTheTopAndKeepsToTheScreen) {
  struct Case {
    const char* what;
    Vector2 at;
    bool below;
    float label_top_centre_x;  // on screen; 0: where the person stands
  } cases[] = {
      {"mid screen, above the head", {640, 400}, false, 0},
      {"near the top, under the feet", {640, 150}, true, 0},
      {"far left, kept clear of the corner", {60, 400}, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NpcActor* n = vendor_at(c.at);
    // 60 away, close enough for the prompt, whose place is checked along with the label's.
    host->player->set_global_position(c.at + Vector2(0, 60));
    n->tick();
    n->tick();  // the label has faded in: placed
    engine::Label* l = n->label();
    EXPECT_EQ(n->label_below(), c.below);
    // The label's position is relative to its actor, so the actor's x is added to get the screen.
    const float cx = c.at.x + l->get_position().x + l->get_size().x / 2;
    if (c.label_top_centre_x == 0) EXPECT_FLOAT_EQ(cx, c.at.x);
    // Clamped, the label's left edge lies exactly on the safe area's limit of 310.
    if (c.label_top_centre_x < 0) EXPECT_FLOAT_EQ(cx, 310 + l->get_size().x / 2);
    if (c.below) {
      EXPECT_FLOAT_EQ(l->get_position().y, 10);
      EXPECT_FLOAT_EQ(n->prompt_anchor().y, 30) << "the prompt under the label";
      EXPECT_GT(n->prompt()->get_position().y, l->get_position().y);
    } else {
      EXPECT_FLOAT_EQ(l->get_position().y, -60 - 18) << "18 above the drawn top";
      EXPECT_FLOAT_EQ(n->prompt_anchor().y, l->get_position().y - 20);
      EXPECT_LT(n->prompt()->get_position().y, l->get_position().y);
    }
    EXPECT_FLOAT_EQ(n->prompt_anchor().x, l->get_position().x + l->get_size().x / 2) << "the prompt follows the label";
    n->free();
  }
}

TEST_F(NpcActorPlaceTest, TwoVendorsSideBySideStackTheirLabelsAndOnlyTheLaterMoves) {
  NpcActor* first = vendor_at({600, 400});
  // 40 apart across and level, well inside the 110 within which labels clash.
  NpcActor* second = vendor_at({640, 400});
  first->add_to_group("outdoor_npcs");
  second->add_to_group("outdoor_npcs");
  // Of two clashing actors the one with the higher instance id gives way. Without such a rule both
  // would move and clash again, so the test first makes sure which is which.
  ASSERT_LT(first->instance_id(), second->instance_id());
  // About 141 from both vendors.
  host->player->set_global_position({620, 540});  // both labels show, neither prompt
  // More than one round, because a label is placed once it has faded in, and the second needs the
  // first's settled place to measure against.
  for (int i = 0; i < 3; ++i) first->tick(), second->tick();
  ASSERT_FALSE(first->prompt() && first->prompt()->is_visible());
  EXPECT_FLOAT_EQ(first->label()->get_position().y, -78);
  EXPECT_FLOAT_EQ(second->label()->get_position().y, -78 + 14) << "moved down, being level";
  // Out of the group, nobody moves.
  second->remove_from_group("outdoor_npcs");
  // Neighbours are looked up through the group, so one tick outside it brings the label back to
  // its own height.
  second->tick();
  EXPECT_FLOAT_EQ(second->label()->get_position().y, -78);
}

// A label placed where it already is does not mark its canvas: the frame
// that follows is not drawn for it (set on its way, unclamped then
// clamped, it was marked each tick though it ended where it was).
TEST_F(NpcActorPlaceTest, ALabelPlacedWhereItIsMarksNothing) {
  struct Case {
    const char* what;
    Vector2 at;
    bool beside;  // a vendor level with it, placed first: this one is shifted down
  } cases[] = {
      {"mid screen", {640, 400}, false},
      {"clamped off the left edge", {60, 400}, false},
      {"shifted under a neighbour", {640, 400}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Created first, it has the lower instance id and stays put, so the shift falls on the vendor
    // under test.
    NpcActor* other = c.beside ? vendor_at(c.at - Vector2(40, 0)) : nullptr;
    NpcActor* n = vendor_at(c.at);
    if (other) other->add_to_group("outdoor_npcs"), n->add_to_group("outdoor_npcs");
    // 140 below: the label shows, but the prompt does not.
    host->player->set_global_position(c.at + Vector2(0, 140));
    // Lets the fade and the shift settle, so that the tick measured below has nothing left to
    // change.
    for (int i = 0; i < 3; ++i) {
      if (other) other->tick();
      n->tick();
    }
    engine::Label* l = n->label();
    const Vector2 placed = l->get_position();
    // Equal positions would not reveal a label moved away and back within one tick; the revision
    // does, since it counts the changes.
    const uint64_t revision = l->revision();
    n->tick();
    EXPECT_EQ(l->get_position(), placed);
    EXPECT_EQ(l->revision(), revision);
    if (c.beside) EXPECT_GT(placed.y, other->label()->get_position().y) << "shifted down";
    n->free();
    // Both are removed, or the next case would find an old neighbour still in the group.
    if (other) other->free();
  }
}

TEST_F(NpcActorPlaceTest, APersonWithoutALabelPromptsAndGreetsAtItsFixedHeights) {
  NpcActor* n = person_at({600, 400}, false);
  n->set_meta("shop", true);
  host->player->set_global_position({600, 450});
  n->tick();
  ASSERT_TRUE(n->prompt() && n->prompt()->is_visible());
  // With no label to sit on, the prompt takes the fixed anchor of -94.
  EXPECT_FLOAT_EQ(n->prompt_anchor().y, -94);
  // A separate name label, not the one label() returns, which this person lacks; the name sits 10
  // above the prompt's anchor.
  ASSERT_TRUE(n->name_label());
  EXPECT_FLOAT_EQ(n->name_label()->get_position().y, -104);
  EXPECT_EQ(n->bubble_name_y(), -104.0f);
  EXPECT_EQ(n->bubble()->get_parent(), n);
}

TEST_F(NpcActorPlaceTest, TheMobileHudRestylesTheLabelAndTouchTextsAreFixedAtCreation) {
  UiModeFake mode;
  RecordingNameplates style;
  engine::services::Scoped<MobileNameplateStyle> style_guard{&style};
  // Set before the vendor is made, since the label is styled during setup.
  mode.is_mobile = mode.new_mobile_hud = true;
  NpcActor* n = vendor_at({600, 400});
  EXPECT_EQ(style.roles, std::vector<std::string>{"npc"});
  EXPECT_FALSE(n->label()->has_theme_override(engine::ThemeDataType::StyleBox, "normal")) << "no pill";
  host->player->set_global_position({600, 480});
  n->tick();
  n->tick();
  // Placed by its own height plus a gap of 2 above the drawn top at -60, instead of the fixed 18.
  EXPECT_FLOAT_EQ(n->label()->get_position().y, -60 - n->label()->get_size().y - 2);
  EXPECT_EQ(n->prompt()->get_text(), "Toque para comprar");
  mode.reset();
  host->player->set_global_position({600, 700});
  n->tick();
  // Away and back makes the prompt show anew, which proves that showing it does not rewrite its
  // text.
  host->player->set_global_position({600, 480});
  n->tick();
  EXPECT_EQ(n->prompt()->get_text(), "Toque para comprar") << "kept after the switch";

  // The compact touch screen shows a named vendor with "Mercador".
  mode.is_mobile = true;
  NpcActor* v = vendor_at({900, 400});
  v->set_name_text("Berta");
  v->set_title("Armas da Berta");
  // Before a tick the full form with the title is still there; the switch to the compact text
  // happens in tick().
  EXPECT_EQ(v->label()->get_text(), "Berta · Armas da Berta");
  host->player->set_global_position({900, 480});
  v->tick();
  v->tick();
  // The title set above plays no part here: the compact form uses its fallback word.
  EXPECT_EQ(v->label()->get_text(), "Berta · Mercador");
  EXPECT_EQ(v->prompt()->get_text(), "[F] Comprar") << "the keyboard text, made while the keyboard was active";
}

}  // namespace
}  // namespace client::test
