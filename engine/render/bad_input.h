#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Kinds of bad values a drawing node can be handed (by data files, the
// server or game code). Each node warns once per kind, then stays quiet, so
// a broken value set every frame does not flood the log.
enum class BadInput : uint8_t {
  Amount,
  Lifetime,
  Width,
  Scale,
  Energy,
  TileSize,
  MissingSource,
  MissingTile,
  Animation,
  Value,  // any other number out of range or not finite
};

class BadInputLog {
 public:
  // Logs "[component] text" the first time `kind` is reported by this owner.
  void warn(BadInput kind, std::string_view component, std::string_view text);
  bool warned(BadInput kind) const { return (_seen >> unsigned(kind)) & 1u; }

 private:
  uint32_t _seen = 0;
};

// `v` when finite and at least `lo`; otherwise the nearest valid value
// (`lo`, or `fallback` for NaN), with the owner's one warning for `kind`.
float clamp_at_least(BadInputLog& log, BadInput kind, std::string_view component, std::string_view what, float v,
                     float lo, float fallback);
// The same for a closed range.
float clamp_range(BadInputLog& log, BadInput kind, std::string_view component, std::string_view what, float v,
                  float lo, float hi, float fallback);

}  // namespace engine
