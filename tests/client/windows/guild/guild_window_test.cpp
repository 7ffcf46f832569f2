// The real guild window over the real guild client: what it asks for,
// redraws on each update, the clicks that become guild requests (a rank in
// a member's drop-down, a new rank and a permission saved, a drawing on the
// emblem saved and echoed back), and how each page looks.
#include "client/windows/guild/guild_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/guild/guild_emblem.h"
#include "client/guild/guild_manager.h"
#include "client/windows/guild/emblem_editor.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/scroll_container.h"
#include "support/window_test.h"
#include "tests/client/windows/guild/guild_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

// Runs the real manager and window in a scene tree. Server messages are handed to the manager
// directly, and what the client sends is read back from net by message type. The tree has to be
// stepped after a change before the window shows it.
class GuildWindowTest : public WindowTest {
 protected:
  GuildWindowTest()
      : WindowTest({.clock_usec = 0, .session = false, .hud = false, .viewport = {}, .shipped_data = true,
                    .references = "tests/client/windows/guild/references/"}) {}
  // Both pointers are borrowed: the tree root takes ownership in make(), and they are null until
  // then.
  GuildManager* guild = nullptr;
  GuildWindow* window = nullptr;

  // The order matters: the username is in place before the first step, the window receives its
  // client before it opens, and the last step gives the opening time to finish. Call it once, at
  // the start of a test.
  void make(int w, int h, const std::string& me = "marta") {
    scale_to(w, h);
    guild = tree.get_root()->add_child(std::make_unique<GuildManager>());
    window = tree.get_root()->add_child(std::make_unique<GuildWindow>());
    window->username_override = me;
    tree.step(0.016);
    window->setup(guild);
    window->open();
    tree.step(0.3);
  }
  // Wraps the record as the server's guild_info message and steps once, which is enough for the
  // window to redraw.
  void info(const Dict& g) {
    guild->on_message("guild_info", Dict{{"type", "guild_info"}, {"guild", g}});
    tree.step(0.016);
  }
  void click(const std::string& text) {
    SCOPED_TRACE(text);
    press(visible_with_text<engine::Button>(window, text));
  }
  void shot(int w, int h, const char* file) {
    // One more frame lets the last click or scroll reach the screen before the picture is taken.
    // This method hides the base class's shot, which takes the file name first.
    tree.step(0.016);
    WindowTest::shot(file, w, h);
  }
  // A guild with skills of every kind and a notice, led by the player.
  static Dict full_guild(int my_rank = 0) {
    Dict g = sample_guild(my_rank, R"(["edit_emblem","edit_ranks","invite","kick","set_member_rank"])");
    g["skills"] = Dict::parse(R"([
      {"id":"rally","name":"Grito de guerra","level":1,"maxLevel":3,"active":true,"cooldownLeftMs":61000,
       "description":"Membros próximos ganham 10% de ataque por 5 minutos."},
      {"id":"vigor","name":"Vigor","level":2,"maxLevel":5,"description":"+2% de vida para membros online."},
      {"id":"extension_hall","name":"Salão ampliado","level":0,"maxLevel":2,"reqGuildLevel":5,
       "reqSkills":[{"id":"extension","level":2}],"description":"Mais vagas na guilda."}])");
    return g;
  }
};

// Opening the window sends one request and shows the loading text until the answer arrives.
// Redraws are counted: half a second of frames adds none and one message adds exactly one.
TEST_F(GuildWindowTest, AsksOnOpenAndRedrawsOnEachUpdateOnly) {
  make(1280, 720);
  EXPECT_EQ(net.of("guild_info_request").size(), 1u);
  EXPECT_NE(visible_with_text<engine::Label>(window, "Carregando guilda..."), nullptr);
  const int before = window->draws();
  tree.step(0.5);
  EXPECT_EQ(window->draws(), before) << "no redraw without a change";
  info(full_guild());
  EXPECT_EQ(window->draws(), before + 1);
  EXPECT_NE(visible_with_text<engine::Label>(window, "Lobos   Nv. 3"), nullptr);
  // The window takes 62% of the screen's width, 793.6 pixels here, and the tolerance of one pixel
  // allows for rounding.
  EXPECT_NEAR(window->get_size().x, 0.62f * 1280, 1.0f);
}

// No tab is clicked, so the picture holds the header and the page the window opens on.
TEST_F(GuildWindowTest, HeaderAndGeneralPage) {
  make(1280, 720);
  info(full_guild());
  shot(1280, 720, "guild_info_1280x720.png");
}

TEST_F(GuildWindowTest, ARankChosenInAMembersDropDownIsSent) {
  make(960, 540);
  info(full_guild());
  click("Membros");
  const auto drops = visible_all<engine::OptionButton>(window);
  ASSERT_FALSE(drops.empty());
  // The first managed row is Ana's (online, rank 1): offer 1, 3 and 19; choose 19.
  drops[0]->item_selected.emit(2);
  const auto sent = net.of("guild_set_rank");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].dump(), R"({"type":"guild_set_rank","username":"ana","rankId":19})");
  shot(960, 540, "guild_members_960x540.png");
}

// Clicks a new rank into the table, ticks one box and saves. The message must carry the five ranks
// together, the four untouched ones included.
TEST_F(GuildWindowTest, NewRankAndPermissionAreSavedWhole) {
  make(1280, 720);
  info(full_guild());
  click("Cargos");
  click("Novo cargo");
  // The new rank's permission row is the last; tick "Convidar" there.
  const auto checks = visible_all<engine::CheckBox>(window);
  ASSERT_EQ(checks.size(), 5u * 8u);
  // Each rank has eight boxes, so the fifth rank's begin at index 32, and the first of them is the
  // invite permission.
  engine::CheckBox* invite = checks[4 * 8];
  EXPECT_FALSE(invite->is_disabled());
  invite->set_pressed(true);
  click("Salvar cargos");
  const auto sent = net.of("guild_rank_save");
  ASSERT_EQ(sent.size(), 1u);
  const Dict& ranks = sent[0]["ranks"];
  ASSERT_EQ(ranks.size(), 5u);
  // The new rank starts with guild_chat, so the ticked permission is added after it.
  EXPECT_EQ(ranks[4].dump(), R"({"id":2,"name":"Novo cargo","perms":["guild_chat","invite"],"expTax":0})");
  // The page shows this tax clamped to 50, but the display must not write back: an untouched rank
  // goes out with its 60.
  EXPECT_EQ(engine::get_int(ranks[2], "expTax"), 60) << "sent as the server had it";
  // Down to the new rank and the save buttons.
  visible_all<engine::ScrollContainer>(window).at(0)->set_v_scroll(100000);
  shot(1280, 720, "guild_ranks.png");
}

TEST_F(GuildWindowTest, SkillsPage) {
  make(1280, 720);
  info(full_guild());
  click("Skills");
  // 61000 ms left rounds up to two minutes. The time on the button replaces its usual label, and
  // it can't be pressed until the cooldown ends.
  auto* use = visible_with_text<engine::Button>(window, "2 min");
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(use->is_disabled());
  EXPECT_NE(visible_with_text<engine::Label>(window, "Requer: guilda nv. 5, Extensão nv. 2"), nullptr);
  shot(1280, 720, "guild_skills.png");
}

// Drives the editor with raw mouse events. Cells are 11 pixels wide and 24 to a row, so pixel (x,
// y) falls in column x / 11 and row y / 11, and its character in the code sits at row * 24 +
// column. A character is the swatch number as a hex digit: 13 is 'd', 11 is 'b'.
TEST_F(GuildWindowTest, DrawingMirroredFillingSavingAndTheEcho) {
  make(1280, 720);
  info(full_guild());
  click("Brasão");
  EmblemEditor* editor = window->editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->get_code(), guild_emblem::default_code()) << "a blank emblem edits the default design";
  engine::Control* canvas = editor->canvas();
  // Events go straight to the canvas, with positions relative to the canvas itself.
  auto send = [&](engine::InputType type, bool pressed, float x, float y) {
    engine::InputEvent e;
    e.type = type;
    e.pressed = pressed;
    e.button = engine::MOUSE_LEFT;
    e.local_x = x;
    e.local_y = y;
    canvas->_gui_input(e);
  };
  // The mirror stays on through the bucket part as well, which is what the check on column 17
  // relies on.
  editor->mirror_button()->set_pressed(true);
  editor->swatch(13)->pressed.emit();
  // A stroke along row 1 from column 0 to 3, mirrored at 23 to 20.
  send(engine::InputType::MouseButton, true, 5, 16);
  // y 16 is row 1, and these x values are columns 1, 2 and 3; the press at 5 was column 0.
  for (float x : {16.0f, 27.0f, 38.0f}) send(engine::InputType::MouseMotion, false, x, 16);
  send(engine::InputType::MouseButton, false, 38, 16);
  editor->tool_button("fill")->pressed.emit();
  // Choosing a colour switches the tool back to the pen, so the bucket has to be picked after the
  // colour, not before.
  editor->swatch(11)->pressed.emit();  // back to the pen, then the bucket again
  EXPECT_EQ(editor->model().tool(), "pen");
  editor->tool_button("fill")->pressed.emit();
  // Pixel (71, 60) is column 6 of row 5.
  send(engine::InputType::MouseButton, true, 6 * 11 + 5, 5 * 11 + 5);  // the red half
  send(engine::InputType::MouseMotion, false, 100, 5);
  send(engine::InputType::MouseButton, false, 100, 5);
  const std::string code = editor->get_code();
  for (int x : {0, 1, 2, 3, 20, 21, 22, 23}) EXPECT_EQ(code[size_t(24 + x)], 'd') << x;
  // The cell next to the stroke keeps its old colour, so the pen stopped at column 3.
  EXPECT_EQ(code[size_t(24 + 4)], '0');
  EXPECT_EQ(code[size_t(5 * 24 + 6)], 'b') << "filled";
  // Column 17 is the mirror of column 6, as 23 - 6 = 17. It keeps the default design's colour.
  EXPECT_EQ(code[size_t(5 * 24 + 17)], '9') << "the bucket ignores the mirror";
  // The window's model follows the drawing before anything is saved; this working copy is what the
  // save button sends.
  EXPECT_EQ(window->model().working_emblem(), code);
  // Down to the tools, the mirror switched on.
  visible_all<engine::ScrollContainer>(window).at(0)->set_v_scroll(1000);
  shot(1280, 720, "guild_emblem_editor.png");

  click("Salvar brasão");
  const auto sent = net.of("guild_set_emblem");
  ASSERT_EQ(sent.size(), 1u);
  // Joining the two fields accepts the code under either key, and fails if both carry it.
  EXPECT_EQ(engine::get_str(sent[0], "code") + engine::get_str(sent[0], "emblem"), code);
  // The header draws the guild's record rather than the working copy, so the new emblem appears
  // there once the server sends it back.
  Dict echoed = full_guild();
  echoed["emblem"] = code;
  info(echoed);
  ASSERT_FALSE(window->last_draw().header.empty());
  EXPECT_EQ(window->last_draw().header[0][0].code, code) << "the header draws the echoed emblem";
}

TEST_F(GuildWindowTest, NoGuildWithTwoInvitations) {
  make(1280, 720, "bob");
  // This message ends the loading state with no guild, which is the page where invitations are
  // listed.
  guild->on_message("guild_none", Dict{{"type", "guild_none"}});
  guild->on_message("guild_invite_received",
                    Dict::parse(R"({"type":"guild_invite_received","guildId":"g1","guildName":"Lobos","from":"Marta"})"));
  std::string blue(guild_emblem::LEN, '0');
  for (int i = 0; i < guild_emblem::LEN; ++i)
    if ((i % 24 + i / 24) % 5 < 2) blue[size_t(i)] = 'd';
  // This invitation has a numeric id and no sender, the first a string id and no emblem, so the
  // page is drawn with both kinds at once.
  guild->on_message("guild_invite_received", Dict{{"type", "guild_invite_received"}, {"guildId", 7},
                                                  {"guildName", "Ursos"}, {"emblem", blue}});
  tree.step(0.016);
  EXPECT_NE(visible_with_text<engine::Label>(window, "Lobos  (de Marta)"), nullptr);
  EXPECT_NE(visible_with_text<engine::Label>(window, "Ursos  (de ?)"), nullptr);
  shot(1280, 720, "guild_no_guild.png");
  // Both invitations have such a button; the one found belongs to the first, and the reply below
  // names "g1".
  auto* accept = visible_with_text<engine::Button>(window, "Aceitar");
  ASSERT_NE(accept, nullptr);
  accept->pressed.emit();
  tree.step(0.016);
  const auto sent = net.of("guild_invite_response");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].dump(), R"({"type":"guild_invite_response","guildId":"g1","accept":true})");
  EXPECT_EQ(visible_with_text<engine::Label>(window, "Lobos  (de Marta)"), nullptr) << "answered, it goes";
}

}  // namespace
}  // namespace client::test
