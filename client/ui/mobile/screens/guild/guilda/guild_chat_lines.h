#pragma once
// The guild chat as the screen keeps it: at most the manager's 100 lines,
// oldest first, each one rich-text line with the sender and ":" bold in the
// guild-name colour, then the text, both escaped so a player's markup shows
// as written. An append says whether the oldest line went, so a view can
// drop one line and add one without rebuilding.
#include <deque>
#include <string>

#include "engine/core/dict_value.h"

namespace client {

class GuildChatLines {
 public:
  static constexpr const char* EMPTY_TITLE = "Nenhuma mensagem";
  static constexpr const char* EMPTY_TEXT = "As mensagens da guilda aparecem aqui.";
  static constexpr const char* NO_CHAT = "Seu cargo não pode escrever no chat da guilda.";
  static constexpr const char* PLACEHOLDER = "Mensagem para a guilda…";
  static constexpr const char* SEND = "Enviar";
  static constexpr int FIELD_MAX = 200;

  static size_t max_lines();
  // "charName", else "from", else "?".
  static std::string sender(const engine::Dict& message);
  // `name_hex` is the sender's colour, "#rrggbb".
  static std::string markup(const engine::Dict& message, const std::string& name_hex);

  // Entries that are not records are skipped; the newest 100 kept.
  void reset(const engine::Dict& log);
  void clear() { _lines.clear(); }
  // True when the oldest line was dropped to make room.
  bool append(const engine::Dict& message);
  const std::deque<engine::Dict>& lines() const { return _lines; }

 private:
  std::deque<engine::Dict> _lines;
};

}  // namespace client
