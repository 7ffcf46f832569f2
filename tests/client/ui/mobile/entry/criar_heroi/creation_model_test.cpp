/*
 * Drives the hero creation model without a window, from race and class records written as JSON
 * into a temporary tree. The fixture writes the records, mounts the tree and reloads the registry
 * before each test body, so a model built in a test reads those numbers. The tests then walk the
 * model's path: choices on step 1, to_step_2, typing, create, and the end of the wait by an
 * answer, a timer or a lost connection. The session argument may be null; where a session is
 * given, the tests also check what the model writes into it. The registry and the mounted tree are
 * shared by the whole process, so the tear-down must release both.
 */
#include "client/ui/mobile/entry/criar_heroi/creation_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/ui/creation/create_texts.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using M = CreationModel;

// Races and classes written into a temporary tree: a race without sexes and
// with an intelligence of 0, plain ones, two classes, and speed 0 on every
// race so its maximum stays at the floor of 1.
class CreationModelTest : public ::testing::Test {
 protected:
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  // Writes the files first and mounts last, so the registry's reload finds the complete tree. A
  // failed write is fatal here, and gtest then leaves the test body out but still runs TearDown.
  void SetUp() override {
    // The JSON is joined by hand with no escaping, so a name passed here must hold no quotes or
    // backslashes. Dexterity is fixed at 10 and speed at 0 for each race.
    auto race = [](const char* name, bool gender, int hp, int str, int intel) {
      return std::string("{\"race_name\":\"") + name + "\",\"description\":\"Desc " + name + "\",\"has_gender\":" +
             (gender ? "true" : "false") + ",\"base_health\":" + std::to_string(hp) +
             ",\"base_strength\":" + std::to_string(str) + ",\"base_dexterity\":10,\"base_intelligence\":" +
             std::to_string(intel) + ",\"base_speed\":0}";
    };
    // The bonuses are added to the race's base values: a Skeleton with 120 health and a Warrior's
    // bonus of 20 gives 140.
    auto klass = [](const char* name, int hp, int str, int intel) {
      return std::string("{\"display_name\":\"") + name + "\",\"description\":\"Desc " + name +
             "\",\"health_bonus\":" + std::to_string(hp) + ",\"strength_bonus\":" + std::to_string(str) +
             ",\"dexterity_bonus\":0,\"intelligence_bonus\":" + std::to_string(intel) + ",\"speed_bonus\":0}";
    };
    ASSERT_TRUE(tmp.put("resources/lpc/races/human.json", race("Human", true, 100, 10, 10)));
    ASSERT_TRUE(tmp.put("resources/lpc/races/skeleton.json", race("Skeleton", false, 120, 12, 0)));
    // These three use the file name as race name and share the human's numbers, so they raise no
    // maximum: with either class they stay at or below the human's sums.
    for (const char* other : {"elf", "dark_elf", "orc"})
      ASSERT_TRUE(tmp.put(std::string("resources/lpc/races/") + other + ".json", race(other, true, 100, 10, 10)));
    ASSERT_TRUE(tmp.put("resources/lpc/classes/warrior.json", klass("Warrior", 20, 8, 0)));
    ASSERT_TRUE(tmp.put("resources/lpc/classes/mage.json", klass("Mage", 0, 0, 6)));
    mount(tmp.path());
  }
  // Unmounts before the reload, so the registry does not go on holding records read from the
  // temporary tree. The directory itself is a member and outlives this call.
  void TearDown() override {
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  // Releases the current tree first, so a test can call this again to swap the fixture's tree for
  // another. The assertion leaves only this helper when it fails; the caller carries on.
  static void mount(const std::string& root) {
    engine::vfs::deinit();
    ASSERT_TRUE(engine::vfs::init(root));
    LPCRegistry::reload();
  }
  // The screen's race and class lists keep their order; the fixture's
  // records sit at these places (the others fall back to the human race
  // and the warrior class).
  static constexpr size_t HUMAN = 0, SKELETON = 4, WARRIOR = 0, MAGE = 2;
};

// Each share is the pair's sum divided by the greatest sum over the race and class pairs, raised
// to 0.05 when it falls lower. The number beside the bar stays the true sum, even where the bar is
// lifted.
TEST_F(CreationModelTest, TheBarsFillAgainstTheGreatestPairAndNeverBelowFivePercent) {
  struct Case {
    const char* what;
    size_t race, klass;
    size_t stat;  // hp, str, dex, int, spd
    float share;
    const char* number;
  };
  // The maxima follow from the fixture: strength 12 + 8 = 20, health 120 + 20 = 140, intelligence
  // 10 + 6 = 16. A human mage has 100 + 0 health, so 100 / 140, about 0.714. A skeleton warrior
  // has 0 / 16 intelligence and speed is 0 / 1, so both show 0.05. Changing a number in SetUp
  // moves these values.
  const Case cases[] = {
      {"the strongest pair fills its bar", SKELETON, WARRIOR, 1, 1.0f, "20"},
      {"the healthiest pair fills its bar", SKELETON, WARRIOR, 0, 1.0f, "140"},
      {"a share of the maximum", HUMAN, MAGE, 0, 100.0f / 140.0f, "100"},
      {"an intelligence of 0 still shows 5 %", SKELETON, WARRIOR, 3, 0.05f, "0"},
      {"the greatest intelligence", HUMAN, MAGE, 3, 1.0f, "16"},
      {"speed 0 everywhere: the maximum starts at 1", HUMAN, WARRIOR, 4, 0.05f, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new model for each row, so no choice carries over from the row before.
    M m;
    m.choose_race(c.race);
    m.choose_class(c.klass);
    const auto stats = m.stats();
    // Fatal, because the next lines index the list with the row's stat.
    ASSERT_EQ(stats.size(), 5u);
    EXPECT_NEAR(stats[c.stat].share, c.share, 1e-4);
    EXPECT_EQ(stats[c.stat].number, c.number);
  }
  M m;
  // The maximum is looked up by a short key and does not depend on the chosen pair. Starting it at
  // 1 keeps the division valid when the sums are all 0.
  EXPECT_EQ(m.maximum("spd"), 1.0);
  // The labels stand in the same order as the stat indexes in the table above, so a reordering of
  // the bars fails here too.
  const char* labels[] = {"Vida", "Força", "Destreza", "Intelig.", "Velocid."};
  for (size_t i = 0; i < 5; ++i) EXPECT_STREQ(m.stats()[i].label, labels[i]);
}

// Follows one model through a chain of choices, where each step relies on the state left by the
// one before. The female choice must really take hold first, or the later change to male would
// prove nothing.
TEST_F(CreationModelTest, ARaceWithoutSexesHidesTheBodyAndAlwaysSendsMale) {
  M m;
  m.choose_sex(1);
  EXPECT_EQ(m.sex(), "female");
  EXPECT_TRUE(m.body_shown());
  m.choose_race(SKELETON);
  EXPECT_FALSE(m.body_shown());
  EXPECT_EQ(m.sex(), "male") << "a female choice becomes male";
  m.choose_sex(1);
  EXPECT_EQ(m.sex(), "male") << "and cannot be chosen there";
  // The model does not remember the earlier female choice: the forced male has replaced it, and
  // the body selector starts from there.
  m.choose_race(HUMAN);
  EXPECT_EQ(m.sex(), "male") << "it stays male on the way back to a race with sexes";
  m.choose_race(SKELETON);
  GameSession session;
  // The name is submitted on step 2, so the model moves there before create; a result above 0
  // means a request was made and request() can be read.
  m.to_step_2(&session);
  ASSERT_GT(m.create("Ossudo", &session), 0);
  EXPECT_EQ(m.request().sex, "male");
  EXPECT_EQ(m.request().race, "Skeleton");
  EXPECT_EQ(session.selected_race->race_name, "Skeleton");
}

// Runs the same card through three sources: no lore, a usable record and a document of the wrong
// shape. The class description closes the card in each case; the lore replaces only the race's
// part.
TEST_F(CreationModelTest, TheInfoCardReadsTheLoreOrFallsBackToTheDescriptions) {
  // Mixes good and broken entries on purpose: a number where text belongs, a missing diferencial,
  // a bare string and a record without an id. The broken ones must not keep the human and skeleton
  // records from being found.
  const std::string lore = R"({"races":[
    {"id":"human","nome":"Humanos","lore":"Povo antigo.","bonus":"Equilibrados","bom_em":"Tudo","ruim_em":"Nada",
     "diferencial":""},
    {"id":"skeleton","nome":"Esqueletos","lore":"","bonus":"Resistentes","bom_em":7,"ruim_em":""},
    "not a record", {"nome":"sem id"}]})";
  struct Case {
    const char* what;
    const char* file;  // nullptr: no lore file
    size_t race;
    std::vector<std::string> lines;
    std::vector<M::Tone> tones;
    bool has_record;
  };
  // The expected texts go through CreateTexts with the fixture's descriptions, so the test follows
  // that lookup and does not fix its wording.
  const std::string human_desc = CreateTexts::race_desc("Human", "Desc Human");
  const std::string warrior_desc = CreateTexts::class_desc("Warrior", "Desc Warrior");
  // A bonus line begins with "+ " and a weakness line with "− Ruim em: ", where the sign is the
  // minus character and not a hyphen. The tones run parallel to the lines, so both lists must have
  // the same length in a row.
  const Case cases[] = {
      {"no lore file: the race's description", nullptr, HUMAN, {human_desc, warrior_desc},
       {M::Tone::PLAIN, M::Tone::PLAIN}, false},
      {"a record: its bonus and what it is bad at", lore.c_str(), HUMAN,
       {"+ Equilibrados", "− Ruim em: Nada", warrior_desc}, {M::Tone::GOOD, M::Tone::BAD, M::Tone::PLAIN}, true},
      {"an empty ruim_em: only the bonus line", lore.c_str(), SKELETON, {"+ Resistentes", warrior_desc},
       {M::Tone::GOOD, M::Tone::PLAIN}, true},
      {"a document that is not an object", "[1,2]", HUMAN, {human_desc, warrior_desc},
       {M::Tone::PLAIN, M::Tone::PLAIN}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M m;
    // With a null file nothing is loaded at all, which differs from the last row, where a document
    // is loaded and then found to be an array.
    if (c.file) m.load_lore_text(c.file);
    m.choose_race(c.race);
    std::vector<std::string> texts;
    std::vector<M::Tone> tones;
    for (const auto& l : m.lines()) {
      texts.push_back(l.text);
      tones.push_back(l.tone);
    }
    EXPECT_EQ(texts, c.lines);
    EXPECT_EQ(tones, c.tones);
    // lore() is null when the chosen race has no record, so callers must test it before reading a
    // field.
    EXPECT_EQ(m.lore() != nullptr, c.has_record);
  }
  M m;
  m.load_lore_text(lore);
  m.choose_race(SKELETON);
  ASSERT_NE(m.lore(), nullptr);
  EXPECT_EQ(m.lore()->bom_em, "") << "a field that is not text reads empty";
  const auto paragraphs = M::paragraphs(*m.lore());
  // The skeleton's lore and ruim_em are empty and its bom_em of 7 reads as empty, which leaves the
  // bonus as the one paragraph.
  ASSERT_EQ(paragraphs.size(), 1u) << "empty paragraphs are left out";
  EXPECT_EQ(paragraphs[0].head, "BÔNUS");
  m.choose_race(HUMAN);
  std::vector<std::string> heads;
  for (const auto& p : M::paragraphs(*m.lore())) heads.push_back(p.head);
  // The first paragraph is the lore text itself and has an empty head. The human's diferencial is
  // empty, so no fifth paragraph follows.
  EXPECT_EQ(heads, (std::vector<std::string>{"", "BÔNUS", "BOM EM", "RUIM EM"}));
}

// The id joins a race to its lore record: "Dark Elf" is lowered and its blank becomes an
// underscore. A race whose id matches no record would fall back to its description.
TEST_F(CreationModelTest, TheLoreIdIsTheRaceNameInLowerCaseWithUnderscores) {
  EXPECT_EQ(M::lore_id("Dark Elf"), "dark_elf");
  EXPECT_EQ(M::lore_id("Human"), "human");
  // The shipped file holds a record for every race on the screen.
  const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
  // Replaces the temporary tree with the real data. Without the variable the working directory is
  // taken, so the test must then be run from the folder that holds the resources.
  mount(env ? env : ".");
  M m;
  m.load_lore();
  // The model is built after the second mount, so the count and names come from the real records;
  // the trace names the race that fails.
  for (size_t r = 0; r < m.race_count(); ++r) {
    m.choose_race(r);
    SCOPED_TRACE(m.race().race_name);
    ASSERT_NE(m.lore(), nullptr);
    EXPECT_FALSE(m.lore()->nome.empty());
    // A first line starting with "+ " shows that the card took the record's bonus and not the
    // plain race description.
    EXPECT_EQ(m.lines().front().text.substr(0, 2), "+ ");
  }
}

// Walks forward, back and forward again on one model, so it also shows that step 2 can be entered
// twice. The button's text and the step label change with the step alone.
TEST_F(CreationModelTest, BackLeavesStepOneForTheListAndStepTwoOnlyWhileNotCreating) {
  M m;
  EXPECT_STREQ(m.step_label(), "[1] Raça e classe  —  2 Aparência e nome");
  EXPECT_STREQ(m.primary_text(), "Próximo: aparência");
  // Step 1 has no name field, so an empty name must not disable its button.
  EXPECT_TRUE(m.primary_enabled(""));
  EXPECT_EQ(m.back(), M::Back::HEROES);
  m.to_step_2(nullptr);
  EXPECT_STREQ(m.step_label(), "✓ Raça e classe  —  [2] Aparência e nome");
  EXPECT_EQ(m.back(), M::Back::STEP_1);
  m.to_step_2(nullptr);
  ASSERT_GT(m.create("Aelin", nullptr), 0);
  // NONE means the caller stays where it is: while a request is out, going back would leave the
  // answer without its step.
  EXPECT_EQ(m.back(), M::Back::NONE);
  EXPECT_EQ(m.step(), 2);
}

// Compares two moments for one name. While typing, an empty or blank field stays quiet so the
// player is not scolded before starting; on submit the same field gets a message that asks for a
// name.
TEST_F(CreationModelTest, TheNameMessagesWhileTypingAndOnSubmit) {
  struct Case {
    const char* what;
    const char* name;
    const char* typing;
    const char* submit;  // "" and the request goes
    const char* sent;
  };
  const std::string rule = "3 a 12 letras ou números, sem símbolos.";
  const std::string empty = "Digite um nome: 3 a 12 letras ou números, sem símbolos.";
  // The other faults show the same rule at both moments. "Li" has 2 letters, one short of 3, and
  // the blank inside "Lia Sol" is allowed because it is single.
  const Case cases[] = {
      {"empty", "", "", empty.c_str(), ""},
      {"only blanks", "   ", "", empty.c_str(), ""},
      {"two blanks in a row", "Lia  Sol", rule.c_str(), rule.c_str(), ""},
      {"a symbol", "Lia!", rule.c_str(), rule.c_str(), ""},
      {"two letters", "Li", rule.c_str(), rule.c_str(), ""},
      {"a valid non-Latin name", "Алиса", "", "", "Алиса"},
      {"sent trimmed", "  Lia Sol  ", "", "", "Lia Sol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M m;
    m.to_step_2(nullptr);
    m.typed(c.name);
    EXPECT_EQ(m.name_message(), c.typing);
    // The button takes the name as an argument and follows the submit rule, so it is disabled for
    // blanks although no message is shown yet.
    EXPECT_EQ(m.primary_enabled(c.name), std::string(c.submit).empty());
    // A refused name gives 0 and sets the submit message; an accepted one gives a sequence number
    // above 0 and leaves the message empty.
    const int seq = m.create(c.name, nullptr);
    EXPECT_EQ(m.name_message(), c.submit);
    EXPECT_EQ(seq > 0, std::string(c.submit).empty());
    // The request is read only when one was made; it carries the trimmed name.
    if (seq > 0) EXPECT_EQ(m.request().name, c.sent);
  }
}

// One model goes through two attempts. The number returned by create ties a timer to its attempt,
// so a timer that fires late can be told from the current one.
TEST_F(CreationModelTest, TheWaitAndTheAnswersOfACreateRequest) {
  GameSession session;
  M m;
  m.to_step_2(&session);
  const int first = m.create("Aelin", &session);
  // Numbers start at 1, which leaves 0 free to mean that nothing was sent.
  ASSERT_EQ(first, 1);
  EXPECT_STREQ(m.primary_text(), "Criando…");
  EXPECT_FALSE(m.primary_enabled("Aelin"));
  EXPECT_EQ(m.create("Aelin", &session), 0) << "a second Enter while creating sends nothing";
  EXPECT_EQ(session.player_name, "Aelin");
  // Fatal, since the next line reads through the optional. The request and the session must
  // describe the same look, or the hero created would differ from the one held in the session.
  ASSERT_TRUE(session.selected_customization.has_value());
  EXPECT_EQ(m.request().appearance, session.selected_customization->to_json());

  m.timed_out(first);
  EXPECT_EQ(m.error(), "Servidor demorando. Tente de novo.");
  EXPECT_FALSE(m.creating());
  EXPECT_TRUE(m.primary_enabled("Aelin")) << "the player may send again";
  // Trying again clears the old error and takes the next number, 2.
  const int second = m.create("Aelin", &session);
  ASSERT_EQ(second, 2);
  EXPECT_EQ(m.error(), "");
  // Number 1 no longer matches the running attempt 2, so the call has no effect.
  m.timed_out(first);
  EXPECT_TRUE(m.creating()) << "the first timer cannot end the second attempt";
  // A connection that is up changes nothing; only the loss two lines below ends the wait.
  m.connection_changed(true);
  EXPECT_TRUE(m.creating());
  m.connection_changed(false);
  EXPECT_EQ(m.error(), "Conexão perdida. Tente de novo.");
  // The model had already stopped waiting after the lost connection, yet the server may have
  // created the hero, so a success is still accepted. The returned true tells the caller to move
  // on.
  EXPECT_TRUE(m.create_result(true, "")) << "a late success still goes to the hero list";
  EXPECT_TRUE(m.done());
  EXPECT_FALSE(m.create_result(true, "")) << "once done, no answer is handled";

  struct Refusal {
    const char* reason;
    const char* shown;
  };
  // An empty reason gets the text for a failed creation and a readable sentence is shown as it
  // came. Technical text is replaced by a general message, and so is a reason of blanks, which is
  // not treated as empty.
  const Refusal refusals[] = {
      {"", "Não foi possível criar o herói."},
      {"Nome já em uso.", "Nome já em uso."},
      {"java.lang.NullPointerException", "Algo deu errado. Tente novamente."},
      {"   ", "Algo deu errado. Tente novamente."},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.reason);
    M n;
    n.to_step_2(nullptr);
    ASSERT_GT(n.create("Aelin", nullptr), 0);
    // False means the caller stays on the screen; the model stops waiting, so the player can
    // correct the name and send again.
    EXPECT_FALSE(n.create_result(false, r.reason));
    EXPECT_EQ(n.error(), r.shown);
    EXPECT_EQ(n.step(), 2) << "the step stays";
    EXPECT_FALSE(n.creating());
  }
}

}  // namespace
}  // namespace client::test
