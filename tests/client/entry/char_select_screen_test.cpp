/*
 * Drives the hero selection screen the way a player and the server would: lines are fed in as
 * server messages, buttons and keys are pressed, and frames are stepped by hand. The results are
 * read from the widgets, the model, the messages sent and the path of the current scene. The list
 * usually arrives before the screen opens, so the screen starts from the cached list, and work
 * that is deferred shows its effect after the next step. Registry and equipment definitions are
 * shared between tests, so the tests that use them load or clear them first.
 */
#include "client/entry/char_select_screen.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "client/hud/loading/connection_lost.h"
#include "client/entry/delete_confirm.h"
#include "client/session/game_session.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "client/entry/entry_screen_fixture.h"

namespace client::test {
namespace {

// Rui carries no sex, so the list also holds a record with a field left out.
const char* HEROES = R"([{"name":"Lia","race":"human","class":"mage","sex":"female","level":7},)"
                     R"({"name":"Rui","race":"human","class":"warrior","level":3}])";

// Adds the two steps most tests share to the entry fixture: feeding a hero list and opening the
// screen with its first frame done.
class CharSelectScreenTest : public EntryScreenFixture {
 protected:
  // The list is raw JSON text pasted into the message, so a test can pass a malformed or partial
  // record just as the server would send it.
  void characters(const std::string& list) {
    feed_line(R"({"type":"character_list","characters":)" + list + "}");
  }
  CharSelectScreen* open_screen() {
    auto* s = open<CharSelectScreen>(CharSelectScreen::SCENE);
    step(0.0);  // the first frame shows the cached list; the selection follows deferred
    return s;
  }
};

// The order matters: log in, receive the list, then open. The first hero is selected without a
// click, which fills the info text and the preview and enables the play button.
TEST_F(CharSelectScreenTest, CachedListSelectsFirstHero) {
  logged_in();
  characters(HEROES);
  auto* s = open_screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->welcome_label()->get_text(), "Bem-vindo, bob");
  auto* overlay = s->get_node_or_null<ConnectionLost>(ConnectionLost::NODE_NAME);
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->in_game);
  ASSERT_EQ(s->entries().size(), 2u);
  EXPECT_EQ(s->model().selection(), 0);
  EXPECT_EQ(s->info_label()->get_text(), "Lia\n\nRaça: Humano\nClasse: Mago\nSexo: Feminino\nNível: 7");
  EXPECT_TRUE(s->preview()->is_visible());
  EXPECT_FALSE(s->play_button()->is_disabled());
  auto* info = s->entries()[1]->get_node_or_null<engine::Label>("Row/Text/InfoLabel");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->get_text().substr(0, 5), "Nv. 3");
  // A press on a row moves both the model's selection and the highlight, and the old row must lose
  // its style.
  s->entries()[1]->press();
  EXPECT_EQ(s->model().selection(), 1);
  EXPECT_EQ(s->entries()[1]->get_theme_type_variation(), "SlotPanelSelected");
  EXPECT_EQ(s->entries()[0]->get_theme_type_variation(), "SlotPanel");
  s->play_button()->press();
  EXPECT_EQ(sent_count("select_character"), 1);
  // Item definitions rebuild the list and select the first hero again.
  feed_line(R"({"type":"item_definitions","items":[{"id":"sword"}]})");
  // The selection was on index 1 before this step, so a 0 here shows that the list was really
  // rebuilt.
  step(0.0);
  EXPECT_EQ(s->model().selection(), 0);
}

// Measured on the wall clock: run alone (see quintarra_tests).
class WallClockCharSelectTest : public CharSelectScreenTest {};

TEST_F(WallClockCharSelectTest, AServerSizedListIsShownWithoutAStalledFrame) {
  logged_in();
  std::string list = "[";
  // Levels run from 1 to 60 and start over, so i = 59 gives level 60 and i = 60 gives level 1
  // again.
  for (int i = 0; i < 5000; ++i)
    list += (i ? "," : "") + std::string(R"({"name":"Herói )") + std::to_string(i) +
            R"(","race":"human","class":"mage","sex":"female","level":)" + std::to_string(1 + i % 60) + "}";
  list += "]";
  characters(list);
  // Opened directly and not through open_screen(), whose untimed step would hide the cost of the
  // first frame.
  CharSelectScreen* s = open<CharSelectScreen>(CharSelectScreen::SCENE);
  ASSERT_NE(s, nullptr);
  double worst_ms = 0.0;
  // Keeps the longest step so far, so a single stalled frame is enough to fail the bound at the
  // end.
  auto timed_step = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    step(0.016);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    worst_ms = std::max(worst_ms, ms);
  };
  timed_step();
  // The first screenful is there at once, selected and ready to play.
  EXPECT_GE(s->entries().size(), CharSelectScreen::FIRST_ROWS);
  // Fewer rows than heroes proves that the list is built in parts.
  EXPECT_LT(s->entries().size(), 5000u);
  timed_step();
  EXPECT_EQ(s->model().selection(), 0);
  EXPECT_EQ(s->entries()[0]->get_theme_type_variation(), "SlotPanelSelected");
  EXPECT_FALSE(s->play_button()->is_disabled());
  // Idle frames build nothing more: the list is not scrolled.
  for (int i = 0; i < 30; ++i) timed_step();
  // Remembered so that growth after scrolling can be told from rows that were there already.
  const size_t idle_rows = s->entries().size();
  EXPECT_LT(idle_rows, 100u);
  // Scrolling to the end brings the next rows, a share per frame.
  int frames = 32;
  // The count starts at 32, the two opening steps and the thirty idle ones, and reaches 52 after
  // this loop.
  for (int i = 0; i < 20; ++i, ++frames) {
    // The offset is far beyond the content and is set again on each pass, because newly built rows
    // move the end of the list further down.
    s->find_children_of<engine::ScrollContainer>(true).front()->set_v_scroll(1e9);
    timed_step();
  }
  EXPECT_GT(s->entries().size(), idle_rows);
  EXPECT_LT(s->entries().size(), 5000u);
  // A click still moves the selection style between two rows.
  s->entries()[5]->press();
  EXPECT_EQ(s->entries()[5]->get_theme_type_variation(), "SlotPanelSelected");
  EXPECT_EQ(s->entries()[0]->get_theme_type_variation(), "SlotPanel");
  // Both figures go into the test report, so a slower build can be seen even while the bound still
  // holds.
  RecordProperty("worst_frame_ms", std::to_string(worst_ms));
  RecordProperty("frames_to_build", std::to_string(frames));
  std::printf("5000 heroes: %d frames, worst frame %.1f ms\n", frames, worst_ms);
  // What is caught is a list laid out whole in one frame (seconds). A loaded
  // machine under the sanitizers measures up to about 50 ms; the bound is
  // twenty times that, and the frame's cost itself is measured by the
  // benchmarks, not here.
  EXPECT_LT(worst_ms, 1000.0);
}

// No list is fed here. Play and delete have no hero to act on and stay off, while create must
// still work.
TEST_F(CharSelectScreenTest, EmptyListShowsNoteAndKeepsButtonsOff) {
  logged_in();
  auto* s = open_screen();
  EXPECT_TRUE(s->empty_note()->is_visible());
  EXPECT_EQ(s->empty_note()->get_text(), "Nenhum personagem.\nClique em \"Criar\" para começar.");
  EXPECT_TRUE(s->play_button()->is_disabled());
  EXPECT_TRUE(s->delete_button()->is_disabled());
  EXPECT_EQ(s->info_label()->get_text(), "Selecione um personagem");
  s->create_button()->press();
  step(0.0);
  EXPECT_EQ(scene_path(), CharSelectScreen::CREATE_SCENE);
}

TEST_F(CharSelectScreenTest, ButtonsInARowOrAGridBySize) {
  struct Case {
    float w, h;
    bool grid, compact;
  };
  // At the compact height of 560 the width decides between row and grid; 800x600 is as narrow as
  // the second case but not compact, so it keeps the row.
  for (const Case& c : {Case{900, 560, false, true}, Case{800, 560, true, true}, Case{800, 600, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // The window size is set before the screen opens, so the layout is the one chosen at opening.
    viewport(c.w, c.h);
    auto* s = open_screen();
    EXPECT_EQ(s->layout().compact, c.compact);
    // The container's type tells the two arrangements apart, and the four buttons must be present
    // in both.
    EXPECT_EQ(dynamic_cast<engine::GridContainer*>(s->button_box()) != nullptr, c.grid);
    EXPECT_EQ(s->button_box()->get_child_count(), 4);
  }
}

// Follows one deletion from the click to the message. Game time adds up over the steps: 0 s shows
// 2, 1.2 s leaves 0.8 s and shows 1, and 1.2 + 0.8 = 2.0 s frees the button.
TEST_F(CharSelectScreenTest, DeleteWaitsTwoSecondsAndNeedsTheExactName) {
  logged_in();
  characters(HEROES);
  auto* s = open_screen();
  s->entries()[1]->press();
  s->delete_button()->press();
  step(0.0);
  DeleteConfirm* d = s->delete_dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->name_edit()->has_focus());
  EXPECT_EQ(d->name_edit()->get_placeholder(), "Rui");
  // The blanks around the name are deliberate: they are ignored, so the button is enabled later
  // with this same text.
  type_into(d->name_edit(), " Rui ");
  step(0.0);
  EXPECT_EQ(d->delete_button()->get_text(), "Excluir (2)");
  EXPECT_TRUE(d->delete_button()->is_disabled());
  step(1.2);
  EXPECT_EQ(d->delete_button()->get_text(), "Excluir (1)");
  enter_in(d->name_edit());  // too early: nothing
  EXPECT_EQ(sent_count("delete_character"), 0);
  step(0.8);
  EXPECT_EQ(d->delete_button()->get_text(), "Excluir");
  EXPECT_FALSE(d->delete_button()->is_disabled());
  d->name_edit()->set_text("rui");
  // The button's state is read after a frame, which lets the dialog take in the changed text.
  step(0.0);
  EXPECT_TRUE(d->delete_button()->is_disabled());  // letter case counts
  d->name_edit()->set_text("Rui");
  step(0.0);
  d->delete_button()->press();
  EXPECT_EQ(sent_count("delete_character"), 1);
  // The message names the hero by its index in the list, and Rui is at 1; the default of -1 keeps
  // a missing field from passing.
  EXPECT_EQ(engine::get_int(last_sent(), "index", -1), 1);
  step(0.0);
  EXPECT_EQ(s->delete_dialog(), nullptr);
}

// The panel is 400 px wide or the window less 32 px, whichever is smaller: 432 - 32 = 400 is the
// last width with the full panel, and 400 - 32 = 368 already shrinks it.
TEST_F(CharSelectScreenTest, DeleteDialogCoversTheScreenAndFitsNarrowWindows) {
  struct Case {
    float w;
    float panel_w;
  };
  for (const Case& c : {Case{1280, 400}, Case{432, 400}, Case{400, 368}}) {
    SCOPED_TRACE(c.w);
    viewport(c.w, 720);
    logged_in();
    characters(HEROES);
    auto* s = open_screen();
    s->delete_button()->press();
    step(0.0);
    DeleteConfirm* d = s->delete_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->get_layer(), 140);
    auto* dim = d->get_node_or_null<engine::ColorRect>("Dim");
    ASSERT_NE(dim, nullptr);
    // The dark sheet must stop the mouse, or clicks beside the panel would reach the hero list
    // behind it.
    EXPECT_EQ(dim->get_mouse_filter(), engine::MouseFilter::Stop);
    EXPECT_EQ(dim->get_color(), engine::Color(0.03f, 0.02f, 0.02f, 0.8f));
    auto* panel = d->get_node_or_null<engine::Control>("Dim/Center/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->get_theme_type_variation(), "ModalPanel");
    EXPECT_FLOAT_EQ(panel->get_custom_minimum_size().x, c.panel_w);
    auto* title = d->get_node_or_null<engine::Label>("Dim/Center/Panel/Margin/VBox/TitleLabel");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->get_text(), "Excluir personagem");
    // No row was pressed, so the dialog asks for the hero selected at opening.
    EXPECT_EQ(d->prompt_label()->get_text(), "Isso é permanente. Para confirmar, digite o nome \"Lia\".");
    EXPECT_EQ(d->cancel_button()->get_text(), "Cancelar");
    d->cancel_button()->press();
    step(0.0);
    EXPECT_EQ(s->delete_dialog(), nullptr);
    // The count covers the whole test, so no earlier pass may have sent a deletion either.
    EXPECT_EQ(sent_count("delete_character"), 0);
  }
}

TEST_F(CharSelectScreenTest, ListChangedUnderTheDialogDeletesNothing) {
  logged_in();
  characters(HEROES);
  auto* s = open_screen();
  s->entries()[1]->press();
  s->delete_button()->press();
  // Goes past the two seconds, so the countdown cannot be what prevents the deletion.
  step(2.1);
  ASSERT_NE(s->delete_dialog(), nullptr);
  // The new list still has an entry at index 1, Lia. A deletion sent by index alone would hit the
  // wrong hero, so the dialog has to close.
  characters(R"([{"name":"Zed"},{"name":"Lia"}])");  // Rui is no longer at index 1
  step(0.0);
  EXPECT_EQ(s->delete_dialog(), nullptr);
  EXPECT_EQ(sent_count("delete_character"), 0);
}

TEST_F(CharSelectScreenTest, EnteringTheWorldFillsTheHeroHolder) {
  auto* session = engine::services::add(*tree, std::make_unique<GameSession>());
  // The race file must exist before the reload, which is what brings Elf into the registry.
  ASSERT_TRUE(tmp.put("resources/lpc/races/elf.json", R"({"race_name":"Elf","base_health":90})"));
  LPCRegistry::reload();
  logged_in();
  characters(HEROES);
  open_screen();
  // The signal is emitted directly, without the play button or a server reply. The record has no
  // class on purpose, to reach the default.
  auth->character_selected.emit(*engine::parse_json(R"({"name":"Lia","race":"elf","sex":"female"})"));
  step(0.0);
  EXPECT_EQ(session->player_name, "Lia");
  // Stops here if no class was set, before the records are compared and read.
  ASSERT_TRUE(session->selected_class);
  // The registry's shared records: "elf" found ignoring case, the missing
  // class as "Warrior".
  EXPECT_EQ(session->selected_class, LPCRegistry::get_lpc_class("Warrior"));
  EXPECT_EQ(session->selected_race, LPCRegistry::get_race("Elf"));
  // The value 90 comes from the file written above, which shows that the race is the loaded record
  // and not a default one.
  EXPECT_EQ(session->selected_race->base_health, 90);
  EXPECT_EQ(session->selected_sex, "female");
  EXPECT_EQ(scene_path(), CharSelectScreen::WORLD_SCENE);
}

// The preview is the chosen hero built from its summary: its race, sex,
// look and equipment, idle facing down at the layout's scale.
TEST_F(CharSelectScreenTest, PreviewIsTheLayeredHeroOfTheSelectedSummary) {
  ASSERT_TRUE(tmp.put("resources/lpc/races/elf.json", R"({"race_name":"Elf"})"));
  ASSERT_TRUE(tmp.put("data/gear_showcase_defs.json", R"([{"id":"helm_t1","visual":"helm/female"}])"));
  // Definitions are static and outlive a test. Emptying them first makes the helmet's look come
  // from the file that opening the screen reads.
  LPCEquipmentVisuals::set_definitions(engine::Dict::array());
  LPCRegistry::reload();
  for (const char* folder : {"races/elf/female/body", "customization/hair/bob", "helm/female"}) {
    // The empty file puts the folder in place before the image is saved into it.
    ASSERT_TRUE(tmp.put(std::string("assets/lpc/") + folder + "/.d", ""));
    ASSERT_TRUE(engine::Image(128, 256, 0xffffffff).save_png(tmp.file(std::string("assets/lpc/") + folder + "/idle.png")));
  }
  logged_in();
  // The appearance is JSON inside a JSON string, hence the doubled escapes, while the equipment is
  // a plain object. The helmet's templateId leads through its definition to the folder
  // helm/female.
  characters(R"([{"name":"Lia","race":"elf","sex":"female","appearance":"{\"hair_style\":\"bob\"}",)"
             R"("equippedItems":{"helmet":{"templateId":"helm_t1"}}},{"name":"Rui"}])");
  auto* s = open_screen();
  ASSERT_EQ(s->model().selection(), 0);
  ASSERT_EQ(s->preview()->get_child_count(), 1);
  auto* figure = dynamic_cast<LPCCharacter*>(s->preview()->get_child(0));
  ASSERT_NE(figure, nullptr);
  std::vector<std::string> names;
  for (LPCLayer* l : figure->layers()) names.push_back(l->get_name());
  // The order is checked too: body first, then hair, then the helmet, as the layers are listed in
  // the figure.
  EXPECT_EQ(names, (std::vector<std::string>{"body", "hair", "eq_helmet"}));
  EXPECT_EQ(figure->current_anim(), "idle");
  EXPECT_EQ(figure->current_dir(), "down");
  // This is the preview scale of the layout that is not compact; a compact one would give 2.
  EXPECT_EQ(figure->get_scale().x, 3.0f);
  // The next hero replaces the figure; with no sheets of its own it draws nothing.
  s->entries()[1]->press();
  // Still exactly one child, and without a step in between: the old figure has to be gone at once,
  // or two heroes would overlap.
  ASSERT_EQ(s->preview()->get_child_count(), 1);
  figure = dynamic_cast<LPCCharacter*>(s->preview()->get_child(0));
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->layers().empty());
  // Emptied again so that the helmet does not stay known to the tests that follow.
  LPCEquipmentVisuals::set_definitions(engine::Dict::array());
}

// Starts with no definitions at all, so sword_t1 can be known afterwards only because opening the
// screen read the file.
TEST_F(CharSelectScreenTest, OpeningInstallsTheFallbackVisuals) {
  ASSERT_TRUE(tmp.put("data/gear_showcase_defs.json", R"([{"id":"sword_t1","visual":"weapon/sword"}])"));
  LPCEquipmentVisuals::set_definitions(engine::Dict::array());
  logged_in();
  open_screen();
  ASSERT_NE(LPCEquipmentVisuals::definition("sword_t1"), nullptr);
  EXPECT_EQ(LPCEquipmentVisuals::definition("sword_t1")->visual, "weapon/sword");
  LPCEquipmentVisuals::set_definitions(engine::Dict::array());
}

TEST_F(CharSelectScreenTest, BackLeadsToWorldsWithWorldSelectElseLogsOut) {
  // With two worlds configured, the back button is labelled for them and leads to the world
  // selection.
  write_servers(R"({"login":{"host":"login.test","port":7001},"worlds":[{"id":"a"},{"id":"b"}]})");
  logged_in();
  // Set before opening, so that the welcome line can include the world's name.
  auth->current_world_name = "Aurora";
  auto* s = open_screen();
  EXPECT_EQ(s->welcome_label()->get_text(), "Bem-vindo, bob  ·  Aurora");
  EXPECT_EQ(s->back_button()->get_text(), "Mundos");
  // With the worlds in use a refused selection is told in the info text, filtered.
  auth->character_select_failed.emit("");
  EXPECT_EQ(s->info_label()->get_text(), "Selecione um personagem");
  auth->character_select_failed.emit("NullReferenceException at Server.Select");
  EXPECT_EQ(s->info_label()->get_text(), "Algo deu errado. Tente novamente.");
  auth->character_select_failed.emit(" Mundo cheio. ");
  EXPECT_EQ(s->info_label()->get_text(), "Mundo cheio.");
  s->back_button()->press();
  step(0.0);
  EXPECT_EQ(scene_path(), "scenes/hud/world_select_screen");
  EXPECT_EQ(auth->get_current_user(), "bob");  // the session stays
  // Without a list of worlds there is nothing to go back to, so the same button on a newly opened
  // screen ends at the login.
  write_servers(R"({"login":{"host":"login.test","port":7001}})");
  auto* again = open_screen();
  again->back_button()->press();
  step(0.0);
  EXPECT_EQ(scene_path(), "scenes/hud/login_screen");
}

TEST_F(CharSelectScreenTest, KeyboardMovesTheSelectionPlaysAndGoesBack) {
  logged_in();
  characters(R"([{"name":"Lia","level":7},{"name":"Rui","level":3},{"name":"Ivo","level":1}])");
  auto* s = open_screen();
  ASSERT_EQ(s->model().selection(), 0);
  // Sends a press and its release; echo marks the press as a repeat from a held key.
  auto key = [&](SDL_Keycode code, bool echo = false) {
    engine::InputEvent down = engine::InputEvent::key(code, true);
    down.echo = echo;
    send(down);
    send(engine::InputEvent::key(code, false));
  };
  struct Row {
    SDL_Keycode code;
    bool echo;
    int selection;
  };
  // Each row continues from the selection the previous one left. Repeats move the selection as
  // well, and both ends hold it without wrapping round.
  const Row rows[] = {{SDLK_DOWN, false, 1}, {SDLK_DOWN, true, 2}, {SDLK_DOWN, false, 2},  // stops at the end
                      {SDLK_UP, false, 1},   {SDLK_UP, true, 0},    {SDLK_UP, false, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "key " << r.code << (r.echo ? " (repeat)" : ""));
    key(r.code, r.echo);
    EXPECT_EQ(s->model().selection(), r.selection);
    EXPECT_EQ(s->entries()[r.selection]->get_theme_type_variation(), "SlotPanelSelected");
  }
  // Moves to index 1 first, so that the index sent below differs from the one selected at opening.
  key(SDLK_DOWN);
  key(SDLK_RETURN, true);  // a held key does not play
  EXPECT_EQ(sent_count("select_character"), 0);
  key(SDLK_RETURN);
  EXPECT_EQ(sent_count("select_character"), 1);
  engine::Dict chosen;
  // Looks through the messages of each fake connection and keeps the last match, so it does not
  // matter which connection carried it.
  for (const auto& fake : fakes)
    for (const auto& m : fake->sent_json())
      if (engine::get_str(m, "type") == "select_character") chosen = m;
  EXPECT_EQ(engine::get_int(chosen, "index", -1), 1);
  // Space plays just as Return does, and a second request is not held back by the first.
  key(SDLK_SPACE);
  EXPECT_EQ(sent_count("select_character"), 2);

  // Escape leaves the screen as the back button does, here to the login.
  key(SDLK_ESCAPE);
  step(0.0);
  EXPECT_EQ(scene_path(), "scenes/hud/login_screen");
}

}  // namespace
}  // namespace client::test
