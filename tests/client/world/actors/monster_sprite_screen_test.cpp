// Monster frames cut to their boxes show the same pixels as the whole
// frames, on software GL in a real app window: at the world's zooms, at
// scales and at places between pixels, over a ground whose every pixel
// differs from its neighbours, with a sheet whose texels alternate so a
// texel taken one off would show. Skipped without GL.
#include <gtest/gtest.h>

#include "client/util/node_cache.h"
#include "client/util/settings_store.h"
#include "client/ui_kit/hud_theme.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/monster_sprite.h"
#include "client/world/actors/nameplate.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/text/font_cache.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client {
namespace {

using engine::Color;
using engine::Image;
using engine::Rect2;
using engine::Vector2;

constexpr int CELL = 40;

// Stripes of every colour, a pixel apart: any change in what is drawn over
// them shows.
class Ground : public engine::Node2D {
 public:
  Ground() : engine::Node2D("Ground") {}
  void _draw(engine::DrawList& list) override {
    for (int i = 0; i < 400; ++i)
      list.draw_rect({float(-1000 + i * 5), -1000, 5, 2000},
                     Color(float(i % 7) / 7.0f, float(i % 5) / 5.0f, float(i % 3) / 3.0f));
  }
};

// Four frames of figures whose texels alternate in colour and alpha, with
// half-clear edges; the last frame is clear.
Image figure_sheet() {
  Image img(4 * CELL, CELL);
  for (int f = 0; f < 3; ++f)
    for (int y = 6 + f * 3; y < CELL - 4; ++y)
      for (int x = 8 + f * 4; x < CELL - 10 + f * 2; ++x) {
        const bool edge = x == 8 + f * 4 || y == CELL - 5;
        const uint32_t rgb = (x + y) % 2 ? 0xd0302000u : 0x20b0e000u;
        img.set_pixel(f * CELL + x, y, rgb | (edge ? 0x70u : (x * 7 + y) % 3 ? 0xffu : 0xc0u));
      }
  return img;
}

class MonsterSpriteScreen : public ::testing::Test {
 protected:
  engine::RngOverride rng_guard{5};
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Node2D* world = nullptr;
  engine::Camera2D* camera = nullptr;

  void SetUp() override {
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path());
    SettingsStore::unload();
    engine::clear_deferred();
    if (!engine::vfs::init()) GTEST_SKIP() << "no data folder";
    HudTheme::reset();
    engine::text::font_cache().clear();
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;
    screen->app().viewport().set_base_size({640, 360});
    auto root = std::make_unique<engine::Node2D>("World");
    root->set_y_sort_enabled(true);
    root->add_child<Ground>()->set_z_index(-10);
    auto* eye = root->add_child<engine::Node2D>("Player");
    camera = eye->add_child<engine::Camera2D>("Camera");
    camera->make_current();
    world = root.get();
    screen->tree().change_scene_to_node(std::move(root));
    screen->frames(1);
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    engine::vfs::deinit();
    NodeCache::clear();
    SettingsStore::unload();
    HudTheme::reset();
    user.reset();
  }
  int differing(const Image& a, const Image& b) const { return engine::test::differ_outside(a, b, {}, nullptr, 0); }
};

TEST_F(MonsterSpriteScreen, CutFramesShowTheSamePixelsAsWholeOnes) {
  auto sheet = engine::Texture::create_from_image(figure_sheet(), engine::TextureFilter::Nearest);
  // On whole pixels: every frame's corner on a pixel's corner, the camera
  // on the screen's centre, so under the 1.25 zoom (four texels to five
  // pixels) the centres of the rows and columns 2 apart from a multiple of 5
  // lie exactly on a line between texels.
  struct Case {
    const char* what;
    float zoom, scale;
    engine::TextureFilter filter;
    bool on_pixels, cut;
  } cases[] = {
      {"the world's zoom, between pixels", 1.25f, 1.0f, engine::TextureFilter::Nearest, false, true},
      {"unzoomed, on whole pixels", 1.0f, 1.0f, engine::TextureFilter::Nearest, true, true},
      {"unzoomed, between pixels", 1.0f, 1.0f, engine::TextureFilter::Nearest, false, true},
      {"a boss's scale, zoomed in", 1.5f, 1.6f, engine::TextureFilter::Nearest, false, true},
      {"zoomed out", 0.8f, 1.0f, engine::TextureFilter::Nearest, false, true},
      {"filtered between texels: drawn whole", 1.25f, 1.3f, engine::TextureFilter::Linear, false, false},
      {"the world's zoom, on whole pixels", 1.25f, 1.0f, engine::TextureFilter::Nearest, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->set_zoom({c.zoom, c.zoom});
    // Each frame of the sheet, many times over.
    auto place = [&](bool cut) {
      std::vector<engine::Sprite2D*> made;
      for (int i = 0; i < 48; ++i) {
        engine::Sprite2D* s = nullptr;
        if (cut) {
          auto* m = world->add_child<MonsterSprite>();
          m->set_cut(true);  // whatever its place: the lines' bound is what is held
          s = m;
        } else {
          s = world->add_child<engine::Sprite2D>("Whole");
        }
        s->set_texture(sheet);
        s->set_texture_filter(c.filter);
        s->set_centered(true);
        s->set_region_enabled(true);
        s->set_region_rect(Rect2(float(i % 4 * CELL), 0, CELL, CELL));
        s->set_scale({c.scale, c.scale});
        const Vector2 apart = c.on_pixels ? Vector2() : Vector2(float(i + 1) * 0.137f, float(i + 1) * 0.291f);
        s->set_position(Vector2(float(i % 8 * 44 - 172), float(i / 8 * 32 - 80)) + apart);
        made.push_back(s);
      }
      return made;
    };
    auto cut = place(true);
    screen->frames(2);
    const Image with_cut = screen->shot();
    const float drawn_w = cut[0]->draw_list().commands().at(0).bounds.size.x;
    EXPECT_EQ(drawn_w < float(CELL), c.cut) << "drawn " << drawn_w << " of " << CELL;
    for (auto* s : cut) s->free();
    auto whole = place(false);
    screen->frames(2);
    const Image with_whole = screen->shot();
    for (auto* s : whole) s->free();
    int off_lines = 0, on_lines = 0;
    for (int y = 0; y < with_cut.height(); ++y)
      for (int x = 0; x < with_cut.width(); ++x)
        if (with_cut.get_pixel(x, y) != with_whole.get_pixel(x, y)) ++(x % 5 == 2 || y % 5 == 2 ? on_lines : off_lines);
    EXPECT_EQ(off_lines, 0);
    if (!c.on_pixels || c.zoom != 1.25f) EXPECT_EQ(on_lines, 0);
  }
}

// The shipped sheets through the monster manager, the slime with its tint,
// against the same frames drawn whole in the sprites' places: cut between
// pixels, whole on them, the same pixels either way.
TEST_F(MonsterSpriteScreen, ShippedMonstersShowTheirWholeFramesPixels) {
  camera->set_zoom({1.25f, 1.25f});
  struct Case {
    const char* what;
    float apart;
    bool cut;
  } cases[] = {
      {"between pixels, as they walk", 1.0f, true},
      {"on whole pixels, as they stand where the server put them", 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* monsters = world->add_child<MonsterManager>();
    std::vector<MonsterEntity*> shown;
    for (int i = 0; i < 24; ++i) {
      engine::Dict m = engine::Dict::object();
      m["id"] = "m" + std::to_string(i);
      m["name"] = i % 2 ? "Lodo" : "Lobo Cinzento";
      m["visualId"] = i % 2 ? "bog_slime" : "grey_wolf";
      m["x"] = float(i % 6 * 48 - 128) + c.apart * float(i + 1) * 0.173f;
      m["y"] = float(i / 6 * 48 - 72) + c.apart * float(i + 1) * 0.419f;
      monsters->_on_spawn(m);
    }
    screen->frames(3);
    for (int i = 0; i < 24; ++i) {
      MonsterEntity* e = monsters->get_monster("m" + std::to_string(i));
      ASSERT_NE(e, nullptr);
      ASSERT_EQ(e->look(), "manifest");
      // The plates are not what is held here; they would keep drawing alike.
      e->plate()->hide();
      shown.push_back(e);
    }
    screen->frames(2);
    const Image with_cut = screen->shot();
    const auto& slime = static_cast<const MonsterSprite&>(*shown[1]->sprite());
    EXPECT_EQ(slime.cut(), c.cut);
    EXPECT_EQ(slime.drawn_box().size.x < slime.get_source_rect().size.x, c.cut) << "the tinted slime is cut too";
    for (MonsterEntity* e : shown) {
      e->set_process(false);
      engine::Sprite2D* from = e->sprite();
      auto* whole = e->add_child<engine::Sprite2D>("Whole");
      e->move_child(whole, from->get_index());
      whole->set_texture(from->get_texture());
      whole->set_texture_filter(engine::TextureFilter::Nearest);
      whole->set_material(from->get_material());
      whole->set_centered(true);
      whole->set_region_enabled(true);
      whole->set_region_rect(from->get_region_rect());
      whole->set_scale(from->get_scale());
      whole->set_position(from->get_position());
      whole->set_self_modulate(from->get_self_modulate());
      from->hide();
    }
    screen->frames(2);
    EXPECT_EQ(differing(with_cut, screen->shot()), 0);
    monsters->queue_free();
    screen->frames(1);
  }
}

}  // namespace
}  // namespace client
