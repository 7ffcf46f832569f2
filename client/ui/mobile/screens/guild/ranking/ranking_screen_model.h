#pragma once
// The touch ranking's rules without its widgets: the choices and the page,
// the request they send, which results count and which errors are heard,
// the context line, the filters and pager, and each line's texts, the
// pinned own line and the way to its page. The vocabularies and error
// texts are the ranking window's. The timer is the view's, handed back with
// its token.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class RankingScreenModel {
 public:
  static constexpr int PAGE_SIZE = 50;
  static constexpr int POS_W = 40;
  static constexpr double TIMEOUT_S = 8.0;
  static constexpr const char* TITLE = "Ranking";
  static constexpr const char* NO_ANSWER = "O servidor não respondeu.";
  static constexpr const char* RETRY = "Tentar de novo";
  static constexpr const char* WEEK_LINE = "Semana desde %s/%s · zera toda segunda";
  static constexpr const char* PREV = "Página anterior";
  static constexpr const char* NEXT = "Página seguinte";
  static constexpr const char* ERROR_TITLE = "Não deu para carregar o ranking";
  static constexpr const char* EMPTY_TITLE = "Ninguém no ranking ainda";
  static constexpr const char* EMPTY_TEXT = "Quando alguém pontuar nesta categoria, aparece aqui.";
  static constexpr const char* LOAD_SUBJECT = "ranking";
  static constexpr const char* NOT_RANKED = "Você ainda não está neste ranking.";
  static constexpr const char* GO_TO_ME = "Ir até mim";
  static constexpr const char* CRAFT_SHEET = "Ofício";
  static constexpr const char* CLASS_SHEET = "Classe";

  static std::string error_text(const std::string& reason);

  // ---- choices (each back to page 1) and requests
  void choose_category(int i);
  void choose_period(int i);
  void choose_craft(int i);
  void choose_class(int i);
  // Clamped to 1..max(1, the last result's pages).
  void go_page(int page);
  struct Request {
    std::string category, sub, period, class_filter;
    int page = 1;
    uint64_t token = 0;  // the timer's
  };
  Request request();
  bool accept(const engine::Dict& result);
  // True when heard (only while waiting).
  bool error(const std::string& reason);
  void timer_expired(uint64_t token);

  const std::string& category() const;
  bool guild() const { return category() == "guild"; }
  int page() const { return _page; }
  int pages() const;
  bool waiting() const { return _waiting; }
  bool failed() const { return _failed; }
  const std::string& fail_text() const { return _fail_text; }
  const engine::Dict& result() const { return _result; }

  std::string context() const;
  struct Pager {
    bool shown = false;
    std::string label;
    bool prev = false, next = false;
  };
  Pager pager() const;
  bool period_tabs() const { return !guild(); }
  bool craft_button() const { return category() == "lifeskill"; }
  bool class_button() const { return !guild(); }
  std::string craft_label() const;
  std::string class_label() const;
  // The sheets' entries, the current one disabled.
  engine::Dict craft_items() const;
  engine::Dict class_items() const;
  int category_index() const { return _cat; }
  int period_index() const { return _period; }

  enum class Body { Error, Loading, Empty, List };
  Body body() const;

  struct Line {
    std::string position, name, subtitle, value, class_id;
    int medal = 0;  // 1..3 in the list
    bool mine = false, pinned = false, class_icon = false;
  };
  Line line(const engine::Dict& row, bool pinned) const;
  std::vector<Line> lines() const;
  // The pinned line, nothing without "me" in the result; `character` fills
  // an empty name outside the guild ranking.
  std::optional<Line> own(const engine::Dict& character, bool preview) const;
  // The page of the own rank; nothing when it is the current one.
  std::optional<int> own_page() const;

 private:
  int _cat = 0, _period = 0, _craft = 0, _class = 0, _page = 1;
  engine::Dict _result = engine::Dict::object();
  bool _waiting = true, _failed = false;
  std::string _fail_text;
  uint64_t _timer = 0, _tokens = 0;
};

}  // namespace client
