/*
 * Finds emoji in a chat text, written as codes or typed shortcuts, and turns them into inline
 * image tags. scan() does the matching against table(), and both found() and to_bbcode() work from
 * its list, so they agree on what counts as an emoji.
 */
#include "client/app/app_chat_emoji.h"

#include "engine/text/bbcode.h"

namespace client {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

const std::vector<AppChatEmoji::Entry>& AppChatEmoji::table() {
  // Longer shortcuts first where one holds another (">:(" before ":(").
  static const std::vector<Entry> TABLE = {
      {"smile", {":)", ":-)"}}, {"grin", {":D", ":-D"}}, {"wink", {";)", ";-)"}}, {"angry", {">:("}},
      {"sad", {":(", ":-("}},   {"cry", {":'("}},         {"heart", {"<3"}},         {"tongue", {":P", ":p"}},
      {"surprised", {":O", ":o"}}, {"thumbsup", {}},      {"fire", {}},              {"star", {}},
  };
  return TABLE;
}

// Matches come out in text order and never overlap, because the position jumps past each one;
// to_bbcode() relies on this.
std::vector<AppChatEmoji::Match> AppChatEmoji::scan(std::string_view text) {
  std::vector<Match> out;
  size_t i = 0;
  while (i < text.size()) {
    bool hit = false;
    // ":code:" anywhere.
    if (text[i] == ':') {
      const size_t end = text.find(':', i + 1);
      if (end != std::string_view::npos) {
        const std::string_view code = text.substr(i + 1, end - i - 1);
        // An unknown code falls through to the shortcuts: in ":) :fire:" the first pair of colons
        // encloses ") ", which no entry has, yet ":)" still matches.
        for (const Entry& e : table())
          if (e.code == code) {
            out.push_back({i, end - i + 1, e.code});
            i = end + 1;
            hit = true;
            break;
          }
      }
    }
    // A shortcut standing as a word of its own.
    if (!hit && (i == 0 || blank(text[i - 1]))) {
      for (const Entry& e : table()) {
        for (std::string_view s : e.shortcuts) {
          const size_t end = i + s.size();
          // The end must be blank or the end of the text, so ":D" matches but ":Dog" does not.
          if (text.compare(i, s.size(), s) == 0 && (end == text.size() || blank(text[end]))) {
            out.push_back({i, s.size(), e.code});
            i = end;
            hit = true;
            break;
          }
        }
        if (hit) break;
      }
    }
    if (!hit) ++i;
  }
  return out;
}

std::vector<std::string> AppChatEmoji::found(const std::string& text) const {
  std::vector<std::string> codes;
  for (const Match& m : scan(text)) codes.emplace_back(m.code);
  return codes;
}

std::string AppChatEmoji::escape(const std::string& text) const { return engine::text::escape_bbcode(text); }

std::string AppChatEmoji::to_bbcode(const std::string& text, int px) const {
  const std::vector<Match> matches = scan(text);
  // Exactly MAX_INLINE matches are still drawn; one more leaves the whole text as it was.
  if (matches.size() > MAX_INLINE) return text;
  const std::string size = std::to_string(px);
  std::string out;
  size_t from = 0;
  for (const Match& m : matches) {
    out.append(text, from, m.at - from);
    out += "[img=" + size + "x" + size + "]" + IMAGE_DIR + std::string(m.code) + ".png[/img]";
    // For "hi :) x" the match is at 3 with length 2, so copying resumes at 5.
    from = m.at + m.len;
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace client
