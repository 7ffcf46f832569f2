#pragma once
// The phone layout of the desktop HUD without widgets: the 1300 × 600
// design frame and how it scales (points per axis, lengths by the width
// ratio), the widget table with and without a party, the target frame
// centred at the top, the chat window fitted above the virtual keyboard,
// the chat input's placeholder, the tab looks, the experience label, and
// what opening and closing the chat hides and brings back.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

class HudMobileModel {
 public:
  static constexpr engine::Vector2 FRAME{1300, 600};
  static constexpr engine::Vector2 DEFAULT_HUD{853.3333f, 480};
  static constexpr double TICK_S = 0.1;
  static constexpr const char* TICK_NAME = "MobileLayoutTick";
  static constexpr const char* LAYER_NAME = "MobileLayer";
  static constexpr const char* WIRE_LAYER_NAME = "MobileWireLayer";
  static constexpr int WIRE_LAYER = 100;
  static constexpr const char* FONT = "assets/fonts/wire/ChakraPetch-SemiBold.woff2";
  static constexpr const char* MONO_FONT = "assets/fonts/wire/IBMPlexMono-Regular.woff2";
  static constexpr const char* MARK = "hud_mobile_fit";

  // The scaling of one HUD size.
  class Frame {
   public:
    explicit Frame(engine::Vector2 viewport);
    engine::Vector2 hud() const { return _v; }
    engine::Vector2 m(float x, float y) const { return {x * _v.x / FRAME.x, y * _v.y / FRAME.y}; }
    float ms(float l) const { return l * _v.x / FRAME.x; }
    engine::Vector2 ms(engine::Vector2 l) const { return {ms(l.x), ms(l.y)}; }
    int font(float l) const;  // rounded, at least 7
    int round(float l) const;  // radii and separations

   private:
    engine::Vector2 _v;
  };

  // One row of the widget table, in frame units.
  struct Place {
    std::string name;
    engine::Vector2 at;
    engine::Vector2 min_size;  // 0: left as it is
    float scale = 1;
    bool hidden = false;       // always hidden by the layout
  };
  static std::vector<Place> places(bool party);

  // The target frame: anchored at the top middle, 320 wide.
  struct Centred {
    float left, right, top, bottom;
  };
  static Centred target(const Frame& f, float content_min_h);

  // The chat window while open: its top, bottom and minimum height in HUD
  // units, from the keyboard height in screen pixels and the window height.
  struct ChatFit {
    engine::Vector2 at;
    float right = 0;
    float bottom = 0;
    float min_height = 0;
    float keyboard = 0;  // HUD units
  };
  static ChatFit chat(const Frame& f, int keyboard_px, int window_h_px);

  // The chat window's tabs, as in its table.
  static const std::vector<std::pair<std::string, std::string>>& tabs();
  // "Escreva no Grupo…"; "Escreva…" for a tab without an entry.
  static std::string placeholder(std::string_view tab,
                                 const std::vector<std::pair<std::string, std::string>>& table = tabs());

  // "EXP 1.250 / 5.000 · 25,0%".
  static std::string exp_label(double value, double maximum);
  static int exp_font(const Frame& f);

  struct TabLook {
    bool filled;
    engine::Color fill, border, text;
  };
  static TabLook tab_look(bool on);

  // What the open chat window hides and its closing brings back.
  class ChatCover {
   public:
    struct Step {
      bool hide_group = false;     // profile, party frames, buffs, feed
      bool restore_group = false;  // first layout with the chat closed again
      bool hide_tracker = false;   // a shown tracker is hidden and marked
      bool restore_tracker = false;
      bool joy_hidden = false;
    };
    Step layout(bool chat_open, bool tracker_shown);
    bool tracker_marked() const { return _marked; }

   private:
    bool _open = false;
    bool _marked = false;
  };
};

}  // namespace client
