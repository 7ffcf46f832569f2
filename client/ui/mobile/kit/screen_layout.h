#pragma once
// The rules of MScreen without its widgets: where a side panel sits over
// its host, which margins the framed column takes, which screen among the
// host's children is the top one, and when an outside tap or a back key
// closes a screen.
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace client {

class ScreenLayout {
 public:
  enum class Presentation { FULL, PANEL_RIGHT, PANEL_LEFT };

  static constexpr float PANEL_FRAC = 0.55f;
  static constexpr float PANEL_MIN = 340;
  static constexpr float PANEL_MAX = 520;
  static constexpr float PANEL_LEFT_FRAC = 0.5f;
  static constexpr float PANEL_LEFT_MIN = 320;

  // Safe-area insets, in base pixels.
  struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  static bool is_panel(Presentation p) { return p != Presentation::FULL; }

  struct Panel {
    engine::Vector2 position;  // of the screen in its host
    engine::Vector2 size;
    engine::Rect2 catcher;     // in the screen's own space: the whole host
  };
  // A panel's place in a host of `host` size; FULL gives the whole host.
  static Panel panel(Presentation p, engine::Vector2 host, Insets m);
  // How far a panel slides in and out along x (0 for a full screen).
  static float slide_offset(Presentation p, float width);
  // The framed column's margins: fixed inner ones for a panel, the side
  // insets (whole numbers) alone for a full screen.
  static Insets column_margins(Presentation p, Insets m);

  // One of the host's direct children, frontmost last.
  struct Child {
    bool is_screen = false;
    bool closing = false;
  };
  // The index of the top screen: from the front, the first screen that is
  // not closing; none when there is none.
  static std::optional<size_t> top_index(const std::vector<Child>& children);

  // A back key (or the system back request) closes a screen only when it
  // is a fresh press nothing consumed, no modal is open and it is on top.
  static bool back_closes(bool echo, bool handled, bool modal_open, bool is_top);

  // The outside-tap rule of a panel's catcher: primary button only; the
  // release closes when it lands within TAP_MOVE_CANCEL (inclusive) of the
  // recorded press and no modal is open.
  class OutsideTap {
   public:
    void press(engine::Vector2 at) { _down = at; }
    bool release(engine::Vector2 at, bool modal_open);
    bool pending() const { return _down.has_value(); }

   private:
    std::optional<engine::Vector2> _down;
  };
};

}  // namespace client
