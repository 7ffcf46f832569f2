// The registration screen in the real window: every field typed into and
// Tab-ed through, the terms link, and an error that must leave the panel
// inside the window.
#include "client/entry/login_screen.h"
#include "client/entry/register_screen.h"
#include "client/tokens/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "entry_run.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::test::contains;
using engine::test::count_colour;
using engine::test::grow;
using engine::test::shows_text;

// Each pass of a size loop calls open anew. form belongs to the scene tree, so it holds only until
// the next TearDown, which frees that tree's nodes.
class RegisterRun : public EntryRun {
 public:
  RegisterScreen* form = nullptr;
  bool open(ScreenSize size) {
    std::string why;
    if (!start(size, &why)) return false;
    establish();
    // establish runs a single frame, so these five let the login screen take in the connection
    // before its link is looked up and clicked.
    settle(5);
    auto* login = scene_as<LoginScreen>();
    if (!login) return false;
    auto* to_register = dynamic_cast<engine::Button*>(login->find_child("RegisterLink"));
    if (!to_register) return false;
    screen->click(*to_register);
    settle();
    form = scene_as<RegisterScreen>();
    return form != nullptr;
  }
};

TEST_F(RegisterRun, EveryFieldTakesTypingThroughTabAndTheTermsLinkIsGold) {
  for (const ScreenSize size : SCREEN_SIZES) {
    SCOPED_TRACE(size.tag);
    if (!open(size)) GTEST_SKIP() << "no GL context here";
    shot_and_compare("register");
    // The user name field has the focus at opening; Tab walks the rest.
    screen->type("ana");
    screen->tab();
    screen->type("ana@exemplo.com");
    screen->tab();
    screen->type("s3nh4-forte");
    screen->tab();
    screen->type("s3nh4-forte");
    screen->frames(2);
    // Typed keys go to whichever field has the focus, so these four checks prove the Tab order
    // too: a skipped field would leave its text in the next one.
    EXPECT_EQ(form->username_edit()->get_text(), "ana");
    EXPECT_EQ(form->email_edit()->get_text(), "ana@exemplo.com");
    EXPECT_EQ(form->password_edit()->get_text(), "s3nh4-forte");
    EXPECT_EQ(form->confirm_edit()->get_text(), "s3nh4-forte");
    const engine::Image typed = shot_and_compare("register_typed");
    for (engine::LineEdit* e : {form->username_edit(), form->email_edit(), form->password_edit(), form->confirm_edit()})
      EXPECT_TRUE(shows_text(typed, grow(screen->rect_of(*e), -6))) << e->get_name();
    auto* link = dynamic_cast<engine::Control*>(form->find_child("TermsLink"));
    ASSERT_NE(link, nullptr);
    // Counted on the shot taken after typing; more than 30 matching pixels inside the link's own
    // rectangle are needed.
    EXPECT_GT(count_colour(typed, screen->rect_of(*link), Palette::GOLD.to_rgba32(), 40), 30)
        << "Termos de Uso in the link colour";
    // The next size calls start again on this same fixture, so the app must come down first.
    // GoogleTest calls TearDown once more after the body, when screen is already null.
    TearDown();
  }
}

TEST_F(RegisterRun, ATwoLineErrorKeepsThePanelInsideTheWindow) {
  for (const ScreenSize size : SCREEN_SIZES) {
    SCOPED_TRACE(size.tag);
    if (!open(size)) GTEST_SKIP() << "no GL context here";
    // Taken before the error exists, so the later comparison shows whether the message pushed the
    // fields.
    const Rect2i user = screen->rect_of(*form->username_edit());
    form->username_edit()->set_text("ana");
    form->email_edit()->set_text("ana@exemplo.com");
    form->password_edit()->set_text("s3nh4-forte");
    form->confirm_edit()->set_text("s3nh4-forte");
    screen->click(*form->register_button());
    screen->frames(2);
    // TearDown empties the fakes, so the count begins at zero for each size and one click must
    // give exactly one request.
    ASSERT_EQ(sent_count("register"), 1);
    feed_line(R"({"type":"register_response","success":false,"reason":"Este nome de usuário já está em uso; )"
              R"(escolha outro"})");
    settle();
    ASSERT_TRUE(form->error_label()->is_visible());
    EXPECT_EQ(form->error_label()->get_line_count(), 2);
    shot_and_compare("register_error");
    EXPECT_EQ(screen->rect_of(*form->username_edit()), user) << "the fields stay put";
    // An 8 pixel margin on every side: 1280x720 leaves 1264x704 starting at (8, 8), and 800x560
    // leaves 784x544.
    const Rect2i inside(8, 8, size.w - 16, size.h - 16);
    EXPECT_TRUE(contains(inside, screen->rect_of(*form->register_button()))) << "the button shows whole";
    EXPECT_TRUE(contains(inside, screen->rect_of(*form->error_label()))) << "the error shows whole";
    TearDown();
  }
}

}  // namespace
}  // namespace client::test
