#pragma once
// The NPC's lines in the dialogue box: which one shows, the advance rule with
// its debounce, and where the box sits on screen. Widget-free.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client {

class DialogModel {
 public:
  static constexpr int64_t DEBOUNCE_MS = 250;

  // The texts of "lines" (other entries dropped); an empty result opens nothing.
  static std::vector<std::string> lines_of(const engine::Dict& msg);
  // "..." for a nameless NPC.
  static std::string name_of(const engine::Dict& msg);

  void open(std::vector<std::string> lines);
  enum class Advance { Ignored, Next, Closed };
  // One press, touch or button. Escape jumps to the last line first, so the
  // box closes on it (or on the next advance when this one is debounced).
  Advance advance(int64_t now_ms, bool escape = false);

  bool is_open() const { return _open; }
  std::string line() const;
  size_t index() const { return _index; }
  bool on_last() const { return _open && _index + 1 >= _lines.size(); }
  std::string button_text() const { return on_last() ? "Fechar" : "Continuar"; }

 private:
  std::vector<std::string> _lines;
  size_t _index = 0;
  bool _open = false;
  std::optional<int64_t> _last_advance_ms;
};

// The box's rectangle for a screen: min(720, w - 32) wide, at least 140 high,
// centred; its bottom 8 px above the screen's in mobile mode or below 480 px,
// else 150 px above.
engine::Rect2 dialog_rect(engine::Vector2 screen, float content_height, bool mobile);
// The tip under the line.
std::string dialog_tip(bool touch);

}  // namespace client
