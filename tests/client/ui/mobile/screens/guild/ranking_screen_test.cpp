// The ranking screen in the real window over a recording link that answers
// like the server: boards from the rail, a craft through the sheet, the
// pager, "Ir até mim", a late answer for an old choice dropped, and the
// error while waiting.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/guild/ranking/ranking_screen.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "guild_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

// Runs the ranking screen in the window against a link that records each request and leaves the
// answering to the test. Opening the screen or tapping a control adds to state.asked; serve() then
// builds a fitting result with answer() and hands it to the callback the screen registered. Until
// that happens the screen is waiting, and the tests use this gap to deliver a late answer, an
// error or nothing at all. Requests must therefore exist before serve() is called.
struct RankingState {
  std::vector<RankingScreenModel::Request> asked;
  std::function<void(const Dict&)> result;
  std::function<void(const std::string&)> error;
};

class RecordingRanking : public RankingLink {
 public:
  explicit RecordingRanking(RankingState& s) : _s(s) {}
  void start(std::function<void(const Dict&)> r, std::function<void(const std::string&)> e) override {
    _s.result = std::move(r);
    _s.error = std::move(e);
  }
  void stop() override { _s.result = nullptr; }
  void request(const RankingScreenModel::Request& r) override { _s.asked.push_back(r); }
  // The character fills in the own line, since answer() sends "me" without a name.
  Dict character() const override { return {{"name", "Herói"}, {"class", "Warrior"}, {"level", 30}}; }

 private:
  RankingState& _s;
};

// Three pages of 50; the player 51st on the level boards, unnamed.
Dict answer(const RankingScreenModel::Request& r) {
  Dict rows = Dict::array();
  const bool guild = r.category == "guild";
  for (int i = 1; i <= 8; ++i) {
    // Eight rows stand for a page of 50, but ranks still advance by 50: page 2 starts at (2 - 1) *
    // 50 + 1 = 51.
    const int rank = (r.page - 1) * 50 + i;
    Dict row{{"rank", rank}, {"charName", guild ? "Lobos " + std::to_string(rank) : "Jogador " + std::to_string(rank)},
             {"class", "Mage"}, {"level", 60 - i}, {"value", 1'500'000 - rank * 1000}};
    if (guild) row["extra"] = "12|Ana";
    if (r.category == "pvp") row["extra"] = std::to_string(i);
    rows.push_back(row);
  }
  // Guild results report "all" even when the week was asked for, since the model refuses any other
  // period for guilds.
  Dict m{{"category", r.category}, {"sub", r.sub},   {"period", guild ? "all" : r.period},
         {"classFilter", r.class_filter}, {"page", std::min(r.page, 3)}, {"pages", 3}, {"rows", rows}};
  if (r.period == "week") m["weekStart"] = "2025-03-10";
  if (!guild) m["me"] = Dict{{"rank", 51}, {"value", 61000}};
  return m;
}

class RankingScreenTest : public GuildScreens {
 protected:
  void show() {
    // The page owns the screen and the screen owns the link, which refers back to `state` in this
    // fixture.
    rs = page->add_child(std::make_unique<RankingScreen>(std::make_unique<RecordingRanking>(state)));
    rs->open_with(Dict::object());
    screen->frames(5);
  }
  void serve(int frames = 10) {
    ASSERT_FALSE(state.asked.empty());
    // Answers the newest request, so a test that wants a stale result must call state.result
    // itself.
    state.result(answer(state.asked.back()));
    screen->frames(frames);
  }
  SocialActionSheet* sheet() const {
    SocialActionSheet* found = nullptr;
    for (engine::Node* n : rs->get_children())
      if (auto* t = dynamic_cast<SocialActionSheet*>(n)) found = t;
    // The last sheet among the children wins, and null means that none is open.
    return found;
  }
  RankingState state;
  RankingScreen* rs = nullptr;
};

TEST_F(RankingScreenTest, BoardsCraftsPagesAndTheWayToMe) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  show();
  // Opening the screen sends a single request by itself, before any answer.
  ASSERT_EQ(state.asked.size(), 1u);
  serve();
  EXPECT_EQ(rs->lines().size(), 8u);
  ASSERT_NE(rs->go_to_me(), nullptr) << "ranked 51st, the player is on page 2";
  ASSERT_NE(rs->pager_label(), nullptr);
  EXPECT_EQ(rs->pager_label()->get_text(), "1/3");
  EXPECT_TRUE(rs->prev_button()->is_disabled());
  auto* own = dynamic_cast<engine::Label*>(rs->own_line()->find_child("Name", true));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->get_text(), "Herói (você)") << "the current character fills an unnamed own line";
  compare("mobile_ranking_phone_844x390");
  tap(*rs->go_to_me(), 5);
  EXPECT_EQ(state.asked.back().page, 2);
  serve();
  // The player's rank 51 is on the page now shown, so the button is gone.
  EXPECT_EQ(rs->go_to_me(), nullptr);
  tap(*rs->next_button(), 5);
  EXPECT_EQ(state.asked.back().page, 3);
  serve();
  EXPECT_EQ(rs->pager_label()->get_text(), "3/3");
  EXPECT_TRUE(rs->next_button()->is_disabled());
  // "Ofícios", then a craft from the sheet, back on page 1.
  tap(*rs->rail()->buttons()[1], 5);
  EXPECT_EQ(state.asked.back().category, "lifeskill");
  EXPECT_EQ(state.asked.back().page, 1);
  serve();
  ASSERT_NE(rs->craft_button(), nullptr);
  tap(*rs->craft_button(), 20);
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->heading(), "Ofício");
  EXPECT_TRUE(sheet()->items()[0].disabled);
  // The choice sends its request at once, with the craft at position 2.
  tap(*sheet()->buttons()[2], 20);
  EXPECT_EQ(state.asked.back().sub, "pesca");
  // A late answer for the old craft is dropped; the wait goes on.
  RankingScreenModel::Request old = state.asked.back();
  // A copy of the current request with another craft, so the craft is the single field that can
  // cause the refusal.
  old.sub = "mineracao";
  state.result(answer(old));
  screen->frames(3);
  EXPECT_TRUE(rs->model().waiting());
  // The dropped answer sent no new request, so the newest one is still for "pesca" and its answer
  // is taken.
  serve();
  EXPECT_EQ(rs->craft_button()->get_text(), "Pesca ▾");
}

TEST_F(RankingScreenTest, WeekGuildsAndErrorsOnATablet) {
  if (!open(GUILD_TABLET, 3)) GTEST_SKIP() << why;
  show();
  serve();
  ASSERT_NE(rs->periods(), nullptr);
  tap(*rs->periods()->buttons()[1], 5);
  EXPECT_EQ(state.asked.back().period, "week");
  serve();
  EXPECT_EQ(rs->context_label().get_text(), "Semana desde 10/03 · zera toda segunda");
  // Guilds hide the period and still send the week.
  tap(*rs->rail()->buttons()[2], 5);
  EXPECT_EQ(state.asked.back().period, "week");
  EXPECT_EQ(state.asked.back().class_filter, "");
  serve();
  EXPECT_EQ(rs->periods(), nullptr);
  EXPECT_EQ(rs->class_button(), nullptr);
  ASSERT_FALSE(rs->lines().empty());
  auto* sub = dynamic_cast<engine::Label*>(rs->lines()[0]->find_child("Subtitle", true));
  ASSERT_NE(sub, nullptr);
  // The first row has level 60 - 1 = 59, and its extra "12|Ana" is split at the bar into members
  // and name.
  EXPECT_EQ(sub->get_text(), "Nv 59 · 12 membros · Ana");
  compare("mobile_ranking_tablet_2048x1536");
  // An error is heard only while waiting.
  state.error("rate_limit");
  screen->frames(3);
  EXPECT_FALSE(rs->model().failed());
  // The tap starts a new request that is left unanswered, so the same error now counts.
  tap(*rs->rail()->buttons()[3], 5);
  state.error("rate_limit");
  screen->frames(5);
  EXPECT_TRUE(rs->model().failed());
  EXPECT_EQ(rs->model().fail_text(), "Muitos pedidos seguidos. Aguarde um instante.");
  // And the wait runs out into the server's silence.
  tap(*rs->rail()->buttons()[0], 5);
  // 490 frames with nothing served: eight seconds at 60 frames a second and ten frames to spare,
  // enough for the wait to expire.
  screen->frames(8 * 60 + 10);
  EXPECT_EQ(rs->model().fail_text(), "O servidor não respondeu.");
}

}  // namespace
}  // namespace client::test
