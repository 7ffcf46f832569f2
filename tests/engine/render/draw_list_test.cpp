/*
 * Records shapes into a DrawList and checks the geometry it holds, without a renderer. A draw call
 * in these tests appends one command, which names its range of vertices and indices and its
 * bounds. Textured quads are read back as pairs of position and uv rects, while fills and outlines
 * are checked by areas, bounds and index counts. The numbers depend on how the list cuts its
 * shapes, so a change in tessellation shows up here even when the picture stays the same.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

std::shared_ptr<Texture> make_texture(int w, int h, uint32_t rgba = 0xffffffffu) {
  return Texture::create_from_image(Image(w, h, rgba), TextureFilter::Nearest);
}

// The quads of a command as (dst rect, uv rect), read from its vertices
// (four per quad, in the order the list writes them).
struct QuadView {
  Rect2 dst, uv;
};
// Corners 0 and 2 of a quad are opposite, so their difference gives its size. That size is
// negative when the quad is mirrored, and the mirroring tests read it that way. Vertices left over
// after the last full group of four are ignored.
std::vector<QuadView> quads_of(const DrawList& l, const DrawCommand& c) {
  std::vector<QuadView> out;
  for (uint32_t v = c.first_vertex; v + 3 < c.first_vertex + c.vertex_count + 0; v += 4) {
    const Vertex& a = l.vertices()[v];
    const Vertex& d = l.vertices()[v + 2];
    out.push_back({Rect2(a.pos, d.pos - a.pos), Rect2(a.uv, d.uv - a.uv)});
  }
  return out;
}

bool near_rect(Rect2 a, Rect2 b, float eps = 1e-3f) {
  return a.position.is_equal_approx(b.position, eps) && a.size.is_equal_approx(b.size, eps);
}

}  // namespace

TEST(NineSlice, StretchedCellsMatchMarginsAndSource) {
  auto tex = make_texture(32, 32);
  DrawList list;
  NineSlice s;
  s.margin_left = 4;
  s.margin_top = 6;
  s.margin_right = 8;
  s.margin_bottom = 2;
  // The margins keep their size and the middle takes the rest. Columns break at 100 + 4 = 104 and
  // 300 - 8 = 292, rows at 50 + 6 = 56 and 150 - 2 = 148. In the 32-pixel source the breaks are 4
  // and 24 across, 6 and 30 down.
  list.draw_nine_slice(tex, Rect2(100, 50, 200, 100), s);
  ASSERT_EQ(list.commands().size(), 1u);
  auto q = quads_of(list, list.commands()[0]);
  ASSERT_EQ(q.size(), 9u);
  // Row by row, left to right.
  const float xs[4] = {100, 104, 292, 300}, ys[4] = {50, 56, 148, 150};
  const float us[4] = {0, 4, 24, 32}, vs[4] = {0, 6, 30, 32};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
      const QuadView& c = q[size_t(row * 3 + col)];
      EXPECT_TRUE(near_rect(c.dst, Rect2(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row])));
      EXPECT_TRUE(near_rect(c.uv, Rect2(us[col] / 32, vs[row] / 32, (us[col + 1] - us[col]) / 32,
                                        (vs[row + 1] - vs[row]) / 32)));
    }
  }
}

TEST(NineSlice, OptionsTable) {
  auto tex = make_texture(16, 16);
  struct Case {
    const char* name;
    Rect2 dst;
    bool center;
    NineSliceAxis h, v;
    size_t quads;
  };
  // With margins of 4, the 16-pixel source has an 8 x 8 middle. Tile rounds the count up and cuts
  // the last piece, so 20 / 8 gives 3 rows. TileFit takes a whole number and stretches it, so 18 /
  // 8 gives 2. The 6-wide box has room for two columns of 3 and no middle, hence 2 x 3 quads.
  const std::vector<Case> cases = {
      {"no centre", Rect2(0, 0, 40, 40), false, NineSliceAxis::Stretch, NineSliceAxis::Stretch, 8},
      // centre 8x8 source into 24x20: 3 x ceil(20/8)=3 tiles; edges tile too.
      {"tiled centre", Rect2(0, 0, 32, 28), true, NineSliceAxis::Tile, NineSliceAxis::Tile, 4 + 3 * 2 + 3 * 2 + 9},
      {"tile-fit centre", Rect2(0, 0, 32, 26), true, NineSliceAxis::TileFit, NineSliceAxis::TileFit,
       4 + 3 * 2 + 2 * 2 + 3 * 2},
      {"box thinner than margins: no middle column", Rect2(0, 0, 6, 40), true, NineSliceAxis::Stretch,
       NineSliceAxis::Stretch, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    NineSlice s;
    s.margin_left = s.margin_top = s.margin_right = s.margin_bottom = 4;
    s.draw_center = c.center;
    s.axis_h = c.h;
    s.axis_v = c.v;
    list.draw_nine_slice(tex, c.dst, s);
    ASSERT_EQ(list.commands().size(), 1u);
    auto q = quads_of(list, list.commands()[0]);
    EXPECT_EQ(q.size(), c.quads);
    // Nothing spills out of the box and the pieces never overlap in area.
    float area = 0;
    for (auto& v : q) {
      EXPECT_TRUE(c.dst.grow(1e-3f).encloses(v.dst));
      area += v.dst.area();
    }
    // Pieces that stay inside the box and add up to its area leave no gap or overlap. Without the
    // centre, 40 x 40 loses 32 x 32 and leaves 576.
    float expected = c.dst.area();
    if (!c.center) expected -= (c.dst.size.x - 8) * (c.dst.size.y - 8);
    EXPECT_NEAR(area, expected, 1e-2f);
  }
}

TEST(NineSlice, MarginsShrinkInProportionWhenTheBoxIsSmall) {
  auto tex = make_texture(16, 16);
  DrawList list;
  NineSlice s;
  s.margin_left = 6;
  s.margin_right = 2;
  s.margin_top = s.margin_bottom = 0;
  // The side margins want 6 + 2 = 8 in a box 4 wide, so both are halved to 3 and 1. No middle
  // column is left, and the zero top and bottom margins leave one row, so two quads remain.
  list.draw_nine_slice(tex, Rect2(0, 0, 4, 10), s);
  auto q = quads_of(list, list.commands()[0]);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NEAR(q[0].dst.size.x, 3.0f, 1e-4f);
  EXPECT_NEAR(q[1].dst.size.x, 1.0f, 1e-4f);
}

TEST(TextureRect, MirroringAndRegions) {
  auto sheet = make_texture(64, 32);
  auto region = Texture::create_region(sheet, Rect2(16, 8, 16, 16));
  ASSERT_TRUE(region);
  EXPECT_EQ(region->root(), sheet.get());
  EXPECT_EQ(region->width(), 16);

  DrawList list;
  // A negative width mirrors through the positions: the rect keeps its -16 and the uvs stay
  // unflipped. The flip flags below work the other way round and swap the uvs.
  list.draw_texture_rect(region, Rect2(10, 10, -16, 16));            // mirrored by size
  list.draw_texture_rect_region(sheet, Rect2(0, 0, 8, 8), Rect2(0, 0, 32, 16), Color::white(), true, false);
  list.draw_texture_rect_region(region, Rect2(0, 0, 8, 8), Rect2(4, 4, 8, 8), Color::white(), false, true);
  ASSERT_EQ(list.commands().size(), 3u);

  auto a = quads_of(list, list.commands()[0])[0];
  EXPECT_TRUE(near_rect(a.dst, Rect2(10, 10, -16, 16)));
  EXPECT_TRUE(near_rect(a.uv, Rect2(0.25f, 0.25f, 0.25f, 0.5f)));
  auto b = quads_of(list, list.commands()[1])[0];
  // The source spans u from 0 to 32 / 64 = 0.5. Flipped, it starts at 0.5 and runs back by 0.5.
  EXPECT_TRUE(near_rect(b.uv, Rect2(0.5f, 0, -0.5f, 0.5f))) << "flip_h swaps u";
  auto c = quads_of(list, list.commands()[2])[0];
  // region (16,8) + (4,4) -> (20,12) size 8: v flipped.
  EXPECT_TRUE(near_rect(c.uv, Rect2(20.0f / 64, 20.0f / 32, 8.0f / 64, -8.0f / 32)));
}

TEST(TextureRect, RenderTargetTexturesFlipV) {
  auto rt = Texture::create_gpu_only(32, 32, "rt");
  ASSERT_TRUE(rt->premultiplied());
  DrawList list;
  list.draw_texture(rt, {0, 0});
  auto q = quads_of(list, list.commands()[0])[0];
  // GL puts the first row of a rendered texture at the bottom, so v runs from 1 down to 0 to show
  // it upright.
  EXPECT_TRUE(near_rect(q.uv, Rect2(0, 1, 1, -1)));
}

TEST(FlatBox, GeometryStaysInsideAndBorderCoversTheEdges) {
  FlatBox box;
  box.bg_color = Color(0, 0, 1, 1);
  box.border_color = Color(1, 0, 0, 1);
  box.border_left = 2;
  box.border_top = 3;
  box.border_right = 4;
  box.border_bottom = 5;
  box.anti_aliased = false;
  DrawList list;
  const Rect2 r(10, 20, 100, 50);
  // The border widths come off the box on their own sides: (10 + 2, 20 + 3) with size (100 - 2 -
  // 4, 50 - 3 - 5) gives the inner rect (12, 23, 94, 42).
  list.draw_flat_box(r, box);
  ASSERT_EQ(list.commands().size(), 1u);
  const auto& cmd = list.commands()[0];
  EXPECT_TRUE(near_rect(cmd.bounds, r));
  // Blue vertices lie on the inner rect, red ones on inner or outer rects.
  const Rect2 inner(12, 23, 94, 42);
  for (uint32_t v = cmd.first_vertex; v < cmd.first_vertex + cmd.vertex_count; ++v) {
    const Vertex& x = list.vertices()[v];
    EXPECT_TRUE(r.grow(1e-3f).encloses(Rect2(x.pos, {0, 0})));
    if (x.color == box.bg_color) {
      EXPECT_TRUE(inner.grow(1e-3f).encloses(Rect2(x.pos, {0, 0})));
    }
  }
  // Triangle areas: fill = inner area, border = outer - inner.
  double fill = 0, border = 0;
  // Indices count from the command's first vertex, so that offset is added before a vertex is
  // looked up.
  for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; i += 3) {
    const Vertex& a = list.vertices()[cmd.first_vertex + list.indices()[i]];
    const Vertex& b = list.vertices()[cmd.first_vertex + list.indices()[i + 1]];
    const Vertex& c = list.vertices()[cmd.first_vertex + list.indices()[i + 2]];
    // Half the cross product is the triangle's area, and the absolute value makes the winding
    // irrelevant. The fill must come to 94 x 42 = 3948 and the border to 5000 - 3948 = 1052.
    double area = std::fabs((b.pos - a.pos).cross(c.pos - a.pos)) * 0.5;
    (a.color == box.bg_color && b.color == box.bg_color && c.color == box.bg_color ? fill : border) += area;
  }
  EXPECT_NEAR(fill, inner.area(), 0.01);
  EXPECT_NEAR(border, r.area() - inner.area(), 0.01);
}

TEST(FlatBox, RoundedCornersShadowAndAntialiasing) {
  FlatBox box;
  box.radius_top_left = box.radius_top_right = box.radius_bottom_right = box.radius_bottom_left = 10;
  box.corner_detail = 4;
  box.anti_aliased = false;
  DrawList plain;
  plain.draw_flat_box(Rect2(0, 0, 40, 40), box);
  // 4 corners x 5 points, cut into triangles between them (no centre point).
  EXPECT_EQ(plain.commands()[0].vertex_count, 20u);
  // A detail of 4 makes 4 steps and so 5 points per corner. The 20 points of the outline split
  // into 20 - 2 = 18 triangles.
  EXPECT_EQ(plain.commands()[0].index_count, 18u * 3);
  // No vertex in the cut-off corner square beyond the arc.
  for (const Vertex& v : plain.vertices()) {
    if (v.pos.x < 10 && v.pos.y < 10) {
      EXPECT_LE((v.pos - Vector2(10, 10)).length(), 10.001f);
    }
  }

  box.radius_top_left = 1000;  // clamped to half the short side
  box.shadow_size = 4;
  box.shadow_offset = {2, 2};
  box.anti_aliased = true;
  DrawList fancy;
  fancy.draw_flat_box(Rect2(0, 0, 40, 40), box);
  Rect2 b = fancy.commands()[0].bounds;
  // The shadow is moved by 2 and grown by 4, so it reaches from 0 + 2 - 4 = -2 to 40 + 2 + 4 = 46,
  // a span of 48. That contains the box and decides the bounds.
  EXPECT_TRUE(near_rect(b, Rect2(-2, -2, 48, 48), 0.01f)) << b.position.x << "," << b.size.x;
  bool has_clear_edge = false;
  for (const Vertex& v : fancy.vertices()) has_clear_edge |= v.color.a == 0;
  EXPECT_TRUE(has_clear_edge);
}

TEST(Shapes, LinesCirclesArcsAndDashes) {
  DrawList list;
  list.draw_line({0, 0}, {10, 0}, Color::white(), 4);
  // An outline lies half on each side of the edge, so a width of 2 grows the bounds by 1 all
  // round.
  list.draw_rect(Rect2(0, 0, 10, 10), Color::white(), false, 2);
  list.draw_circle({0, 0}, 5, Color::white(), 16);
  list.draw_arc({0, 0}, 10, 0, PI, 8, Color::white(), 2);
  list.draw_ring({0, 0}, 10, Color::white(), 2, 12);
  // Dashes start at 0, 6, 12 and 18, and the last is cut short at the line's end.
  list.draw_dashed_line({0, 0}, {20, 0}, Color::white(), 1);  // 3 on 3 off: 4 dashes
  list.draw_polyline({{0, 0}, {10, 0}, {10, 10}}, Color::white(), 2, true);
  const auto& c = list.commands();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_TRUE(near_rect(c[0].bounds, Rect2(0, -2, 10, 4)));
  EXPECT_TRUE(near_rect(c[1].bounds, Rect2(-1, -1, 12, 12)));
  EXPECT_EQ(c[1].index_count, 24u);  // 4 bands
  EXPECT_EQ(c[2].index_count, 14u * 3);  // 16 rim points, no centre
  EXPECT_EQ(c[3].index_count, 8u * 6);   // open arc: 8 segments
  EXPECT_EQ(c[4].index_count, 12u * 6);  // closed ring: 12 segments
  EXPECT_EQ(c[5].index_count, 4u * 6);
  EXPECT_EQ(c[6].index_count, 2u * 6 * 3);  // core + two feathers per segment
}

TEST(DrawTransform, AppliesToFollowingCommands) {
  DrawList list;
  list.draw_rect(Rect2(0, 0, 10, 10), Color::white());
  // Points are scaled, then turned, then moved. A quarter turn sends (10, 0) to (0, 20) and (0,
  // 10) to (-20, 0), so after the move by 100 the rect covers x from 80 to 100 and y from 0 to 20.
  list.set_transform({100, 0}, PI / 2, {2, 2});
  list.draw_rect(Rect2(0, 0, 10, 10), Color::white());
  EXPECT_TRUE(near_rect(list.commands()[0].bounds, Rect2(0, 0, 10, 10)));
  EXPECT_TRUE(near_rect(list.commands()[1].bounds, Rect2(80, 0, 20, 20)));
}

TEST(TextureRounded, CircleMaskMapsUvsAndStaysInsideTheRadius) {
  auto tex = make_texture(64, 64);
  DrawList list;
  // The radius of 999 is held to half the side, 50, which makes the shape a circle.
  list.draw_texture_rounded(tex, Rect2(0, 0, 100, 100), 999, Color::white(), 8);
  ASSERT_EQ(list.commands().size(), 1u);
  for (const Vertex& v : list.vertices()) {
    EXPECT_LE((v.pos - Vector2(50, 50)).length(), 50.01f);
    // The rect starts at the origin and is 100 wide, so a point's uv is its position over 100. The
    // picture is cut by the circle and not squeezed into it.
    EXPECT_TRUE(v.uv.is_equal_approx(v.pos / 100.0f, 1e-4f));
  }
  // This shape does start with a centre vertex, unlike the plain rounded fills above.
  EXPECT_TRUE(list.vertices()[0].uv.is_equal_approx({0.5f, 0.5f}));
}
