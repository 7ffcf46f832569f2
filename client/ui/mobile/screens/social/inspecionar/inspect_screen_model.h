#pragma once
// The inspect screen's rules without its widgets: the request and its
// timeout, which answers count, the states, and what a sheet shows (header
// lines, the action grid, attribute cards, equipment rows). The timer is
// the view's, handed back with the token it was given.
#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/rarity_tier.h"
#include "engine/core/dict_value.h"

namespace client {

class InspectScreenModel {
 public:
  static constexpr double TIMEOUT_S = 6.0;
  static constexpr int PORTRAIT = 48;
  static constexpr int LEFT_W = 300;
  static constexpr int STACK_BP = 560;

  static constexpr const char* TITLE = "Jogador";
  static constexpr const char* LOAD_SUBJECT = "a ficha do jogador";
  static constexpr const char* ERROR_TITLE = "Não deu para abrir a ficha";
  static constexpr const char* ERROR_TEXT = "O jogador saiu ou o servidor não respondeu.";
  static constexpr const char* RETRY = "Tentar de novo";
  static constexpr const char* NOTHING = "Nada equipado";
  static constexpr const char* ATTRIBUTES = "ATRIBUTOS";
  static constexpr const char* EQUIPMENT = "EQUIPAMENTO";
  static constexpr const char* NO_GUILD = "sem guilda";

  enum class State { Loading, Error, Sheet };
  enum class Action { Whisper, InviteParty, Trade, AddFriend, InviteGuild, Report };
  struct ActionCell {
    Action action;
    const char* text;
    bool danger = false;
    bool closes = false;  // the screen closes after it
  };

  // The username to inspect; true when a request starts now (the screen is
  // in the tree and has a name).
  bool open_with(const engine::Dict& args, bool in_tree);
  // Entering the tree: true when a request starts now.
  bool enter();
  // A new request: the token of its timer (the view asks the presenter).
  uint64_t request();
  void timer_expired(uint64_t token);
  // True when the sheet is this player's and is taken.
  bool received(const engine::Dict& sheet);

  const std::string& username() const { return _user; }
  State state() const { return _state; }
  const engine::Dict& sheet() const { return _sheet; }
  // "%s · Nv %d" once a sheet arrived, else the username.
  std::string context() const;

  // --- the sheet ---
  static std::string shown_name(const engine::Dict& sheet);
  static std::string guild_text(const engine::Dict& sheet);
  // "Nv %d · %s %s · %s": level, race, class, guild text.
  static std::string subtitle(const engine::Dict& sheet);
  // The first letter of the class's shown name.
  static std::string mark(const engine::Dict& sheet);
  static std::vector<ActionCell> actions(bool can_invite_guild);

  struct Card {
    std::string caption;  // upper case
    int value = 0;
  };
  static std::vector<Card> cards(const engine::Dict& sheet);

  struct ItemRow {
    std::string title, subtitle;
    RarityTier tier = RarityTier::COMMON;
    engine::Dict record;
  };
  // Entries that are not records are skipped (counted in `skipped`).
  static std::vector<ItemRow> items(const engine::Dict& sheet, int* skipped = nullptr);
  static RarityTier tier(const engine::Dict& item);
  static bool narrow(float width) { return width > 0 && width < STACK_BP; }

  struct Confirm {
    std::string title, body, action;
  };
  Confirm report_confirm() const;

 private:
  std::string _user;
  engine::Dict _sheet = engine::Dict::object();
  bool _arrived = false;
  State _state = State::Loading;
  uint64_t _timer = 0, _tokens = 0;
  bool _in_tree = false;
};

}  // namespace client
