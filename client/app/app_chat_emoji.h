#pragma once
// The chat's emoji table as the app has it until the chat brings its own: a
// few codes written ":code:", their typed shortcuts (":)", "<3"...) and a
// placeholder picture each under assets/ui/emoji/. State of the tree.
#include <string>
#include <string_view>
#include <vector>

#include "client/player/speech_bubble.h"

namespace client {

class AppChatEmoji final : public ChatEmojiTable {
 public:
  static constexpr const char* IMAGE_DIR = "assets/ui/emoji/";
  // Past this many emoji a text keeps its codes as text.
  static constexpr size_t MAX_INLINE = 12;
  struct Entry {
    std::string_view code;
    std::vector<std::string_view> shortcuts;
  };
  static const std::vector<Entry>& table();

  std::vector<std::string> found(const std::string& text) const override;
  std::string escape(const std::string& text) const override;
  std::string to_bbcode(const std::string& text, int px) const override;

 private:
  struct Match {
    size_t at = 0, len = 0;
    std::string_view code;
  };
  static std::vector<Match> scan(std::string_view text);
};

}  // namespace client
