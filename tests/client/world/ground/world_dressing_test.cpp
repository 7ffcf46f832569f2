// The placed world's rules as tables: objects, decor, props, gates and
// animations.
#include <gtest/gtest.h>

#include "client/world/ground/world_dressing.h"
#include "client/world/ground/world_loader.h"
#include "tests/client/world/ground/world_fixture.h"

namespace client {
namespace {

using world::ObjectRecord;

ObjectRecord obj(std::string id, int x, int y, int w, int h, std::string village = "",
                 std::optional<world::Block> block = std::nullopt, bool flip = false) {
  ObjectRecord o;
  o.id = std::move(id);
  o.x = x;
  o.y = y;
  o.src = {0, 0, float(w), float(h)};
  o.village = std::move(village);
  o.block = block;
  o.flip = flip;
  return o;
}

TEST(WorldDressing, ReservesAreFiledUnderEveryChunkTheyOverlap) {
  // The reserve adds 2 tiles left, right and above and 5 below: 6 + 4 = 10 wide and 5 + 7 = 12
  // high, starting at (10 - 2, 20 - 2).
  EXPECT_EQ(world::reserve_of(10, 20, 6, 5), engine::Rect2i(8, 18, 10, 12));
  // A chunk is 64 tiles wide. From x = 60 a width of 4 ends with tile 63 and stays in one chunk; a
  // width of 5 takes in tile 64 and needs two. A rect without width lies in none, though it has a
  // position.
  struct Case {
    engine::Rect2i r;
    size_t chunks;
  } cases[] = {{{8, 18, 10, 12}, 1}, {{60, 10, 4, 4}, 1}, {{60, 10, 5, 4}, 2}, {{62, 62, 4, 4}, 4}, {{0, 0, 0, 3}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r.position.x * 1000 + c.r.size.x);
    EXPECT_EQ(world::chunks_of(c.r).size(), c.chunks);
  }
  EXPECT_FALSE(world::overlaps({0, 0, 2, 2}, {2, 0, 2, 2})) << "a shared edge is no overlap";
  EXPECT_TRUE(world::overlaps({0, 0, 3, 2}, {2, 0, 2, 2}));
}

TEST(WorldDressing, ObjectRulesAsATable) {
  // A landmark at (10, 20), 6 × 5: reserve (8, 18, 10, 12) in chunk (0, 0);
  // one at (62, 0) reaches into chunk (1, 0).
  std::vector<world::CollectedObject> in = {
      {obj("wild.temple_ruin", 10, 20, 6, 5, "wild"), 0},
      {obj("wild.witch_hut", 62, 0, 2, 2, "wild"), 0},
      {obj("wild.swamp_house", 70, 30, 2, 2, "wild"), 0},  // reserve (68, 28, 6, 9): chunk (1, 0) only
      {obj("wild.torch_post", 100, 100, 1, 3, "wild", world::Block{0, 2, 1, 1}), 0},
  };
  // Reserves are looked up by the chunk of the object's top-left tile. The hut's reserve (60, -2,
  // 6, 9) crosses x = 64 and is also filed under chunk (1, 0), where the bush at (64, 0) meets it.
  // The bush at (62, 30) reaches tile 69 and overlaps the reserve at (68, 28), but starts in chunk
  // (0, 0), where that reserve is not filed, so it stays.
  struct Case {
    const char* name;
    ObjectRecord o;
    bool kept;
    int dropped_more;
    int pads_more;
  } cases[] = {
      {"a tree overlapping the reserve", obj("wild.tree_oak", 9, 19, 2, 2, "wild"), false, 1, 0},
      {"a tree touching its edge stays", obj("wild.tree_oak", 18, 19, 2, 2, "wild"), true, 0, 0},
      {"a house in the reserve stays", obj("fac.casa", 9, 19, 2, 2, "capital"), true, 0, 0},
      {"a reserve filed under two chunks", obj("wild.bush_x", 64, 0, 2, 2, "wild"), false, 1, 0},
      {"only the top-left chunk's reserves count", obj("wild.bush_x", 62, 30, 8, 2, "wild"), true, 0, 0},
      {"wild bench removed", obj("bench.1", 300, 300, 2, 1, "wild"), false, 1, 0},
      {"wild stall removed", obj("stall.4", 300, 300, 3, 3, "wild"), false, 1, 0},
      {"village stall pads", obj("stall.4", 300, 300, 3, 3, "capital"), true, 0, 1},
      {"village well pads", obj("well.1", 300, 300, 2, 2, "capital"), true, 0, 1},
      {"no village, no pad", obj("planter.1", 300, 300, 2, 1, ""), true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // apply_object_rules writes into the plan, so each case gets a fresh one. The sizes are noted
    // first so that the checks count only what this object adds, not what planning already put
    // there.
    auto plan = world::plan_objects(in);
    const size_t d0 = plan.dropped.size(), p0 = plan.pads.size();
    auto kept = world::apply_object_rules(c.o, plan);
    EXPECT_EQ(kept.has_value(), c.kept);
    EXPECT_EQ(int(plan.dropped.size() - d0), c.dropped_more);
    EXPECT_EQ(int(plan.pads.size() - p0), c.pads_more);
  }
  // The bench without a block notes its bottom row, in art pixels.
  auto plan = world::plan_objects(in);
  world::apply_object_rules(obj("bench.1", 300, 300, 2, 1, "wild"), plan);
  EXPECT_EQ(plan.dropped.back(), (world::ArtRect{4800, 4800, 32, 16}));
  // The lamp post turned torch: bottoms aligned, mirroring kept, the
  // combined sheets.
  auto lamp = world::apply_object_rules(obj("lamp_post.1", 50, 50, 1, 4, "wild", std::nullopt, true), plan);
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->id, "wild.torch_post");
  // The post ends at row 50 + 4 = 54. The torch template is 3 tiles tall, so it has to start at 51
  // to end there too.
  EXPECT_EQ(lamp->y, 51);
  EXPECT_TRUE(lamp->flip);
  EXPECT_TRUE(lamp->swapped);
  in.push_back({obj("lamp_post.1", 50, 50, 1, 4, "wild"), 0});
  auto full = world::plan_objects(in);
  bool combined = false;
  // plan_objects must make the same swap by itself. A swapped record takes its art from the
  // template, so its table has to change from the 0 it was collected with to COMBINED.
  for (const auto& c : full.by_chunk[{0, 0}]) combined |= c.rec.swapped && c.table == world::COMBINED;
  EXPECT_TRUE(combined);
  // Without a template, lamp posts stay.
  world::ObjectPlan none;
  EXPECT_EQ(world::apply_object_rules(obj("lamp_post.1", 50, 50, 1, 4, "wild"), none)->id, "lamp_post.1");
}

TEST(WorldDressing, SortBiasAndPlacementKeepTheBottomOnTheFootprint) {
  // The bias is the number of rows between the block's bottom and the object's, times 32, plus 14,
  // plus 18 for a stall; without a block it is 0. Height 5 with a block ending at row 3 leaves 2
  // rows: 64 + 14 = 78. A block reaching past the bottom counts as 0 rows, not as a negative
  // number: height 2 with a block of 4 gives 14.
  struct Case {
    float h;
    std::optional<world::Block> block;
    const char* id;
    float bias;
  } cases[] = {{5, std::nullopt, "fac.casa", 0},
               {5, world::Block{0, 2, 6, 3}, "fac.casa", 14},
               {5, world::Block{0, 2, 6, 1}, "fac.casa", 2 * 32 + 14},
               {3, world::Block{0, 1, 3, 1}, "stall.4", 32 + 14 + 18},
               {2, world::Block{0, 0, 1, 4}, "x", 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(world::sort_bias(c.h, c.block, c.id), c.bias);
  }
  const auto at = world::place_object(obj("stall.4", 10, 20, 3, 3, "capital", world::Block{0, 1, 3, 1}));
  EXPECT_EQ(at.base, engine::Vector2(320, 23 * 32));
  // The base is at y = 736 and the sort point at 672, so offset.y has to be -16 for the drawing to
  // end on 736 again: 672 + (-16 + 48) × 2.
  EXPECT_EQ(at.sort_point, at.base - engine::Vector2(0, 64));
  // Drawn at scale 2: the bottom edge is sort point + (offset.y + h × 16) × 2.
  EXPECT_EQ(at.sort_point.y + (at.offset.y + 48) * 2, at.base.y);
  EXPECT_TRUE(world::is_light("lamp_post.9"));
  EXPECT_TRUE(world::is_light("wild.torch_post"));
  EXPECT_FALSE(world::is_light("wild.torch_post2"));
  EXPECT_EQ(world::stall_variant("stall.4"), "a");
  EXPECT_EQ(world::stall_variant("stall.6"), "b");
  EXPECT_EQ(world::stall_variant("stall.2"), "");
}

TEST(WorldDressing, MalformedRecordsAreRefused) {
  // A null block reads as no block, but a block of the wrong length refuses the whole record
  // instead of just losing the block.
  struct Case {
    const char* json;
    bool ok;
  } cases[] = {{R"({"id":"a","src":[0,0,1,1],"pos":[1,2]})", true},
               {R"({"id":"a","src":[0,0,1,1],"pos":[1,2],"block":null})", true},
               {R"({"src":[0,0,1,1],"pos":[1,2]})", false},
               {R"({"id":3,"src":[0,0,1,1],"pos":[1,2]})", false},
               {R"({"id":"a","src":[0,0,1],"pos":[1,2]})", false},
               {R"({"id":"a","src":[0,0,1,1],"pos":"x"})", false},
               {R"({"id":"a","src":[0,0,1,1],"pos":[1,2],"block":[1,2]})", false},
               {R"([1,2])", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(world::read_object(engine::Dict::parse(c.json)).has_value(), c.ok);
  }
  int skipped = 0;
  auto entries = world::parse_decor_chunk(engine::Dict::parse(R"({"o":[[1,2,3],[1,2,3,"ore:ferro"],[1,2],"x",[1,2,"3"]]})"),
                                          &skipped);
  EXPECT_EQ(entries.size(), 2u);
  // Refused are the entry with two numbers, the bare string and the entry whose third value is
  // text. They are counted while the good entries still come back.
  EXPECT_EQ(skipped, 3);
}

TEST(WorldDressing, DecorFlatTestMirroringAndTallTrees) {
  world::DecorDef flower{6, {10, 0, 1, 1}, "flower", std::nullopt};
  world::DecorDef blocked = flower;
  blocked.block = world::Block{0, 0, 1, 1};
  world::DecorDef tree{1, {0, 0, 2, 8}, "tree", std::nullopt};
  world::DecorEntry e{6, 1030, 1040, ""}, ore{6, 1030, 1040, "ore:ferro"};
  EXPECT_TRUE(world::is_flat(flower, e));
  EXPECT_FALSE(world::is_flat(blocked, e)) << "a block makes a sprite";
  EXPECT_FALSE(world::is_flat(flower, ore)) << "an ore tag makes a sprite";
  EXPECT_FALSE(world::is_flat(tree, e));
  struct Mirror {
    int tx, ty, id;
  } mirrors[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 3, 7}, {1030, 1040, 6}};
  for (const auto& m : mirrors) {
    SCOPED_TRACE(m.tx * 100 + m.ty);
    // Both factors are odd, so the result's parity is that of tx + ty + id: (1030, 1040, 6) is not
    // mirrored, (1031, 1040, 6) is, which gives the loop below one tile of each kind.
    const int64_t v = (int64_t(m.tx) * 1337 + int64_t(m.ty) * 8191) ^ m.id;
    EXPECT_EQ(world::mirrored(m.tx, m.ty, m.id), (v % 2) != 0);
  }
  // Batch items are in chunk coordinates, mirrored by a negative width.
  const engine::Vector2 chunk{16 * 2048, 16 * 2048};
  for (int tx : {1030, 1031}) {
    SCOPED_TRACE(tx);
    world::DecorEntry at{6, tx, 1040, ""};
    const auto it = world::flat_item(flower, at, chunk);
    EXPECT_EQ(it.src, engine::Rect2(160, 0, 16, 16));
    const bool m = world::mirrored(tx, 1040, 6);
    // For tx = 1031, which is mirrored, 1031 × 32 - 32768 = 224. The rect starts at 224 + 32 = 256
    // with width -32 and so covers the same ground, 224 to 256, as an unmirrored tile would.
    EXPECT_EQ(it.dest, engine::Rect2(float(tx * 32) - chunk.x + (m ? 32 : 0), float(1040 * 32) - chunk.y, m ? -32 : 32, 32));
  }
  // A tree 8 tiles tall is drawn at scale 1 and moved right by w × 8 px.
  const auto p = world::place_decor(tree, {1, 10, 20, ""});
  EXPECT_EQ(p.scale, engine::Vector2(1, 1));
  // A tile is 16 art pixels but 32 px of ground, so at scale 1 the two-tile tree is 32 px wide on
  // 64 px; moving it 16 px right centres it. The y is the tree's bottom, row 20 + 8.
  EXPECT_EQ(p.position, engine::Vector2(320 + 2 * 8, 28 * 32));
  EXPECT_TRUE(p.foliage);
  EXPECT_EQ(p.name, "tree_10_20");
  // Clearing: trees near a landmark, not flowers.
  const std::vector<engine::Rect2i> res = {{8, 18, 10, 12}};
  EXPECT_TRUE(world::decor_cleared(tree, {1, 9, 19, ""}, res));
  EXPECT_FALSE(world::decor_cleared(tree, {1, 18, 19, ""}, res)) << "along the edge";
  EXPECT_FALSE(world::decor_cleared(flower, {6, 9, 19, ""}, res));
}

TEST(WorldDressing, AnimationFramesLastTheirMilliseconds) {
  // Durations count units of the frame rate: [100,200] runs at 1000 / 100 = 10 fps, and the last
  // entry repeats for the frames the list does not reach, hence 1, 2, 2, 2. An animation loops
  // unless its record says false or, as in the second row, its class is animated_door.
  struct Case {
    const char* json;
    float fps;
    std::vector<float> durations;
    bool loop;
  } cases[] = {
      {R"({"sheet":"s.png","frame_size":[16,16],"frames":4,"ms":[100,200]})", 10, {1, 2, 2, 2}, true},
      {R"({"sheet":"s.png","frame_size":[16,16],"frames":2,"ms":[50],"class":"animated_door"})", 20, {1, 1}, false},
      {R"({"sheet":"s.png","frame_size":[16,16],"frames":3,"ms":[250,250,500],"loop":false})", 4, {1, 1, 2}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto d = world::parse_anim_def(engine::Dict::parse(c.json));
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(world::anim_fps(*d), c.fps);
    EXPECT_EQ(world::anim_durations(*d), c.durations);
    EXPECT_EQ(d->loop, c.loop);
  }
  EXPECT_FALSE(world::parse_anim_def(engine::Dict::parse(R"({"sheet":"s.png","frame_size":[16,16],"frames":2,"ms":[]})")));
  // Base lines from the objects file; no object_pos looks up (0, 0).
  const auto lines = world::base_lines(engine::Dict::parse(
      R"({"objects":[{"id":"a","src":[0,0,6,5],"pos":[10,20]},{"id":"b","src":[0,0,1,2],"pos":[0,0]}]})"));
  world::AnimDef d{"s.png", 16, 32, 4, {100}, true};
  auto a = world::parse_anim_instance(engine::Dict::parse(R"({"anim":"x","pos_px":[100,200],"object_pos":[10,20]})"));
  ASSERT_TRUE(a);
  EXPECT_EQ(world::anim_base_line(*a, d, lines), 25 * 16);
  auto b = world::parse_anim_instance(engine::Dict::parse(R"({"anim":"x","pos_px":[100,200]})"));
  EXPECT_EQ(world::anim_base_line(*b, d, lines), 2 * 16) << "the object at (0, 0)";
  // With no object to look up, the line falls back to the instance's own bottom: y 200 plus the
  // frame height of 32.
  EXPECT_EQ(world::anim_base_line(*b, d, {}), 232);
  const engine::Rect2 r(0, 0, 30, 40);  // diagonal 50
  // The distance to the centre (15, 20) is 100, less half the diagonal, 25. door_distance measures
  // to the rect's nearest point instead: 0 inside it, and 100 - 40 = 60 below it.
  EXPECT_FLOAT_EQ(world::anim_distance({15, 20 + 100}, r), 75);
  EXPECT_FLOAT_EQ(world::door_distance({15, 20}, r), 0);
  EXPECT_FLOAT_EQ(world::door_distance({15, 100}, r), 60);
}

}  // namespace
}  // namespace client
