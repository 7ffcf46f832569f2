// The anchor editor's rules: the base-anchored auras in name order with
// their start values, the drag, wheel and toggle rules, wrapping, the
// information line, and a save that writes every aura and keeps the edits
// when the file cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anchor_editor_sprites.h"
#include "client/debug/dev_json.h"
#include "client/dev/vfx/anchor_editor.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

namespace client::dev::test {
namespace {

using namespace anchor;

// Parses the table afresh on each call, so edits made in one AnchorEdit cannot reach another.
std::vector<Aura> fixture_auras() { return aura_list(engine::Dict::parse(SPRITES)); }

TEST(AnchorEditRules, AurasInNameOrderWithTheTablesStartValues) {
  const std::vector<Aura> auras = fixture_auras();
  ASSERT_EQ(auras.size(), 3u);
  struct Case {
    const char* name;
    Values start;
    int cols, frames;
    double squash;
  };
  // Start values are dx, dy, scale and ahead. aura_b gives no base_off, so its dy is minus half
  // its frame height: 96 gives -48. aura_c's fh of 0 is not used as a height and gives -32, and
  // its 0 or negative cols, frames and squash each become 1.
  const Case cases[] = {{"aura_a", {4, -10, 1.5, true}, 1, 1, 1.0},
                        {"aura_b", {0, -48, 1, false}, 2, 2, 0.5},
                        {"aura_c", {0, -32, 1, false}, 1, 1, 1.0}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(auras[i].name, cases[i].name);
    EXPECT_EQ(auras[i].start, cases[i].start);
    EXPECT_EQ(auras[i].cols, cases[i].cols) << "0 or less takes the default";
    EXPECT_EQ(auras[i].frames, cases[i].frames);
    EXPECT_DOUBLE_EQ(auras[i].squash, cases[i].squash);
  }
  // A table that is not an object must give an empty list, not an error.
  EXPECT_TRUE(aura_list(engine::Dict::parse("[1, 2]")).empty());
}

TEST(AnchorEditRules, DragWheelToggleAndWrap) {
  // The drag is divided by the scale, and vertically by the squash as well: dx is 10 / 2 = 5 and
  // dy is 20 / (2 * 0.5) = 20.
  Aura squashed{"s", {0, -32, 2, false}, "", 1, 1, 0.5};
  AnchorEdit drag({squashed});
  drag.drag_to({10, 20});
  EXPECT_DOUBLE_EQ(drag.values().dx, 5);
  EXPECT_DOUBLE_EQ(drag.values().dy, 20);

  AnchorEdit e(fixture_auras());
  // Starting from 1.5 at 6% a notch, 40 notches would reach about 15 and must stop at the maximum;
  // 60 back down must end exactly on the minimum.
  for (int i = 0; i < 40; ++i) e.wheel(true);
  EXPECT_DOUBLE_EQ(e.values().sc, MAX_SCALE);
  for (int i = 0; i < 60; ++i) e.wheel(false);
  EXPECT_DOUBLE_EQ(e.values().sc, MIN_SCALE);

  AnchorEdit t(fixture_auras());
  EXPECT_EQ(t.info_line(), "aura_a  (1/3)\n dx=4  dy=-10  escala=1.50   = NA FRENTE =");
  t.toggle();
  EXPECT_NE(t.info_line().find("atras"), std::string::npos);
  t.toggle();
  EXPECT_TRUE(t.values().ahead) << "twice returns it to where it started";
  t.prev();
  EXPECT_EQ(t.index(), 2) << "left on the first shows the last";
  EXPECT_EQ(t.info_line(), "aura_c  (3/3)\n dx=0  dy=-32  escala=1.00   atras");
  t.next();
  EXPECT_EQ(t.index(), 0) << "right on the last shows the first";

  // With no auras, each edit call must do nothing instead of indexing an empty list.
  AnchorEdit none({});
  none.drag_to({5, 5});
  none.wheel(true);
  none.toggle();
  none.next();
  EXPECT_EQ(none.info_line(), EMPTY);
  EXPECT_EQ(debug::dev_json(none.saved_object(), 1), "{}");
}

TEST(AnchorEditRules, SavingWritesEveryAuraSortedAndKeepsEditsOnFailure) {
  engine::test::ScopedTempDir tmp;
  AnchorEdit e(fixture_auras());
  e.next();  // aura_b
  // The order of drag and wheel matters. At scale 1 with squash 0.5 the drag stores dx 7 and dy 6,
  // and the later notch changes the scale to 1.06 without touching the stored offsets.
  e.drag_to({7, 3});
  e.wheel(true);
  e.next();
  const engine::Dict saved = e.saved_object();
  const std::string path = tmp.file("data/vfx/anchor_offsets_ingame.json");
  std::string error;
  ASSERT_TRUE(save(saved, path, &error)) << error;
  const std::string text = *engine::files::read_all(path);
  // rfind from position 0 acts as a starts-with test. It pins the one-space indent, the sorted
  // keys and 4 written without a decimal point.
  EXPECT_EQ(text.rfind("{\n \"aura_a\": {\n  \"ahead\": true,\n  \"dx\": 4", 0), 0u) << text;
  const engine::Dict back = engine::Dict::parse(text);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_DOUBLE_EQ(back["aura_b"]["dx"].get<double>(), 7.0);
  EXPECT_DOUBLE_EQ(back["aura_b"]["sc"].get<double>(), 1.06) << "unrounded";
  EXPECT_DOUBLE_EQ(back["aura_b"]["dy"].get<double>(), 3 / 0.5) << "dragged at scale 1, then scaled";
  EXPECT_DOUBLE_EQ(back["aura_c"]["dy"].get<double>(), -32) << "never shown: the table's values";
  EXPECT_EQ(saved_line("data/vfx/anchor_offsets_ingame.json", 3), "SALVO data/vfx/anchor_offsets_ingame.json  (3 auras)");
  EXPECT_EQ(printed_line(0), "ANCHOR_EDITOR salvo: 0 auras");

  // A plain file standing where a folder is needed makes the save fail without depending on
  // permissions.
  ASSERT_TRUE(tmp.put("blocked", "a file where the folder should be"));
  EXPECT_FALSE(save(saved, tmp.file("blocked/data/x.json"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(failed_line(error), "falha ao salvar (" + error + ")");
  EXPECT_DOUBLE_EQ(e.saved_object()["aura_b"]["dx"].get<double>(), 7.0) << "the edits stay";
}

}  // namespace
}  // namespace client::dev::test
