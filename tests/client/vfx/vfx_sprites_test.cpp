/*
 * Loads sprite sheets described in JSON and checks how layers turn them into nodes. Sheet lookup,
 * frame lists and fade curves are tested as plain functions, while the status and sprite layers
 * are run through the effect dispatcher, so their types have to be registered first. The resulting
 * sprites are then found among the children of the effect layer, the caster or the ground node.
 * Cloud sprites also share a live count in the budget state, which is read and set directly.
 */
#include "client/vfx/vfx_sprites.h"

#include <gtest/gtest.h>

#include "client/vfx/vfx_stage.h"

#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;

// Most entries share one image and differ only in their settings. "broken" has no columns,
// "nofile" points to an image that is not staged, and "low" leaves out the frame height that a
// bottom anchor needs.
const char* SHEETS = R"({
  "ten": {"path": "t/ten.png", "cols": 4, "frames": 10},
  "seven": {"path": "t/seven.png", "cols": 7, "frames": 7},
  "seq": {"path": "t/ten.png", "cols": 4, "frames": 10, "ranges": {"start": [0, 2], "loop": [3, 5]}},
  "foot": {"path": "t/ten.png", "cols": 4, "frames": 10, "anchor": "base", "fh": 40, "base_x_off": 3},
  "low": {"path": "t/ten.png", "cols": 4, "frames": 10, "anchor": "bottom"},
  "cp_m4_3_Cycle": {"path": "t/ten.png", "cols": 4, "frames": 4},
  "broken": {"path": "t/ten.png", "cols": 0, "frames": 4},
  "nofile": {"path": "t/none.png", "cols": 1, "frames": 1}
})";

class VfxSprites : public VfxStage {
 protected:
  void SetUp() override {
    stage(SHEETS, {"t/ten.png", "t/seven.png"}, 64, 48);
    vfx_sprites::register_all();
  }
  // Looks at direct children only and keeps their order, so index 0 is the earliest one. Sprites
  // placed on the ground node are not found through the effect layer.
  std::vector<engine::Sprite2D*> sprites_in(engine::Node* n) {
    std::vector<engine::Sprite2D*> out;
    for (engine::Node* c : n->get_children())
      if (auto* s = dynamic_cast<engine::Sprite2D*>(c)) out.push_back(s);
    return out;
  }
};

TEST_F(VfxSprites, SheetsAndFaults) {
  auto ten = vfx_sprites::make_sprite("ten");
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->get_hframes(), 4);
  // 10 frames in 4 columns need 3 rows, the last one only partly filled.
  EXPECT_EQ(ten->get_vframes(), 3);
  for (const char* bad : {"broken", "nofile", "absent"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(vfx_sprites::make_sprite(bad), nullptr);
  }
  // Asked for a second time so that the count below can show that a repeated failure is logged
  // once.
  EXPECT_EQ(vfx_sprites::make_sprite("absent"), nullptr);
  const std::string log = logs.joined();
  size_t at = 0, count = 0;
  while ((at = log.find("\"absent\"", at)) != std::string::npos) ++count, ++at;
  EXPECT_EQ(count, 1u) << "one line per name";
  const auto* low = vfx_sprites::sheet("low");
  ASSERT_NE(low, nullptr);
  EXPECT_NE(logs.joined().find("\"low\""), std::string::npos) << "a bottom sheet without fh";
  // The missing height is logged but does not reject the sheet: it is still usable, with no
  // offset.
  EXPECT_EQ(vfx_sprites::fit(*low, 1).offset, Vector2(0, 0));
  const auto* foot = vfx_sprites::sheet("foot");
  // The base anchor lifts the sprite by half its frame height, 40 / 2 = 20, and takes the sideways
  // shift of 3 from the sheet.
  EXPECT_EQ(vfx_sprites::fit(*foot, 1).offset, Vector2(3, -20));
}

TEST_F(VfxSprites, PlayOnceAndFrameLists) {
  vfx_sprites::play_sprite_at(fx_layer, "seven", {50, 60});
  auto shown = sprites_in(fx_layer);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->get_global_position(), Vector2(50, 60));
  // Exactly 6/7 of the way through must already show frame 6, and a hair earlier still frame 5, so
  // rounding error must not hold the frame back at the boundary.
  EXPECT_EQ(vfx_sprites::frame_at(6.0 / 7.0, 7), 6);
  EXPECT_EQ(vfx_sprites::frame_at(6.0 / 7.0 - 1e-6, 7), 5);
  tree.step(0.45);
  EXPECT_EQ(sprites_in(fx_layer).size(), 1u);
  tree.step(0.1);
  EXPECT_TRUE(sprites_in(fx_layer).empty()) << "7 frames at 14 fps live 0.5 s";

  struct Row {
    const char* what;
    const char* sheet;
    Dict L;
    std::vector<int> frames;
  };
  // "loop*3" repeats that range three times after the start: 3 + 3 x 3 = 12 frames. An unknown
  // range falls back to the whole sheet, so a wrong name still shows something.
  const Row rows[] = {
      {"sequence", "seq", Dict{{"seq", Dict::array({"start", "loop*3"})}}, {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5}},
      {"unknown range: whole sheet", "seq", Dict{{"range", "nope"}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"nothing asked", "seven", Dict::object(), {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(vfx_sprites::frame_list(r.sheet, r.L), r.frames);
  }
}

TEST_F(VfxSprites, StatusIconsReplaceOrStack) {
  VfxContext c = ctx();
  VfxFx::run_layer(Dict{{"type", "status"}, {"sprite", "ten"}, {"dur", 2.0}}, c);
  VfxFx::run_layer(Dict{{"type", "status"}, {"sprite", "ten"}, {"dur", 2.0}}, c);
  VfxFx::run_layer(Dict{{"type", "status"}, {"sprite", "seven"}, {"dur", 2.0}}, c);
  tree.step(0.01);
  auto icons = sprites_in(caster);
  // Icons are told apart by a node name built from the sprite. The second "ten" replaces the
  // first, while "seven" is added beside it.
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->get_name(), "_vfx_status_ten");
  EXPECT_EQ(icons[1]->get_name(), "_vfx_status_seven");
  EXPECT_EQ(icons[0]->get_position(), Vector2(0, -18));
  struct Row {
    double t;
    double alpha;
  };
  // The peak is 0.9 over 2 s. At 0.125 s the icon is halfway in, 0.45. At 1.75 s the fade-out
  // allows (2 - 1.75) / 0.5 = 0.5, which is below the peak and is used as it stands; scaling would
  // give 0.45.
  for (const Row& r : {Row{0.125, 0.45}, Row{1.0, 0.9}, Row{1.75, 0.5}}) {  // the fade-out caps, it does not scale
    SCOPED_TRACE(r.t);
    EXPECT_NEAR(vfx_sprites::status_alpha(r.t, 2.0, 0.9), r.alpha, 1e-9);
  }
}

TEST_F(VfxSprites, SpriteLayerSteps) {
  VfxContext c = ctx();
  c.scale = 4;
  // The cloud cap: two alive, a third refused, a scattered layer stopping at the cap.
  VfxFx::run_layer(Dict{{"type", "sprite"}, {"sprite", "cp_m4_3_Cycle"}, {"scale", 3}}, c);
  VfxFx::run_layer(Dict{{"type", "sprite"}, {"sprite", "cp_m4_3_Cycle"}}, c);
  VfxFx::run_layer(Dict{{"type", "sprite"}, {"sprite", "cp_m4_3_Cycle"}}, c);
  auto clouds = sprites_in(fx_layer);
  ASSERT_EQ(clouds.size(), 2u);
  EXPECT_FLOAT_EQ(clouds[0]->get_scale().x, 3.0f) << "clamped to 3";
  EXPECT_LE(clouds[0]->get_modulate().a, 0.5f);
  tree.step(0.5);
  // Clouds that finish have to give their places back, or the cap would block all later ones.
  EXPECT_EQ(VfxBudget::state().cloud_live, 0);
  // One place is marked as taken by hand, so of the four scattered clouds only the first fits.
  VfxBudget::state().cloud_live = 1;
  VfxFx::run_layer(Dict{{"type", "sprite"}, {"sprite", "cp_m4_3_Cycle"}, {"scatter", Dict{{"n", 4}}}}, c);
  EXPECT_EQ(sprites_in(fx_layer).size(), 1u);
  // Lets that cloud finish, so it is not among the sprites looked up later.
  tree.step(0.5);

  // A base sheet: scale, k and off ignored, on the ground node at 0.
  VfxFx::run_layer(Dict{{"type", "sprite"}, {"sprite", "foot"}, {"scale", 5}, {"k", 3}, {"off", Dict::array({9, 9})}}, c);
  engine::Node2D* ground = VfxFx::ground_layer(fx_layer);
  auto feet = sprites_in(ground);
  ASSERT_EQ(feet.size(), 1u);
  EXPECT_FLOAT_EQ(feet[0]->get_scale().x, 2.0f);
  EXPECT_EQ(feet[0]->get_z_index(), 0);
  // The layer's offset of (9, 9) is absent from this position.
  EXPECT_EQ(feet[0]->get_global_position(), Vector2(300, 192));

  // Additive with a preset: the preset alone; a tint variable holding "" leaves white.
  engine::ShaderRegistry::shared().add("shaders/vfx/vfx_testglow", engine::ShaderRegistry::default_fragment_source());
  c.vars = Dict{{"tint_me", ""}};
  VfxFx::run_layer(
      Dict{{"type", "sprite"}, {"sprite", "ten"}, {"add", true}, {"shader", "testglow"}, {"tint", "$tint_me"}}, c);
  auto drawn = sprites_in(fx_layer);
  ASSERT_FALSE(drawn.empty());
  // The newest sprite is the last child.
  engine::Sprite2D* s = drawn.back();
  ASSERT_NE(s->get_material(), nullptr);
  EXPECT_EQ(s->get_material()->shader_path(), "shaders/vfx/vfx_testglow");
  // The layer asked for additive drawing, but the preset's shader takes over and the blend mode
  // stays normal.
  EXPECT_EQ(s->get_blend_mode(), engine::BlendMode::Mix);
  EXPECT_EQ(s->get_modulate(), engine::Color::white());
  // The registry is shared by the whole process, so the test shader is taken out again.
  engine::ShaderRegistry::shared().remove("shaders/vfx/vfx_testglow");

  // Loops fade in over 0.3 s and out over the last 0.5 s.
  for (auto [t, a] : {std::pair{0.15, 0.5}, std::pair{1.0, 1.0}, std::pair{2.75, 0.5}}) {
    SCOPED_TRACE(t);
    // With a length of 3 s: 0.15 / 0.3 = 0.5 on the way in, and (3 - 2.75) / 0.5 = 0.5 on the way
    // out.
    EXPECT_NEAR(vfx_sprites::loop_alpha(t, 3.0), a, 1e-9);
  }
}

}  // namespace
}  // namespace client::test
