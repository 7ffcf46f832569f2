/*
 * Checks the rules the world scene applies without a running scene: the hero's starting values,
 * where the loot feed and chat go, invite cards, notice texts and the statue's dialogue. Plain
 * records, numbers or JSON text go into static functions, and the returned structs are compared
 * field by field; no scene tree is built here. Most tests are tables of named rows, with
 * SCOPED_TRACE telling which row failed. The phone chat test differs: it changes one input step by
 * step, so its checks depend on their order. Player-facing texts are compared letter for letter in
 * Portuguese, so rewording one means changing its row too.
 */
#include "client/world/world_scene_model.h"

#include <gtest/gtest.h>

#include <optional>

#include "client/tokens/palette.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// Text that fails to parse becomes an empty object instead of stopping the test, so a typo in a
// record below shows up as default values in the results.
engine::Dict json(const char* text) { return engine::parse_json(text).value_or(engine::Dict::object()); }

// The result is capped at the maximum, but a bar that is already above it is left alone rather
// than pulled down. Zero and negative amounts change nothing.
TEST(WorldSeeding, AKillRewardMovesTheBarUpToTheLevelsMaximum) {
  struct Row {
    int current, maximum;
    int64_t amount;
    int expected;
  };
  // 3990 + 35 would be 4025 and stops at 4000. The INT64_MAX row needs the cap to be worked out
  // without overflowing the sum. 150 of 100 stays 150 even with a reward of 10.
  const Row rows[] = {{1520, 4000, 35, 1555},  {3990, 4000, 35, 4000}, {1520, 4000, 0, 1520},
                      {1520, 4000, -50, 1520}, {10, 100, INT64_MAX, 100}, {150, 100, 10, 150}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.current << "/" << r.maximum << " + " << r.amount);
    EXPECT_EQ(WorldSeeding::xp_after_reward(r.current, r.maximum, r.amount), r.expected);
  }
}

// An empty record and a partly filled one get different defaults. With no record the hero has
// 100/100 health and 50/50 mana; once a record has any content, a missing maximum counts as 0. The
// name, level 1 and 0/100 experience are defaulted in both.
TEST(WorldSeeding, TheHubStartsFromTheRecordWithItsDefaults) {
  struct Case {
    const char* name;
    const char* record;
    HeroSeed want;
  };
  // In the last row level 4.9 is cut to 4 and health 12.7 to 12, while the maximum "120" is text
  // and so counts as 0. That leaves 12 of 0: a current value is not clamped to its maximum. A
  // current of 0 is filled up to the maximum, so 0 of 120 starts as 120.
  const Case cases[] = {
      {"no record: a fresh hero under the session's name", "{}", {"Sessão", 1, 100, 100, 50, 50, 0, 100}},
      {"first keys", R"({"name":"Lia","level":7,"currentHp":90,"maxHp":120,"currentMp":20,"maxMp":60,"experience":300,"maxXp":900})",
       {"Lia", 7, 90, 120, 20, 60, 300, 900}},
      {"a current of 0 is the maximum", R"({"currentHp":0,"maxHp":120,"maxMp":40})", {"Sessão", 1, 120, 120, 40, 40, 0, 100}},
      {"second keys", R"({"current_hp":50,"max_hp":80,"current_mp":5,"max_mp":9})", {"Sessão", 1, 50, 80, 5, 9, 0, 100}},
      {"the first key wins", R"({"currentHp":10,"current_hp":50,"maxHp":80})", {"Sessão", 1, 10, 80, 0, 0, 0, 100}},
      {"zero maxima stay zero", R"({"maxHp":0,"currentHp":0,"level":3})", {"Sessão", 3, 0, 0, 0, 0, 0, 100}},
      {"whole numbers; wrong types take the defaults", R"({"level":4.9,"maxHp":"120","currentHp":12.7,"name":7})",
       {"Sessão", 4, 12, 0, 0, 0, 0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeroSeed s = WorldSeeding::seed(json(c.record), "Sessão");
    EXPECT_EQ(s.name, c.want.name);
    EXPECT_EQ(s.level, c.want.level);
    EXPECT_EQ(std::make_pair(s.hp, s.max_hp), std::make_pair(c.want.hp, c.want.max_hp));
    EXPECT_EQ(std::make_pair(s.mp, s.max_mp), std::make_pair(c.want.mp, c.want.max_mp));
    EXPECT_EQ(std::make_pair(s.xp, s.max_xp), std::make_pair(c.want.xp, c.want.max_xp));
  }
  // The presence level falls back to 1 both for an empty record and for one that has other fields
  // but no level.
  EXPECT_EQ(WorldSeeding::presence_level(json("{}")), 1);
  EXPECT_EQ(WorldSeeding::presence_level(json(R"({"level":23})")), 23);
  EXPECT_EQ(WorldSeeding::presence_level(json(R"({"name":"x"})")), 1);
  EXPECT_EQ(WorldSeeding::ENTRY_GOLD, 350);
}

// Attributes come from the record, each with its own default, while health, mana, level and
// experience come from the hero seeded earlier. The record spells the free points statPoints; the
// result spells them stat_points.
TEST(WorldSeeding, TheStatsRecordCarriesTheAttributesAndTheSeededValues) {
  // The seeded numbers all differ from each other and from the attribute defaults, so two swapped
  // fields cannot pass unnoticed.
  const HeroSeed seeded{"Lia", 7, 90, 120, 20, 60, 300, 900};
  const engine::Dict none = WorldSeeding::stats(json("{}"), seeded);
  const struct {
    const char* key;
    int want;
  } defaults[] = {{"str", 18}, {"vit", 16}, {"agi", 10}, {"dex", 10}, {"int", 8}, {"luk", 8}, {"stat_points", 0},
                  {"max_hp", 120}, {"current_hp", 90}, {"max_mp", 60}, {"current_mp", 20}, {"level", 7},
                  {"experience", 300}, {"max_xp", 900}};
  for (const auto& d : defaults) {
    SCOPED_TRACE(d.key);
    // The fallback of -1 tells a missing key from a stored 0, which matters for stat_points.
    EXPECT_EQ(engine::get_int(none, d.key, -1), d.want);
  }
  const engine::Dict given = WorldSeeding::stats(json(R"({"str":30,"luk":2,"statPoints":5})"), seeded);
  EXPECT_EQ(engine::get_int(given, "str"), 30);
  EXPECT_EQ(engine::get_int(given, "luk"), 2);
  EXPECT_EQ(engine::get_int(given, "stat_points"), 5);
  // An attribute absent from the record keeps its default even when others are given.
  EXPECT_EQ(engine::get_int(given, "agi"), 10);
}

// The chat and the loot feed over window sizes, modes and stored sizes.
TEST(WorldCorners, PlacesTheLootFeedAndTheChat) {
  const engine::Vector2 desk{1280, 720};
  // A desktop bar: 560 wide, centred, its top at 640.
  const engine::Rect2 wide_bar({360, 640}, {560, 64});
  struct Case {
    const char* name;
    CornerInput in;
    engine::Vector2 pos, size;
    bool visible, compact_form;
  };
  // A user size of zero stands for no stored size; the chat is then sized from the view and the
  // bar.
  const auto desktop = [&](std::optional<engine::Rect2> bar, engine::Vector2 user = {}) {
    CornerInput in;
    in.view = desk;
    in.bar = bar;
    in.user_size = user;
    in.chat_size = {300, 200};
    return in;
  };
  // The same 560-wide bar centred in an 800-wide view: (800 − 560) / 2 = 120.
  CornerInput narrow = desktop(engine::Rect2({120, 640}, {560, 64}));
  narrow.view = {800, 720};
  // Heights follow from the 720-high view: 244.8 is 0.34 of it and 576, where the stored 2000 is
  // cut, is 0.8 of it. The chat's bottom edge stays 30 above the screen's, so the first row's top
  // is 720 − 244.8 − 30 = 445.2. Above the bar the gap is 8 instead: 640 − 244.8 − 8 = 387.2. Only
  // the row narrowed to 240 takes the compact form.
  const Case cases[] = {
      // bar left 360: w = clamp(332, 180, 360) = 332; h = clamp(244.8, 220, 280).
      {"desktop with its bar", desktop(wide_bar), {16, 720 - 244.8f - 30}, {332, 244.8f}, true, false},
      // bar left 1280 / 2 − 280 = 360 without a bar.
      {"no bar: the bar's usual place", desktop(std::nullopt), {16, 720 - 244.8f - 30}, {332, 244.8f}, true, false},
      {"a stored size clamps to the screen", desktop(wide_bar, {100, 2000}), {16, 720 - 576 - 30}, {240, 576}, true, true},
      {"a stored size within bounds", desktop(wide_bar, {400, 300}), {16, 720 - 300 - 30}, {400, 300}, true, false},
      // bar left 120 − 28 < 180: the chat goes above the bar, as wide as it may be.
      {"a bar too far left puts the chat above it", narrow, {16, 640 - 244.8f - 8}, {360, 244.8f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CornerLayout out = WorldCorners::layout(c.in);
    // The optional has to be checked with ASSERT before it is dereferenced on the next line;
    // EXPECT would carry on into an empty one.
    ASSERT_TRUE(out.loot_at);
    // The feed starts 300 left of the right edge, at 980 for the desktop view and 500 for the
    // narrow one. Every row is 720 high, so a single top of 288 fits them all.
    EXPECT_EQ(*out.loot_at, engine::Vector2(c.in.view.x - 300, 288));
    ASSERT_TRUE(out.place_chat);
    // Compared with a tolerance because the 244.8 height is a float that has no exact binary form.
    EXPECT_NEAR(out.position.x, c.pos.x, 0.01);
    EXPECT_NEAR(out.position.y, c.pos.y, 0.01);
    ASSERT_TRUE(out.size);
    EXPECT_NEAR(out.size->x, c.size.x, 0.01);
    EXPECT_NEAR(out.size->y, c.size.y, 0.01);
    EXPECT_EQ(out.visible, c.visible);
    EXPECT_EQ(out.compact_form, c.compact_form);
    EXPECT_FALSE(out.covered);
    EXPECT_FALSE(out.collapse_now);
  }
  // A user size keeps a small minimum; without one the minimum is the size.
  EXPECT_EQ(*WorldCorners::layout(desktop(wide_bar, {400, 300})).min_size, engine::Vector2(240, 160));
  // Without a stored size the minimum equals the computed size, so the chat cannot be made smaller
  // than its automatic layout.
  EXPECT_EQ(*WorldCorners::layout(desktop(wide_bar)).min_size, engine::Vector2(332, 244.8f));
  // Minimised on the desktop: low, hidden, its size left alone.
  CornerInput mini = desktop(wide_bar);
  mini.minimized = true;
  const CornerLayout m = WorldCorners::layout(mini);
  EXPECT_EQ(m.position, engine::Vector2(16, 720 - 84));
  EXPECT_FALSE(m.visible);
  // An empty size tells the caller to keep the one it has, so the chat can come back as it was.
  EXPECT_FALSE(m.size);
  // A docked loot feed stays; without a chat only the feed is placed.
  CornerInput docked = desktop(wide_bar);
  docked.loot_docked = true;
  docked.has_chat = false;
  const CornerLayout d = WorldCorners::layout(docked);
  EXPECT_FALSE(d.loot_at);
  EXPECT_FALSE(d.place_chat);
}

// One input is carried through six layouts, each changing only some fields, so moving a step
// changes what the later ones see. The layout reports the collapse through collapse_now, and the
// test then sets phone_collapsed itself, as the flag that stops a second one.
TEST(WorldCorners, APhoneCollapsesTheChatOnceThenSizesItBetweenProfileAndJoystick) {
  CornerInput in;
  in.view = {844, 390};
  in.compact = true;
  in.bar = engine::Rect2({300, 320}, {240, 60});
  in.touch_visible = true;
  in.joy_rest = {120, 300};
  in.profile_bottom = 70;
  in.chat_size = {200, 100};
  // First layout: collapsed at (w, h) = (min(360, 379.8), floor(195)).
  CornerLayout first = WorldCorners::layout(in);
  EXPECT_TRUE(first.collapse_now);
  EXPECT_TRUE(first.minimized);
  // 379.8 is 0.45 of the 844 width, held to 360; 195 is half of the 390 height.
  EXPECT_EQ(*first.size, engine::Vector2(360, 195));
  EXPECT_FALSE(first.visible);
  EXPECT_FALSE(first.covered);
  // Minimised beside the joystick: x 118, y = rest − 64 − 8 − height.
  EXPECT_EQ(first.position, engine::Vector2(118, std::max(8.0f, 300 - 64 - 8 - 195.0f)));
  // Later layouts never collapse again; open, it fills the column.
  in.phone_collapsed = true;
  // The first layout returned minimized as true; setting it to false here stands for the player
  // opening the chat.
  in.minimized = false;
  CornerLayout open = WorldCorners::layout(in);
  EXPECT_FALSE(open.collapse_now);
  EXPECT_TRUE(open.visible);
  EXPECT_TRUE(open.covered);
  EXPECT_TRUE(open.compact_form);
  // top = 70 + 6; joystick top = 300 − 78 = 222, raised to bar top − 6 = 314.
  EXPECT_EQ(open.position, engine::Vector2(12, 76));
  // The column runs from 6 below the profile to 6 above the bar, 314 − 76 = 238 high, instead of
  // the 195 used when collapsed.
  EXPECT_EQ(*open.size, engine::Vector2(360, 314 - 76));
  // Without the touch controls the open chat sits above the bar.
  in.touch_visible = false;
  // The height is 195 again, which puts the top at 320 − 195 − 8 = 117. The keyboard step below
  // starts from this value.
  CornerLayout above = WorldCorners::layout(in);
  EXPECT_EQ(above.position, engine::Vector2(16, 320 - 195 - 8));
  // A virtual keyboard (window pixels, twice the layout height) lifts it.
  in.keyboard_px = 400;
  in.window_height = 780;
  // 400 window pixels scale by 390 / 780 to 200 layout units. The top would then be 390 − 200 −
  // 195 − 4 = −9, which is less than 117, and is finally raised to 8 so that it stays on screen.
  CornerLayout kb = WorldCorners::layout(in);
  EXPECT_EQ(kb.position.y, std::max(8.0f, std::min(117.0f, 390 - 200 - 195 - 4.0f)));
  // Tiny heights keep the chat on screen and at least 120 tall in the column.
  in.touch_visible = true;
  in.keyboard_px = 0;
  in.profile_bottom = 280;
  in.bar.reset();
  // The column's top is now 280 + 6 = 286, already past the joystick's top at 222. The space
  // between them is negative, so the minimum of 120 decides the height.
  EXPECT_EQ(WorldCorners::layout(in).size->y, 120);
}

// Invites that arrive live use their kind as the key and are declined when the time runs out.
// Those built from stored notifications use the notification id as the key and are not declined on
// timeout.
TEST(WorldInvites, CardsFromTheirSources) {
  struct Case {
    const char* name;
    InviteCard card;
    const char *kind, *key, *who, *detail;
    double seconds;
    bool decline_on_timeout;
  };
  // Milliseconds, like expiresAt, while a card's time is in seconds. 600000 ms left is 600 s, cut
  // to 60; 20000 ms gives 20; an invite that expired 10 s ago still gets 1.
  const int64_t now = 1'800'000'000'000;
  // Dereferences the result at once, so it suits only records that yield a card. The refused ones
  // further down call the function directly.
  const auto notif = [&](const char* text) { return *WorldInvites::notification(json(text), now, false); };
  const Case cases[] = {
      {"guild manager", WorldInvites::guild(json(R"({"from":"Bia","guildName":"Lobos","guildId":7})")), "guild", "guild",
       "Bia", "convidou você para a guilda Lobos.", 60, true},
      {"guild manager, fields missing", WorldInvites::guild(json("{}")), "guild", "guild", "?",
       "convidou você para a guilda ?.", 60, true},
      {"party by character name", WorldInvites::party("bia", "Beatriz"), "party", "party", "Beatriz",
       "convidou você para a party.", 30, true},
      {"party without character name", WorldInvites::party("bia", ""), "party", "party", "bia",
       "convidou você para a party.", 30, true},
      {"trade keeps the character name, even empty", WorldInvites::trade("bia", ""), "trade", "trade", "",
       "quer trocar itens com você.", 30, true},
      {"friend request, ten minutes left",
       notif(R"({"id":41,"kind":"friend_request","actionable":true,"data":{"from":"bia","fromChar":"Beatriz"},"expiresAt":1800000600000})"),
       "friend", "41", "Beatriz", "quer ser seu amigo.", 60, false},
      {"guild invite already expired",
       notif(R"({"id":42,"kind":"guild_invite","actionable":true,"data":{"from":"bia","guildName":"Lobos"},"expiresAt":1799999990000})"),
       "guild", "42", "bia", "convidou você para a guilda Lobos.", 1, false},
      {"a notification with no sender", notif(R"({"id":43,"kind":"friend_request","actionable":true,"expiresAt":1800000020000})"),
       "friend", "43", "?", "quer ser seu amigo.", 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.card.kind, c.kind);
    EXPECT_EQ(c.card.key, c.key);
    EXPECT_EQ(c.card.who, c.who);
    EXPECT_EQ(c.card.detail, c.detail);
    EXPECT_DOUBLE_EQ(c.card.seconds, c.seconds);
    EXPECT_EQ(c.card.decline_on_timeout, c.decline_on_timeout);
  }
  // A numeric guild id is kept as text, whereas the notification id on the next line stays a
  // number although the card's key holds it as "41".
  EXPECT_EQ(WorldInvites::guild(json(R"({"guildId":7})")).guild_id, "7");
  EXPECT_EQ(notif(R"({"id":41,"kind":"friend_request","actionable":true})").notif_id, 41);
  // No card: not actionable, another kind, or a guild card already shown.
  EXPECT_FALSE(WorldInvites::notification(json(R"({"id":1,"kind":"friend_request"})"), now, false));
  EXPECT_FALSE(WorldInvites::notification(json(R"({"id":1,"kind":"mail","actionable":true})"), now, false));
  EXPECT_FALSE(WorldInvites::notification(json(R"({"id":1,"kind":"guild_invite","actionable":true})"), now, true));
  // The flag for a guild card already on show holds back guild invites only; a friend request
  // still gets its card.
  EXPECT_TRUE(WorldInvites::notification(json(R"({"id":1,"kind":"friend_request","actionable":true})"), now, true));
  // Answered elsewhere: the card of that kind goes.
  EXPECT_EQ(WorldInvites::answered_card("party_invite"), "party");
  EXPECT_EQ(WorldInvites::answered_card("trade_invite"), "trade");
  EXPECT_EQ(WorldInvites::answered_card("guild_invite"), "guild");
  // An empty answer means that no card is picked by kind for a friend request.
  EXPECT_EQ(WorldInvites::answered_card("friend_request"), "");
}

TEST(WorldNotices, TextsColoursAndKinds) {
  // Written out here as plain numbers, so a change to one of these three shades in the notices
  // fails this test.
  const engine::Color muted{0.659f, 0.596f, 0.467f}, error{0.545f, 0.102f, 0.102f}, friendly{0.298f, 0.788f, 0.298f};
  struct Case {
    WorldNotice got;
    const char* text;
    engine::Color color;
    bool important;
  };
  // The skill point suffix appears only when the third number is above 0 in these rows. A
  // disbanding without a reason uses the bare text, a friend's character name goes before the
  // username, and a missing guild name becomes "?". Error sources are turned into Portuguese
  // labels, and square brackets in the message are passed on unchanged.
  const Case cases[] = {
      {WorldNotices::welcome("Lia"), "Bem-vindo ao mundo, Lia!", {0.85f, 0.75f, 0.4f}, true},
      {WorldNotices::level_up(8, 5, 0), "LEVEL UP! Nível 8 alcançado (+5 pontos)", Palette::GOLD_BRIGHT, true},
      {WorldNotices::level_up(8, 5, 1), "LEVEL UP! Nível 8 alcançado (+5 pontos)  ·  +1 ponto de habilidade",
       Palette::GOLD_BRIGHT, true},
      {WorldNotices::member_left("Bia", "left"), "Bia saiu da party", muted, false},
      {WorldNotices::member_left("Bia", "kicked"), "Bia foi expulso da party", muted, false},
      {WorldNotices::member_left("Bia", "disconnected"), "Bia desconectou", muted, false},
      {WorldNotices::party_disbanded(""), "Party dissolvida", error, false},
      {WorldNotices::party_disbanded("you_left"), "Você saiu da party", error, false},
      {WorldNotices::party_disbanded("kicked"), "Você foi expulso da party", error, false},
      {WorldNotices::party_disbanded("all_left"), "Party dissolvida (todos saíram)", error, false},
      {WorldNotices::joined_party("Beatriz"), "Você entrou na party de Beatriz.", Palette::SUCCESS_GREEN, true},
      {WorldNotices::joined_guild(json(R"({"name":"Lobos"})")), "Você entrou na guilda Lobos.", Palette::SUCCESS_GREEN, true},
      {WorldNotices::joined_guild(json("{}")), "Você entrou na guilda ?.", Palette::SUCCESS_GREEN, true},
      {WorldNotices::friend_added(json(R"({"charName":"Beatriz","username":"bia"})")), "Amigo adicionado: Beatriz", friendly, false},
      {WorldNotices::friend_added(json(R"({"username":"bia"})")), "Amigo adicionado: bia", friendly, false},
      {WorldNotices::friend_removed("bia"), "Amigo removido: bia", muted, false},
      {WorldNotices::friend_online("bia", true), "bia ficou online", friendly, false},
      {WorldNotices::friend_online("bia", false), "bia ficou offline", muted, false},
      {WorldNotices::error("party", "cheia"), "Party: cheia", error, false},
      {WorldNotices::error("trade", "longe"), "Troca: longe", error, false},
      {WorldNotices::error("stash", "fechado"), "Banco: fechado", error, false},
      {WorldNotices::error("friend", "[b]x[/b]"), "Amigos: [b]x[/b]", error, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.got.text, c.text);
    EXPECT_EQ(c.got.color, c.color);
    EXPECT_EQ(c.got.important, c.important);
  }
}

// The dialogue is passed as a plain dictionary, so its key names and the answer kinds are a
// contract with whatever reads it.
TEST(WorldStatue, TheMobileDialogueOffersTheBinding) {
  const engine::Dict a = WorldStatue::dialog_args("aurora");
  EXPECT_EQ(engine::get_str(a, "name"), "Estátua Sagrada");
  EXPECT_EQ(engine::get_str(a, "role"), "Altar");
  // A wrong count ends the test here, before an entry that may not exist is indexed.
  ASSERT_EQ(engine::array_ref(a, "lines").size(), 1u);
  EXPECT_EQ(engine::array_ref(a, "lines")[0].get<std::string>(),
            "Sintonize sua alma aqui para renascer nesta cidade quando cair em batalha.");
  const engine::Dict& answers = engine::array_ref(a, "answers");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(engine::get_str(answers[0], "text"), "Sintonizar aqui");
  EXPECT_EQ(engine::get_str(answers[0], "kind"), "bind");
  // The town given to dialog_args travels inside the binding answer, so the choice itself says
  // which town to bind to.
  EXPECT_EQ(engine::get_str(answers[0], "town"), "aurora");
  EXPECT_EQ(engine::get_str(answers[1], "text"), "Até mais");
  EXPECT_EQ(engine::get_str(answers[1], "kind"), "close");
}

}  // namespace
}  // namespace client
