// What a frame of the in-world HUD costs on the CPU: 30 windows of the
// engine's own controls in the client's HUD theme (about 1,500 controls)
// beside a rich-text chat feed. A frame is the tree's step, the gathering
// and the batch build (no GL: on software GL that is what the client
// controls). Counters: vertices, draw calls and indices written into the
// output by the last frame built.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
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

namespace {

using namespace engine;

constexpr int WINDOWS = 30;
constexpr Vector2 SCREEN{1920, 1080};

std::string chat_line(int i) {
  static const char* const names[] = {"ana", "Zé", "Lobo_Cinzento", "bia", "Tião"};
  static const char* const texts[] = {
      "alguém pra dungeon? ação já!",
      "vendo [b]Espada Longa[/b] +3, 1.200 de ouro — chama no privado",
      "obrigado pela ajuda na praça central, até mais",
      "o chefe da caverna cai com veneno e fogo, cuidado com o sopro",
      "grupo para a missão diária: faltam dois curandeiros e um tanque",
  };
  return "[color=#f2c14e][b]" + std::string(names[i % 5]) + "[/b][/color]: " + texts[i % 5] + " (" +
         std::to_string(i) + ")\n";
}

// The first `n` lines, as a feed is filled again between timed runs.
std::string chat_feed(int n) {
  std::string feed;
  for (int i = 0; i < n; ++i) feed += chat_line(i);
  return feed;
}

// Flat rounded boxes in the palette's colours: the look when the kit art
// is missing, as most of the interface draws today.
StyleBoxPtr flat(Color bg, Color border, float radius) {
  auto s = std::make_shared<StyleBoxFlat>();
  s->bg_color = bg;
  s->border_color = border;
  s->set_border_width_all(1);
  s->set_corner_radius_all(radius);
  s->set_content_margin_all(4);
  return s;
}

struct HudScene {
  SceneTree tree;
  text::TextRasterizer text;
  CanvasGatherer gatherer;
  CanvasFrame frame;
  BatchBuilder builder;
  ThemePtr theme;
  Control* root = nullptr;
  RichTextLabel* chat = nullptr;
  std::vector<Control*> controls;
  std::vector<Label*> labels;
  int chat_lines = 0;
  bool clip = false;

  // clip_windows: windows clip their contents, as the interface kit's
  // draggable windows do.
  explicit HudScene(bool nine_slice, int feed_lines = 200, bool clip_windows = false) : clip(clip_windows) {
    const auto src = std::filesystem::path(__FILE__).parent_path().parent_path();
    vfs::init(src.string());
    client::HudTheme::reset();
    theme = client::HudTheme::build();
    if (!nine_slice) {
      using P = client::Palette;
      for (const char* type : {"Panel", "PanelContainer"}) theme->set_stylebox("panel", type, flat(P::BG_PANEL, P::GOLD_DARK, 6));
      theme->set_stylebox("panel", "SlotPanel", flat(P::BG_SLOT, P::STONE, 4));
      theme->set_stylebox("normal", "Button", flat(P::BG_ELEVATED, P::GOLD_DARK, 4));
    }
    text.install();
    Gui::of(tree).set_viewport_size(SCREEN);
    root = tree.get_root()->add_child<Control>("HUD");
    root->set_theme(theme);
    root->set_size(SCREEN);
    controls.push_back(root);
    for (int w = 0; w < WINDOWS; ++w) add_window(w);
    chat = root->add_child<RichTextLabel>("Chat");
    chat->set_position({8, SCREEN.y - 308});
    chat->set_size({520, 300});
    chat->set_scroll_active(true);
    chat->set_scroll_following(true);
    controls.push_back(chat);
    std::string feed;
    for (int i = 0; i < feed_lines; ++i) feed += chat_line(chat_lines++);
    chat->append_text(feed);
    flush_deferred();
    frame_once();
    frame_once();
  }
  ~HudScene() {
    tree.get_root()->free_children();
    flush_deferred();
    vfs::deinit();
    client::HudTheme::reset();
  }

  void add_window(int w) {
    auto* panel = root->add_child<PanelContainer>("Window" + std::to_string(w));
    panel->set_position({float(w % 6) * 316 + 6, float(w / 6) * 150 + 4});
    panel->set_size({300, 140});
    panel->set_clip_contents(clip);
    auto* margin = panel->add_child<MarginContainer>("Margin");
    auto* box = margin->add_child<VBoxContainer>("Box");
    auto* title = box->add_child<HBoxContainer>("Title");
    auto* name = title->add_child<Label>("Name");
    name->set_text("Janela " + std::to_string(w + 1));
    name->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* close = title->add_child<Button>("Close");
    close->set_text("X");
    auto* grid = box->add_child<GridContainer>("Slots");
    grid->set_columns(7);
    controls.insert(controls.end(), {panel, margin, box, title, name, close, grid});
    labels.push_back(name);
    for (int s = 0; s < 21; ++s) {
      auto* slot = grid->add_child<Panel>("Slot");
      slot->set_theme_type_variation("SlotPanel");
      slot->set_custom_minimum_size({26, 26});
      auto* count = slot->add_child<Label>("Count");
      count->set_text(std::to_string((w * 21 + s) % 99 + 1));
      count->add_theme_font_size_override("font_size", 12);
      count->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
      controls.insert(controls.end(), {slot, count});
      labels.push_back(count);
    }
  }

  void frame_once() {
    tree.step(1.0 / 60.0);
    gatherer.gather(tree.get_root(), frame, Transform2D(), Transform2D(), Color::white(), SCREEN);
    builder.set_cull_size(Vector2i(int(SCREEN.x), int(SCREEN.y)));
    builder.build(frame);
  }

  void report(benchmark::State& state) const {
    state.counters["controls"] = double(controls.size());
    state.counters["vertices"] = double(builder.stats().vertices);
    state.counters["draw_calls"] = double(builder.stats().draw_calls);
    state.counters["indices_written"] = double(builder.last_indices_written());
  }
};

// Nothing changes: Arg 0 flat rounded styles, Arg 1 the kit's nine-slices,
// Arg 2 nine-slices in windows that clip.
void BM_HudIdleFrame1500(benchmark::State& state) {
  LogCapture quiet;
  HudScene s(state.range(0) != 0, 200, state.range(0) == 2);
  for (auto _ : state) {
    s.frame_once();
    benchmark::DoNotOptimize(s.builder.vertices().data());
  }
  s.report(state);
}
BENCHMARK(BM_HudIdleFrame1500)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One chat line arrives in a feed of 400 lines, then the frame.
void BM_HudChatAppend400(benchmark::State& state) {
  LogCapture quiet;
  HudScene s(true, 400);
  int appended = 0;
  for (auto _ : state) {
    if (++appended == 100) {
      // Back to 400 lines, outside the timing.
      state.PauseTiming();
      appended = 0;
      s.chat->set_text(chat_feed(400));
      s.frame_once();
      state.ResumeTiming();
    }
    s.chat->append_text(chat_line(s.chat_lines++));
    s.frame_once();
    benchmark::DoNotOptimize(s.builder.vertices().data());
  }
  s.report(state);
  state.counters["chat_lines"] = double(s.chat->get_line_count());
}
BENCHMARK(BM_HudChatAppend400)->Unit(benchmark::kMicrosecond);

// Only the chat: appending one line to a feed of 400 and laying it out.
void BM_ChatFeedAppendOnly400(benchmark::State& state) {
  LogCapture quiet;
  HudScene s(true, 400);
  int appended = 0;
  for (auto _ : state) {
    if (++appended == 100) {
      state.PauseTiming();
      appended = 0;
      s.chat->set_text(chat_feed(400));
      s.chat->update_draw_list();
      state.ResumeTiming();
    }
    s.chat->append_text(chat_line(s.chat_lines++));
    s.chat->update_draw_list();
    benchmark::DoNotOptimize(s.chat->draw_list().vertices().data());
  }
}
BENCHMARK(BM_ChatFeedAppendOnly400)->Unit(benchmark::kMicrosecond);

// A full log: each line that arrives drops the oldest, as the chat window
// keeps 400. Steady, with no refill: dropping must not lay out the rest.
void BM_ChatLogDropOldest400(benchmark::State& state) {
  LogCapture quiet;
  HudScene s(true, 400);
  s.chat->update_draw_list();
  for (auto _ : state) {
    s.chat->remove_first_paragraphs(1);
    s.chat->append_text(chat_line(s.chat_lines++));
    s.chat->update_draw_list();
    benchmark::DoNotOptimize(s.chat->draw_list().vertices().data());
  }
  state.counters["chat_lines"] = double(s.chat->get_line_count());
}
BENCHMARK(BM_ChatLogDropOldest400)->Unit(benchmark::kMicrosecond);

// Every item redraws (a theme swap): the frame after.
void BM_HudFullRedraw1500(benchmark::State& state) {
  LogCapture quiet;
  HudScene s(true);
  auto other = client::HudTheme::build();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    s.root->set_theme(flip ? other : s.theme);
    s.frame_once();
    benchmark::DoNotOptimize(s.builder.vertices().data());
  }
  s.report(state);
}
BENCHMARK(BM_HudFullRedraw1500)->Unit(benchmark::kMicrosecond);

// The frame after the window is resized: every container sorts again.
void BM_HudResizeFrame1500(benchmark::State& state) {
  LogCapture quiet;
  HudScene s(true);
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    s.root->set_size({wide ? SCREEN.x - 40 : SCREEN.x, SCREEN.y});
    s.frame_once();
    benchmark::DoNotOptimize(s.builder.vertices().data());
  }
  s.report(state);
}
BENCHMARK(BM_HudResizeFrame1500)->Unit(benchmark::kMicrosecond);

// One pointer pick over the HUD, at points spread over the screen. Arg 0:
// windows that do not clip (every control is a candidate); Arg 1: windows
// that clip, as the kit's draggable windows do.
void BM_HudPick1500(benchmark::State& state) {
  LogCapture quiet;
  HudScene s(true, 200, state.range(0) != 0);
  Gui& gui = Gui::of(s.tree);
  std::vector<Vector2> points;
  for (int i = 0; i < 64; ++i) points.push_back({float((i * 373) % int(SCREEN.x)), float((i * 211) % int(SCREEN.y))});
  size_t k = 0, hits = 0;
  for (auto _ : state) {
    Control* c = gui.control_at(points[k++ % points.size()]);
    hits += c != nullptr;
    benchmark::DoNotOptimize(c);
  }
  s.report(state);
  state.counters["hit_share"] = state.iterations() ? double(hits) / double(state.iterations()) : 0;
}
BENCHMARK(BM_HudPick1500)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
