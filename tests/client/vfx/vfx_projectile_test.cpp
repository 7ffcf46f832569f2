/*
 * Flies projectiles through a staged scene and checks the rules that shape a flight: its duration,
 * its path, whether it follows the target, which picture it wears and how many sparks it may emit.
 * Timing, path and body choice are plain functions tested with tables. The rest fires real nodes,
 * steps the tree and looks at what is left. Spark quality and the count of active particles are
 * shared by all projectiles, so tests set or forget the quality and expect the count to return to
 * zero.
 */
#include "client/vfx/vfx_projectile.h"

#include <gtest/gtest.h>

#include "client/vfx/vfx_stage.h"

#include <cmath>

#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_proj_fx.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/os/fake_platform.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/ribbon_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
namespace vp = vfx_projectile;

// Both entries use the same image. The second one is what a layer gets when it names a sheet that
// does not exist.
const char* SHEETS = R"({
  "cp_fireball": {"path": "t/fireball.png", "cols": 4, "frames": 4, "fw": 32,
                  "ranges": {"start": [0, 1], "loop": [2, 3]}},
  "dw_magic_orb": {"path": "t/fireball.png", "cols": 4, "frames": 4}
})";

// Stages the sheets and pins the quality at 2, so spark counts do not depend on the machine. The
// quality is forgotten afterwards, because it outlives the fixture and would reach later tests.
class Projectiles : public VfxStage {
 protected:
  void SetUp() override {
    stage(SHEETS,
          {"t/fireball.png", "assets/vfx/tex/projectiles/fire_orb.png", "assets/vfx/tex/projectiles/normal.png",
           "assets/vfx/tex/arrows.png"},
          64, 32);
    vfx_proj_fx::set_quality(2);
  }
  void TearDown() override {
    vfx_proj_fx::forget_quality();
    VfxStage::TearDown();
  }
  // Hides the base fixture's version and adds three colours to the context it returns.
  VfxContext ctx() {
    VfxContext c = VfxStage::ctx();
    c.c = Dict{{"c1", "#ff0000"}, {"c2", "#00ff00"}, {"c3", "#000080"}};
    return c;
  }
  // Adds the projectile to the layer before setting it up. The layer owns it and it is freed on
  // arrival, so the returned pointer must not be used once the flight may have ended.
  VfxProjectile* fire(const Dict& L, Vector2 a, Vector2 b, const VfxContext& c) {
    auto* p = fx_layer->add_child<VfxProjectile>();
    p->setup(L, c, a, b, 0);
    return p;
  }
};

TEST(ProjectileTimes, FlightTimes) {
  struct Row {
    const char* what;
    Dict L;
    double dist, seconds;
  };
  // The plain rows fit a nominal 0.34 s, bent to keep the speed between 350 and 900 px/s. 100 px
  // in 0.34 s would be 294 px/s, so it takes 100 / 350 s; 450 px would be 1324 px/s, so it takes
  // 450 / 900 = 0.5 s. The result then stays within 0.25 and 0.7: 50 / 350 = 0.14 becomes 0.25 and
  // 800 / 900 = 0.89 becomes 0.7. For the sky row, 200 / 100 = 2 s is cut to 1.2.
  const Row rows[] = {
      {"short", Dict::object(), 50, 0.25},
      {"slow band", Dict::object(), 100, 100 / 350.0},
      {"nominal", Dict::object(), 200, 0.34},
      {"fast band", Dict::object(), 450, 0.5},
      {"long", Dict::object(), 800, 0.7},
      {"legacy 20 px", Dict{{"legacy_speed", true}}, 20, 0.1},
      {"rain drop", Dict{{"legacy_speed", true}, {"speed", 380}}, 160, 160 / 380.0},
      {"sky uses speed", Dict{{"from", "sky"}, {"speed", 100}}, 200, 1.2},
      {"tiny distance counts as 12 px", Dict{{"legacy_speed", true}, {"speed", 60}}, 1, 0.2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(vp::flight_time(r.dist, r.L), r.seconds, 1e-9);
  }
}

TEST(ProjectileTimes, QualityRule) {
  struct Row {
    int setting;
    bool phone;
    int cpus;
    int quality;
  };
  // A setting of 0 or more wins over the hardware, and 7 is brought down to 2: had it been
  // ignored, a phone with 2 cores would not get the top quality. With -1 the device decides: a
  // phone with 4 cores gets 0, one with 8 gets 1, and a desktop gets 2 even with 2 cores.
  for (const Row& r : {Row{1, false, 16, 1}, Row{-1, true, 4, 0}, Row{-1, true, 8, 1}, Row{-1, false, 2, 2},
                       Row{7, true, 2, 2}, Row{0, false, 16, 0}}) {
    SCOPED_TRACE(std::to_string(r.setting) + (r.phone ? " phone " : " desktop ") + std::to_string(r.cpus));
    EXPECT_EQ(vfx_proj_fx::choose_quality(r.setting, r.phone, r.cpus), r.quality);
  }
}

TEST(ProjectileTimes, ProjectSettingIsReadOnce) {
  engine::test::ScopedTempDir tmp;
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  engine::FakePlatform platform;
  platform.name = "android";
  platform.cpus = 4;
  engine::ScopedPlatformOverride use(platform);
  // Drops a quality that an earlier test may have left chosen, so the first read below really
  // makes the choice.
  vfx_proj_fx::forget_quality();
  EXPECT_EQ(vfx_proj_fx::quality(), 0) << "no setting: a small phone";
  // The same key under another section is a decoy with a different value. Reading 1 later shows
  // that the right section was used, and that the file beats the 0 this small phone would get by
  // itself.
  ASSERT_TRUE(tmp.put(vfx_proj_fx::SETTINGS_PATH, "[other]\nvfx_quality=0\n[quintarra]\nvfx_quality = 1\n"));
  EXPECT_EQ(vfx_proj_fx::quality(), 0) << "chosen once";
  vfx_proj_fx::forget_quality();
  EXPECT_EQ(vfx_proj_fx::quality(), 1);
  ASSERT_TRUE(tmp.put(vfx_proj_fx::SETTINGS_PATH, "[quintarra]\nvfx_quality=lots\n"));
  engine::LogCapture logs;
  // Reads the file again without going through the remembered quality. Text that is not a number
  // counts as no setting, -1, and is logged by key name.
  EXPECT_EQ(vfx_proj_fx::project_setting(), -1);
  EXPECT_NE(logs.joined().find("vfx_quality"), std::string::npos);
  // This test runs outside the fixture, so it has to clear the remembered quality and close the
  // file system itself.
  vfx_proj_fx::forget_quality();
  engine::vfs::deinit();
}

TEST_F(Projectiles, PathBendsAndWobblesOntoTheEnd) {
  const vp::Path bent = vp::make_path({0, 0}, {100, 0}, 10, 0, 0, 0);
  EXPECT_EQ(bent.control, Vector2(50, -20)) << "a rightward flight bends up for a positive side";
  // The curve passes halfway to its control point: with both ends at y 0 and the control at -20,
  // the middle is at 0.5 x -20 = -10.
  EXPECT_EQ(bent.at(0.5), Vector2(50, -10));
  const vp::Path arced = vp::make_path({0, 0}, {100, 0}, 0, 30, 0, 0);
  EXPECT_EQ(arced.at(0.5), Vector2(50, -15));
  const vp::Path wob = vp::make_path({0, 0}, {100, 0}, 0, 0, 6, 1.0f);
  float most = 0;
  // The wobble's phase is not fixed by the test, so the largest of 21 samples is taken. It has to
  // come close to the amplitude of 6 without passing it.
  for (int i = 0; i <= 20; ++i) most = std::max(most, std::abs(wob.at(i / 20.0).y));
  EXPECT_GT(most, 4.0f);
  EXPECT_LE(most, 6.0f);
  // The sideways swing has to be gone at the end, otherwise the projectile would miss its end
  // point.
  EXPECT_EQ(wob.at(1.0), Vector2(100, 0));

  // Flown: the wobbling orb lands exactly on its end point.
  auto* p = fire(Dict{{"wobble", 6}, {"home", false}}, {100, 200}, {300, 200}, ctx());
  // The node frees itself on arrival, which would leave the plain pointer dangling. This reference
  // becomes empty instead, and that ends the loop.
  auto ref = engine::Ref<VfxProjectile>(p);
  for (int i = 0; i < 33 && ref; ++i) tree.step(1 / 60.0);
  EXPECT_FALSE(ref) << "freed on arrival";
}

TEST_F(Projectiles, HomingFollowsTheTarget) {
  VfxContext c = ctx();
  EXPECT_FALSE(vp::homes(Dict{{"from", "sky"}}, c));
  EXPECT_FALSE(vp::homes(Dict{{"at", "ground"}}, c));
  EXPECT_FALSE(vp::homes(Dict{{"home", false}}, c));
  EXPECT_TRUE(vp::homes(Dict::object(), c));
  Vector2 landed;
  // Replaces the impact effect with one that only records where the projectile landed.
  VfxFx::register_type("glow", [&](const Dict&, const VfxContext& ic) { landed = *ic.impact_pos; });
  fire(Dict{{"impact", Dict::array({Dict{{"type", "glow"}}})}}, {100, 192}, {300, 192}, c);
  // 0.1 s is well inside the 0.34 s flight, so the target moves while the projectile is in the
  // air.
  tree.step(0.1);
  target->set_position({300, 240});
  for (int i = 0; i < 30; ++i) tree.step(1 / 60.0);
  // The landing point is 8 px above the target's position: 240 - 8 = 232, not the 192 it was fired
  // at.
  EXPECT_EQ(landed, Vector2(300, 232));
}

TEST_F(Projectiles, RibbonsAndBodies) {
  VfxContext c = ctx();
  EXPECT_FALSE(vp::has_ribbon(Dict{{"size", 4}}));
  EXPECT_FALSE(vp::has_ribbon(Dict{{"shape", "bolt"}, {"size", 8}}));
  EXPECT_TRUE(vp::has_ribbon(Dict::object()));
  auto* fx4 = fire(Dict{{"shape", "orb_fx"}, {"size", 4}}, {0, 0}, {200, 0}, c);
  EXPECT_EQ(fx4->ribbon(), nullptr) << "no ribbon, so no textured trail";

  auto* orb = fire(Dict::object(), {0, 0}, {200, 0}, c);
  ASSERT_NE(orb->ribbon(), nullptr);
  EXPECT_FLOAT_EQ(orb->ribbon()->get_width(), 5.4f);
  // 20 steps of 1/120 s make about 0.17 s: more positions than the ribbon keeps, yet only half of
  // the flight, so the orb is still there to be read.
  for (int i = 0; i < 20; ++i) tree.step(1 / 120.0);
  EXPECT_EQ(orb->ribbon()->get_point_count(), 14) << "the last 14 positions";

  struct Row {
    const char* what;
    Dict L;
    vp::Body body;
  };
  // The arrow kind comes from the context's variables unless the layer names its own. The holy row
  // therefore gets frame 5 of the strip, while the knife row's own "ice" gives frame 2.
  c.vars = Dict{{"arrow", "holy"}};
  const Row rows[] = {
      {"fireball flies the orb sheet", Dict{{"shape", "sprite"}, {"sprite", "cp_fireball"}}, {"fire_orb", 28, "cp_fireball"}},
      {"legacy flies the animated sheet", Dict{{"shape", "sprite"}, {"sprite", "cp_fireball"}, {"legacy_tex", true}},
       {"", 28, "cp_fireball"}},
      {"unknown sheet", Dict{{"shape", "sprite"}, {"sprite", "nope"}}, {"", 28, "dw_magic_orb"}},
      {"holy arrow: the normal sheet", Dict{{"shape", "arrow_tex"}}, {"normal", 40, "", "assets/vfx/tex/arrows.png", 5}},
      {"knife", Dict{{"shape", "arrow_tex"}, {"tex", "knife"}, {"arrow", "ice"}},
       {"knife", 28, "", "assets/vfx/tex/knives.png", 2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const vp::Body b = vp::body_of(r.L, c);
    EXPECT_EQ(b.sheet, r.body.sheet);
    EXPECT_FLOAT_EQ(b.size_px, r.body.size_px);
    EXPECT_EQ(b.sprite, r.body.sprite);
    EXPECT_EQ(b.strip, r.body.strip);
    EXPECT_EQ(b.frame, r.body.frame);
  }

  auto* ball = fire(Dict{{"shape", "sprite"}, {"sprite", "cp_fireball"}}, {0, 0}, {200, 0}, c);
  ASSERT_NE(ball->sheet_sprite(), nullptr);
  EXPECT_EQ(ball->style(), 1);
  EXPECT_NE(ball->halo(), nullptr);
  // Only 80% of the 32 px frame counts as visible, so the scale is 28 / 25.6, about 1.09.
  EXPECT_FLOAT_EQ(ball->sheet_sprite()->get_scale().x, 28 / (32 * 0.8f)) << "visible part 28 px";
  auto* legacy = fire(Dict{{"shape", "sprite"}, {"sprite", "cp_fireball"}, {"legacy_tex", true}}, {0, 0}, {200, 0}, c);
  EXPECT_EQ(legacy->sheet_sprite(), nullptr);
  ASSERT_NE(legacy->anim_sprite(), nullptr);
  auto* strip = fire(Dict{{"shape", "arrow_tex"}, {"legacy_tex", true}}, {0, 0}, {200, 0}, c);
  ASSERT_NE(strip->anim_sprite(), nullptr);
  EXPECT_EQ(strip->anim_sprite()->get_frame(), 5);
}

TEST_F(Projectiles, SparksByQualityAndCap) {
  VfxContext c = ctx();
  struct Row {
    int quality;
    int after_launch;  // trail + launch burst
  };
  // The count is read straight after launch, before any step: nothing at quality 0, 8 trail and 4
  // burst particles at 1, 12 and 6 at 2.
  for (const Row& r : {Row{0, 0}, Row{1, 8 + 4}, Row{2, 12 + 6}}) {
    SCOPED_TRACE(r.quality);
    vfx_proj_fx::set_quality(r.quality);
    auto* p = fire(Dict{{"shape", "sprite"}, {"sprite", "cp_fireball"}}, {0, 0}, {400, 0}, c);
    EXPECT_NE(p->halo(), nullptr) << "the halo and body stay at every quality";
    EXPECT_EQ(vfx_proj_fx::active(), r.after_launch);
    // 1.5 s covers the flight of about 0.44 s and the time its sparks need to run out. The next
    // row counts from zero, so nothing may be left over.
    for (int i = 0; i < 90; ++i) tree.step(1 / 60.0);
    EXPECT_EQ(vfx_proj_fx::active(), 0) << "everything released";
  }
  vfx_proj_fx::set_quality(1);
  EXPECT_EQ(vfx_proj_fx::burst_count(10), 5);
  vfx_proj_fx::set_quality(2);
  // Takes 245 of the 250 particles allowed, leaving room for only 5.
  auto hog = vfx_proj_fx::acquire(245);
  ASSERT_NE(hog, nullptr);
  EXPECT_EQ(vfx_proj_fx::trail(fx_layer, 0), nullptr) << "12 more would pass 250";
  // Reaching the cap exactly is allowed: 245 + 5 = 250.
  vfx_proj_fx::burst(fx_layer, {0, 0}, 0, 5);
  EXPECT_EQ(vfx_proj_fx::active(), 250);
  fx_layer->add_child(std::move(hog));
  // The emitter was just added, so it is the layer's last child. Releasing it gives back its 245
  // and leaves the 5 of the burst.
  vfx_proj_fx::release(static_cast<engine::ParticleEmitter2D*>(fx_layer->get_child(fx_layer->get_child_count() - 1)));
  EXPECT_EQ(vfx_proj_fx::active(), 5);
  EXPECT_EQ(vfx_proj_fx::style_of("holy_orb"), 8);
  EXPECT_EQ(vfx_proj_fx::style_of("spirit_lance"), 0);
}

}  // namespace
}  // namespace client::test
