#pragma once
// The frame every touch-screen preview shares: the preview node fills the
// window, makes its screen fresh (never through the router, so nothing of
// the running game is touched), gives it the side margins and, for the
// panel screens, the right-hand panel, adds it as child 0 and then lets
// the preview feed it and pick the state its settings name.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_screen.h"
#include "engine/ui/control.h"

namespace client {

class PreviewFrame : public engine::Control {
 public:
  static constexpr MScreen::Insets MARGINS{12, 0, 12, 0};

  explicit PreviewFrame(std::string name);
  std::string_view get_class() const override { return "PreviewFrame"; }

  MScreen* screen_base() const;
  // The feed has run to the state asked for (some states need a frame of
  // layout first).
  bool ready() const { return _ready; }

 protected:
  void _enter_tree() override;

  // A fresh screen with its `preview` flag (where it has one) set; what
  // must precede adding it to the tree happens here too.
  virtual std::unique_ptr<MScreen> _make() = 0;
  virtual bool _panel() const { return false; }
  // The samples in their order, after the screen entered the tree.
  virtual void _feed(MScreen& screen) = 0;
  // Runs `step` one frame later if the screen is still there, then marks
  // the preview ready; without it the preview is ready after _feed.
  void _after_frame(std::function<void(MScreen&)> step);

 private:
  bool _made = false, _ready = false, _waiting = false;
  engine::Ref<MScreen> _screen;
};

// A preview of one screen class.
template <class S>
class ScreenPreview : public PreviewFrame {
 public:
  using PreviewFrame::PreviewFrame;
  S* screen() const { return dynamic_cast<S*>(screen_base()); }

 protected:
  void _feed(MScreen& s) final { _fill(static_cast<S&>(s)); }
  virtual void _fill(S& screen) = 0;
  void _then(std::function<void(S&)> step) {
    _after_frame([step = std::move(step)](MScreen& s) { step(static_cast<S&>(s)); });
  }
};

}  // namespace client
