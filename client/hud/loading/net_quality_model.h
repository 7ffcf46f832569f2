#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

// What the indicator reads of the network client when it builds its text.
struct NetReadings {
  double rtt_ms = -1.0;  // below 0: not yet measured
  double jitter_ms = 0.0;
  int64_t last_rx_ms = 0;
  double heartbeat_interval_s = 4.0;
};

// The connection quality indicator's rules without its node: the level
// shown, the attempt number, the texts, the warning spacing, the pulse and
// the geometry of the bars (px from the indicator's top left).
class NetQualityModel {
 public:
  static constexpr int PX = 2;
  static constexpr int BAR_W = 3;
  static constexpr int GAP = 1;
  static constexpr std::array<int, 4> HEIGHTS = {3, 5, 7, 9};
  static constexpr engine::Vector2 SIZE{34, 22};
  static constexpr float BASE_Y = 20;
  static constexpr int64_t WARN_GAP_MS = 20000;
  static constexpr int64_t SHOW_ON_PRESS_MS = 3000;
  static constexpr const char* WARN_TEXT = "Conexão instável";
  static constexpr engine::Color BACKING{0.05f, 0.03f, 0.02f, 0.72f};
  static constexpr engine::Color CROSS{0.902f, 0.361f, 0.298f};
  static constexpr engine::Color OUTLINE{0, 0, 0, 0.75f};

  static int bars_lit(int level);
  static engine::Color color_for(int level);
  // Bar i's body rect; its outline is 1 px wider on every side.
  static engine::Rect2 bar_rect(int i);

  // The level handler: true when this change must warn ("Conexão instável").
  bool set_level(int level, int64_t now_ms);
  void set_attempt(int attempt) { _attempt = attempt; }
  void on_connected() { _attempt = 0; }
  // A click or touch on the indicator.
  void press(int64_t now_ms) { _show_until_ms = now_ms + SHOW_ON_PRESS_MS; }
  // Per frame: the pulse phase grows at level 0 and below; true when it did.
  bool advance(double delta);

  int level() const { return _q; }
  int attempt() const { return _attempt; }
  double blink() const { return _blink; }
  bool text_visible(int64_t now_ms) const { return now_ms < _show_until_ms || _q <= 1; }
  std::string text(const NetReadings& r, int64_t now_ms) const;
  std::string hover_text(const NetReadings& r, int64_t now_ms) const;
  // The lit colour with the level-0 pulse applied.
  engine::Color lit_color() const;
  // The dark strip behind text and bars, for a text `text_w` px wide.
  static engine::Rect2 backing_rect(float text_w);

 private:
  int _q = -1;
  int64_t _show_until_ms = 0;
  int64_t _last_warn_ms = -WARN_GAP_MS;
  double _blink = 0.0;
  int _attempt = 0;
};

}  // namespace client
