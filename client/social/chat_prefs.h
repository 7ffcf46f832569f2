#pragma once
// The player's per-channel chat choices, kept in the settings store
// (section "ui"): which channels stay out of the combined tab
// ("chat_hidden", ids joined by ","), and the colours the player picked
// ("chat_colors", pairs "id=rrggbb" joined by ";"). Every id that begins
// with "pm" is the private channel.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/color.h"

namespace client {

class ChatPrefs {
 public:
  static constexpr const char* SECTION = "ui";
  static constexpr const char* HIDDEN_KEY = "chat_hidden";
  static constexpr const char* COLORS_KEY = "chat_colors";
  static constexpr const char* FALLBACK_HEX = "eceae3";
  // Id → label, in the order preference screens list them.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> CHANNELS = {{
      {"local", "Local"}, {"party", "Grupo"}, {"guild", "Guilda"},
      {"pm", "Sussurro"}, {"system", "Sistema"}, {"battle", "Combate"}}};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> DEFAULT_HEX = {{
      {"local", "f2e2b0"}, {"party", "a8d4ff"}, {"guild", "8fd19e"}, {"pm", "f0a0c8"},
      {"system", "e0b13a"}, {"battle", "f07a6e"}, {"all", "eceae3"}}};
  static constexpr std::array<std::string_view, 8> PRESETS = {"eceae3", "f2e2b0", "e0b13a", "f07a6e",
                                                               "f0a0c8", "a8d4ff", "8fb8e8", "8fd19e"};

  static std::string norm(std::string_view channel);
  static bool shown_in_all(std::string_view channel);
  // Stores and saves the hidden list at once.
  static void set_shown(std::string_view channel, bool shown);
  // The player's colour, else the channel's default, else FALLBACK_HEX.
  static std::string hex(std::string_view channel);
  static engine::Color color(std::string_view channel);
  // The player's own colour, or "".
  static std::string custom(std::string_view channel);
  // Sets (in place, else appended) and saves at once; a value that is not
  // six hexadecimal digits is refused with a warning.
  static void set_color(std::string_view channel, std::string_view hex);

  // Exactly six hexadecimal digits: anything else would break the markup it
  // is pasted into.
  static bool valid_hex(std::string_view hex);
};

}  // namespace client
