// The ground kept in a picture of its own: whatever changes, above it or in
// it, the screen shows what the same frame drawn item by item shows; and
// the picture is drawn again only where the ground itself changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/canvas_item.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/generated_textures.h"
#include "engine/render/light_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sub_viewport.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "support/pixel_diff.h"
#include "support/screen_test.h"

namespace engine {
namespace {

using test::ScreenTest;

constexpr int GROUND_Z = -10;

// Cells in one list, as a tile layer draws them; a few see-through.
class Cells : public Node2D {
 public:
  using Node2D::Node2D;
  static constexpr int COLS = 24, ROWS = 12;
  int odd = -1;
  float alpha = 1;
  void recolour(int cell) {
    odd = cell;
    queue_redraw();
  }

 protected:
  void _draw(DrawList& l) override {
    for (int i = 0; i < COLS * ROWS; ++i) {
      const Color c = i == odd ? Color(0.9f, 0.3f, 0.1f) : (i + i / COLS) % 2 ? Color(0.2f, 0.4f, 0.25f, alpha)
                                                                            : Color(0.3f, 0.45f, 0.2f, alpha);
      l.draw_rect(Rect2(float(i % COLS) * 14, float(i / COLS) * 16, 14, 16), c);
    }
  }
};

int differing(const Image& a, const Image& b, int tolerance) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const uint32_t p = a.get_pixel(x, y), q = b.get_pixel(x, y);
      for (int s : {24, 16, 8})
        if (std::abs(int((p >> s) & 0xff) - int((q >> s) & 0xff)) > tolerance) {
          ++n;
          break;
        }
    }
  return n;
}

TEST(StaticLayers, TheKeptGroundShowsWhatDrawingItemByItemShowsAndIsRedrawnOnlyWhereItChanged) {
  for (const bool lit : {false, true}) {
    SCOPED_TRACE(lit ? "lit" : "unlit");
    ScreenTest screen;
    std::string why;
    if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
    Renderer& renderer = *screen.app().renderer();
    Node* root = screen.tree().get_root();
    auto* camera = root->add_child<Camera2D>("Camera");
    camera->make_current();
    camera->set_position({160, 90});
    auto* back = root->add_child<ColorRect>("Back", Color(0.15f, 0.3f, 0.2f));
    back->set_size({400, 240});
    back->set_z_index(GROUND_Z);
    auto* cells = root->add_child<Cells>("Cells");
    cells->set_z_index(GROUND_Z);
    auto* deco = root->add_child<ColorRect>("Deco", Color(0.8f, 0.7f, 0.3f, 0.5f));
    deco->set_position({60, 40});
    deco->set_size({30, 20});
    deco->set_z_index(GROUND_Z);
    auto* walker = root->add_child<ColorRect>("Walker", Color(0.8f, 0.2f, 0.2f, 0.8f));
    walker->set_position({100, 60});
    walker->set_size({20, 30});
    auto* name = root->add_child<Label>("Name");
    name->set_text("Lia");
    name->set_position({96, 40});
    CanvasTint* dusk = nullptr;
    Light2D* lamp = nullptr;
    if (lit) {
      dusk = root->add_child<CanvasTint>("Dusk");
      dusk->set_color(Color(0.4f, 0.4f, 0.6f));
      lamp = root->add_child<Light2D>("Lamp");
      lamp->set_texture(generated_textures::dithered_light());
      lamp->set_texture_scale(0.5f);
      lamp->set_position({120, 80});
    }
    renderer.set_static_cache(0, GROUND_Z);
    screen.frames(3);

    enum class Picture { Kept, ByDamage, Whole, ItemByItem };
    struct Case {
      const char* what;
      std::function<void()> change;
      Picture picture;
    };
    const Case cases[] = {
        {"a walker moved over the ground", [&] { walker->set_position({130, 70}); }, Picture::Kept},
        {"a name changed over it", [&] { name->set_text("Lia Sombra"); }, Picture::Kept},
        {"one cell of the ground recoloured", [&] { cells->recolour(40); }, Picture::ByDamage},
        {"a see-through piece of it moved", [&] { deco->set_position({200, 100}); }, Picture::ByDamage},
        {"the ground hidden in part", [&] { deco->hide(); }, Picture::ByDamage},
        {"a walker stepped down into the ground's z", [&] { walker->set_z_index(GROUND_Z); }, Picture::ByDamage},
        {"and back out of it", [&] { walker->set_z_index(0); }, Picture::ByDamage},
        // While the camera moves every item of the picture moves with it.
        {"the camera moved a whole pixel", [&] { camera->set_position({161, 90}); }, Picture::ItemByItem},
        {"the camera moved half a pixel", [&] { camera->set_position({161.5f, 90.5f}); }, Picture::ItemByItem},
        {"the camera stood again under a walker", [&] {
           camera->set_position({163, 92});
           screen.frames(2);
           walker->set_position({140, 75});
         },
         Picture::Whole},
        {"the hour's tint deepened", [&] {
           if (dusk) dusk->set_color(Color(0.3f, 0.3f, 0.5f));
         },
         Picture::Kept},
        {"a lamp moved", [&] {
           if (lamp) lamp->set_position({160, 100});
         },
         Picture::Kept},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const Renderer::StaticCounts before = renderer.static_counts();
      c.change();
      screen.frames(2);
      const Renderer::StaticCounts after = renderer.static_counts();
      Image kept;
      ASSERT_TRUE(renderer.read_pixels(kept));
      switch (c.picture) {
        case Picture::Kept:
          EXPECT_EQ(after.whole, before.whole);
          EXPECT_EQ(after.by_damage, before.by_damage);
          break;
        case Picture::ByDamage:
          EXPECT_EQ(after.whole, before.whole);
          EXPECT_GT(after.by_damage, before.by_damage);
          break;
        case Picture::Whole: EXPECT_GT(after.whole, before.whole); break;
        case Picture::ItemByItem:
          EXPECT_EQ(after.whole + after.by_damage + after.kept, before.whole + before.by_damage + before.kept);
          break;
      }
      // The same frame drawn item by item, as without the picture.
      renderer.clear_static_cache();
      const Image itemwise = screen.shot();
      renderer.set_static_cache(0, GROUND_Z);
      EXPECT_EQ(differing(kept, itemwise, 2), 0);
      screen.shot();  // a frame drawn, and the picture anew, before the next change
    }
  }
}

// A new size leaves nothing of the old picture on screen.
TEST(StaticLayers, AResizeDrawsThePictureAnew) {
  ScreenTest screen;
  std::string why;
  if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
  Renderer& renderer = *screen.app().renderer();
  Node* root = screen.tree().get_root();
  auto* cells = root->add_child<Cells>("Cells");
  cells->set_z_index(GROUND_Z);
  renderer.set_static_cache(0, GROUND_Z);
  screen.frames(3);
  const uint64_t whole = renderer.static_counts().whole;
  screen.resize({400, 240});
  screen.frames(3);
  cells->recolour(7);  // a frame drawn at the new size, once it stands
  screen.frames(2);
  EXPECT_GT(renderer.static_counts().whole, whole);
  Image kept;
  ASSERT_TRUE(renderer.read_pixels(kept));
  renderer.clear_static_cache();
  EXPECT_EQ(differing(kept, screen.shot(), 2), 0);
}

// Pixels of `a` that match no pixel of `b` within one pixel of them: an
// edge a pixel over, never a colour that is not there.
int unmatched_within_a_pixel(const Image& a, const Image& b, int tolerance) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  auto near = [tolerance](uint32_t p, uint32_t q) {
    for (int s : {24, 16, 8})
      if (std::abs(int((p >> s) & 0xff) - int((q >> s) & 0xff)) > tolerance) return false;
    return true;
  };
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int bx = x + dx, by = y + dy;
          if (bx >= 0 && by >= 0 && bx < b.width() && by < b.height())
            found = near(a.get_pixel(x, y), b.get_pixel(bx, by));
        }
      n += !found;
    }
  return n;
}

// Pixel art as the world lays it: a nearest-sampled sheet at twice its size.
std::shared_ptr<Texture> checker_sheet() {
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      img.set_color(x, y, (x / 2 + y / 3) % 3 == 0 ? Color(0.55f, 0.4f, 0.2f) : (x + y) % 5 == 0 ? Color(0.2f, 0.3f, 0.6f, 0.7f) : Color(0, 0, 0, 0));
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

constexpr auto MOVING_ONLY = Renderer::StaticPictures::MovingOnly;

// A walk at the world's zoom: the ground as the world lays it (cells,
// pixel art at twice its size, a see-through piece off the unit grid)
// under a walker and a name.
struct Walk {
  ScreenTest screen;
  Renderer* renderer = nullptr;
  Camera2D* camera = nullptr;
  Cells* cells = nullptr;
  ColorRect* walker = nullptr;
  Label* sign = nullptr;
  float x = 160;

  bool open(std::string* why) {
    if (!screen.open({320, 180}, why, {400, 240})) return false;
    renderer = screen.app().renderer();
    // A unit of the canvas a pixel of the window, as the game's own window has it.
    screen.app().viewport().set_base_size({320, 180});
    Node* root = screen.tree().get_root();
    camera = root->add_child<Camera2D>("Camera");
    camera->make_current();
    camera->set_zoom({1.25f, 1.25f});
    camera->set_position({x, 90});
    auto* back = root->add_child<ColorRect>("Back", Color(0.15f, 0.3f, 0.2f));
    back->set_position({-400, -300});
    back->set_size({1200, 800});
    back->set_z_index(GROUND_Z);
    cells = root->add_child<Cells>("Cells");
    cells->set_z_index(GROUND_Z);
    for (int i = 0; i < 6; ++i) {
      auto* art = root->add_child<Sprite2D>("Art" + std::to_string(i));
      art->set_texture(checker_sheet());
      art->set_centered(false);
      art->set_scale({2, 2});
      art->set_position({float(40 + 52 * i), float(30 + 24 * (i % 3))});
      art->set_texture_filter(TextureFilter::Nearest);
      art->set_z_index(GROUND_Z);
    }
    auto* deco = root->add_child<ColorRect>("Deco", Color(0.8f, 0.7f, 0.3f, 0.5f));
    deco->set_position({60.5f, 40.25f});
    deco->set_size({30, 20});
    deco->set_z_index(GROUND_Z);
    walker = root->add_child<ColorRect>("Walker", Color(0.8f, 0.2f, 0.2f, 0.8f));
    walker->set_position({150, 70});
    walker->set_size({20, 30});
    auto* name = root->add_child<Label>("Name");
    name->set_text("Lia");
    name->set_position({146, 50});
    renderer->set_static_cache(0, GROUND_Z, MOVING_ONLY);
    screen.frames(3);
    return true;
  }
  // One frame with the camera `dx` units further.
  void step(float dx) {
    x += dx;
    camera->set_position({x, 90});
    screen.frames(1);
  }
  // The frame just drawn, then the same drawn item by item (which leaves
  // the camera standing).
  void shots(Image& kept, Image& itemwise) {
    ASSERT_TRUE(renderer->read_pixels(kept));
    renderer->clear_static_cache();
    itemwise = screen.shot();
    renderer->set_static_cache(0, GROUND_Z, MOVING_ONLY);
  }
};

TEST(StaticLayers, WhileTheCameraMovesTheGroundSlidesInAPictureDrawnOnlyWhereTheViewNewlyShows) {
  Walk walk;
  std::string why;
  if (!walk.open(&why)) GTEST_SKIP() << why;
  Renderer& renderer = *walk.renderer;
  enum class Picture { Kept, Parts, Whole, ItemByItem, Standing };
  struct Case {
    const char* what;
    std::function<void()> change;
    Picture picture;
    int64_t most_texels;  // drawn into the sliding picture, at most
  };
  // The view is 256 x 144 units; a unit is 1.25 pixels.
  const Case cases[] = {
      {"a unit and a half on", [&] { walk.step(1.5f); }, Picture::Parts, 2 * 145},
      {"a tenth of a unit, within the same texels", [&] { walk.step(0.1f); }, Picture::Kept, 0},
      {"three and a half units back", [&] { walk.step(-3.5f); }, Picture::Parts, 5 * 145},
      {"a walker moved with it", [&] {
         walk.walker->set_position({160, 72});
         walk.step(1);
       },
       Picture::Parts, 2 * 145},
      {"one cell of the ground recoloured as it moved", [&] {
         walk.cells->recolour(40);
         walk.step(1);
       },
       Picture::Parts, 2 * 145 + 20 * 22},
      {"zoomed a little in", [&] {
         walk.camera->set_zoom({1.3f, 1.3f});
         walk.step(0);
       },
       Picture::Kept, 0},
      {"zoomed out past the picture's room", [&] {
         walk.camera->set_zoom({0.75f, 0.75f});
         walk.step(1);
       },
       Picture::Whole, 429 * 242},
      {"the window made larger", [&] {
         walk.screen.resize({400, 240});
         walk.screen.frames(1);
         walk.step(1);
       },
       Picture::Whole, 536 * 322},
      {"the context lost and made again", [&] {
         renderer.shutdown();
         ASSERT_TRUE(renderer.init());
         walk.step(1);
       },
       Picture::Whole, 536 * 322},
      {"the camera stood under a walker", [&] {
         walk.walker->set_position({150, 70});
         walk.screen.frames(1);
       },
       Picture::Standing, 0},
      {"a name written at the ground's z", [&] {
         walk.sign = walk.screen.tree().get_root()->add_child<Label>("Sign");
         walk.sign->set_text("Vila");
         walk.sign->set_position({120, 100});
         walk.sign->set_z_index(GROUND_Z);
         walk.step(1);
       },
       Picture::ItemByItem, 0},
      {"and taken away again", [&] {
         walk.sign->queue_free();
         walk.step(1);
       },
       Picture::Whole, 536 * 322},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moving already: the picture holds the view.
    walk.step(1);
    const Renderer::StaticCounts before = renderer.static_counts();
    c.change();
    const Renderer::StaticCounts after = renderer.static_counts();
    const uint64_t slid = after.slid_whole + after.slid_parts + after.slid_kept;
    const uint64_t slid_before = before.slid_whole + before.slid_parts + before.slid_kept;
    switch (c.picture) {
      case Picture::Kept:
        EXPECT_EQ(after.slid_kept, before.slid_kept + 1);
        EXPECT_EQ(slid, slid_before + 1);
        break;
      case Picture::Parts:
        EXPECT_EQ(after.slid_parts, before.slid_parts + 1);
        EXPECT_EQ(slid, slid_before + 1);
        break;
      case Picture::Whole: EXPECT_GT(after.slid_whole, before.slid_whole); break;
      case Picture::ItemByItem: EXPECT_EQ(slid, slid_before); break;
      case Picture::Standing:
        EXPECT_EQ(slid, slid_before);
        EXPECT_EQ(after.whole + after.by_damage + after.kept, before.whole + before.by_damage + before.kept)
            << "no picture while it stands";
        break;
    }
    EXPECT_LE(int64_t(after.slid_texels - before.slid_texels), c.most_texels);
    Image kept, itemwise;
    walk.shots(kept, itemwise);
    if (c.picture == Picture::Standing || c.picture == Picture::ItemByItem) {
      EXPECT_EQ(test::differing_pixels(kept, itemwise), 0u);
    } else {
      // Moving, the picture is sampled twice: an edge that falls within a
      // hair of a pixel's centre, or one off the unit grid, may land a
      // pixel over; no pixel shows a colour that is not within a pixel of it.
      EXPECT_EQ(unmatched_within_a_pixel(kept, itemwise, 2), 0);
      EXPECT_LT(test::differing_pixels(kept, itemwise), kept.width() * kept.height() / 50u);
    }
  }
}

// However the camera walks, turns back and stops, what the frame shows
// keeps within a pixel of the ground drawn item by item, and a stopped
// camera shows it exactly.
TEST(StaticLayers, AComposedWalkKeepsWithinAPixelOfTheDirectDrawAndAStillFrameIsExact) {
  Walk walk;
  std::string why;
  if (!walk.open(&why)) GTEST_SKIP() << why;
  Renderer& renderer = *walk.renderer;
  struct Leg {
    const char* what;
    float dx, dy;
    int frames;
  };
  const Leg legs[] = {
      {"east at a walk", 2.37f, 0, 9},
      {"north-west, slower", -1.13f, -0.71f, 7},
      {"south at a run", 0, 4.6f, 5},
      {"back east by whole units", 3, 0, 6},
  };
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.what);
    const uint64_t whole_before = renderer.static_counts().slid_whole;
    Vector2 at = walk.camera->get_position();
    for (int i = 0; i < leg.frames; ++i) {
      at += Vector2(leg.dx, leg.dy);
      walk.camera->set_position(at);
      walk.screen.frames(1);
    }
    // Made once as the camera set off, then only slid.
    EXPECT_EQ(renderer.static_counts().slid_whole, whole_before + 1);
    Image kept, itemwise;
    walk.shots(kept, itemwise);
    EXPECT_EQ(unmatched_within_a_pixel(kept, itemwise, 2), 0);
    EXPECT_LT(test::differing_pixels(kept, itemwise), kept.width() * kept.height() / 50u);
    // Stopped under a walker: drawn whole, item by item, with nothing of the
    // sliding picture left.
    walk.walker->set_position(walk.walker->get_position() + Vector2(1, 0));
    walk.screen.frames(1);
    walk.shots(kept, itemwise);
    EXPECT_EQ(test::differing_pixels(kept, itemwise), 0u);
  }
}

// A camera that stops with nothing else changing leaves no frame to draw
// by its own key: the renderer asks for one at the next animation step, so
// the sliding picture does not stay on screen until the periodic redraw.
TEST(StaticLayers, ACameraThatStopsWithNothingElseChangingShowsTheGroundExactlyByTheNextAnimationStep) {
  Walk walk;
  std::string why;
  if (!walk.open(&why)) GTEST_SKIP() << why;
  struct Leg {
    const char* what;
    float dx;
    int frames;
  };
  const Leg legs[] = {{"east by a unit and a third", 1.33f, 5}, {"west by half units", -0.5f, 7}, {"east by whole units", 2, 3}};
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.what);
    const uint64_t slid = walk.renderer->static_counts().slid_parts + walk.renderer->static_counts().slid_whole;
    for (int i = 0; i < leg.frames; ++i) walk.step(leg.dx);
    EXPECT_GT(walk.renderer->static_counts().slid_parts + walk.renderer->static_counts().slid_whole, slid);
    // A step of the animation pace is a fifteenth of a second: six frames.
    walk.screen.frames(6);
    Image kept, itemwise;
    walk.shots(kept, itemwise);
    EXPECT_EQ(test::differing_pixels(kept, itemwise), 0u);
  }
}

// A HUD over the walk, in a canvas layer of its own as the game has it: a
// see-through panel over the world, an opaque bar and a text on it, a
// see-through badge alone in a corner, a picture of its own; beneath it a
// layer of a see-through fill alone, as the vignette's.
struct Hud {
  CanvasLayer* beneath = nullptr;
  ColorRect* edge = nullptr;
  CanvasLayer* layer = nullptr;
  ColorRect* panel = nullptr;
  ColorRect* bar = nullptr;
  Label* text = nullptr;
  ColorRect* badge = nullptr;
  TextureRect* picture = nullptr;
  explicit Hud(Node* root) {
    beneath = root->add_child<CanvasLayer>("Beneath");
    beneath->set_layer(5);
    edge = beneath->add_child<ColorRect>("Edge", Color(0.05f, 0.05f, 0.15f, 0.35f));
    edge->set_size({320, 30});
    layer = root->add_child<CanvasLayer>("Hud");
    layer->set_layer(10);
    panel = layer->add_child<ColorRect>("Panel", Color(0.1f, 0.1f, 0.25f, 0.6f));
    panel->set_position({10, 120});
    panel->set_size({130, 44});
    bar = panel->add_child<ColorRect>("Bar", Color(0.7f, 0.2f, 0.2f));
    bar->set_position({4, 6});
    bar->set_size({70, 8});
    text = panel->add_child<Label>("Text");
    text->set_text("Vida 80");
    text->set_position({6, 18});
    badge = layer->add_child<ColorRect>("Badge", Color(0.9f, 0.8f, 0.2f, 0.5f));
    badge->set_position({280, 10});
    badge->set_size({20, 20});
    // Opaque, so that what it shows does not hang on the ground beneath.
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) img.set_color(x, y, (x / 2 + y / 3) % 3 ? Color(0.9f, 0.85f, 0.7f) : Color(0.3f, 0.2f, 0.5f));
    picture = layer->add_child<TextureRect>("Picture");
    picture->set_texture(Texture::create_from_image(std::move(img), TextureFilter::Nearest));
    picture->set_position({250, 140});
    picture->set_size({16, 16});
  }
};

// The largest difference of any channel between two pictures of one size.
int largest_difference(const Image& a, const Image& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const uint32_t p = a.get_pixel(x, y), q = b.get_pixel(x, y);
      for (int s : {24, 16, 8, 0}) most = std::max(most, std::abs(int((p >> s) & 0xff) - int((q >> s) & 0xff)));
    }
  return most;
}

// Pixels that differ at all outside every one of `inside` (window pixels).
int differing_outside(const Image& a, const Image& b, const std::vector<Rect2i>& inside) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool in = false;
      for (const Rect2i& r : inside) in = in || r.to_float().has_point(Vector2(float(x) + 0.5f, float(y) + 0.5f));
      if (!in && a.get_pixel(x, y) != b.get_pixel(x, y)) ++n;
    }
  return n;
}

// Pixels written into a texture in place, as a minimap or a portrait is.
void repaint(Texture& t, Color c) {
  Image img(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) img.set_color(x, y, c);
  t.update(img, 2, 2);
}

TEST(StaticLayers, WhileTheWorldMovesTheLayersAboveAreKeptInAPictureDrawnAgainOnlyWhereTheyChanged) {
  Walk walk;
  std::string why;
  if (!walk.open(&why)) GTEST_SKIP() << why;
  Renderer& renderer = *walk.renderer;
  Hud hud(walk.screen.tree().get_root());
  auto* art = walk.screen.tree().get_root()->get_node_or_null<Sprite2D>("Art0");
  ASSERT_NE(art, nullptr);
  // A name at the ground's z keeps the ground out of the sliding picture:
  // drawn item by item, only the HUD's picture can differ.
  auto* sign = walk.screen.tree().get_root()->add_child<Label>("Sign");
  sign->set_text("Vila");
  sign->set_position({120, 100});
  sign->set_z_index(GROUND_Z);
  // A portrait drawn by a view of its own, shown in the HUD.
  auto* port = walk.screen.tree().get_root()->add_child<SubViewport>("Port");
  port->set_size({12, 12});
  port->set_update_mode(SubViewport::UpdateMode::Once);
  auto* face = port->add_child<ColorRect>("Face", Color(0.2f, 0.6f, 0.9f));
  face->set_size({12, 12});
  auto* portrait = hud.layer->add_child<TextureRect>("Portrait");
  portrait->set_position({230, 10});
  portrait->set_size({12, 12});
  walk.screen.frames(1);
  portrait->set_texture(port->get_texture());
  walk.screen.frames(1);
  ColorRect* shade = nullptr;
  enum class Picture { Kept, Parts, Whole, NotShown, Standing };
  struct Case {
    const char* what;
    std::function<void()> change;
    Picture picture;
  };
  const Case cases[] = {
      {"only the world moved", [&] { walk.step(1); }, Picture::Kept},
      {"the HUD's text changed as it moved", [&] {
         hud.text->set_text("Vida 64");
         walk.step(1);
       },
       Picture::Parts},
      {"the badge moved as it moved", [&] {
         hud.badge->set_position({270, 14});
         walk.step(1);
       },
       Picture::Parts},
      {"the bar changed while the camera stood, then it moved on", [&] {
         walk.screen.frames(1);
         hud.bar->set_size({40, 8});
         walk.screen.frames(1);
         walk.step(1);
       },
       Picture::Parts},
      {"the fill beneath the HUD recoloured as it moved", [&] {
         hud.edge->set_color(Color(0.2f, 0.05f, 0.05f, 0.4f));
         walk.step(1);
       },
       Picture::Parts},
      {"a picture of the world written in place", [&] {
         repaint(*art->get_texture(), Color(0.9f, 0.1f, 0.6f));
         walk.step(1);
       },
       Picture::Kept},
      {"the HUD's own picture written in place", [&] {
         repaint(*hud.picture->get_texture(), Color(0.1f, 0.9f, 0.6f));
         walk.step(1);
       },
       Picture::Whole},
      {"the portrait's view drawn again", [&] {
         face->set_color(Color(0.9f, 0.4f, 0.1f));
         port->set_update_mode(SubViewport::UpdateMode::Once);
         walk.step(1);
       },
       Picture::Whole},
      {"the window made larger", [&] {
         walk.screen.resize({400, 240});
         walk.screen.frames(1);
         walk.step(1);
       },
       Picture::Whole},
      {"the context lost and made again", [&] {
         renderer.shutdown();
         ASSERT_TRUE(renderer.init());
         walk.step(1);
       },
       Picture::Whole},
      // A picture laid over the world cannot multiply what lies beneath it.
      {"a shade that multiplies shown in the HUD", [&] {
         shade = hud.layer->add_child<ColorRect>("Shade", Color(0.8f, 0.7f, 0.9f));
         shade->set_blend_mode(BlendMode::Multiply);
         shade->set_position({200, 120});
         shade->set_size({40, 30});
         walk.step(1);
       },
       Picture::NotShown},
      {"and taken away again", [&] {
         shade->queue_free();
         walk.step(1);
       },
       Picture::Whole},
      // With nothing else changing: the next step of the animation pace
      // draws it whole, item by item.
      {"the camera stood", [&] { walk.screen.frames(6); }, Picture::Standing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moving already: the picture holds the HUD.
    walk.step(1);
    const Renderer::StaticCounts before = renderer.static_counts();
    c.change();
    const Renderer::StaticCounts after = renderer.static_counts();
    const uint64_t drawn = after.overlay_whole + after.overlay_parts;
    const uint64_t drawn_before = before.overlay_whole + before.overlay_parts;
    switch (c.picture) {
      case Picture::Kept:
        EXPECT_EQ(after.overlay_shown, before.overlay_shown + 1);
        EXPECT_EQ(after.overlay_kept, before.overlay_kept + 1);
        EXPECT_EQ(drawn, drawn_before);
        break;
      case Picture::Parts:
        EXPECT_EQ(after.overlay_shown, before.overlay_shown + 1);
        EXPECT_EQ(after.overlay_parts, before.overlay_parts + 1);
        EXPECT_EQ(after.overlay_whole, before.overlay_whole);
        break;
      case Picture::Whole:
        EXPECT_GT(after.overlay_shown, before.overlay_shown);
        EXPECT_GT(after.overlay_whole, before.overlay_whole);
        break;
      case Picture::NotShown:
      case Picture::Standing:
        EXPECT_EQ(after.overlay_shown, before.overlay_shown);
        EXPECT_EQ(drawn, drawn_before);
        break;
    }
    Image kept, itemwise;
    walk.shots(kept, itemwise);
    if (c.picture == Picture::Standing || c.picture == Picture::NotShown) {
      EXPECT_EQ(test::differing_pixels(kept, itemwise), 0u);
    } else {
      // Within a rounding, and past the window's resize (a HUD at a quarter
      // over a unit a pixel) within a pixel (see the test below).
      EXPECT_EQ(unmatched_within_a_pixel(kept, itemwise, Renderer::OVERLAY_TOLERANCE), 0);
      EXPECT_LT(test::differing_pixels(kept, itemwise), kept.width() * kept.height() / 100u);
    }
  }
}

// The composed frame against the same frame drawn item by item, with the
// ground drawn item by item in both (a name at its z keeps it out of the
// sliding picture), so that only the HUD's picture can differ, and not at
// all once the camera stands. A unit a pixel, it differs nowhere by more
// than a rounding, and only where the HUD's pixels are see-through over the
// world (the panel with its text, the badge, the fill beneath). At a scale where a pixel's
// centre may fall exactly on the edge between two texels of a picture
// sampled by nearest texel, the picture drawn into a target may take the
// other texel there (as the sliding ground may): a pixel over, never a
// colour that is not within a pixel.
TEST(StaticLayers, AMovingFrameShowsTheLayersAboveWithinARoundingOfTheirItemsAndAStillFrameExactly) {
  struct Window {
    const char* what;
    Vector2i size;
    bool unit_a_pixel;
  };
  const Window windows[] = {{"a unit a pixel", {320, 180}, true}, {"the window a quarter larger", {400, 240}, false}};
  for (const Window& w : windows) {
    SCOPED_TRACE(w.what);
    Walk walk;
    std::string why;
    if (!walk.open(&why)) GTEST_SKIP() << why;
    Renderer& renderer = *walk.renderer;
    Node* root = walk.screen.tree().get_root();
    Hud hud(root);
    auto* sign = root->add_child<Label>("Sign");
    sign->set_text("Vila");
    sign->set_position({120, 100});
    sign->set_z_index(GROUND_Z);
    walk.screen.resize(w.size);
    walk.screen.frames(2);
    const float scale = float(w.size.x) / 320;
    std::vector<Rect2i> see_through;
    for (const Control* c : {static_cast<Control*>(hud.panel), static_cast<Control*>(hud.badge),
                             static_cast<Control*>(hud.edge)}) {
      const Rect2 r(c->get_position() * scale, c->get_size() * scale);
      see_through.emplace_back(int(r.position.x) - 1, int(r.position.y) - 1, int(r.size.x) + 3, int(r.size.y) + 3);
    }
    struct Leg {
      const char* what;
      float dx;
      int frames;
    };
    const Leg legs[] = {{"east", 1.7f, 6}, {"west, the text changed on the way", -2.3f, 5}, {"east by whole units", 2, 4}};
    for (const Leg& leg : legs) {
      SCOPED_TRACE(leg.what);
      const uint64_t shown = renderer.static_counts().overlay_shown;
      for (int i = 0; i < leg.frames; ++i) {
        if (i == 2 && leg.dx < 0) hud.text->set_text("Vida 31");
        walk.step(leg.dx);
      }
      EXPECT_EQ(renderer.static_counts().overlay_shown, shown + uint64_t(leg.frames));
      Image kept, itemwise;
      walk.shots(kept, itemwise);
      if (w.unit_a_pixel) {
        EXPECT_LE(largest_difference(kept, itemwise), Renderer::OVERLAY_TOLERANCE);
        EXPECT_EQ(differing_outside(kept, itemwise, see_through), 0);
      } else {
        EXPECT_EQ(unmatched_within_a_pixel(kept, itemwise, Renderer::OVERLAY_TOLERANCE), 0);
        EXPECT_LT(test::differing_pixels(kept, itemwise), kept.width() * kept.height() / 50u);
      }
      // Stopped: drawn whole, item by item, with nothing of the picture left.
      walk.walker->set_position(walk.walker->get_position() + Vector2(1, 0));
      walk.screen.frames(1);
      walk.shots(kept, itemwise);
      EXPECT_EQ(test::differing_pixels(kept, itemwise), 0u);
    }
  }
}

// Names over walkers at the world's zoom, sampled by nearest texel, and HUD
// texts, all new in one frame of a walk: the frame the camera stops in
// shows exactly what a walk without any picture shows. Each text's glyphs
// go into the atlas as it is first drawn, and a glyph's place there
// decides which texel a pixel centre exactly on a texel's edge takes.
TEST(StaticLayers, TextsFirstShownWhileTheWorldMovesLookAsWithoutThePictures) {
  auto walk_and_stop = [](bool pictures, Image& out, std::string* why) {
    Walk walk;
    if (!walk.open(why)) return false;
    if (!pictures) walk.renderer->clear_static_cache();
    Node* root = walk.screen.tree().get_root();
    Hud hud(root);
    walk.screen.frames(1);
    for (int i = 0; i < 3; ++i) walk.step(1.3f);
    const char* names[] = {"Nv. 4 Lodo do Pântano", "Lobo Cinzento x3", "Guarda [Membro]", "Nv. 15 Chefe"};
    for (int i = 0; i < 4; ++i) {
      auto* name = root->add_child<Label>("Name" + std::to_string(i));
      name->set_text(names[i]);
      name->add_theme_constant_override("outline_size", 5);
      name->set_texture_filter(TextureFilter::Nearest);
      name->set_position({97.3f + 11.9f * float(i), 20.6f + 27.3f * float(i)});
    }
    hud.text->set_text("Qualquer jóia à venda");
    auto* more = hud.layer->add_child<Label>("More");
    more->set_text("Ouro: 1.234 — Prata: 56");
    more->add_theme_constant_override("outline_size", 2);
    more->set_position({150, 160});
    for (int i = 0; i < 3; ++i) walk.step(1.3f);
    walk.screen.frames(6);
    return walk.renderer->read_pixels(out);
  };
  Image with, without;
  std::string why;
  if (!walk_and_stop(true, with, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(walk_and_stop(false, without, &why)) << why;
  EXPECT_EQ(test::differing_pixels(with, without), 0u);
}

}  // namespace
}  // namespace engine
