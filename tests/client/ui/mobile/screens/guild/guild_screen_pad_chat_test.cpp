// The guild screen's emblem pad and chat in the real window over a recording
// link: the pad painting with the mirror and the bucket and redrawing only
// what changed, and chat lines arriving without a page rebuild.
#include <gtest/gtest.h>

#include "client/guild/guild_emblem.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/screens/guild/guilda/emblem_pad.h"
#include "client/ui/mobile/screens/guild/guilda/pad_layout.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "support/screen_touch.h"
#include "guild_screen_suite.h"

namespace client::test {
namespace {

// Drives the emblem pad and the guild chat by finger and typing, then checks both what the widgets
// show and what reached the link. A test opens the window, fills `state`, and calls show() with a
// rail section: 4 for the pad, 5 for the chat. Screen actions land as strings in state.calls, and
// server news is played back through state.events. The redraw test places a bare EmblemPad on the
// page instead, so `gs` is not used there. A window that cannot open skips the test with the
// fixture's reason.
TEST_F(GuildScreenTest, TheEmblemPadPaintsWithTheMirrorFillsAndSaves) {
  const struct {
    engine::Vector2i size;
    int bp_k;
    const char* shot;
  } sizes[] = {{GUILD_PHONE, 1, "mobile_guild_emblem_pad_phone_844x390"},
               {GUILD_TABLET, 3, "mobile_guild_emblem_pad_tablet_2048x1536"},
               {{360, 640}, 1, nullptr}};
  std::vector<int> cells;
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.shot ? s.shot : "narrow");
    // The framework runs these hooks once per test, so the loop runs them by hand to give each
    // size a new window. `state` belongs to the suite and not to the window fixture, so it is
    // reset separately; otherwise calls recorded at the previous size would still be in the log.
    TearDown();
    SetUp();
    state = GuildState{};
    if (!open(s.size, s.bp_k)) GTEST_SKIP() << why;
    state.guild = a_guild(0, Dict::array());
    // The emblem is blanked before show(), so the pad loads from a blank record and the
    // default-code check below tests the fallback.
    state.guild["emblem"] = guild_emblem::blank();
    show(4);
    EmblemPad& pad = gs->pad();
    ASSERT_NE(pad.get_parent(), nullptr);
    cells.push_back(pad.cell_size());
    auto* tools = dynamic_cast<engine::Control*>(pad.find_child("Tools", false));
    ASSERT_NE(tools, nullptr);
    // The pad's width and the tools' minimum width decide the cell size. The canvas is 24 cells
    // across, so cells of 9 make it 216 wide and cells of 6 make it 144.
    EXPECT_EQ(pad.cell_size(), pad_layout::cell_size(pad.get_size().x, tools->get_combined_minimum_size().x));
    EXPECT_EQ(pad.canvas().get_size().x, float(pad.cell_size() * 24));
    // The narrow size has no reference shot and takes part in the layout checks alone.
    if (!s.shot) continue;
    EXPECT_EQ(pad.get_code(), guild_emblem::default_code()) << "a blank record loads the default";
    tap(pad.mirror_switch(), 3);
    ASSERT_TRUE(pad.model().mirror());
    // A finger drawn along row 2 from column 1 to 4, mirrored on 22 to 19.
    const engine::Rect2i c = screen->rect_of(pad.canvas());
    // Measured from the on-screen rectangle rather than cell_size(), so touches still land right
    // when the window scales the interface. The half cell in at() aims for a cell's middle: with k
    // = 9, column 1 gives int(13.5) = 13, inside its span of 9 to 17.
    const float k = float(c.size.x) / 24.0f;
    auto at = [&](int x, int y) {
      return engine::Vector2i{c.position.x + int((x + 0.5f) * k), c.position.y + int((y + 0.5f) * k)};
    };
    tap(pad.clear_button(), 3);
    // The press starts on column 1 and each drag step gets its own frame. With the mirror on,
    // column x is paired with 23 - x, so 1 to 4 also fill 22 to 19.
    engine::test::finger_at(*screen, at(1, 2), true);
    screen->frames(1);
    for (int x = 2; x <= 4; ++x) {
      engine::test::drag_to(*screen, at(x, 2));
      screen->frames(1);
    }
    engine::test::finger_at(*screen, at(4, 2), false);
    screen->frames(3);
    for (int x : {1, 2, 3, 4, 19, 20, 21, 22}) {
      SCOPED_TRACE(x);
      // Cells are stored row by row, 24 to a row: row 2, column 1 is index 49. The value 4 is the
      // colour the pad paints with before any colour is picked.
      EXPECT_EQ(pad.model().cells()[size_t(2 * 24 + x)], 4);
    }
    EXPECT_EQ(gs->rail()->items()[4].badge, "•");
    EXPECT_EQ(gs->action_text().get_text(), "Brasão alterado");
    // The bucket floods the blank field around the strokes.
    tap(*pad.tools().buttons()[2], 3);
    tap(pad.grid(), 3);  // the grid's centre: colour 8
    // Cell (10, 10) is index 250, well away from the strokes on row 2. It must take the newly
    // chosen colour while the stroke at index 49 keeps 4.
    engine::test::tap_at(*screen, at(10, 10));
    screen->frames(3);
    EXPECT_EQ(pad.model().cells()[size_t(10 * 24 + 10)], pad.model().colour());
    EXPECT_EQ(pad.model().cells()[size_t(2 * 24 + 1)], 4);
    compare(s.shot);
    tap(*gs->button("Salvar brasão"), 5);
    // The recording link never answers, so the text stays at the saving stage.
    EXPECT_EQ(gs->action_text().get_text(), "Salvando…");
    ASSERT_FALSE(state.calls.empty());
    EXPECT_EQ(state.calls.back(), "set_emblem [\"" + pad.get_code() + "\"]");
  }
  EXPECT_EQ(cells, (std::vector<int>{9, 9, 6})) << "a narrow screen shrinks the cells to 6 and no further";
}

// A paint redraws the canvas and leaves the colour grid alone; a colour
// redraws the grid and leaves the canvas.
TEST_F(GuildScreenTest, ThePadRedrawsOnlyThePartThatChanged) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  auto* pad = page->add_child<EmblemPad>();
  pad->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  screen->frames(5);
  // The counts are taken once the first layout has settled, and later checks compare against them,
  // so the number of initial draws does not matter.
  const int canvas = pad->canvas_draws(), grid = pad->grid_draws();
  ASSERT_GT(canvas, 0);
  ASSERT_GT(grid, 0);
  screen->frames(3);
  EXPECT_EQ(pad->canvas_draws(), canvas) << "nothing changed, nothing drawn";
  EXPECT_EQ(pad->grid_draws(), grid);
  const engine::Rect2i c = screen->rect_of(pad->canvas());
  engine::test::tap_at(*screen, {c.position.x + 5, c.position.y + 5});
  screen->frames(3);
  EXPECT_EQ(pad->model().cells()[0], 4);
  EXPECT_EQ(pad->canvas_draws(), canvas + 1);
  EXPECT_EQ(pad->grid_draws(), grid);
  tap(pad->grid(), 3);
  // The canvas is still one above its baseline from the earlier paint; picking a colour adds a
  // draw to the grid alone.
  EXPECT_EQ(pad->canvas_draws(), canvas + 1);
  EXPECT_EQ(pad->grid_draws(), grid + 1);
}

TEST_F(GuildScreenTest, ChatLinesArriveWithoutARebuildAndMarkupShowsLiterally) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(9, Dict::array({"guild_chat"}));
  state.chat = Dict::array({{{"from", "ana"}, {"charName", "Ana"}, {"text", "Bom dia, [b]lobos[/b]!"}},
                            {{"from", "rui"}, {"charName", "Rui"}, {"text", "Alguém para a masmorra?"}}});
  show(5);
  ASSERT_NE(gs->chat_list(), nullptr);
  EXPECT_EQ(gs->chat_list()->get_child_count(), 2);
  type_into(gs->chat_field().line_edit(), "  eu vou  ");
  tap(*gs->button("Enviar"), 3);
  // The spaces typed around the text are trimmed before it is sent.
  EXPECT_TRUE(called("send_chat [\"eu vou\"]"));
  EXPECT_EQ(gs->chat_field().text(), "");
  EXPECT_EQ(gs->chat_list()->get_child_count(), 2) << "the screen adds no line of its own";
  // The new line goes through the callback the screen registered and is not added to state.chat.
  // An unchanged render count with one more child shows that it was appended to the existing list.
  const int renders = gs->renders();
  state.events.chat({{"from", "me"}, {"charName", "Herói"}, {"text", "eu vou"}});
  screen->frames(3);
  EXPECT_EQ(gs->renders(), renders);
  EXPECT_EQ(gs->chat_list()->get_child_count(), 3);
  compare("mobile_guild_chat_phone_844x390");
  // Pages built twice in one frame leave only the newest one's scroll due.
  gs->choose_section(5);
  gs->choose_section(5);
  state.events.chat({{"from", "ana"}, {"text", "de novo"}});
  screen->frames(3);
  // state.chat still holds two lines, yet four are expected: the two from the log, "eu vou" and
  // "de novo". Lines that came by event must therefore survive the page being built again.
  EXPECT_EQ(gs->chat_list()->get_child_count(), 4);
}

TEST_F(GuildScreenTest, WithoutChatPermissionTheChatReadsWithAHint) {
  if (!open(GUILD_PHONE, 1)) GTEST_SKIP() << why;
  state.guild = a_guild(9, Dict::array());
  state.chat = Dict::array({{{"from", "ana"}, {"text", "oi"}}});
  show(5);
  EXPECT_EQ(gs->button("Enviar"), nullptr);
  // The field object still exists and can be asked for, but it is not attached to the page.
  EXPECT_EQ(gs->chat_field().get_parent(), nullptr);
  ASSERT_NE(gs->page().find_child("NoChat", true), nullptr);
  EXPECT_EQ(gs->chat_list()->get_child_count(), 1);
}

}  // namespace
}  // namespace client::test
