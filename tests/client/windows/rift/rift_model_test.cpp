/*
 * Feeds parsed messages to a RiftModel with the time given in milliseconds, so no clock, tree or
 * window takes part. on_message updates the model's records and returns the one-time effects for
 * the display, such as thunder, portals to make or remove, and the shift. plate then works out the
 * title, lines and button for a given time and player position. State carries over from message to
 * message, so the order and times of the calls belong to each case: a rift is announced, opens, is
 * entered, ends with a result and may be announced again.
 */
#include "client/windows/rift/rift_model.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client {
namespace {

// The parse result is dereferenced unchecked, so the text must be valid JSON.
engine::Dict J(const char* text) { return *engine::parse_json(text); }

// Both times count from the announcement: received at 10'000, the rift opens at 15'000 and its
// entry closes at 70'000.
constexpr const char* OPENED = R"({"id":"r1","x":1000,"y":500,"radius":80,"telegraphMs":5000,"enterMs":60000,"level":20})";

TEST(RiftModel, AnnouncementCountsDownThenOffersEntry) {
  RiftModel m;
  RiftEffects fx = m.on_message("rift_opened", J(OPENED), 10'000);
  EXPECT_TRUE(fx.thunder);
  EXPECT_EQ(fx.portals, std::vector<std::string>{"r1"});
  const RiftRecord* r = m.find("r1");
  ASSERT_TRUE(r);
  struct Case {
    int64_t at;
    engine::Vector2 player;
    double ratio;
    const char* line;
    // The opening countdown rounds up and the entry countdown rounds down. At 11'200, 1200 of 5000
    // ms have passed, a ratio of 0.24, and the 3.8 s left show as 4. At 69'999 the last
    // millisecond shows as 0 s and the button is already gone. Later times stay at 0. A distance
    // of 200 still offers entry and 201 does not.
    bool button;
  } cases[] = {
      {10'000, {1000, 500}, 0.0, "A terra racha...  abre em 5 s", false},
      {11'200, {1000, 500}, 0.24, "A terra racha...  abre em 4 s", false},
      {14'999, {1000, 500}, 0.9998, "A terra racha...  abre em 1 s", false},
      {15'000, {1000, 500}, 1.0, "Portal aberto   ·   entrada fecha em 55 s   ·   nível 20", true},
      {15'000, {1200, 500}, 1.0, "Portal aberto   ·   entrada fecha em 55 s   ·   nível 20", true},
      {15'000, {1201, 500}, 1.0, "Portal aberto   ·   entrada fecha em 55 s   ·   nível 20", false},
      {69'999, {1000, 500}, 1.0, "Portal aberto   ·   entrada fecha em 0 s   ·   nível 20", false},
      {80'000, {1000, 500}, 1.0, "Portal aberto   ·   entrada fecha em 0 s   ·   nível 20", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_NEAR(m.open_ratio(*r, c.at), c.ratio, 1e-3);
    RiftPlate p = m.plate(c.at, c.player, false);
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.title, "Fenda do Vazio");
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_EQ(p.lines[0], c.line);
    EXPECT_EQ(p.button_visible, c.button);
    EXPECT_EQ(p.button, "Entrar na Fenda");
  }
}

TEST(RiftModel, RepeatedAnnouncementKeepsTheFirstTelegraph) {
  RiftModel m;
  m.on_message("rift_opened", J(OPENED), 0);
  // The repeat names the same opening moment, 3000 + 2000 = 5000, but a shorter telegraph. Taking
  // 2000 as the new length would throw the ratio back from 0.6 to 0.
  RiftEffects fx = m.on_message(
      "rift_opened", J(R"({"id":"r1","x":1000,"y":500,"telegraphMs":2000,"enterMs":60000,"level":20})"), 3000);
  EXPECT_FALSE(fx.thunder);
  const RiftRecord* r = m.find("r1");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tele, 5000);
  EXPECT_NEAR(m.open_ratio(*r, 3000), 0.6, 1e-9);  // 2000 ms left of 5000
  EXPECT_EQ(m.rifts().size(), 1u);
}

TEST(RiftModel, InsideResultAndEnteredMarks) {
  RiftModel m;
  m.on_message("rift_opened", J(OPENED), 0);
  RiftEffects in = m.on_message("rift_state", J(R"({"id":"r1","endsInMs":150000,"wave":2,"waves":5})"), 10'000);
  // shift is optional so that a message can leave the display as it is. It holds true on entering
  // and false on the result.
  ASSERT_TRUE(in.shift.has_value());
  EXPECT_TRUE(*in.shift);
  EXPECT_EQ(m.inside(), "r1");
  // The player is far from the portal, yet the plate and its exit button show, because distance
  // does not count while inside.
  RiftPlate p = m.plate(10'000, engine::Vector2(5000, 5000), false);
  ASSERT_EQ(p.lines.size(), 1u);
  EXPECT_EQ(p.lines[0], "Onda 2/5   ·   fecha em 2:30");
  EXPECT_EQ(p.button, "Sair da Fenda");
  EXPECT_TRUE(p.danger);
  EXPECT_TRUE(p.button_visible);

  RiftEffects res = m.on_message(
      "rift_result", J(R"({"id":"r1","outcome":"cleared","kills":14,"wave":5,"waves":5,"bonusXp":300})"), 20'000);
  ASSERT_TRUE(res.shift.has_value());
  EXPECT_FALSE(*res.shift);
  EXPECT_TRUE(res.cleared);
  EXPECT_EQ(res.removed, std::vector<std::string>{"r1"});
  EXPECT_EQ(m.inside(), "");
  EXPECT_TRUE(m.published().empty());
  // The result is held for 6000 ms from 20'000, with the end excluded. After that nothing is left
  // to show, since the rift was removed with its result.
  struct Hold {
    int64_t at;
    bool visible;
    size_t lines;
  } holds[] = {{20'000, true, 2}, {25'999, true, 2}, {26'000, false, 0}};
  for (const auto& h : holds) {
    SCOPED_TRACE(h.at);
    RiftPlate q = m.plate(h.at, engine::Vector2(1000, 500), false);
    EXPECT_EQ(q.visible, h.visible);
    ASSERT_EQ(q.lines.size(), h.lines);
    if (h.lines == 2) {
      EXPECT_EQ(q.title, "Fenda selada!");
      EXPECT_EQ(q.lines[0], "Abates: 14   ·   onda 5/5");
      EXPECT_EQ(q.lines[1], "Bônus de conclusão: +300 XP");
      EXPECT_FALSE(q.button_visible);
    }
  }
  // Announced again after its result: already entered, no button.
  m.on_message("rift_opened", J(OPENED), 30'000);
  // Announced at 30'000, the portal has been open since 35'000, so the missing button comes from
  // the entered mark and not from the telegraph.
  RiftPlate again = m.plate(40'000, engine::Vector2(1000, 500), false);
  EXPECT_EQ(again.lines[0], "Você já entrou nesta Fenda.");
  EXPECT_FALSE(again.button_visible);
  // A close forgets the mark: offered again.
  m.on_message("rift_closed", J(R"({"id":"r1"})"), 41'000);
  m.on_message("rift_opened", J(OPENED), 42'000);
  // 42'000 + 5000 is the first moment at which the portal is open.
  EXPECT_TRUE(m.plate(47'000, engine::Vector2(1000, 500), false).button_visible);
}

TEST(RiftModel, ErrorsFlashForTwoAndAHalfSeconds) {
  struct Case {
    const char* reason;
    const char* text;
  } cases[] = {{"full", "A Fenda está cheia (5 jogadores)."},
               {"too_far", "Chegue mais perto do portal."},
               {"lockout", "Você precisa descansar antes de outra Fenda."},
               {"weird", "Não foi possível entrar."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    RiftModel m;
    m.on_message("rift_opened", J(OPENED), 0);
    engine::Dict err = engine::Dict::object();
    err["reason"] = c.reason;
    // At 6000 the portal is already open, so a button is there to be kept. The error text lasts
    // until 6000 + 2500 = 8500, when the usual line is back. The last reason in the table is
    // unknown and gets the general text.
    EXPECT_TRUE(m.on_message("rift_error", err, 6000).flash);
    RiftPlate p = m.plate(8499, engine::Vector2(1000, 500), false);
    EXPECT_EQ(p.lines, std::vector<std::string>{c.text});
    EXPECT_TRUE(p.negative);
    EXPECT_TRUE(p.button_visible);  // the button stays as it was
    RiftPlate after = m.plate(8500, engine::Vector2(1000, 500), false);
    EXPECT_FALSE(after.negative);
    EXPECT_NE(after.lines[0], c.text);
  }
}

TEST(RiftModel, AlreadyEnteredMarksTheTriedRift) {
  RiftModel m;
  m.on_message("rift_opened", J(OPENED), 0);
  // The error below carries no rift id, so the model has to know which one was tried: the one just
  // given here.
  EXPECT_EQ(m.enter_target(engine::Vector2(1000, 500)), "r1");
  m.on_message("rift_error", J(R"({"reason":"already_entered"})"), 6000);
  EXPECT_TRUE(m.entered("r1"));
  // Without a player position there is no rift to enter, and the answer is an empty id.
  EXPECT_EQ(m.enter_target(std::nullopt), "");
}

TEST(RiftModel, NearestRiftAndPublishedMap) {
  RiftModel m;
  m.on_message("rift_opened", J(R"({"id":"a","x":0,"y":0,"telegraphMs":0,"enterMs":60000})"), 0);
  m.on_message("rift_opened", J(R"({"id":"b","x":1000,"y":0,"telegraphMs":0,"enterMs":60000})"), 0);
  struct Case {
    const char* name;
    std::optional<engine::Vector2> player;
    // Null means that no rift is expected. At x 500 both rifts are equally far, and the one
    // announced first is kept.
    const char* nearest;
  } cases[] = {{"near a", engine::Vector2(100, 0), "a"},
               {"near b", engine::Vector2(900, 0), "b"},
               {"tie: first known", engine::Vector2(500, 0), "a"},
               {"no player", std::nullopt, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RiftRecord* r = m.nearest(c.player);
    if (!c.nearest) {
      EXPECT_EQ(r, nullptr);
      EXPECT_FALSE(m.plate(0, c.player, false).visible);
    } else {
      ASSERT_TRUE(r);
      EXPECT_EQ(r->id, c.nearest);
    }
  }
  // While inside one, only that one shows.
  m.on_message("rift_state", J(R"({"id":"b","endsInMs":60000,"wave":1,"waves":3})"), 0);
  // The player stands on "a", but the plate is about "b", the rift they are inside.
  EXPECT_EQ(m.plate(0, engine::Vector2(0, 0), false).lines[0], "Onda 1/3   ·   fecha em 1:00");
  // Being inside one rift does not take the other off the published list, which keeps the order of
  // announcement.
  ASSERT_EQ(m.published().size(), 2u);
  EXPECT_EQ(m.published()[1].first, "b");
  m.on_message("rift_closed", J(R"({"id":"b"})"), 100);
  EXPECT_EQ(m.inside(), "");
  ASSERT_EQ(m.published().size(), 1u);
  EXPECT_EQ(m.published()[0].first, "a");
  // A state for an unknown rift makes its record at the given place.
  m.on_message("rift_state", J(R"({"id":"c","x":7,"y":8,"endsInMs":1000})"), 200);
  ASSERT_TRUE(m.find("c"));
  EXPECT_FLOAT_EQ(m.find("c")->x, 7);
  // The message gives no telegraph, so the record takes the default of 5000.
  EXPECT_EQ(m.find("c")->tele, 5000);
}

TEST(RiftModel, BadFieldsReadAsDefaultsAndNamesStayInside) {
  RiftModel m;
  // A text where a number belongs reads as the default, 0 for x, and a negative radius becomes 96.
  // A telegraph of 0 is raised to 1, so the open ratio has a length to be measured against.
  m.on_message("rift_opened", J(R"({"id":"r","x":"a","radius":-4,"telegraphMs":0,"enterMs":"x"})"), 0);
  const RiftRecord* r = m.find("r");
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->x, 0);
  EXPECT_FLOAT_EQ(r->radius, 96);
  EXPECT_EQ(r->tele, 1);
  // Without an id no portal is asked for.
  EXPECT_TRUE(m.on_message("rift_opened", J(R"({"x":1})"), 0).portals.empty());
  struct Case {
    const char* id;
    // Colons, dots and slashes each become one underscore, while hyphens and underscores stay.
    // "../World" turns into three underscores and "World" after the prefix, so an id can't act as
    // a node path.
    const char* name;
  } cases[] = {{"rift:1", "RiftPortal_rift_1"}, {"a-b_c9", "RiftPortal_a-b_c9"}, {"../World", "RiftPortal____World"},
               {"a/b.c", "RiftPortal_a_b_c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(rift_portal_name(c.id), c.name);
  }
  EXPECT_EQ(rift_result_title("timeout"), "A Fenda se fechou");
  EXPECT_EQ(rift_result_title("left"), "Você saiu da Fenda");
  // An unknown outcome gets the same title as a timeout.
  EXPECT_EQ(rift_result_title("?"), "A Fenda se fechou");
}

}  // namespace
}  // namespace client
