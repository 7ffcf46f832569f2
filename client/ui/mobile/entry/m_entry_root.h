#pragma once
// The base of every mobile entry screen: a canvas layer whose "Root" is the
// whole screen in layout units (one unit = bp_k physical pixels), a
// see-through "Bg" and the "Safe" control, clear of the edges and a phone's
// cut-outs, that screens build in. Every fit ends in _on_fit; `go` changes
// to the twin the router answers for a desktop entry path; the back
// gesture reaches _on_back only while no modal is open.
#include <array>
#include <string>

#include "client/ui/mobile/entry/entry_fit.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Control;
class Panel;
}  // namespace engine

namespace client {

class MEntryRoot : public engine::CanvasLayer {
 public:
  MEntryRoot();
  ~MEntryRoot() override;
  std::string_view get_class() const override { return "MEntryRoot"; }

  // Set before the screen enters the tree: no presenter is asked or told.
  bool preview = false;

  engine::Control& root() const { return *_root; }
  engine::Panel& bg() const { return *_bg; }
  engine::Control& safe() const { return *_safe; }
  int bp_k() const { return _bp_k; }
  const std::array<float, 4>& margins() const { return _margins; }
  bool is_wide() const;

  // Fits to the current window now (also on every size change).
  void fit();
  // Fits to `in`; a window of no width changes nothing.
  void fit_to(const EntryFitInput& in);
  void go(const std::string& desktop_path);
  // The back gesture as a player makes it (tests, the back request).
  void back_gesture();

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _input(engine::InputEvent& e) override;
  void _unhandled_input(engine::InputEvent& e) override;
  void _unhandled_key_input(engine::InputEvent& e) override;
  virtual void _on_fit() {}
  virtual void _on_back() {}

 private:
  EntryFitInput _window_input() const;

  engine::Control* _root = nullptr;
  engine::Panel* _bg = nullptr;
  engine::Control* _safe = nullptr;
  int _bp_k = 1;
  std::array<float, 4> _margins{12, 12, 12, 12};
  bool _hooked = false;
  bool _back_pending = false;
  uint64_t _back_frame = ~uint64_t{0};
};

}  // namespace client
