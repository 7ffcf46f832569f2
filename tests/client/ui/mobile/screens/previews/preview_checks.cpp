// What each touch-screen preview scene shows, by path.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/preview_frame.h"
#include "client/ui/mobile/screens/previews/guild_previews.h"
#include "client/ui/mobile/screens/previews/npc_previews.h"
#include "client/ui/mobile/screens/previews/preview_samples.h"
#include "client/ui/mobile/screens/previews/progress_previews.h"
#include "client/ui/mobile/screens/previews/quest_menu_previews.h"
#include "client/ui/mobile/screens/previews/social_previews.h"
#include "client/ui/mobile/screens/social/amigos/party_card.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "preview_checks.h"

namespace client::test {
namespace {

using engine::Dict;
namespace ps = preview_samples;

// A table entry ties a path to a check written for one preview class, and nothing at compile time
// confirms that the two belong together. The dynamic_cast does so at run time, and on a mismatch
// the failure names the class the scene was really made of. It compiles only because PreviewFrame
// is polymorphic.
template <class P>
P& as(PreviewFrame& f) {
  auto* p = dynamic_cast<P*>(&f);
  if (!p) ADD_FAILURE() << "another preview class: " << f.get_class();
  return *p;
}

}  // namespace

// Builds the table anew on each call. The checks run long after this function has returned, so no
// lambda may hold a reference to a local: D is used up while the keys are made, and the helpers'
// parameters and the loop's g are copied into the closures. A key must equal its scene's path to
// the letter. Writing one key twice through operator[] replaces the earlier check and leaves the
// map one entry short, which the count comparison in the test that walks the table brings to
// light.
std::map<std::string, Check> checks() {
  std::map<std::string, Check> c;
  // Prefix for the keys spelled out here: D + "Loja/loja_sell_preview" gives
  // "ui/mobile/screens/Loja/loja_sell_preview". Scenes whose class has a path constant are keyed
  // by that constant instead.
  const std::string D = "ui/mobile/screens/";
  c[FriendsPreview::PATH] = [](PreviewFrame& f) {
    FriendsScreen& s = *as<FriendsPreview>(f).screen();
    EXPECT_TRUE(s.model().ready());
    EXPECT_EQ(s.model().friend_count(), 5);
    EXPECT_EQ(s.model().online_count(), 3);
    EXPECT_TRUE(s.model().requests().empty());
    EXPECT_FALSE(s.party_card().model().current().in_party);
  };
  // Ready and zero friends are checked together, because a count of zero alone would also fit a
  // list that has not arrived yet.
  c[D + "Amigos/amigos_empty_preview"] = [](PreviewFrame& f) {
    FriendsScreen& s = *as<FriendsPreview>(f).screen();
    EXPECT_TRUE(s.model().ready());
    EXPECT_EQ(s.model().friend_count(), 0);
  };
  c[D + "Amigos/amigos_loading_preview"] = [](PreviewFrame& f) {
    FriendsScreen& s = *as<FriendsPreview>(f).screen();
    // Not loaded could still mean that the load went wrong. Only with failed() false as well is
    // the screen really left waiting.
    EXPECT_FALSE(s.model().loaded()) << "no list comes, and none is asked for";
    EXPECT_FALSE(s.model().failed());
  };
  // Leader and plain member are two scenes with the same in_party and opposite leading, so a
  // sample that forgets to set the leader fails here and not in the next check.
  c[D + "Amigos/amigos_leader_preview"] = [](PreviewFrame& f) {
    const auto& v = as<FriendsPreview>(f).screen()->party_card().model().current();
    EXPECT_TRUE(v.in_party);
    EXPECT_TRUE(v.leading);
    EXPECT_EQ(v.rows.size(), 3u);
  };
  c[D + "Amigos/amigos_party_preview"] = [](PreviewFrame& f) {
    const auto& v = as<FriendsPreview>(f).screen()->party_card().model().current();
    EXPECT_TRUE(v.in_party);
    EXPECT_FALSE(v.leading);
  };
  c[D + "Amigos/amigos_friends_preview"] = [](PreviewFrame& f) {
    FriendsScreen& s = *as<FriendsPreview>(f).screen();
    EXPECT_EQ(s.model().segment(), FriendsScreenModel::SEG_FRIENDS);
    // The two requests are in the model although the friends segment is the one open: choosing a
    // segment does not drop the other segment's records.
    EXPECT_EQ(s.model().requests().size(), 2u);
  };
  c[D + "Amigos/amigos_requests_preview"] = [](PreviewFrame& f) {
    FriendsScreen& s = *as<FriendsPreview>(f).screen();
    EXPECT_EQ(s.model().segment(), FriendsScreenModel::SEG_REQUESTS);
    EXPECT_EQ(s.model().requests().size(), 3u);
    // No request has been answered in this scene. The busy scene expects the opposite for the same
    // id, so the two checks together show that the flag comes from the scene's settings and not
    // from the sample record.
    EXPECT_FALSE(s.model().busy("r1"));
  };
  c[D + "Amigos/amigos_group_preview"] = [](PreviewFrame& f) {
    FriendsScreen& s = *as<FriendsPreview>(f).screen();
    // Wide, the party card stands beside the list and there is no group segment.
    if (!s.is_wide()) EXPECT_EQ(s.model().segment(), FriendsScreenModel::SEG_GROUP);
    EXPECT_TRUE(s.party_card().model().current().in_party);
  };
  c[D + "Amigos/amigos_busy_preview"] = [](PreviewFrame& f) {
    FriendsScreen& s = *as<FriendsPreview>(f).screen();
    EXPECT_TRUE(s.model().busy("r1"));
    // Busy is kept per request: answering r1 must leave r2 free to be answered.
    EXPECT_FALSE(s.model().busy("r2"));
  };
  // Makes the check for both bank scenes, which differ only in the heading and in whether a banker
  // is present. The purse, the stored copper, the capacity and the selected item must be the same
  // in both. The closure copies the context pointer and not its text, so callers have to pass
  // something that lives as long as the program, as the string literals below do.
  auto bank = [](const char* context, bool banker) {
    return [context, banker](PreviewFrame& f) {
      BankScreen& s = *as<BankPreview>(f).screen();
      EXPECT_TRUE(s.model().loaded());
      EXPECT_EQ(s.model().banker(), banker);
      EXPECT_EQ(s.context_label().get_text(), context);
      EXPECT_EQ(s.model().mode(), BankScreenModel::Mode::DEPOSIT);
      EXPECT_EQ(s.model().selected(), "i1") << "the health potions, on the bag side";
      EXPECT_EQ(s.model().capacity(), 40);
      EXPECT_EQ(s.model().bank_copper(), 250000);
      EXPECT_EQ(s.model().char_copper(), ps::PURSE);
    };
  };
  c[BankPreview::PATH] = bank("Banqueiro", true);
  c[BankPreview::ACCOUNT_PATH] = bank("Banco da conta", false);
  c[BestiaryPreview::PATH] = [](PreviewFrame& f) {
    BestiaryScreen& s = *as<BestiaryPreview>(f).screen();
    EXPECT_EQ(s.model().entries().size(), 5u);
    EXPECT_EQ(s.model().selected(), "wolf_forest");
    EXPECT_EQ(s.filters_modal(), nullptr);
  };
  c[D + "Bestiario/bestiario_empty_preview"] = [](PreviewFrame& f) {
    BestiaryScreen& s = *as<BestiaryPreview>(f).screen();
    // Tells a bestiary that arrived empty from one still loading, since entries() is empty in
    // either case.
    EXPECT_TRUE(s.model().loaded());
    EXPECT_TRUE(s.model().entries().empty());
  };
  c[D + "Bestiario/bestiario_filters_preview"] = [](PreviewFrame& f) {
    BestiaryScreen& s = *as<BestiaryPreview>(f).screen();
    EXPECT_FALSE(s.model().in_detail());
    // Compared with the preview's own sample function and not with values copied here, so a change
    // to the sample filters needs no edit in this check. The open modal is checked apart, as
    // filters can be set without it being shown.
    EXPECT_EQ(s.model().filters(), BestiaryPreview::sample_filters());
    EXPECT_NE(s.filters_modal(), nullptr);
  };
  // One check for both chat scenes: the lines must be the same with and without the emoji card,
  // and only its visibility follows the picker flag. Looking at the time of the first line as well
  // as the count catches live lines put before the history.
  auto chat = [](bool picker) {
    return [picker](PreviewFrame& f) {
      ChatScreen& s = *as<ChatPreview>(f).screen();
      EXPECT_EQ(s.model().lines().size(), 9u) << "seven of the history and two live";
      EXPECT_EQ(engine::get_str(s.model().lines().front(), "time"), "14:58");
      EXPECT_EQ(s.emoji_card().is_visible(), picker);
    };
  };
  c[ChatPreview::PATH] = chat(false);
  c[D + "Chat/chat_picker_preview"] = chat(true);
  // Nothing in the settings model is looked at here: the check is that the path builds a
  // SettingsPreview and that it holds a screen.
  c[SettingsPreview::PATH] = [](PreviewFrame& f) { EXPECT_NE(as<SettingsPreview>(f).screen(), nullptr); };
  // A wide mailbox opens its first entry by itself; "read" opens mail 1.
  auto mail = [](size_t mails, int segment, std::string selected) {
    return [=](PreviewFrame& f) {
      MailScreen& s = *as<MailPreview>(f).screen();
      EXPECT_TRUE(s.model().loaded());
      EXPECT_EQ(s.model().mails().size(), mails);
      EXPECT_EQ(s.model().notifs().size(), mails);
      EXPECT_EQ(s.model().segment(), segment);
      if (!selected.empty()) EXPECT_EQ(s.model().selected(), selected);
    };
  };
  c[MailPreview::PATH] = mail(3, 0, "");
  c[D + "Correio/correio_empty_preview"] = mail(0, 0, "");
  c[D + "Correio/correio_notif_preview"] = mail(3, 1, "");
  c[D + "Correio/correio_read_preview"] = mail(3, 0, "1");
  c[DialoguePreview::PATH] = [](PreviewFrame& f) {
    DialoguePreview& p = as<DialoguePreview>(f);
    // Fatal, because the page index and the answers say something only once the scene has played
    // its taps. A fatal failure leaves just this lambda, and the walk over the scenes goes on.
    ASSERT_TRUE(p.tapped());
    const DialogueModel& m = p.screen()->model();
    EXPECT_EQ(m.npc(), "priest");
    EXPECT_EQ(m.answers().size(), 3u);
    EXPECT_GT(m.page_index(), 0) << "three taps: finished, turned, finished";
  };
  c[D + "Dialogo/dialogo_long_text_preview"] = [](PreviewFrame& f) {
    DialoguePreview& p = as<DialoguePreview>(f);
    ASSERT_TRUE(p.tapped());
    const DialogueModel& m = p.screen()->model();
    EXPECT_EQ(m.npc(), "");
    EXPECT_EQ(m.answers().size(), 2u);
    EXPECT_EQ(m.page_index(), 0) << "one tap finishes the page being typed";
    EXPECT_TRUE(m.complete());
  };
  c[D + "Dialogo/dialogo_long_sample_preview"] = [](PreviewFrame& f) {
    const DialogueModel& m = as<DialoguePreview>(f).screen()->model();
    ASSERT_FALSE(m.pages().empty());
    // rfind with a start position of 0 can match only at index 0, so this asks whether the page
    // begins with the word. The literal is UTF-32 to fit the type of the page text.
    EXPECT_EQ(m.pages().front().text.rfind(U"Preciso", 0), 0u) << "only the second paragraph";
    EXPECT_EQ(m.page_index(), 0);
  };
  // The suffix of a guild scene's path and the section it must open. An empty mode stands for the
  // default scene, which has no suffix and opens section 1, like "member".
  struct GuildCase {
    const char* mode;
    int section;
  };
  for (const GuildCase& g : std::vector<GuildCase>{{"", 1},
                                                   {"info", 0},
                                                   {"ranks", 2},
                                                   {"skills", 3},
                                                   {"emblem", 4},
                                                   {"chat", 5},
                                                   {"member", 1},
                                                   {"info_member", 0},
                                                   {"ranks_member", 2},
                                                   {"skills_member", 3},
                                                   {"emblem_member", 4},
                                                   {"chat_member", 5},
                                                   {"ranks_edit", 2}}) {
    // For "ranks_edit" this gives "ui/mobile/screens/Guilda/guilda_ranks_edit_preview". The empty
    // mode has to take the constant, since pasting it in would leave a doubled underscore in the
    // path.
    const std::string path = *g.mode ? D + "Guilda/guilda_" + g.mode + "_preview" : GuildPreview::PATH;
    c[path] = [g](PreviewFrame& f) {
      GuildScreen& s = *as<GuildPreview>(f).screen();
      EXPECT_EQ(s.model().section(), g.section);
      // The rank is read off the mode's ending: "member" and "chat_member" expect rank id 2, while
      // "", "chat" and "ranks_edit" expect 0. A new mode seen by a plain member must therefore end
      // in "member" too.
      EXPECT_EQ(engine::get_int(s.model().guild(), "myRankId"), std::string(g.mode).ends_with("member") ? 2 : 0);
      EXPECT_EQ(s.chat_lines().lines().size(), 2u);
      const bool edit = std::string(g.mode) == "ranks_edit";
      // Only the editing scene has a rank open, number 2, with changes not yet saved. In the other
      // twelve, -1 stands for no open rank and the ranks must be untouched, so merely showing the
      // section may not mark them as changed.
      EXPECT_EQ(s.model().open_rank(), edit ? 2 : -1);
      EXPECT_EQ(s.model().ranks_dirty(), edit);
    };
  }
  c[D + "Guilda/guilda_none_preview"] = [](PreviewFrame& f) {
    GuildScreen& s = *as<GuildPreview>(f).screen();
    EXPECT_TRUE(s.model().guild().empty());
    EXPECT_EQ(s.model().invites().size(), 1u);
  };
  // Both skill scenes carry the same unsaved edit and differ only in the open tab. Slots count
  // from 0, so edited()[2] is the third and edited()[1] the second. Checking both ends of the move
  // tells it from a copy, which would leave the skill in two slots.
  auto skills = [](int tab) {
    return [tab](PreviewFrame& f) {
      SkillsScreen& s = *as<SkillsPreview>(f).screen();
      EXPECT_EQ(s.model().selected(), ps::LEARNABLE_TRAP);
      EXPECT_EQ(s.model().edited()[2], ps::SECOND_ACTIVE) << "moved to the third slot";
      EXPECT_EQ(s.model().edited()[1], "") << "and out of the second";
      EXPECT_TRUE(s.model().dirty());
      EXPECT_EQ(s.tab(), tab);
    };
  };
  c[SkillsPreview::PATH] = skills(0);
  c[D + "Habilidades/habilidades_spec_preview"] = skills(1);
  c[InspectPreview::PATH] = [](PreviewFrame& f) {
    InspectScreen& s = *as<InspectPreview>(f).screen();
    EXPECT_EQ(s.model().state(), InspectScreenModel::State::Sheet);
    EXPECT_EQ(engine::get_int(s.model().sheet(), "level"), 23);
  };
  // All three auction scenes share listings, own sales, bids and purse, whichever mode is open. A
  // selected of -1 leaves the selection unchecked, as the sell scene does. The picked item is
  // compared in each case, so "" demands that nothing from the bag is picked.
  auto auction = [](AuctionScreenModel::Mode mode, int selected, std::string picked) {
    return [=](PreviewFrame& f) {
      AuctionScreen& s = *as<AuctionPreview>(f).screen();
      EXPECT_TRUE(s.preview());
      EXPECT_EQ(s.model().mode(), mode);
      EXPECT_EQ(s.model().listings().size(), 4u);
      EXPECT_EQ(s.model().page(), 0);
      // The total comes with the sample and is not counted from the rows: 24 in all, with 4
      // listings held for page 0.
      EXPECT_EQ(s.model().total(), 24);
      EXPECT_EQ(s.model().own().size(), 2u);
      ASSERT_EQ(s.model().bids().size(), 1u);
      EXPECT_EQ(s.model().gold(), ps::MERCHANT_PURSE);
      if (selected >= 0) EXPECT_EQ(s.model().selected(), selected);
      EXPECT_EQ(s.model().picked(), picked);
    };
  };
  c[AuctionPreview::PATH] = auction(AuctionScreenModel::Mode::BUY, 0, "");
  c[D + "Leilao/leilao_sell_preview"] = auction(AuctionScreenModel::Mode::SELL, -1, "b2");
  c[D + "Leilao/leilao_mine_preview"] = auction(AuctionScreenModel::Mode::MINE, 0, "");
  c[ShopPreview::PATH] = [](PreviewFrame& f) {
    ShopScreen& s = *as<ShopPreview>(f).screen();
    EXPECT_TRUE(s.model().loaded());
    EXPECT_FALSE(s.model().failed());
    EXPECT_EQ(s.model().mode(), ShopScreenModel::Mode::BUY);
    EXPECT_EQ(s.model().selected(), 1);
  };
  c[D + "Loja/loja_empty_preview"] = [](PreviewFrame& f) {
    ShopScreen& s = *as<ShopPreview>(f).screen();
    EXPECT_TRUE(s.model().loaded());
    // With no goods there is nothing to select, and -1 says so. Loaded is checked first, so that
    // this is an empty shop and not one still waiting.
    EXPECT_EQ(s.model().selected(), -1);
  };
  c[D + "Loja/loja_error_preview"] = [](PreviewFrame& f) {
    ShopScreen& s = *as<ShopPreview>(f).screen();
    EXPECT_TRUE(s.model().failed());
  };
  c[D + "Loja/loja_sell_preview"] = [](PreviewFrame& f) {
    ShopScreen& s = *as<ShopPreview>(f).screen();
    EXPECT_EQ(s.model().mode(), ShopScreenModel::Mode::SELL);
    // The sell scene is caught just after a sale, so the message is part of the state it has to
    // show.
    EXPECT_EQ(s.model().message(), ShopScreenModel::SOLD);
  };
  c[MapPreview::PATH] = [](PreviewFrame& f) {
    EXPECT_EQ(as<MapPreview>(f).screen()->player_tile(),
              engine::Vector2(float(MapPreview::TILE_X), float(MapPreview::TILE_Y)));
  };
  c[MenuPreview::PATH] = [](PreviewFrame& f) { EXPECT_FALSE(as<MenuPreview>(f).screen()->sections().empty()); };
  c[QuestsPreview::PATH] = [](PreviewFrame& f) {
    MissoesScreen& s = *as<QuestsPreview>(f).screen();
    EXPECT_TRUE(s.loaded());
    EXPECT_EQ(s.tab(), QuestsModel::ACTIVE);
  };
  c[QuestsPreview::COMPLETED_PATH] = [](PreviewFrame& f) {
    MissoesScreen& s = *as<QuestsPreview>(f).screen();
    EXPECT_EQ(s.tab(), QuestsModel::COMPLETED);
    // The screen's tab and the highlighted button of the strip are checked separately, since one
    // could move without the other.
    EXPECT_EQ(s.tabs().active(), 2);
    ASSERT_EQ(s.rows().size(), 3u) << "the completed list it was given";
    // Newest first (noon samples: the same day in any time zone); the quest
    // with no recorded time shows none.
    std::vector<std::string> dates;
    // Each row must have its label, or the check ends here. With three rows asserted above, dates
    // therefore holds exactly three texts when it is indexed below.
    for (MRow* row : s.rows()) {
      auto* date = dynamic_cast<engine::Label*>(row->find_child("Number", true));
      ASSERT_NE(date, nullptr);
      dates.push_back(date->get_text());
    }
    EXPECT_EQ(dates[0], "02/01/2026");
    EXPECT_EQ(dates[1], "01/01/2026");
    // The first two texts were just shown to contain slashes, so a count of one without any means
    // that the undated quest is the third and last row.
    EXPECT_EQ(std::count_if(dates.begin(), dates.end(), [](const std::string& d) { return d.find('/') == std::string::npos; }), 1);
  };
  c[RankingPreview::PATH] = [](PreviewFrame& f) {
    RankingScreen& s = *as<RankingPreview>(f).screen();
    EXPECT_EQ(s.model().body(), RankingScreenModel::Body::List);
    EXPECT_EQ(s.model().page(), 1);
    EXPECT_EQ(s.model().pages(), 3);
    EXPECT_EQ(s.lines().size(), 10u);
    EXPECT_TRUE(s.model().own(Dict::object(), true));
  };
  c[D + "Ranking/ranking_empty_preview"] = [](PreviewFrame& f) {
    RankingScreen& s = *as<RankingPreview>(f).screen();
    EXPECT_EQ(s.model().category(), "pvp");
    EXPECT_EQ(s.model().body(), RankingScreenModel::Body::Empty);
    // The ranking can be empty and still have a line for the player's own standing. Here there is
    // none, so the place of that line must be taken by an MState.
    EXPECT_FALSE(s.model().own(Dict::object(), true)) << "no own row";
    EXPECT_NE(dynamic_cast<MState*>(s.own_line()), nullptr) << "the not-ranked hint instead";
  };
  c[D + "Ranking/ranking_error_preview"] = [](PreviewFrame& f) {
    RankingScreen& s = *as<RankingPreview>(f).screen();
    EXPECT_EQ(s.model().body(), RankingScreenModel::Body::Error);
    EXPECT_EQ(s.model().fail_text(), "Muitos pedidos seguidos. Aguarde um instante.");
  };
  c[D + "Ranking/ranking_craft_preview"] = [](PreviewFrame& f) {
    RankingScreen& s = *as<RankingPreview>(f).screen();
    EXPECT_EQ(s.model().category(), "lifeskill");
    EXPECT_EQ(s.model().page(), 2);
    EXPECT_EQ(s.model().pages(), 3);
    ASSERT_NE(s.rail(), nullptr);
    // The category in the model and the highlighted entry of the rail have to agree. The rail is
    // asserted first because it is reached through a pointer.
    EXPECT_EQ(s.rail()->active(), RankingPreview::CRAFTS);
    EXPECT_EQ(s.lines().size(), 10u);
    EXPECT_TRUE(s.model().own(Dict::object(), true));
  };
  c[TradePreview::PATH] = [](PreviewFrame& f) {
    TradeScreen& s = *as<TradePreview>(f).screen();
    EXPECT_TRUE(s.is_panel());
    EXPECT_TRUE(s.model().active());
    // The two sides are deliberately unlike, one accepted and one not, with a gold constant for
    // each, so a screen that swaps mine and theirs cannot pass.
    EXPECT_FALSE(s.model().my_accepted());
    EXPECT_TRUE(s.model().their_accepted());
    EXPECT_EQ(s.model().my_gold(), TradePreview::MY_GOLD);
    EXPECT_EQ(s.model().their_gold(), TradePreview::THEIR_GOLD);
  };
  return c;
}

}  // namespace client::test
