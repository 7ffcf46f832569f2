/*
 * Checks the player context menu and the inspect rows as plain models, without opening a window.
 * The menu cases store a player with show(), read the lines back and ask choose() what an entry
 * would act on; placement is a separate function of mouse and screen. The inspect cases turn one
 * JSON answer into an ordered list of text rows and count the equipment entries that had to be
 * left out.
 */
#include <gtest/gtest.h>

#include "client/windows/player/context_menu_model.h"
#include "client/windows/player/inspect_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
using player_menu::ContextMenuModel;
using player_menu::Entry;

Dict parse(const char* json) { return *engine::parse_json(json); }

// The trade range includes its limit: 320 px is near enough and 320.5 is not. The last two rows
// differ in that, and in the missing character name that falls back to the user name.
TEST(PlayerContextMenu, LinesAndTrade) {
  struct Case {
    const char* what;
    const char* user;
    const char* char_name;
    const char* cls;
    int level;
    float distance;  // < 0: not in the world
    const char* name;
    const char* info;
    bool trade;
  } cases[] = {
      {"from the chat, absent from the world", "bia", "Beatriz", "", 0, -1, "Beatriz", "Jogador", false},
      {"in the world at 320 px", "bia", "Beatriz", "mago", 12, 320, "Beatriz", "Classe: mago  |  Nível: 12", true},
      {"at 320.5 px", "bia", "", "mago", 12, 320.5f, "bia", "Classe: mago  |  Nível: 12", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContextMenuModel m;
    // A negative distance stands for a player who is not in the world and is ruled out first, as
    // -1 would otherwise be handed on as a very short distance.
    bool near = c.distance >= 0 && player_menu::in_trade_range(c.distance);
    m.show(c.user, c.char_name, c.cls, c.level, near);
    EXPECT_EQ(m.name_line(), c.name);
    EXPECT_EQ(m.info_line(), c.info);
    EXPECT_EQ(m.trade_enabled(), c.trade);
    EXPECT_EQ(m.trade_tooltip(), c.trade ? "" : "Chegue mais perto para trocar");
    // The entry is refused by the model itself and not just greyed out, so choosing it out of
    // range yields nothing.
    EXPECT_EQ(m.choose(Entry::Trade).has_value(), c.trade);
  }
}

TEST(PlayerContextMenu, EntriesChooseTheStoredPlayer) {
  // Before show() there is no stored player, so every entry yields nothing.
  ContextMenuModel none;
  for (Entry e : player_menu::ENTRIES) {
    SCOPED_TRACE(player_menu::caption(e));
    EXPECT_FALSE(none.choose(e).has_value());
  }
  ContextMenuModel m;
  // Near is true here; otherwise Trade would be refused and Close would not be the only exception.
  m.show("bia", "", "mago", 3, true);
  for (Entry e : player_menu::ENTRIES) {
    SCOPED_TRACE(player_menu::caption(e));
    auto c = m.choose(e);
    ASSERT_EQ(c.has_value(), e != Entry::Close);
    if (!c) continue;
    EXPECT_EQ(c->username, "bia");
    EXPECT_EQ(c->char_name, "bia");  // the message entry's name falls back
  }
}

// The rows fit a menu of 248 by 440 px: 1032 + 248 is exactly 1280 and stays put. A menu that
// would overflow is moved in with a 4 px gap, 1280 - 248 - 4 = 1028, and then held at 0, as 400 -
// 440 - 4 is negative. Each axis is handled by itself.
TEST(PlayerContextMenu, PlacementStaysOnScreen) {
  struct Case {
    const char* what;
    Vector2 mouse, screen, want;
  } cases[] = {
      {"room enough", {100, 100}, {1280, 720}, {100, 100}},
      {"exactly fits", {1032, 280}, {1280, 720}, {1032, 280}},
      {"bottom-right corner", {1270, 710}, {1280, 720}, {1028, 276}},
      {"400 px tall screen", {500, 300}, {1280, 400}, {500, 0}},
      {"screen narrower than the menu", {100, 10}, {200, 720}, {0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vector2 p = player_menu::place(c.mouse, c.screen);
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
  }
}

// The lower-case key wins over the capitalised one, and a value that is not a number reads 0
// rather than failing.
TEST(InspectRows, AttributesByKeyAndFallback) {
  struct Case {
    const char* what;
    const char* record;
    const char* first_row;
  } cases[] = {
      {"small key", R"({"str":7,"Str":9})", "FOR 7    AGI 0    DES 0"},
      {"capitalised only", R"({"Str":9,"Agi":2})", "FOR 9    AGI 2    DES 0"},
      {"neither", R"({})", "FOR 0    AGI 0    DES 0"},
      {"wrong type reads 0", R"({"str":"muito","dex":[1]})", "FOR 0    AGI 0    DES 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list also holds title and equipment rows, so the attribute rows are picked out by kind;
    // there are two, and the first shows str, agi and dex.
    std::vector<inspect::InspectRow> rows = inspect::inspect_rows(parse(c.record));
    std::vector<std::string> stats;
    for (const auto& r : rows)
      if (r.kind == inspect::RowKind::Stats) stats.push_back(r.text);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0], c.first_row);
  }
}

// Compares the whole list, so order and blank separator rows count too. The guild row appears only
// with a guild name, and its brackets only with a rank. A missing race and class leave the single
// space that joins them.
TEST(InspectRows, WholeAnswerInOrder) {
  struct Case {
    const char* what;
    const char* record;
    std::vector<std::string> texts;
    int skipped;
  } cases[] = {
      {"full",
       R"({"username":"bia","charName":"Beatriz","level":12,"race":"elfo","class":"mago","guildName":"Lobos",
           "guildRank":"Oficial","maxHp":320,"maxMp":80,"int":15,"luk":3,"vit":4,
           "equippedItems":[{"name":"Cajado","upgradeLevel":3},"x",{"name":"Capa","upgradeLevel":0},{}]})",
       {"Beatriz  —  Nv. 12", "elfo mago", "Guilda: Lobos [Oficial]", "", "HP máx 320    MP máx 80",
        "FOR 0    AGI 0    DES 0", "INT 15    SOR 3    VIT 4", "", "Equipamento", "Cajado +3", "Capa", "?"},
       1},
      {"bare", R"({"equippedItems":[]})",
       {"?  —  Nv. 1", " ", "", "HP máx 0    MP máx 0", "FOR 0    AGI 0    DES 0", "INT 0    SOR 0    VIT 0", "",
        "Equipamento", "Nada equipado."},
       0},
      {"guild without rank, user name", R"({"username":"bia","guildName":"Lobos"})",
       {"bia  —  Nv. 1", " ", "Guilda: Lobos", "", "HP máx 0    MP máx 0", "FOR 0    AGI 0    DES 0",
        "INT 0    SOR 0    VIT 0", "", "Equipamento", "Nada equipado."},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at -1, so a 0 afterwards proves that the count was written. In the full case "x" is
    // skipped and counted, while the empty object is still an item and shows "?".
    int skipped = -1;
    std::vector<std::string> texts;
    for (const auto& r : inspect::inspect_rows(parse(c.record), &skipped)) texts.push_back(r.text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(skipped, c.skipped);
  }
}

}  // namespace
}  // namespace client
