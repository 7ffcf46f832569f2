#pragma once
// Placeholder sounds until the real set ships: a short synthetic WAV for
// every name the audio manager plays, the same bytes for a name on every
// run and machine (no clock, no system random, integer noise).
#include <string>
#include <string_view>

namespace audiogen {

inline constexpr int RATE = 22050;

// A 16-bit mono PCM WAV file.
std::string placeholder_wav(std::string_view name);

}  // namespace audiogen
