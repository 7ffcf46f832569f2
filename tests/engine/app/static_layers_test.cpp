// The ground kept in a picture of its own: whatever changes, above it or in
// it, the screen shows what the same frame drawn item by item shows; and
// the picture is drawn again only where the ground itself changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_item.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/generated_textures.h"
#include "engine/render/light_2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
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

}  // namespace
}  // namespace engine
