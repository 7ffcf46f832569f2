/*
 * Upper-cases captions and turns the unread count into badge text, where an empty string means no
 * badge.
 */
#include "client/ui/mobile/screens/menu/menu_rows.h"

#include "engine/core/utf8.h"

namespace client {

std::string MenuRows::caption(std::string_view title) { return engine::utf8_upper(title); }

std::string MenuRows::badge(int unread) {
  if (unread <= 0) return {};
  if (unread > BADGE_MAX) return std::to_string(BADGE_MAX) + "+";
  return std::to_string(unread);
}

}  // namespace client
