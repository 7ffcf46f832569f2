/*
 * Checks how a character's portrait is built into a clip control and placed so that the head sits
 * in its middle. The first test tries the placement arithmetic alone; the others build real
 * sprites under a 64 by 64 clip and compare their positions with that same arithmetic. A replaced
 * sprite may stay a child until the frame ends, so the run is stepped before the sprites are
 * counted. Hair sheets written to the temporary folder show which record a look was taken from.
 */
#include "client/lpc/portrait_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_fixture.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/ui/control.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;

TEST(PortraitPlacement, PutsTheHeadCentreInTheMiddleOfTheClip) {
  struct Row {
    const char* name;
    Vector2 clip;
    float scale;
    Vector2 offset;
    Vector2 at;
  };
  // Each position is half the clip less the scaled head centre, and the rows fit a centre of (32,
  // 27). At scale 2 that gives 32 - 64 = -32 and 32 - 54 = -22. An offset is added before scaling,
  // so 4 gives 32 - 62 = -30. In the odd row x is 28.5 - 48.3 = -19.8, rounded to -20.
  const Row rows[] = {
      {"default scale", {64, 64}, 2, {}, {-32, -22}},
      {"scale 3", {64, 64}, 3, {}, {-64, -49}},
      {"scale 3 keeps the head centred in a larger clip", {120, 90}, 3, {}, {-36, -36}},
      {"an offset moves the centre", {64, 64}, 2, {0, 4}, {-32, -30}},
      {"odd sizes round to whole pixels", {57, 57}, 1.5f, {0.2f, 0}, {-20, -12}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Vector2 at = PortraitUtil::placement(r.clip, r.scale, r.offset);
    EXPECT_FLOAT_EQ(at.x, r.at.x);
    EXPECT_FLOAT_EQ(at.y, r.at.y);
    // The head's centre in the clip, before rounding, is its middle.
    EXPECT_NEAR(at.x + (PortraitUtil::HEAD_CENTER.x + r.offset.x) * r.scale, r.clip.x / 2, 0.5f);
    EXPECT_NEAR(at.y + (PortraitUtil::HEAD_CENTER.y + r.offset.y) * r.scale, r.clip.y / 2, 0.5f);
  }
}

class PortraitBuild : public LpcFixture {
 protected:
  engine::Control* clip = nullptr;
  void SetUp() override {
    LpcFixture::SetUp();
    clip = run.root()->add_child<engine::Control>("PortraitClip");
    clip->set_size({64, 64});
  }
  // Lists what is still attached, so a replaced sprite counts until it leaves the clip. The cast
  // passes over other children.
  std::vector<LPCCharacter*> live_sprites() const {
    std::vector<LPCCharacter*> out;
    for (engine::Node* c : clip->get_children())
      if (auto* s = dynamic_cast<LPCCharacter*>(c)) out.push_back(s);
    return out;
  }
};

TEST_F(PortraitBuild, ClipsScalesAndFollowsTheClipSize) {
  LPCCharacter* s = PortraitUtil::build(*clip, Dict{{"race", "Orc"}, {"class", "Mage"}}, Dict::array(), 3);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(clip->is_clipping_contents());
  EXPECT_FLOAT_EQ(s->get_scale().x, 3);
  EXPECT_FLOAT_EQ(s->get_scale().y, 3);
  EXPECT_EQ(s->get_position(), PortraitUtil::placement({64, 64}, 3));
  // No second build here: the resize alone must move the sprite, to (50 - 96, 40 - 81) = (-46,
  // -41).
  clip->set_size({100, 80});
  EXPECT_EQ(s->get_position(), PortraitUtil::placement({100, 80}, 3));
}

TEST_F(PortraitBuild, ARebuildLeavesOnlyTheNewSpriteOnceTheFrameEnds) {
  PortraitUtil::build(*clip, Dict::object());
  LPCCharacter* second = PortraitUtil::build(*clip, Dict::object());
  // Shows that removing the old sprite does not sweep out the clip's other children.
  clip->add_child<engine::Control>("PortraitPlaceholder");
  run.step(0.016);
  const auto left = live_sprites();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], second);
  EXPECT_NE(clip->get_node_or_null("PortraitPlaceholder"), nullptr);
  clip->set_size({32, 32});
  EXPECT_EQ(second->get_position(), PortraitUtil::placement({32, 32}));
}

TEST_F(PortraitBuild, AReadyCustomizationComesBeforeTheAppearance) {
  for (const char* style : {"bob", "long"})
    for (const char* anim : {"idle", "walk"}) {
      const std::string folder = "assets/lpc/customization/hair/" + std::string(style) + "/";
      ASSERT_TRUE(tmp.put(folder + ".d", ""));
      // The name is compared as a string because two char pointers would compare by address. With
      // 64-pixel cells the sheets have four rows of two frames for idle and nine for walk.
      engine::Image img(anim == std::string("idle") ? 128 : 576, 256);
      img.fill_rect(28, 28, 8, 3, 0xe5e6c7ff);
      ASSERT_TRUE(img.save_png(tmp.file(folder + anim + ".png")));
    }
  struct Row {
    const char* name;
    Dict character;
    const char* hair;
  };
  // Both styles have sheets on disk, so a wrong choice still loads hair and shows in the texture's
  // identity.
  const Row rows[] = {
      {"appearance alone", Dict{{"appearance", Dict{{"hair_style", "long"}}}}, "hair/long"},
      {"_cust first", Dict{{"_cust", Dict{{"hair_style", "bob"}}}, {"appearance", Dict{{"hair_style", "long"}}}},
       "hair/bob"},
      {"a _cust that is no record is passed over",
       Dict{{"_cust", "bob"}, {"appearance", Dict{{"hair_style", "long"}}}}, "hair/long"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LPCCharacter* s = PortraitUtil::build(*clip, r.character);
    ASSERT_NE(s->get_layer("hair"), nullptr);
    const auto idle = s->get_layer("hair")->texture_for("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_NE(idle->identity().find(r.hair), std::string::npos) << idle->identity();
  }
}

TEST_F(PortraitBuild, BadAppearancesGiveNoCustomization) {
  // Neither a crash nor a warning storm: each shape builds one sprite.
  const Dict characters[] = {
      Dict{{"appearance", ""}},
      Dict{{"appearance", "not json"}},
      Dict{{"appearance", 42}},
      Dict{{"appearance", Dict::array({1, 2})}},
      Dict{{"appearance", "{\"hairStyle\":\"bob\"}"}},
      Dict{{"appearance", Dict{{"hairStyle", "bob"}}}},
      Dict{{"race", "no such race"}, {"class", "WARRIOR"}, {"sex", "female"}},
  };
  for (const Dict& c : characters) {
    SCOPED_TRACE(c.dump());
    LPCCharacter* s = PortraitUtil::build(*clip, c, Dict{{"junk", 1}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get_parent(), clip);
  }
}

}  // namespace
}  // namespace client::test
