#pragma once
// The touch chat's rules without its widgets: the fixed and whisper tabs,
// the screen's own bounded lines (local notices among them), which lines a
// tab shows, where a typed text goes, the placeholders and the destination
// button, the emoji guard, and the whole log as one rich text.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class ChatScreenModel {
 public:
  static constexpr std::array<std::pair<const char*, const char*>, 6> CHANNEL_TABS = {{
      {"all", "Geral"}, {"local", "Local"}, {"party", "Grupo"},
      {"guild", "Guilda"}, {"system", "Sistema"}, {"battle", "Combate"}}};
  static constexpr size_t MAX_LINES = 200;
  static constexpr const char* PM_PREFIX = "pm:";
  static constexpr const char* PM_LABEL = "Sussurro: ";

  static constexpr const char* TITLE = "Chat";
  static constexpr const char* EMPTY_TITLE = "Sem mensagens";
  static constexpr const char* EMPTY_TEXT = "O que for dito neste canal aparece aqui.";
  static constexpr const char* FILTERS = "Filtros";
  static constexpr const char* EMOJI_HINT = "Emojis";
  static constexpr const char* SEND_HINT = "Enviar";
  static constexpr const char* WHISPER = "Sussurrar";
  static constexpr const char* INSPECT = "Inspecionar";
  static constexpr const char* CLOSE = "Fechar";

  struct Tab {
    std::string key, label;
  };
  // Which channels Geral shows; the player's preferences in the game.
  using ShownInAll = std::function<bool(std::string_view channel)>;
  // The speaker's staff level by account, and a channel's custom colour.
  using StaffOf = std::function<int(const std::string& user)>;
  using CustomHex = std::function<std::string(std::string_view channel)>;

  explicit ChatScreenModel(ShownInAll shown_in_all);

  // The presenter's history when the screen is built (no tabs from it).
  void take_history(const std::deque<engine::Dict>& history);
  // A new line; true when it gave its whisper partner a tab. A whisper tab
  // holds its partner's lines by shown name or by account.
  bool add(const engine::Dict& line);
  // A warning as a line of the current tab alone, never in the history.
  void notice(const std::string& text, const std::string& time);
  const std::deque<engine::Dict>& lines() const { return _lines; }

  const std::vector<Tab>& tabs() const { return _tabs; }
  size_t current() const { return _current; }
  const Tab& current_tab() const { return _tabs[_current]; }
  void select(size_t index);
  // The tab of "pm:" + name, appended when missing; the current tab stays.
  size_t ensure_whisper(const std::string& name, bool* created = nullptr);
  static bool is_whisper(std::string_view key) { return key.starts_with(PM_PREFIX) && key.size() > 3; }

  bool shown_in(const engine::Dict& line, size_t tab) const;
  std::vector<const engine::Dict*> shown() const;

  std::string placeholder() const;
  // Indexes of Geral, Local, Grupo and Guilda.
  std::vector<size_t> destinations() const;
  std::string destination_label() const;

  // The field's text and the tab it goes to; a whisper command selects its
  // partner's tab (created when missing). Nothing for a blank field.
  struct Send {
    std::string text, tab;
  };
  std::optional<Send> send(std::string_view field);

  // ":code: " at the caret, unless the field would pass the length cap or
  // already holds the most emoji one message shows.
  struct Inserted {
    std::string text;
    size_t caret = 0;
  };
  static std::optional<Inserted> insert_emoji(std::string_view field, size_t caret, std::string_view code);

  // Every shown line, joined by line breaks.
  std::string render(const StaffOf& staff_of, const CustomHex& custom) const;

 private:
  void _push(engine::Dict line);
  ShownInAll _shown_in_all;
  std::deque<engine::Dict> _lines;
  std::vector<Tab> _tabs;
  size_t _current = 0;
};

}  // namespace client
