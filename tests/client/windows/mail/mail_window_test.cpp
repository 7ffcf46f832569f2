// The real mail window over the real mail state: the lists asked for on
// opening, a read mail clicked sending nothing and an unread one "mail_read"
// once, claiming, deleting, narrow reading, answering a notification, and
// how the list, the reader and the notifications look.
#include "client/windows/mail/mail_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/mail/mail_manager.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

constexpr double NOW = 1'800'000'000.0;

using test::visible_button;
using test::visible_with_text;

// Mail 11 is the one unread, so the tab shows 1, and the one with attachments, so claiming depends
// on it alone. Mail 12 is the one news letter and gives its sending time in milliseconds, one day
// before NOW. The ids return in the button names, as in "Mail_11".
const char* const MAILS = R"([
  {"id":11,"kind":"item","title":"Recompensa da caçada","from":"Marta","sentAt":1799996400,"read":false,
   "expiresAt":1800216000,"gold":15050,"body":"Aqui está a sua parte do saque. Bom proveito!",
   "items":[{"name":"Poção de vida","quantity":5,"rarity":"common","description":"Recupera 50 de vida.",
             "type":"potion","id":"potion_hp_small"},
            {"name":"Espada de ferro","quantity":1,"rarity":"rare","description":"Uma lâmina firme.",
             "equipSlot":"weapon","id":"iron_sword"}]},
  {"id":12,"kind":"news","title":"Festival da colheita","sentAt":1799913600000,"read":true,
   "body":"A vila comemora a colheita nesta semana."},
  {"id":13,"kind":"system","title":"Aviso do sistema","from":"Sistema","sentAt":1799000000,"read":true,
   "expiresAt":1800010000,"body":"Manutenção amanhã."}
])";

// n1 stands first, and its id is the one expected when a button reading "Aceitar" is pressed,
// though n2 can be answered too.
const char* const NOTIFS = R"([
  {"id":"n1","kind":"friend_request","text":"Ana quer ser sua amiga.","createdAt":1799999000,"actionable":true,
   "data":{"from":"ana","fromChar":"Ana"}},
  {"id":"n2","kind":"guild_invite","text":"Marta convidou você para a guilda Lobos.","createdAt":1799990000,
   "actionable":true},
  {"id":"n3","kind":"system","text":"Bem-vindo a Quintarra!","createdAt":1799000000,"actionable":false}
])";

// Runs the window over its real manager with the server's part played by hand: tests feed messages
// to the manager and read what went out from net.sent. Nothing exists until make() has run, so
// each test calls it first with its own screen size.
class MailWindowTest : public test::WindowTest {
 protected:
  MailWindowTest()
      : WindowTest({.clock_usec = 0, .session = false, .hud = false, .viewport = {}, .shipped_data = true,
                    .references = "tests/client/windows/mail/references/"}) {}
  // Ownership of both nodes is handed over in make(); these pointers just borrow them.
  MailManager* mail = nullptr;
  MailWindow* window = nullptr;

  // The order matters. The lists arrive before the window opens, so it opens filled. What was sent
  // up to then is dropped, what opening sends is kept in opened, and net.sent is emptied again, so
  // a test finds there just what its own steps caused.
  void make(int w, int h) {
    scale_to(w, h);
    mail = engine::services::add(tree, std::make_unique<MailManager>());
    auto made = std::make_unique<MailWindow>();
    // Set before the window enters the tree, so its ages and expiries are measured from NOW and
    // not from the real clock.
    made->now = [] { return NOW; };
    window = tree.get_root()->add_child(std::move(made));
    tree.step(0.016);
    mail->on_message("mail_list", Dict{{"type", "mail_list"}, {"mails", Dict::parse(MAILS)}});
    mail->on_message("notif_list", Dict{{"type", "notif_list"}, {"notifs", Dict::parse(NOTIFS)}});
    tree.step(0.016);
    net.sent.clear();
    window->open();
    tree.step(0.3);
    opened = net.types();
    net.sent.clear();
  }
  std::vector<std::string> opened;  // what opening sent
  // Hides the base class's shot, whose arguments come in another order, and runs a frame first so
  // that the last press has been taken in.
  void shot(int w, int h, const char* file) {
    tree.step(0.016);
    WindowTest::shot(file, w, h);
  }
};

TEST_F(MailWindowTest, OpeningRefreshesAndChangesRedrawEvenWhileHidden) {
  make(1280, 720);
  EXPECT_EQ(opened, (std::vector<std::string>{"mail_list", "notif_list"}));
  EXPECT_NE(visible_with_text<engine::Button>(window, "Correio (1)"), nullptr);
  EXPECT_NE(visible_with_text<engine::Button>(window, "Notificações (3)"), nullptr);
  EXPECT_NEAR(window->get_size().x, 0.60f * 1280, 1.0f);
  window->_close();
  tree.step(0.5);
  // Read just before the message and compared just after it, with no frame between, so the redraw
  // has to happen within on_message itself.
  const int before = window->draws();
  mail->on_message("notif_list", Dict{{"type", "notif_list"}, {"notifs", Dict::array()}});
  EXPECT_EQ(window->draws(), before + 1);
  EXPECT_EQ(window->last_draw().notif_tab, "Notificações");
}

TEST_F(MailWindowTest, ClickingReadsOnlyUnreadMailOnce) {
  make(1280, 720);
  struct Case {
    const char* what;
    const char* button;
    std::vector<std::string> sent;
  };
  // The three rows are one run: net.sent is not cleared between them, so each list is all that was
  // sent so far. The third still holds a single "mail_read", which shows that the second click on
  // mail 11 added nothing.
  const Case cases[] = {
      {"a read mail sends nothing", "Mail_12", {}},
      {"an unread one sends mail_read", "Mail_11", {"mail_read"}},
      {"once", "Mail_11", {"mail_read"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    press(visible_button(window, c.button));
    EXPECT_EQ(net.types(), c.sent);
  }
  // The id goes out as a number, as it came in, although the model gives the selection as text.
  EXPECT_EQ(net.sent.at(0).dump(), R"({"type":"mail_read","id":11})");
  EXPECT_EQ(window->model().selected(), "11");
  shot(1280, 720, "mail_window_1280x720.png");
}

TEST_F(MailWindowTest, ClaimAndDeleteSelectingTheFirstVisible) {
  make(1280, 720);
  press(visible_button(window, "Mail_12"));
  press(visible_button(window, "Delete"));
  // Mail 11 is unread and becomes selected here, yet nothing but the delete goes out: a mail that
  // the window selects by itself is not reported as read, as a clicked one is.
  EXPECT_EQ(net.types(), std::vector<std::string>{"mail_delete"});
  EXPECT_EQ(window->model().selected(), "11") << "the first visible mail";
  // No new list has come in, so the button went away on the delete alone.
  EXPECT_EQ(visible_button(window, "Mail_12"), nullptr);
  press(visible_button(window, "Claim"));
  EXPECT_EQ(net.sent.back().dump(), R"({"type":"mail_claim","id":11})");
  press(visible_button(window, "ClaimAll"));
  EXPECT_EQ(net.types().back(), "mail_claim_all");
  // The one news letter was deleted above, so this filter finds nothing. The two claims got no
  // answer in this test, so mail 11 keeps its attachments.
  press(visible_button(window, "Filter_news"));
  EXPECT_NE(visible_with_text<engine::Label>(window, "Nenhuma carta."), nullptr);
  EXPECT_FALSE(visible_button(window, "ClaimAll")->is_disabled()) << "the item mail still holds its attachment";
}

TEST_F(MailWindowTest, NarrowReadingShowsBackAndTheReaderOnly) {
  make(960, 540);
  EXPECT_LT(window->get_size().x, 640);
  // The Claim button stands for the reader in these checks: absent while listing, present while
  // reading.
  EXPECT_EQ(visible_button(window, "Claim"), nullptr) << "no reader beside the list";
  press(visible_button(window, "Mail_11"));
  EXPECT_EQ(visible_button(window, "Tab_mail"), nullptr);
  EXPECT_NE(visible_with_text<engine::Button>(window, "< Voltar"), nullptr);
  EXPECT_NE(visible_button(window, "Claim"), nullptr);
  shot(960, 540, "mail_reader_narrow_960x540.png");
  press(visible_with_text<engine::Button>(window, "< Voltar"));
  EXPECT_NE(visible_button(window, "Tab_mail"), nullptr);
}

TEST_F(MailWindowTest, NotificationsAreAnswered) {
  make(1280, 720);
  press(visible_button(window, "Tab_notif"));
  EXPECT_NE(visible_with_text<engine::Label>(window, "3 notificação(ões)"), nullptr);
  shot(1280, 720, "mail_notifications.png");
  press(visible_with_text<engine::Button>(window, "Aceitar"));
  // Stops the test if nothing was sent, since the next lines index sent[0]. Exactly one message
  // also shows that changing tabs sent nothing.
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "notif_action");
  EXPECT_EQ(engine::get_str(net.sent[0], "id"), "n1");
  EXPECT_EQ(engine::get_str(net.sent[0], "action"), "accept");
  press(visible_with_text<engine::Button>(window, "Dispensar"));
  EXPECT_EQ(engine::get_str(net.sent.back(), "action"), "dismiss");
}

}  // namespace
}  // namespace client
