/*
 * Turns a sheet count into full batches and a sound file's path into the two names to load, with
 * no engine state involved.
 */
#include "client/vfx/vfx_warmup_model.h"

#include <algorithm>
#include <cctype>

namespace client::warmup {

// Whole batches only: 14 sheets give 2, 5 give 0, and a negative count is treated as 0.
int sheet_frames(int n) { return std::max(0, n) / SHEETS_PER_FRAME; }

std::optional<SoundNames> sound_names(std::string_view folder, std::string_view file) {
  constexpr std::string_view ext = ".wav";
  // The size test also rejects a file named just ".wav", which would leave an empty name. The
  // match is case-sensitive.
  if (file.size() <= ext.size() || file.substr(file.size() - ext.size()) != ext) return std::nullopt;
  SoundNames n;
  n.base = std::string(folder) + "/" + std::string(file.substr(0, file.size() - ext.size()));
  n.pick = n.base;
  const size_t us = n.base.rfind('_');
  const size_t slash = n.base.rfind('/');
  // Cuts a trailing underscore and digits, so "sfx/spell/fire_02" picks "sfx/spell/fire". "hit_a"
  // and "hit_" keep their full name, and an underscore in the folder part doesn't count.
  if (us != std::string::npos && (slash == std::string::npos || us > slash) && us + 1 < n.base.size() &&
      std::all_of(n.base.begin() + long(us) + 1, n.base.end(), [](char c) { return std::isdigit((unsigned char)c); }))
    n.pick = n.base.substr(0, us);
  return n;
}

}  // namespace client::warmup
