/*
 * Builds its screen once, on the first entry into the tree, by calling the subclass's _make and
 * then _feed. Ready follows directly after _feed, unless _feed asked for _after_frame, which puts
 * it off by a frame.
 */
#include "client/ui/mobile/screens/common/preview_frame.h"

#include "engine/core/wait.h"

namespace client {

PreviewFrame::PreviewFrame(std::string name) { set_name(std::move(name)); }

MScreen* PreviewFrame::screen_base() const { return _screen.get(); }

void PreviewFrame::_enter_tree() {
  engine::Control::_enter_tree();
  if (_made) return;
  _made = true;
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  set_mouse_filter(engine::MouseFilter::Ignore);
  std::unique_ptr<MScreen> s = _make();
  if (!s) return;
  if (_panel()) s->set_presentation(MScreen::Presentation::PANEL_RIGHT);
  else s->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  s->set_margins(MARGINS);
  MScreen* screen = add_child(std::move(s));
  move_child(screen, 0);
  _screen = screen;
  _feed(*screen);
  if (!_waiting) _ready = true;
}

void PreviewFrame::_after_frame(std::function<void(MScreen&)> step) {
  _waiting = true;
  engine::wait_frames(this, 1, [this, step = std::move(step)] {
    // Looked up again now, since the screen may have gone during the wait; ready is set either
    // way.
    if (MScreen* s = screen_base()) step(*s);
    _ready = true;
  });
}

}  // namespace client
