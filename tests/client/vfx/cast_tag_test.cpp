/*
 * Checks the label that floats over an actor while it casts, first as plain arithmetic and then as
 * a live node. The life tests feed millisecond times straight into CastTagLife, so no scene or
 * clock is involved; the layout and clamp tests are tables of inputs and expected positions. The
 * fixture tests build actors under one scene node, measure where the head top lies, and let
 * CastTag follow that point. There the fake clock and the scene tree have to advance together,
 * which is what frame() is for.
 */
#include "client/vfx/cast_tag.h"

#include <gtest/gtest.h>

#include "client/lpc/lpc_character.h"
#include "client/lpc/sprite_top.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "client/vfx/plate_unit.h"
#include "engine/core/clock.h"
#include "engine/core/services.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/control.h"

namespace client::test {
namespace {

namespace ct = cast_tag;
using engine::Vector2;

// With a bar time of 0 the tag shows for 1100 ms and stays alive 400 ms longer, the last living
// millisecond being 1500. The fade-in takes 90 ms, so 45 ms in gives 0.5, and the text climbs from
// 3 to -2.
TEST(CastTagLifeTest, WithoutBar) {
  auto l = ct::CastTagLife::begin(1000, 0);
  EXPECT_EQ(l.show_ms, 1100);
  EXPECT_TRUE(l.alive(1000 + 1500));
  EXPECT_FALSE(l.alive(1000 + 1501));
  EXPECT_FLOAT_EQ(l.alpha(1000 + 45), 0.5f);  // fading in
  EXPECT_FLOAT_EQ(l.alpha(1000 + 700), 1.0f);
  EXPECT_FLOAT_EQ(l.alpha(1000 + 950), 0.5f);  // last 300 ms of show_ms
  EXPECT_FLOAT_EQ(l.alpha(1000 + 1100), 0.0f);
  EXPECT_FLOAT_EQ(l.text_top(1000 + 200), -2);
  EXPECT_FLOAT_EQ(l.text_top(1000), 3);
}

// A bar adds 500 ms to the show time: 3000 becomes 3500, and with the 400 ms tail the tag lives
// through 3900. Half the bar time fills 17 of 34 pixels. Finishing early fills the bar at once and
// replaces the planned end.
TEST(CastTagLifeTest, BarFinishedEarly) {
  auto l = ct::CastTagLife::begin(10'000, 3000);
  EXPECT_EQ(l.show_ms, 3500);
  EXPECT_TRUE(l.alive(10'000 + 3900));
  EXPECT_FALSE(l.alive(10'000 + 3901));
  EXPECT_NEAR(l.progress(10'000 + 1500), 0.5, 1e-6);
  EXPECT_EQ(l.fill_px(10'000 + 1500), 17);
  l.finish(11'000);
  EXPECT_FLOAT_EQ(l.progress(11'000), 1.0f);
  EXPECT_EQ(l.fill_px(11'000), 34);
  // After finish() the life runs 600 ms from the finish, not from the planned end: 11000 + 600 =
  // 11600 is the last living millisecond.
  EXPECT_TRUE(l.alive(11'600));
  EXPECT_FALSE(l.alive(11'601));
  // 11450 is 1450 ms after the start, so 150 ms remain to the end at 1600; 150 / 300 of the fade
  // gives 0.5.
  EXPECT_FLOAT_EQ(l.alpha(11'450), 0.5f);  // end reference 1600 ms after start
  EXPECT_FLOAT_EQ(l.text_top(11'000), -10);
}

// Whichever of the two calls comes first settles the outcome and the later one changes nothing. A
// cancelled tag takes the cancel colour and lives 260 ms more, so a cancel at 1500 is half faded
// at 1630 and dead at 1761.
TEST(CastTagLifeTest, FirstOfFinishAndCancelCounts) {
  auto l = ct::CastTagLife::begin(1000, 2000);
  l.cancel(1500);
  l.finish(1600);
  EXPECT_FALSE(l.finished());
  EXPECT_EQ(l.text_color(ct::DEFAULT_COLOR), ct::CANCEL_COLOR);
  EXPECT_FLOAT_EQ(l.alpha(1630), 0.5f);
  EXPECT_TRUE(l.alive(1760));
  EXPECT_FALSE(l.alive(1761));
  auto f = ct::CastTagLife::begin(1000, 2000);
  f.finish(1500);
  f.cancel(1600);
  EXPECT_FALSE(f.cancelled());
  EXPECT_EQ(f.finish_ms, 1500);
  // The third argument backdates the start: begun at 5000 but counted from 4000, as for a cast
  // that was already under way.
  auto late = ct::CastTagLife::begin(5000, 2000, 4000);
  EXPECT_EQ(late.start_ms, 4000);
}

// The tag's centre keeps 56 px from either side, so on a 1280 px screen x stays within 56 to 1224.
// The top margin is 26 px times the vertical scale, hence 52 at scale 2. A point inside these
// limits comes back unchanged.
TEST(CastTagLifeTest, ScreenClamp) {
  struct Row {
    Vector2 in;
    float scale_y;
    Vector2 out;
  };
  const Row rows[] = {{{10, 300}, 1, {56, 300}}, {{1270, 300}, 1, {1224, 300}}, {{600, 5}, 1, {600, 26}},
                      {{600, 5}, 2, {600, 52}},  {{600, 400}, 1, {600, 400}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.in.x << "," << r.in.y);
    EXPECT_EQ(ct::clamp_to_screen(r.in, 1280, r.scale_y), r.out);
  }
}

// The icon and the name centred together; the name alone where it always
// stood; the icon's foot just under the baseline, whatever the bar.
TEST(CastTagLayoutTest, IconBeforeTheName) {
  struct Row {
    const char* what;
    float text_w, baseline;
    bool icon;
    float text_x;
    engine::Rect2 icon_at;
  };
  // With an icon the row is 16 + 3 + text wide and starts half of that left of centre: 61 gives
  // 80, so the icon sits at -40 and the text at -40 + 19 = -21. A 60 px name sums to 79, and -39.5
  // lands on -40 too. The icon's foot is 3 px below the baseline: -15 + 16 = 1 against -2.
  const Row rows[] = {
      {"name alone", 60, -2, false, -30, {}},
      {"odd width alone", 41, -2, false, -20.5f, {}},
      {"with icon", 61, -2, true, -21, {-40, -15, 16, 16}},
      {"with icon over a bar", 61, -10, true, -21, {-40, -23, 16, 16}},
      {"an odd sum lands on whole pixels", 60, -2, true, -21, {-40, -15, 16, 16}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const ct::TagLayout at = ct::layout(r.text_w, r.baseline, r.icon);
    EXPECT_FLOAT_EQ(at.text_x, r.text_x);
    EXPECT_EQ(at.icon, r.icon_at);
    if (r.icon) EXPECT_FLOAT_EQ(at.text_x - ct::ICON_GAP, at.icon.position.x + at.icon.size.x) << "a gap, no overlap";
  }
}

class CastTagTest : public ::testing::Test {
 protected:
  // Declaration order matters here: the override refers to the clock and the scene is made from
  // the tree, so each has to come after what it uses. Destruction in reverse order also drops the
  // override while its clock still exists.
  engine::SceneTree tree;
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride use{clock};
  engine::Node2D* scene = tree.root()->add_child<engine::Node2D>("Scene");
  // Moves the fake clock and the tree by the same amount, in milliseconds and seconds. Stepping
  // just one of them would let the tag's age and the frame time drift apart.
  void frame(int ms) {
    clock.advance_msec(ms);
    tree.step(ms / 1000.0);
  }
};

TEST_F(CastTagTest, HeadTopSources) {
  auto* bare = scene->add_child<engine::Node2D>("Bare");
  EXPECT_FLOAT_EQ(CastTag::_measure_head_top(bare), -64);
  auto* marked = scene->add_child<engine::Node2D>("Marked");
  marked->set_meta("_visual_top", -50.0);
  // The mark is multiplied by the size of the vertical scale without its sign: -50 x 1.5 = -75, so
  // a flipped actor still has its head upwards. The -16 limit applies before scaling, which is why
  // -4 ends at -24.
  marked->set_scale({2, -1.5f});
  EXPECT_FLOAT_EQ(CastTag::_measure_head_top(marked), -75);
  marked->set_meta("_visual_top", -4.0);  // never lower than -16
  EXPECT_FLOAT_EQ(CastTag::_measure_head_top(marked), -24);
  auto* with_ui = scene->add_child<engine::Node2D>("WithUi");
  auto* label = with_ui->add_child<engine::Control>("Plate");
  label->set_position({-20, -58});
  // The hidden control reaches higher, at -90, so the result of -58 shows that invisible controls
  // are left out.
  auto* hidden = with_ui->add_child<engine::Control>("Hidden");
  hidden->set_position({0, -90});
  hidden->set_visible(false);
  EXPECT_FLOAT_EQ(CastTag::_measure_head_top(with_ui), -58);
}

// A body sheet 64 px square whose drawn pixels start `head` px down.
std::shared_ptr<engine::Texture> body_sheet(int head) {
  engine::Image img(64, 64, 0);
  // Rows from head to 61 and columns 20 to 43 are filled and the rest stays clear, so the first
  // drawn row is exactly head.
  for (int y = head; y < 62; ++y)
    for (int x = 20; x < 44; ++x) img.set_pixel(x, y, 0xff0000ff);
  auto t = engine::Texture::create_from_image(std::move(img));
  t->set_identity("body" + std::to_string(head));
  return t;
}

// An actor's figure is measured by what it draws of its head, not by the
// plates hung above it; a mark wins over both; a figure drawing nothing yet
// leaves the plates; a bare node gets the picture-less top.
TEST_F(CastTagTest, HeadTopOfEachKindOfActor) {
  // Starts from an empty cache, so no measurement left by an earlier test can stand in for the
  // sheets drawn here.
  sprite_top::clear_cache();
  enum Figure { NONE, SHEET, STAND_IN, UNBUILT };
  struct Row {
    const char* what;
    Figure figure;
    int sheet_head;
    bool mark;
    float top;
  };
  const Row rows[] = {
      {"a short figure", SHEET, 30, false, -60 + 30},
      {"a tall figure", SHEET, 4, false, -60 + 4},
      {"a figure whose sheets are missing", STAND_IN, 0, false, -60 + LPCCharacter::FALLBACK_TOP},
      {"a figure not built yet", UNBUILT, 0, false, -90},
      {"a mark over a figure", SHEET, 4, true, -50},
      {"a mark alone", NONE, 0, true, -50},
      {"a plain node", NONE, 0, false, ct::NO_PICTURE_TOP},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto* actor = scene->add_child<engine::Node2D>("Actor");
    if (r.mark) actor->set_meta("_visual_top", -50.0);
    if (r.figure != NONE) {
      auto* plate = actor->add_child<engine::Control>("NamePlate");
      plate->set_position({-30, -90});
      auto* figure = actor->add_child<LPCCharacter>();
      figure->set_position({-32, -60});
      if (r.figure == STAND_IN) figure->set_fallback_figure(true);
      if (r.figure == SHEET) {
        auto* body = figure->add_child<engine::Sprite2D>("body");
        // Uncentred, the sheet's row 0 lies on the figure's origin at -60, so a head 30 rows down
        // gives -60 + 30 = -30.
        body->set_centered(false);
        body->set_texture(body_sheet(r.sheet_head));
      }
    }
    EXPECT_FLOAT_EQ(CastTag::_measure_head_top(actor), r.top);
    actor->free();
  }
}

TEST_F(CastTagTest, FollowsAndEndsWithItsActor) {
  auto* actor = scene->add_child<engine::Node2D>("Actor");
  actor->set_position({400, 300});
  actor->set_meta("_visual_top", -40.0);
  auto* tag = scene->add_child<CastTag>();
  // The reference reports whether the node still exists, so the test can ask after deletion
  // without touching the raw pointer.
  engine::Ref<engine::Node> watch(tag);
  tag->setup(actor, "Bola de Fogo", ct::DEFAULT_COLOR, 1000);
  // The tag sits 6 px above the head top: 300 - 40 - 6 = 254.
  EXPECT_EQ(tag->get_position(), Vector2(400, 254));
  EXPECT_EQ(tag->get_z_index(), 70);
  actor->set_position({500, 300});
  frame(16);
  EXPECT_EQ(tag->get_position(), Vector2(500, 254));
  actor->free();
  frame(16);
  frame(16);
  EXPECT_FALSE(watch.is_valid());
}

TEST_F(CastTagTest, FinishedTagGoesAfterItsGrace) {
  auto* actor = scene->add_child<engine::Node2D>("Actor");
  auto* tag = scene->add_child<CastTag>();
  engine::Ref<engine::Node> watch(tag);
  tag->setup(actor, "Cura", ct::DEFAULT_COLOR, 3000);
  frame(1000);
  tag->finish();
  tag->cancel();
  EXPECT_FALSE(tag->life().cancelled());
  // 590 ms after the finish is still inside the 600 ms grace and 610 ms is past it. The extra 1 ms
  // frame leaves one more tree step for the node to go.
  frame(590);
  EXPECT_TRUE(watch.is_valid());
  frame(20);
  frame(1);
  EXPECT_FALSE(watch.is_valid());
}

struct TwoPixelPlates : PlateUnit {
  float bp_world(const engine::Node*) const override { return 2.0f; }
};

// On the new mobile HUD the tag keeps clear of the actor's plate, by ten of
// the plate style's world pixels; elsewhere the plate mark is ignored.
TEST_F(CastTagTest, MobilePlateRaisesTheTag) {
  auto* actor = scene->add_child<engine::Node2D>("Actor");
  actor->set_position({300, 200});
  actor->set_meta("_visual_top", -40.0);
  actor->set_meta("plate_top_y", -50.0);
  UiModeFake mode;
  TwoPixelPlates plates;
  struct Row {
    bool mobile, new_hud, plate_unit;
    float y;
  };
  // Both mobile flags are needed before the plate counts; otherwise y is 200 - 40 - 6 = 154. With
  // no plate unit installed, one style pixel is taken as one world pixel.
  const Row rows[] = {{false, false, false, 154},
                      {true, false, false, 154},
                      {true, true, false, 140},   // 200 - 50 - 10 x 1
                      {true, true, true, 130}};   // 200 - 50 - 10 x 2
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.mobile << r.new_hud << r.plate_unit);
    mode.is_mobile = r.mobile;
    mode.new_mobile_hud = r.new_hud;
    engine::services::install<PlateUnit>(r.plate_unit ? &plates : nullptr);
    EXPECT_FLOAT_EQ(CastTag::place_for(actor, CastTag::_measure_head_top(actor)).y, r.y);
  }
  // The service holds a pointer to the local plates object, so it is cleared before that object
  // goes out of scope.
  engine::services::install<PlateUnit>(nullptr);
}

}  // namespace
}  // namespace client::test
