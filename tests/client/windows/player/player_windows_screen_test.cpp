// The player context menu and the inspect window as a player sees them,
// and what the menu's entries announce.
#include <gtest/gtest.h>

#include "client/windows/player/inspect_window.h"
#include "client/windows/player/player_context_menu.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/social_window_shots.h"

namespace client {
namespace {

using engine::Dict;
using player_menu::Entry;

// The result is dereferenced unchecked, so the text given here has to be valid JSON.
Dict parse(const char* json) { return *engine::parse_json(json); }

class PlayerWindowsTest : public test::SocialWindowShots {
 protected:
  PlayerWindowsTest() : SocialWindowShots("tests/client/windows/player/references/") {}
};

TEST_F(PlayerWindowsTest, ContextMenuAtTheCornerWithTradeDisabled) {
  PlayerContextMenu* menu = add<PlayerContextMenu>(1280, 720);
  std::vector<std::string> heard;
  // Six handlers write into one list, each with its own word in front, so an entry wired to the
  // wrong signal shows up as the wrong word.
  menu->inspect_requested.connect([&](const std::string& u) { heard.push_back("inspect " + u); });
  menu->party_invite_requested.connect([&](const std::string& u) { heard.push_back("party " + u); });
  menu->friend_add_requested.connect([&](const std::string& u) { heard.push_back("friend " + u); });
  menu->trade_requested.connect([&](const std::string& u) { heard.push_back("trade " + u); });
  menu->guild_invite_requested.connect([&](const std::string& u) { heard.push_back("guild " + u); });
  menu->pm_requested.connect([&](const std::string& u, const std::string& c) { heard.push_back("pm " + u + " " + c); });

  // The point lies 10 px from the corner, too near for the menu to fit. The empty class and level
  // 0 make the info line fall back to "Jogador", and the last argument, false, disables Trade and
  // gives it its tooltip.
  menu->show_at({1270, 710}, "bia", "Beatriz", "", 0, false);
  tree.step(0.016);
  EXPECT_TRUE(menu->is_open());
  // The menu is pushed back inside the view with a 4 px margin: x = 1280 - 248 - 4 = 1028 and y =
  // 720 - 440 - 4 = 276.
  EXPECT_EQ(menu->get_position().x, 1280 - 248 - 4);
  EXPECT_EQ(menu->get_position().y, 720 - 440 - 4);
  EXPECT_EQ(menu->name_label()->get_text(), "Beatriz");
  EXPECT_EQ(menu->info_label()->get_text(), "Jogador");
  EXPECT_TRUE(menu->entry_button(Entry::Trade)->is_disabled());
  EXPECT_EQ(menu->entry_button(Entry::Trade)->get_tooltip_text(), "Chegue mais perto para trocar");
  shot(1280, 720, "context_menu.png");

  struct Case {
    Entry entry;
    const char* heard;  // "" = nothing
  } cases[] = {
      {Entry::Inspect, "inspect bia"}, {Entry::Message, "pm bia Beatriz"}, {Entry::Party, "party bia"},
      {Entry::Friend, "friend bia"},   {Entry::Trade, "trade bia"},        {Entry::Guild, "guild bia"},
      {Entry::Close, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(player_menu::caption(c.entry));
    heard.clear();
    // Shown again on every round because the entry pressed before has closed the menu. The last
    // argument is now true, which lets Trade announce like the rest.
    menu->show_at({100, 100}, "bia", "Beatriz", "mago", 12, true);
    EXPECT_EQ(menu->info_label()->get_text(), "Classe: mago  |  Nível: 12");
    menu->entry_button(c.entry)->pressed.emit();
    // The whole list is compared, so a second signal from the same press fails too. Close has an
    // empty text and must leave the list empty.
    EXPECT_EQ(heard, *c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
    EXPECT_FALSE(menu->is_open());
  }
}

TEST_F(PlayerWindowsTest, InspectWindowRows) {
  InspectWindow* win = add<InspectWindow>(1280, 720);
  // The string "junk" among the items must give no row, and an upgrade level of 0 must add no "+0"
  // to the name.
  win->show_data(parse(R"({"username":"bia","charName":"Beatriz","level":12,"race":"elfo","class":"mago",
      "guildName":"Lobos da Serra","guildRank":"Oficial","maxHp":320,"maxMp":180,
      "Str":9,"agi":11,"dex":14,"int":22,"luk":5,"vit":8,
      "equippedItems":[{"name":"Cajado Rúnico","templateId":"staff_t3","rarity":"epic","upgradeLevel":3},
                       {"name":"Capa de Lã","templateId":"cloak_t1","upgradeLevel":0},"junk"]})"));
  ASSERT_TRUE(win->is_visible());
  EXPECT_EQ(win->texts(), (std::vector<std::string>{"Beatriz  —  Nv. 12", "elfo mago", "Guilda: Lobos da Serra [Oficial]", "",
                                                    "HP máx 320    MP máx 180", "FOR 9    AGI 11    DES 14",
                                                    "INT 22    SOR 5    VIT 8", "", "Equipamento", "Cajado Rúnico +3",
                                                    "Capa de Lã"}));
  shot(1280, 720, "inspect_window.png");
  // The same window is filled a second time, so rows left from Beatriz would show here. Without an
  // item list the last row says that nothing is equipped.
  win->show_data(parse(R"({"username":"tom"})"));
  EXPECT_EQ(win->texts().back(), "Nada equipado.");
}

}  // namespace
}  // namespace client
