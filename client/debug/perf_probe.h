#pragma once
// Measures a running game from inside: every 5 s a metrics line, once a
// dump of the small controls in the screen's top-left corner, and once,
// after a warm-up, which subtrees of the world cost the most processing
// (each switched off for a window). Only in a development build and only
// while the marker file "perf_probe" lies in the per-user folder; every line
// goes to the warning channel and begins "PERFPROBE".
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace client::debug {

class PerfProbe : public engine::Node {
 public:
  static constexpr double WARMUP_S = 20.0;  // before the subtree search
  static constexpr double SAMPLE_S = 3.0;   // each measurement window
  static constexpr double HEAVY_MS = 3.0;   // processing saved for a heavy subtree
  static constexpr double METRICS_S = 5.0;
  static constexpr double CORNER_S = 8.0;
  static constexpr float CORNER_X = 12, CORNER_Y = 12, CORNER_MAX_W = 200;
  static constexpr const char* MARKER = "perf_probe";

  // What the metrics line reads of the renderer (zeros without one).
  struct RenderNumbers {
    int64_t draw_calls = 0;
    double vmem_bytes = 0;
  };
  using RenderSource = std::function<RenderNumbers()>;

  PerfProbe();
  std::string_view get_class() const override { return "PerfProbe"; }

  // A development build with the marker in the per-user folder.
  static bool wanted();
  static bool wanted(bool dev_build, const std::string& user_root);
  // The HUD's hook once it has installed itself: a new probe beside `hud`
  // (a child of its parent) when wanted; null otherwise.
  static PerfProbe* add_beside(engine::Node& hud);

  void set_render_source(RenderSource s) { _render = std::move(s); }

  void _enter_tree() override;
  void _process(double delta) override;

  // The corner's controls now, one "PERFPROBE CORNER" line each.
  void dump_corner();

 private:
  struct Row {
    engine::Ref<engine::Node> node;
    std::string prefix;
  };
  enum class Stage { Warmup, Base, Off, Done };
  void _metrics(double delta);
  void _start_search();
  void _next_row();
  void _window_done();

  RenderSource _render;
  double _t = 0;
  bool _corner_done = false;
  // metrics
  double _metric_sum = 0;
  int64_t _metric_frames = 0;
  // search
  Stage _stage = Stage::Warmup;
  std::deque<Row> _rows;
  bool _top_level = true;
  std::vector<engine::Ref<engine::Node>> _heavy;
  Row _row;
  engine::ProcessMode _saved_mode = engine::ProcessMode::Inherit;
  double _base_proc = 0, _base_frame = 0;
  // the window being measured
  double _win_t = 0, _win_proc = 0, _win_frame = 0;
  int64_t _win_frames = 0;
  bool _win_skip = false;
};

}  // namespace client::debug
