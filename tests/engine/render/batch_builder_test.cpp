#include "engine/render/batch_builder.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

using namespace engine;

namespace {

// Each call creates a separate texture object, so two calls give two textures that cannot share a
// batch even though their pixels are the same.
std::shared_ptr<Texture> make_texture(int w = 8, int h = 8) {
  return Texture::create_from_image(Image(w, h, 0xffffffffu), TextureFilter::Nearest);
}

// Owns everything one build reads. Items hold bare pointers to their draw lists, so the lists must
// live as long as the frame is built; holding them by unique_ptr keeps their addresses fixed while
// the vector grows.
struct Scene {
  CanvasFrame frame;
  std::vector<std::unique_ptr<DrawList>> lists;
  BatchBuilder builder;

  // Returns the list, not the item record. The item points at the list, so commands recorded after
  // this call still reach the build. Fields without a parameter here, such as clip or filter, are
  // set afterwards through layer.items.back().
  DrawList& add(CanvasLayerRecord& layer, int z = 0, uint32_t order = 0, Color modulate = Color::white()) {
    lists.push_back(std::make_unique<DrawList>());
    CanvasItemRecord rec;
    rec.list = lists.back().get();
    rec.z = z;
    rec.order = order;
    rec.modulate = modulate;
    layer.items.push_back(rec);
    return *lists.back();
  }
  // The result refers to the builder's own array, so read it before the next build changes it.
  const std::vector<Batch>& build() {
    builder.build(frame);
    return builder.batches();
  }
};

}  // namespace

// Each sprite is a quad of 4 vertices and 6 indices, hence 4000 and 6000 for 1000 sprites. They
// tile in rows of 40: sprite 41 lands at (8, 8).
TEST(Batching, ThousandSpritesOfOneTextureAreOneDrawCall) {
  Scene s;
  auto tex = make_texture();
  auto& layer = s.frame.add_layer(0);
  for (int i = 0; i < 1000; ++i) s.add(layer, 0, uint32_t(i)).draw_texture(tex, {float(i % 40) * 8, float(i / 40) * 8});
  EXPECT_EQ(s.build().size(), 1u);
  EXPECT_EQ(s.builder.stats().draw_calls, 1u);
  EXPECT_EQ(s.builder.stats().vertices, 4000u);
  EXPECT_EQ(s.builder.stats().indices, 6000u);
  EXPECT_EQ(s.builder.stats().items, 1000u);
}

// Each row draws into a new scene and states how many batches must come out. Most rows change one
// piece of state between items, to show whether that piece alone breaks a run.
TEST(Batching, StateChangesSplitRuns) {
  auto a = make_texture(), b = make_texture();
  auto sheet = make_texture(64, 64);
  auto mat = Material::make("shaders/hud/vignette");
  struct Case {
    const char* name;
    std::function<void(Scene&, CanvasLayerRecord&)> fill;
    size_t batches;
  };
  const std::vector<Case> cases = {
      {"alternating textures: one call each",
       [&](Scene& s, CanvasLayerRecord& l) {
         // All ten pictures cover the same spot, so their order matters and none may be moved back
         // to join an earlier batch of its own texture. No two neighbours match, which gives 10.
         for (int i = 0; i < 10; ++i) s.add(l, 0, uint32_t(i)).draw_texture(i % 2 ? a : b, {0, 0});
       },
       10},
      {"regions of one sheet batch together",
       [&](Scene& s, CanvasLayerRecord& l) {
         // Every region is a texture object of its own, at x = 0, 4, ... 36 of the sheet. One
         // batch comes out only if regions are compared by the sheet they share, not by their own
         // address.
         for (int i = 0; i < 10; ++i)
           s.add(l, 0, uint32_t(i)).draw_texture(Texture::create_region(sheet, Rect2(float(i * 4), 0, 4, 4)), {0, 0});
       },
       1},
      {"blend mode change splits",
       [&](Scene& s, CanvasLayerRecord& l) {
         for (int i = 0; i < 6; ++i) {
           DrawList& d = s.add(l, 0, uint32_t(i));
           // Items 0-1 use the default mode, 2-3 use Add and 4-5 the default again, which makes
           // three runs. The last pair overlaps the Add pair, so it cannot join the first.
           if (i >= 2 && i < 4) d.set_blend_mode(BlendMode::Add);
           d.draw_texture(a, {0, 0});
         }
       },
       3},
      {"untextured shapes share the white texture",
       [&](Scene& s, CanvasLayerRecord& l) {
         // Three kinds of shape in one list: different geometry is no reason to split when texture
         // and state agree.
         DrawList& d = s.add(l);
         d.draw_rect(Rect2(0, 0, 4, 4), Color::white());
         d.draw_circle({5, 5}, 3, Color::white());
         d.draw_line({0, 0}, {9, 9}, Color::white());
       },
       1},
      {"material splits, shared material joins",
       [&](Scene& s, CanvasLayerRecord& l) {
         for (int i = 0; i < 4; ++i) {
           DrawList& d = s.add(l, 0, uint32_t(i));
           // Item 0 has no material and items 1-3 hold the same one, so there are two runs.
           if (i >= 1) d.set_material(mat);
           d.draw_texture(a, {0, 0});
         }
       },
       2},
      {"clip rect splits",
       [&](Scene& s, CanvasLayerRecord& l) {
         s.add(l, 0, 0).draw_texture(a, {0, 0});
         s.add(l, 0, 1).draw_texture(a, {0, 0});
         // The item just added is changed through its record; the first item stays unclipped, so
         // the two differ in clip alone.
         l.items.back().has_clip = true;
         l.items.back().clip = Rect2(0, 0, 4, 4);
       },
       2},
      {"untextured shapes ignore the filter",
       [&](Scene& s, CanvasLayerRecord& l) {
         s.add(l, 0, 0).draw_rect(Rect2(0, 0, 4, 4), Color::white());
         s.add(l, 0, 1).draw_rect(Rect2(0, 0, 4, 4), Color::white());
         // The same filter change splits textured items in the next case. Here it must not, since
         // a plain colour looks the same under either filter.
         l.items.back().filter = TextureFilter::Linear;
       },
       1},
      {"item filter splits",
       [&](Scene& s, CanvasLayerRecord& l) {
         s.add(l, 0, 0).draw_texture(a, {0, 0});
         s.add(l, 0, 1).draw_texture(a, {0, 0});
         l.items.back().filter = TextureFilter::Linear;
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    auto& layer = s.frame.add_layer(0);
    c.fill(s, layer);
    EXPECT_EQ(s.build().size(), c.batches);
  }
}

// A batch is white only when every vertex drawn in it is opaque white after
// the item's modulate: the renderer then leaves the colour out.
TEST(Batching, AWhiteBatchHoldsOnlyOpaqueWhiteVertices) {
  // Colour is no part of the state that splits batches, so every row must give one batch, whose
  // flag has to account for all the vertices in it. A modulate of 2 counts as not white too:
  // leaving the colour out would lose the brightening.
  auto tex = make_texture();
  struct Case {
    const char* name;
    std::function<void(Scene&, CanvasLayerRecord&)> fill;
    bool white;
  };
  const std::vector<Case> cases = {
      {"pictures in white", [&](Scene& s, CanvasLayerRecord& l) { s.add(l).draw_texture(tex, {0, 0}); }, true},
      {"a tinted picture",
       [&](Scene& s, CanvasLayerRecord& l) { s.add(l).draw_texture(tex, {0, 0}, Color(1, 0.5f, 1, 1)); }, false},
      {"a picture under a faded modulate",
       [&](Scene& s, CanvasLayerRecord& l) { s.add(l, 0, 0, Color(1, 1, 1, 0.5f)).draw_texture(tex, {0, 0}); },
       false},
      {"a modulate above one brightens",
       [&](Scene& s, CanvasLayerRecord& l) { s.add(l, 0, 0, Color(2, 2, 2, 1)).draw_texture(tex, {0, 0}); }, false},
      {"a white run joined by a tinted one",
       [&](Scene& s, CanvasLayerRecord& l) {
         // The white item comes first, so a flag taken from the first item alone would be wrong
         // here. The next row reverses the order to catch a flag taken from the last.
         s.add(l, 0, 0).draw_texture(tex, {0, 0});
         s.add(l, 0, 1).draw_texture(tex, {9, 0}, Color(1, 1, 1, 0.9f));
       },
       false},
      {"a tinted run joined by a white one",
       [&](Scene& s, CanvasLayerRecord& l) {
         s.add(l, 0, 0).draw_texture(tex, {0, 0}, Color(0.9f, 1, 1, 1));
         s.add(l, 0, 1).draw_texture(tex, {9, 0});
       },
       false},
      {"one list: a white picture after a tinted one",
       [&](Scene& s, CanvasLayerRecord& l) {
         DrawList& d = s.add(l);
         // Both commands sit in one item, so whiteness has to be gathered per command and not just
         // per item.
         d.draw_texture(tex, {0, 0}, Color(1, 1, 1, 0.2f));
         d.draw_texture(tex, {9, 0});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    auto& layer = s.frame.add_layer(0);
    c.fill(s, layer);
    const auto& batches = s.build();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].white, c.white);
  }
}

// A layer built again from a kept point takes the whiteness of what came
// before that point from the keep, not from the items after it.
TEST(Batching, ALayerBuiltAgainFromItsMiddleKeepsWhatItsHeadMadeWhite) {
  auto tex = make_texture();
  struct Step {
    const char* name;
    // An index into the layer's items, or -1 for a step that changes no item.
    int item;       // whose modulate changes
    Color modulate;
    bool white;
  };
  // Steps build on one another. In the third, item 70 is white but item 3 still has alpha 0.5 from
  // the step before, so the batch is not white; the fourth step restores item 3 and the batch
  // turns white again.
  const Step steps[] = {
      {"all white", -1, Color::white(), true},
      {"a tinted item at the head", 3, Color(1, 1, 1, 0.5f), false},
      {"a tail item moves, the head still tinted", 70, Color(1, 1, 1, 1), false},
      {"the head white again", 3, Color::white(), true},
      {"a tinted item in the tail", 70, Color(0.5f, 1, 1, 1), false},
      {"the tail white again", 70, Color::white(), true},
  };
  Scene s;
  auto& layer = s.frame.add_layer(0);
  for (int i = 0; i < 80; ++i) s.add(layer, 0, uint32_t(i)).draw_texture(tex, {float(i % 10) * 9, float(i / 10) * 9});
  // An owned layer at a new revision each step: kept, and built again from its changed item on.
  layer.owner = &s;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    // Raised before every build, as the layer's content changes under the same owner.
    ++layer.revision;
    if (st.item >= 0) {
      CanvasItemRecord& r = layer.items[size_t(st.item)];
      r.modulate = st.modulate;
      r.transform.origin.x += 1;  // the item's input changes even when its colour does not
    }
    const auto& batches = s.build();
    // Must hold before batches[0] is read; a split batch would also make the flag describe just
    // part of the layer.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].white, st.white);
    // A change in the tail builds from the kept point, not the whole layer.
    if (st.item >= 64) EXPECT_LT(s.builder.last_items_built(), 80u);
  }
}

TEST(Batching, WarmFramesKeepTheirBuffers) {
  Scene s;
  auto tex = make_texture();
  auto& layer = s.frame.add_layer(0);
  for (int i = 0; i < 200; ++i) s.add(layer, 0, uint32_t(i)).draw_texture(tex, {0, 0});
  s.build();
  // The pointers are compared and not read through. If they are unchanged after a second build of
  // the same frame, neither array was reallocated.
  const Vertex* v = s.builder.vertices().data();
  const uint32_t* ix = s.builder.indices().data();
  s.build();
  EXPECT_EQ(v, s.builder.vertices().data());
  EXPECT_EQ(ix, s.builder.indices().data());
}

// A peak (a long text, a crowd drawn once) leaves the arrays at its size;
// once far less is drawn the room goes back, so memory follows the frame.
TEST(Batching, ThePeaksRoomGoesBackWhenFarLessIsDrawn) {
  Scene s;
  auto tex = make_texture();
  auto& big = s.frame.add_layer(0);
  // 20000 quads make 80000 vertices, stacked in rows of 100.
  for (int i = 0; i < 20000; ++i) s.add(big, 0, uint32_t(i)).draw_texture(tex, {float(i % 100), float(i / 100)});
  s.build();
  const size_t peak = s.builder.vertices().capacity() * sizeof(Vertex);
  // Makes sure the peak is big enough for the test to mean something. 80000 vertices pass 1 MiB
  // once a vertex takes 14 bytes or more.
  ASSERT_GT(peak, size_t(1) << 20);
  // Replacing the frame ends the life of the layer that `big` refers to, so it must not be used
  // from here on. The builder stays the same, and it is its spare capacity that is under test.
  s.frame = CanvasFrame();
  auto& small = s.frame.add_layer(0);
  for (int i = 0; i < 10; ++i) s.add(small, 0, uint32_t(i)).draw_texture(tex, {float(i), 0});
  s.build();
  EXPECT_EQ(s.builder.stats().vertices, 40u);
  // Capacity is measured, not size: the size drops to 40 vertices whether or not the room is given
  // back.
  EXPECT_LT(s.builder.vertices().capacity() * sizeof(Vertex), peak / 4);
  EXPECT_LT(s.builder.indices().capacity() * sizeof(uint32_t), size_t(1) << 20);
}

TEST(Ordering, LayersZAndTreeOrder) {
  // Each item draws a rect whose red channel names it; the order of the
  // vertex stream is the drawing order.
  struct Item {
    int layer, z;
    uint32_t order;
    // Stored as red = id / 10 and read back by rounding red x 10, so 0.3 returns as 3 despite
    // float error.
    int id;
  };
  struct Case {
    const char* name;
    std::vector<Item> items;
    std::vector<int> expected;
    std::vector<int> hidden_layers;
  };
  // In the layers case, layer 5 is drawn first even though its item has z 100 and the item in
  // layer 10 has z -5: z sorts inside a layer and cannot lift an item over a higher layer.
  const std::vector<Case> cases = {
      {"tree order inside one z", {{0, 0, 2, 1}, {0, 0, 0, 2}, {0, 0, 1, 3}}, {2, 3, 1}, {}},
      {"z before tree order", {{0, 5, 0, 1}, {0, -100, 1, 2}, {0, 0, 2, 3}, {0, 1000, 3, 4}}, {2, 3, 1, 4}, {}},
      {"layers by number, not insertion",
       {{200, 0, 0, 1}, {5, 100, 1, 2}, {40, 0, 2, 3}, {10, -5, 3, 4}},
       {2, 4, 3, 1},
       {}},
      {"hidden layer skipped", {{5, 0, 0, 1}, {10, 0, 1, 2}}, {1}, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    for (const Item& it : c.items) {
      // Items of one layer number share one record. It is created when the number first turns up,
      // and that is also when it is hidden if the case asks for it.
      CanvasLayerRecord* l = s.frame.find_layer(it.layer);
      if (!l) {
        l = &s.frame.add_layer(it.layer);
        for (int h : c.hidden_layers) if (h == it.layer) l->visible = false;
      }
      s.add(*l, it.z, it.order).draw_rect(Rect2(0, 0, 1, 1), Color(float(it.id) / 10.0f, 0, 0, 1));
    }
    s.build();
    std::vector<int> got;
    // A rect has four vertices of one colour, so the first of each four is enough to name its
    // item.
    for (size_t v = 0; v < s.builder.vertices().size(); v += 4)
      got.push_back(int(std::lround(s.builder.vertices()[v].color.r * 10)));
    EXPECT_EQ(got, c.expected);
  }
}

TEST(Colours, ModulateLayerTintAndPremultipliedBlend) {
  Scene s;
  auto& layer = s.frame.add_layer(0);
  layer.modulate = Color(0.5f, 1, 1, 1);
  // Red is 0.5 x 2 x 0.5 = 0.5, green 0.5 x 1 x 1 = 0.5, blue 1 x 0.5 x 1 = 0.5. Alpha is 1 x 0.5,
  // and in this blend mode it does not scale the other channels.
  s.add(layer, 0, 0, Color(2, 1, 0.5f, 0.5f)).draw_rect(Rect2(0, 0, 1, 1), Color(0.5f, 0.5f, 1, 1));
  DrawList& pm = s.add(layer, 0, 1, Color(1, 1, 1, 0.5f));
  // Set before the rect is recorded, so the rect is drawn in this mode. The change of mode also
  // puts it in a second batch.
  pm.set_blend_mode(BlendMode::PremultAlpha);
  pm.draw_rect(Rect2(0, 0, 1, 1), Color(1, 1, 1, 1));
  s.build();
  const Color c = s.builder.vertices()[0].color;
  EXPECT_FLOAT_EQ(c.r, 0.5f * 2 * 0.5f);  // colour x item modulate x layer tint; may exceed 1 before
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  // Vertex 4 is the first of the second rect. Green is 1 x alpha 0.5 = 0.5; red is also halved by
  // the layer tint, 1 x 0.5 x 0.5 = 0.25.
  const Color p = s.builder.vertices()[4].color;
  EXPECT_FLOAT_EQ(p.g, 0.5f) << "premultiplied: rgb scaled by alpha";
  EXPECT_FLOAT_EQ(p.r, 0.25f) << "and by the layer tint";
  EXPECT_FLOAT_EQ(p.a, 0.5f);
  ASSERT_EQ(s.builder.batches().size(), 2u);
  EXPECT_EQ(s.builder.batches()[1].blend, BlendMode::PremultAlpha);
}

TEST(Transforms, LayerTimesItemAndClipToPixels) {
  Scene s;
  auto& layer = s.frame.add_layer(10);
  // Scales first and then moves: the item's corner (0, 0) goes to (5, 5) by its own transform, to
  // (10, 10) by the scale and to (10, 38) by the shift. The far corner (10, 10) ends at (30, 58).
  layer.transform = Transform2D::scaling({2, 2}).translated({0, 28});
  s.add(layer).draw_rect(Rect2(0, 0, 10, 10), Color::white());
  layer.items.back().transform = Transform2D::translation({5, 5});
  layer.items.back().has_clip = true;
  layer.items.back().clip = Rect2(0, 0, 7.4f, 7.6f);
  s.build();
  EXPECT_TRUE(s.builder.vertices()[0].pos.is_equal_approx({10, 38}));
  EXPECT_TRUE(s.builder.vertices()[2].pos.is_equal_approx({30, 58}));
  ASSERT_EQ(s.builder.batches().size(), 1u);
  // The clip follows the layer's transform but not the item's, or it would start at x = 10. Its
  // edges are rounded to the nearest pixel: right 14.8 becomes 15, and bottom 15.2 + 28 = 43.2
  // becomes 43, which leaves a height of 15.
  EXPECT_EQ(s.builder.batches()[0].clip, Rect2i(0, 28, 15, 15));
}

TEST(Materials, MissingProgramFallsBackAndLogsOnce) {
  // Keys of warnings already given outlive a single test, so they are cleared first; otherwise an
  // earlier warning could silence the one counted below.
  reset_warn_once_keys();
  LogCapture logs;
  Scene s;
  auto tex = make_texture();
  auto missing = Material::make("shaders/vfx/does_not_exist");
  auto& layer = s.frame.add_layer(0);
  DrawList& sprite = s.add(layer, 0, 0);
  sprite.set_material(missing);
  sprite.draw_texture(tex, {0, 0});
  DrawList& effect = s.add(layer, 0, 1);
  effect.set_material(missing);
  effect.draw_rect(Rect2(0, 0, 100, 100), Color::white());
  s.build();
  // The second build shows that the warning is not repeated each frame, and that the skipped count
  // covers one build: it stays 1, not 2.
  s.build();
  // With its program missing, a textured draw still has a picture to show, so it falls back to no
  // material. An untextured quad would be a bare white block, so it is dropped.
  ASSERT_EQ(s.builder.batches().size(), 1u) << "the effect quad draws nothing";
  EXPECT_EQ(s.builder.batches()[0].material, nullptr) << "the sprite draws plainly";
  EXPECT_EQ(s.builder.batches()[0].texture, tex.get());
  EXPECT_EQ(s.builder.stats().skipped_commands, 1u);
  EXPECT_EQ(logs.count("does_not_exist"), 1u);

  // A registered program keeps the material; a failed build counts as missing.
  auto vignette = Material::make("shaders/hud/vignette");
  Scene t;
  auto& l2 = t.frame.add_layer(5);
  t.add(l2).draw_rect(Rect2(0, 0, 10, 10), Color::white());
  // Set on the item record instead of in the list, as a bare pointer; `vignette` has to stay alive
  // through both builds.
  l2.items.back().material = vignette.get();
  t.build();
  ASSERT_EQ(t.builder.batches().size(), 1u);
  EXPECT_EQ(t.builder.batches()[0].material, vignette.get());
  // The frame does not change between the two builds, so the builder must take the failure into
  // account by itself. The quad has no texture and therefore disappears.
  t.builder.mark_program_failed("shaders/hud/vignette");
  t.build();
  EXPECT_TRUE(t.builder.batches().empty());
}

namespace {
// Two glyph pages: letters in even positions on page A, odd on page B.
class FakeRasterizer : public GlyphRasterizer {
 public:
  // Pages leave the filter to the item, as the text module's do.
  std::shared_ptr<Texture> a = Texture::create_from_image(Image(64, 64), TextureFilter::Inherit);
  std::shared_ptr<Texture> b = Texture::create_from_image(Image(64, 64), TextureFilter::Inherit);
  // Appends quads relative to the text's origin on the baseline, 8 units apart, and reports false
  // without touching `out` when there is no font. It walks bytes, so a letter encoded in two bytes
  // gives two quads.
  bool build_quads(const FontHandle& font, int size, int outline, std::string_view text,
                   std::vector<GlyphQuad>& out) override {
    if (!font) return false;
    float x = 0;
    // Outline quads come before every fill quad so that they are drawn underneath. They all lie on
    // page A, and their width does not affect the boxes.
    if (outline > 0)
      for (size_t i = 0; i < text.size(); ++i) out.push_back({a.get(), Rect2(0, 0, 8, 8), Rect2(x + float(i) * 8, -8, 8, 8), true});
    // Index 0 goes to page A, 1 to page B, 2 to A again. The top sits `size` above the baseline,
    // which lets a test tell sizes apart by position.
    for (size_t i = 0; i < text.size(); ++i)
      out.push_back({(i % 2 ? b : a).get(), Rect2(8, 0, 8, 8), Rect2(x + float(i) * 8, -float(size), 8, 8)});
    return true;
  }
};
}  // namespace

TEST(Text, GlyphQuadsTakeColoursAndSplitByPage) {
  FakeRasterizer r;
  Scene s;
  // The builder is given a plain pointer. The rasterizer is declared before the scene, so it is
  // destroyed after it.
  s.builder.set_glyph_rasterizer(&r);
  auto& layer = s.frame.add_layer(0);
  auto font = std::make_shared<int>(1);
  DrawList& d = s.add(layer);
  d.draw_text(font, {10, 20}, "aa", 12, Color(1, 0, 0, 1), 2, Color(0, 0, 1, 1));
  d.draw_text(font, {10, 40}, "a", 12, Color(0, 1, 0, 1));
  s.build();
  const auto& v = s.builder.vertices();
  // Two outline quads and two fills for "aa", then one fill for "a".
  ASSERT_EQ(v.size(), (2 + 2 + 1) * 4u);
  EXPECT_EQ(v[0].color, Color(0, 0, 1, 1)) << "outline first";
  // The baseline is y = 20. Outline boxes start 8 above it, at 12; the fill starts at the text
  // size above it, 20 - 12 = 8. Vertex 8 is the first fill, after two outline quads.
  EXPECT_TRUE(v[0].pos.is_equal_approx({10, 12}));
  EXPECT_EQ(v[8].color, Color(1, 0, 0, 1));
  EXPECT_TRUE(v[8].pos.is_equal_approx({10, 8}));
  // outline+fill on A, second fill on B; the third text, back on A and
  // clear of B's glyph, joins A's batch.
  ASSERT_EQ(s.builder.batches().size(), 2u);
  // Two outline quads, the first fill and the third text's glyph. B's glyph covers x 18-26, y 8-16
  // and the third text's x 10-18, y 28-36, so drawing the latter earlier changes nothing on
  // screen.
  EXPECT_EQ(s.builder.batches()[0].index_count, (2 + 1 + 1) * 6u);
  EXPECT_EQ(s.builder.batches()[0].filter, TextureFilter::Linear) << "not the white texture's filter";
  s.frame.layer(0).items[0].filter = TextureFilter::Nearest;
  s.build();
  EXPECT_EQ(s.builder.batches()[0].filter, TextureFilter::Nearest) << "the item's filter wins";
  // A glyph of page A drawn over B's glyph must come after it: a batch of its own.
  d.draw_text(font, {18, 20}, "a", 12, Color(0, 1, 0, 1));
  s.build();
  ASSERT_EQ(s.builder.batches().size(), 3u);
  EXPECT_EQ(s.builder.batches()[2].texture, r.a.get());
}

namespace {
// Notes which texts it shaped; `renew` stands for pages moved to new textures.
class CountingRasterizer : public FakeRasterizer {
 public:
  std::vector<std::string> shaped;
  bool build_quads(const FontHandle& font, int size, int outline, std::string_view text,
                   std::vector<GlyphQuad>& out) override {
    // Noted before the work is handed on, so every request is listed in order, including repeats.
    shaped.emplace_back(text);
    return FakeRasterizer::build_quads(font, size, outline, text, out);
  }
  // Announces new pages while the textures stay the same, so a test can check that glyphs kept
  // from before are given up on the announcement alone.
  void renew() { renew_serial(); }
};

struct TextPiece {
  int font = 0;  // which of two fonts
  int size = 12;
  int outline = 0;
  std::string text;
};
}  // namespace

// A list drawn again mostly draws the same texts (a feed scrolled by a
// line): those keep their glyphs, and only the others are shaped. What is
// drawn is what a list drawn once draws.
TEST(Text, ARedrawShapesOnlyTheRunsItDidNotDrawBefore) {
  using Runs = std::vector<TextPiece>;
  struct Case {
    const char* name;
    Runs before, after;
    std::vector<std::string> shaped;  // by the build after the redraw
    // Says what happens between the two recordings; rows that leave it out get Nothing.
    enum { Nothing, PagesMoved, DrawnEmpty } between = Nothing;
  };
  const Runs feed = {{0, 12, 0, "ana: oi"}, {0, 12, 0, "bia: tudo bem?"}, {1, 14, 0, "Zé"}, {0, 12, 0, ": sim"}};
  // The row scrolled by a line shows that position is no part of what identifies a run: the second
  // text moves from y = 52 to y = 36 and keeps its glyphs. Text, size, font and outline each
  // count, as the rows after it show.
  const std::vector<Case> cases = {
      {"the same runs again", feed, feed, {}},
      {"scrolled by a line",
       feed,
       {feed[1], feed[2], feed[3], {0, 12, 0, "Tião: até"}},
       {"Tião: até"}},
      {"one run in another size", feed, {feed[0], {0, 13, 0, "bia: tudo bem?"}, feed[2], feed[3]}, {"bia: tudo bem?"}},
      {"one run in another font", feed, {feed[0], feed[1], {0, 14, 0, "Zé"}, feed[3]}, {"Zé"}},
      {"one run with an outline now", feed, {feed[0], feed[1], feed[2], {0, 12, 2, ": sim"}}, {": sim"}},
      {"the same runs after the pages moved", feed, feed, {"ana: oi", "bia: tudo bem?", "Zé", ": sim"},
       Case::PagesMoved},
      {"drawn empty in between, then again", feed, feed, {"ana: oi", "bia: tudo bem?", "Zé", ": sim"},
       Case::DrawnEmpty},
  };
  const FontHandle fonts[] = {std::make_shared<int>(1), std::make_shared<int>(2)};
  // Replaces the list's content. The baseline advances before each draw, so the runs land at y =
  // 36, 52, 68 and so on.
  const auto record = [&](DrawList& d, const Runs& runs) {
    d.clear();
    float y = 20;
    for (const TextPiece& r : runs) d.draw_text(fonts[r.font], {4, y += 16}, r.text, r.size, Color(1, 1, 1, 1), r.outline);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingRasterizer r;
    Scene s;
    s.builder.set_glyph_rasterizer(&r);
    DrawList& d = s.add(s.frame.add_layer(0));
    record(d, c.before);
    s.build();
    if (c.between == Case::PagesMoved) r.renew();
    // Building the empty list is what drops the kept glyphs; a clear with no build in between is
    // what the other rows do through `record`, and they keep theirs.
    if (c.between == Case::DrawnEmpty) {
      d.clear();
      s.build();
    }
    // Forgets what the first build shaped, so the comparison sees the last build alone.
    r.shaped.clear();
    record(d, c.after);
    s.build();
    EXPECT_EQ(r.shaped, c.shaped);

    // Draws the same runs with a builder that has nothing kept, as the reference. It has its own
    // rasterizer and so its own page textures, which is why positions and texture coordinates are
    // compared and texture pointers are not.
    CountingRasterizer fresh_r;
    Scene fresh;
    fresh.builder.set_glyph_rasterizer(&fresh_r);
    record(fresh.add(fresh.frame.add_layer(0)), c.after);
    fresh.build();
    const auto &a = s.builder.vertices(), &b = fresh.builder.vertices();
    // Equal sizes are required before the loop, which indexes both arrays by the first one's
    // length.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE("vertex " + std::to_string(i));
      EXPECT_TRUE(a[i].pos == b[i].pos);
      EXPECT_TRUE(a[i].uv == b[i].uv);
    }
  }
}
