/*
 * Runs the world selection screen as a scene on the entry fixture's network client, with fake
 * transports for the pings. Tests feed server messages as JSON lines, advance frames with step,
 * press the real buttons, and then read the labels, the messages sent, the stored settings and the
 * current scene. Login traffic and ping probes are kept apart: the probes go through the factory
 * given to the screen. A test that needs a world list logs in before opening the screen, because
 * without a connection no list is requested.
 */
#include "client/entry/world_select_screen.h"

#include "client/hud/loading/connection_lost.h"

#include "client/tokens/palette.h"
#include "client/util/settings_store.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "client/entry/entry_screen_fixture.h"

namespace client::test {
namespace {

class WorldSelectScreenTest : public EntryScreenFixture {
 protected:
  std::vector<std::shared_ptr<FakeTransport>> probes;
  std::vector<std::string> probe_targets;

  // The stored "b" is what makes the first list open on row 1; without a remembered world the
  // first row would be selected.
  void SetUp() override {
    EntryScreenFixture::SetUp();
    SettingsStore::set_value("ui", "server", std::string("b"));
  }
  // Replaces the current scene with a new screen. The step lets the scene change take effect
  // before the current scene is read, and the cast gives null if another scene is current, so
  // callers check the result. The probe lists are not cleared between calls.
  WorldSelectScreen* open_screen() {
    tree->change_scene_to_node(std::make_unique<WorldSelectScreen>([this](const std::string& host, int port) {
      auto f = std::make_shared<FakeTransport>();
      probes.push_back(f);
      probe_targets.push_back(host + ":" + std::to_string(port));
      return FakeTransport::proxy(f);
    }));
    step(0.0);
    return dynamic_cast<WorldSelectScreen*>(tree->current_scene());
  }
  // The argument is spliced into the message as text, so it must be a complete JSON array.
  void worlds(const std::string& list) { feed_line(R"({"type":"world_list","worlds":)" + list + "}"); }
};

// One row for each way a probe finds its target: a host of its own, the current connection
// ("here"), and neither of the two.
const char* LIST = R"([{"id":"a","name":"Aurora","population":5,"max":50,"host":"a.h","port":1},)"
                   R"({"id":"b","name":"Brisa","region":"Sul","here":true},)"
                   R"({"id":"c","name":"Cinza","status":"offline"}])";

TEST_F(WorldSelectScreenTest, ListsWorldsSelectsRememberedAndRefreshesInPlace) {
  logged_in();
  auto* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->subtitle_label()->get_text(), "Conta: bob");
  EXPECT_EQ(sent_count("world_list"), 1);
  // The placeholder stands in the list until the first world_list answer arrives.
  ASSERT_NE(s->world_list()->get_node_or_null("LoadingLabel"), nullptr);
  worlds(LIST);
  ASSERT_EQ(s->cards().size(), 3u);
  EXPECT_EQ(s->model().selection(), 1);  // the remembered world
  EXPECT_TRUE(s->cards()[1].button->is_pressed());
  EXPECT_EQ(s->cards()[1].name->get_text(), "Brisa  ·  Sul");
  EXPECT_EQ(s->cards()[2].population->get_text(), "—");
  EXPECT_TRUE(s->cards()[2].button->is_disabled());
  EXPECT_FALSE(s->enter_button()->is_disabled());
  // The next frame probes: Aurora at its host, Brisa here, Cinza has nowhere to go.
  step(0.0);
  // Two transports for three rows: Cinza is marked unreachable without one being opened.
  EXPECT_EQ(probe_targets, (std::vector<std::string>{"a.h:1", "login.test:7001"}));
  EXPECT_EQ(s->cards()[2].ping->get_text(), "offline");
  EXPECT_EQ(s->cards()[2].ping->get_theme_color("font_color"), Palette::NEGATIVE);  // unreachable at once
  clock.advance_msec(40);
  probes[0]->set_status(TransportStatus::Connected);
  step(0.0);
  EXPECT_EQ(s->cards()[0].ping->get_text(), "40 ms");
  // Every 4 s the list is asked again; the same ids only refresh the rows.
  engine::Button* kept = s->cards()[0].button;
  step(4.0);
  EXPECT_EQ(sent_count("world_list"), 2);
  worlds(R"([{"id":"a","name":"Aurora","population":6,"max":50},{"id":"b"},{"id":"c","status":"offline"}])");
  // The same button object shows that the row was updated in place. A rebuild would have replaced
  // it and lost the measured 40 ms checked below.
  EXPECT_EQ(s->cards()[0].button, kept);
  EXPECT_EQ(s->cards()[0].population->get_text(), "6/50");
  EXPECT_EQ(s->cards()[0].ping->get_text(), "40 ms");
  EXPECT_EQ(s->model().selection(), 1);
  // A changed order rebuilds.
  worlds(R"([{"id":"c"},{"id":"a"}])");
  ASSERT_EQ(s->cards().size(), 2u);
  // The remembered "b" is no longer listed, so the selected position 1 is kept, which now holds
  // world "a".
  EXPECT_TRUE(s->cards()[1].button->is_pressed());
}

TEST_F(WorldSelectScreenTest, FitsThePanelToTheWindowAndShowsLoadingFirst) {
  struct Case {
    float w, h;
    float panel_w;
    bool logo;
    float scroll_h;  // 0: the normal list height is kept
  };
  // The width stops at 560 and otherwise leaves 24 free: 500 gives 476. A window 560 high leaves
  // 330 for the list, 230 less; the same subtraction at 300 would give 70, but the list gets 96.
  // The logo is hidden at 560 high and back at 600.
  for (const Case& c : {Case{1280, 720, 560, true, 0}, Case{500, 560, 476, false, 330}, Case{800, 300, 560, false, 96},
                        Case{1280, 600, 560, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // Set before opening, so this checks the layout the screen chooses as it opens, not a later
    // resize.
    viewport(c.w, c.h);
    auto* s = open_screen();
    ASSERT_NE(s, nullptr);
    auto* panel = s->get_node_or_null<engine::Control>("Center/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->get_custom_minimum_size().x, c.panel_w);
    auto* logo = panel->get_node_or_null<engine::Control>("Margin/VBox/Logo");
    auto* scroll = panel->get_node_or_null<engine::Control>("Margin/VBox/Scroll");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(logo->is_visible(), c.logo);
    if (c.scroll_h > 0) {
      EXPECT_FLOAT_EQ(scroll->get_custom_minimum_size().y, c.scroll_h);
    }
    auto* loading = scroll->get_node_or_null<engine::Label>("WorldList/LoadingLabel");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->get_text(), "Carregando mundos...");
  }
}

TEST_F(WorldSelectScreenTest, EnteringSendsOnceRemembersAndLeadsToCharacters) {
  logged_in();
  auto* s = open_screen();
  worlds(LIST);
  s->cards()[0].button->press();
  EXPECT_EQ(s->model().selection(), 0);
  s->enter_button()->press();
  // The second press comes while the first choice is unanswered and must not send another
  // world_select.
  s->enter_button()->press();
  EXPECT_EQ(sent_count("world_select"), 1);
  EXPECT_EQ(engine::get_str(last_sent(), "worldId"), "a");
  // The choice is stored when it is sent: no answer from the server has been fed yet.
  EXPECT_EQ(SettingsStore::get_string("ui", "server"), "a");
  EXPECT_EQ(s->enter_button()->get_text(), "Entrando...");
  EXPECT_EQ(engine::get_str(auth->current_world, "host"), "a.h");
  const int lists = sent_count("world_list");
  // Four seconds would normally bring the next list request, so an unchanged count shows that the
  // pending choice holds it back.
  step(4.0);
  EXPECT_EQ(sent_count("world_list"), lists);  // nothing while the choice is pending
  // An empty reason makes the screen use its own text. The refusal also ends the pending state, so
  // the next press can send again.
  feed_line(R"({"type":"world_selected","success":false,"reason":""})");
  EXPECT_EQ(s->error_label()->get_text(), "Não foi possível entrar no mundo.");
  EXPECT_EQ(s->enter_button()->get_text(), "ENTRAR NO MUNDO");
  s->enter_button()->press();
  feed_line(R"({"type":"world_selected","success":true,"worldId":"a"})");
  step(0.0);
  EXPECT_EQ(auth->current_world_name, "Aurora");
  EXPECT_EQ(scene_path(), "scenes/hud/char_select_screen");
}

TEST_F(WorldSelectScreenTest, WithoutConnectionOffersRetryAndSendsNothing) {
  auto* s = open_screen();
  auto* overlay = s->get_node_or_null<ConnectionLost>(ConnectionLost::NODE_NAME);
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->in_game);
  step(4.9);
  EXPECT_FALSE(s->retry_button()->is_visible());
  // 4.9 + 0.2 = 5.1 s without a connection: the message and the retry button appear between these
  // two steps.
  step(0.2);
  EXPECT_EQ(s->error_label()->get_text(),
            "Sem conexão com o serviço de personagens. Tente de novo ou volte ao login.");
  EXPECT_TRUE(s->retry_button()->is_visible());
  // Long enough for two of the 4 s list requests, yet none goes out while there is no connection.
  step(8.0);
  EXPECT_EQ(sent_count("world_list"), 0);
  net->connect_to_server(LOGIN_HOST, LOGIN_PORT);
  establish();
  s->retry_button()->press();
  EXPECT_FALSE(s->retry_button()->is_visible());
  EXPECT_EQ(sent_count("world_list"), 1);
  s->logout_button()->press();
  step(0.0);
  EXPECT_EQ(scene_path(), "scenes/hud/login_screen");
}

TEST_F(WorldSelectScreenTest, FailedReloginLogsOutAfterAPause) {
  logged_in();
  auto* s = open_screen();
  net->connected.emit();  // the link came back and logs in again by itself
  feed_line(R"({"type":"login_response","success":false,"reason":"Sessão expirada."})");
  EXPECT_EQ(s->error_label()->get_text(), "Sessão expirada.");
  step(1.4);
  EXPECT_EQ(tree->current_scene(), s);
  // 1.4 + 0.2 = 1.6 s passes the pause; the zero-length step after it lets the scene change take
  // effect.
  step(0.2);
  step(0.0);
  EXPECT_EQ(scene_path(), "scenes/hud/login_screen");
}

}  // namespace
}  // namespace client::test
