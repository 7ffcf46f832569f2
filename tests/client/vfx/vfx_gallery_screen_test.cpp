// An effect gallery: each layer type frozen at a chosen moment of its
// timeline (or, for projectiles, caught mid-flight), in the real window on
// software GL at the world's usual zoom, held against reviewed references.
#include <gtest/gtest.h>

#include <iostream>

#include "client/vfx/layers/all_layers.h"
#include "client/vfx/layers/ground_layers.h"
#include "client/vfx/layers/shape_layers.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_proj_fx.h"
#include "client/vfx/vfx_programs.h"
#include "client/vfx/vfx_sprites.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/material.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "support/screen_test.h"
#include "support/screen_world.h"

namespace client {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;
using vfx_layers::QuadPlan;

constexpr Vector2 WORLD{480, 270};  // 960 x 540 at zoom 2

// Tests call open() first and skip themselves when it returns false. world and fx belong to the
// screen's tree, so they are valid only between open() and TearDown.
class VfxGallery : public ::testing::Test {
 protected:
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Node2D* world = nullptr;
  engine::Node2D* fx = nullptr;
  void TearDown() override {
    // The nodes go first, while the window that shows them still exists, and the file system goes
    // last. A skipped test also comes through here and may have no screen.
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
  }
  // False (test skipped) without a GL context.
  bool open(Color ground) {
    if (!engine::vfs::init()) return false;
    engine::texture_cache().clear();  // misses cached by tests run before, without files
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!engine::test::open_world_window(*screen, {960, 540}, &why)) return false;
    // The camera looks at the middle of WORLD, (240, 135), so the view runs from (0, 0) to (480,
    // 270) and the tests can use plain world coordinates from the top left corner.
    engine::test::StagedWorld staged = engine::test::stage_world(
        {.ground = ground, .camera = WORLD * 0.5f, .ground_rect = {{0, 0}, WORLD}, .ground_below = false, .fx_layer = true});
    fx = staged.fx;
    world = engine::test::show_world(*screen, staged);
    // The shader programs and the layer types have to be in place before a test freezes a quad or
    // spawns a layer.
    vfx_programs::ensure();
    vfx_layers::register_all();
    return true;
  }
  // Uses fixed points instead of actor nodes, and one palette for all effects, so a change in a
  // picture comes from the layer itself. Needs fx, and therefore open(). Caster and target should
  // differ, as dir is the normalised step between them.
  VfxContext ctx(Vector2 caster, Vector2 target) {
    VfxContext c;
    c.layer = fx;
    c.caster_pos = caster;
    c.target_pos = target;
    c.c = Dict{{"c1", "#ff7a2a"}, {"c2", "#ffe08a"}, {"c3", "#8a2a10"}, {"p", "ember"}};
    c.dir = (target - caster).normalized();
    return c;
  }
  // A quad of the plan at time t, placed at `at` (its own point unless mounted).
  void freeze(const QuadPlan& p, Vector2 at, double t, bool own_point) {
    // Builds the quad without starting any timeline, so the picture does not depend on how many
    // frames run before the shot.
    auto q = VfxFx::_quad(p.shader, p.size);
    auto m = q->get_material();
    for (const auto& [n, v] : p.start) m->set_uniform(n, v);
    const vfx_layers::QuadFrame f = p.frame(t);
    // Set after the start values, so where both name the same uniform the value for time t wins.
    for (const auto& [n, v] : f.uniforms) m->set_uniform(n, v);
    m->set_reads_screen(p.reads_screen);
    q->set_scale(f.size);
    q->set_rotation(p.rotation);
    auto* s = fx->add_child(std::move(q));
    // A mounted plan is placed at the caller's point and an unmounted one at its own. The frame's
    // shift and the mount shift are added in both cases.
    s->set_position((own_point ? p.pos : at) + f.shift + p.mount_shift);
    s->set_z_index(p.z);
  }
  void check(const char* name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, std::string("tests/client/vfx/references/") + name + ".png",
                                                &message))
        << message;
    // The assertion shows the message only on failure. Printing it here as well keeps any remark
    // about a passing comparison in the test output.
    if (!message.empty()) std::cout << message << "\n";
  }
};

TEST_F(VfxGallery, Shapes) {
  if (!open(Color::hex(0x2a3038ff))) GTEST_SKIP() << "no GL context";
  // u is a fraction of the plan's life, not a time in seconds: 0.5 freezes a quad halfway through
  // however long it lasts.
  struct Cell {
    Dict L;
    double u;
  };
  // The place in this list decides the place in the picture, so a new type belongs at the end.
  // Inserting one earlier moves the cells after it and takes the shock off its stripes.
  const Cell cells[] = {
      {Dict{{"type", "glow"}}, 0.5},
      {Dict{{"type", "ring"}}, 0.45},
      {Dict{{"type", "ring"}, {"at", "front"}, {"mode", "cone"}, {"d", 0}}, 0.5},
      {Dict{{"type", "arc"}}, 0.5},
      {Dict{{"type", "streak"}, {"len", 40}}, 0.4},
      {Dict{{"type", "beam"}, {"jag", 0.6}, {"seed", 3}}, 0.3},
      {Dict{{"type", "pillar"}}, 0.5},
      {Dict{{"type", "shock"}, {"r", 30}, {"strength", 0.06}}, 0.5},
      {Dict{{"type", "bolt2"}, {"height", 50}, {"width", 20}}, 0.2},
      {Dict{{"type", "cuts"}, {"r", 26}}, 0.5},
      {Dict{{"type", "smear"}, {"len", 60}, {"d", -40}, {"dist", 0}}, 0.25},
      {Dict{{"type", "rays"}, {"r", 40}}, 0.5},
      {Dict{{"type", "blade"}, {"r", 30}, {"d", -10}}, 0.3},
      {Dict{{"type", "thrustwave"}, {"n", 3}, {"angle_step", 14}, {"len", 50}, {"d", -25}, {"dist", 0}}, 0.3},
      {Dict{{"type", "claw"}, {"r", 26}}, 0.35},
      {Dict{{"type", "halo"}, {"w", 70}, {"h", 48}}, 0.4},
  };
  // Grey stripes under the shock so its distortion shows.
  for (int i = 0; i < 8; ++i) {
    auto* s = world->add_child<engine::ColorRect>("Stripe");
    // The stripes cover x 340 to 400 and y 66 to 122. The shock is entry 7, so it sits in column 3
    // of row 1, centred on (60 + 3 * 105, 30 + 66) = (375, 96).
    s->set_position({float(340 + i * 8), 66});
    s->set_size({4, 56});
    s->set_color(Color::hex(0x8a98a8ff));
    s->set_mouse_filter(engine::MouseFilter::Ignore);
  }
  int i = 0;
  for (const Cell& c : cells) {
    const Vector2 centre{60.0f + float(i % 4) * 105, 30.0f + float(i / 4) * 66};
    // The caster is put 25 px left of and 14 px below the centre, the target 30 px to its right,
    // which gives directional shapes a slightly rising line.
    VfxContext x = ctx(centre - Vector2{25, -14}, centre + Vector2{30, 0});
    x.scale = 0.7;
    // One layer can yield several quads. Each is frozen at the same fraction of its own life, so
    // they are drawn together even if their lives differ.
    for (const QuadPlan& p : shape_layers::plans(c.L, x)) {
      const std::string type = engine::get_str(c.L, "type");
      const bool own = !p.mounted;
      freeze(p, type == "pillar" ? centre + Vector2{0, 28} : centre, c.u * p.life, own);
    }
    ++i;
  }
  // The light column stands beside the halo.
  VfxContext x = ctx({410, 200}, {440, 236});
  // The empty position is ignored because the plan's own point is used, and 0.3 is passed on
  // directly as a time, not as a fraction of life.
  freeze(shape_layers::plans(Dict{{"type", "lightcol"}, {"h", 60}, {"w", 24}}, x).front(), {}, 0.3, true);
  screen->frames(2);
  check("vfx_gallery_shapes");
}

TEST_F(VfxGallery, Ground) {
  if (!open(Color::hex(0x3a4a30ff))) GTEST_SKIP() << "no GL context";
  // Unlike in the shapes test, t goes to freeze() unscaled, as a time on the plan's timeline.
  struct Cell {
    Dict L;
    double t;
  };
  const Cell cells[] = {
      {Dict{{"type", "ring"}, {"mode", "rune"}, {"r", 34}}, 0.5},
      {Dict{{"type", "ring"}, {"mode", "disc"}, {"r", 34}, {"variant", "b"}}, 0.5},
      {Dict{{"type", "sigil"}, {"r", 48}}, 0.6},
      {Dict{{"type", "marker"}, {"r", 48}}, 0.3},
      {Dict{{"type", "fissure"}, {"r", 48}}, 0.4},
  };
  int i = 0;
  for (const Cell& c : cells) {
    // Four cells fill the first row and the fifth wraps to (60, 180). The zone at (170, 180) and
    // the sanctuary at (300, 176) take up the free space beside it.
    const Vector2 centre{60.0f + float(i % 4) * 110, 60.0f + float(i / 4) * 120};
    VfxContext x = ctx(centre - Vector2{40, 0}, centre);
    freeze(ground_layers::plan(c.L, x), centre, c.t, false);
    ++i;
  }
  // A zone: its decal frozen, its particles running.
  const Vector2 zc{170, 180};
  VfxContext zx = ctx(zc - Vector2{40, 0}, zc);
  // Turning "ground" off keeps the zone on the effect layer. Its 30 s duration far outlasts the 40
  // frames below, so it cannot start to end before the shot.
  VfxFx::spawn(Dict{{"type", "zone"}, {"r", 36}, {"dur", 30.0}, {"ground", false}}, zx);
  // The sanctuary, a sheet with its own particles.
  VfxContext sx = ctx({260, 180}, {300, 176});
  VfxFx::spawn(Dict{{"type", "sanctuary"}, {"r", 50}, {"dur", 30.0}}, sx);
  screen->frames(40);
  check("vfx_gallery_ground");
}

TEST_F(VfxGallery, Projectiles) {
  if (!open(Color::hex(0x2e3440ff))) GTEST_SKIP() << "no GL context";
  // Set explicitly so that the picture does not depend on a quality level chosen earlier in the
  // same process.
  vfx_proj_fx::set_quality(2);
  const char* shapes[] = {"orb", "star", "arrow", "shard", "bolt", "disc", "orb_fx"};
  int row = 0;
  for (const char* shape : shapes) {
    // Each shot flies along its own line, 22 px below the one before. row runs on into the sheets
    // loop, so the twelfth and last line lies at 24 + 11 * 22 = 266, just inside the 270 px view.
    const float y = 24.0f + float(row) * 22;
    VfxContext c = ctx({20, y}, {300, y});
    // The target is 280 px away, and 36 + 20 = 56 frames pass before the picture. A higher speed
    // or a longer wait could let the shots land and vanish from it.
    VfxFx::run_layer(Dict{{"type", "projectile"}, {"shape", shape}, {"size", 7}, {"legacy_speed", true},
                          {"speed", 200}, {"muzzle", 0}},
                     c);
    ++row;
  }
  const Dict sheets[] = {
      Dict{{"shape", "sprite"}, {"sprite", "cp_fireball"}},
      Dict{{"shape", "sprite"}, {"sprite", "dw_magic_orb"}},
      Dict{{"shape", "arrow_tex"}, {"arrow", "ice"}},
      Dict{{"shape", "arrow_tex"}, {"arrow", "holy"}, {"legacy_tex", true}},
      Dict{{"shape", "arrow_tex"}, {"tex", "knife"}},
  };
  for (const Dict& s : sheets) {
    const float y = 24.0f + float(row) * 22;
    VfxContext c = ctx({20, y}, {300, y});
    // Works on a copy, because the table is const, and adds the settings all rows share.
    Dict L = s;
    L["type"] = "projectile";
    L["legacy_speed"] = true;
    L["speed"] = 200;
    L["muzzle"] = 0;
    VfxFx::run_layer(L, c);
    ++row;
  }
  VfxContext rain = ctx({360, 100}, {400, 120});
  VfxFx::run_layer(Dict{{"type", "rain"}, {"at", "ground"}, {"shape", "shard"}, {"size", 6}, {"dur", 0.3},
                        {"speed", 300}, {"n", 8}},
                   rain);
  VfxContext met = ctx({380, 200}, {430, 250});
  // With a duration of 2 s, the 56 frames up to the picture, about 0.93 s, leave the meteor near
  // the middle of its fall.
  VfxFx::run_layer(Dict{{"type", "meteor"}, {"at", "ground"}, {"dur", 2.0}}, met);
  screen->frames(36);  // 0.6 s: shots mid-flight
  // Stuck arrows on a post, held still.
  for (int k = 0; k < 3; ++k) {
    VfxContext st = ctx({330, 200}, {350.0f + float(k) * 14, 240});
    // Started after the first 36 frames, so these arrows are only 20 frames old in the picture,
    // and their life of 30 s keeps them in it. Both ends of the tilt range are 80, which leaves no
    // room for variation in the angle.
    VfxFx::run_layer(Dict{{"type", "stuck"}, {"kind", k == 0 ? "fire" : k == 1 ? "ice" : "wood"}, {"life", 30.0},
                          {"tilt", Dict::array({80, 80})}, {"scale", 1.5}},
                     st);
  }
  screen->frames(20);  // the meteor halfway down
  check("vfx_gallery_projectiles");
}

TEST_F(VfxGallery, ShockDistortsTheGround) {
  if (!open(Color::hex(0x202020ff))) GTEST_SKIP() << "no GL context";
  for (int y = 0; y < 270; y += 10)
    for (int x = 0; x < 480; x += 10)
      if ((x / 10 + y / 10) % 2 == 0) {
        // Every second square of a 10 px grid gets a light tile. The shock bends what is already
        // drawn behind it, and on a plain ground that would not be visible.
        auto* c = world->add_child<engine::ColorRect>("Check");
        c->set_position({float(x), float(y)});
        c->set_size({10, 10});
        c->set_color(Color::hex(0xd8d0b8ff));
        c->set_mouse_filter(engine::MouseFilter::Ignore);
      }
  VfxContext c = ctx({200, 135}, {240, 135});
  // The two moments become 0.3 * 0.4 = 0.12 and 0.6 * 0.4 = 0.24 on the plan's timeline. The
  // centres are 230 px apart, more than twice the radius of 90, so the two waves do not overlap.
  for (const auto& [u, at] : {std::pair{0.3, Vector2{120, 135}}, std::pair{0.6, Vector2{350, 135}}})
    freeze(shape_layers::plans(Dict{{"type", "shock"}, {"r", 90}, {"strength", 0.03}}, c).front(), at, u * 0.4, false);
  screen->frames(2);
  check("vfx_shock");
}

}  // namespace
}  // namespace client
