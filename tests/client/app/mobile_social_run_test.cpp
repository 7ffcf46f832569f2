// The touch social screens in the stand-in world under the new HUD, driven
// by fingers and typing through the app's event path: "Amigos" and "Correio"
// from the game menu's tiles, the chat as the HUD opens it, whispering from
// a friend's sheet into the chat, and the inspect sheet from a name menu.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/mobile/screens/social/amigos/friends_screen.h"
#include "client/ui/mobile/screens/social/chat/chat_screen.h"
#include "client/ui/mobile/screens/social/correio/mail_screen.h"
#include "client/ui/mobile/screens/social/inspecionar/inspect_screen.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "client/ui/router/ui_router.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/rich_text_label.h"
#include "touch_screens_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2i;

class MobileSocialRun : public TouchScreensRun {
 protected:
  // The service is looked up only once the base has entered the world. A missing router counts as
  // a failed entry, so the test skips instead of reaching a null pointer later.
  bool enter(Vector2i size, std::string* why) {
    if (!TouchScreensRun::enter(size, why)) return false;
    router = engine::services::get<UIRouter>();
    return router != nullptr;
  }

  UIRouter* router = nullptr;
};

TEST_F(MobileSocialRun, FriendsFromTheMenuAddAFriendAndWhisperIntoTheChat) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  auto* friends = open_from_menu<FriendsScreen>("friends");
  ASSERT_NE(friends, nullptr);
  // The row is keyed by the username "bia", not by the shown name "Beatriz" that the whisper tab
  // uses further down.
  ASSERT_TRUE(frames_until([&] { return friends->friend_row("bia") != nullptr; }, 10));
  screen->shot("mobile_friends_run_phone_844x390");
  // Adding by name reaches the server.
  const int requests = received("friend_request");
  // The tap comes first to give the field the focus, since the typed text is sent to the app and
  // not to a particular field.
  tap(friends->add_field().line_edit(), 2);
  screen->type("@Rui");
  settle(2);
  tap(friends->add_button(), 2);
  // The name appears without the typed "@". The text is read before waiting on the server, as it
  // is the notice of a request still under way.
  EXPECT_EQ(friends->message_label().get_text(), "Enviando pedido para Rui…");
  ASSERT_TRUE(frames_until([&] { return received("friend_request") > requests; }, 10));
  // The sheet's "Sussurrar" opens the chat on Beatriz's whisper tab.
  tap(friends->friend_row("bia")->more_button());
  auto* sheet = modal_in<SocialActionSheet>(*friends);
  ASSERT_NE(sheet, nullptr);
  // The button is picked by position, so "Sussurrar" has to stay first in the sheet. The longer
  // settle gives the chat time to open before it is looked up.
  tap(*sheet->buttons()[0], 30);
  auto* chat = dynamic_cast<ChatScreen*>(layer->root()->find_child("ChatScreen", false));
  // The cast yields null both when no such child exists and when it is of another type, so this
  // one check covers both.
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->model().current_tab().key, "pm:Beatriz") << "by the shown name, as her lines come";
  tap(chat->field().line_edit(), 2);
  screen->type("oi bia");
  settle(2);
  tap(chat->send_button(), 2);
  // The whisper goes out to her.
  ASSERT_TRUE(frames_until([&] { return received("chat_whisper") > 0; }, 10));
  // Leaves time for the sent line to come back; read at once, the tab would still be hers whatever
  // the echo did.
  settle(10);
  EXPECT_EQ(chat->model().current_tab().key, "pm:Beatriz") << "the echo of the sent line keeps her tab";
  screen->shot("mobile_chat_run_phone_844x390");
}

TEST_F(MobileSocialRun, MailFromTheMenuReadsAndTakesALetter) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  auto* mail = open_from_menu<MailScreen>("mail");
  ASSERT_NE(mail, nullptr);
  ASSERT_TRUE(frames_until([&] { return mail->row("1") != nullptr; }, 10));
  screen->shot("mobile_mail_run_phone_844x390");
  // Read before the tap, so that only a read caused by opening this letter can end the wait below.
  const int reads = received("mail_read");
  tap(*mail->row("1"));
  ASSERT_TRUE(frames_until([&] { return received("mail_read") > reads; }, 10));
  // Looked up once the letter has been opened, and checked first because the tap below
  // dereferences it.
  ASSERT_NE(mail->action("Receber anexos"), nullptr);
  const int claims = received("mail_claim");
  tap(*mail->action("Receber anexos"));
  ASSERT_TRUE(frames_until([&] { return received("mail_claim") > claims; }, 10));
}

TEST_F(MobileSocialRun, TheChatOnGrupoAndInspectFromANameMenu) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  router->actions->open_panel("chat");
  settle(30);
  auto* chat = dynamic_cast<ChatScreen*>(layer->root()->find_child("ChatScreen", false));
  ASSERT_NE(chat, nullptr);
  tap(chat->field().line_edit(), 2);
  screen->type("/conversa");
  settle(2);
  tap(chat->send_button(), 2);
  // Waits on the log's text and not on a server count, because the name has to be on display
  // before its link is followed.
  ASSERT_TRUE(frames_until([&] { return chat->log().get_text().find("Beatriz") != std::string::npos; }, 10));
  // The name menu's "Inspecionar" opens the inspect sheet.
  chat->open_link("Beatriz|bia");
  settle(20);
  auto* menu = modal_in<ChatNameMenu>(*chat);
  ASSERT_NE(menu, nullptr);
  tap(*menu->inspect(), 30);
  auto* inspect = dynamic_cast<InspectScreen*>(layer->root()->find_child("InspectScreen", false));
  ASSERT_NE(inspect, nullptr);
  // The link carried "Beatriz|bia": the part after the bar is the one inspected, not the shown
  // name before it.
  EXPECT_EQ(inspect->model().username(), "bia");
  // The username is known as soon as the screen opens, while the sheet state is waited for, so the
  // shot shows the filled sheet.
  ASSERT_TRUE(frames_until([&] { return inspect->model().state() == InspectScreenModel::State::Sheet; }, 10));
  screen->shot("mobile_inspect_run_phone_844x390");
}

}  // namespace
}  // namespace client::test
