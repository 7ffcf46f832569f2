// The placement rules without widgets: place names and the dungeon line,
// the band and the top-band geometry, the docks' stored values, drops and
// clamps, the phone frame and its table, the chat fits and texts, and the
// phone overlay's ping, bag, quest chip, member menu and ally chips.
#include <gtest/gtest.h>

#include "client/hud/desktop/hud_clean_model.h"
#include "client/hud/desktop/hud_docks_model.h"
#include "client/hud/mobile/hud_mobile_model.h"
#include "client/hud/mobile/hud_mobile_wire_model.h"
#include "client/hud/quest_list_entry.h"
#include "client/tokens/ui_tokens.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Rect2;
using engine::Vector2;

// The parse result is dereferenced unchecked, so the text must be a valid JSON object. Use it for
// literals only.
engine::Dict json(const char* text) { return *engine::parse_json(text); }

// A known id gets its Portuguese name, and any other is split at the underscores and capitalised.
// In "capital_tavern_2f" the prefix goes, "_2f" becomes the floor and "tavern" is looked up. Only
// a single digit before the f counts as a floor, so "_af" and "_22f" stay in the name. In
// "dark_winter_market" only "dark_" goes, since the turn of "winter_" has passed by then.
TEST(HudCleanModel, PlaceNames) {
  struct Case {
    const char* id;
    const char* name;
  } cases[] = {
      {"tavern", "Taverna"},
      {"capital_tavern_2f", "Taverna (2º andar)"},
      {"winter_mage_tower", "Torre do Mago"},
      {"old_mill", "Old Mill"},
      // Each prefix once and in order: "dark_" after "winter_" goes, a
      // second "capital_" stays.
      {"winter_dark_chapel", "Capela"},
      {"capital_capital_home", "Capital Home"},
      {"dark_winter_market", "Winter Market"},
      {"crafts_guild_3f", "Guilda dos Ofícios (3º andar)"},
      {"tavern_af", "Tavern Af"},
      {"tavern_22f", "Tavern 22f"},
      {"fishing_house", "Casa de Pesca"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(HudCleanModel::place_name(c.id), c.name);
  }
}

// A dungeon floor wins over a title. Its level and level count default to 1, and an unknown cave
// is called "Caverna". A missing level range reads as 0-0, but one that is present and malformed,
// such as [7] or "x", drops that part of the line. On touch the first separator becomes a line
// break.
TEST(HudCleanModel, DungeonLine) {
  struct Case {
    const char* floor;
    bool touch;
    const char* text;
  } cases[] = {
      {R"({"dungeon":true,"cave_id":"cave_05","cave_level":2,"cave_levels":3,"level_range":[10,15]})", false,
       "Gruta de Cristal  ·  Andar 2 de 3  ·  Nv 10-15"},
      {R"({"dungeon":true,"cave_id":"cave_05","cave_level":2,"cave_levels":3,"level_range":[10,15]})", true,
       "Gruta de Cristal\nAndar 2 de 3  ·  Nv 10-15"},
      {R"({"dungeon":true,"cave_id":"cave_99"})", false, "Caverna  ·  Andar 1 de 1  ·  Nv 0-0"},
      {R"({"dungeon":true,"cave_id":"catacombs","level_range":[7]})", false, "Catacumbas  ·  Andar 1 de 1"},
      {R"({"dungeon":true,"cave_id":"cave_00","level_range":"x"})", true, "Toca dos Goblins\nAndar 1 de 1"},
      {R"({"dungeon":false,"cave_id":"cave_05"})", false, "Taverna (2º andar)"},
      {R"({"title":" Casa da Praça "})", false, "Casa da Praça"},
      {R"({"title":"  "})", true, "Taverna (2º andar)"},
      {R"({"title":7})", false, "Taverna (2º andar)"},
      {R"({"dungeon":true,"cave_id":"cave_99","title":"Porão"})", false, "Caverna  ·  Andar 1 de 1  ·  Nv 0-0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floor);
    // The place id is the same in each case, so "Taverna (2º andar)" marks the rows that fell back
    // to the place name: no dungeon, and a title that is absent, blank or not a string.
    EXPECT_EQ(HudCleanModel::place_label("capital_tavern_2f", json(c.floor), c.touch), c.text);
  }
}

// A rectangle that overlaps an obstacle moves to 4 under its bottom edge, here 10 + 10 + 4 = 24.
// Sharing an edge is not an overlap.
TEST(HudCleanModel, BelowTouchingEdgesAndThePassCap) {
  const Rect2 r(0, 0, 100, 20);
  EXPECT_EQ(HudCleanModel::below(r, {Rect2(0, 20, 100, 10)}).position.y, 0);   // touches the bottom edge
  EXPECT_EQ(HudCleanModel::below(r, {Rect2(100, 0, 10, 10)}).position.y, 0);   // touches the right edge
  EXPECT_EQ(HudCleanModel::below(r, {Rect2(50, 10, 10, 10)}).position.y, 24);  // overlaps: 4 under it
  // Twelve obstacles listed bottom-up: each pass clears only one.
  std::vector<Rect2> stack;
  // Fourteen obstacles, 24 apart with the lowest on screen first. Moving under one lands on the
  // next, which the pass has already gone by, so each pass gains a single step. After twelve
  // passes the search gives up at 288, even though the obstacle at 288 is still in the way.
  for (int i = 13; i >= 0; --i) stack.push_back(Rect2(0, 24.0f * float(i), 100, 20));
  EXPECT_EQ(HudCleanModel::below(r, stack).position.y, 12 * 24);
}

// The band starts 8 right of the profile (12 + 260 + 8 = 280), or at 240 without one. It ends 12
// short of the viewport, or 8 left of an item high enough to count (1108 - 8 = 1100). A right dock
// cuts it in the same way, but not on a phone.
TEST(HudCleanModel, BandKeepsAHundredAndStopsAtTheRightItems) {
  using In = HudCleanModel::BandInput;
  struct Case {
    const char* what;
    In in;
    float left, right;
  } cases[] = {
      {"no profile", In{{1280, 720}, std::nullopt, {}, std::nullopt, false}, 240, 1268},
      {"minimap high", In{{1280, 720}, Rect2(12, 12, 260, 90), {Rect2(1108, 12, 160, 160)}, std::nullopt, false}, 280,
       1100},
      {"item too low", In{{1280, 720}, Rect2(12, 12, 260, 90), {Rect2(900, 210, 60, 60)}, std::nullopt, false}, 280,
       1268},
      {"dock", In{{1280, 720}, Rect2(12, 12, 260, 90), {}, Rect2(988, 216, 280, 10), false}, 280, 980},
      {"dock on a phone", In{{1280, 720}, Rect2(12, 12, 260, 90), {}, Rect2(988, 216, 280, 10), true}, 280, 1268},
      {"narrow", In{{300, 720}, Rect2(12, 12, 260, 90), {Rect2(200, 12, 80, 80)}, std::nullopt, false}, 280, 380},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [l, r] = HudCleanModel::band(c.in);
    // In the narrow case the item would end the band at 192, left of its start. The minimum width
    // of 100 wins and gives 380, even though the viewport is only 300 wide.
    EXPECT_EQ(l, c.left);
    EXPECT_EQ(r, c.right);
    EXPECT_GE(r - l, HudCleanModel::MIN_BAND);
  }
}

// The common input: a profile and a visible target, with everything else left for the test to add.
// The profile is also the first obstacle, which is why it heads the used list. The band is fixed
// and does not follow the viewport width passed in.
HudCleanModel::TopInput top(float vw = 1280) {
  HudCleanModel::TopInput in;
  in.viewport = {vw, 720};
  in.profile = Rect2(12, 12, 260, 90);
  in.obstacles = {in.profile};
  in.target = {{300, 70}, true};
  in.band = {300, 1000};
  return in;
}

// The x of 380 is (1280 - 520) / 2, the middle of the viewport; the middle of this band would give
// 390. The target ends at y 82, so 88 clears it.
TEST(HudCleanModel, BossBarCentredInTheBand) {
  auto in = top();
  in.boss = HudCleanModel::Item{{520, 64}, true};
  const auto out = HudCleanModel::place_top(in);
  ASSERT_TRUE(out.boss);
  EXPECT_EQ(*out.boss, Rect2(380, 88, 520, 64));
  // The boss bar joins the used list, so whatever is placed against that list later keeps clear of
  // it.
  EXPECT_EQ(out.used.back(), *out.boss);
  // Something in the way moves it under.
  in.obstacles.push_back(Rect2(700, 80, 100, 30));
  // The obstacle spans y 80 to 110 and crosses the bar, which drops to 110 + 4.
  EXPECT_EQ(HudCleanModel::place_top(in).boss->position.y, 114);
  // A narrow band shrinks it.
  in.band = {300, 700};
  // The bar is cut to the band's width, 700 - 300.
  EXPECT_EQ(HudCleanModel::place_top(in).boss->size.x, 400);
}

// Beside the target means 8 to its right: 282 + 300 + 8 = 590. With a width of 200 it would end at
// 790, which passes the margin of an 800 viewport (788), so it goes 4 under the target instead, at
// 12 + 70 + 4 = 86. The effect row takes y 86 when that place is free and otherwise moves under
// the second frame, to 130.
TEST(HudCleanModel, TargetOfTargetBesideOrUnderTheTarget) {
  struct Case {
    const char* what;
    float viewport_w;
    std::vector<Rect2> extra;
    Vector2 tot_at;
    float row_y;
  } cases[] = {
      // tr = (282, 12, 300, 70); beside: x = 590.
      {"room beside", 1280, {}, {590, 12}, 86},
      {"passes the right margin", 800, {}, {282, 86}, 86 + 40 + 4},
      {"an obstacle beside", 1280, {Rect2(650, 20, 40, 40)}, {282, 86}, 86 + 40 + 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto in = top(c.viewport_w);
    for (const auto& r : c.extra) in.obstacles.push_back(r);
    in.tot = HudCleanModel::Item{{200, 40}, true};
    in.target_row = HudCleanModel::Item{{120, 24}, true};
    const auto out = HudCleanModel::place_top(in);
    EXPECT_EQ(out.target, Rect2(282, 12, 300, 70));
    ASSERT_TRUE(out.tot && out.target_row_at);
    EXPECT_EQ(out.tot->position, c.tot_at);
    EXPECT_EQ(out.target_row_at->y, c.row_y);
    EXPECT_EQ(out.target_row_at->x, 282);
    // The row may grow only as wide as the target frame above it.
    EXPECT_EQ(out.target_row_max_w, 300);
  }
}

// A hidden target takes its effect row with it, even when the row itself is marked visible. That
// leaves the profile and the player's row, 4 under the profile at 12 + 90 + 4 = 106 and limited to
// its width of 260.
TEST(HudCleanModel, UsedHoldsOnlyWhatShows) {
  auto in = top();
  in.target.visible = false;
  in.tot = HudCleanModel::Item{{200, 40}, false};
  in.target_row = HudCleanModel::Item{{120, 24}, true};  // the target is hidden: not counted
  in.player_row = HudCleanModel::Item{{100, 20}, true};
  const auto out = HudCleanModel::place_top(in);
  ASSERT_EQ(out.used.size(), 2u);
  EXPECT_EQ(out.used[1], Rect2(12, 106, 100, 20));
  EXPECT_EQ(out.player_row_max_w, 260);
}

// Without the flag the item is centred in the viewport, (1280 - 200) / 2 = 540, and pushed under
// the used rectangle to 170 + 4. With it the item is centred in the band, (240 + 600) / 2 - 100 =
// 320. A band too far right would give 650, so x stops at 844 - 200 - 8 = 636.
TEST(HudCleanModel, SlotCentresOrFollowsTheBand) {
  const std::vector<Rect2> used = {Rect2(500, 130, 300, 40)};
  EXPECT_EQ(HudCleanModel::slot({200, 30}, 140, {1280, 720}, {300, 1000}, false, used), Vector2(540, 174));
  EXPECT_EQ(HudCleanModel::slot({200, 30}, 66, {844, 390}, {240, 600}, true, {}), Vector2(320, 66));
  EXPECT_EQ(HudCleanModel::slot({200, 30}, 66, {844, 390}, {700, 800}, true, {}), Vector2(636, 66));
}

// The minimap is resized for the mode and set 12 from the right edge, 1280 - 12 - 160 = 1108,
// whatever x and size it had. The zoom buttons, 48 wide, stand 8 to its left: 1108 - 8 - 48 =
// 1052.
TEST(HudCleanModel, ModeSizesAndTheZoomButtons) {
  EXPECT_EQ(HudCleanModel::mode_sizes(false).minimap, 160);
  EXPECT_EQ(HudCleanModel::mode_sizes(true).minimap, 110);
  EXPECT_EQ(HudCleanModel::minimap_rect(Rect2(1000, 12, 170, 170), 1280, false), Rect2(1108, 12, 160, 160));
  EXPECT_EQ(HudCleanModel::zoom_rect(Rect2(1108, 12, 160, 160), false), Rect2(1052, 116, 48, 96));
  EXPECT_EQ(HudCleanModel::zoom_rect(Rect2(1158, 12, 110, 110), true), Rect2(1102, 22, 48, 100));
  EXPECT_EQ(HudCleanModel::quest_at(std::nullopt), Vector2(12, 148));
  EXPECT_EQ(HudCleanModel::quest_at(90.0f), Vector2(12, 142));
}

// A dock name is passed on unchecked, so "nowhere" parses and the caller has to know which docks
// exist. A free place needs exactly two whole numbers; a space after the comma and a minus sign
// are accepted. Anything else leaves both results empty.
TEST(HudDocksModel, StoredValues) {
  struct Case {
    const char* value;
    std::optional<std::string> dock;
    std::optional<Vector2> free;
  } cases[] = {
      {"dock:right", std::string("right"), std::nullopt},
      {"dock:nowhere", std::string("nowhere"), std::nullopt},
      {"free:640,200", std::nullopt, Vector2(640, 200)},
      {"free:-5, 30", std::nullopt, Vector2(-5, 30)},
      {"", std::nullopt, std::nullopt},
      {"free:640", std::nullopt, std::nullopt},
      {"free:6.5,2", std::nullopt, std::nullopt},
      {"free:a,b", std::nullopt, std::nullopt},
      {"free:1,2,3", std::nullopt, std::nullopt},
      {"free:,", std::nullopt, std::nullopt},
      {"right", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const auto s = HudDocksModel::parse(c.value);
    EXPECT_EQ(s.dock, c.dock);
    EXPECT_EQ(s.free.has_value(), c.free.has_value());
    if (s.free && c.free) {
      EXPECT_EQ(*s.free, *c.free);
    }
  }
  // The fractions are cut off, not rounded. The parser refuses decimals, so a value written with
  // them could not be read back.
  EXPECT_EQ(HudDocksModel::free_value({640.9f, 200.2f}), "free:640,200");
}

// The right dock is 280 wide and 12 from the edge: 1280 - 280 - 12 = 988. The loot dock has room
// at 860 on the wide screen and is pulled back by the same sum on the narrow one, 700 - 280 - 12 =
// 408. A free panel keeps its corner 60 from the right and 30 from the bottom, so part of it can
// still be grabbed.
TEST(HudDocksModel, DockPlacesAndTheClamp) {
  EXPECT_EQ(HudDocksModel::right_at({1280, 720}, false), Vector2(988, 216));
  EXPECT_EQ(HudDocksModel::right_at({1280, 720}, true), Vector2(988, 180));
  EXPECT_EQ(HudDocksModel::loot_at({1280, 720}), Vector2(860, 380));
  EXPECT_EQ(HudDocksModel::loot_at({700, 720}), Vector2(408, 380));
  struct Case {
    Vector2 in, out;
  } cases[] = {{{-40, -9}, {0, 0}}, {{5000, 5000}, {1220, 690}}, {{300, 200}, {300, 200}}};
  for (const auto& c : cases) EXPECT_EQ(HudDocksModel::clamp_free(c.in, {1280, 720}), c.out);
  // A move of exactly 8 is still a click. Six on each axis is about 8.5 in a straight line and
  // starts a drag, though neither axis alone passes 8.
  EXPECT_FALSE(HudDocksModel::drag_starts({100, 100}, {108, 100}));
  EXPECT_TRUE(HudDocksModel::drag_starts({100, 100}, {106, 106}));
}

// A dock also catches drops a little outside its rectangle: 50 to the left counts, while x 926,
// which is 62 from the edge at 988, does not. The index is the number of panel centres above the
// drop, so y 300 between centres 250 and 350 gives 1. No dock gives an empty name and -1.
TEST(HudDocksModel, Drops) {
  const std::vector<HudDocksModel::DockSpot> docks = {
      {"right", Rect2(988, 216, 280, 200), {250, 350}},
      {"loot", Rect2(860, 380, 280, 240), {}},
  };
  struct Case {
    const char* what;
    Vector2 centre;
    const char* dock;
    int index;
  } cases[] = {
      {"50 px left of the right dock", {938, 240}, "right", 0},
      {"between two panels", {1100, 300}, "right", 1},
      {"under both", {1100, 400}, "right", 2},  // the right dock comes first
      {"loot dock", {900, 600}, "loot", 0},
      {"61 px left", {926, 240}, "", -1},
      {"far away", {300, 300}, "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto d = HudDocksModel::drop(c.centre, docks);
    EXPECT_EQ(d.dock, c.dock);
    EXPECT_EQ(d.index, c.index);
  }
}

// With the first argument false nothing hides the tracker, even when the other four are all true.
// With it true, any one of the four is enough.
TEST(HudDocksModel, PhoneQuestHiding) {
  EXPECT_FALSE(HudDocksModel::quest_hidden(false, true, true, true, true));
  EXPECT_FALSE(HudDocksModel::quest_hidden(true, false, false, false, false));
  EXPECT_TRUE(HudDocksModel::quest_hidden(true, true, false, false, false));
  EXPECT_TRUE(HudDocksModel::quest_hidden(true, false, true, false, false));
  EXPECT_TRUE(HudDocksModel::quest_hidden(true, false, false, true, false));
  EXPECT_TRUE(HudDocksModel::quest_hidden(true, false, false, false, true));
}

// An empty viewport falls back to 853.33 by 480, so the scale is never zero. Five units there
// would come to about 3.3, which the font floor lifts to 7.
TEST(HudMobileModel, FramePointsByAxisLengthsByWidth) {
  const HudMobileModel::Frame base({1300, 600}), wide({2600, 600}), none({0, 0});
  EXPECT_EQ(base.m(24, 20), Vector2(24, 20));
  EXPECT_EQ(base.ms(300), 300);
  EXPECT_EQ(wide.m(24, 20), Vector2(48, 20));
  EXPECT_EQ(wide.ms(Vector2(300, 76)), Vector2(600, 152));
  EXPECT_EQ(none.hud(), Vector2(853.3333f, 480));
  EXPECT_EQ(none.font(5), 7);  // at least 7
  EXPECT_EQ(base.font(14.4f), 14);
}

// The table is the source of the positions that the phone layout applies, in units of a 1300 by
// 600 screen.
TEST(HudMobileModel, TableWithAndWithoutAParty) {
  auto find = [](const std::vector<HudMobileModel::Place>& v, const char* name) {
    for (const auto& p : v)
      if (p.name == name) return std::optional<HudMobileModel::Place>(p);
    // An empty result means that the table has no such row, which is different from a row marked
    // hidden.
    return std::optional<HudMobileModel::Place>();
  };
  const auto party = HudMobileModel::places(true), solo = HudMobileModel::places(false);
  EXPECT_EQ(find(party, "BuffBar")->at, Vector2(332, 24));
  EXPECT_EQ(find(party, "BuffBar")->scale, 0.4f);
  EXPECT_EQ(find(solo, "BuffBar")->at, Vector2(24, 102));
  EXPECT_EQ(find(party, "PartyFrames")->at, Vector2(24, 120));
  EXPECT_EQ(find(party, "PartyFrames")->scale, 0.7f);
  // Without a party the frames have no row at all, while the ability bar is listed and hidden.
  EXPECT_FALSE(find(solo, "PartyFrames"));
  EXPECT_EQ(find(party, "ChatFeed")->at, Vector2(24, 340));
  EXPECT_EQ(find(solo, "ChatFeed")->at, Vector2(24, 316));
  EXPECT_TRUE(find(party, "QuestTracker")->hidden);
  EXPECT_FALSE(find(solo, "QuestTracker")->hidden);
  EXPECT_TRUE(find(solo, "AbilityBar")->hidden);
  EXPECT_EQ(find(solo, "PlayerProfile")->min_size, Vector2(300, 76));
}

// The keyboard height arrives in screen pixels and is converted to HUD units: 300 * 480 / 1080 =
// 133.33. While it is open the window ends 6 frame units above it and its minimum height falls
// from 560 to 150 units, so that it can shrink.
TEST(HudMobileModel, ChatWindowAboveTheKeyboard) {
  const HudMobileModel::Frame f({853.3333f, 480});
  const auto open = HudMobileModel::chat(f, 300, 1080);
  EXPECT_NEAR(open.keyboard, 133.33f, 0.01f);
  EXPECT_NEAR(open.bottom, 480 - 133.333f - f.ms(6), 0.01f);
  EXPECT_NEAR(open.min_height, f.ms(150), 0.01f);
  const auto none = HudMobileModel::chat(f, 0, 1080);
  EXPECT_NEAR(none.bottom, none.at.y + f.ms(560), 0.01f);
  EXPECT_NEAR(none.min_height, f.ms(560), 0.01f);
  // A keyboard taller than the screen leaves the 150-unit minimum.
  const auto tall = HudMobileModel::chat(f, 1000, 1080);
  // Only about 32 would be left above this keyboard, so the bottom is measured down from the
  // window's top instead and ends up behind the keyboard.
  EXPECT_NEAR(tall.bottom, tall.at.y + f.ms(150), 0.01f);
  EXPECT_NEAR(open.right - open.at.x, f.ms(470), 0.01f);
}

// Any tab that is neither "party" nor "all" gets the neutral text, private chats included. The
// experience label puts a point between thousands and a comma before its one rounded decimal, and
// a maximum of zero reads as 0,0% instead of dividing by it.
TEST(HudMobileModel, TextsAndTabLooks) {
  EXPECT_EQ(HudMobileModel::placeholder("party"), "Escreva no Grupo…");
  EXPECT_EQ(HudMobileModel::placeholder("all"), "Escreva no Geral…");
  EXPECT_EQ(HudMobileModel::placeholder("pm:bia"), "Escreva…");
  EXPECT_EQ(HudMobileModel::exp_label(1250, 5000), "EXP 1.250 / 5.000 · 25,0%");
  EXPECT_EQ(HudMobileModel::exp_label(0, 0), "EXP 0 / 0 · 0,0%");
  EXPECT_EQ(HudMobileModel::exp_label(2, 3), "EXP 2 / 3 · 66,7%");
  EXPECT_TRUE(HudMobileModel::tab_look(true).filled);
  EXPECT_FALSE(HudMobileModel::tab_look(false).filled);
  EXPECT_EQ(HudMobileModel::exp_font(HudMobileModel::Frame({844, 390})), 8);
  const auto c = HudMobileModel::target(HudMobileModel::Frame({1300, 600}), 40);
  EXPECT_EQ(c.left, 490);
  EXPECT_EQ(c.right, 810);
  EXPECT_EQ(c.bottom, 80);
}

// The cover keeps state between calls, so each case is one sequence: closed, open, still open,
// closed, closed. The tracker's visibility is remembered from the call that opens the chat.
TEST(HudMobileModel, ChatCoverBringsBackOnlyAShownTracker) {
  struct Case {
    bool tracker_shown;
    bool restored;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tracker_shown);
    HudMobileModel::ChatCover cover;
    EXPECT_FALSE(cover.layout(false, c.tracker_shown).restore_group);
    const auto open = cover.layout(true, c.tracker_shown);
    EXPECT_TRUE(open.hide_group);
    EXPECT_TRUE(open.joy_hidden);
    EXPECT_EQ(open.hide_tracker, c.tracker_shown);
    // By now the tracker is hidden because the cover hid it. Taking this false as the player's
    // choice would lose the tracker when the chat closes.
    cover.layout(true, false);  // the tracker is hidden now
    const auto closed = cover.layout(false, false);
    EXPECT_TRUE(closed.restore_group);
    EXPECT_FALSE(closed.joy_hidden);
    EXPECT_EQ(closed.restore_tracker, c.restored);
    EXPECT_FALSE(cover.layout(false, false).restore_group);  // only the first layout
  }
}

// The colour changes at 120 and again at 250, each limit belonging to the slower side. A negative
// time stands for no reading and takes the alert colour with dashes; 37.6 is rounded to 38.
TEST(HudMobileWireModel, PingAndBag) {
  struct Case {
    double rtt;
    engine::Color colour;
    const char* label;
  } cases[] = {
      {119, UITokens::SUCCESS, "119 ms"}, {120, UITokens::GOLD_500, "120 ms"}, {249, UITokens::GOLD_500, "249 ms"},
      {250, UITokens::ALERT, "250 ms"},   {-1, UITokens::ALERT, "-- ms"},      {37.6, UITokens::SUCCESS, "38 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtt);
    const auto p = HudMobileWireModel::ping(c.rtt);
    EXPECT_EQ(p.colour, c.colour);
    EXPECT_EQ(p.label, c.label);
  }
  EXPECT_EQ(HudMobileWireModel::bag_text(35), "35/36");
  EXPECT_EQ(HudMobileWireModel::bag_colour(35), UITokens::TEXT_200);
  // The bag holds 36, and its colour changes only when it is completely full.
  EXPECT_EQ(HudMobileWireModel::bag_colour(36), UITokens::HUD_HP);
  EXPECT_EQ(HudMobileWireModel::ping_bars(14)[2], Rect2(10, 1, 3, 11));
}

// The first active quest wins over the separate title, so "Outra" never shows. With an empty list
// the chip falls back to that title, and without one it stays hidden even if there is an objective
// and progress. The capitals must cover accented letters too, as in "MISSÃO".
TEST(HudMobileWireModel, QuestChipAndMemberMenu) {
  std::vector<QuestListEntry> active = {{"q1", "Lobos da Colina", "Cace lobos", "3 / 10"}};
  auto chip = HudMobileWireModel::quest_chip(true, active, "Outra", "", "");
  EXPECT_TRUE(chip.shown);
  EXPECT_EQ(chip.title, "LOBOS DA COLINA");
  EXPECT_EQ(chip.progress, "3 / 10");
  EXPECT_FALSE(HudMobileWireModel::quest_chip(false, active, "", "", "").shown);
  EXPECT_FALSE(HudMobileWireModel::quest_chip(true, {}, "", "obj", "1 / 2").shown);
  chip = HudMobileWireModel::quest_chip(true, {}, "Missão da Ponte", "Fale com Ana", "0 / 1");
  EXPECT_EQ(chip.title, "MISSÃO DA PONTE");
  EXPECT_EQ(HudMobileWireModel::member_header("Guerreiro Sete"), "GUERREIRO SETE · segurou o quadro");
  // The menu is kept on the screen: 400 + 158 would pass 480, so it moves up to 480 - 158 = 322,
  // and a negative y becomes 0.
  EXPECT_EQ(HudMobileWireModel::member_menu_y(400, 480, 158), 322);
  EXPECT_EQ(HudMobileWireModel::member_menu_y(-20, 480, 158), 0);
  EXPECT_EQ(HudMobileWireModel::whisper_text("guerreiro7"), "/w guerreiro7 ");
  ASSERT_EQ(HudMobileWireModel::member_entries().size(), 4u);
  EXPECT_EQ(HudMobileWireModel::member_entries()[2].text, "Promover a líder");
  EXPECT_EQ(HudMobileWireModel::sections()[1].tiles[4].text, "Bestiário");
}

// No potions means a dimmed button with no number, but a quick item that has run out still shows
// "0". The plus sign is only for a slot with no item assigned, so the count alone does not decide
// it.
TEST(HudMobileWireModel, QuickButtons) {
  EXPECT_EQ(HudMobileWireModel::potion(0).opacity, HudMobileWireModel::IDLE_OPACITY);
  EXPECT_EQ(HudMobileWireModel::potion(0).count, "");
  EXPECT_EQ(HudMobileWireModel::potion(4).count, "4");
  EXPECT_TRUE(HudMobileWireModel::quick_item("", 0).plus);
  EXPECT_EQ(HudMobileWireModel::quick_item("isca", 0).count, "0");
  EXPECT_FALSE(HudMobileWireModel::quick_item("isca", 0).plus);
}

// A chip shows only for an ally outside the view and is held inside the edges by the inset: 1300 -
// 80 = 1220 across, and 22 from the top. The label divides the distance by 32, so 320 reads as 10m
// and 64 as 2m, and an empty display name falls back to the username.
TEST(HudMobileWireModel, AllyChips) {
  const Vector2 hud(1300, 600);
  const auto m = json(R"({"username":"bia","x":10,"y":0})");
  // 10 tiles to the right, off-screen: at the right edge inset by 80.
  auto a = HudMobileWireModel::ally(m, {1400, 300}, hud, 18, {80, 22}, 320, "Bia");
  EXPECT_TRUE(a.shown);
  EXPECT_NEAR(a.centre.x, 1220, 0.01f);
  EXPECT_NEAR(a.centre.y, 300, 0.01f);
  EXPECT_EQ(a.text, "Bia · 10m");
  EXPECT_NEAR(a.angle, 0, 1e-4);
  EXPECT_FALSE(HudMobileWireModel::ally(m, {1200, 300}, hud, 18, {80, 22}, 320, "Bia").shown);  // in view
  a = HudMobileWireModel::ally(m, {650, -200}, hud, 18, {80, 22}, 64, "");
  EXPECT_NEAR(a.centre.y, 22, 0.01f);
  EXPECT_EQ(a.text, "bia · 2m");
  // The player's own name, a member marked offline and one with a coordinate missing are left out.
  // This entry has no online field and is still listed, so a missing field counts as online.
  EXPECT_TRUE(HudMobileWireModel::member_listed(m, "eu"));
  EXPECT_FALSE(HudMobileWireModel::member_listed(m, "bia"));
  EXPECT_FALSE(HudMobileWireModel::member_listed(json(R"({"username":"a","x":1,"y":1,"online":false})"), "eu"));
  EXPECT_FALSE(HudMobileWireModel::member_listed(json(R"({"username":"a","x":1})"), "eu"));
}

}  // namespace
}  // namespace client
