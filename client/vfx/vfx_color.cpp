/*
 * Turns colour text into a Color by dropping one leading "#", checking the digits and leaving the
 * rest to Color::from_html.
 */
#include "client/vfx/vfx_color.h"

#include <string>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/services.h"

namespace client::vfx {
namespace {
struct BadColours {
  std::unordered_set<std::string> seen;
};
}  // namespace

engine::Color parse_color(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  // Text with other characters, such as a colour name, skips from_html and ends in the black
  // fallback.
  const bool hex_only = !digits.empty() && digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
  if (hex_only)
    if (auto c = engine::Color::from_html(digits)) return *c;
  // insert reports success the first time a text is seen, which is what limits the logging.
  if (engine::services::state<BadColours>().seen.insert(std::string(text)).second)
    engine::log_error("vfx: \"" + std::string(text) + "\" is no colour; drawn black");
  return engine::Color(0, 0, 0, 1);
}

}  // namespace client::vfx
