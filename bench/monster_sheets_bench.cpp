// What a crowd of monsters' sheet frames costs to draw on software GL: each
// frame every monster steps a pixel and shows its next frame, and the whole
// 1280x720 frame is drawn at the world's 1.25 zoom and waited for. The
// sheets: the shipped wolf and slime (48-pixel cells) and a drawn one of
// 112-pixel cells holding a figure a fifth of its cell, as the large open
// set's are. Args: monsters, and 1 for the sprites as the game draws them
// (each frame only where it holds pixels) or 0 for their whole frames.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/world/actors/monster_sprite.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "offscreen_gl.h"

namespace {

using namespace engine;

constexpr Vector2i SIZE{1280, 720};
constexpr float ZOOM = 1.25f;

std::shared_ptr<Texture> shipped(const std::string& path) {
  const std::optional<std::string> bytes = vfs::read(path);
  std::optional<Image> img = bytes ? Image::decode(*bytes, path) : std::nullopt;
  return img ? Texture::create_from_image(std::move(*img), TextureFilter::Nearest) : nullptr;
}

// Eight frames of 112 pixels, each a 44x64 figure with a lighter edge.
std::shared_ptr<Texture> large_sheet() {
  Image img(8 * 112, 112);
  for (int f = 0; f < 8; ++f) {
    img.fill_rect(f * 112 + 34, 30, 44, 64, 0x5a6b3cff);
    img.fill_rect(f * 112 + 34 + f % 3, 30, 44, 2, 0x9aab6cff);
  }
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

void BM_MonsterSheets(benchmark::State& state) {
  LogCapture quiet;
  bench::OffscreenGl gl;
  if (!gl.open(state, SIZE)) return;
  const auto src = std::filesystem::path(__FILE__).parent_path().parent_path();
  vfs::init(src.string());
  {
    struct Sheet {
      std::shared_ptr<Texture> texture;
      int cell, frames;
    } sheets[] = {{shipped("assets/monsters/sprites/grey_wolf/Walk/grey_wolf_Walk_full.png"), 48, 4},
                  {shipped("assets/monsters/sprites/bog_slime/Walk/bog_slime_Walk_full.png"), 48, 4},
                  {large_sheet(), 112, 8}};
    for (const Sheet& s : sheets)
      if (!s.texture) {
        state.SkipWithError("no shipped monster sheets");
        vfs::deinit();
        return;
      }
    const int count = int(state.range(0));
    const bool cut = state.range(1) != 0;
    SceneTree tree;
    std::vector<Sprite2D*> shown;
    for (int i = 0; i < count; ++i) {
      Sprite2D* s = nullptr;
      if (cut) {
        auto* m = tree.get_root()->add_child<client::MonsterSprite>();
        m->set_cut(true);
        s = m;
      } else {
        s = tree.get_root()->add_child<Sprite2D>("Whole");
      }
      s->set_texture(sheets[i % 3].texture);
      s->set_texture_filter(TextureFilter::Nearest);
      s->set_centered(true);
      s->set_region_enabled(true);
      s->set_position({float(40 + (i * 97) % 960), float(40 + (i * 53) % 520)});
      shown.push_back(s);
    }
    CanvasGatherer gatherer;
    CanvasFrame frame;
    int t = 0;
    auto draw = [&] {
      ++t;
      for (size_t i = 0; i < shown.size(); ++i) {
        const Sheet& sh = sheets[i % 3];
        const float c = float(sh.cell);
        shown[i]->set_region_rect(Rect2(float((t / 4 + int(i)) % sh.frames) * c, 0, c, c));
        const Vector2 p = shown[i]->get_position();
        shown[i]->set_position({p.x + ((t / 60) % 2 ? -1.0f : 1.0f), p.y});
      }
      tree.step(1.0 / 60.0);
      gatherer.gather(tree.get_root(), frame, Transform2D(), Transform2D::scaling({ZOOM, ZOOM}), Color::white(),
                      SIZE.to_float());
      gl.renderer->render(frame, SIZE);
      glFinish();
    };
    for (int i = 0; i < 10; ++i) draw();
    for (auto _ : state) draw();
    state.counters["vertices"] = double(gl.renderer->stats().vertices);
    tree.get_root()->free_children();
  }
  vfs::deinit();
}
BENCHMARK(BM_MonsterSheets)->Args({150, 0})->Args({150, 1})->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
