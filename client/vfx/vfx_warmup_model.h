#pragma once
// The warm-up's plain rules: how its staged part spreads over frames and
// which sound names each sound file asks the audio manager to load.
#include <optional>
#include <string>
#include <string_view>

namespace client::warmup {

inline constexpr int SHEETS_PER_FRAME = 6;
inline constexpr double HOLDER_OPACITY = 0.01;
inline constexpr double SHEET_SCALE = 0.05;
inline constexpr double HOLD_S = 0.3;
inline constexpr double LIGHT_TEXTURE_SCALE = 400;
inline constexpr double LIGHT_ENERGY = 0.001;
inline constexpr const char* SFX_DIRS[] = {"sfx/spell", "sfx/combat"};

// Frames the sheets of an n-name table take (one wait after every 6).
int sheet_frames(int n);

struct SoundNames {
  std::string base;  // loaded as it stands
  std::string pick;  // whose variants are counted
};
// Null for a file that does not end in ".wav".
std::optional<SoundNames> sound_names(std::string_view folder, std::string_view file);

}  // namespace client::warmup
