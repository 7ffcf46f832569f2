/*
 * Finds a colour among ChatPrefs::PRESETS after lowercasing it, so the presets themselves must be
 * lowercase to match and the list must not be empty.
 */
#include "client/ui/mobile/screens/social/chat/chat_filters_model.h"

#include "client/social/chat_prefs.h"
#include "engine/core/text.h"

namespace client::chat_filters {

std::string next_preset(std::string_view hex) {
  const auto& p = ChatPrefs::PRESETS;
  const std::string low = engine::to_lower_ascii(hex);
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i] == low) return std::string(p[(i + 1) % p.size()]);
  return std::string(p.front());
}

}  // namespace client::chat_filters
