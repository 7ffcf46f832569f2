// The leaderboards: twelve players (three pages of five) for every category,
// period, craft and class filter, the hero ranked on the level boards, a
// weekly "weekStart" (the guild board has no week), and "rate_limit" when
// more than eight requests come within two seconds.
#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

constexpr int PER_PAGE = 5;
constexpr const char* NAMES[] = {"Marta", "Ana",  "Zeca", "Rui",  "Beatriz", "Caio",
                                 "Dora",  "Elis", "Fabio", "Gil", "Helena",  "Ivo"};
constexpr const char* CLASSES[] = {"Warrior", "Archer", "Mage", "Rogue", "Paladin", "Barbarian", "Lancer", "Cleric"};
constexpr const char* GUILDS[] = {"Lobos da Serra", "Corvos do Norte", "Ursos", "Falcões", "Raposas", "Touros",
                                  "Serpentes", "Águias", "Javalis", "Cervos", "Texugos", "Linces"};

struct Burst {
  std::deque<std::chrono::steady_clock::time_point> at;
};

}  // namespace

void install_ranking(StandinGame& g) {
  auto burst = std::make_shared<Burst>();
  g.on("ranking_list", [&g, burst](const Dict& req) -> std::vector<Dict> {
    const auto now = std::chrono::steady_clock::now();
    burst->at.push_back(now);
    while (!burst->at.empty() && now - burst->at.front() > std::chrono::seconds(2)) burst->at.pop_front();
    if (burst->at.size() > 8) return {Dict{{"type", "ranking_error"}, {"reason", "rate_limit"}}};

    const std::string category = get_str(req, "category", "level");
    // The guild board is all time only: whatever period was asked, it answers "all".
    const std::string period = category == "guild" ? "all" : get_str(req, "period", "all");
    const std::string sub = get_str(req, "sub");
    const std::string klass = get_str(req, "classFilter");
    const int pages = 3;
    const int page = std::clamp(get_int(req, "page", 1), 1, pages);
    const bool week = period == "week";
    // A different order for each board, so every choice shows.
    const size_t shift = std::hash<std::string>{}(category + sub + klass + period) % 12;
    Dict rows = Dict::array();
    for (int i = 0; i < PER_PAGE; ++i) {
      const int rank = (page - 1) * PER_PAGE + i + 1;
      if (rank > 12) break;
      const size_t who = (size_t(rank - 1) + shift) % 12;
      const int64_t base = week ? 40'000 : 900'000;
      Dict r{{"rank", rank}, {"level", 50 - rank * 2}, {"value", base * (13 - rank) + int64_t(who) * 7}};
      r["class"] = klass.empty() ? CLASSES[who % 8] : klass;
      r["charName"] = category == "guild" ? GUILDS[who] : NAMES[who];
      if (category == "guild") r["extra"] = std::to_string(30 - rank) + "|" + NAMES[who];
      if (category == "pvp") {
        r["value"] = (week ? 30 : 400) - rank * (week ? 2 : 25);
        r["extra"] = std::to_string(rank * 3);
      }
      if (category == "lifeskill") r["extra"] = std::to_string(40 - rank);
      rows.push_back(std::move(r));
    }
    Dict m = StandinGame::msg("ranking_result");
    m["category"] = category;
    m["sub"] = sub;
    m["classFilter"] = klass;
    m["period"] = period;
    m["page"] = page;
    m["pages"] = pages;
    m["rows"] = std::move(rows);
    if (week) m["weekStart"] = "2026-12-28";
    // The hero is on the level boards of every class but far down the others.
    if (category == "level") {
      m["me"] = Dict{{"rank", 23}, {"value", week ? 5'400 : 61'000}, {"charName", get_str(g.hero(), "name", "Herói")}};
    } else {
      m["me"] = nullptr;
    }
    return {m};
  });
}

}  // namespace engine::test
