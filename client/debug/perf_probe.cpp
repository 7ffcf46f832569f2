/*
 * Measures, inside the running game, how much frame time is saved when nodes under the enclosing
 * World node stop processing. _process drives it all: a periodic metrics line, a single listing of
 * the controls under a fixed corner point, and a stage machine. After a warmup, that machine times
 * a base window, disables one node, times a second window and logs the difference. Nodes that save
 * enough have their own children measured in a second pass.
 */
#include "client/debug/perf_probe.h"

#include <cmath>
#include <cstdio>

#include "client/debug/dev_json.h"
#include "engine/app/app.h"
#include "engine/core/frame_times.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/os/platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/control.h"

namespace client::debug {
namespace {

void say(const std::string& line) { engine::log_warning(line); }

PerfProbe::RenderNumbers app_numbers() {
  PerfProbe::RenderNumbers out;
  engine::App* app = engine::App::current();
  engine::Renderer* r = app ? app->renderer() : nullptr;
  if (!r) return out;
  out.draw_calls = static_cast<int64_t>(r->stats().draw_calls);
  out.vmem_bytes = static_cast<double>(r->texture_bytes());
  return out;
}

std::string rect_text(const engine::Rect2& r) {
  return "[P: " + point_text(r.position.x, r.position.y) + ", S: " + point_text(r.size.x, r.size.y) + "]";
}

// Collects matches with parents before children. Children are visited even when their parent does
// not match, so a control reaching outside its parent is still found. The right and bottom edges
// count as outside.
void corner_walk(engine::Node* n, std::vector<engine::Control*>& out) {
  if (auto* c = dynamic_cast<engine::Control*>(n)) {
    const engine::Rect2 r = c->get_global_rect();
    if (c->is_visible_in_tree() && r.size.x < PerfProbe::CORNER_MAX_W && PerfProbe::CORNER_X >= r.position.x &&
        PerfProbe::CORNER_Y >= r.position.y && PerfProbe::CORNER_X < r.end().x && PerfProbe::CORNER_Y < r.end().y)
      out.push_back(c);
  }
  for (int i = 0; i < n->get_child_count(); ++i) corner_walk(n->get_child(i), out);
}

}  // namespace

PerfProbe::PerfProbe() : engine::Node("PerfProbe"), _render(app_numbers) {
  // It measures the game, paused or not.
  set_process_mode(engine::ProcessMode::Always);
}

bool PerfProbe::wanted(bool dev_build, const std::string& user_root) {
  // Without the test for an empty root, the marker would be looked up directly under "/".
  return dev_build && !user_root.empty() && engine::files::exists(user_root + "/" + MARKER);
}

bool PerfProbe::wanted() {
  // Other builds return here, before the user folder is asked for.
  if (!engine::platform().is_dev_build()) return false;
  return wanted(true, engine::user_dir::root());
}

PerfProbe* PerfProbe::add_beside(engine::Node& hud) {
  engine::Node* parent = hud.get_parent();
  if (!parent || !wanted()) return nullptr;
  // The parent owns the probe from here on; the caller gets a borrowed pointer.
  return parent->add_child(std::make_unique<PerfProbe>());
}

void PerfProbe::_enter_tree() {
  _t = 0;
  say("PERFPROBE start");
}

void PerfProbe::_process(double delta) {
  _t += delta;
  _metrics(delta);
  if (!_corner_done && _t >= CORNER_S) {
    _corner_done = true;
    dump_corner();
  }
  switch (_stage) {
    case Stage::Warmup:
      if (_t >= WARMUP_S) _start_search();
      break;
    case Stage::Base:
    case Stage::Off: {
      // The first reading of a window is the frame before it began.
      if (_win_skip) {
        _win_skip = false;
        break;
      }
      const engine::FrameTimes& ft = get_tree()->state<engine::FrameTimes>();
      _win_proc += ft.process_ms;
      _win_frame += delta * 1000.0;
      ++_win_frames;
      _win_t += delta;
      if (_win_t >= SAMPLE_S) _window_done();
      break;
    }
    case Stage::Done:
      break;
  }
}

// The frame rate is averaged over the whole period, so 120 frames in 2.0 s log fps=60. The other
// numbers are read once, at the period's end.
void PerfProbe::_metrics(double delta) {
  _metric_sum += delta;
  ++_metric_frames;
  if (_metric_sum < METRICS_S) return;
  const int fps = static_cast<int>(std::lround(static_cast<double>(_metric_frames) / _metric_sum));
  _metric_sum = 0;
  _metric_frames = 0;
  const engine::FrameTimes& ft = get_tree()->state<engine::FrameTimes>();
  const RenderNumbers rn = _render ? _render() : RenderNumbers{};
  char line[256];
  std::snprintf(line, sizeof line,
                "PERFPROBE fps=%d process_ms=%.2f physics_ms=%.2f draw_calls=%d objects=%d nodes=%d vmem_mb=%.0f", fps,
                ft.process_ms, ft.physics_ms, static_cast<int>(rn.draw_calls),
                static_cast<int>(engine::Object::live_count()), static_cast<int>(engine::Node::live_count()),
                rn.vmem_bytes / 1048576.0);
  say(line);
}

void PerfProbe::dump_corner() {
  std::vector<engine::Control*> found;
  corner_walk(get_tree()->get_root(), found);
  for (engine::Control* c : found)
    say("PERFPROBE CORNER " + c->get_path() + " " + std::string(c->get_class()) + " " +
        rect_text(c->get_global_rect()));
}

void PerfProbe::_start_search() {
  engine::Node* world = get_parent();
  while (world && world->get_name() != "World") world = world->get_parent();
  if (!world) {
    say("PERFPROBE no World node");
    _stage = Stage::Done;
    return;
  }
  // The probe and its ancestors are left out, so no row disables the branch the probe sits in. The
  // second pass needs no such test, because its parents come from these rows.
  for (engine::Node* c : world->get_children())
    if (c != this && !c->is_ancestor_of(this)) _rows.push_back({engine::Ref<engine::Node>(c), ""});
  _top_level = true;
  _next_row();
}

// Takes the next row whose node still exists and opens its base window. When the first list runs
// out, it is refilled once from the heavy nodes; with _top_level then false, the next time it is
// empty ends the search.
void PerfProbe::_next_row() {
  while (!_rows.empty() && !_rows.front().node) _rows.pop_front();  // freed meanwhile
  if (_rows.empty() && _top_level) {
    // The heavy children's own children come next, under "name/".
    _top_level = false;
    for (const auto& h : _heavy)
      if (h)
        for (engine::Node* c : h->get_children()) _rows.push_back({engine::Ref<engine::Node>(c), h->get_name() + "/"});
    _heavy.clear();
    while (!_rows.empty() && !_rows.front().node) _rows.pop_front();
  }
  if (_rows.empty()) {
    say("PERFPROBE DONE");
    _stage = Stage::Done;
    return;
  }
  _row = _rows.front();
  _rows.pop_front();
  _stage = Stage::Base;
  _win_t = _win_proc = _win_frame = 0;
  _win_frames = 0;
  _win_skip = true;
}

// Closes a window and moves the row on. Each row takes two: after the base window its node is
// disabled, and after the second its mode is restored and the result logged. The sums are reset
// first, so both kinds of window start alike.
void PerfProbe::_window_done() {
  // At least 1, so the averages never divide by zero.
  const double frames = static_cast<double>(std::max<int64_t>(_win_frames, 1));
  const double proc = _win_proc / frames, frame = _win_frame / frames;
  _win_t = _win_proc = _win_frame = 0;
  _win_frames = 0;
  _win_skip = true;
  if (_stage == Stage::Base) {
    _base_proc = proc;
    _base_frame = frame;
    // The node was freed during its base window, so there is nothing to disable and the row is
    // dropped.
    if (!_row.node) return _next_row();
    // Remembered because the node may have had a mode of its own, which must come back after the
    // second window.
    _saved_mode = _row.node->get_process_mode();
    _row.node->set_process_mode(engine::ProcessMode::Disabled);
    _stage = Stage::Off;
    return;
  }
  if (!_row.node) return _next_row();
  _row.node->set_process_mode(_saved_mode);
  // A base of 6.0 ms against 4.5 ms with the node disabled gives proc_save=1.50. A slower second
  // window gives a negative saving.
  const double proc_save = _base_proc - proc, frame_save = _base_frame - frame;
  char line[256];
  std::snprintf(line, sizeof line, "PERFPROBE ROW %s%s base=%.1f proc_save=%.2f frame_save=%.2f", _row.prefix.c_str(),
                _row.node->get_name().c_str(), _base_proc, proc_save, frame_save);
  say(line);
  // Second-pass rows are not collected, which keeps the search to two levels.
  if (_top_level && proc_save >= HEAVY_MS) _heavy.push_back(_row.node);
  _row = {};
  _next_row();
}

}  // namespace client::debug
