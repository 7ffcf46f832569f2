// The resource nodes' rules, without a layer: which are near, labelled and
// clicked, their art cells, texts, reactions and label sizes.
#include "client/world/actors/gather_nodes_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Vector2;
namespace g = gather;

// Builds a node through node_of, the layer's own way in, so a key left out of the JSON takes the
// default set there. The text must parse, because value() is taken unchecked.
g::Node node(const char* json) { return g::node_of(engine::parse_json(json).value()); }

TEST(GatherModel, EmptinessTimeLeftAndPips) {
  EXPECT_TRUE(g::is_empty(node(R"({"charges":0})")));
  EXPECT_FALSE(g::is_empty(node(R"({"charges":0,"infinite":true})")));
  EXPECT_FALSE(g::is_empty(node(R"({})"))) << "one charge by default";
  // The second argument is in seconds while respawnInMs is in milliseconds: 10000 ms with 4 s gone
  // leaves 6 s. At 12 s the difference would be -2, which is held at 0.
  EXPECT_DOUBLE_EQ(g::time_left(node(R"({"respawnInMs":10000})"), 4), 6);
  EXPECT_DOUBLE_EQ(g::time_left(node(R"({"respawnInMs":10000})"), 12), 0);
  EXPECT_DOUBLE_EQ(g::time_left(node(R"({})"), 0), 0);
  struct Case {
    const char* json;
    // The spacing shrinks when there are many pips: 9 for a row of 3 or 8, 6 for a row of 10. It
    // is 0 when there is no row to draw.
    float pitch;
    // One flag per pip, filled from the left, so 4 charges of 10 give four true and six false. An
    // infinite node, or one without maxCharges, has no pips.
    std::vector<bool> full;
  } cases[] = {
      {R"({"maxCharges":10,"charges":4})", 6, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
      {R"({"maxCharges":8,"charges":8})", 9, {1, 1, 1, 1, 1, 1, 1, 1}},
      {R"({"maxCharges":3})", 9, {0, 0, 0}},
      {R"({"maxCharges":3,"charges":0,"infinite":true})", 0, {}},
      {R"({"charges":2})", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto p = g::pips(node(c.json));
    EXPECT_EQ(p.pitch, c.pitch);
    EXPECT_EQ(p.full, c.full);
  }
}

TEST(GatherModel, NearHoverAndLabels) {
  // The nodes and the positions are parallel lists, and the result is an index into both, with -1
  // for none. Node b is spent and stands nearer to the player than a, so picking by distance alone
  // would give 1.
  const std::vector<g::Node> nodes = {node(R"({"id":"a"})"), node(R"({"id":"b","charges":0})")};
  const std::vector<Vector2> pos = {{48, 0}, {10, 0}};
  EXPECT_EQ(g::nearest_in_range(pos, nodes, {0, 0}, 48), -1) << "exactly 48 px is not strictly below";
  EXPECT_EQ(g::nearest_in_range(pos, nodes, {1, 0}, 48), 0) << "the empty one is never offered";
  // The pointer is 29 px below node b, which still counts; the next line shows that 30 px does
  // not.
  EXPECT_EQ(g::hovered(pos, {10, 29}), 1) << "an empty node can still be hovered";
  EXPECT_EQ(g::hovered(pos, {10, 30}), -1);
  std::vector<Vector2> six;
  // The six stand 20 px apart, from 0 to 100 px, so they are all inside the 120 px limit and just
  // the cap of five can drop one.
  for (int i = 0; i < 6; ++i) six.push_back({float(20 * i), 0});
  EXPECT_EQ(g::label_set(six, {0, 0}), (std::vector<int>{0, 1, 2, 3, 4})) << "the farthest of six gets none";
  EXPECT_EQ(g::label_set({{120, 0}, {121, 0}}, {0, 0}), (std::vector<int>{0})) << "120 px is inclusive";
}

TEST(GatherModel, ClicksAndTexts) {
  // The second argument is the distance to the player. A click at exactly 48 px is accepted,
  // whereas nearest_in_range wants strictly less than 48, so the two differ at the edge.
  EXPECT_EQ(g::click(node(R"({"name":"Iron Vein"})"), 49).message, "Chegue mais perto de Iron Vein (a até 48 px).");
  EXPECT_EQ(g::click(node(R"({"name":"fish"})"), 49).message, "Chegue mais perto de Ponto de pesca (a até 48 px).")
      << "a raw id is shown by its Portuguese name";
  EXPECT_EQ(g::click(node(R"({"charges":0})"), 48).message, "Esgotado.");
  // An empty message means that nothing stands against the gather.
  EXPECT_EQ(g::click(node(R"({})"), 48).message, "");
  struct Case {
    const char* json;
    // The kind picks the tool and the workshop named, with a general wording for a kind such as
    // gem. needTool turns the text into an order to equip and adds the tier. Tier 1 gives no
    // warning without a tool, and a missing hasTool reads as having one.
    const char* warning;
  } cases[] = {
      {R"({"kind":"ore","tier":3,"hasTool":false})", "Sem picareta: faça na Forja"},
      {R"({"kind":"fish","tier":2,"hasTool":false,"needTool":true})", "Equipe uma vara de pesca (tier 2): faça na Marcenaria"},
      {R"({"kind":"gem","tier":2,"hasTool":false,"needTool":true})", "Equipe a ferramenta (tier 2): faça na Forja"},
      {R"({"kind":"gem","tier":2,"hasTool":false})", "Sem ferramenta: faça na Forja"},
      {R"({"kind":"ore","tier":1,"hasTool":false})", ""},
      {R"({"kind":"ore","tier":5})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(g::tool_warning(node(c.json)), c.warning);
  }
  EXPECT_EQ(g::detail_line(node(R"({"kind":"tree","tier":4,"level":12})")), "T4  nv 12  machado");
}

TEST(GatherModel, ArtCellsByState) {
  struct Case {
    const char* why;
    const char* json;
    double t_left;
    // For trees the first number follows the species and the second the state. A stump goes from
    // row 0 to row 1 as its time runs down, and a sprout from row 2 to row 3. A time of 0 means
    // unknown, so that stump keeps the fresh row.
    std::array<int, 2> cell;
  } trees[] = {
      {"fresh stump", R"({"kind":"tree","species":"pine","state":"stump"})", 100, {3, 0}},
      {"old stump", R"({"kind":"tree","species":"pine","state":"stump"})", 60, {3, 1}},
      {"stump, no time", R"({"kind":"tree","state":"stump"})", 0, {0, 0}},
      {"sprout near growing", R"({"kind":"tree","species":"dead_wood","state":"sprout"})", 10, {6, 3}},
      {"sprout", R"({"kind":"tree","species":"dead_wood","state":"sprout"})", 20, {6, 2}},
  };
  for (const auto& c : trees) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(g::tree_cell(node(c.json), c.t_left), c.cell);
  }
  // The last argument picks one of three shapes: 7 leaves 1 and 5 leaves 2 when divided by three.
  // Each shape has two rows, full then spent, so shape 1 full is row 2 and shape 2 spent is row 5.
  EXPECT_EQ(g::ore_cell(node(R"({"tier":4})"), 0, 7), (std::array<int, 2>{3, 2})) << "shape 1, full";
  EXPECT_EQ(g::ore_cell(node(R"({"tier":40,"charges":0})"), 0, 5), (std::array<int, 2>{10, 5})) << "shape 2, spent";
  // With 20 s left a spent vein already shows the full row 0, while the case above, with a time of
  // 0, stays spent.
  EXPECT_EQ(g::ore_cell(node(R"({"species":"obsidian","charges":0})"), 20, 0), (std::array<int, 2>{13, 0})) << "back soon";
  EXPECT_EQ(g::herb_cells(node(R"({"tier":2,"state":"sprout"})"), 0), (std::vector<std::array<int, 2>>{{1, 1}}));
  // A spent herb that is 10 s from returning gets the same cell as one in the sprout state.
  EXPECT_EQ(g::herb_cells(node(R"({"tier":2,"charges":0})"), 10), (std::vector<std::array<int, 2>>{{1, 1}}));
  // Some herbs need two cells, and the comparison holds their order too.
  EXPECT_EQ(g::herb_cells(node(R"({"species":"game","charges":0})"), 0), (std::vector<std::array<int, 2>>{{0, 4}, {0, 2}}));
  // Six steps of 170 ms plus the offset 1 make 7, and the expected column 3 is 7 modulo 4. A spent
  // spot moves from row 8 to row 9.
  EXPECT_EQ(g::fish_cell(node(R"({"species":"ice_fish"})"), 0, 1, 170 * 6), (std::array<int, 2>{3, 8}));
  EXPECT_EQ(g::fish_cell(node(R"({"species":"ice_fish","charges":0})"), 0, 0, 0), (std::array<int, 2>{0, 9})) << "calm";
}

TEST(GatherModel, ReactionsShakeAndTint) {
  // Past 0.4 s a reaction is over and the result is empty, so callers have to test it before
  // reading it.
  EXPECT_FALSE(g::reaction_look("hit", "ore", 0.41));
  const auto miss = g::reaction_look("miss", "tree", 0.1);
  ASSERT_TRUE(miss);
  // The shake fades in a straight line over 0.4 s: at 0.1 s a share of 0.75 is left. The swing is
  // 3 px wide and its angle is 6 radians after 0.1 s. The tint below fades by the same share.
  EXPECT_NEAR(miss->shift.x, std::sin(6.0) * 3 * 0.75, 1e-5);
  EXPECT_EQ(miss->shift.y, 0);
  EXPECT_NEAR(miss->tint.g, 1 - 0.35 * 0.75, 1e-5);
  const auto ore = g::reaction_look("hit", "ore", 0.2);
  // A struck ore moves up, which is negative y, and keeps a white tint, so its colours do not
  // change.
  EXPECT_NEAR(ore->shift.y, -1, 1e-5);
  EXPECT_EQ(ore->tint, engine::Color(1, 1, 1));
}

TEST(GatherModel, LabelSizesKeepTheirPlaceBesideTheWorldsText) {
  struct Case {
    const char* what;
    bool touch;
    // canvas_scale is the zoom and bp_world the number of world pixels to one base point, with 0
    // meaning not known.
    float canvas_scale, bp_world;
    // On touch the base sizes 17 and 14 are multiplied by bp_world, or divided by the zoom when
    // bp_world is 0, and then rounded: 17 × 1.5 = 25.5 gives 26, and 17 / 2 = 8.5 gives 9. A zoom
    // of 0 is held at 0.1, hence 170 and 140.
    std::array<int, 2> sizes;
  } cases[] = {
      {"desktop: world pixels", false, 3, 0, {12, 10}},
      {"desktop ignores the touch layout", false, 3, 1, {12, 10}},
      {"touch, zoom 2", true, 2, 0, {9, 7}},
      {"touch, a zoom of nothing", true, 0, 0, {170, 140}},
      {"phone: one pixel a base point", true, 1, 1, {17, 14}},
      {"phone at zoom 2, as by the canvas", true, 2, 0.5f, {9, 7}},
      {"tablet: three pixels a base point", true, 2, 1.5f, {26, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g::font_sizes(c.touch, c.canvas_scale, c.bp_world), c.sizes);
  }
}

}  // namespace
}  // namespace client
