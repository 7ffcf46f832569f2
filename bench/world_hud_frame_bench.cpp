// What a frame of the world costs with the HUD over it: monsters told new
// positions four times a second and other players ten times a second (both
// moving), under the 30-window HUD with a 400-line chat in its own canvas
// layer, as the game has it. BM_WorldFrameWithHud is the frame a player
// waits for: the tree's step, the gathering, the app's damage key, the
// batch build and the renderer's submission on an offscreen window's
// software GL, waited for to its end. BM_WorldFrameWithHudCpu is the CPU
// part alone: the step, the gathering and the batch build (no GL).
// Args: monsters, players.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/lpc/lpc_registry.h"
#include "client/ui_kit/hud_theme.h"
#include "client/util/frame_budget.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/app/app.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/frame_key.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "offscreen_gl.h"
#include "tests/support/scoped_temp_dir.h"
#include "tools/sheetgen/placeholder_art.h"

namespace {

using namespace engine;

constexpr Vector2 VIEW{1920, 1080};
// The hero's place in the world, and the point the camera puts in the middle of the view.
constexpr Vector2 CENTRE{2000, 2000};
const char* const MONSTER_NAMES[] = {"Lobo Cinzento", "Javali", "Aranha", "Esqueleto", "Goblin", "Morcego"};

// The line depends only on i, so the feed is the same in each run. Seven names against four texts
// give 28 different lines before they repeat; the colour and bold tags make the label parse
// markup.
std::string feed_line(int i) {
  static const char* const texts[] = {"alguém pra dungeon? ação já!", "vendo [b]Espada Longa[/b] +3, chama no privado",
                                      "obrigado pela ajuda na praça central", "grupo para a missão diária"};
  return "[color=#f2c14e][b]jogador" + std::to_string(i % 7) + "[/b][/color]: " + texts[i % 4] + "\n";
}

// Holds the whole scene and advances it one fixed frame at a time. The fake clock and the seeded
// random numbers make runs with the same arguments repeatable. The clock is declared before its
// override, so the override is gone before the clock it refers to.
struct WorldWithHud {
  FakeClock clock{10'000'000};
  ClockOverride guard{clock};
  RngOverride rng{42};
  test::ScopedTempDir sheets{"quintarra-bench-world-hud"};
  SceneTree tree;
  text::TextRasterizer text;
  CanvasGatherer gatherer;
  CanvasFrame frame;
  BatchBuilder builder;
  client::FrameBudget* budget = nullptr;
  client::MonsterManager* monsters = nullptr;
  client::RemotePlayerManager* players = nullptr;
  // homes[i] belongs to the monster at index i of get_all(); step_and_gather() depends on the two
  // staying in the same order.
  std::vector<Vector2> homes;
  int player_count = 0;
  // Drives both the movement and the frame budget, so it must advance exactly once per frame.
  uint64_t frame_no = 0;

  WorldWithHud(int monster_count, int players_wanted) : player_count(players_wanted) {
    // Two levels up from this source file is the project root, so the benchmark needs the source
    // tree at the path it was compiled from.
    const auto src = std::filesystem::path(__FILE__).parent_path().parent_path();
    vfs::init(src.string());
    // The character sheet is drawn into a temporary directory and mounted over the project's
    // files; the registry is reloaded after that so it takes the new sheet into account.
    sheetgen::draw_human_warrior(sheets.file("assets/lpc"));
    vfs::mount_pack(sheets.path());
    client::LPCRegistry::reload();
    client::HudTheme::reset();
    text.install();
    budget = services::add(tree, std::make_unique<client::FrameBudget>());
    // The lambda keeps this pointer, so the object must stay where it was built and not be copied
    // or moved.
    budget->set_frame_source([this] { return frame_no; });
    Gui::of(tree).set_viewport_size(VIEW);

    auto* world = tree.get_root()->add_child<Node2D>("World");
    world->set_y_sort_enabled(true);
    auto* hero = world->add_child<Node2D>("Player");
    hero->add_to_group("player");
    hero->set_position(CENTRE);
    monsters = world->add_child<client::MonsterManager>();
    for (int i = 0; i < monster_count; ++i) {
      // The angle turns by a fixed step while the radius grows with the square root of the index,
      // which spreads the monsters evenly over the area. With 60 monsters, number 15 gets 60 + 840
      // * 0.5 = 480. The radius stays below 900 and y is scaled by 0.6, so the homes lie within
      // 900 by 540 of the centre, inside the view.
      const float a = float(i) * 2.399963f, r = 60.0f + 840.0f * std::sqrt(float(i) / float(monster_count));
      const Vector2 at = CENTRE + Vector2{std::cos(a) * r, std::sin(a) * r * 0.6f};
      homes.push_back(at);
      Dict m = Dict::object();
      m["id"] = "m" + std::to_string(i);
      m["name"] = MONSTER_NAMES[i % 6];
      m["level"] = 1 + i % 30;
      m["maxHp"] = 100;
      // Mixes wounded and full monsters, and patrolling and aggressive ones, so they don't all
      // look alike.
      m["currentHp"] = i % 7 == 0 ? 40 : 100;
      m["state"] = i % 11 == 0 ? "aggro" : "patrol";
      m["x"] = at.x;
      m["y"] = at.y;
      monsters->_on_spawn(m);
    }
    players = world->add_child<client::RemotePlayerManager>();
    for (int i = 0; i < player_count; ++i) {
      const Vector2 p = player_at(i, 0);
      players->_on_spawn("p" + std::to_string(i), "Jogador " + std::to_string(i), p.x, p.y, "Warrior", 10);
    }
    build_hud();
    flush_deferred();
    // Runs frames until the queued players have been made; the limit of 600 keeps a queue that
    // never empties from hanging the benchmark. The 30 frames after it let the new nodes settle
    // before anything is timed.
    for (int i = 0; i < 600 && players->pending_count() > 0; ++i) frame_once();
    for (int i = 0; i < 30; ++i) frame_once();
  }
  // The nodes are freed while the vfs and the services still exist. The registry and theme are
  // reset last, after the vfs is gone, so the next world doesn't start with what this one loaded.
  ~WorldWithHud() {
    tree.get_root()->free_children();
    flush_deferred();
    clear_deferred();
    vfs::deinit();
    client::LPCRegistry::reload();
    client::HudTheme::reset();
  }

  // Each player circles the centre. Every third one does so at 1400, beyond the view's corners at
  // about 1101, so it moves without being seen. The others take 120 to 717 by index: player 100
  // circles at 420. Above 540 a circle passes out of the view at top and bottom.
  static Vector2 player_at(int i, double t) {
    const float r = i % 3 == 0 ? 1400.0f : 120.0f + 3.0f * float(i % 200);
    const double a = i * 0.7 + t * 0.8;
    return CENTRE + Vector2{r * float(std::cos(a)), r * float(std::sin(a))};
  }

  void build_hud() {
    auto* layer = tree.get_root()->add_child<CanvasLayer>("HUD");
    layer->set_layer(10);
    auto* root = layer->add_child<Control>("Root");
    root->set_theme(client::HudTheme::build());
    root->set_size(VIEW);
    for (int w = 0; w < 30; ++w) {
      auto* panel = root->add_child<PanelContainer>("Window" + std::to_string(w));
      // Six columns by five rows. Window 8 is column 2, row 1, at (638, 154). The steps of 316 and
      // 150 are larger than the 300 by 140 windows, so at these sizes they don't overlap.
      panel->set_position({float(w % 6) * 316 + 6, float(w / 6) * 150 + 4});
      panel->set_size({300, 140});
      auto* box = panel->add_child<MarginContainer>("Margin")->add_child<VBoxContainer>("Box");
      auto* title = box->add_child<HBoxContainer>("Title");
      auto* name = title->add_child<Label>("Name");
      name->set_text("Janela " + std::to_string(w + 1));
      name->set_h_size_flags(SIZE_EXPAND_FILL);
      title->add_child<Button>("Close")->set_text("X");
      auto* grid = box->add_child<GridContainer>("Slots");
      grid->set_columns(7);
      // 21 slots in 7 columns make three rows per window, and 630 slots with a count label over
      // the whole HUD.
      for (int s = 0; s < 21; ++s) {
        auto* slot = grid->add_child<Panel>("Slot");
        slot->set_theme_type_variation("SlotPanel");
        slot->set_custom_minimum_size({26, 26});
        auto* count = slot->add_child<Label>("Count");
        count->set_text(std::to_string((w * 21 + s) % 99 + 1));
        count->add_theme_font_size_override("font_size", 12);
        count->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
      }
    }
    auto* chat = root->add_child<RichTextLabel>("Chat");
    // The chat spans y = 772 to 1072, below the last row of windows, which ends at 744.
    chat->set_position({8, VIEW.y - 308});
    chat->set_size({520, 300});
    chat->set_scroll_active(true);
    chat->set_scroll_following(true);
    std::string feed;
    for (int i = 0; i < 400; ++i) feed += feed_line(i);
    chat->append_text(feed);
  }

  void frame_once() {
    step_and_gather();
    builder.set_cull_size(Vector2i(int(VIEW.x), int(VIEW.y)));
    builder.build(frame);
  }

  void step_and_gather() {
    const double t = double(frame_no) / 60.0;
    // Monsters four moves a second, players ten, spread over the frames.
    const auto& all = monsters->get_all();
    // Starting at the frame number modulo 15 moves a fifteenth of the monsters per frame. With 60
    // monsters, frame 7 moves numbers 7, 22, 37 and 52, and each is moved again 15 frames later.
    for (size_t i = size_t(frame_no % 15); i < all.size(); i += 15) {
      const float ft = float(t) + float(i);
      // The new position swings up to 30 units around the home on each axis, so monsters never
      // wander off however long the run is.
      all[i]->update_position(homes[i].x + 30 * std::cos(ft * 0.7f), homes[i].y + 30 * std::sin(ft * 0.9f));
    }
    for (int i = int(frame_no % 6); i < player_count; i += 6) {
      const Vector2 p = player_at(i, t);
      players->_on_move("p" + std::to_string(i), p.x, p.y, "walk", "down");
    }
    // Advanced before the step, so the frame budget sees a new frame number when the nodes run.
    ++frame_no;
    // The clock moves by the same sixtieth of a second as the step, so code that reads the time
    // and code that uses the delta agree.
    clock.advance_usec(16'667);
    tree.step(1.0 / 60.0);
    // The second transform is the camera: it shifts the world by (-1040, -1460), which puts the
    // hero at (960, 540), the middle of the view.
    gatherer.gather(tree.get_root(), frame, Transform2D(), Transform2D::translation(VIEW * 0.5f - CENTRE),
                    Color::white(), VIEW);
  }
};

void BM_WorldFrameWithHudCpu(benchmark::State& state) {
  LogCapture quiet;
  WorldWithHud s(int(state.range(0)), int(state.range(1)));
  double items_built = 0;
  for (auto _ : state) {
    s.frame_once();
    // Summed here because the builder reports just its last build; the loop's total is averaged
    // per frame below.
    items_built += s.builder.last_items_built();
    benchmark::DoNotOptimize(s.builder.vertices().data());
  }
  // Items whose drawing went through the builder again, per frame.
  state.counters["items_built"] = state.iterations() ? items_built / double(state.iterations()) : 0;
  // This and the counters after it describe the last frame built, not an average.
  state.counters["items"] = double(s.builder.stats().items);
  state.counters["vertices"] = double(s.builder.stats().vertices);
  state.counters["draw_calls"] = double(s.builder.stats().draw_calls);
  state.counters["layers_built"] = double(s.builder.last_layers_built());
}
BENCHMARK(BM_WorldFrameWithHudCpu)->Args({60, 25})->Args({300, 100})->Args({1000, 400})->Unit(benchmark::kMicrosecond);

void BM_WorldFrameWithHud(benchmark::State& state) {
  LogCapture quiet;
  const Vector2i size(int(VIEW.x), int(VIEW.y));
  bench::OffscreenGl gl;
  // Without a GL window nothing is timed and the world isn't built.
  if (!gl.open(state, size)) return;
  const auto& renderer = gl.renderer;
  {
    WorldWithHud s(int(state.range(0)), int(state.range(1)));
    // The renderer is given a pointer to a member of s, so it must not draw text once s is gone.
    renderer->set_glyph_rasterizer(&s.text);
    FrameKey key;
    // As App::_draw: the key, then only what it found changed.
    auto draw = [&] {
      s.step_and_gather();
      // A frame whose key shows no change, or no damaged area, is not submitted at all.
      if (key.changed(s.frame, size) && !key.damage().empty()) renderer->render_kept(s.frame, size, key.damage());
      key.clear_damage();
      // GL may return before the drawing is done. Waiting here puts the rasterising into this
      // frame's time and keeps work from piling up into later ones.
      glFinish();
    };
    // Draws ten frames first, so the uploads and full drawing of a fresh start stay out of the
    // counters.
    for (int i = 0; i < 10; ++i) draw();
    // A copy, not a reference, so it keeps the totals as they stand before the loop.
    const Renderer::KeptCounts before = renderer->kept_counts();
    double uploaded = 0;
    for (auto _ : state) {
      draw();
      uploaded += double(renderer->last_upload_bytes());
    }
    const Renderer::KeptCounts& after = renderer->kept_counts();
    const double n = double(state.iterations());
    // Shares of frames: 0.9 would mean that nine frames in ten were redrawn by damage.
    state.counters["by_damage"] = n ? double(after.by_damage - before.by_damage) / n : 0;
    state.counters["whole"] = n ? double(after.whole - before.whole) / n : 0;
    // Vertex and index bytes sent to GL per frame.
    state.counters["upload_bytes"] = n ? uploaded / n : 0;
    state.counters["vertices"] = double(renderer->stats().vertices);
    state.counters["draw_calls"] = double(renderer->stats().draw_calls);
  }
}
BENCHMARK(BM_WorldFrameWithHud)->Args({60, 25})->Args({300, 100})->Args({1000, 400})->Unit(benchmark::kMicrosecond);

}  // namespace
