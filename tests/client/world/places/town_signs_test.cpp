// The villages' signs placed from their data file in a mounted data folder,
// with a host that stands for the world loader: the model's rules, the
// nearest name, touch sizes and the service prompt.
#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/places/city_services.h"
#include "client/world/ground/place_host.h"
#include "client/world/places/town_signs.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/os/fake_platform.h"
#include "engine/render/sprite_2d.h"
#include "engine/ui/label.h"
#include "tests/client/world/places/village_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using test::FakeHost;
using test::sprite_at;
using test::VillagePlacesTest;

// ---- town signs

TEST(TownSignsModel, PlacesAndLabelDropsByKindAndDevice) {
  // Tile (10, 4) has its centre at (336, 144). A wall sign moves by dy to (336, 136), while a
  // ground sign uses y = 4 * 32 + 30 = 158 and ignores the same dy of -8.
  struct Case {
    const char* why;
    bool ground, touch;
    Vector2 pos;
    float label_top;  // below the sign's point
  } cases[] = {
      {"wall, desktop", false, false, {10 * 32 + 16, 4 * 32 + 16 - 8}, 29},
      {"wall, touch", false, true, {10 * 32 + 16, 4 * 32 + 16 - 8}, 38},
      {"ground, desktop", true, false, {10 * 32 + 16, 4 * 32 + 30}, 6},
      {"ground, touch", true, true, {10 * 32 + 16, 4 * 32 + 30}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    town_signs::SignRecord r{c.ground, "forja", "Forja", 10, 4, -8};
    EXPECT_EQ(town_signs::position(r), c.pos);
    const float sc = town_signs::scale(c.touch);
    const Vector2 label = town_signs::label_position(c.pos, town_signs::label_drop(r, sc));
    EXPECT_EQ(label, c.pos + Vector2(-100, c.label_top));
  }
  // The two inputs are the touch scale, 2, and the desktop one, 1.5; ground signs are drawn 0.5
  // smaller in both cases.
  EXPECT_EQ(town_signs::ground_scale(2.0f), 1.5f);
  EXPECT_EQ(town_signs::ground_scale(1.5f), 1.0f);
  EXPECT_EQ(town_signs::label_font_size(2.0f), 14);
  EXPECT_EQ(town_signs::label_font_size(1.5f), 12);
}

TEST(TownSignsModel, NearestIsStrictlyInRangeAndTheFirstOnATie) {
  const std::vector<Vector2> signs = {{0, 0}, {480, 0}};
  // The midpoint is 240 px from both signs and the limit is strict, so it finds neither; the tie
  // needs the closer pair in the second check, 100 px each way.
  EXPECT_EQ(town_signs::nearest(signs, {240, 0}), -1) << "both exactly 240 px away";
  EXPECT_EQ(town_signs::nearest({{0, 0}, {200, 0}}, {100, 0}), 0) << "a tie goes to the first in file order";
  EXPECT_EQ(town_signs::nearest(signs, {0, 240}), -1) << "exactly 240 px is out of range";
  EXPECT_EQ(town_signs::nearest(signs, {0, 239}), 0);
  EXPECT_EQ(town_signs::nearest(signs, {470, 10}), 1);
  EXPECT_EQ(town_signs::nearest({}, {0, 0}), -1);
}

TEST(TownSignsModel, RecordsWithoutTheirFieldsOrWithAPathForAKindAreSkipped) {
  // Records 1 and 2 pass, and the second shows that a ground sign needs no dy. The other five
  // break one rule each: no dy, a path as kind, no kind, a tile with one number, no name.
  const auto doc = engine::Dict::parse(R"({"signs":[
    {"kind":"forja","tile":[1,2],"dy":-4,"name":"Forja"},
    {"type":"ground","kind":"poste","tile":[3,4],"name":"Praça"},
    {"kind":"forja","tile":[1,2],"name":"sem dy"},
    {"kind":"../../x","tile":[1,2],"dy":0,"name":"caminho"},
    {"tile":[1,2],"dy":0,"name":"sem kind"},
    {"kind":"forja","tile":[1],"dy":0,"name":"tile curto"},
    {"kind":"forja","tile":[1,2],"dy":0}
  ]})");
  int skipped = 0;
  const auto recs = town_signs::parse(doc, &skipped);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(skipped, 5);
  EXPECT_FALSE(recs[0].ground);
  EXPECT_EQ(recs[0].dy, -4);
  EXPECT_TRUE(recs[1].ground);
  EXPECT_EQ(recs[1].name, "Praça");
}

TEST(TownSignsModel, TheIconIsBlendedCentredTwelvePixelsDown) {
  // The odd width makes the centring round down: (21 - 4) / 2 = 8.5 becomes 8, so the icon covers
  // x 8 to 11 and y 12 to 15, and the checks sit on and just outside those edges.
  engine::Image plank(21, 30, 0x884422ff);
  engine::Image icon(4, 4, 0xff000080);  // half-transparent red
  const engine::Image wall = town_signs::compose_wall(plank, icon);
  EXPECT_EQ(wall.get_pixel(7, 12), 0x884422ffu) << "left of the icon, (21 - 4) / 2 = 8";
  // Red is the top byte. Half of 0xff over the plank's 0x88 gives about 0xc4, above the 0xc0
  // bound, while an unblended plank would stay at 0x88.
  const uint32_t p = wall.get_pixel(8, 12);
  EXPECT_GT(p >> 24, 0xc0u) << "red blended in";
  EXPECT_EQ(wall.get_pixel(8, 11), 0x884422ffu) << "above the icon";
  EXPECT_EQ(wall.get_pixel(11, 15), p);
  EXPECT_EQ(wall.get_pixel(12, 15), 0x884422ffu);
}

class TownSignsTest : public VillagePlacesTest {
 protected:
  void SetUp() override {
    VillagePlacesTest::SetUp();
    put("data/world/signs.json", R"({"signs":[
      {"kind":"forja","tile":[10,10],"dy":-8,"name":"Forja"},
      {"kind":"sem_icone","tile":[40,10],"dy":0,"name":"Perdida"},
      {"type":"ground","kind":"poste","tile":[20,10],"name":"Praça"}
    ]})");
    put_png("assets/tilesets/generated/signs/plank.png", engine::Image(20, 16, 0x885522ff));
    put_png("assets/tilesets/generated/signs/forja.png", engine::Image(8, 8, 0xffffffff));
    put_png("assets/tilesets/generated/signs/ground/poste.png", engine::Image(10, 24, 0x444444ff));
  }
  // Called after the files and the touch flag are set, since the signs depend on both when they
  // are placed.
  TownSigns* enter() {
    auto* s = host->add_child<TownSigns>();
    step();
    return s;
  }
};

TEST_F(TownSignsTest, SignsArePlacedAndTheNearestNameFollowsTheHero) {
  TownSigns* signs = enter();
  ASSERT_EQ(signs->entries().size(), 2u) << "the sign without its icon is dropped";
  EXPECT_EQ(signs->entries()[0].name, "Forja");
  EXPECT_EQ(signs->entries()[1].name, "Praça");
  EXPECT_TRUE(signs->is_in_group(places::EXTERIOR_GROUP));
  // The ground sign stands in the sorted objects, on its foot point.
  ASSERT_EQ(host->held.size(), 1u);
  EXPECT_TRUE(host->held[0]->is_in_group("town_sign_ground"));
  EXPECT_EQ(host->held[0]->get_position(), Vector2(20 * 32 + 16, 10 * 32 + 30));
  auto* ground = sprite_at(host->held[0], 0);
  // Half the 10 px width and the full 24 px height, so the middle of the picture's bottom edge
  // rests on the sign's point.
  EXPECT_EQ(ground->get_offset(), Vector2(-5, -24));
  EXPECT_EQ(ground->get_scale(), Vector2(1, 1));

  engine::Label* label = signs->name_label();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->is_visible());
  const Vector2 wall{10 * 32 + 16, 10 * 32 + 16 - 8};
  at(wall + Vector2(0, 239));
  EXPECT_TRUE(label->is_visible());
  EXPECT_EQ(label->get_text(), "Forja");
  EXPECT_EQ(label->get_position(), wall + Vector2(-100, 29));
  // At (336, 568) the ground sign is about 387 px away, so no other name takes over and the label
  // must hide.
  at(wall + Vector2(0, 240));
  EXPECT_FALSE(label->is_visible());
  at(Vector2(20 * 32 + 16, 10 * 32 + 40));
  EXPECT_EQ(label->get_text(), "Praça");
  EXPECT_EQ(label->get_position(), Vector2(20 * 32 + 16 - 100, 10 * 32 + 30 + 6));
}

TEST_F(TownSignsTest, ATouchDeviceDrawsWallSignsLarger) {
  platform.touch = true;
  TownSigns* signs = enter();
  // label_position adds 2 px more, which makes the 38 px of the touch wall case in the model test.
  EXPECT_EQ(signs->entries()[0].drop, 36);
  auto* wall = sprite_at(signs, 0);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->get_scale(), Vector2(2, 2));
  EXPECT_EQ(sprite_at(host->held[0], 0)->get_scale(), Vector2(1.5f, 1.5f));
}

TEST_F(TownSignsTest, AServicePromptHoldsTheLabelBackButItStillMoves) {
  // A mailbox right by the forge sign: its prompt shows while the hero is there.
  put("data/world/services.json", R"({"villages":{"capital":[
    {"id":"mail","role":"correio","x":9,"y":12,"w":2,"h":2,"npc":{"tile":[10,14]}}]}})");
  host->add_child<CityServices>();
  TownSigns* signs = enter();
  // The hero stands on the mailbox's npc tile, 136 px below the forge sign. Another 100 px makes
  // 236, still under 240, so the label's return depends on the prompt alone.
  at(Vector2(10 * 32 + 16, 14 * 32 + 16));
  EXPECT_FALSE(signs->name_label()->is_visible());
  EXPECT_EQ(signs->name_label()->get_text(), "Forja");
  at(Vector2(10 * 32 + 16, 14 * 32 + 16 + 100));  // out of the mailbox's reach, still near the sign
  EXPECT_TRUE(signs->name_label()->is_visible());
}

TEST_F(TownSignsTest, WithoutTheFileOrThePlankNothingBreaks) {
  // An empty file cannot be decoded as a picture, so the wall sign has no plank; ground signs are
  // drawn from their own picture and stay.
  put("assets/tilesets/generated/signs/plank.png", "");
  TownSigns* signs = enter();
  ASSERT_EQ(signs->entries().size(), 1u) << "only the ground sign";
  put("data/world/signs.json", "{broken");
  auto* other = host->add_child<TownSigns>();
  step();
  EXPECT_TRUE(other->entries().empty());
  EXPECT_EQ(other->name_label(), nullptr);
  // Moves the hero once more while the second node has a null label and no entries, which must get
  // through its update all the same.
  at({0, 0});
}

}  // namespace
}  // namespace client
