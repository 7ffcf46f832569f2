// What a crowd of layered figures costs to draw on software GL: each frame
// every figure steps a pixel and its animation runs, and the whole 1280x720
// frame is drawn at the world's 1.25 zoom and waited for. Args: figures,
// and 1 for the layered figure as the game draws it (each plain layer only
// where its frame holds pixels) or 0 for the same layers as plain sprites
// over their whole 64-pixel frames (how they were drawn before).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_registry.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "offscreen_gl.h"
#include "tests/support/scoped_temp_dir.h"
#include "tools/sheetgen/placeholder_art.h"

namespace {

using namespace engine;

constexpr Vector2i SIZE{1280, 720};
constexpr float ZOOM = 1.25f;

// The layers of `c` as plain sprites showing their whole frames.
void mirror(const client::LPCCharacter& c, Node2D& into) {
  into.set_position(c.get_position());
  for (const client::LPCLayer* l : c.layers()) {
    Sprite2D* s = nullptr;
    for (int i = 0; i < into.get_child_count() && !s; ++i)
      if (into.get_child(i)->get_name() == l->get_name()) s = static_cast<Sprite2D*>(into.get_child(i));
    if (!s) {
      s = into.add_child<Sprite2D>(l->get_name());
      s->set_centered(false);
      s->set_region_enabled(true);
      s->set_texture_filter(TextureFilter::Nearest);
    }
    // Copied on each call, not just at creation, since the running animation can change what a
    // layer shows from frame to frame.
    s->set_texture(l->get_texture());
    s->set_region_rect(l->get_region_rect());
    s->set_offset(l->get_offset());
    s->set_position(l->get_position());
    s->set_scale(l->get_scale());
    s->set_material(l->get_material());
    s->set_visible(l->is_visible());
  }
}

void BM_LayeredFigures(benchmark::State& state) {
  LogCapture quiet;
  bench::OffscreenGl gl;
  if (!gl.open(state, SIZE)) return;
  const auto& renderer = gl.renderer;
  {
    // Declared before the trees in this block, so the folder is removed after they are destroyed,
    // and after the vfs has been shut down at the end.
    test::ScopedTempDir tmp{"quintarra-bench-figures"};
    // Two levels up from this source file is the source root, so the benchmark needs the source
    // tree at the path it was built from.
    const auto src = std::filesystem::path(__FILE__).parent_path().parent_path();
    std::error_code ec;
    std::filesystem::create_directories(tmp.file("assets/lpc/palettes"), ec);
    std::filesystem::copy(src / "assets/lpc/palettes", tmp.file("assets/lpc/palettes"),
                          std::filesystem::copy_options::recursive, ec);
    std::string error;
    if (!sheetgen::draw_all(tmp.file("assets/lpc"), {"warrior", "archer", "mage"},
                            client::LPCCustomization::HAIR_STYLES(), client::LPCCustomization::BEARD_STYLES(),
                            &error)) {
      // The vfs has not been started yet, so this way out has nothing to shut down.
      state.SkipWithError(("no sheets: " + error).c_str());
      return;
    }
    vfs::init(src.string());
    vfs::mount_pack(tmp.path());
    // Comes after both the source tree and the drawn sheets are in the vfs, and before any race or
    // class is asked for.
    client::LPCRegistry::reload();
    const int count = int(state.range(0));
    const bool boxed = state.range(1) != 0;
    // `tree` holds the figures and is the one stepped. `shown` holds only their plain mirrors, and
    // is drawn in its place when the second argument is 0.
    SceneTree tree, shown;
    std::vector<client::LPCCharacter*> figures;
    std::vector<Node2D*> mirrors;
    const char* const classes[] = {"warrior", "archer", "mage"};
    const char* const races[] = {"Human", "Elf", "Orc"};
    const char* const dirs[] = {"down", "left", "up", "right"};
    for (int i = 0; i < count; ++i) {
      auto* c = tree.get_root()->add_child<client::LPCCharacter>();
      client::LPCCustomization look;
      look.hair_style = i % 2 ? "long" : "parted";
      // Race changes with each figure and class every three, so nine figures cover all nine pairs:
      // figure 4 is an Elf archer.
      client::LPCBuilder::build(*c, *client::LPCRegistry::get_race(races[i % 3]),
                                *client::LPCRegistry::get_lpc_class(classes[(i / 3) % 3]), "male", look,
                                Dict::object(), Dict::object());
      c->play(i % 4 == 0 ? "idle" : "walk", dirs[i % 4]);
      // Staggers the animations, so the figures do not all change frame together: figure 10 starts
      // half a second in.
      c->elapsed = 0.05 * i;
      // Spreads the figures over x 40 to 999 and y 20 to 539, inside the 1024 x 576 world units
      // that the zoomed view shows. Figure 12 stands at 244, 136.
      c->set_position({float(40 + (i * 97) % 960), float(20 + (i * 53) % 520)});
      figures.push_back(c);
      if (!boxed) mirrors.push_back(shown.get_root()->add_child<Node2D>("Figure"));
    }
    CanvasGatherer gatherer;
    CanvasFrame frame;
    int t = 0;
    auto draw = [&] {
      ++t;
      for (size_t i = 0; i < figures.size(); ++i) {
        Vector2 p = figures[i]->get_position();
        // The direction turns every 60 frames, so a figure swings between one pixel left and 59
        // pixels right of its start and the crowd stays in view however long the run is.
        figures[i]->set_position({p.x + ((t / 60) % 2 ? -1.0f : 1.0f), p.y});
      }
      tree.step(1.0 / 60.0);
      Node* root = tree.get_root();
      if (!boxed) {
        // After the step, so the mirrors show this frame's animation and position. The copying is
        // part of the timed frame in this mode.
        for (size_t i = 0; i < figures.size(); ++i) mirror(*figures[i], *mirrors[i]);
        root = shown.get_root();
      }
      gatherer.gather(root, frame, Transform2D(), Transform2D::scaling({ZOOM, ZOOM}), Color::white(),
                      SIZE.to_float());
      renderer->render(frame, SIZE);
      // GL may queue commands and return early; waiting here puts the drawing itself in the
      // measured time.
      glFinish();
    };
    // Ten untimed frames, so one-off work such as creating the mirror sprites is done before
    // timing.
    for (int i = 0; i < 10; ++i) draw();
    for (auto _ : state) draw();
    state.counters["vertices"] = double(renderer->stats().vertices);
    // The nodes go while the vfs and the registry's data are still there.
    tree.get_root()->free_children();
    shown.get_root()->free_children();
    vfs::deinit();
    client::LPCRegistry::reload();
  }
}
BENCHMARK(BM_LayeredFigures)->Args({40, 0})->Args({40, 1})->Args({150, 0})->Args({150, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
