// The mobile hero list's rules: the selection across lists and deletions,
// entering, the typed-name deletion with its sequenced wait, and "JOGAR".
#include <gtest/gtest.h>

#include "client/ui/mobile/entry/herois/hero_list_model.h"
#include "engine/io/dict.h"

namespace client::test {
namespace {

using Shown = HeroListModel::Shown;

// Every hero gets level 3, so the lists differ only in their names and order, and those are what
// the selection and deletion rules work on.
engine::Dict heroes(std::initializer_list<const char*> names) {
  engine::Dict l = engine::Dict::array();
  for (const char* n : names) l.push_back(engine::Dict{{"name", n}, {"level", 3}});
  return l;
}

TEST(HeroListModel, TheSelectionIsClampedAndADeletionBelowItMovesItDown) {
  struct Case {
    const char* what;
    // -1 leaves the selection to the model. The "first list" row then expects 0, as showing a
    // non-empty list selects its first hero.
    int sel_before;
    int deleting;  // -1 for none
    engine::Dict next;
    int sel_after;
  };
  const Case cases[] = {
      {"first list", -1, -1, heroes({"Lia", "Rui"}), 0},
      {"kept", 1, -1, heroes({"Lia", "Rui", "Zé"}), 1},
      {"clamped to a shorter list", 2, -1, heroes({"Lia"}), 0},
      {"a deletion below", 2, 0, heroes({"Rui", "Zé"}), 1},
      {"a deletion above", 0, 1, heroes({"Lia", "Zé"}), 0},
      {"the selected one deleted", 1, 1, heroes({"Lia"}), 0},
      {"empty", 0, -1, engine::Dict::array(), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroListModel m;
    m.show_characters(heroes({"Lia", "Rui", "Zé"}));
    if (c.sel_before >= 0) ASSERT_TRUE(m.select(c.sel_before));
    if (c.deleting >= 0) {
      // The name is read from the model's own list so that it matches the index, since
      // begin_delete answers 0 to a name that differs. A positive answer is the deletion's number.
      ASSERT_GT(m.begin_delete(c.deleting, engine::get_str(m.list()[size_t(c.deleting)], "name")), 0);
    }
    m.show_characters(c.next);
    EXPECT_EQ(m.selected(), c.sel_after);
    EXPECT_EQ(m.deleting(), -1) << "the list ends the deletion";
  }
  // With no heroes the selection is -1, as the last row above expects, so there is nothing to
  // play.
  HeroListModel empty;
  empty.show_characters(engine::Dict::array());
  EXPECT_EQ(empty.shown(), Shown::EMPTY);
  EXPECT_EQ(empty.state_title(), "Nenhum herói ainda");
  EXPECT_FALSE(empty.play_enabled());
}

TEST(HeroListModel, EnteringHoldsTheChoiceAndARefusalShowsItsReason) {
  HeroListModel m;
  m.show_characters(heroes({"Lia", "Rui"}));
  EXPECT_STREQ(m.play_text(), "JOGAR");
  ASSERT_TRUE(m.enter());
  EXPECT_FALSE(m.enter()) << "once";
  EXPECT_STREQ(m.play_text(), "Entrando…");
  EXPECT_FALSE(m.play_enabled());
  EXPECT_FALSE(m.select(1)) << "no other hero while entering";
  // Selecting the hero that is already chosen still answers true while entering. Only a change of
  // hero is refused.
  EXPECT_TRUE(m.select(0));
  EXPECT_EQ(m.begin_delete(0, "Lia"), 0) << "no deletion while entering";
  m.select_failed("Mundo indisponível agora. Volte à escolha de mundo.");
  EXPECT_FALSE(m.entering());
  EXPECT_EQ(m.message(), "Mundo indisponível agora. Volte à escolha de mundo.");
  m.select_failed("");
  EXPECT_EQ(m.message(), "Mundo indisponível agora. Volte à escolha de mundo.") << "an empty reason shows nothing new";
}

TEST(HeroListModel, ADeletionChecksTheNameWaitsItsOwnTimerAndEndsOnLossOrRefusal) {
  HeroListModel m;
  m.show_characters(heroes({"Lia", "Rui"}));
  // Index 1 holds "Rui", so the typed "Lia" does not match. The call answers 0 and leaves a
  // message, and no deletion begins.
  EXPECT_EQ(m.begin_delete(1, "Lia"), 0);
  EXPECT_EQ(m.message(), "A lista de heróis mudou. Tente excluir de novo.");
  // Index 5 lies outside the two-hero list and is refused like a wrong name.
  EXPECT_EQ(m.begin_delete(5, "Rui"), 0);
  const int first = m.begin_delete(1, "Rui");
  ASSERT_GT(first, 0);
  EXPECT_FALSE(m.play_enabled());
  EXPECT_EQ(m.begin_delete(0, "Lia"), 0) << "one at a time";
  m.deleted(false);
  EXPECT_EQ(m.message(), "Não foi possível excluir o herói. Tente de novo.");
  EXPECT_TRUE(m.play_enabled());
  // The refusal ended the first deletion, so the same hero can be tried again. The new number must
  // differ from the first, or the old timer below would end this deletion.
  const int second = m.begin_delete(1, "Rui");
  m.delete_timed_out(first);
  EXPECT_EQ(m.deleting(), 1) << "an earlier deletion's timer is ignored";
  m.delete_timed_out(second);
  EXPECT_EQ(m.shown(), Shown::ERROR);
  EXPECT_EQ(m.state_title(), "Servidor demorando");
  EXPECT_EQ(m.state_text(), "Servidor demorando. Toque para atualizar.");
  // The timeout ended the deletion but kept the list, so index 1 is still "Rui" and a third try
  // begins straight from the error state.
  ASSERT_GT(m.begin_delete(1, "Rui"), 0);
  m.connection_lost();
  EXPECT_EQ(m.deleting(), -1);
  EXPECT_EQ(m.state_title(), "Não foi possível carregar os heróis");
  EXPECT_EQ(m.state_text(), "Conexão perdida. Tente de novo.");
}

}  // namespace
}  // namespace client::test
