#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/easing.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

class Node;
class SceneTree;

// How a tween interpolates values of type T. Specialise for a type whose
// interpolation is not `a.lerp(b, w)` nor `a + (b - a) * w`.
template <class T>
struct Lerp {
  static T apply(const T& a, const T& b, double w) {
    if constexpr (requires { a.lerp(b, static_cast<float>(w)); }) {
      return a.lerp(b, static_cast<float>(w));
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(a + (b - a) * static_cast<T>(w));
    } else if constexpr (std::is_integral_v<T>) {
      // Whole values (counters, pixels) step at the nearest integer.
      return static_cast<T>(std::llround(static_cast<double>(a) + (static_cast<double>(b) - a) * w));
    } else {
      return a + (b - a) * static_cast<float>(w);
    }
  }
};

// Integer vectors step at the nearest integer, like plain integers.
template <>
struct Lerp<Vector2i> {
  static Vector2i apply(const Vector2i& a, const Vector2i& b, double w) {
    return Vector2i(Lerp<int>::apply(a.x, b.x, w), Lerp<int>::apply(a.y, b.y, w));
  }
};

// One track of a tween step. Set-up calls chain:
//   tw->tween_value(setter, 0.0, 1.0, 0.3).set_trans(Trans::BACK).set_ease(Ease::OUT);
class Tweener {
 public:
  virtual ~Tweener() = default;
  Tweener& set_delay(double s) {
    _delay = s < 0 ? 0 : s;
    return *this;
  }
  Tweener& set_trans(Trans t) {
    _trans = t;
    return *this;
  }
  Tweener& set_ease(Ease e) {
    _ease = e;
    return *this;
  }
  Trans get_trans() const { return _trans; }
  Ease get_ease() const { return _ease; }

 protected:
  friend class Tween;
  // Time this track needs in total (delay included).
  virtual double _total() const { return _delay; }
  // Called with the track's elapsed time, already clamped to _total().
  virtual void _update(double elapsed) {}
  virtual void _restart() {}
  double _delay = 0;
  double _elapsed = 0;
  bool _done = false;
  Trans _trans = Trans::LINEAR;
  Ease _ease = Ease::IN_OUT;
};

template <class T>
class PropertyTweener final : public Tweener {
 public:
  using Setter = std::function<void(const T&)>;
  using Getter = std::function<T()>;

  PropertyTweener(Setter setter, Getter getter, T from, T to, double duration, bool from_current)
      : _setter(std::move(setter)), _getter(std::move(getter)), _from(from), _to(to),
        _duration(duration < 0 ? 0 : duration), _from_current(from_current && _getter) {}

  PropertyTweener& set_delay(double s) { return static_cast<PropertyTweener&>(Tweener::set_delay(s)); }
  PropertyTweener& set_trans(Trans t) { return static_cast<PropertyTweener&>(Tweener::set_trans(t)); }
  PropertyTweener& set_ease(Ease e) { return static_cast<PropertyTweener&>(Tweener::set_ease(e)); }
  // Start from this value instead of the current one.
  PropertyTweener& from(T value) {
    _from = value;
    _from_current = false;
    return *this;
  }
  // Start from the value the getter gives when the track begins to move.
  PropertyTweener& from_current() {
    _from_current = static_cast<bool>(_getter);
    return *this;
  }

 protected:
  double _total() const override { return _delay + _duration; }
  void _restart() override { _captured = false; }
  void _update(double elapsed) override {
    if (elapsed < _delay && elapsed < _total()) return;
    if (!_captured) {
      _captured = true;
      _start = _from_current ? _getter() : _from;
    }
    const double local = elapsed - _delay;
    const double w = _duration > 0 ? engine::ease(_trans, _ease, local / _duration) : 1.0;
    if (_setter) _setter(local >= _duration ? _to : Lerp<T>::apply(_start, _to, w));
  }

 private:
  Setter _setter;
  Getter _getter;
  T _from, _to, _start{};
  double _duration;
  bool _from_current;
  bool _captured = false;
};

class IntervalTweener final : public Tweener {
 public:
  explicit IntervalTweener(double s) : _duration(s < 0 ? 0 : s) {}

 protected:
  double _total() const override { return _delay + _duration; }

 private:
  double _duration;
};

class CallbackTweener final : public Tweener {
 public:
  explicit CallbackTweener(std::function<void()> fn) : _fn(std::move(fn)) {}
  CallbackTweener& set_delay(double s) { return static_cast<CallbackTweener&>(Tweener::set_delay(s)); }

 protected:
  void _restart() override { _fired = false; }
  void _update(double elapsed) override {
    if (_fired || elapsed < _total()) return;
    _fired = true;
    if (_fn) _fn();
  }

 private:
  std::function<void()> _fn;
  bool _fired = false;
};

// An animation of values over time, made of steps that run one after the
// other; the tracks of one step run side by side. Created by
// Node::create_tween() (bound to that node: it stops and is dropped when the
// node is freed) and advanced by the tree in the frame's tween stage, by the
// frame's delta (time scale applied unless ignored). It starts on the next
// tween stage and is dropped once finished or killed; keep it as Ref<Tween>.
//
//   auto tw = label->create_tween();
//   tw->tween_value<Color>(set_modulate, Color::white(), Color(1, 1, 1, 0), 0.4);
//   tw->parallel()->tween_value<float>(set_y, 0.f, -20.f, 0.4).set_trans(Trans::QUAD).set_ease(Ease::OUT);
//   tw->tween_callback([ref = Ref<Node>(label)] { if (ref) ref->queue_free(); });
class Tween : public Object {
 public:
  enum class PauseMode {
    Bound,    // follows the bound node's process mode and the pause
    Stop,     // stops while the tree is paused
    Process,  // runs while paused
  };

  // A track from `from` to `to`. Write T when the literals would deduce
  // another type: tween_value<float>(set_alpha, 1, 0, 0.2).
  template <class T>
  PropertyTweener<T>& tween_value(std::type_identity_t<std::function<void(const T&)>> setter, T from, T to,
                                  double duration) {
    return _add(std::make_unique<PropertyTweener<T>>(std::move(setter), nullptr, from, to, duration, false));
  }
  // A track from the value the getter gives when the track starts, to `to`.
  template <class T>
  PropertyTweener<T>& tween_property(std::type_identity_t<std::function<T()>> getter,
                                     std::type_identity_t<std::function<void(const T&)>> setter, T to,
                                     double duration) {
    T start = getter ? getter() : T{};
    return _add(std::make_unique<PropertyTweener<T>>(std::move(setter), std::move(getter), start, to, duration, true));
  }
  // A method driven by the eased progress u in [0, 1].
  PropertyTweener<double>& tween_method(std::function<void(const double&)> fn, double duration) {
    return tween_value<double>(std::move(fn), 0.0, 1.0, duration);
  }
  template <class T>
  PropertyTweener<T>& tween_method(std::type_identity_t<std::function<void(const T&)>> fn, T from, T to,
                                   double duration) {
    return tween_value<T>(std::move(fn), from, to, duration);
  }
  IntervalTweener& tween_interval(double seconds) { return _add(std::make_unique<IntervalTweener>(seconds)); }
  CallbackTweener& tween_callback(std::function<void()> fn) { return _add(std::make_unique<CallbackTweener>(std::move(fn))); }

  // The next track joins the current step.
  Ref<Tween> parallel() {
    _next_parallel = true;
    return Ref<Tween>(this);
  }
  // Every following track joins the current step (until chain()).
  Ref<Tween> set_parallel(bool on = true) {
    _all_parallel = on;
    return Ref<Tween>(this);
  }
  // The next track starts a new step, even in parallel mode.
  Ref<Tween> chain() {
    _next_chain = true;
    return Ref<Tween>(this);
  }
  // n runs in all; 0 = forever.
  Ref<Tween> set_loops(int n = 0) {
    _loops = n < 0 ? 0 : n;
    return Ref<Tween>(this);
  }
  // Defaults for the tracks added afterwards.
  Ref<Tween> set_trans(Trans t) {
    _trans = t;
    return Ref<Tween>(this);
  }
  Ref<Tween> set_ease(Ease e) {
    _ease = e;
    return Ref<Tween>(this);
  }
  Ref<Tween> set_pause_mode(PauseMode m) {
    _pause_mode = m;
    return Ref<Tween>(this);
  }
  Ref<Tween> set_ignore_time_scale(bool on = true) {
    _ignore_time_scale = on;
    return Ref<Tween>(this);
  }
  Ref<Tween> set_speed_scale(double s) {
    _speed = s < 0 ? 0 : s;
    return Ref<Tween>(this);
  }

  // Stops for good; `finished` is not emitted.
  void kill() { _killed = true; }
  void pause() { _paused = true; }
  void play() { _paused = false; }
  // Running: not finished, not killed, not paused, bound node alive.
  bool is_running() const { return is_valid() && !_paused; }
  // Still able to run (not finished, not killed, bound node alive).
  bool is_valid() const;
  int get_loops_left() const { return _loops == 0 ? -1 : _loops - _loops_done; }
  double get_total_elapsed_time() const { return _total_elapsed; }
  // Advances by hand; false once the tween has ended.
  bool custom_step(double delta);

  Signal<> finished;
  Signal<int> loop_finished;  // loops completed so far
  Signal<int> step_finished;  // index of the step

  Tween() = default;

 private:
  friend class SceneTree;
  friend class Node;

  template <class Tw>
  Tw& _add(std::unique_ptr<Tw> tw) {
    tw->_trans = _trans;
    tw->_ease = _ease;
    Tw& ref = *tw;
    const bool join = !_steps.empty() && !_next_chain && (_next_parallel || _all_parallel);
    if (!join) _steps.emplace_back();
    _steps.back().push_back(std::move(tw));
    _next_parallel = _next_chain = false;
    return ref;
  }
  bool _can_run_now() const;
  void _reset_steps();

  std::vector<std::vector<std::unique_ptr<Tweener>>> _steps;
  Ref<Node> _bound;
  bool _has_bound = false;
  SceneTree* _tree = nullptr;
  size_t _current = 0;
  int _loops = 1;
  int _loops_done = 0;
  double _loop_time = 0;
  double _total_elapsed = 0;
  double _speed = 1;
  Trans _trans = Trans::LINEAR;
  Ease _ease = Ease::IN_OUT;
  PauseMode _pause_mode = PauseMode::Bound;
  bool _ignore_time_scale = false;
  bool _next_parallel = false;
  bool _next_chain = false;
  bool _all_parallel = false;
  bool _paused = false;
  bool _killed = false;
  bool _finished = false;
};

}  // namespace engine
