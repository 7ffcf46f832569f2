// A monster's overhead plate and the ground warnings of monster skills.
#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/world/actors/nameplate.h"
#include "client/world/actors/telegraph_layer.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/material.h"
#include "engine/render/draw_list.h"

namespace client {
namespace {

using engine::Dict;
using engine::DrawCommandType;
using engine::Vector2;

// Keeps rectangle bounds in the order they were recorded, so a test can pick a plate's parts by
// index. Commands of other types are skipped and do not shift the indices.
std::vector<engine::Rect2> rects(const engine::DrawList& list) {
  std::vector<engine::Rect2> out;
  for (const auto& c : list.commands())
    if (c.type == DrawCommandType::Rect) out.push_back(c.bounds);
  return out;
}

// A ratio of 1.3 fills no more than the full 42 px, 2 px less than the 44 px outer box. Half
// health and half shield each give 21. A zero ratio or shield records no rectangle at all, which
// is why the expected count changes from row to row.
TEST(Nameplate, TheBarFillsByRatioAndTheShieldRunsUnderIt) {
  struct Case {
    float ratio, shield;
    size_t rects;
    float fill_w, shield_w;
  } cases[] = {
      {1.3f, 0, 3, 42, 0},
      {0.0f, 0, 2, 0, 0},
      {0.5f, 0.5f, 4, 21, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ratio << " " << c.shield);
    Nameplate plate;
    plate.set_state(c.ratio, true, -40, c.shield, 10);
    plate.update_draw_list();
    const auto r = rects(plate.draw_list());
    ASSERT_EQ(r.size(), c.rects);
    // The last argument of set_state is 10, and the 3 px gap puts the bar at y 13. A width of 44
    // centred on the actor starts at x -22.
    EXPECT_EQ(r[0], engine::Rect2(-22, 13, 44, 5)) << "3 px under the click rectangle";
    // At ratio 0 the list holds two rectangles, so r[2] must not be read; the guard on the shield
    // does the same for r[3].
    if (c.fill_w > 0) EXPECT_FLOAT_EQ(r[2].size.x, c.fill_w);
    if (c.shield_w > 0) {
      EXPECT_FLOAT_EQ(r[3].size.x, c.shield_w);
      // 18 is the bar's top at 13 plus its height of 5, so the shield starts right where the bar
      // ends.
      EXPECT_FLOAT_EQ(r[3].position.y, 18);
    }
  }
}

// The limit is 18 letters with the ellipsis counted in: a longer name keeps 17 letters and gains
// the ellipsis. The count suffix is added after the cut, so it survives whole and takes no room
// from the name.
TEST(Nameplate, GroupedNamesDropTheLevelAndAreCut) {
  EXPECT_EQ(Nameplate::grouped_line("Nv 12  Aranha Gigante das Cavernas", " x3"), "Aranha Gigante da… x3");
  EXPECT_EQ(Nameplate::grouped_line("Nv 3  Lobo", " x2"), "Lobo x2");
  EXPECT_EQ(Nameplate::grouped_line("Lobo Cinzento Ancião", " x4"), "Lobo Cinzento Anc… x4") << "20 letters, no level";
  EXPECT_EQ(Nameplate::grouped_line("Lobo Cinzento Anci", " x4"), "Lobo Cinzento Anci x4") << "18 letters stay whole";
}

// Names come from the server: however long, the plate stays within its
// bound, centred, and says it was cut.
TEST(Nameplate, ALongNameEndsInAnEllipsisWithinTheWorldLabelBound) {
  struct Case {
    const char* name;
    std::string text;
    bool cut;
  } cases[] = {{"short", "Lobo", false}, {"sixty-four", std::string(64, 'W'), true}, {"64 KiB", std::string(65536, 'a'), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Nameplate plate;
    plate.setup(c.text, engine::Color(1, 1, 1), engine::Color(0, 1, 0));
    plate.update_draw_list();
    ASSERT_EQ(plate.draw_list().texts().size(), 1u);
    const engine::TextRun& run = plate.draw_list().texts()[0];
    const std::string ellipsis = "\u2026";
    // The ellipsis takes several bytes in UTF-8, so the tail is compared as a byte string. The
    // size check comes first because the unsigned subtraction would wrap on a shorter text.
    const bool ends_cut = run.text.size() >= ellipsis.size() && run.text.compare(run.text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
    // Only the first 80 bytes go into a failure message, which keeps the 64 KiB name out of the
    // log.
    EXPECT_EQ(ends_cut, c.cut) << run.text.substr(0, 80);
    // A centred run starts at minus half its width, so a bound on its left end bounds the whole
    // width; the half pixel allows for rounding.
    EXPECT_GE(run.transform.origin.x, -HudTheme::WORLD_LABEL_MAX_W / 2 - 0.5f) << "centred within the bound";
    if (!c.cut) {
      EXPECT_EQ(run.text, c.text);
    }
  }
}

TEST(Nameplate, RedrawsOnlyForChangesThatShow) {
  Nameplate plate;
  plate.setup("Lobo", engine::Color(1, 1, 1), engine::Color(0, 1, 0));
  plate.update_draw_list();
  // Nothing set a state before, so these values have to equal the ones a new plate starts with.
  plate.set_state(1.0f, true, -32, 0, 0);
  EXPECT_FALSE(plate.is_redraw_queued()) << "the same state";
  plate.set_group(false, " x2", {5, 0});
  EXPECT_TRUE(plate.is_redraw_queued());
  plate.update_draw_list();
  // The shift is measured from the last one accepted, {5, 0}. The ignored 10 must not become the
  // new reference: if it did, 11 would be only 1 px away and the next check would see no redraw.
  plate.set_group(false, " x2", {10, 0});
  EXPECT_FALSE(plate.is_redraw_queued()) << "5 px away";
  plate.set_group(false, " x2", {11, 0});
  EXPECT_TRUE(plate.is_redraw_queued()) << "6 px away";
  plate.set_group(true, " x2", {11, 0});
  plate.update_draw_list();
  EXPECT_TRUE(plate.draw_list().texts().empty()) << "a hidden name draws only the bar";
  EXPECT_EQ(rects(plate.draw_list()).size(), 3u);
}

// The fake clock starts at 10 s and is declared before its override and the layer, so it outlives
// both. Casts are looked up with at(), which throws on an unknown id instead of adding an entry.
class TelegraphTest : public ::testing::Test {
 protected:
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride guard{clock};
  TelegraphLayer layer;
  const telegraph::Cast& cast(const char* id = "m1") { return layer.casts().at(id); }
  void start(const char* json) { layer.handle("mob_cast_start", Dict::parse(json)); }
};

// Each start reuses the id m1 and replaces the cast before it. The sizes show a tile of 16 px: a
// radius of 2 tiles gives 32.
TEST_F(TelegraphTest, ShapesFromTheRecord) {
  start(R"({"mobId":"m1","shape":"circle_target","marks":[{"x":10,"y":0},{"x":20,"y":0},{"x":30,"y":0}],
            "size":{"radius_tiles":2}})");
  const auto circles = telegraph::circles(cast());
  ASSERT_EQ(circles.size(), 3u) << "none at the origin";
  EXPECT_EQ(circles[2].centre, Vector2(30, 0));
  EXPECT_EQ(circles[0].radius, 32);
  start(R"({"mobId":"m1","shape":"cone","origin":{"x":0,"y":0},"size":{"angle_deg":360,"length_tiles":2}})");
  const auto fan = telegraph::cone(cast());
  // fan[1] is the first point of the arc. An angle of 360 degrees is held back to 0.02 radians
  // short of pi on either side of the direction.
  ASSERT_EQ(fan.size(), 18u);
  const double a0 = std::atan2(fan[1].y, fan[1].x);
  EXPECT_NEAR(std::abs(a0), 3.14159265 - 0.02, 1e-4) << "never a full disc";
  // 0.1 tile is 1.6 px, too short for a cone, so the result is empty rather than a sliver.
  start(R"({"mobId":"m1","shape":"cone","size":{"length_tiles":0.1}})");
  EXPECT_TRUE(telegraph::cone(cast()).empty());
  start(R"({"mobId":"m1","shape":"line","origin":{"x":0,"y":0},"dir_deg":90,"size":{"length_tiles":4,"width_tiles":1}})");
  const auto rect = telegraph::line(cast());
  ASSERT_EQ(rect.size(), 4u);
  // Direction 90 points down the y axis, so 4 tiles end at y 64 and a width of 1 tile spreads 8 px
  // to either side of the line.
  EXPECT_NEAR(rect[2].y, 64, 1e-4);
  EXPECT_NEAR(std::abs(rect[0].x), 8, 1e-4);
}

TEST_F(TelegraphTest, ProgressFlashAndFade) {
  start(R"({"mobId":"m1","shape":"circle_self","castMs":0,"element":"fire"})");
  // look_of takes its time in milliseconds while the clock counts microseconds. The layer stamps
  // events from the clock, so now has to move together with it.
  double now = double(clock.ticks_usec()) / 1000.0;
  auto look = telegraph::look_of(cast(), now);
  EXPECT_EQ(look.t, 0) << "at its very start";
  clock.advance_msec(1);
  now += 1;
  look = telegraph::look_of(cast(), now);
  EXPECT_EQ(look.t, 1) << "castMs 0 counts as 1 ms";
  EXPECT_NEAR(look.alpha, 0.45, 1e-5);
  EXPECT_EQ(look.base, Palette::ELEM_FIRE);
  layer.handle("mob_cast_end", Dict::parse(R"({"mobId":"m1"})"));
  // 110 ms is half of the 220 ms flash; another 111 ms makes 221, just past its end, and the next
  // _process drops the cast. With none left the layer stops processing.
  clock.advance_msec(110);
  look = telegraph::look_of(cast(), now + 110);
  EXPECT_NEAR(look.alpha, 0.35, 1e-5);
  EXPECT_EQ(look.base, Palette::ELEM_FIRE.lightened(0.5f));
  clock.advance_msec(111);
  layer._process(0.016);
  EXPECT_TRUE(layer.casts().empty()) << "gone 220 ms after it landed";
  EXPECT_FALSE(layer.is_processing());

  start(R"({"mobId":"m2","castMs":1000,"element":"mud"})");
  clock.advance_msec(500);
  layer.handle("mob_cast_cancel", Dict::parse(R"({"mobId":"m2"})"));
  clock.advance_msec(75);
  now = double(clock.ticks_usec()) / 1000.0;
  look = telegraph::look_of(cast("m2"), now);
  // Progress goes on after the cancel: 500 + 75 ms of 1000 is 0.575, an alpha of 0.3225. The
  // factor 0.5 is the fade, 75 ms into 150, so 76 ms more ends it.
  EXPECT_NEAR(look.alpha, (0.15 + 0.3 * 0.575) * 0.5, 1e-4);
  EXPECT_EQ(look.base, Palette::HP_GREEN) << "an unknown element";
  clock.advance_msec(76);
  layer._process(0.016);
  EXPECT_TRUE(layer.casts().empty());
}

TEST_F(TelegraphTest, ALockTurnsTheShapeAndKeepsTheRest) {
  start(R"({"mobId":"m1","shape":"cone","origin":{"x":5,"y":6},"marks":[{"x":1,"y":1}],"castMs":800,"rank":"Boss",
            "name":"Sopro"})");
  // Of this message only the direction is taken over. Its castMs of 5 is there to show that the
  // start's 800 is not overwritten.
  layer.handle("mob_cast_lock", Dict::parse(R"({"mobId":"m1","dir_deg":45,"castMs":5})"));
  EXPECT_TRUE(cast().locked);
  EXPECT_EQ(cast().dir_deg, 45);
  EXPECT_EQ(cast().origin, Vector2(5, 6));
  EXPECT_EQ(cast().marks.size(), 1u);
  EXPECT_EQ(engine::get_int(cast().record, "castMs"), 800) << "the start's record stays";
  EXPECT_EQ(telegraph::look_of(cast(), 0).width, 3.0f);
  EXPECT_TRUE(telegraph::shows_name(cast())) << "ranks compare lowercased";
  layer.handle("mob_cast_lock", Dict::parse(R"({"mobId":"nobody"})"));
  EXPECT_EQ(layer.casts().count("nobody"), 0u) << "no cast, no lock";
}

// The rank or showName decides, not the name: the miniboss has none and still shows. These helpers
// read only the record, so a bare Cast is enough.
TEST_F(TelegraphTest, NamePlatesOnlyForStrongCastersOrWhenAsked) {
  struct Case {
    const char* json;
    bool shows;
  } cases[] = {
      {R"({"rank":"normal","name":"Mordida"})", false},
      {R"({"rank":"normal","showName":true,"skillName":"Mordida"})", true},
      {R"({"rank":"elite","name":"Uivo"})", true},
      {R"({"rank":"miniboss"})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    telegraph::Cast cast;
    cast.record = Dict::parse(c.json);
    EXPECT_EQ(telegraph::shows_name(cast), c.shows);
  }
  telegraph::Cast unnamed;
  unnamed.record = Dict::parse(R"({"skillName":"Grito"})");
  EXPECT_EQ(telegraph::name_of(unnamed), "Grito");
}

TEST_F(TelegraphTest, TheLayerDrawsUnderItsSiblingsAndNamesAboveTheWorld) {
  EXPECT_EQ(layer.get_z_index(), -1);
  ASSERT_NE(layer.get_material(), nullptr);
  EXPECT_EQ(layer.get_material()->shader_path(), telegraph::SHADER);
  auto* names = layer.get_node_or_null<engine::Node2D>("SkillNames");
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->get_z_index(), 80);
  // An absolute z keeps the names at 80 whatever the layer's own -1 is.
  EXPECT_FALSE(names->is_z_relative());
  // The ring has no size and its safe zone no radius, yet the layer must still record something to
  // draw.
  start(R"({"mobId":"m1","shape":"ring","safeZones":[{"x":0,"y":0}]})");
  EXPECT_TRUE(layer.is_processing());
  layer.queue_redraw();
  layer.update_draw_list();
  EXPECT_FALSE(layer.draw_list().commands().empty());
}

}  // namespace
}  // namespace client

#include "engine/render/viewport.h"
#include "support/offscreen_shot.h"

namespace client {
namespace {

// Every shape half way through its cast, a locked cone, a safe zone, a
// boss's name plate, and two monster plates (one grouped).
TEST_F(TelegraphTest, Screenshot) {
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;
  // The base size equals the shot's size, so a world position is also a pixel position in the
  // image.
  shot.viewport().set_base_size({640, 360});
  // The shipped fonts, for the name plates.
  if (const char* src = std::getenv("QUINTARRA_SOURCE_DIR")) ASSERT_TRUE(engine::vfs::init(src));
  engine::SceneTree tree;
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  auto owned = std::make_unique<TelegraphLayer>();
  auto* tl = world->add_child(std::move(owned));
  tl->handle("mob_cast_start", Dict::parse(R"({"mobId":"a","shape":"circle_self","origin":{"x":100,"y":100},
      "size":{"radius_tiles":3},"castMs":1000,"element":"fire","rank":"boss","name":"Chuva de Brasas"})"));
  tl->handle("mob_cast_start", Dict::parse(R"({"mobId":"b","shape":"cone","origin":{"x":300,"y":120},"dir_deg":30,
      "size":{"length_tiles":7,"angle_deg":70},"castMs":1000,"element":"ice"})"));
  tl->handle("mob_cast_lock", Dict::parse(R"({"mobId":"b"})"));
  tl->handle("mob_cast_start", Dict::parse(R"({"mobId":"c","shape":"line","origin":{"x":80,"y":260},"dir_deg":0,
      "size":{"length_tiles":12,"width_tiles":2},"castMs":1000,"element":"lightning"})"));
  tl->handle("mob_cast_start", Dict::parse(R"({"mobId":"d","shape":"ring","origin":{"x":500,"y":250},
      "size":{"inner_tiles":2,"outer_tiles":5},"castMs":1000,"element":"shadow","safeZones":[{"x":500,"y":250,"r":24}]})"));
  auto* plate = world->add_child<Nameplate>();
  plate->set_position({520, 90});
  plate->setup("Nv 7  Lobo Cinzento", engine::Color(1, 0.9f, 0.8f), engine::Color(0.22f, 0.75f, 0.32f));
  plate->set_state(0.6f, true, -40, 0.3f, 0);
  auto* grouped = world->add_child<Nameplate>();
  grouped->set_position({380, 60});
  grouped->setup("Nv 3  Aranha das Cavernas Profundas", engine::Color(1, 1, 1), engine::Color(0.9f, 0.3f, 0.2f));
  grouped->set_group(false, " x3", {0, 0});
  // All four casts last 1000 ms and began at the same tick, so this puts them at one half. It must
  // come before the step that draws them.
  clock.advance_msec(500);
  tree.step(1.0 / 60);
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/telegraphs.png"));
  // The circle's radius is 3 tiles, 48 px, so a point 40 px below its centre lies inside. Pixels
  // are packed as RGBA: the top byte is red and the shift by 8 gives blue.
  const uint32_t fire = img.get_pixel(100, 140);  // inside the fire circle
  EXPECT_GT(fire >> 24, (fire >> 8) & 0xff) << std::hex << fire;
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client
