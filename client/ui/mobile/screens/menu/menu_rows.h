#pragma once
// The game menu's texts without widgets: its header, section captions,
// tile size and the mail badge.
#include <string>
#include <string_view>

namespace client {

struct MenuRows {
  static constexpr float TILE_W = 80, TILE_H = 72;
  static constexpr int BADGE_MAX = 99;
  static constexpr const char* TITLE = "Menu";
  static constexpr const char* HINT = "toque fora para fechar";
  static constexpr const char* SYSTEM = "Sistema";
  static constexpr const char* SYSTEM_ID = "settings";
  static constexpr const char* CLOSE = "Fechar";
  static constexpr const char* MAIL_ID = "mail";

  // A group title or the header as shown: upper case.
  static std::string caption(std::string_view title);
  // Empty (no badge) at 0 or below; "99+" from 100.
  static std::string badge(int unread);
};

}  // namespace client
