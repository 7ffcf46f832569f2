#pragma once
// The social services as the folders above them see them: the bubbles'
// emoji table over the chat's own.
#include <string>
#include <vector>

#include "client/player/speech_bubble.h"
#include "client/social/chat_emoji.h"

namespace client {

class AppEmojiTable final : public ChatEmojiTable {
 public:
  std::vector<std::string> found(const std::string& text) const override { return chat_emoji::found(text); }
  std::string escape(const std::string& text) const override { return chat_emoji::escape(text); }
  std::string to_bbcode(const std::string& text, int px) const override { return chat_emoji::to_bbcode(text, px); }
};

}  // namespace client
