#pragma once
// The kit's animation lengths and scales, and the player's reduced-motion
// switch that every animated component asks before it moves.
namespace client {

class MMotion {
 public:
  static constexpr double SCREEN_IN = 0.15;
  static constexpr double SCREEN_OUT = 0.1;
  static constexpr float SCREEN_SCALE = 0.98f;
  static constexpr double PANEL_IN = 0.18;
  static constexpr float PANEL_SLIDE = 0.25f;  // of the panel's own width
  static constexpr double MODAL_IN = 0.15;
  static constexpr float MODAL_SCALE = 0.95f;
  static constexpr double BAR = 0.25;

  // The setting reduce_motion of section ui, read afresh on every call so a
  // change in the settings takes at the next animation.
  static bool reduced();
};

}  // namespace client
