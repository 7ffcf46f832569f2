// The appearance and name screen driven through the app's event path: the
// name typed into its field, the option lists, the random face, confirm with
// the request it sends, refused and accepted results, back; and its shot.
#include "client/ui/creation/character_customize.h"

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/ui/creation/creation_fixture.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel_container.h"
#include "support/offscreen_shot.h"
#include "support/placeholder_sheets.h"

namespace client::test {
namespace {

class CharacterCustomizeTest : public CreationScreenFixture {
 protected:
  void SetUp() override {
    CreationScreenFixture::SetUp();
    ASSERT_TRUE(tmp.put("resources/lpc/races/human.json", R"({"race_name":"Human"})"));
    ASSERT_TRUE(tmp.put("resources/lpc/classes/warrior.json", R"({"display_name":"Warrior"})"));
    LPCRegistry::reload();
    session.selected_race = LPCRegistry::get_race("Human");
    session.selected_class = LPCRegistry::get_lpc_class("Warrior");
    session.selected_sex = "female";
    viewport(1280, 720);
  }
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
  for (size_t i = 0; i < s->option_lists().size(); ++i) {
    SCOPED_TRACE(s->model()->rows()[i].label);
    EXPECT_EQ(s->option_lists()[i]->get_selected(), s->model()->entry_of(i));
    EXPECT_GE(s->option_lists()[i]->get_size().y, 48);
    EXPECT_GE(s->option_lists()[i]->get_size().x, 120);
  }
  EXPECT_GE(s->random_button()->get_size().y, 48);
  ASSERT_NE(s->preview(), nullptr);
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

TEST_F(CharacterCustomizeTest, ConfirmSendsWaitsForTheResultAndRetriesAfterARefusal) {
  logged_in();
  auto* s = open_screen();
  retype(s->name_field(), " Lia Mar ");
  click(s->confirm_button());
  EXPECT_EQ(sent_count("create_character"), 1);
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
    auth->character_create_result.emit(false, c.reason);
    ASSERT_NE(s->error_box(), nullptr);
    EXPECT_TRUE(s->error_box()->is_visible_in_tree());
    EXPECT_EQ(s->error_label()->get_text(), c.shown);
    EXPECT_FALSE(s->confirm_button()->is_disabled());
    click(s->confirm_button());
  }
  EXPECT_EQ(sent_count("create_character"), 3);
  auth->character_create_result.emit(true, "");
  step(0.016);
  EXPECT_EQ(scene_path(), CharacterCustomizeModel::SUCCESS_SCENE);
}

TEST_F(CharacterCustomizeTest, RandomFaceKeepsTheNameAndBackReturns) {
  auto* s = open_screen();
  retype(s->name_field(), "Lia");
  const LPCCustomization before = s->model()->customization();
  for (int i = 0; i < 5 && s->model()->customization() == before; ++i) click(s->random_button());
  EXPECT_NE(s->model()->customization(), before);
  for (size_t i = 0; i < s->option_lists().size(); ++i)
    if (s->model()->entry_of(i) >= 0) {
      EXPECT_EQ(s->option_lists()[i]->get_selected(), s->model()->entry_of(i));
    }
  EXPECT_EQ(s->name_field()->get_text(), "Lia");
  EXPECT_EQ(s->info_label()->get_text(), "Lia, Humano Guerreiro");
  s->option_lists()[0]->item_selected.emit(0);
  EXPECT_EQ(s->model()->customization().hair_style, "none");
  click(s->back_button());
  step(0.016);
  EXPECT_EQ(scene_path(), CharacterCustomizeModel::BACK_SCENE);
}

TEST_F(CharacterCustomizeTest, ShotAtTheDesktopSize) {
  engine::test::draw_placeholder_human_warrior(tmp);
  session.selected_sex = "male";  // the placeholder body is the male one
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({1280, 720});
  auto* s = open_screen();
  retype(s->name_field(), "Li");
  for (int i = 0; i < 3; ++i) step(0.2);
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree->get_root(), img, engine::test::OffscreenShot::output_dir() + "/create_look_1280x720.png"));
  ASSERT_NE(s->error_box(), nullptr);
  EXPECT_TRUE(s->error_box()->is_visible_in_tree());
}

}  // namespace
}  // namespace client::test
