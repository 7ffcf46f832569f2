// The touch skills screen's rules: a tree's context, badge and saved bar
// meeting unsaved edits, the detail texts and learn button, arming and
// moving on the bar, the save time-out, the subclass column, its requests
// and the screen's coin words.
#include <gtest/gtest.h>

#include <string>

#include "client/ui/mobile/screens/progress/habilidades/skills_screen_model.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

// Documents are read through the engine's compiled parser: Dict::parse would
// instantiate nlohmann's parser in this unit.
namespace client {
namespace {

using engine::Dict;
using M = SkillsScreenModel;

// Keys in `extra` replace those of the same name whole, so a case can swap out `skills` or
// `hotbars` and keep the points and mastery of the base tree.
Dict with(Dict base, const Dict& extra) {
  base.update(extra);
  return base;
}

// Each skill stands for a different state: golpe can rise from rank 1 to 3, escudo is passive and
// at its cap, corte is learned without a rank, salto is not learnable yet, and grito has neither
// name nor type. The last two entries are malformed. Changing one shifts the texts, counts and
// first selection that the tests below expect.
Dict tree(int points, Dict bar = Dict::array({"golpe"}), int active = 0) {
  Dict t = engine::parse_json(R"({"skills": [
      {"id": "golpe", "name": "Golpe", "type": "active", "learned": true, "rank": 1, "maxRank": 3,
       "canLearn": true, "pointCost": 1, "cooldownMs": 2500, "manaCost": 12, "description": "Bate."},
      {"id": "escudo", "name": "Escudo", "type": "Passive", "learned": true, "rank": 2, "maxRank": 2},
      {"id": "corte", "name": "Corte", "type": "active", "learned": true, "maxRank": 2, "canLearn": true},
      {"id": "salto", "name": "Salto", "requiredLevel": 12, "learnCost": 2, "canLearn": false},
      {"id": "grito", "requiredLevel": 5, "canLearn": true, "cost": 1},
      {"name": "sem id"}, 7],
    "mastery": {"damage": 0.124, "support": 0.05}})").value();
  t["points"] = Dict::object();
  t["points"]["available"] = points;
  t["hotbars"] = Dict::array({Dict::array(), Dict::array(), Dict::array()});
  // The bounds check keeps an `active` outside 0 to 2 from indexing the list. Such a tree has
  // three empty hotbars and drops `bar`, but still carries the odd number in `activeBar`.
  if (active >= 0 && active < 3) t["hotbars"][size_t(active)] = bar;
  t["activeBar"] = active;
  return t;
}

// Time moves only when a test advances `clock`. Members are built in this order and destroyed in
// reverse, so the override is in place before the model exists and outlasts it; keep `m` after
// `guard`.
class SkillsModel : public ::testing::Test {
 protected:
  engine::FakeClock clock{1'000'000'000};
  engine::ClockOverride guard{clock};
  engine::LogCapture log;
  M m;
};

TEST_F(SkillsModel, ATreeGivesItsContextBadgeSavedBarAndFirstSelection) {
  // The null in the middle must hold its place as an empty slot, and the three entries are padded
  // to the eight slots of a bar. The bar sits at index 1, so reading the first hotbar instead of
  // the active one would fail here.
  m.apply_tree(tree(1, Dict::array({"golpe", nullptr, "corte"}), 1));
  EXPECT_EQ(m.context(), "Maestria: dano +12% · suporte +5%");
  EXPECT_EQ(m.badge(), "1 ponto livre");
  EXPECT_EQ(m.skills().size(), 5u);  // the entry without an id and the number are skipped
  // Nothing was selected before, so the model falls on the first skill of the list.
  EXPECT_EQ(m.selected(), "golpe");
  const M::Bar want{"golpe", "", "corte", "", "", "", "", ""};
  EXPECT_EQ(m.saved(), want);
  EXPECT_EQ(m.edited(), want);
  EXPECT_FALSE(m.dirty());
  struct Case {
    int points;
    const char* badge;
  };
  // Covers the plural, and that zero or a negative count gives no badge at all instead of a text
  // with the number.
  for (const Case& c : {Case{0, ""}, Case{2, "2 pontos livres"}, Case{-1, ""}}) {
    SCOPED_TRACE(c.points);
    m.apply_tree(tree(c.points));
    EXPECT_EQ(m.badge(), c.badge);
  }
  // An active bar past the list, or hotbars that are no list: an empty bar.
  m.apply_tree(tree(0, Dict::array(), 5));
  EXPECT_EQ(m.saved(), M::Bar{});
  m.apply_tree(with(tree(0), Dict{{"hotbars", "x"}}));
  EXPECT_EQ(m.saved(), M::Bar{});
}

TEST_F(SkillsModel, DetailTextsAndTheLearnButton) {
  m.apply_tree(tree(1));
  struct Case {
    const char* id;
    int points;
    const char* meta;
    const char* learn;
    bool enabled, arm;
  };
  // Parts of `meta` that have no value are left out: golpe shows mana and 2500 ms as 2,5 s, corte
  // neither. A missing type reads as active, "Passive" counts despite its capital, and a missing
  // maxRank reads as 1. The price comes from `pointCost` or `cost`; corte has neither, so its
  // button names no price.
  const Case cases[] = {
      {"golpe", 1, "Nv 1/3 · Ativa · 12 de mana · recarga 2,5 s", "Subir nível (1 ponto)", true, true},
      {"escudo", 1, "Nv 2/2 · Passiva", "Nível máximo", false, false},
      {"corte", 1, "Nv 0/2 · Ativa", "Subir nível", true, true},  // no rank given: 0 shown, 1 for the cap
      {"grito", 1, "Nv 0/1 · Ativa", "Aprender (1 ponto)", true, false},
      {"salto", 1, "Nv 0/1 · Ativa", "Requer Nv 12", false, false},
      {"grito", 0, "Nv 0/1 · Ativa", "Sem pontos livres", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.points));
    m.apply_tree(tree(c.points));
    m.select(c.id);
    const auto d = m.detail();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->meta, c.meta);
    EXPECT_EQ(d->learn_text, c.learn);
    EXPECT_EQ(d->learn_enabled, c.enabled);
    EXPECT_EQ(d->can_arm, c.arm);
    // The request follows the button: when the button is disabled there is nothing to send,
    // whatever the reason.
    EXPECT_EQ(m.learn_request().has_value(), c.enabled);
  }
  // Two points of cost, and the server's reason over every other.
  m.apply_tree(with(tree(3), Dict{{"skills", engine::parse_json(R"([{"id": "salto", "canLearn": true, "pointCost": 2},
      {"id": "muro", "canLearn": false, "blockedReason": "Aprenda Escudo antes"}])").value()}}));
  m.select("salto");
  EXPECT_EQ(m.detail()->learn_text, "Aprender (2 pontos)");
  EXPECT_EQ(m.learn_request(), std::make_pair(std::string("salto"), false));
  m.apply_tree(with(
      tree(0), Dict{{"skills", engine::parse_json(R"([{"id": "muro", "blockedReason": "Aprenda Escudo antes"}])").value()}}));
  m.select("muro");
  // The tree has no points either, so this also shows the reason winning over "Sem pontos livres".
  EXPECT_EQ(m.detail()->learn_text, "Aprenda Escudo antes");
  EXPECT_EQ(m.detail()->name, "muro");
  // An id that is not in the tree gives no detail; the model does not fall back to the first
  // skill.
  m.select("nada");
  EXPECT_FALSE(m.detail().has_value());
}

TEST_F(SkillsModel, ALearnedSkillRanksUpWhateverItsCanLearnUnlessTheServerGivesAReason) {
  struct Case {
    const char* skill;
    int points;
    const char* learn;
    bool enabled;
  };
  // The order of the rules shows here: a `blockedReason` comes first, then the lack of points, and
  // for a learned skill neither `canLearn` nor `requiredLevel` matters. The last case is unlearned
  // and has no `canLearn`, which counts as a no, so the level is given as the reason.
  const Case cases[] = {
      {R"({"id": "a", "learned": true, "rank": 1, "maxRank": 3})", 1, "Subir nível", true},
      {R"({"id": "a", "learned": true, "rank": 1, "maxRank": 3, "canLearn": false})", 1, "Subir nível", true},
      {R"({"id": "a", "learned": true, "rank": 1, "maxRank": 3, "canLearn": false, "requiredLevel": 40})", 1,
       "Subir nível", true},
      {R"({"id": "a", "learned": true, "rank": 1, "maxRank": 3, "canLearn": false})", 0, "Sem pontos livres", false},
      {R"({"id": "a", "learned": true, "rank": 1, "maxRank": 3, "canLearn": false, "blockedReason": "Rank 2 no Nv 20"})",
       1, "Rank 2 no Nv 20", false},
      {R"({"id": "a", "rank": 0, "maxRank": 3, "requiredLevel": 4})", 1, "Requer Nv 4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skill) + " points " + std::to_string(c.points));
    Dict t = tree(c.points);
    t["skills"] = Dict::array({engine::parse_json(c.skill).value()});
    m.apply_tree(t);
    m.select("a");
    const auto d = m.detail();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->learn_text, c.learn);
    EXPECT_EQ(d->learn_enabled, c.enabled);
    EXPECT_EQ(m.learn_request().has_value(), c.enabled);
  }
}

TEST_F(SkillsModel, CooldownsWithACommaAndNoTrailingZero) {
  // One decimal, rounded and not cut: 450 ms is 0.45 s and gives "0,5", while 1234 ms gives "1,2".
  // Zero and negative times give an empty text.
  const std::pair<double, const char*> cases[] = {{2500, "2,5"}, {3000, "3"}, {1500, "1,5"}, {2000, "2"},
                                                  {1234, "1,2"}, {0, ""}, {-5, ""}, {450, "0,5"}};
  for (auto [ms, text] : cases) {
    SCOPED_TRACE(ms);
    EXPECT_EQ(M::cooldown_text(ms), text);
  }
}

TEST_F(SkillsModel, ArmingMovesASkillSoItNeverSitsTwice) {
  m.apply_tree(tree(0, Dict::array({"golpe", "corte"})));
  m.select("corte");
  m.toggle_arm();
  EXPECT_EQ(m.armed(), "corte");
  EXPECT_EQ(m.detail()->arm_text, "Cancelar escolha");
  EXPECT_EQ(m.hint(), "Toque numa casa para pôr Corte");
  m.flip_page();
  EXPECT_EQ(m.page_text(), "Página 2/2");
  // A page holds four slots, so index 2 on the second page is 4 + 2 = 6 in the whole bar. The same
  // tap clears corte's old place at index 1 and ends the arming.
  m.tap_slot(2);  // slot 7
  EXPECT_EQ(m.edited(), (M::Bar{"golpe", "", "", "", "", "", "corte", ""}));
  EXPECT_EQ(m.armed(), "");
  EXPECT_EQ(m.hint(), "Toque numa casa cheia para esvaziar");
  EXPECT_TRUE(m.dirty());
  EXPECT_EQ(m.action_text(), "Barra de combate alterada");
  // Over a filled slot it replaces; with nothing armed a tap empties.
  m.flip_page();
  m.select("corte");
  m.toggle_arm();
  // golpe is pushed off the bar, not swapped into index 6, which corte has just left.
  m.tap_slot(0);
  EXPECT_EQ(m.edited(), (M::Bar{"corte", "", "", "", "", "", "", ""}));
  m.tap_slot(0);
  // This slot is already empty, so the tap has nothing to remove and must do no harm.
  m.tap_slot(1);
  EXPECT_EQ(m.edited(), M::Bar{});
  // A passive or unlearned skill cannot be armed; a second press disarms.
  m.select("escudo");
  m.toggle_arm();
  EXPECT_EQ(m.armed(), "");
  m.select("golpe");
  m.toggle_arm();
  m.toggle_arm();
  EXPECT_EQ(m.armed(), "");
  // The edited bar is empty by now while golpe and corte are still the saved one, so undo has a
  // real difference to take back.
  m.undo();
  EXPECT_FALSE(m.dirty());
}

TEST_F(SkillsModel, UnsavedEditsSurviveADifferentTreeAndAnEqualOneEndsTheSave) {
  m.apply_tree(tree(0, Dict::array({"golpe"})));
  m.select("corte");
  m.toggle_arm();
  m.tap_slot(1);
  const M::Bar mine{"golpe", "corte", "", "", "", "", "", ""};
  ASSERT_TRUE(m.save());
  // The second call is refused, so one press too many cannot start a second save while the first
  // is waiting.
  EXPECT_FALSE(m.save());  // in flight
  EXPECT_EQ(m.bar_index(), 0);
  // All eight slots are given, empty ones included, because a skill's position in the list is its
  // slot.
  EXPECT_EQ(m.save_ids(), (std::vector<std::string>{"golpe", "corte", "", "", "", "", "", ""}));
  EXPECT_EQ(m.action_text(), "Salvando a barra…");
  m.tap_slot(0);  // ignored in flight
  EXPECT_EQ(m.edited(), mine);
  // A tree with another bar: the edits, the flight and the bar stay.
  m.apply_tree(tree(0, Dict::array({"escudo"})));
  // Such a tree can arrive while the save is still on its way. Taking its bar over would lose the
  // player's edits, and ending the flight would report a save that was not confirmed.
  EXPECT_EQ(m.edited(), mine);
  EXPECT_TRUE(m.in_flight());
  EXPECT_TRUE(m.dirty());
  // The matching tree ends the save.
  m.apply_tree(tree(0, Dict::array({"golpe", "corte"})));
  // The tree lists only two skills; padded to eight slots they equal the edits, and that equality
  // is what counts as the server's answer.
  EXPECT_FALSE(m.in_flight());
  EXPECT_FALSE(m.dirty());
  EXPECT_FALSE(m.poll());
  // Without edits a new tree simply takes over.
  m.apply_tree(tree(0, Dict::array({"escudo"})));
  EXPECT_EQ(m.edited()[0], "escudo");
}

TEST_F(SkillsModel, ASaveWithoutAnAnswerFailsAfterSixSecondsAndMayBeTriedAgain) {
  m.apply_tree(tree(0, Dict::array()));
  m.select("golpe");
  m.toggle_arm();
  m.tap_slot(3);
  ASSERT_TRUE(m.save());
  // The limit is inclusive: at 5999 ms the save still waits, at 6000 ms it has failed. The clock
  // alone changes nothing; poll() has to run to notice, and it returns true on the call that ends
  // the wait.
  clock.advance_msec(5999);
  EXPECT_FALSE(m.poll());
  EXPECT_TRUE(m.in_flight());
  clock.advance_msec(1);
  EXPECT_TRUE(m.poll());
  EXPECT_FALSE(m.in_flight());
  EXPECT_TRUE(m.failed());
  EXPECT_EQ(m.action_text(), "Não foi salvo. Tentar de novo");
  // A failed save keeps the edits, so the retry below sends the same bar without placing the skill
  // again.
  EXPECT_EQ(m.edited()[3], "golpe");
  ASSERT_TRUE(m.save());
  EXPECT_FALSE(m.failed());
  // A failed flag is cleared by a tap too.
  clock.advance_msec(6000);
  m.poll();
  // Slot 0 is empty, so the tap leaves the bar as it was and the flag is cleared by the tap
  // itself.
  m.tap_slot(0);
  EXPECT_FALSE(m.failed());
}

TEST_F(SkillsModel, CoinWordsLeaveOutZeroUnits) {
  // 100 copper make one silver and 100 silver one gold: 1230099 is 123 gold, 0 silver and 99
  // copper, and the silver is left out. Zero and negative amounts still give "0 cobre", so the
  // text is never empty.
  const std::pair<int64_t, const char*> cases[] = {{0, "0 cobre"},          {10000, "1 ouro"},
                                                   {250, "2 prata 50 cobre"}, {10005, "1 ouro 5 cobre"},
                                                   {1230099, "123 ouro 99 cobre"}, {-3, "0 cobre"}};
  for (auto [copper, words] : cases) {
    SCOPED_TRACE(copper);
    EXPECT_EQ(M::coin_words(copper), words);
  }
}

// Out of tier order on purpose of the sorting checks: arauto, tier 2, stands before bravo, tier 1.
// zelote and arauto give no level, so theirs comes from the tier (30 and 70), while bravo and eco
// bring their own.
Dict subclasses() {
  return engine::parse_json(R"([
    {"id": "zelote", "name": "Zelote", "tier": 1, "role": "tank", "primaryElement": "fire", "available": true,
     "description": "Aguenta tudo."},
    {"id": "arauto", "name": "Arauto", "tier": 2, "available": false, "primaryElement": "none"},
    {"id": "bravo", "name": "Bravo", "tier": 1, "requiredLevel": 35, "available": false,
     "unavailableReason": "Complete a missão do templo"},
    {"id": "eco", "name": "Eco", "tier": 3, "requiredLevel": 90, "available": true}])").value();
}

TEST_F(SkillsModel, TheSubclassColumnWithoutASubclass) {
  EXPECT_TRUE(m.column(40, 0).loading);
  m.apply_subclasses(Dict::array(), "", 500);
  EXPECT_TRUE(m.column(40, 0).loading);  // an empty list is still waited for
  m.apply_subclasses(subclasses(), "", 20000);
  struct Case {
    int level;
    const char* text;
  };
  // Level 30 itself is enough; only below it does the text name the level still to be reached.
  for (const Case& c : {Case{30, "Nenhuma. Escolha uma abaixo."},
                        Case{12, "Nenhuma. Disponível no nível 30 (você está no nível 12)."}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(m.column(c.level, 0).current_text, c.text);
  }
  const auto col = m.column(40, 0);
  EXPECT_FALSE(col.loading);
  EXPECT_FALSE(col.has_current);
  ASSERT_EQ(col.cards.size(), 4u);
  // Tier order; headings on the first card of each tier, with its level.
  EXPECT_EQ(col.cards[0].id, "zelote");
  EXPECT_EQ(col.cards[0].heading, "SUBCLASSE (NÍVEL 30)");
  EXPECT_EQ(col.cards[0].button, "Escolher");
  EXPECT_TRUE(col.cards[0].enabled);
  EXPECT_NE(col.cards[0].line.find(" · Nv 30"), std::string::npos);
  EXPECT_EQ(col.cards[1].id, "bravo");
  EXPECT_EQ(col.cards[1].heading, "");
  EXPECT_EQ(col.cards[1].button, "Complete a missão do templo");
  EXPECT_FALSE(col.cards[1].enabled);
  EXPECT_EQ(col.cards[2].id, "arauto");
  EXPECT_EQ(col.cards[2].heading, "ASCENSÃO (NÍVEL 70)");
  EXPECT_EQ(col.cards[2].button, "Requer nível 70");
  EXPECT_EQ(col.cards[2].line, "Nv 70");  // element "none" left out, no role
  EXPECT_EQ(col.cards[3].heading, "ASCENSÃO (NÍVEL 90)");
  EXPECT_EQ(m.choose_title("zelote"), "Escolher Zelote?");
  // The price is the 20000 copper handed over with the list above, worded as 2 ouro.
  EXPECT_EQ(m.choose_body(),
            "Você ganha as skills exclusivas e os bônus fixos. Poderá trocar depois pagando 2 ouro.");
}

TEST_F(SkillsModel, TheCurrentSubclassItsAscensionAndTheResetPrice) {
  Dict list = subclasses();
  // Two marks work together: the id passed to apply_subclasses() names the subclass, and this flag
  // on eco, a tier 3 entry, names the ascension.
  list[3]["current"] = true;
  m.apply_subclasses(list, "zelote", 10005);
  // The gold equals the price to the copper, which must still enable the reset.
  auto col = m.column(80, 10005);
  EXPECT_TRUE(col.has_current);
  EXPECT_EQ(col.current_text, "Zelote");
  EXPECT_EQ(col.ascension, "Ascensão: Eco");
  EXPECT_EQ(col.reset_button, "Redefinir subclasse (1 ouro 5 cobre)");
  EXPECT_TRUE(col.reset_enabled);
  EXPECT_EQ(col.reset_note, "Só em cidade ou vila e fora de combate.");
  ASSERT_EQ(col.cards.size(), 3u);  // the current one is skipped
  EXPECT_EQ(col.cards[0].id, "bravo");
  // With zelote left out, bravo is the first card of tier 1, so the heading moves to it and shows
  // its level of 35 instead of 30.
  EXPECT_EQ(col.cards[0].heading, "SUBCLASSE (NÍVEL 35)");
  col = m.column(80, 250);
  EXPECT_FALSE(col.reset_enabled);
  // The shortfall is 10005 - 250 = 9755 copper, worded as 97 silver and 55 copper.
  EXPECT_EQ(col.reset_note, "Faltam 97 prata 55 cobre.");
  EXPECT_EQ(m.reset_body(),
            "Custa 1 ouro 5 cobre. Você perde as skills exclusivas e os bônus fixos e escolhe outra na hora.");
  // A current id the list lacks shows as itself.
  m.apply_subclasses(subclasses(), "sumido", 0);
  EXPECT_EQ(m.column(80, 0).current_text, "sumido");
}

TEST_F(SkillsModel, RequestsGoBusyForTwelveSecondsAndRefusalsSayWhy) {
  m.apply_subclasses(subclasses(), "", 100);
  m.begin_request();
  EXPECT_TRUE(m.column(40, 0).waiting);
  EXPECT_FALSE(m.column(40, 0).cards[0].enabled);
  // As with the bar's save, the limit is inclusive and poll() has to notice it: still busy at
  // 11999 ms, free again at 12000 ms.
  clock.advance_msec(11999);
  EXPECT_FALSE(m.poll());
  clock.advance_msec(1);
  EXPECT_TRUE(m.poll());
  const auto col = m.column(40, 0);
  EXPECT_FALSE(col.waiting);
  EXPECT_EQ(col.message, "");  // silently
  EXPECT_TRUE(col.cards[0].enabled);

  struct Case {
    bool choose, ok;
    const char* reason;
    const char* message;
    const char* current;
  };
  // The cases share one model and depend on their order: the third sets zelote, the refused reset
  // after it must keep it, and the last clears it. The accepted ones also show that an earlier
  // refusal's message is gone.
  const Case cases[] = {{true, false, "", "O servidor recusou a escolha.", ""},
                        {true, false, "Longe da cidade", "Longe da cidade", ""},
                        {true, true, "", "", "zelote"},
                        {false, false, "", "O servidor recusou a troca.", "zelote"},
                        {false, true, "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choose ? "choose " : "reset ") + (c.ok ? "ok" : "refused") + " " + c.reason);
    m.begin_request();
    // An accepted choice takes effect from the response alone, before a new list comes. The result
    // is true only on acceptance.
    const bool again = c.choose ? m.on_choose_response(c.ok, c.reason, "zelote") : m.on_reset_response(c.ok, c.reason);
    EXPECT_EQ(again, c.ok);
    EXPECT_FALSE(m.busy());
    EXPECT_EQ(m.column(40, 1000).message, c.message);
    EXPECT_EQ(m.current_subclass(), c.current);
  }
  // A new list ends the busy state too.
  m.begin_request();
  m.apply_subclasses(subclasses(), "", 100);
  EXPECT_FALSE(m.busy());
}

}  // namespace
}  // namespace client
