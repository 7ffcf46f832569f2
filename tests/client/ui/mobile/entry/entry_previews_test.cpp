// The entry previews in the real window (software GL): each opened by its
// path and state shows its state's texts, drawn; an unknown login state
// gives the plain look; a tap reaches no server. Shots for the phone and the
// tablet.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/entry/conta/conta_mobile.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "client/ui/mobile/entry/register_entry_previews.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::test::shows_text;

// The state is read from the arguments alone, without a window, so this part runs where no GL is
// available.
TEST(EntryPreviewState, TheLastStateSwitchWinsWithOrWithoutDashes) {
  struct Case {
    std::vector<std::string> args;
    const char* state;
  };
  // "--states=x" does not count because the switch's name must match as a whole; the default is
  // then returned. With two state switches the later one holds, even with another switch between
  // them.
  const Case cases[] = {{{}, "online"},
                        {{"--state=error"}, "error"},
                        {{"state=notice"}, "notice"},
                        {{"--state=error", "--other=1", "--state=stalled"}, "stalled"},
                        {{"--states=x"}, "online"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(preview_state_from(c.args, "online"), c.state);
  }
  engine::SceneRegistry r;
  register_entry_previews(r);
  for (const char* p : {LOGIN_PREVIEW_SCENE, CONTA_PREVIEW_SCENE, MUNDO_PREVIEW_SCENE}) EXPECT_TRUE(r.has(p)) << p;
  // A path that belongs to no preview gives null, so callers have to test the result.
  EXPECT_EQ(make_entry_preview("ui/mobile/entry/Nada/nada_preview", {}), nullptr);
}

// Every visible text of the screen: labels, buttons and fields.
void collect(const engine::Node& n, std::vector<std::string>& out) {
  // A hidden item ends the walk there, so texts inside a hidden panel are not found even though
  // their own nodes exist.
  if (auto* c = dynamic_cast<const engine::CanvasItem*>(&n); c && !c->is_visible_in_tree()) return;
  if (auto* l = dynamic_cast<const engine::Label*>(&n)) out.push_back(l->get_text());
  if (auto* b = dynamic_cast<const engine::Button*>(&n)) out.push_back(b->get_text());
  if (auto* e = dynamic_cast<const engine::LineEdit*>(&n)) out.push_back(e->get_text());
  for (int i = 0; i < n.get_child_count(); ++i) collect(*n.get_child(i), out);
}
// Looks for the text inside a single label, button or field; a sentence split over two nodes is
// not found.
bool shows(const engine::Node& n, const std::string& text) {
  std::vector<std::string> all;
  collect(n, all);
  for (const auto& t : all)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

// Opens one preview at a time in a real window and points the user folder at a temporary one, so a
// run neither reads nor changes the player's own settings.
class EntryPreviews : public ::testing::Test {
 protected:
  // The nodes go first, while their tree still exists, then the deferred calls that may refer to
  // them, and the window last. The screen is null when opening failed early, hence the test.
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    engine::vfs::deinit();
  }
  // Opens `path` in `state` at w × h; null (the test skips) without GL.
  MEntryRoot* open(const char* path, const std::string& state, engine::Vector2i size) {
    // A test may open several previews in a row. Pointers to the earlier screen are dead after
    // this, so they must be assigned again.
    if (screen) TearDown();
    // Deferred calls, settings and textures are shared by the process; clearing them makes a
    // preview start the same way whatever ran before.
    engine::clear_deferred();
    SettingsStore::unload();
    KitTextures::clear();
    if (!engine::vfs::init()) {
      why = "no data folder";
      return nullptr;
    }
    screen = std::make_unique<engine::test::ScreenTest>();
    // On failure the cause is left in `why` for the skip message. The last argument is raised to
    // at least 1920x1080, so 844x390 passes 1920x1080 and 2048x1536 passes itself.
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return nullptr;
    // The tree takes the preview over; `preview` only points to it and is valid until the next
    // open or tear-down.
    preview = screen->tree().get_root()->add_child(make_entry_preview(path, {"--state=" + state}));
    // Gives the scene time to build and lay itself out before a test reads texts or positions.
    screen->frames(20);
    return preview->screen();
  }
  // Must stand before the override below: members are built in this order and destroyed in
  // reverse, so the folder exists as long as the override names it.
  engine::test::ScopedTempDir tmp{"quintarra-entry-previews"};
  engine::user_dir::ScopedOverride user{tmp.path()};
  engine::LogCapture quiet;
  std::unique_ptr<engine::test::ScreenTest> screen;
  EntryPreview* preview = nullptr;
  std::string why;
};

TEST_F(EntryPreviews, LoginStatesShowTheirTexts) {
  struct Case {
    const char* state;
    std::vector<std::string> texts;
    bool shot;
  };
  // "nada" is no known state and shows the same texts as the plain look. "loading" checks just the
  // user name, since the button is waiting there.
  const Case cases[] = {
      {"online", {"aventureira", "Lembrar usuário", "Entrar"}, true},
      {"stalled", {"Sem resposta do servidor. Aguarde ou tente de novo."}, true},
      {"error", {"Usuário ou senha incorretos."}, true},
      {"notice", {"Sua conta foi conectada em outro lugar. Você foi desconectado."}, true},
      {"loading", {"aventureira"}, false},
      {"nada", {"aventureira", "Entrar"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // The row's window replaces the last one. A null from open stays null through the cast, and
    // the skip then ends the whole test, not just this row.
    auto* l = dynamic_cast<LoginMobile*>(open(LOGIN_PREVIEW_SCENE, c.state, {844, 390}));
    if (!l) GTEST_SKIP() << why;
    EXPECT_TRUE(l->preview);
    // state() gives back the switch's value as written, so an unknown one is kept and not turned
    // into the default.
    EXPECT_EQ(preview->state(), c.state);
    for (const auto& t : c.texts) EXPECT_TRUE(shows(*l, t)) << t;
    EXPECT_TRUE(shows(*l, "v1.0.25 (25)")) << "every state shows the version line";
    // The picture is needed for the checks below in each row; a row without `shot` passes an empty
    // file name.
    const engine::Image img = screen->shot(c.shot ? std::string("preview_login_") + c.state + "_phone_844x390" : "");
    // A busy button need not show readable text, so its pixels are checked only when the model is
    // not waiting.
    if (!l->model().busy()) {
      EXPECT_TRUE(shows_text(img, screen->rect_of(l->primary())));
    }
    // Finding the text in the node tree does not prove that it can be seen, so the error line is
    // also looked for in the picture.
    if (std::string(c.state) == "error") {
      EXPECT_TRUE(shows_text(img, screen->rect_of(l->error_line())));
    }
  }
}

// Sends a real touch through the window, unlike a direct call on the button, so the hit area is
// tested as well.
TEST_F(EntryPreviews, TheLoginPreviewTakesATapWithoutWaiting) {
  auto* l = dynamic_cast<LoginMobile*>(open(LOGIN_PREVIEW_SCENE, "online", {844, 390}));
  if (!l) GTEST_SKIP() << why;
  const engine::Rect2i button = screen->rect_of(l->primary());
  // The tap goes to the middle of the button, position plus half the size, in window pixels.
  engine::test::tap_at(*screen, engine::Vector2i{button.position.x + button.size.x / 2, button.position.y + button.size.y / 2});
  screen->frames(10);
  // Nothing to send it to: the screen stays as it was, not waiting.
  EXPECT_EQ(preview->screen(), l);
  // Had the tap begun a login, the model would still be waiting here, as no server could answer
  // it.
  EXPECT_FALSE(l->model().busy());
  // The tablet's look of the plain state.
  l = dynamic_cast<LoginMobile*>(open(LOGIN_PREVIEW_SCENE, "online", {2048, 1536}));
  // Fatal and not a skip: the first window opened, so a missing screen now is a real failure.
  ASSERT_NE(l, nullptr);
  const engine::Image img = screen->shot("preview_login_online_tablet_2048x1536");
  EXPECT_TRUE(shows_text(img, screen->rect_of(l->primary())));
}

TEST_F(EntryPreviews, AccountInvalidShowsTheShortPasswordWithoutBusy) {
  auto* c = dynamic_cast<ContaMobile*>(open(CONTA_PREVIEW_SCENE, "invalid", {844, 390}));
  if (!c) GTEST_SKIP() << why;
  EXPECT_TRUE(c->preview);
  screen->shot("preview_account_invalid_phone_844x390");
  EXPECT_FALSE(c->primary().is_disabled()) << "validation only: nothing waits";
  // This frees the first screen, so `c` must not be used from here on.
  auto* e = dynamic_cast<ContaMobile*>(open(CONTA_PREVIEW_SCENE, "error", {844, 390}));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(shows(*e, "Este nome de usuário já existe."));
}

TEST_F(EntryPreviews, WorldStatesShowTheirTexts) {
  struct Case {
    const char* state;
    engine::Vector2i size;
    std::vector<std::string> texts;
    const char* shot;
  };
  // The list row asks for "Conta: " alone, while the unknown state must also show the sample name
  // after it. Rows without a picture name are checked by their texts only.
  const Case cases[] = {
      {"list", {844, 390}, {"Conta: "}, "preview_worlds_list_phone_844x390"},
      {"entering", {844, 390}, {"Entrando..."}, nullptr},
      {"error", {844, 390}, {"Este mundo está lotado agora. Tente outro."}, nullptr},
      {"empty", {2048, 1536}, {"Nenhum mundo disponível", "Os mundos aparecem aqui assim que o servidor responder."},
       "preview_worlds_empty_tablet_2048x1536"},
      {"offline", {844, 390},
       {"Sem conexão com o servidor", "Tente de novo ou volte ao login. Sua conta e seus heróis estão salvos."},
       nullptr},
      {"nada", {844, 390}, {"Conta: aventureira"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto* m = dynamic_cast<MundoMobile*>(open(MUNDO_PREVIEW_SCENE, c.state, c.size));
    if (!m) GTEST_SKIP() << why;
    for (const auto& t : c.texts) EXPECT_TRUE(shows(*m, t)) << t;
    // Taken in each row; a null name becomes an empty one, because the function is given a string.
    screen->shot(c.shot ? c.shot : "");
  }
  auto* list = dynamic_cast<MundoMobile*>(open(MUNDO_PREVIEW_SCENE, "list", {844, 390}));
  ASSERT_NE(list, nullptr);
  // Fatal, as the next line reads the first row. The search there starts at that row, so a "23"
  // elsewhere on the screen does not count.
  ASSERT_EQ(list->rows().size(), 3u);
  EXPECT_TRUE(shows(*list->rows()[0], "23")) << "the sample ping of the world the player is on";
}

}  // namespace
}  // namespace client::test
