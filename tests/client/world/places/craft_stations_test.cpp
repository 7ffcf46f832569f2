// The crafting workbenches outdoors and on interior floors, the guild halls
// with their posts and paving, and the shipped shop floor's workbench.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/world/places/open_guild_hall.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/ui/label.h"
#include "tests/client/world/places/craft_stations_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using test::CraftStationsTest;
using test::sprite_at;
namespace cs = craft_stations;

TEST_F(CraftStationsTest, WorkbenchesHallsPostsAndPavingArePlaced) {
  // The capture has to start before enter(), as the warning is logged while the file is read. The
  // one incomplete entry is quebrada; sem_imagem is complete and is dropped later for its picture.
  engine::LogCapture log;
  stations = enter();
  EXPECT_TRUE(log.contains("[CraftStations] 1 entradas incompletas ignoradas em data/world/services.json")) << log.joined();
  ASSERT_EQ(stations->stations().size(), 2u) << "a workbench without its image goes, record included";
  const auto& forge = stations->stations()[0];
  // The use point is the centre of cell 11, 12. The top point is the middle of the two-tile width,
  // 10 + 1, and 6 px above the sprite's upper edge.
  EXPECT_EQ(forge.use, Vector2(11 * 32 + 16, 12 * 32 + 16));
  EXPECT_EQ(forge.top, Vector2(11 * 32, 10 * 32 - 6));
  engine::Node* bench = held("capital_forja");
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ(bench->get_meta("sort_bias"), engine::Dict(forge.bias));
  EXPECT_NE(bench->get_node_or_null("Body"), nullptr);
  EXPECT_NE(held("guilda"), nullptr);
  EXPECT_EQ(held("aberta"), nullptr) << "an open hall has no building";
  // Posts and paving come with both halls; being open takes away just the building.
  for (const char* post : {"guilda_post", "aberta_post"}) {
    SCOPED_TRACE(post);
    auto* p = dynamic_cast<engine::Node2D*>(held(post));
    ASSERT_NE(p, nullptr);
    auto* body = p->get_node_or_null<engine::StaticBody2D>("Body");
    ASSERT_NE(body, nullptr);
  }
  EXPECT_EQ(dynamic_cast<engine::Node2D*>(held("guilda_post"))->get_position().x, 59 * 32);
  auto* paving = stations->get_node_or_null<engine::Node2D>("guilda_floor");
  ASSERT_NE(paving, nullptr);
  EXPECT_EQ(paving->get_z_index(), cs::FLOOR_Z);
  EXPECT_TRUE(paving->is_in_group(places::EXTERIOR_GROUP));
  EXPECT_NE(stations->get_node_or_null("aberta_floor"), nullptr);
  EXPECT_EQ(tree.get_nodes_in_group(OpenGuildHall::LIGHT_GROUP).size(), 1u) << "the open hall's glow";
}

TEST_F(CraftStationsTest, InsideOnlyTheFloorsWorkbenchesCount) {
  stations = enter();
  // Interiors are laid out from their own origin, so the tile positions in the file are offsets
  // from it.
  const Vector2 o = cs::INTERIOR_ORIGIN;
  host->interior_entered.emit("casa_loja", "loja_1", "i1");
  step();
  ASSERT_EQ(stations->interior_stations().size(), 2u);
  EXPECT_EQ(stations->interior_stations()[1].holder.get(), nullptr) << "no sprite: it still works from its use point";
  auto* stove = host->interiors->get_node_or_null<engine::Node2D>("balcao");
  ASSERT_NE(stove, nullptr);
  // The piece stands at its left edge and bottom: x 2 * 32 = 64, y (2 + 2) * 32. The sign below is
  // placed by the middle of its cell's lower edge, hence 5.5 and 3.
  EXPECT_EQ(stove->get_position(), o + Vector2(64, 4 * 32));
  auto* sign = host->interiors->get_node_or_null<engine::Node2D>("Sign_balcao");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->get_position(), o + Vector2(5.5f * 32, 3 * 32));
  auto* rug = host->interiors->get_node_or_null<engine::Node2D>("tapete");
  ASSERT_NE(rug, nullptr);
  EXPECT_EQ(rug->get_z_index(), cs::INTERIOR_FLOOR_Z);
  // The strips run in step at 160 ms a frame.
  clock.advance_msec(160 * 5);
  step();
  EXPECT_EQ(sprite_at(stove, 0)->get_frame(), 1);

  at(o + Vector2(9 * 32 + 16, 4 * 32 + 16));
  ASSERT_NE(stations->in_reach(), nullptr);
  EXPECT_EQ(stations->in_reach()->def.name, "Tear");
  EXPECT_EQ(stations->prompt_label()->get_text(), "[F] Tear");
  EXPECT_EQ(actions.calls.back(), "Usar Tear");
  // No exit has been signalled and loja_1 is still the entered floor, so it is the hero's position
  // that picks the outdoor set.
  at(Vector2(11 * 32 + 16, 12 * 32 + 16));
  EXPECT_EQ(stations->in_reach()->def.name, "Forja") << "outside, the outdoor set";

  // The next floor frees this one's pieces first; a floor with props but no
  // workbench gets neither.
  host->interior_entered.emit("casa_loja", "loja_2", "i1");
  step();
  EXPECT_EQ(host->interiors->get_node_or_null("balcao"), nullptr);
  ASSERT_EQ(stations->interior_stations().size(), 1u);
  host->interior_entered.emit("casa", "porao", "i2");
  step();
  EXPECT_TRUE(stations->interior_stations().empty());
  EXPECT_EQ(host->interiors->get_node_or_null("caixa"), nullptr);
  // Entering and leaving within one step must leave nothing behind: the exit has to win over an
  // entry that was just made.
  host->interior_entered.emit("casa_loja", "loja_1", "i1");
  host->interior_exited.emit("casa_loja");
  step();
  EXPECT_TRUE(stations->interior_stations().empty());
  EXPECT_EQ(host->interiors->get_child_count(), 0);
}

// The shipped data: the capital shop's floor has its anvil and props, and
// the anvil's use cell is floor the hero can stand on.
class ShippedShopStations : public test::VillagePlacesTest {
 protected:
  // The base comes first; init() then points the file system at the source tree, from the
  // environment or else the working directory, so the reads below find the shipped files and not
  // those the fixture wrote.
  void SetUp() override {
    VillagePlacesTest::SetUp();
    const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
    ASSERT_TRUE(engine::vfs::init(src ? src : "."));
  }
};

TEST_F(ShippedShopStations, TheShopFloorHasItsWorkbenchAndProps) {
  auto* stations = host->add_child<CraftStations>();
  step();
  host->interior_entered.emit("loja_capital", "loja_capital", "");
  step();
  ASSERT_EQ(stations->interior_stations().size(), 1u);
  const auto& anvil = stations->interior_stations()[0];
  EXPECT_EQ(anvil.def.name, "Bigorna");
  EXPECT_EQ(anvil.interior, "loja_capital");
  EXPECT_NE(anvil.holder.get(), nullptr) << "its image ships";
  EXPECT_NE(host->interiors->get_node_or_null("loja_capital_banco"), nullptr);
  EXPECT_NE(host->interiors->get_node_or_null("loja_capital_tapete"), nullptr);
  const auto text = engine::vfs::read("data/world/interiors/loja_capital.json");
  ASSERT_TRUE(text);
  const auto floor = engine::parse_json(*text);
  ASSERT_TRUE(floor);
  const engine::Dict& walk = engine::array_ref(*floor, "walk");
  // The use point is a cell's centre, so the division gives a half, such as 3.5, and the cast to
  // size_t cuts it down to the cell's index. Each string in walk is one row and each character one
  // column. The row is checked against the size before it is used.
  const Vector2 cell = (anvil.use - cs::INTERIOR_ORIGIN) / 32.0f;
  ASSERT_LT(size_t(cell.y), walk.size());
  EXPECT_EQ(walk[size_t(cell.y)].get<std::string>()[size_t(cell.x)], '1') << "the use cell is walkable";
  // Walkable is not enough: standing there must also bring the workbench within reach and show its
  // prompt.
  at(anvil.use);
  ASSERT_NE(stations->in_reach(), nullptr);
  EXPECT_EQ(stations->prompt_label()->get_text(), "[F] Bigorna");
}

}  // namespace
}  // namespace client
