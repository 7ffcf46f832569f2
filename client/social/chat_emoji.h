#pragma once
// The chat's emoji: codes written ":code:" and typed shortcuts (":)", "<3")
// from data/emoji.json, shown as inline images of assets/ui/emoji/<code>.png.
// The table and its scanner are state of the tree (one per run), read on
// first use; while no code is known a use costs one look at the file's
// presence and stamp, and the file is read again only when that changed.
//
//   chat_emoji::to_bbcode(chat_emoji::escape(text))   // the chat window's line
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace engine {
class Texture;
}

namespace client {

class ChatEmoji {
 public:
  static constexpr const char* DB_PATH = "data/emoji.json";
  static constexpr const char* DIR = "assets/ui/emoji/";
  // Past this many known emoji a text shows none as an image.
  static constexpr int MAX_PER_MESSAGE = 12;

  // The one table of this run.
  static ChatEmoji& shared();

  const std::vector<std::string>& codes() const;
  // Shortcuts replaced by their code form.
  std::string normalize(std::string_view text) const;
  // An escaped text with the known codes as inline images of `size` square.
  std::string to_bbcode(std::string_view text, int size = 20) const;
  // The known codes after normalising, in order, repeats included.
  std::vector<std::string> found(std::string_view text) const;
  // "[" → "[lb]", "]" → "[rb]", in one pass.
  static std::string escape_text(std::string_view text);
  // The code's picture; null when there is none. Does not read the table.
  static std::shared_ptr<engine::Texture> texture(std::string_view code);

  struct Match {
    size_t at = 0, len = 0;
    std::string code;
  };
  // Exact non-overlapping left-to-right matches: ":code:" forms (any code of
  // a-z, 0-9, "_"), and shortcuts standing after the start or a blank and
  // before the end, a blank or one of ".,!?", the longest first.
  std::vector<Match> code_matches(std::string_view text) const;
  std::vector<Match> shortcut_matches(std::string_view text) const;

 private:
  void _ensure() const;
  bool _known(std::string_view code) const;

  struct Table {
    std::vector<std::string> codes;
    std::map<std::string, std::string, std::less<>> known;  // code → code (lookups)
    // Shortcuts, longest first, with their codes.
    std::vector<std::pair<std::string, std::string>> shortcuts;
    // What the last read saw of the file (presence, path, time, packs).
    std::string stamp;
    bool tried = false;
  };
  mutable Table _t;
};

namespace chat_emoji {
inline constexpr int MAX_PER_MESSAGE = ChatEmoji::MAX_PER_MESSAGE;
inline const std::vector<std::string>& codes() { return ChatEmoji::shared().codes(); }
inline std::string normalize(std::string_view t) { return ChatEmoji::shared().normalize(t); }
inline std::string to_bbcode(std::string_view t, int size = 20) { return ChatEmoji::shared().to_bbcode(t, size); }
inline std::vector<std::string> found(std::string_view t) { return ChatEmoji::shared().found(t); }
inline std::string escape(std::string_view t) { return ChatEmoji::escape_text(t); }
inline std::shared_ptr<engine::Texture> texture(std::string_view code) { return ChatEmoji::texture(code); }
}  // namespace chat_emoji

}  // namespace client
