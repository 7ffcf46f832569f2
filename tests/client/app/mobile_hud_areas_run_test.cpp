// The touch HUD's status and top areas in the stand-in world, by finger:
// a party of six shows four frames (a far one, one indoors, a blinking mana
// bar), a tap targets an ally, a hold opens the member menu and the leader
// kicks through the confirmation; a trade request covers the target until
// it is accepted; the target is released; a monster targeted in the world
// shows in the top frame and is let go from it; the experience numbers show; a
// quest chip opens the quests screen, where a quest is switched off and on;
// a cut shows the reconnect banner. Shots at phone and tablet sizes.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/hud/world_overview.h"
#include "client/player/player.h"
#include "client/net/network_client.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/hud/status/member_menu.h"
#include "client/ui/mobile/hud/status/party_frame.h"
#include "client/ui/mobile/hud/status/quest_chips.h"
#include "client/ui/mobile/hud/status/status_widgets.h"
#include "client/ui/mobile/hud/topo/topo_widgets.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/screens/missoes/missoes_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "touch_screens_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

class HudAreasRun : public TouchScreensRun {
 protected:
  bool enter(Vector2i size, std::string* why) {
    if (!TouchScreensRun::enter(size, why)) return false;
    status = dynamic_cast<StatusWidgets*>(layer->find_child("StatusWidgets", false));
    topo = dynamic_cast<TopoWidgets*>(layer->find_child("TopoWidgets", false));
    EXPECT_NE(status, nullptr);
    EXPECT_NE(topo, nullptr);
    router = engine::services::get<UIRouter>();
    return status && topo && router;
  }
  void tap(const engine::Control& c, int frames = 10) { TouchScreensRun::tap(c, frames); }
  bool party_up() {
    net()->send_chat("/grupo");
    return frames_until([&] { return status->frames().size() == 4; }, 20);
  }
  std::vector<std::string> frame_users() const {
    std::vector<std::string> out;
    for (MPartyFrame* f : status->frames()) out.push_back(f->username);
    return out;
  }
  // Held against its reference with room for the world moving behind the
  // HUD (monsters wander by wall time; these waits are not a fixed number
  // of frames): a HUD widget missing or misplaced differs far more.
  void compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/app/references/" + name + ".png", &message, 24,
                                                img.width() * img.height() / 200))
        << message;
  }
  MissoesScreen* quests_screen() const { return open_screen<MissoesScreen>(); }

  engine::CommandLineOverride mobile{std::vector<std::string>{"--ui=mobile", "--fake-phone"}};
  StatusWidgets* status = nullptr;
  TopoWidgets* topo = nullptr;
  UIRouter* router = nullptr;
};

class NotchedHudAreasRun : public HudAreasRun {
 protected:
  engine::CommandLineOverride notch{std::vector<std::string>{"--ui=mobile", "--fake-phone", "--safe-area=47,0,47,21"}};
};

class TabletHudAreasRun : public HudAreasRun {
 protected:
  engine::CommandLineOverride tablet{std::vector<std::string>{"--ui=mobile"}};
};

TEST_F(HudAreasRun, PartyFramesTargetAnAllyAndTheLeaderKicksFromTheMenu) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(party_up());
  EXPECT_EQ(frame_users(), (std::vector<std::string>{"caio", "dora", "elisa", "fabio"})) << "the hero left out";
  ASSERT_TRUE(frames_until([&] { return !status->frame_of("caio")->far(); }, 5)) << "near once its place is known";
  EXPECT_TRUE(status->frame_of("fabio")->far()) << "indoors counts as far";
  EXPECT_TRUE(status->frame_of("elisa")->far());
  EXPECT_FALSE(status->frame_of("dora")->far());
  EXPECT_TRUE(status->frame_of("dora")->mana_low());

  // A tap: the ally is the target, in the top area's frame, with the ring.
  tap(*status->frame_of("caio"));
  const MTargetFrame& target = *topo->widgets().target;
  ASSERT_TRUE(frames_until([&] { return target.is_visible(); }, 3));
  EXPECT_EQ(target.name_label().get_text(), "Caio");
  EXPECT_TRUE(status->frame_of("caio")->targeted());

  // A hold: Dora is selected, then her menu with the kick for the leader.
  engine::test::finger_at(*screen, px(*status->frame_of("dora")), true);
  settle(32);
  ASSERT_NE(status->menu(), nullptr);
  engine::test::finger_at(*screen, px(*status->frame_of("dora")), false);
  settle(6);
  EXPECT_EQ(target.name_label().get_text(), "Dora");
  EXPECT_TRUE(status->frame_of("dora")->targeted());
  EXPECT_FALSE(status->frame_of("caio")->targeted());
  MMemberMenu* menu = status->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->button("kick"), nullptr);
  compare("mobile_member_menu_phone_844x390");
  tap(*menu->button("kick"));
  MConfirm* confirm = status->kick_confirm();
  ASSERT_NE(confirm, nullptr);
  settle(20);
  EXPECT_EQ(confirm->title_text, "Expulsar Dora?");
  EXPECT_EQ(confirm->body_text, "Dora sai do grupo.");
  tap(*confirm->action_button(), 20);
  ASSERT_TRUE(frames_until([&] { return received("party_kick") == 1 && status->frame_of("dora") == nullptr; }, 10));
  EXPECT_EQ(frame_users(), (std::vector<std::string>{"caio", "elisa", "fabio", "gil"}));
}

TEST_F(HudAreasRun, AKickConfirmedAfterTheLeadWentSendsNothing) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(party_up());
  engine::test::finger_at(*screen, px(*status->frame_of("caio")), true);
  settle(32);
  engine::test::finger_at(*screen, px(*status->frame_of("caio")), false);
  settle(6);
  ASSERT_NE(status->menu(), nullptr);
  tap(*status->menu()->button("kick"), 20);
  MConfirm* confirm = status->kick_confirm();
  ASSERT_NE(confirm, nullptr);
  net()->send_chat("/lider caio");
  ASSERT_TRUE(frames_until([&] { return router->hud->party() && received("chat") >= 2; }, 5));
  settle(30);
  tap(*confirm->action_button(), 20);
  EXPECT_EQ(received("party_kick"), 0);
  EXPECT_EQ(status->frames().size(), 4u);
  // The menu of a member is now without the kick.
  engine::test::finger_at(*screen, px(*status->frame_of("dora")), true);
  settle(32);
  engine::test::finger_at(*screen, px(*status->frame_of("dora")), false);
  settle(6);
  ASSERT_NE(status->menu(), nullptr);
  EXPECT_EQ(status->menu()->button("kick"), nullptr);
  EXPECT_NE(status->menu()->button("whisper"), nullptr);
}

TEST_F(HudAreasRun, ATradeRequestCoversTheTargetUntilAcceptedAndTheTargetIsReleased) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  // The experience numbers on a tap of the bar.
  const MExpBar& exp = *topo->widgets().exp;
  engine::test::tap_at(*screen, px(exp.get_global_rect().center() - Vector2(0, 10)));
  settle(4);
  EXPECT_TRUE(exp.numbers_shown());
  settle(125);
  EXPECT_FALSE(exp.numbers_shown()) << "gone two seconds after the tap";
  ASSERT_TRUE(party_up());
  tap(*status->frame_of("caio"));
  const MTargetFrame& target = *topo->widgets().target;
  const MRequestToast& toast = *topo->widgets().toast;
  ASSERT_TRUE(frames_until([&] { return target.is_visible(); }, 3));
  // Released by its button: gone for every listener.
  tap(target.release_button());
  EXPECT_FALSE(target.is_visible());
  EXPECT_TRUE(router->hud->target().empty());
  tap(*status->frame_of("caio"));
  ASSERT_TRUE(frames_until([&] { return target.is_visible(); }, 3));
  net()->send_chat("/troca");
  ASSERT_TRUE(frames_until([&] { return toast.is_visible(); }, 10));
  settle(20);
  EXPECT_EQ(toast.type_label().get_text(), "TROCA");
  EXPECT_FALSE(target.is_visible()) << "the request covers the target";
  compare("mobile_hud_request_toast_phone_844x390");
  tap(toast.accept_button());
  tap(toast.accept_button());
  ASSERT_TRUE(frames_until([&] { return !toast.is_visible(); }, 5));
  EXPECT_EQ(received("trade_response"), 1) << "one answer for two taps";
  // The frame follows the target again, whatever the trade did to it.
  EXPECT_EQ(target.is_visible(), !router->hud->target().empty());
}

// The world's monster target reaches the touch frame, and the frame's
// release lets it go in the world too.
TEST_F(HudAreasRun, AMonsterTargetedInTheWorldShowsInTheTopFrameAndItsReleaseDropsIt) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  MonsterManager* monsters = world()->monster_manager();
  ASSERT_TRUE(frames_until([&] { return !monsters->get_all().empty(); }));
  const MonsterEntity* wolf = monsters->get_all().front();
  monsters->set_target(wolf->id);
  const MTargetFrame& target = *topo->widgets().target;
  ASSERT_TRUE(frames_until([&] { return target.is_visible(); }, 3)) << "the touch frame shows the world's target";
  EXPECT_EQ(target.name_label().get_text(), wolf->monster_name);
  EXPECT_EQ(engine::get_str(router->hud->target(), "kind"), "hostile");
  tap(target.release_button());
  EXPECT_FALSE(target.is_visible());
  EXPECT_TRUE(monsters->target_id().empty()) << "released in the world as well";
}

TEST_F(HudAreasRun, AQuestChipOpensTheQuestsScreenWhereAQuestIsSwitchedOffAndOn) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  net()->send_quest_list_request();
  MQuestChips* chips = status->chips();
  ASSERT_TRUE(frames_until([&] { return chips->chip_count() > 0; }, 10));
  settle(10);
  tap(*chips->chip(0), 30);
  MissoesScreen* s = quests_screen();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(frames_until([&] { return s->loaded() && !s->rows().empty(); }, 5));
  EXPECT_TRUE(s->wide()) << "844 units: the detail pane";
  EXPECT_TRUE(s->detail_card().is_visible());
  compare("mobile_quests_phone_844x390");
  const std::string id = s->selected();
  ASSERT_NE(s->switch_of(id), nullptr);
  const bool was = s->switch_of(id)->is_pressed();
  const auto count = [&](bool on) { return "No HUD: " + std::to_string(on ? 1 : 0) + " de 3"; };
  tap(*s->switch_of(id));
  ASSERT_TRUE(frames_until([&] { return received("quest_track") == 1 && s->switch_of(id)->is_pressed() != was; }, 5))
      << received("quest_track") << " " << was << " " << s->context_label().get_text();
  EXPECT_EQ(s->context_label().get_text(), count(!was));
  tap(*s->switch_of(id));
  ASSERT_TRUE(frames_until([&] { return received("quest_track") == 2 && s->switch_of(id)->is_pressed() == was; }, 5));
  EXPECT_EQ(s->context_label().get_text(), count(was));
  // A silence: the screen says so after six seconds.
  game->drop_next_quest_track = true;
  tap(*s->switch_of(id));
  settle(60 * 6 + 10);
  EXPECT_EQ(s->message_label().get_text(), "Sem resposta do servidor.");
}

TEST_F(HudAreasRun, ACutShowsTheReconnectBannerWithItsAttempts) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  const MReconnecting& banner = *topo->widgets().reconnecting;
  EXPECT_FALSE(banner.is_visible());
  game->server.stop();
  ASSERT_TRUE(frames_until([&] { return banner.is_visible(); }, 10));
  ASSERT_TRUE(frames_until([&] { return net()->reconnect_attempts() >= 1; }, 20));
  settle(4);
  EXPECT_EQ(banner.label().get_text(), "Reconectando… tentativa " + std::to_string(net()->reconnect_attempts()));
  compare("mobile_hud_reconnecting_phone_844x390");
}

TEST_F(NotchedHudAreasRun, TheWholeHudInPlayOnANotchedPhone) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(party_up());
  net()->send_quest_list_request();
  ASSERT_TRUE(frames_until([&] { return status->chips()->chip_count() > 0; }, 10));
  tap(*status->frame_of("caio"));
  settle(40);
  compare("mobile_hud_full_phone_844x390");
  const engine::Rect2 safe = layer->safe()->get_global_rect();
  for (MPartyFrame* f : status->frames()) EXPECT_TRUE(safe.encloses(f->get_global_rect())) << f->username;
  EXPECT_TRUE(safe.encloses(topo->widgets().minimap->get_global_rect()));
  EXPECT_TRUE(safe.encloses(topo->widgets().chat->get_global_rect()));
}

TEST_F(TabletHudAreasRun, TheWholeHudAndTheQuestsListOnATablet) {
  std::string why;
  if (!enter({2048, 1536}, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(party_up());
  net()->send_quest_list_request();
  ASSERT_TRUE(frames_until([&] { return status->chips()->chip_count() > 0; }, 10));
  tap(*status->frame_of("caio"));
  settle(40);
  compare("mobile_hud_full_tablet_2048x1536");
  tap(*status->chips()->chip(0), 30);
  MissoesScreen* s = quests_screen();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(frames_until([&] { return s->loaded() && !s->rows().empty(); }, 5));
  EXPECT_FALSE(s->wide()) << "about 683 units: the list only";
  EXPECT_FALSE(s->detail_card().is_visible());
  compare("mobile_quests_tablet_2048x1536");
}

}  // namespace
}  // namespace client::test
