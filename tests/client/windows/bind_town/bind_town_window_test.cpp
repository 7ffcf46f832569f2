/*
 * Tests the return-point window inside a scene tree, with a recorded network and a test session.
 * Pressing the button queues a bind_town message, and the tests then emit the server's answer by
 * hand. A success updates the character record, emits town_bound, prints a line and closes the
 * window after a delay. A refusal or a lost connection leaves it open for another try.
 */
#include "client/windows/bind_town/bind_town_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

class BindTownWindowTest : public test::WindowTest {
 protected:
  BindTownWindow* window = nullptr;
  std::vector<std::string> bound;
  bool online = true;

  void SetUp() override {
    WindowTest::SetUp();
    auto w = std::make_unique<BindTownWindow>();
    // The hook reads online when it is called, so a test can go offline after SetUp has built the
    // window.
    w->connected = [this] { return online; };
    window = tree.get_root()->add_child(std::move(w));
    window->town_bound.connect(window, [this](const std::string& town) { bound.push_back(town); });
    step(0);
  }
  // Each frame a little longer on the clock than in the tree.
  void step(double s = 1.0 / 60) { WindowTest::step(s, 200'000); }
  // Opening and closing play sounds of their own; dropping them leaves the sounds of the press and
  // the answer, which can then be compared exactly.
  std::vector<std::string> play_sounds() {
    std::vector<std::string> out;
    for (const std::string& s : sounds)
      if (s != "open" && s != "close") out.push_back(s);
    return out;
  }
};

TEST_F(BindTownWindowTest, BindsThroughTheServerAndClosesAfterTheAnswer) {
  // The record has just the home_town key, so the label check below covers the fallback, and the
  // answer must add homeTown beside it.
  auth->current_character_record() = Dict{{"name", "Ana"}, {"home_town", "winter"}};
  window->open_for_town("capital");
  step();
  EXPECT_TRUE(window->is_visible());
  EXPECT_EQ(window->title_label()->get_text(), "Altar da Rurar-Idi (Capital) / Estátua Sagrada");
  EXPECT_EQ(window->bound_label()->get_text(), "Posto do Norte");
  EXPECT_EQ(window->target_label()->get_text(), "Rurar-Idi (Capital)");
  window->bind_button()->pressed.emit();
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0], (Dict{{"type", "bind_town"}, {"town", "capital"}}));
  EXPECT_TRUE(window->bind_button()->is_disabled());
  // The message stays in net.sent and no server replies, so the answer is emitted here.
  net.bind_town_result_received.emit(Dict{{"success", true}, {"town", "capital"}});
  EXPECT_EQ(auth->get_current_character()["homeTown"], "capital");
  EXPECT_EQ(auth->get_current_character()["home_town"], "capital");
  EXPECT_EQ(bound, std::vector<std::string>{"capital"});
  EXPECT_EQ(window->bind_button()->get_text(), "Ponto Sintonizado");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Ponto de retorno salvo em Rurar-Idi (Capital)!");
  EXPECT_EQ(play_sounds(), (std::vector<std::string>{"click", "notify"}));
  // Six steps of 1/6 s stay below the 1.2 s delay, so the window must still be visible. The next
  // twelve add 2 s, enough for the delay and the closing itself.
  for (int i = 0; i < 6; ++i) tree.step(1.0 / 6);  // 1.0 s
  EXPECT_TRUE(window->is_visible());
  for (int i = 0; i < 12; ++i) tree.step(1.0 / 6);
  EXPECT_FALSE(window->is_visible()) << "closed 1.2 s after the answer";
}

TEST_F(BindTownWindowTest, ResultWhileClosedStillBinds) {
  auth->current_character_record() = Dict{{"name", "Ana"}};
  // The window was never opened here. An answer that comes late still has to reach the record and
  // the signal, or the client would disagree with the server about the bound town.
  net.bind_town_result_received.emit(Dict{{"success", true}, {"town", "swamp"}});
  EXPECT_EQ(auth->get_current_character()["homeTown"], "swamp");
  EXPECT_EQ(bound, std::vector<std::string>{"swamp"});
  EXPECT_EQ(lines.back(), "Ponto de retorno salvo em Palafitas do Brejo!");
  // Three seconds run past the delayed close, which must not bring the hidden window up.
  for (int i = 0; i < 12; ++i) tree.step(0.25);
  EXPECT_FALSE(window->is_visible());
}

TEST_F(BindTownWindowTest, OfflineSendsAndWritesNothing) {
  online = false;
  auth->current_character_record() = Dict{{"name", "Ana"}, {"homeTown", "dark"}};
  window->open_for_town("desert");
  step();
  window->bind_button()->pressed.emit();
  for (int i = 0; i < 4; ++i) step(0.25);
  EXPECT_TRUE(net.sent.empty());
  EXPECT_EQ(auth->get_current_character()["homeTown"], "dark");
  // home_town was absent at the start, so finding it here would show that the record was written
  // without an answer.
  EXPECT_FALSE(auth->get_current_character().contains("home_town"));
  EXPECT_TRUE(bound.empty());
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(window->status_label()->get_text(), "Sem conexão com o servidor. O pedido não foi enviado.");
  EXPECT_FALSE(window->bind_button()->is_disabled());
  EXPECT_EQ(play_sounds(), std::vector<std::string>{"error"});
  EXPECT_TRUE(window->is_visible());
}

TEST_F(BindTownWindowTest, RefusalKeepsTheWindowOpen) {
  window->open_for_town("autumn");
  step();
  window->bind_button()->pressed.emit();
  net.bind_town_result_received.emit(Dict{{"success", false}});
  EXPECT_EQ(window->status_label()->get_text(), "Falha ao sintonizar ponto de retorno.");
  EXPECT_FALSE(window->bind_button()->is_disabled());
  // 12 x 0.25 = 3 s is well past the 1.2 s close after a success, so a refusal must not have
  // started that timer.
  for (int i = 0; i < 12; ++i) step(0.25);
  EXPECT_TRUE(window->is_visible());
  window->cancel_button()->pressed.emit();
  // Closing is given 0.6 s of frames before the window has to be gone.
  for (int i = 0; i < 6; ++i) step(0.1);
  EXPECT_FALSE(window->is_visible());
}

}  // namespace
}  // namespace client
