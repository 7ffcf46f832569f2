// The quests screen in the real window: tabs and their lists, the turn-in
// line, the three-quest limit on the switches, the six-second wait and the
// refusal texts on the message line, the completed list's order and dates,
// and the detail pane only on wide screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/faces/quest_face.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/missoes/missoes_screen.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "../progress/progress_fixture.h"

namespace client::test {
namespace {

using M = QuestsModel;

// Stands in for the quest data. A test writes the three fields directly, which tells nobody; the
// screen hears of a change through a reload or through the signals inherited from QuestFace, which
// the tests emit by hand.
class FakeQuests : public QuestFace {
 public:
  engine::Dict quests() const override { return list; }
  // Covers the three answers a lookup can give: a real name, the id handed back as if it were a
  // name, and an empty string for an unknown id.
  std::string npc_name(const std::string& id) const override {
    if (id == "ana") return "Ana";
    if (id == "bento") return "Bento";
    if (id == "guarda_3") return "guarda_3";  // a name equal to its id says nothing
    return "";
  }
  engine::Dict completed() const override { return done; }
  engine::Dict tracked() const override { return ids; }
  engine::Dict list = engine::Dict::array(), done = engine::Dict::array(), ids = engine::Dict::array();
};

// Progress is fixed at 2 of 5, so a row with status 1 reads "2/5". Status 2 is the ready state,
// whose row reads "Entregar" whatever the numbers are.
engine::Dict quest(const char* id, const char* title, int status = 1, bool daily = false,
                   engine::Dict turnin = engine::Dict::array()) {
  return {{"id", id},           {"title", title}, {"objective", std::string("Objetivo de ") + title},
          {"progress", 2},      {"count", 5},     {"status", status},
          {"daily", daily},     {"turnin", turnin}};
}

class MissoesScreens : public ProgressScreenTest {
 protected:
  // Changes the fake alone. A test must follow it with hud.set_quest_list or open_with before the
  // rows appear.
  void fill() {
    quests.list = engine::Dict::array({
        quest("1", "Lobos", 1),
        quest("2", "Entrega ao ferreiro", 2, false, engine::Dict::array({"ana", "bento"})),
        quest("3", "Sem nome conhecido", 2, false, engine::Dict::array({"guarda_3", "ninguem"})),
        quest("4", "Ervas do dia", 1, true),
        quest("5", "Caça", 1),
    });
    // A malformed entry on purpose: the id is a number, turnin is a string instead of a list, and
    // progress and count are absent, which is why its row reads "0/1".
    quests.list.push_back({{"id", 6}, {"title", "Lista torta"}, {"turnin", "ana"}});
    // Stored out of order, so the sort has work to do: the later timestamp comes third, and two
    // entries have no usable date, one being zero and the other a word.
    quests.done = engine::Dict::array({{{"title", "Antiga"}, {"daily", false}, {"completedAt", 1'600'000'000}},
                                       {{"title", "Sem data"}, {"daily", true}, {"completedAt", 0}},
                                       {{"title", "Nova"}, {"daily", false}, {"completedAt", 1'700'000'000}},
                                       {{"title", "Texto"}, {"completedAt", "ontem"}}});
  }
  // Returns null when the fixture's open fails, so each caller checks the pointer and skips with
  // the reason in why. The default phone size has no safe-area insets; passing PHONE_SAFE is what
  // narrows the layout.
  MissoesScreen* open_quests(engine::Vector2i size = PHONE, int bp = 1, MScreen::Insets safe = {}) {
    if (!open(size, bp, safe)) return nullptr;
    registry.add(MissoesScreen::PATH, [this] { return std::make_unique<MissoesScreen>(&presenter); });
    return open_screen<MissoesScreen>("quests", MissoesScreen::PATH);
  }
  std::vector<std::string> titles(const MissoesScreen& s) const {
    std::vector<std::string> out;
    for (MRow* r : s.rows()) out.push_back(r->title_label().get_text());
    return out;
  }
  // A "?" means that no row has this title, which keeps a missing row apart from a row whose
  // subtitle is empty.
  std::string subtitle(const MissoesScreen& s, const std::string& title) const {
    for (MRow* r : s.rows())
      if (r->title_label().get_text() == title) return r->subtitle_label().get_text();
    return "?";
  }
  // The number is no accessor of the row but a child label found by its node name, so renaming
  // that node makes this return "?".
  std::string number(const MissoesScreen& s, const std::string& title) const {
    for (MRow* r : s.rows())
      if (r->title_label().get_text() == title)
        if (auto* l = dynamic_cast<engine::Label*>(r->find_child("Number", true))) return l->get_text();
    return "?";
  }

  // Declaration order matters here: the guard points at quests, so quests is built before it and
  // destroyed after it. The presenter comes last and is gone before the service is withdrawn.
  FakeQuests quests;
  engine::services::Scoped<QuestFace> quests_guard{&quests};
  QuestsPresenter presenter{presenter_host};
};

TEST_F(MissoesScreens, LoadingThenTabsRowsAndTurnInLines) {
  // A notched phone: 750 units inside the safe area, the narrow layout.
  MissoesScreen* s = open_quests(PHONE, 1, PHONE_SAFE);
  if (!s) GTEST_SKIP() << why;
  EXPECT_FALSE(s->loaded());
  screen->frames(2);
  fill();
  // The argument is empty, yet five rows appear: the call announces that the list arrived, and the
  // rows are read from the QuestFace service. That is why fill runs first.
  hud.set_quest_list({});
  screen->frames(3);
  ASSERT_TRUE(s->loaded());
  // "Ervas do dia" is missing because daily quests belong to the second tab. The others keep the
  // order of the list.
  EXPECT_EQ(titles(*s), (std::vector<std::string>{"Lobos", "Entrega ao ferreiro", "Sem nome conhecido", "Caça",
                                                  "Lista torta"}));
  EXPECT_EQ(subtitle(*s, "Entrega ao ferreiro"), "Fale com Ana ou Bento");
  EXPECT_EQ(number(*s, "Entrega ao ferreiro"), "Entregar");
  // One giver's name equals its id and the other is unknown, so no name is left and the row falls
  // back to its objective.
  EXPECT_EQ(subtitle(*s, "Sem nome conhecido"), "Objetivo de Sem nome conhecido");
  EXPECT_EQ(number(*s, "Lobos"), "2/5");
  EXPECT_EQ(number(*s, "Lista torta"), "0/1") << "defaults, and a turn-in that is no list reads none";
  EXPECT_EQ(s->context_label().get_text(), "No HUD: 0 de 3");
  EXPECT_FALSE(s->detail_card().is_visible()) << "narrow: the list only";
  EXPECT_EQ(s->selected(), "");
  const engine::Image img = screen->shot("mobile_quests_list_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(s->rows()[1]->subtitle_label())));

  s->tabs().set_active(1, true);
  screen->frames(3);
  EXPECT_EQ(titles(*s), std::vector<std::string>{"Ervas do dia"});
  s->tabs().set_active(2, true);
  screen->frames(3);
  // Newest first: 1,700,000,000 comes before 1,600,000,000, and the two without a usable date go
  // to the end in the order they came.
  EXPECT_EQ(titles(*s), (std::vector<std::string>{"Nova", "Antiga", "Sem data", "Texto"}));
  EXPECT_EQ(subtitle(*s, "Sem data"), "Diária");
  EXPECT_EQ(subtitle(*s, "Nova"), "Missão");
  EXPECT_EQ(number(*s, "Sem data"), "—");
  EXPECT_EQ(number(*s, "Texto"), "—");
  // Checks the length, not the day, since the day depends on the machine's time zone. Ten bytes
  // fit dd/mm/yyyy, while the dash for an unknown date is shorter.
  EXPECT_EQ(number(*s, "Nova").size(), 10u);
  EXPECT_FALSE(s->message_label().is_visible());
}

TEST_F(MissoesScreens, EmptyTabsSayWhereQuestsComeFrom) {
  MissoesScreen* s = open_quests();
  if (!s) GTEST_SKIP() << why;
  s->set_quests(engine::Dict::array());
  const struct {
    M::Tab tab;
    const char* title;
  } cases[] = {{M::ACTIVE, "Nenhuma missão em andamento"},
               {M::DAILY, "Nenhuma missão diária"},
               {M::COMPLETED, "Nenhuma missão concluída"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    s->set_tab(c.tab);
    screen->frames(3);
    EXPECT_TRUE(s->rows().empty());
    bool found = false;
    // Nodes queued for deletion stay in the tree until they are freed, so an empty state left from
    // the previous tab must not count as a match.
    for (engine::Node* n : s->list_card().find_children("*", true))
      if (auto* st = dynamic_cast<MState*>(n); st && !n->is_queued_for_deletion())
        found = found || st->title_label().get_text() == c.title;
    EXPECT_TRUE(found);
  }
}

TEST_F(MissoesScreens, ThreeTrackedDisableTheOtherSwitchesUntilTheServerLetsOneGo) {
  MissoesScreen* s = open_quests();
  if (!s) GTEST_SKIP() << why;
  fill();
  // Three ids fill the limit. Quest 3 is not among them and serves as the blocked switch, while
  // quest 1 is tracked and must stay usable, or no place could be freed.
  quests.ids = engine::Dict::array({"1", "2", "5"});
  s->open_with({});
  screen->frames(3);
  EXPECT_EQ(s->context_label().get_text(), "No HUD: 3 de 3");
  ASSERT_TRUE(s->message_label().is_visible());
  EXPECT_EQ(s->message_label().get_text(), "Máximo de 3 no HUD");
  ASSERT_NE(s->switch_of("3"), nullptr);
  EXPECT_TRUE(s->switch_of("3")->is_disabled());
  EXPECT_EQ(s->switch_of("3")->get_tooltip_text(), "Máximo de 3 no HUD");
  EXPECT_FALSE(s->switch_of("1")->is_disabled());
  EXPECT_TRUE(s->switch_of("1")->is_pressed());
  screen->shot("mobile_quests_limit_844x390");
  // Off: the request goes out, the rows wait for the answer.
  net.sent.clear();
  tap_shown(*s->switch_of("1"));
  ASSERT_EQ(net.types(), std::vector<std::string>{"quest_track"});
  EXPECT_EQ(engine::get_str(net.sent[0], "questId"), "1");
  // The fallback is true, so a message without the "on" field fails here instead of passing as a
  // request to turn off.
  EXPECT_FALSE(engine::get_bool(net.sent[0], "on", true));
  EXPECT_TRUE(s->switch_of("3")->is_disabled());
  // The new list travels in the signal: quests.ids still holds three entries, yet the screen
  // counts two afterwards.
  quests.tracked_changed.emit(engine::Dict::array({"2", "5"}));
  screen->frames(2);
  EXPECT_FALSE(s->switch_of("3")->is_disabled());
  EXPECT_FALSE(s->message_label().is_visible());
  EXPECT_EQ(s->context_label().get_text(), "No HUD: 2 de 3");
}

TEST_F(MissoesScreens, SilenceAndRefusalsShowOnTheMessageLineUntilTheNextSwitch) {
  MissoesScreen* s = open_quests();
  if (!s) GTEST_SKIP() << why;
  fill();
  s->open_with({});
  screen->frames(3);
  // Six seconds without an answer.
  tap_shown(*s->switch_of("1"));
  // At sixty frames a second this is five seconds, still inside the wait. The 80 frames that
  // follow bring it to 380, about 6.3 seconds, just past the limit.
  screen->frames(60 * 5);
  EXPECT_FALSE(s->message_label().is_visible());
  screen->frames(80);
  ASSERT_TRUE(s->message_label().is_visible());
  EXPECT_EQ(s->message_label().get_text(), "Sem resposta do servidor.");
  EXPECT_EQ(s->message_label().get_theme_color("font_color"), UITokens::DANGER);
  const struct {
    const char* reason;
    const char* text;
  } cases[] = {{"unknown_quest", "Missão desconhecida."},
               {"not_active", "Só dá para acompanhar missões em andamento."},
               {"max_tracked", "Você já acompanha 3 missões."},
               {"whatever", "Não foi possível acompanhar a missão."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    tap_shown(*s->switch_of("5"));
    // Flipping another switch must already drop the silence text, before any answer comes.
    EXPECT_FALSE(s->message_label().is_visible() && s->failure() == "Sem resposta do servidor.");
    // A refusal arrives as two signals: the server's list, still without quest 5, then the reason.
    // The list puts the switch back to off, and the reason has to remain on the message line after
    // it.
    quests.tracked_changed.emit(engine::Dict::array());
    quests.track_failed.emit(c.reason, "5");
    screen->frames(2);
    EXPECT_EQ(s->message_label().get_text(), c.text);
    EXPECT_TRUE(s->message_label().is_visible());
    EXPECT_FALSE(s->switch_of("5")->is_pressed()) << "snapped back to the server's list";
  }
  // Answered in time: no silence text later.
  tap_shown(*s->switch_of("5"));
  quests.tracked_changed.emit(engine::Dict::array({"5"}));
  // Seven seconds, past the six-second limit, so a wait that the answer failed to stop would show
  // its text by now.
  screen->frames(60 * 7);
  EXPECT_FALSE(s->message_label().is_visible());
}

TEST_F(MissoesScreens, WideShowsTheDetailOfTheFirstQuestAndRebuildsOnlyOnAWidthClassChange) {
  MissoesScreen* s = open_quests({1280, 720}, 1);
  if (!s) GTEST_SKIP() << why;
  fill();
  s->open_with({});
  screen->frames(3);
  ASSERT_TRUE(s->wide());
  EXPECT_TRUE(s->detail_card().is_visible());
  EXPECT_EQ(s->selected(), "1");
  EXPECT_TRUE(s->rows()[0]->selected());
  EXPECT_EQ(s->detail_texts(), (std::vector<std::string>{"Lobos", "Objetivo", "Objetivo de Lobos", "Progresso", "2/5"}));
  tap_shown(*s->rows()[1]);
  screen->frames(2);
  EXPECT_EQ(s->selected(), "2");
  // For a ready quest the detail replaces "2/5" with the fulfilled text and gains a delivery
  // section, which the quest in progress above did not have.
  EXPECT_EQ(s->detail_texts(), (std::vector<std::string>{"Entrega ao ferreiro", "Objetivo", "Objetivo de Entrega ao ferreiro",
                                                         "Progresso", "Objetivo cumprido", "Entrega",
                                                         "Fale com Ana ou Bento"}));
  screen->shot("mobile_quests_wide_1280x720");
  // Taken after the row was tapped, so the comparisons below measure margin changes and nothing
  // else.
  const int before = s->rebuilds();
  s->set_margins({47, 0, 47, 21});
  screen->frames(3);
  EXPECT_EQ(s->rebuilds(), before) << "still wide";
  // These margins take 600 units off the width, enough to fall below the 760 that
  // QuestsModel::wide asks for. The 94 taken before were not.
  s->set_margins({300, 0, 300, 0});
  screen->frames(3);
  EXPECT_FALSE(s->wide());
  EXPECT_FALSE(s->detail_card().is_visible());
  EXPECT_GT(s->rebuilds(), before);
  // The tab changes while the layout is narrow. When it widens again, the earlier choice "2" is
  // not among the dailies, so the selection moves to the first one.
  s->set_tab(M::DAILY);
  s->set_margins({});
  screen->frames(3);
  EXPECT_EQ(s->selected(), "4") << "wide again: the first daily is chosen";
  EXPECT_EQ(s->detail_texts().back(), "Missão diária");
}

}  // namespace
}  // namespace client::test
