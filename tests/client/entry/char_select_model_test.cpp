/*
 * Checks the rules behind the hero selection screen without opening a window: panel sizes for a
 * window size, the Portuguese texts built from a hero record, the selection in the list and the
 * delayed delete confirmation. The layout and text rules are static functions, while
 * CharSelectModel keeps a list and a selection, and DeleteConfirmModel is given the time with each
 * call, so no test has to wait.
 */
#include "client/entry/char_select_model.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

TEST(CharSelectModel, LayoutAtWindowSizes) {
  struct Case {
    double w, h;
    bool compact, grid;
    double panel_w, panel_h, scale, entry_h;
    int info_font;
  };
  // The expected sizes fit a panel of the window less 24 px, at most 800 wide, and less 16 px, at
  // most 576 high: 820x599 gives 796 and 576. Compact starts below a height of 600, and the button
  // grid needs a narrow window as well, so 900x560 keeps the row.
  const Case cases[] = {
      {1280, 720, false, false, 800, 576, 3, 72, 16},
      {900, 560, true, false, 800, 544, 2, 64, 14},
      {800, 560, true, true, 776, 544, 2, 64, 14},
      {820, 599, true, true, 796, 576, 2, 64, 14},
      {800, 600, false, false, 776, 576, 3, 72, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    auto l = CharSelectModel::layout_for(c.w, c.h);
    EXPECT_EQ(l.compact, c.compact);
    EXPECT_EQ(l.ornament_shown, !c.compact);
    EXPECT_EQ(l.button_grid, c.grid);
    EXPECT_DOUBLE_EQ(l.panel_w, c.panel_w);
    EXPECT_DOUBLE_EQ(l.panel_h, c.panel_h);
    EXPECT_DOUBLE_EQ(l.preview_scale, c.scale);
    EXPECT_DOUBLE_EQ(l.entry_h, c.entry_h);
    EXPECT_EQ(l.entry_info_font, c.info_font);
  }
}

TEST(CharSelectModel, Texts) {
  const Dict hero = *engine::parse_json(R"({"name":"Lia","race":"human","class":"mage","sex":"female","level":7})");
  const std::string race = "Humano", klass = "Mago";
  EXPECT_EQ(CharSelectModel::info_text(hero, false, 1280),
            "Lia\n\nRaça: " + race + "\nClasse: " + klass + "\nSexo: Feminino\nNível: 7");
  // In the compact text 760 is the first width that holds everything on one line; at 759 the sex
  // and level move to a line of their own.
  EXPECT_EQ(CharSelectModel::info_text(hero, true, 760), "Lia\n" + race + " " + klass + " · Feminino · Nv. 7");
  EXPECT_EQ(CharSelectModel::info_text(hero, true, 759), "Lia\n" + race + " " + klass + "\nFeminino · Nv. 7");
  EXPECT_EQ(CharSelectModel::entry_info(hero), "Nv. 7 · " + race + " " + klass);
  // Defaults of a bare record.
  EXPECT_EQ(CharSelectModel::info_text(Dict::object(), true, 800), "?\n? ? · Masculino · Nv. 1");
  EXPECT_EQ(CharSelectModel::sex_display("male"), "Masculino");
  EXPECT_EQ(CharSelectModel::sex_display(""), "Feminino");
  EXPECT_EQ(CharSelectModel::welcome("bob", false, "Aurora"), "Bem-vindo, bob");
  EXPECT_EQ(CharSelectModel::welcome("bob", true, "Aurora"), "Bem-vindo, bob  ·  Aurora");
  EXPECT_EQ(CharSelectModel::welcome("bob", true, ""), "Bem-vindo, bob");
}

TEST(CharSelectModel, SelectionAndDeleteGuard) {
  CharSelectModel m;
  m.set_list(*engine::parse_json(R"([{"name":"Lia"},{"name":"Rui"}])"));
  EXPECT_FALSE(m.has_selection());
  // With two heroes the valid indices are 0 and 1, so 2 is refused.
  EXPECT_FALSE(m.select(2));
  EXPECT_TRUE(m.select(1));
  EXPECT_EQ(CharSelectModel::name_of(m.selected()), "Rui");
  EXPECT_TRUE(m.delete_still_valid(1, "Rui"));
  // The list changed while the dialog was open: Rui moved, index 1 is someone else.
  m.set_list(*engine::parse_json(R"([{"name":"Rui"},{"name":"Zed"}])"));
  // The guard compares the name at the index, not just the range: Rui is still in the list, but at
  // 0. A new list also drops the selection.
  EXPECT_FALSE(m.delete_still_valid(1, "Rui"));
  EXPECT_FALSE(m.delete_still_valid(5, "Rui"));
  EXPECT_FALSE(m.has_selection());
  m.set_list(Dict::array());
  EXPECT_TRUE(m.empty());
  EXPECT_FALSE(m.delete_still_valid(0, "Rui"));
}

TEST(DeleteConfirmModel, CountdownAndExactName) {
  const uint64_t t0 = 10'000;
  DeleteConfirmModel d("Lia", t0);
  EXPECT_EQ(d.prompt(), "Isso é permanente. Para confirmar, digite o nome \"Lia\".");
  struct Case {
    uint64_t at;
    const char* typed;
    bool ok;
    const char* button;
  };
  // The button shows the remaining time rounded up to seconds: after 999 ms there are 1001 ms
  // left, shown as 2, and after 1000 ms it is 1. From 2000 ms the name alone decides, with outer
  // blanks ignored and letter case kept.
  const Case cases[] = {
      {0, "Lia", false, "Excluir (2)"},    {999, "Lia", false, "Excluir (2)"}, {1000, "Lia", false, "Excluir (1)"},
      {1999, "Lia", false, "Excluir (1)"}, {2000, "Lia", true, "Excluir"},     {2000, "  Lia \t", true, "Excluir"},
      {2000, "lia", false, "Excluir"},     {2000, "LIA", false, "Excluir"},    {2000, "Li a", false, "Excluir"},
      {5000, "", false, "Excluir"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.can_confirm(c.typed, t0 + c.at), c.ok) << c.at << " '" << c.typed << "'";
    EXPECT_EQ(d.button_text(t0 + c.at), c.button) << c.at;
  }
  // A refused early attempt does not use up the single confirmation.
  EXPECT_FALSE(d.confirm("Lia", t0 + 1500));
  EXPECT_TRUE(d.confirm(" Lia ", t0 + 2500));
  EXPECT_FALSE(d.confirm("Lia", t0 + 2600));  // once only
  EXPECT_TRUE(d.confirmed());
}

}  // namespace
}  // namespace client
