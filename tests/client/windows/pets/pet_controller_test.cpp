// The pet controller with its real displays over a recording network.
#include "client/windows/pets/pet_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/session/auth_manager.h"
#include "client/windows/pets/capture_prompt.h"
#include "client/windows/pets/capture_strike.h"
#include "client/windows/pets/pet_frame.h"
#include "client/windows/pets/pet_stable_window.h"
#include "client/windows/pets/pet_window.h"
#include "client/windows/pets/tame_wheel.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

// The active pet has one usable skill and one locked one, which leaves the third card of the
// window empty. Its stance and mode are defend and manual, so presses of attack and auto are
// visible changes. The pet p3 stands at place 2, counted from 0.
const char* THREE = R"({"type":"pet_list","maxPets":6,"activePetId":"p1","pets":[
  {"id":"p1","name":"Rex","speciesId":"forest_wolf","level":5,"hp":40,"maxHp":80,"sp":10,"maxSp":30,
   "stance":"defend","skillMode":"manual","skills":[{"id":"bite","name":"Mordida","sp":12,"cooldownMs":8000},
   {"id":"howl","name":"Uivo","unlocked":false,"unlockLevel":10}]},
  {"id":"p2","name":"Bolt","fainted":true,"faintedSecs":272},
  {"id":"p3","name":"Mel","level":2}]})";

class PetControllerTest : public test::WindowTest {
 protected:
  engine::LogCapture logs;
  // A fixed seed makes the wheel's random wedge the same on every run.
  engine::RngOverride rng{11};
  engine::CanvasLayer* layer = nullptr;
  PetController* pets = nullptr;
  // Collects the id of every pet_changed signal, in order, so a test can see both how often and
  // with which pet it fired.
  std::vector<std::string> changed;

  // The layer is handed over before the controller enters the tree, because the displays have to
  // end up under it. The last step lets the controller run once, so its first list request is
  // already recorded when a test begins.
  void SetUp() override {
    WindowTest::SetUp();
    engine::input_map().add_ui_defaults();
    layer = tree.get_root()->add_child<engine::CanvasLayer>("WindowLayer");
    auto p = std::make_unique<PetController>();
    p->set_layer(layer);
    pets = tree.get_root()->add_child(std::move(p));
    pets->pet_changed.connect(pets, [this](const PetFace::ActivePet& r) { changed.push_back(r.id); });
    step();
  }
  // Counts 60 steps to the second, with 0.5 added so that the number is rounded and not cut.
  void frames(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) step();
  }
};

TEST_F(PetControllerTest, StartsHiddenInTheGroupAndAsksForTheList) {
  EXPECT_EQ(tree.get_first_node_in_group(PetFace::GROUP), pets);
  // The controller asks for the list by itself, as no test input has happened yet.
  EXPECT_EQ(sent_types(), std::vector<std::string>{"pet_list_request"});
  // All six displays exist from the start and are only hidden, so later messages never have to
  // create them.
  for (engine::Node* n : std::initializer_list<engine::Node*>{pets->pet_frame(), pets->stable_window(),
                                                               pets->pet_window(), pets->capture_prompt(),
                                                               pets->tame_roulette(), pets->capture_minigame()}) {
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->get_parent(), layer) << n->get_name();
    EXPECT_FALSE(dynamic_cast<engine::CanvasItem*>(n)->is_visible()) << n->get_name();
  }
  EXPECT_EQ(pets->pet_frame()->get_name(), "PetFrame");
  // No pets: the smart toggle opens the pet window on its empty state.
  pets->toggle_smart();
  frames(0.3);
  EXPECT_TRUE(pets->window()->is_open());
  // The toggle works before any list has arrived: the window opens and shows its empty state.
  EXPECT_TRUE(pets->window()->get_node<engine::Control>("Margin/VBox/Body/EmptyState")->is_visible());
}

TEST_F(PetControllerTest, ListFillsTheDisplaysAndEveryControlSendsItsRequest) {
  feed(THREE);
  EXPECT_EQ(changed, std::vector<std::string>{"p1"});
  EXPECT_TRUE(pets->frame()->is_visible());
  EXPECT_EQ(pets->stable()->model().capacity(), 6);
  EXPECT_EQ(pets->stable()->status()->get_text(), "Ativo");
  // Drops the list request from the start, so that only the controls' messages are counted.
  net.sent.clear();
  PetWindow* w = pets->window();
  struct Row {
    const char* name;
    std::function<void()> act;
    const char* sent;  // null: nothing
  };
  // The rows run in order on the same windows, so the second one presses a stance that the first
  // has already marked, and it must still send. A rename is trimmed first: "  Lupo " goes out as
  // "Lupo", while " Lu " is left with two letters and is refused.
  const Row rows[] = {
      {"a stance button", [&] { w->stance_button("attack")->pressed.emit(); }, R"({"type":"pet_stance","stance":"attack"})"},
      {"the marked stance again", [&] { w->stance_button("attack")->pressed.emit(); },
       R"({"type":"pet_stance","stance":"attack"})"},
      {"a mode button", [&] { w->mode_button("auto")->pressed.emit(); }, R"({"type":"pet_skill_mode","mode":"auto"})"},
      {"an unlocked card", [&] { w->skill_card(0)->gui_input.emit(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 5, 5)); },
       R"({"type":"pet_use_skill","skillId":"bite"})"},
      {"a locked card", [&] { w->skill_card(1)->gui_input.emit(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 5, 5)); },
       nullptr},
      {"an empty card", [&] { w->skill_card(2)->gui_input.emit(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 5, 5)); },
       nullptr},
      {"a rename", [&] { w->submit_rename("  Lupo "); }, R"({"type":"pet_rename","petId":"p1","name":"Lupo","itemId":""})"},
      {"a short rename", [&] { w->submit_rename(" Lu "); }, nullptr},
      {"the frame's stance button", [&] { pets->frame()->stance_button()->pressed.emit(); },
       R"({"type":"pet_stance","stance":"attack"})"},
      {"a stable place and summon", [&] {
         // Choosing a place sends nothing by itself, since the row allows a single message, the
         // summon for p3.
         pets->stable()->press_place(2);
         pets->stable()->summon_button()->pressed.emit();
       }, R"({"type":"pet_summon","petId":"p3"})"},
      {"store", [&] { pets->stable()->dismiss_button()->pressed.emit(); }, R"({"type":"pet_dismiss"})"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    net.sent.clear();
    r.act();
    if (!r.sent) {
      EXPECT_TRUE(net.sent.empty());
      continue;
    }
    ASSERT_EQ(net.sent.size(), 1u);
    // Compares the whole message, so a missing or an extra field fails the row.
    EXPECT_EQ(net.sent[0], *engine::parse_json(r.sent));
  }
  // Marks: the pressed stance at once, the mode too; the cards keep the record's mode.
  EXPECT_TRUE(w->stance_button("attack")->is_pressed());
  EXPECT_FALSE(w->stance_button("defend")->is_pressed());
  EXPECT_TRUE(w->mode_button("auto")->is_pressed());
  // No server update followed the press of auto, so the record still says manual and the card
  // keeps that look.
  EXPECT_EQ(w->skill_card(0)->get_theme_type_variation(), "SlotPanelSelected");
}

TEST_F(PetControllerTest, EmptyListHidesTheFrameAndTheStableOpensFromTheEmptyState) {
  feed(THREE);
  feed(R"({"type":"pet_list","pets":[{"id":"p3"}],"activePetId":"gone"})");
  EXPECT_FALSE(pets->frame()->is_visible());
  // Losing the active pet is announced as well, with an empty id. The list still holds p3, but
  // "gone" names none of its pets.
  EXPECT_EQ(changed.back(), "");
  pets->toggle_smart();
  frames(0.3);
  // There are pets but none is active, so the toggle leads to the stable and not to the pet
  // window.
  EXPECT_TRUE(pets->stable()->is_open());
  pets->toggle_stable();
  frames(0.3);
  pets->window()->open();
  frames(0.3);
  // The button sits in the empty state, which is in use because no pet is active. It has to close
  // this window and open the stable in one press.
  pets->window()->get_node<engine::Button>("Margin/VBox/Body/EmptyState/EmptyCard/VBox/OpenStableButton")->pressed.emit();
  frames(0.3);
  EXPECT_FALSE(pets->window()->is_open());
  EXPECT_TRUE(pets->stable()->is_open());
}

TEST_F(PetControllerTest, CaptureRunsTheWheelAndBannersRestart) {
  // The bag reaches the controller through the session's inventory signal, and no test hands it
  // over directly.
  auth->inventory_updated.emit(*engine::parse_json(R"([{"id":"t1","templateId":"tame_forest_wolf"}])"));
  pets->request_capture("");
  EXPECT_EQ(lines.back(), "Marque um animal para capturar.");
  pets->set_capture_target(Dict{{"monsterId", "m9"}, {"speciesId", "forest_wolf"}});
  net.sent.clear();
  pets->request_capture("");
  ASSERT_EQ(net.sent.size(), 1u);
  // The item was found from the species: tame_forest_wolf is t1. The target's id goes out
  // unchanged.
  EXPECT_EQ(net.sent[0], *engine::parse_json(R"({"type":"pet_capture_attempt","monsterId":"m9","itemId":"t1","name":""})"));
  TameWheel* wheel = pets->tame_roulette();
  // The wheel appears with the attempt, before the server has answered.
  EXPECT_TRUE(wheel->is_visible());
  frames(0.5);
  // The zone message arrives in mid-spin and starts a new one, and the result then interrupts that
  // spin too. The wheel must still land on an even wedge, which means success.
  feed(R"({"type":"pet_capture_zone"})");
  frames(0.5);
  feed(R"({"type":"pet_capture_result","success":true,"pet":{"name":"Lobinho"}})");
  // The new pet is not taken from the result; the controller asks for the list again.
  EXPECT_EQ(sent_types().back(), "pet_list_request");
  frames(TameWheelModel::SPIN_SEC + 0.1);
  EXPECT_EQ(TameWheelModel::wedge_at_pointer(wheel->model().angle()) % 2, 0);
  EXPECT_TRUE(wheel->model().text_shown());
  frames(TameWheelModel::HOLD_SEC + 0.1);
  EXPECT_FALSE(wheel->is_visible());

  // A banner fades in, holds and goes; a second one starts over from 0.
  feed(THREE);
  // The list had to come first, because the banner looks up the name of p1 there. 150000 ms is 2.5
  // minutes and is cut to 2.
  feed(R"({"type":"pet_fainted","petId":"p1","remainingMs":150000})");
  engine::Label* banner = pets->banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->get_text(), "Rex desmaiou. Volta em 2 min.");
  EXPECT_EQ(lines.back(), "Rex desmaiou. Volta em 2 min.");
  // A fainted pet's frame is drawn at half opacity.
  EXPECT_FLOAT_EQ(pets->frame()->get_modulate().a, 0.5f);
  frames(1.0);
  EXPECT_FLOAT_EQ(banner->get_modulate().a, 1.0f);
  feed(R"({"type":"pet_recalled","reason":"owner_dead"})");
  frames(0.1);
  // The banner is back at the middle of its 0.2 s fade in. Had it not started over, it would be
  // 1.1 s old and fully opaque.
  EXPECT_NEAR(banner->get_modulate().a, 0.5f, 0.1f);
  frames(4.5);
  // At about 4.6 s the banner is in its fade out, roughly a third visible. The next 0.3 s pass its
  // end at 4.8 s.
  EXPECT_GT(banner->get_modulate().a, 0.0f);
  frames(0.3);
  EXPECT_FLOAT_EQ(banner->get_modulate().a, 0.0f);
}

TEST_F(PetControllerTest, StrikeKeysEscapeAndTouch) {
  CaptureStrike* s = pets->capture_minigame();
  std::vector<std::string> struck;
  // Takes the place of the real sending, so strikes land in this list and not in the recorded
  // network messages.
  s->send = [&](const std::string& id) { struck.push_back(id); };
  // Returns whether the strike consumed the key. An unconsumed key stays available to the rest of
  // the game.
  auto key = [&](int code) {
    engine::InputEvent e = engine::InputEvent::key(code, true);
    s->_unhandled_key_input(e);
    return e.handled;
  };
  EXPECT_FALSE(key('f'));  // nothing open
  s->start(Dict{{"sessionId", "s1"}, {"periodMs", 1000}});
  EXPECT_TRUE(s->is_visible());
  EXPECT_TRUE(key('f'));
  EXPECT_TRUE(key('e'));  // pending: consumed, nothing sent
  EXPECT_EQ(struck, std::vector<std::string>{"s1"});
  s->finish(Dict{{"success", true}, {"minigame", "perfect"}, {"chance", 0.4}});
  EXPECT_EQ(s->model().result_text(), "Perfeito!  Capturou!  (40%)");
  // The result line lasts 1.8 s, so the display is gone after 2 s.
  frames(2.0);
  EXPECT_FALSE(s->is_visible());
  s->start(Dict{{"sessionId", "s2"}});
  EXPECT_TRUE(key(27));  // Escape
  EXPECT_FALSE(s->is_visible());
  // Escape is consumed but counts as no strike, so s2 never appears among the sent ids.
  EXPECT_EQ(struck.size(), 1u);
  s->start(Dict{{"sessionId", "s3"}});
  engine::InputEvent left = engine::InputEvent::touch(0, true, 200, 300);
  s->_input(left);
  engine::InputEvent right = engine::InputEvent::touch(0, true, 1000, 300);
  s->_input(right);
  EXPECT_FALSE(right.handled);
  // Both touches fall into one session, which allows one strike, so s3 is listed once. The right
  // touch is left unhandled and can still reach other controls.
  EXPECT_EQ(struck, (std::vector<std::string>{"s1", "s3"}));
}

}  // namespace
}  // namespace client
