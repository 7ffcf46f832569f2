#pragma once
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

// A countdown owned by its node (gone with it). Advanced by the tree in the
// frame's timer stage while the node may process (pause and process modes
// apply). One-shot or repeating; a repeating timer fires at most once a
// frame and keeps the overshoot.
class Timer : public Node {
 public:
  explicit Timer(std::string name = {}, double wait_time = 1.0, bool one_shot = false, bool autostart = false);
  std::string_view get_class() const override { return "Timer"; }

  void set_wait_time(double s);
  double get_wait_time() const { return _wait_time; }
  void set_one_shot(bool on) { _one_shot = on; }
  bool is_one_shot() const { return _one_shot; }
  // Starts on entering the tree the first time.
  void set_autostart(bool on) { _autostart = on; }
  bool has_autostart() const { return _autostart; }
  // Paused keeps the time left.
  void set_paused(bool on) { _paused = on; }
  bool is_paused() const { return _paused; }
  // Real-time timers ignore the tree's time scale.
  void set_ignore_time_scale(bool on) { _ignore_time_scale = on; }
  bool is_ignoring_time_scale() const { return _ignore_time_scale; }

  // (Re)starts with `seconds` (> 0) as the new wait time, or the current one.
  void start(double seconds = -1);
  void stop();
  bool is_stopped() const { return !_running; }
  double time_left() const { return _running ? _time_left : 0.0; }

  Signal<> timeout;

 private:
  friend class SceneTree;
  void _internal_enter() override;
  void _internal_ready() override;
  void _advance(double delta);

  double _wait_time;
  double _time_left = 0;
  bool _one_shot;
  bool _autostart;
  bool _paused = false;
  bool _ignore_time_scale = false;
  bool _running = false;
};

}  // namespace engine
