// The inspect screen in the real window over a recording link, driven by a
// finger: a sheet answered in other letter case, the action grid with and
// without a guild manager, the report confirmation, the timeout's error
// state replaced by a late sheet, and the right panel's one column.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/social/inspecionar/inspect_screen.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "social_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

// Runs the real inspect screen over a link that records its requests and actions as text.
// InspectState is shared by both sides: the screen's callback is stored in received, and the test
// calls it with a sheet to play the server's answer, then runs frames so the screen can rebuild.
// show() opens the screen and lets it send its request, so it has to come before any use of
// received. The guild flag stands in for having a guild manager.
struct InspectState {
  std::function<void(const Dict&)> received;
  std::vector<std::string> calls;
  bool guild = true;
};

// Every action carries the user name the screen passed, so the tests can tell the asked name from
// the one in the sheet.
class RecordingInspect : public InspectLink {
 public:
  explicit RecordingInspect(InspectState& s) : _s(s) {}
  void start(std::function<void(const Dict&)> r) override { _s.received = std::move(r); }
  void stop() override { _s.received = nullptr; }
  void request(const std::string& u) override { _s.calls.push_back("request " + u); }
  void whisper(const std::string& u) override { _s.calls.push_back("whisper " + u); }
  void invite_party(const std::string& u) override { _s.calls.push_back("party " + u); }
  void trade(const std::string& u) override { _s.calls.push_back("trade " + u); }
  void add_friend(const std::string& u) override { _s.calls.push_back("friend " + u); }
  void invite_guild(const std::string& u) override { _s.calls.push_back("guild " + u); }
  // The reason is recorded after the name, which lets a test check both in one line.
  void report(const std::string& u, const std::string& r) override { _s.calls.push_back("report " + u + " " + r); }
  // Read from the shared state at each call, so a test sets the flag before show() to have it in
  // place from the first grid.
  bool can_invite_guild() const override { return _s.guild; }

 private:
  InspectState& _s;
};

// Answers as "ANA" although the tests ask for "ana", so each use also exercises the match across
// letter case. The trailing 7 in the equipment is no object, an entry the item list has to skip.
Dict sheet() {
  return Dict::parse(R"({"username":"ANA","charName":"Ana Luz","level":23,"race":"elf","class":"mage",
    "sex":"female","guildName":"Lobos","guildRank":"Oficial","maxHp":340,"maxMp":520,
    "str":8,"agi":14,"dex":11,"int":31,"luk":6,"vit":12,
    "equippedItems":[{"name":"Cajado de Carvalho","upgradeLevel":3,"rarity":"EPIC","type":"weapon"},
                     {"name":"Túnica","rarity":"uncommon","type":"armor"}, 7]})");
}

class InspectScreens : public SocialScreens {
 protected:
  // The presentation and the player are set before the screen joins the page, so it enters the
  // tree already knowing whom to ask for. The phone test relies on this when it expects exactly
  // one request.
  InspectScreen* show(MScreen::Presentation p = MScreen::Presentation::FULL, const char* user = "ana") {
    auto s = std::make_unique<InspectScreen>(std::make_unique<RecordingInspect>(state));
    s->set_presentation(p);
    s->open_with({{"username", user}});
    inspect = page->add_child(std::move(s));
    screen->frames(20);
    return inspect;
  }
  // Returns the first confirmation among the direct children, or null if there is none. It doesn't
  // leave out one that is closing.
  MConfirm* confirm() const {
    for (engine::Node* n : inspect->get_children())
      if (auto* c = dynamic_cast<MConfirm*>(n)) return c;
    return nullptr;
  }
  InspectState state;
  InspectScreen* inspect = nullptr;
};

TEST_F(InspectScreens, ASheetInTwoColumnsOnAPhoneAndTheReport) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  // Compares the whole list, so a second request sent while opening would fail here.
  EXPECT_EQ(state.calls, std::vector<std::string>{"request ana"});
  state.received(sheet());
  screen->frames(10);
  EXPECT_EQ(inspect->model().state(), InspectScreenModel::State::Sheet);
  EXPECT_FALSE(inspect->stacked());
  EXPECT_EQ(inspect->context_label().get_text(), "Ana Luz · Nv 23");
  ASSERT_EQ(inspect->actions().size(), 6u);
  EXPECT_EQ(inspect->actions()[4]->get_text(), "Convidar à guilda");
  EXPECT_EQ(inspect->actions()[5]->get_text(), "Denunciar…");
  compare("mobile_inspect_phone_844x390");

  // Actions are found by their text, since their positions change with the guild flag.
  tap(*inspect->action("Denunciar…"), 20);
  ASSERT_NE(confirm(), nullptr);
  EXPECT_EQ(confirm()->title_text, "Denunciar ana?");
  tap(*confirm()->action_button(), 3);
  // Both calls use "ana", the name that was asked for, not the "ANA" of the received sheet.
  EXPECT_EQ(state.calls.back(), "report ana Comportamento");
  // A report leaves the sheet open, whereas the whisper that follows closes it.
  EXPECT_FALSE(inspect->is_closing());
  tap(*inspect->action("Sussurrar"), 3);
  EXPECT_EQ(state.calls.back(), "whisper ana");
  EXPECT_TRUE(inspect->is_closing());
}

TEST_F(InspectScreens, WithoutAGuildManagerTheReportTakesTheFifthCell) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  // Five cells are left without the guild invitation, and the report takes index 4, where the
  // invitation stood in the test above.
  state.guild = false;
  show();
  state.received(sheet());
  screen->frames(5);
  ASSERT_EQ(inspect->actions().size(), 5u);
  EXPECT_EQ(inspect->actions()[4]->get_text(), "Denunciar…");
  tap(*inspect->action("Adicionar amigo"), 2);
  EXPECT_EQ(state.calls.back(), "friend ana");
  EXPECT_FALSE(inspect->is_closing());
}

TEST_F(InspectScreens, TimeoutErrorThenALateSheetAndAnotherPlayersAnswerIgnored) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  // 372 frames, which is 6.2 seconds at sixty frames a second: long enough for the request to time
  // out with no answer given.
  screen->frames(int(6.2 * 60));
  ASSERT_NE(inspect->state_view(), nullptr);
  EXPECT_EQ(inspect->state_view()->kind(), MState::Kind::ERROR);
  EXPECT_EQ(inspect->state_view()->title_label().get_text(), "Não deu para abrir a ficha");
  // Another player's sheet must not replace the error; only the matching one sent afterwards does,
  // even though it comes after the timeout.
  state.received({{"username", "bob"}});
  screen->frames(2);
  EXPECT_EQ(inspect->model().state(), InspectScreenModel::State::Error);
  state.received(sheet());
  screen->frames(2);
  EXPECT_EQ(inspect->model().state(), InspectScreenModel::State::Sheet);
}

// The panel is at most 520 wide, under the 560 at which the model stops calling a width narrow, so
// it stays in one column even on a large tablet.
TEST_F(InspectScreens, ARightPanelIsAlwaysOneColumn) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  show(MScreen::Presentation::PANEL_RIGHT);
  state.received(sheet());
  screen->frames(20);
  EXPECT_LE(inspect->get_size().x, 520);
  EXPECT_TRUE(inspect->stacked());
  // The separate equipment column must not exist at all, not merely be hidden.
  EXPECT_EQ(inspect->find_child("Equipment", true), nullptr) << "no second column";
}

}  // namespace
}  // namespace client::test
