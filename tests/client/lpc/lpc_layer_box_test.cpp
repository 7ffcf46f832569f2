// A layered figure draws each plain layer's frame only where it holds
// pixels. Drawn on software GL beside a twin whose layers are plain sprites
// showing the same whole frames, every figure must come out the same (looks,
// facings, frames, tints, a glowing weapon), at a zoom and at positions
// between pixels, and its quads must cover much less.
#include <cstdlib>
#include <filesystem>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_fixture.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"
#include "support/offscreen_shot.h"
#include "tools/sheetgen/placeholder_art.h"

namespace client::test {
namespace {

using engine::Color;
using engine::Vector2;

class LayerBoxes : public LpcFixture {
 protected:
  void SetUp() override {
    LpcFixture::SetUp();
    copy_shipped_records();
    if (HasFatalFailure()) return;
    draw_sheets({"warrior", "archer", "mage"});
  }

  // The same figure as plain sprites over whole frames, under a node of the
  // same place, scale and tint.
  static engine::Node2D* twin_of(const LPCCharacter& c, engine::Node* parent) {
    auto* t = parent->add_child<engine::Node2D>("Twin");
    t->set_position(c.get_position());
    t->set_scale(c.get_scale());
    t->set_modulate(c.get_modulate());
    for (const LPCLayer* l : c.layers()) {
      auto* s = t->add_child<engine::Sprite2D>(l->get_name());
      s->set_texture(l->get_texture());
      s->set_centered(false);
      s->set_region_enabled(true);
      s->set_region_rect(l->get_region_rect());
      s->set_offset(l->get_offset());
      s->set_position(l->get_position());
      s->set_scale(l->get_scale());
      s->set_texture_filter(engine::TextureFilter::Nearest);
      s->set_material(l->get_material());
      s->set_visible(l->is_visible());
    }
    return t;
  }
  // Pixels the quads of an item's list cover, in its own units.
  static float drawn_area(const engine::CanvasItem& item) {
    float area = 0;
    for (const engine::DrawCommand& cmd : item.draw_list().commands()) area += cmd.bounds.size.x * cmd.bounds.size.y;
    return area;
  }
};

TEST_F(LayerBoxes, PlainLayersDrawTheirBoxesAndLookAsTheirWholeFrames) {
  setenv("LP_NUM_THREADS", "2", 0);
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;

  struct Case {
    const char* race;
    const char* klass;
    const char* sex;
    const char* hair;   // "": no customization
    const char* beard;
    const char* enchant;
    const char* anim;
    const char* dir;
    double at;  // seconds into the animation
    Color tint;
  };
  const Color plain = Color::white(), red(1, 0.45f, 0.45f), flash(2, 2, 2), faded(1, 1, 1, 0.5f);
  const Case cases[] = {
      {"Human", "warrior", "male", "", "", "{}", "idle", "down", 0, plain},
      {"Human", "warrior", "male", "", "", "{}", "walk", "left", 0.3, plain},
      {"Elf", "archer", "female", "long", "none", "{}", "walk", "up", 0.55, plain},
      {"Elf", "archer", "female", "long", "none", "{}", "slash", "right", 0.2, red},
      {"Orc", "mage", "male", "parted", "none", "{}", "idle", "left", 0, flash},
      {"Human", "warrior", "male", "parted", "none", R"({"weapon":7})", "slash", "down", 0.25, plain},
      {"Skeleton", "mage", "male", "", "", "{}", "walk", "right", 0.8, faded},
      {"Dark Elf", "archer", "male", "long", "none", "{}", "thrust", "up", 0.1, plain},
  };
  constexpr int COLS = 4;
  engine::SceneTree layered, twins;
  std::vector<LPCCharacter*> built;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    const auto race = LPCRegistry::get_race(k.race);
    const auto klass = LPCRegistry::get_lpc_class(k.klass);
    ASSERT_TRUE(race && klass) << k.race << " " << k.klass;
    std::optional<LPCCustomization> cust;
    if (*k.hair) {
      cust.emplace();
      cust->hair_style = k.hair;
      cust->beard_style = k.beard;
    }
    auto* c = layered.get_root()->add_child<LPCCharacter>();
    LPCBuilder::build(*c, *race, *klass, k.sex, cust, engine::Dict::object(), engine::Dict::parse(k.enchant));
    c->play(k.anim, k.dir);
    c->step(k.at);
    c->stop();
    // A zoom of 1.25 on the shot's pixels, between pixels.
    c->set_scale({2.5f, 2.5f});
    c->set_position({40.3f + 300.0f * float(i % COLS), 30.7f + 340.0f * float(i / COLS)});
    c->set_modulate(k.tint);
    built.push_back(c);
    twin_of(*c, twins.get_root());
  }
  layered.step(0.001);
  twins.step(0.001);
  engine::Image a, b;
  const std::string dir = engine::test::OffscreenShot::output_dir();
  ASSERT_TRUE(shot.capture(layered.get_root(), a, dir + "/lpc_layer_boxes.png"));
  ASSERT_TRUE(shot.capture(twins.get_root(), b, dir + "/lpc_layer_boxes_whole.png"));
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());

  const int cell_w = a.width() / COLS, cell_h = a.height() / 2;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(std::string(k.race) + " " + k.klass + " " + k.anim + " " + k.dir);
    const int x0 = int(i % COLS) * cell_w, y0 = int(i / COLS) * cell_h;
    int unlike = 0, figure = 0;
    for (int y = y0; y < y0 + cell_h; ++y)
      for (int x = x0; x < x0 + cell_w; ++x) {
        if (a.get_pixel(x, y) != b.get_pixel(x, y)) ++unlike;
        if ((b.get_pixel(x, y) & 0xffffff00u) != 0) ++figure;
      }
    EXPECT_GT(figure, 200) << "the figure is drawn";
    // A pixel whose centre falls exactly on a texel's edge may take the
    // texel on either side once the quad's corners move (a column of the
    // shrunk head here): a few such, never a layer out of place, which
    // moves a whole outline.
    EXPECT_LE(unlike, figure / 50) << "of " << figure;

    // Plain layers shade their boxes only; a layer with a material, all of it.
    float boxed = 0, whole = 0;
    engine::Node* twin = twins.get_root()->get_child(int(i));
    for (const LPCLayer* l : built[i]->layers()) {
      if (!l->is_visible()) continue;
      const auto* s = static_cast<const engine::Sprite2D*>(twin->get_node_or_null(l->get_name()));
      ASSERT_NE(s, nullptr) << l->get_name();
      if (l->get_material()) {
        EXPECT_EQ(drawn_area(*l), drawn_area(*s)) << l->get_name();
        continue;
      }
      boxed += drawn_area(*l);
      whole += drawn_area(*s);
    }
    EXPECT_LT(boxed, 0.5f * whole);
  }
}

TEST_F(LayerBoxes, ABoxFollowsTheShownFrameAndABlankFrameDrawsNothing) {
  const auto race = LPCRegistry::get_race("Human");
  const auto klass = LPCRegistry::get_lpc_class("warrior");
  ASSERT_TRUE(race && klass);
  engine::SceneTree tree;
  auto* c = tree.get_root()->add_child<LPCCharacter>();
  LPCBuilder::build(*c, *race, *klass, "male", std::nullopt, engine::Dict::object(), engine::Dict::object());
  LPCLayer* body = c->get_layer("body");
  ASSERT_NE(body, nullptr);
  struct Case {
    const char* anim;
    const char* dir;
    double at;
  };
  const Case cases[] = {{"idle", "down", 0}, {"walk", "left", 0.4}, {"slash", "up", 0.3}, {"walk", "right", 0.1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.anim) + " " + k.dir);
    c->play(k.anim, k.dir);
    c->step(k.at);
    body->update_draw_list();
    const engine::Rect2 frame = body->get_source_rect();
    // The box is the frame's pixels, found from the sheet itself.
    const engine::Image& sheet = *body->get_texture()->image();
    const engine::Rect2 box = body->drawn_box();
    ASSERT_TRUE(box.has_area());
    int inside = 0, outside = 0;
    for (int y = 0; y < int(frame.size.y); ++y)
      for (int x = 0; x < int(frame.size.x); ++x) {
        const bool held = (sheet.get_pixel(int(frame.position.x) + x, int(frame.position.y) + y) & 0xff) != 0;
        if (!held) continue;
        (box.has_point(Vector2(float(x) + 0.5f, float(y) + 0.5f)) ? inside : outside)++;
      }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    // The drawn quad is the box, placed where the frame's pixels fall.
    ASSERT_EQ(body->draw_list().commands().size(), 1u);
    const engine::Rect2 quad = body->draw_list().commands()[0].bounds;
    EXPECT_EQ(quad.position, body->get_offset() + box.position);
    EXPECT_EQ(quad.size, box.size);
  }
  // A frame with no pixel (a sheet cleared for the test) draws nothing.
  engine::Image blank(body->get_texture()->width(), body->get_texture()->height());
  ImageSet none;
  for (const auto& [anim, image] : body->textures().images) none.set(anim, std::make_shared<const engine::Image>(blank));
  body->set_textures(std::move(none));
  body->update_draw_list();
  EXPECT_FALSE(body->drawn_box().has_area());
  EXPECT_TRUE(body->draw_list().empty());
}

}  // namespace
}  // namespace client::test
