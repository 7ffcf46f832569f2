// The login screen in the real window: typing, Tab, clicks and resizes the
// way a player's keyboard and mouse send them, checked on the pixels.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>
#include <functional>

#include "client/entry/login_screen.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "entry_run.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::test::count_colour;
using engine::test::differ_outside;
using engine::test::grow;
using engine::test::shows_text;

// Packed once into the 32-bit form that count_colour compares with, since every ring check below
// looks for this colour.
const uint32_t GOLD_BRIGHT = Palette::GOLD_BRIGHT.to_rgba32();

// How many pixels of `colour` cross each edge of `r` at its middle (top,
// right, bottom, left), looking 4 px either side of the edge: a field's
// focus ring.
std::array<int, 4> ring_widths(const engine::Image& img, Rect2i r, uint32_t colour) {
  // The strips cross the edges at their middles, away from the corners. For a field at (10,20)
  // sized 100x30, cx is 60 and cy is 35.
  const int cx = r.position.x + r.size.x / 2, cy = r.position.y + r.size.y / 2;
  // Last pixel inside the field, not one past it: the same field gives x1 = 109 and y1 = 49, so
  // the bottom strip covers y 45 to 53, centred on the edge as the top one (16 to 24) is on 20.
  const int x1 = r.position.x + r.size.x - 1, y1 = r.position.y + r.size.y - 1;
  return {count_colour(img, Rect2i(cx, r.position.y - 4, 1, 9), colour, 32),
          count_colour(img, Rect2i(x1 - 4, cy, 9, 1), colour, 32),
          count_colour(img, Rect2i(cx, y1 - 4, 1, 9), colour, 32),
          count_colour(img, Rect2i(r.position.x - 4, cy, 9, 1), colour, 32)};
}

// The members are public because the case tables' lambdas reach them through a LoginRun&, which
// protected access would refuse from inside a test's own derived class. `login` belongs to the
// latest start, so it must be fetched again after each TearDown.
class LoginRun : public EntryRun {
 public:
  LoginScreen* login = nullptr;
  // False covers both a failed start and a first scene that is not the login screen; callers skip
  // on either. The link is established before settling, so tests begin on a connected screen at
  // rest.
  bool open(ScreenSize size) {
    std::string why;
    if (!start(size, &why)) return false;
    login = scene_as<LoginScreen>();
    if (!login) return false;
    establish();
    settle();
    return true;
  }
  engine::Control* focus() { return engine::Gui::of(screen->tree()).focus_owner(); }
};

TEST_F(LoginRun, FocusedFieldsShowTheirTextCaretAndRingAndKeepTextInside) {
  struct Case {
    const char* what;
    bool password;
    std::string typed;
  };
  // The last two entries pass the 30-character mark that turns on the scrolled-to-caret check
  // below; "ana" and "s3nh4" stay under it.
  const Case cases[] = {
      {"user name", false, "ana"},
      {"password bullets", true, "s3nh4"},
      {"user name wider than the field", false, std::string(60, 'W')},
      {"password wider than the field", true, std::string(80, 'x')},
  };
  for (const ScreenSize size : SCREEN_SIZES) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(size.tag) + " " + c.what);
      if (!open(size)) GTEST_SKIP() << "no GL context here";
      engine::LineEdit* field = c.password ? login->password_edit() : login->username_edit();
      screen->click(*field);
      screen->frames(2);
      ASSERT_EQ(focus(), field);
      // Taken with the field already focused, so the ring is in both images and only the typing
      // can differ between them.
      const engine::Image before = screen->shot(std::string("entry_field_focus_") + size.tag);
      const Rect2i r = screen->rect_of(*field);
      // Two canvas units wide: exactly 2 px at one pixel per unit; scaled
      // down its edges blend, so there the colour need only run along it.
      if (r.size.x >= field->get_size().x) {
        for (int w : ring_widths(before, r, GOLD_BRIGHT)) EXPECT_EQ(w, 2) << "the bright gold focus ring";
      } else {
        // Subtracting the inner count leaves a band around the edge, so gold inside the field is
        // not counted. A 200x40 field compares 206x46 with 194x34, and more than 200 matching
        // pixels must remain.
        const int band = count_colour(before, grow(r, 3), GOLD_BRIGHT, 32) - count_colour(before, grow(r, -3), GOLD_BRIGHT, 32);
        EXPECT_GT(band, r.size.x) << "the bright gold focus ring";
      }
      screen->type(c.typed);
      screen->frames(2);
      EXPECT_EQ(field->get_text(), c.typed);
      const engine::Image after = screen->shot();
      // Shrunk by 6 px so the focus ring cannot pass for text.
      EXPECT_TRUE(shows_text(after, grow(r, -6))) << "the typed text or its bullets show";
      Rect2i where;
      EXPECT_EQ(differ_outside(before, after, r, &where), 0)
          << "drawn outside the field at " << where.position.x << "," << where.position.y << " size " << where.size.x
          << "x" << where.size.y;
      // The caret follows the end of the text: the field's right part is lit.
      const Rect2i right_half(r.position.x + r.size.x / 2, r.position.y + 4, r.size.x / 2 - 4, r.size.y - 8);
      // For a field at x = 10 and 200 px wide, right_half runs from 110 to 206, stopping short of
      // the ring. Short texts never reach that far, so they are left out.
      if (c.typed.size() > 30) EXPECT_TRUE(shows_text(after, right_half)) << "scrolled to the caret";
      // Called by hand so the next case starts from a fresh client; the framework's own call still
      // follows at the end of the test.
      TearDown();
    }
  }
}

TEST_F(LoginRun, TabAndShiftTabMoveTheFocusAndAClickOnTheBackgroundTakesItAway) {
  for (const ScreenSize size : SCREEN_SIZES) {
    SCOPED_TRACE(size.tag);
    if (!open(size)) GTEST_SKIP() << "no GL context here";
    const engine::Image opened = shot_and_compare("login");
    // The installed version, as the shipped game info gives it.
    const auto info = engine::parse_object(engine::vfs::read("data/game_info.json").value_or("{}"));
    ASSERT_TRUE(info);
    const std::string version = "v" + engine::get_str(*info, "version_name") + " (" +
                                std::to_string(engine::get_int(*info, "version_code")) + ")";
    // Without this, a zero version in both the game info and the label would still match below.
    EXPECT_NE(version, "v0.0.0 (0)");
    EXPECT_EQ(login->version_label()->get_text(), version);
    EXPECT_TRUE(shows_text(opened, screen->rect_of(*login->version_label())));
    screen->click(*login->username_edit());
    screen->type("ana");
    screen->tab();
    screen->type("xyz");
    screen->frames(2);
    // Had Tab not moved the focus, this would read "anaxyz".
    EXPECT_EQ(login->username_edit()->get_text(), "ana");
    EXPECT_EQ(login->password_edit()->get_text(), "xyz");
    shot_and_compare("login_typed");
    screen->shift_tab();
    screen->frames(1);
    EXPECT_EQ(focus(), login->username_edit());
    screen->type("b");
    screen->frames(1);
    // "anab" also shows that coming back by Shift+Tab neither replaces the text nor puts the caret
    // before it.
    EXPECT_EQ(login->username_edit()->get_text(), "anab");
    // An empty spot of the panel, just below its top edge.
    const Rect2i user = screen->rect_of(*login->username_edit());
    // Measured from the field in window pixels: a field at (500,300) is clicked at (502,260).
    screen->click_at({user.position.x + 2, user.position.y - 40});
    screen->frames(1);
    EXPECT_EQ(focus(), nullptr);
    screen->type("c");
    screen->frames(1);
    EXPECT_EQ(login->username_edit()->get_text(), "anab") << "typing after the click goes nowhere";
    TearDown();
  }
}

TEST_F(LoginRun, TheFieldsStayPutWhileTheErrorAndRetryComeAndGo) {
  struct Case {
    const char* what;
    bool connect;
    std::function<void(LoginRun&)> provoke;
    std::function<bool(LoginRun&)> shown;
  };
  const Case cases[] = {
      {"error line", true,
       [](LoginRun& t) {
         t.screen->click(*t.login->username_edit());
         t.screen->type("bob");
         t.screen->tab();
         t.screen->type("errada");
         // Enter submits the login first; the refusal is fed two frames later, as the reply to it.
         t.screen->enter();
         t.screen->frames(2);
         t.feed_line(R"({"type":"login_response","success":false,"reason":"Usuário ou senha inválidos"})");
       },
       [](LoginRun& t) { return t.login->error_label()->is_visible(); }},
      {"retry button", false, [](LoginRun& t) { t.settle(int(LoginScreenModel::OFFLINE_AFTER_MS / 1000 + 2) * 60); },
       [](LoginRun& t) { return t.login->retry_button()->is_visible(); }},
      {"link lost: error and retry", true,
       [](LoginRun& t) {
         t.fake().set_status(engine::net::TransportStatus::Error);
         // Runs two seconds past the offline limit at 60 frames a second: a limit of 5000 ms would
         // give (5 + 2) * 60 = 420 frames.
         t.settle(int(LoginScreenModel::OFFLINE_AFTER_MS / 1000 + 2) * 60);
       },
       [](LoginRun& t) { return t.login->error_label()->is_visible() && t.login->retry_button()->is_visible(); }},
  };
  for (const ScreenSize size : SCREEN_SIZES) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(size.tag) + " " + c.what);
      std::string why;
      // Calls start directly, since open always establishes the link and the plain retry case
      // needs it never made.
      if (!start(size, &why)) GTEST_SKIP() << why;
      login = scene_as<LoginScreen>();
      ASSERT_NE(login, nullptr);
      if (c.connect) establish();
      settle();
      // Measured after settling, so that movement from the opening itself is not blamed on the
      // message.
      const Rect2i user = screen->rect_of(*login->username_edit());
      const Rect2i pass = screen->rect_of(*login->password_edit());
      c.provoke(*this);
      settle();
      // Fatal, because fields that stay put prove nothing unless the error or button really
      // appeared.
      ASSERT_TRUE(c.shown(*this));
      EXPECT_EQ(screen->rect_of(*login->username_edit()), user);
      EXPECT_EQ(screen->rect_of(*login->password_edit()), pass);
      // Whatever appeared stays inside the window.
      const Rect2i window(0, 0, size.w, size.h);
      EXPECT_TRUE(engine::test::contains(window, screen->rect_of(*login->login_button()))) << "the button";
      TearDown();
    }
  }
}

}  // namespace
}  // namespace client::test
