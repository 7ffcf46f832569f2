// The appearance and name screen driven through the app's event path: the
// name typed into its field, the option lists, the random face, confirm with
// the request it sends, refused and accepted results, back; and its shot.
#include "client/ui/creation/character_customize.h"

#include <cstdlib>
#include <filesystem>

#include "client/entry/entry_neighbours.h"
#include "client/entry/entry_screen_fixture.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/ui/creation/creation_scenes.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel_container.h"
#include "support/offscreen_shot.h"
#include "support/placeholder_sheets.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

// Lends the test's own session to the screen as a service, with a female human warrior already
// chosen, as the earlier creation step would leave it. The tests can then read what the screen
// wrote straight from that member.
class CharacterCustomizeTest : public EntryScreenFixture {
 protected:
  GameSession session;
  // Held by pointer so that the registration can begin after the base set-up and end before the
  // base tear-down, rather than following the lifetime of the fixture object.
  std::unique_ptr<engine::services::Scoped<GameSession>> session_guard;

  void SetUp() override {
    EntryScreenFixture::SetUp();
    session_guard = std::make_unique<engine::services::Scoped<GameSession>>(&session);
    register_creation_scenes(scenes);
    ASSERT_TRUE(tmp.put("resources/lpc/races/human.json", R"({"race_name":"Human"})"));
    ASSERT_TRUE(tmp.put("resources/lpc/classes/warrior.json", R"({"display_name":"Warrior"})"));
    // The records were written just now, so the registry has to be read again before the lookups
    // below; the session must be complete before a screen opens, since the model takes race, class
    // and sex from it.
    LPCRegistry::reload();
    session.selected_race = LPCRegistry::get_race("Human");
    session.selected_class = LPCRegistry::get_lpc_class("Warrior");
    session.selected_sex = "female";
    viewport(1280, 720);
  }
  void TearDown() override {
    // Undoes SetUp from the inside out: the session service goes first, then the base fixture, and
    // the registry is read again last so that this test's records do not linger in it.
    session_guard.reset();
    EntryScreenFixture::TearDown();
    LPCRegistry::reload();
  }
  // Goes through real mouse events at the centre of the control, so a control that is hidden or
  // covered by another does not react as it would to a directly emitted signal. The rectangle is
  // read at the time of the call, so the layout must already be settled. The step of zero seconds
  // runs a frame without moving time on.
  void click(engine::Control* c) {
    const engine::Rect2 r = c->get_global_rect();
    const float x = r.position.x + r.size.x * 0.5f, y = r.position.y + r.size.y * 0.5f;
    send(engine::InputEvent::mouse_motion(x, y));
    send(engine::InputEvent::mouse_button(1, true, x, y));
    send(engine::InputEvent::mouse_button(1, false, x, y));
    step(0.0);
  }
  // Selecting everything first makes the typed text replace the old content instead of joining it.
  // An empty text has no characters to type, so Backspace removes the selection in that case.
  // Either way the field handles the input itself, and its length limit applies.
  void retype(engine::LineEdit* edit, const std::string& text) {
    edit->grab_focus();
    edit->select_all();
    if (text.empty()) {
      send(engine::InputEvent::key(SDLK_BACKSPACE, true));
      send(engine::InputEvent::key(SDLK_BACKSPACE, false));
    } else {
      send(engine::InputEvent::text_input(text));
    }
    step(0.0);
  }
  // The extra frame lets the layout run, so that callers can read sizes and positions or click at
  // once.
  CharacterCustomize* open_screen() {
    auto* s = open<CharacterCustomize>(CharacterCustomize::SCENE);
    step(0.016);
    return s;
  }
};

TEST_F(CharacterCustomizeTest, StartsWithConfirmDisabledAndNoErrorAndEveryRowOnItsValue) {
  auto* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->confirm_button()->is_disabled());
  EXPECT_EQ(s->error_box(), nullptr);
  EXPECT_EQ(s->name_field()->get_max_length(), 12);
  EXPECT_EQ(s->info_label()->get_text(), "Sem nome, Humano Guerreiro");
  ASSERT_EQ(s->option_lists().size(), 9u);  // the expression row for humans
  // The option list at index i belongs to the model row at index i; the two must be built in the
  // same order, or a choice would change another feature. The minimum of 48 by 120 keeps the lists
  // large enough to hit.
  for (size_t i = 0; i < s->option_lists().size(); ++i) {
    SCOPED_TRACE(s->model()->rows()[i].label);
    EXPECT_EQ(s->option_lists()[i]->get_selected(), s->model()->entry_of(i));
    EXPECT_GE(s->option_lists()[i]->get_size().y, 48);
    EXPECT_GE(s->option_lists()[i]->get_size().x, 120);
  }
  EXPECT_GE(s->random_button()->get_size().y, 48);
  ASSERT_NE(s->preview(), nullptr);
  // The preview's position is its origin, not its middle. Adding the frame point (32, 32) times
  // the scale 4 gives the place where that point is drawn, 128 to the right of the origin. In a
  // box 400 wide the origin would thus have to sit at x = 72 for the point to land on 200.
  const engine::Vector2 at = s->preview()->get_position() + engine::Vector2(32, 32) * 4;
  EXPECT_NEAR(at.x, s->preview_box()->get_size().x * 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(s->preview()->get_scale().x, 4);
}

TEST_F(CharacterCustomizeTest, TypingTheNameEnablesConfirmOrShowsTheMessage) {
  struct Case {
    const char* typed;
    bool ok;
    const char* error;  // "" none shown
  };
  // All names go through one open screen, good and bad mixed, so the table also checks that a
  // message goes away again once the name becomes valid.
  const Case cases[] = {
      {"Lobo Cinza", true, ""},
      {"Li", false, "3 a 12 letras ou números, sem símbolos."},
      {"Águia 2", true, ""},
      {"", false, "Digite um nome: 3 a 12 letras ou números, sem símbolos."},
      {"Lobo-Cinza", false, "3 a 12 letras ou números, sem símbolos."},
  };
  auto* s = open_screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    retype(s->name_field(), c.typed);
    EXPECT_EQ(s->confirm_button()->is_disabled(), !c.ok);
    // The error box does not exist until a message is first needed, hence the null check before
    // asking for its visibility. The error and the info line share one role: exactly one of them
    // shows at a time.
    const bool shown = s->error_box() && s->error_box()->is_visible_in_tree();
    EXPECT_EQ(shown, *c.error != 0);
    if (shown) {
      EXPECT_EQ(s->error_label()->get_text(), c.error);
    }
    EXPECT_EQ(s->info_label()->is_visible_in_tree(), !shown);
  }
  retype(s->name_field(), "Abcdefghijklm");  // the 13th is refused
  EXPECT_EQ(s->name_field()->get_text(), "Abcdefghijkl");
}

// Follows one screen through its whole exchange: send, two refusals with a retry after each, then
// acceptance. Confirm is disabled while an answer is awaited, which keeps a second click from
// sending a second request, and a refusal enables it again.
TEST_F(CharacterCustomizeTest, ConfirmSendsWaitsForTheResultAndRetriesAfterARefusal) {
  logged_in();
  auto* s = open_screen();
  retype(s->name_field(), " Lia Mar ");
  click(s->confirm_button());
  EXPECT_EQ(sent_count("create_character"), 1);
  // The name goes out trimmed, race and class as record names, and the face as the JSON text of
  // the customization, the same text that the model gives for its current state.
  const engine::Dict sent = last_sent();
  EXPECT_EQ(engine::get_str(sent, "name"), "Lia Mar");
  EXPECT_EQ(engine::get_str(sent, "race"), "Human");
  EXPECT_EQ(engine::get_str(sent, "class"), "Warrior");
  EXPECT_EQ(engine::get_str(sent, "sex"), "female");
  EXPECT_EQ(engine::get_str(sent, "appearance"), s->model()->customization().to_json());
  EXPECT_EQ(session.player_name, "Lia Mar");
  EXPECT_TRUE(s->confirm_button()->is_disabled());
  step(30.0);  // no time limit
  EXPECT_TRUE(s->confirm_button()->is_disabled());

  struct Case {
    const char* reason;
    const char* shown;
  };
  for (const Case c : {Case{"Nome em uso", "Nome em uso"}, Case{"", "Não foi possível criar o personagem."}}) {
    SCOPED_TRACE(c.shown);
    // The result is emitted on the auth signal, so no server is involved. The click that ends each
    // pass puts the screen back into waiting, ready for the next result. With the first click that
    // makes 1 + 2 = 3 requests.
    auth->character_create_result.emit(false, c.reason);
    ASSERT_NE(s->error_box(), nullptr);
    EXPECT_TRUE(s->error_box()->is_visible_in_tree());
    EXPECT_EQ(s->error_label()->get_text(), c.shown);
    EXPECT_FALSE(s->confirm_button()->is_disabled());
    click(s->confirm_button());
  }
  EXPECT_EQ(sent_count("create_character"), 3);
  // The change of scene takes effect in a following frame, so a step comes before the path is
  // read.
  auth->character_create_result.emit(true, "");
  step(0.016);
  EXPECT_EQ(scene_path(), CharacterCustomizeModel::SUCCESS_SCENE);
}

TEST_F(CharacterCustomizeTest, RandomFaceKeepsTheNameAndBackReturns) {
  auto* s = open_screen();
  retype(s->name_field(), "Lia");
  const LPCCustomization before = s->model()->customization();
  // Clicking stops at the first face that differs; a single random draw could give the same face
  // again.
  for (int i = 0; i < 5 && s->model()->customization() == before; ++i) click(s->random_button());
  EXPECT_NE(s->model()->customization(), before);
  // A negative entry means that the current value has no matching option in that row, so there is
  // no selected index to compare.
  for (size_t i = 0; i < s->option_lists().size(); ++i)
    if (s->model()->entry_of(i) >= 0) {
      EXPECT_EQ(s->option_lists()[i]->get_selected(), s->model()->entry_of(i));
    }
  EXPECT_EQ(s->name_field()->get_text(), "Lia");
  EXPECT_EQ(s->info_label()->get_text(), "Lia, Humano Guerreiro");
  // Emits the selection directly, without opening the list. Row 0 is the hair style and its first
  // entry is "none", so this proves that the handler is tied to the right row.
  s->option_lists()[0]->item_selected.emit(0);
  EXPECT_EQ(s->model()->customization().hair_style, "none");
  click(s->back_button());
  step(0.016);
  EXPECT_EQ(scene_path(), CharacterCustomizeModel::BACK_SCENE);
}

TEST_F(CharacterCustomizeTest, CompactLayoutBelow600Pixels) {
  struct Case {
    int w, h;
    bool compact;
  };
  // The layout is decided by height: 599 is compact and 600 is not. The viewport is set before the
  // screen opens, and each case opens a new one.
  for (const Case c : {Case{960, 599, true}, Case{960, 600, false}, Case{960, 540, true}}) {
    SCOPED_TRACE(c.h);
    viewport(float(c.w), float(c.h));
    auto* s = open_screen();
    EXPECT_EQ(s->compact(), c.compact);
    auto* title = s->get_node_or_null<engine::Control>("Main/VBox/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->is_visible_in_tree(), !c.compact);
    auto* left = s->get_node_or_null<engine::Control>("Main/VBox/Columns/LeftColumn");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->get_stretch_ratio(), c.compact ? 2.0f : 1.0f);
    for (auto* list : s->option_lists()) EXPECT_GE(list->get_size().y, 48);
    EXPECT_GE(s->back_button()->get_size().y, 48);
    if (!c.compact) continue;
    // The main area: 8 from the top, 76 from the left, 72 above the bottom.
    const engine::Rect2 main = s->get_node_or_null<engine::Control>("Main/VBox")->get_global_rect();
    EXPECT_FLOAT_EQ(main.position.y, 8);
    EXPECT_FLOAT_EQ(main.position.x, 76);
    // Half a pixel is allowed for rounding. At a height of 540 the area may end at 468.5 at most.
    EXPECT_LE(main.end().y, float(c.h) - 72 + 0.5f);
    // The name panel: label 4..30 below its top, field 46..8 above its bottom.
    auto* panel = s->get_node_or_null<engine::Control>("Main/VBox/Columns/RightColumn/NamePanel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect2 p = panel->get_global_rect();
    EXPECT_GE(p.size.y, 84);
    const engine::Rect2 field = s->name_field()->get_global_rect();
    // In a panel of the minimum height 84 the field runs from 38 to 76, which leaves 8 pixels
    // between it and the label's lower edge at 30. A taller panel widens that gap, as the label
    // hangs from the top and the field stands on the bottom.
    EXPECT_FLOAT_EQ(field.position.y - p.position.y, p.size.y - 46);
    EXPECT_FLOAT_EQ(p.end().y - field.end().y, 8);
    auto* label = panel->get_node_or_null<engine::Control>("NameArea/NameLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->get_global_rect().position.y - p.position.y, 4);
    EXPECT_FLOAT_EQ(label->get_global_rect().end().y - p.position.y, 30);
    // Typing still reaches the moved field.
    retype(s->name_field(), "Lobo");
    EXPECT_FALSE(s->confirm_button()->is_disabled());
    // The rows scroll inside their panel instead of running under the bottom bar.
    const engine::Rect2 options = s->get_node_or_null<engine::Control>("Main/VBox/Columns/LeftColumn/OptionsPanel")->get_global_rect();
    EXPECT_LE(options.end().y, s->back_button()->get_global_rect().position.y);
  }
}

TEST_F(CharacterCustomizeTest, ARedirectedEntryBuildsNothing) {
  struct Redirect final : EntryNeighbours {
    bool redirect_entry(engine::Node*) override { return true; }
  } redirect;
  // The redirecting neighbour has to be in place before the screen opens, because it is asked on
  // entry. It answers true, and the screen must then add no children and connect no signals: even
  // an accepted result leaves the scene as it is.
  engine::services::Scoped<EntryNeighbours> guard(&redirect);
  logged_in();
  auto* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->get_child_count(), 0u);
  EXPECT_EQ(s->confirm_button(), nullptr);
  auth->character_create_result.emit(true, "");  // not listened to
  step(0.5);
  EXPECT_EQ(scene_path(), CharacterCustomize::SCENE);
}

TEST_F(CharacterCustomizeTest, ShotsAtTheDesktopSizeAndCompact) {
  std::string error;
  ASSERT_TRUE(sheetgen::draw_all(tmp.file("assets/lpc"), {"warrior"}, LPCCustomization::HAIR_STYLES(),
                                 LPCCustomization::BEARD_STYLES(), &error))
      << error;
  // The shipped palettes, so the hair wears its chosen colour.
  const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
  std::error_code ec;
  // The recursive copy creates just the last directory of its target, so the path leading to it is
  // made first.
  std::filesystem::create_directories(tmp.file("assets/lpc/palettes"), ec);
  std::filesystem::copy(std::filesystem::path(env ? env : ".") / "assets/lpc/palettes", tmp.file("assets/lpc/palettes"),
                        std::filesystem::copy_options::recursive, ec);
  // Both calls overwrite ec, so what is tested here is the outcome of the copy. The hair colour
  // check at the end depends on these palettes.
  ASSERT_FALSE(ec) << ec.message();
  session.selected_sex = "male";  // the placeholder body is the male one
  struct Size {
    int w, h;
    const char* file;
    bool compact;
  };
  for (const Size size : {Size{1280, 720, "create_look_1280x720.png", false},
                          Size{960, 540, "create_look_960x540.png", true}}) {
    SCOPED_TRACE(size.file);
    engine::test::OffscreenShot shot;
    std::string why;
    // Without a GL context the whole test is skipped, including the sizes that have not run yet,
    // and the reason goes into the skip message.
    if (!shot.open({size.w, size.h}, &why)) GTEST_SKIP() << "no GL context: " << why;
    // The render target and the interface get the same size, so that layout rectangles can be
    // matched with pixels of the picture.
    shot.viewport().set_base_size({size.w, size.h});
    viewport(float(size.w), float(size.h));
    auto* s = open_screen();
    EXPECT_EQ(s->compact(), size.compact);
    retype(s->name_field(), "Li");  // the name message shows
    for (int i = 0; i < 3; ++i) step(0.2);
    engine::Image img;
    ASSERT_TRUE(shot.capture(tree->get_root(), img, engine::test::OffscreenShot::output_dir() + "/" + size.file));
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, std::string("tests/client/ui/creation/references/") + size.file,
                                                &message))
        << message;
    ASSERT_NE(s->error_box(), nullptr);
    EXPECT_TRUE(s->error_box()->is_visible_in_tree());
    // The error box sits clear of the name field and of the bottom bar.
    const engine::Rect2 box = s->error_box()->get_global_rect();
    EXPECT_FALSE(box.intersects(s->name_field()->get_global_rect()));
    EXPECT_FALSE(box.intersects(s->confirm_button()->get_global_rect()));
    // The drawn hero shows inside the preview box: skin and hair.
    const engine::Rect2 pb = s->preview_box()->get_global_rect();
    // Converts layout units to image pixels. An image as wide as the layout gives 1; one twice as
    // wide gives 2 and doubles the rectangle. The factor is also used vertically, so it relies on
    // the image keeping the window's proportions.
    const float sx = float(img.width()) / float(size.w);
    const engine::Rect2i in{int(pb.position.x * sx), int(pb.position.y * sx), int(pb.size.x * sx), int(pb.size.y * sx)};
    // Counting skin pixels inside the box shows that the figure was really drawn; a preview node
    // with missing sheets would pass the position checks but not this one.
    EXPECT_GT(engine::test::count_colour(img, in, sheetgen::SKIN_HEAD, 8), 200);
    // The hair wears its chosen colour, not the sheets' own orange.
    EXPECT_EQ(engine::test::count_colour(img, in, sheetgen::HAIR_MID, 4), 0);
  }
}

}  // namespace
}  // namespace client::test
