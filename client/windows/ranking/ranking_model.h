#pragma once
// The ranking window's rules and texts: the categories, periods, crafts and
// class filters, the request each choice sends, what results and errors do,
// and every line and row the window draws. The server ranks; the last
// answer to arrive is the one shown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

struct RankingRowView {
  std::string position;  // "%d"
  int medal = 0;         // 1..3 for the podium, else 0
  bool class_icon = false;
  std::string class_id;
  std::string name;
  bool is_me = false;
  std::string extra;  // empty: none
  std::string level;  // empty: none
  std::string value;
};

struct RankingDraw {
  std::string info;
  std::string week_line;  // empty: no second line
  bool loading_only = false;  // "Carregando ranking..." and nothing else
  std::vector<RankingRowView> rows;
  std::string empty_text;  // with no rows
  bool pager = false;
  std::string page_label;
  bool prev_enabled = false;
  bool next_enabled = false;
};

class RankingModel {
 public:
  struct Choice {
    const char* id;
    const char* label;
  };
  static constexpr Choice TABS[] = {{"level", "Nível"}, {"lifeskill", "Ofícios"}, {"guild", "Guilda"}, {"pvp", "PvP"}};
  static constexpr Choice PERIODS[] = {{"all", "Sempre"}, {"week", "Semana"}};
  static constexpr Choice CRAFTS[] = {
      {"mineracao", "Mineração"},   {"lenhador", "Lenhador"},     {"pesca", "Pesca"},
      {"colheita", "Colheita"},     {"ferraria", "Ferraria"},     {"marcenaria", "Marcenaria"},
      {"alfaiataria", "Alfaiataria"}, {"joalharia", "Joalharia"}, {"alquimia", "Alquimia"},
      {"culinaria", "Culinária"},   {"encantamento", "Encantamento"}};
  static constexpr Choice CLASSES[] = {{"", "Todas as classes"}, {"Warrior", "Guerreiro"}, {"Archer", "Arqueiro"},
                                       {"Mage", "Mago"},          {"Rogue", "Assassino"},    {"Paladin", "Paladino"},
                                       {"Barbarian", "Bárbaro"},  {"Lancer", "Lanceiro"},    {"Cleric", "Clérigo"}};
  static constexpr Choice ERRORS[] = {{"rate_limit", "Muitos pedidos seguidos. Aguarde um instante."},
                                      {"no_character", "Entre com um personagem para ver o ranking."}};
  static constexpr const char* OTHER_ERROR = "Ranking indisponível agora.";
  static constexpr const char* TITLE = "Ranking";
  static constexpr const char* LOADING = "Carregando ranking...";
  static constexpr const char* NOT_RANKED = "Você ainda não está neste ranking.";
  static constexpr const char* NOBODY = "Ninguém no ranking ainda.";
  static constexpr const char* LOADING_ROWS = "Carregando...";

  static std::string error_text(std::string_view reason);
  // Groups of three with ".", any 64-bit value.
  static std::string format_number(int64_t n);

  // ---- choices; each returns to page 1 and gives the request to send
  engine::Dict choose_tab(std::string_view category);
  engine::Dict choose_period(std::string_view period);
  engine::Dict choose_craft(std::string_view craft);
  engine::Dict choose_class(std::string_view class_id);
  engine::Dict prev_page();
  engine::Dict next_page();
  // The current choices as "ranking_list"; sets the waiting flag.
  engine::Dict request();

  // A "ranking_" message. For an error, the text to raise.
  std::optional<std::string> on_message(std::string_view type, const engine::Dict& msg);

  // `wide`: not compact and the window at least 640 px wide.
  RankingDraw draw(bool wide) const;

  const std::string& category() const { return _category; }
  const std::string& craft() const { return _craft; }
  const std::string& period() const { return _period; }
  const std::string& class_filter() const { return _class; }
  int page() const { return _page; }
  bool waiting() const { return _waiting; }
  int pages() const;
  bool has_result() const { return _has_result; }

 private:
  std::string _category = "level";
  std::string _craft = "mineracao";
  std::string _period = "all";
  std::string _class;
  int _page = 1;
  bool _waiting = false;
  bool _has_result = false;
  engine::Dict _result = engine::Dict::object();
};

}  // namespace client
