#pragma once
// Recolouring of a layer's sheets: every pixel close to a colour of a source
// ramp takes the matching colour of a target ramp. Ramps come from the four
// palette files under assets/lpc/palettes/ or from the built-in cloth and
// dagger tables. Palette files are read once per path; recoloured sheets are
// cached for the run by sheet identity and ramp pair.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/lpc/lpc_images.h"

namespace client {

// 0xRRGGBBAA; only red, green and blue take part in a recolouring.
using Ramp = std::vector<uint32_t>;

class LPCPalette {
 public:
  LPCPalette() = delete;

  static constexpr std::string_view BODY_FILE = "assets/lpc/palettes/body.json";
  static constexpr std::string_view CLOTH_FILE = "assets/lpc/palettes/cloth.json";
  static constexpr std::string_view HAIR_FILE = "assets/lpc/palettes/hair.json";
  static constexpr std::string_view EYES_FILE = "assets/lpc/palettes/eyes.json";

  static constexpr int TOLERANCE = 10;   // per channel, inclusive
  static constexpr int MIN_ALPHA = 3;    // fainter pixels are left alone
  static constexpr int CELL = 64;

  struct Named {
    std::string_view name;
    std::array<std::string_view, 6> colors;  // unused places are ""
  };
  static constexpr std::array<std::string_view, 4> CLASS_CLOTH_SOURCE{"#e5e6c7", "#c4b59f", "#958080", "#ffffff"};
  static constexpr std::array<Named, 7> CLASS_CLOTH{{
      {"blue", {"#5a78c8", "#3f5aa0", "#2b3f78", "#8fb0ee"}},
      {"navy", {"#3b4c88", "#2b396a", "#1d2749", "#6478b8"}},
      {"forest", {"#5f8f4f", "#46703a", "#2f4d28", "#8fbf78"}},
      {"charcoal", {"#565a66", "#3c404a", "#282b33", "#7a7f8c"}},
      {"black", {"#3a3a40", "#28282d", "#18181c", "#5c5c66"}},
      {"leather", {"#a8794a", "#855c36", "#5e4025", "#c99a68"}},
      {"gray", {"#a0a4ae", "#7d818c", "#585c66", "#c8ccd6"}},
  }};
  static constexpr std::array<std::string_view, 6> DAGGER_SOURCE{"#726b7e", "#b19998", "#e5e6c7",
                                                                 "#ffffff", "#723e2a", "#411e05"};
  static constexpr std::array<Named, 11> DAGGER_MATERIALS{{
      {"iron", {"#726b7e", "#b19998", "#e5e6c7", "#ffffff", "#723e2a", "#411e05"}},
      {"steel", {"#5a6478", "#96a5b9", "#cddceb", "#ffffff", "#5a4632", "#322314"}},
      {"bronze", {"#785028", "#b0783c", "#dca55a", "#fad796", "#5a2d23", "#321914"}},
      {"silver", {"#787d8c", "#b9becd", "#e1e6f0", "#ffffff", "#3c3c5a", "#1e1e37"}},
      {"gold", {"#966e14", "#cda028", "#f5cd50", "#fff0a0", "#6e1e1e", "#3c0f0f"}},
      {"rune", {"#28468c", "#4678d2", "#78b4fa", "#c8ebff", "#1e285a", "#0f1437"}},
      {"mithril", {"#468296", "#78becd", "#b4ebf5", "#ebffff", "#285064", "#143241"}},
      {"shadow", {"#321e50", "#5a3c8c", "#8c69be", "#c8aaf0", "#1e142d", "#0f0a19"}},
      {"dragon", {"#6e1414", "#aa2823", "#e15037", "#ffaa78", "#3c1914", "#1e0c0a"}},
      {"celestial", {"#beaa6e", "#ebd796", "#fff5c8", "#ffffff", "#e6e6f0", "#bebed2"}},
      {"mythic", {"#2a2340", "#5a4a8f", "#9a86d8", "#e8dcff", "#3a2a10", "#1a1208"}},
  }};
  static bool is_dagger_material(std::string_view name);

  // The ramp of one variant of a palette file; empty when the file cannot be
  // read or has no such member. A file that could not be read is tried
  // again on the next request.
  static Ramp get_palette(std::string_view path, std::string_view variant);

  // Each replaces `set` with its recoloured images; nothing for an empty
  // name. True when the set changed (the owner then shows its frame again).
  static bool apply_body_recolor(ImageSet& set, std::string_view variant);  // also nothing for "light"
  static bool apply_cloth_recolor(ImageSet& set, std::string_view variant);
  static bool apply_hair_recolor(ImageSet& set, std::string_view variant);
  static bool apply_eye_recolor(ImageSet& set, std::string_view variant);
  static bool apply_dagger_material(ImageSet& set, std::string_view material);  // unknown: nothing, quietly

  // The recolouring itself. Ramps of unequal length pair only as many
  // colours as the shorter holds.
  static bool recolor(ImageSet& set, const Ramp& source, const Ramp& target);

  // "#"s stripped; six digits opaque, eight with alpha, any other length
  // opaque white; a pair that is not hexadecimal counts as 0.
  static uint32_t parse_hex_color(std::string_view text);
  // "e5e6c7c4b59f>5a78c83f5aa0": the source colours then the target
  // colours, six lower-case digits each.
  static std::string palette_signature(const Ramp& source, const Ramp& target);
};

}  // namespace client
