// The pause modal's entries by touch: what each asks of the game, the two
// exits' confirmations, and the three ways of only closing it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/kit_fixture.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/screens/character/pausa/pause_modal.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client::test {
namespace {

// Opens the real PauseModal over a fake link that logs what the modal asks of the game, and works
// its entries by touch. Leaving the account or the game passes through a confirmation first, while
// the other entries act on the first tap. The tests check two things together: what reached the
// log, and whether the modal is closing. The log is shared by all openings in a test, so it grows
// until a test clears it.
struct Asked {
  std::vector<std::string> log;
  bool can_quit = true;
};

// The modal owns the link, so the log and the can_quit switch sit outside in Asked, where a test
// can change and read them.
class FakePause : public PauseLink {
 public:
  explicit FakePause(Asked& a) : _a(a) {}
  void open_settings() override { _a.log.push_back("options"); }
  void system(const std::string& action) override { _a.log.push_back(action); }
  bool can_quit() const override { return _a.can_quit; }

 private:
  Asked& _a;
};

class PauseModalTest : public KitTest {
 protected:
  PauseModal* open() {
    auto p = std::make_unique<PauseModal>(std::make_unique<FakePause>(asked));
    p->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    pause = root->add_child(std::move(p));
    frames(30);
    return pause;
  }
  // Finds the entry by its label, so the text must match exactly, ellipsis included. A failed
  // assertion leaves this helper but not the test.
  void press(const std::string& label) {
    MButton* b = pause->entry(label);
    ASSERT_NE(b, nullptr) << label;
    tap(centre(*b));
    frames(2);
  }
  void reopen() {
    if (pause && !pause->is_queued_for_deletion()) pause->queue_free();
    frames(2);
    open();
  }

  Asked asked;
  PauseModal* pause = nullptr;
};

TEST_F(PauseModalTest, EntriesInOrderAndQuitOnlyWhereThePlatformAllowsIt) {
  struct Case {
    bool can_quit;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {true, {"Continuar", "Configurações", "Trocar de herói", "Sair da conta…", "Sair do jogo…"}},
      {false, {"Continuar", "Configurações", "Trocar de herói", "Sair da conta…"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.can_quit);
    // Set before the modal is opened, so that it holds while the entries are built.
    asked.can_quit = c.can_quit;
    reopen();
    EXPECT_EQ(pause->card().get_size().x, PauseModal::CARD_W);
    auto* title = dynamic_cast<engine::Label*>(pause->col().find_child("Title", true));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->get_text(), "PAUSA");
    std::vector<std::string> shown;
    // Starts at -1 so an entry at 0 would still pass; after that each entry must lie strictly
    // below the one before.
    float last_y = -1;
    for (const std::string& l : c.labels) {
      MButton* b = pause->entry(l);
      ASSERT_NE(b, nullptr) << l;
      shown.push_back(b->get_text());
      EXPECT_GT(b->get_global_position().y, last_y);
      last_y = b->get_global_position().y;
      EXPECT_EQ(b->height(), MButton::Height::LG);
    }
    EXPECT_EQ(shown, c.labels);
    // Where quitting is not allowed the entry is absent altogether, not just disabled, and the
    // lookup gives null.
    EXPECT_EQ(pause->entry("Sair do jogo…") != nullptr, c.can_quit);
    EXPECT_EQ(pause->entry("Continuar")->variant(), MButton::Variant::PRIMARY);
    EXPECT_EQ(pause->entry("Sair da conta…")->variant(), MButton::Variant::DANGER);
  }
}

TEST_F(PauseModalTest, SwitchingHeroActsAtOnceAndSettingsOpenTheSettingsScreen) {
  open();
  press("Trocar de herói");
  EXPECT_EQ(asked.log, std::vector<std::string>{"switch_char"});
  EXPECT_TRUE(pause->is_closing());
  reopen();
  press("Configurações");
  // The log was not cleared after the first part, so both requests are expected, in order.
  EXPECT_EQ(asked.log, (std::vector<std::string>{"switch_char", "options"}));
  EXPECT_TRUE(pause->is_closing());
}

TEST_F(PauseModalTest, BothExitsAskFirstAndCancellingLeavesThePauseOpen) {
  struct Case {
    const char* entry;
    const char* title;
    const char* body;
    const char* action;
  };
  const Case cases[] = {
      {"Sair da conta…", "Sair da conta?", "Você volta para a tela de login. Seu herói fica salvo no servidor.",
       "logout"},
      {"Sair do jogo…", "Sair do jogo?", "O jogo fecha. Seu herói fica salvo no servidor.", "quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    asked.log.clear();
    reopen();
    press(c.entry);
    // The first tap only brings up the confirmation; nothing may have been asked of the game yet.
    EXPECT_TRUE(asked.log.empty());
    MConfirm* confirm = pause->confirm();
    ASSERT_NE(confirm, nullptr);
    // Lets the confirmation settle before its buttons' positions are used for taps.
    frames(20);
    EXPECT_EQ(confirm->title_text, c.title);
    EXPECT_EQ(confirm->body_text, c.body);
    EXPECT_TRUE(confirm->destructive);
    EXPECT_EQ(confirm->action_button()->get_text(), "Sair");
    tap(centre(*confirm->cancel_button()));
    frames(2);
    // Cancelling ends the confirmation alone, so the same entry can be pressed again on the same
    // pause modal.
    EXPECT_FALSE(pause->is_closing());
    EXPECT_TRUE(asked.log.empty());
    press(c.entry);
    frames(20);
    // Fetched again, because the earlier pointer belongs to the confirmation that was cancelled.
    ASSERT_NE(pause->confirm(), nullptr);
    tap(centre(*pause->confirm()->action_button()));
    frames(2);
    EXPECT_EQ(asked.log, std::vector<std::string>{c.action});
    EXPECT_TRUE(pause->is_closing());
  }
}

TEST_F(PauseModalTest, BackdropCloseButtonAndContinueOnlyClose) {
  for (const char* way : {"backdrop", "close", "continue"}) {
    SCOPED_TRACE(way);
    reopen();
    if (std::string(way) == "backdrop") {
      // A point in the corner of the screen, outside the card, so the tap lands on the backdrop.
      tap({4, 4});
    } else if (std::string(way) == "close") {
      auto* close = dynamic_cast<MButton*>(pause->col().find_child("Close", true));
      ASSERT_NE(close, nullptr);
      tap(centre(*close));
    } else {
      press("Continuar");
    }
    frames(2);
    EXPECT_TRUE(pause->is_closing());
    // Whichever way is used, the game is asked for nothing.
    EXPECT_TRUE(asked.log.empty());
  }
}

}  // namespace
}  // namespace client::test
