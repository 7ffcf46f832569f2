// One draw of the guild window's members page over 100 members, of the mail
// window over 200 letters, and of the ranking window's page: each builds its
// rows once, and must stay well under one frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "client/faces/guild_face.h"
#include "client/windows/guild/guild_window_model.h"
#include "client/windows/mail/mail_window_model.h"
#include "client/windows/ranking/ranking_model.h"
#include "engine/io/dict.h"

namespace {

using engine::Dict;

// A guild with fixed answers: loaded, led by the viewer, and with every permission granted.
// guild() returns the record built once in the constructor, so building it stays out of the
// timing.
class HundredMembers : public client::GuildFace {
 public:
  HundredMembers() {
    rec = Dict{{"id", "g"}, {"name", "Lobos"}, {"myRankId", 0}, {"leader", "u0"}};
    Dict ranks = Dict::array();
    // The rank ids have gaps, so an id cannot stand in for a position in the array.
    for (int id : {0, 1, 3, 19}) ranks.push_back(Dict{{"id", id}, {"name", "R" + std::to_string(id)}});
    rec["ranks"] = ranks;
    // Display names count down from 99 while user names count up, so the input does not arrive in
    // name order. Member 0 has rank 0, the other multiples of three rank 3 (33 members) and the
    // rest rank 19 (66); rank 1 stays empty.
    Dict members = Dict::array();
    for (int i = 0; i < 100; ++i)
      members.push_back(Dict{{"username", "u" + std::to_string(i)}, {"charName", "Membro " + std::to_string(99 - i)},
                             {"level", i % 60}, {"rankId", i == 0 ? 0 : (i % 3 ? 19 : 3)}, {"online", i % 2 == 0}});
    rec["members"] = members;
  }
  bool has_guild() const override { return true; }
  bool loaded() const override { return true; }
  Dict guild() const override { return rec; }
  bool is_leader() const override { return true; }
  bool can(const std::string&) const override { return true; }
  int my_rank_id() const override { return 0; }
  Dict rec;
};

void BM_GuildMembersDraw(benchmark::State& state) {
  HundredMembers guild;
  client::GuildWindowModel model;
  // Chosen once before the loop; the model keeps the tab, so the timed calls draw the members
  // page.
  model.act(guild, {client::GuildAction::Tab, "members"});
  for (auto _ : state) benchmark::DoNotOptimize(model.draw({&guild, "u0"}));
}
BENCHMARK(BM_GuildMembersDraw);

void BM_MailDraw200(benchmark::State& state) {
  // Every third letter is news and every fifth carries gold. The sent times all lie below the
  // 1'800'000'000 passed to draw (the last is 1'799'019'900), and the expiry times start 100'000
  // above it.
  Dict mails = Dict::array();
  for (int i = 0; i < 200; ++i)
    mails.push_back(Dict{{"id", i},
                         {"kind", i % 3 ? "item" : "news"},
                         {"title", "Carta " + std::to_string(i)},
                         {"sentAt", 1'799'000'000 + i * 100},
                         {"expiresAt", 1'800'100'000 + i * 1000},
                         {"gold", i % 5 ? 0 : 1500},
                         {"items", Dict::array()}});
  const Dict notifs = Dict::array();
  client::MailWindowModel model;
  // The lists are passed by address, so mails and notifs must live as long as the loop.
  for (auto _ : state) benchmark::DoNotOptimize(model.draw({&mails, &notifs, 10, 0, 1'800'000'000.0, false}));
}
BENCHMARK(BM_MailDraw200);

void BM_RankingDraw(benchmark::State& state) {
  // Values fall by one as the rank rises, from 9'876'542 to 9'876'493, so rank and value agree on
  // the order.
  Dict rows = Dict::array();
  for (int i = 1; i <= 50; ++i)
    rows.push_back(Dict{{"rank", i}, {"charName", "Nome " + std::to_string(i)}, {"class", "Mage"}, {"level", 40},
                        {"value", 9'876'543 - i}, {"extra", "12|Vale"}});
  client::RankingModel model;
  // The rows enter through the model's message handler, ahead of the loop, so the timing holds the
  // drawing alone.
  model.on_message("ranking_result", Dict{{"rows", rows}, {"pages", 4}, {"me", Dict{{"rank", 3}, {"value", 10}}}});
  for (auto _ : state) benchmark::DoNotOptimize(model.draw(true));
}
BENCHMARK(BM_RankingDraw);

}  // namespace
