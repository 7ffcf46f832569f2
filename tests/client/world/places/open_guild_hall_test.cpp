// Open guild halls: their flat and standing pieces, props and torches,
// placed for a host that stands for the world loader.
#include <gtest/gtest.h>

#include <memory>

#include "client/world/places/open_guild_hall.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/render/sprite_2d.h"
#include "tests/client/world/places/village_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using test::sprite_at;
using test::VillagePlacesTest;

TEST_F(VillagePlacesTest, AnOpenGuildHallStandsItsPiecesAndLightsItsTorches) {
  put_png("assets/tilesets/generated/guild/floor.png", engine::Image(16, 16, 0x555555ff));
  put_png("assets/tilesets/generated/guild/wall.png", engine::Image(32, 48, 0x777777ff));
  put_png("assets/tilesets/generated/services/props.png", engine::Image(64, 64, 0xaa8844ff));
  auto made = std::make_unique<OpenGuildHall>();
  // Host and data are set while the hall is still outside the tree, so both are in place when it
  // builds its pieces.
  made->host = host;
  made->data = engine::parse_json(R"({
    "parts":[{"tex":"guild/floor.png","x":2,"y":3,"h":1,"layer":"floor"},
             {"tex":"guild/wall.png","x":4,"y":3,"h":3,"layer":"wall"},
             {"tex":"guild/missing.png","x":4,"y":3,"h":3},
             {"tex":"../../etc/passwd","x":0,"y":0,"h":1}],
    "props":[{"id":"big_torch_left","atlas":"props","src":[0,0,16,32],"x":6,"y":3,"h":2},
             {"id":"bench","atlas":"props","src":[16,0,16,16],"x":7,"y":3,"h":1,"layer":"floor"}],
    "glows":[[8,4]]})").value();
  auto* hall = host->add_child(std::move(made));
  step();
  EXPECT_TRUE(hall->is_in_group(places::EXTERIOR_GROUP));
  // Flat pieces and glows are the hall's own; standing ones go to the host.
  ASSERT_EQ(host->held.size(), 2u);
  // The wall covers rows 3 to 5, so its foot is at row 6: y = 6 * 32 - 14 = 178. The 14 px lift is
  // balanced by the +7 in the offset below, which counts 16 px tiles where the position counts 32
  // px ones.
  EXPECT_EQ(host->held[0]->get_position(), Vector2(4 * 32, 6 * 32 - 14));
  EXPECT_EQ(sprite_at(host->held[0], 0)->get_offset(), Vector2(0, -3 * 16 + 7));
  EXPECT_FALSE(host->held[0]->is_in_group(OpenGuildHall::LIGHT_GROUP));
  EXPECT_TRUE(host->held[1]->is_in_group(OpenGuildHall::LIGHT_GROUP));
  // The id given in the data, big_torch_left, becomes og_torch on the node.
  EXPECT_EQ(host->held[1]->get_meta("prop_id"), engine::Dict("og_torch"));
  auto* floor = sprite_at(hall, 0);
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->get_position(), Vector2(64, 96));
  EXPECT_EQ(floor->get_z_index(), OpenGuildHall::FLOOR_Z);
  // The group is searched across the tree because the two lights have different parents: the torch
  // is held by the host and the glow belongs to the hall.
  auto lights = tree.get_nodes_in_group(OpenGuildHall::LIGHT_GROUP);
  ASSERT_EQ(lights.size(), 2u);
  int glows = 0;
  for (auto* n : lights) glows += n->get_meta("prop_id") == engine::Dict("og_glow");
  EXPECT_EQ(glows, 1);
}

TEST_F(VillagePlacesTest, AnEmptyHallStillHidesWithTheOutdoors) {
  // Neither host nor data is set on this hall, so joining the group must not depend on having
  // pieces to place.
  auto* hall = host->add_child<OpenGuildHall>();
  step();
  EXPECT_TRUE(hall->is_in_group(places::EXTERIOR_GROUP));
  EXPECT_EQ(hall->get_child_count(), 0);
}

}  // namespace
}  // namespace client
