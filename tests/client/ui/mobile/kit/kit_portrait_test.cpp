// The portrait as a control.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/lpc/portrait_util.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
using T = UITokens;

// Adds the race and class files of the character registry to the data folder, which the base
// fixture doesn't do.
class PortraitTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    std::vector<std::string> files;
    for (const auto& e : LPCRegistry::RACES) files.emplace_back(e.file);
    for (const auto& e : LPCRegistry::CLASSES) files.emplace_back(e.file);
    // A failed copy ends SetUp with a fatal failure, and gtest then doesn't run the test body.
    for (const std::string& f : files) ASSERT_TRUE(data.put(f, source_bytes(f))) << f;
    // Comes after the copies, so that the registry reads the files just put there.
    LPCRegistry::reload();
  }
  void TearDown() override {
    LPCRegistry::reload();
    KitTest::TearDown();
  }
  MPortrait* portrait(int size) {
    auto* p = root->add_child<MPortrait>();
    p->set_portrait_size(size);
    return p;
  }
};

// The clip is the size less a 3 pixel frame on both sides: 32 gives 26 and 64 gives 58. Sizes 30
// and 32 lift the figure by 3, 64 doubles it, and 30 hides the mark even though it has text.
TEST_F(PortraitTest, SizesScaleShiftMarkAndSilhouette) {
  struct Case {
    int size;
    float clip;
    float scale;
    Vector2 shift;
    bool mark;
  };
  for (const Case& c : {Case{32, 26, 1, {0, -3}, true}, Case{30, 24, 1, {0, -3}, false}, Case{48, 42, 1, {}, true},
                        Case{64, 58, 2, {}, true}}) {
    SCOPED_TRACE(c.size);
    auto* p = portrait(c.size);
    p->set_mark_text("G");
    EXPECT_TRUE(p->silhouette_shown());
    p->set_character(Dict{{"race", "Orc"}, {"class", "Mage"}, {"sex", "female"}});
    EXPECT_FALSE(p->silhouette_shown());
    ASSERT_NE(p->clip(), nullptr);
    EXPECT_EQ(p->clip()->get_position(), Vector2(3, 3));
    EXPECT_EQ(p->clip()->get_size(), Vector2(c.clip, c.clip));
    ASSERT_NE(p->figure(), nullptr);
    EXPECT_FLOAT_EQ(p->figure()->get_scale().x, c.scale);
    EXPECT_EQ(p->figure()->get_position(), PortraitUtil::placement({c.clip, c.clip}, c.scale, c.shift));
    EXPECT_EQ(p->mark_shown(), c.mark);
  }
}

TEST_F(PortraitTest, ResizeRebuildsAndBadRecordsFallBack) {
  auto* p = portrait(48);
  // An empty record still gives a figure; it differs from no record, which leaves the silhouette.
  p->set_character(Dict::object());
  LPCCharacter* first = p->figure();
  p->set_portrait_size(64);
  // Compares the addresses alone; the old figure isn't read after the resize.
  EXPECT_NE(p->figure(), first);
  EXPECT_FLOAT_EQ(p->figure()->get_scale().x, 2);
  // Lets the removal of the old figure finish before the children are counted.
  frames(1);
  int figures = 0;
  for (engine::Node* c : p->clip()->get_children())
    if (dynamic_cast<LPCCharacter*>(c)) ++figures;
  EXPECT_EQ(figures, 1);

  auto* odd = portrait(48);
  // An unknown race, a class of the wrong type and broken JSON together still give a figure, with
  // one log line for the JSON.
  odd->set_character(Dict{{"race", "Dragão"}, {"class", 7}, {"appearance", "{not json"}});
  EXPECT_NE(odd->figure(), nullptr);
  EXPECT_EQ(log.count("MPortrait: aparência ilegível"), 1u);
  odd->set_character(Dict{{"appearance", "{\"hair_style\": \"bob\"}"}});
  // With "_cust" present the broken "appearance" isn't complained about, so the log count stays at
  // 1.
  odd->set_character(Dict{{"_cust", Dict{{"hair_style", "bob"}}}, {"appearance", "{not json"}});
  EXPECT_EQ(log.count("MPortrait: aparência ilegível"), 1u);
  auto* before = portrait(48);
  EXPECT_TRUE(before->silhouette_shown());
  before->set_portrait_size(64);
  EXPECT_EQ(before->figure(), nullptr);  // no character: only resized
  before->set_role(MPortrait::Role::BOSS);
  EXPECT_EQ(before->role(), MPortrait::Role::BOSS);
}

}  // namespace
}  // namespace client::test
