// Pictures of the pet displays over the shipped interface kit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/session/auth_manager.h"
#include "client/windows/pets/capture_prompt.h"
#include "client/windows/pets/capture_strike.h"
#include "client/windows/pets/pet_controller.h"
#include "client/windows/pets/pet_frame.h"
#include "client/windows/pets/pet_stable_window.h"
#include "client/windows/pets/pet_window.h"
#include "client/windows/pets/tame_wheel.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

// Seven is the number of places; the list has four pets, so three places stay empty. The order
// matters: Rex is active at place 0 and the fainted Bolt is at place 1.
const char* SEVEN = R"({"type":"pet_list","maxPets":7,"activePetId":"p1","pets":[
  {"id":"p1","name":"Rex","speciesId":"grey_wolf","speciesName":"Lobo Cinzento","level":5,"hp":40,"maxHp":80,
   "sp":18,"maxSp":30,"xp":120,"xpToNext":300,"hunger":72,"loyalty":55,"stance":"defend","skillMode":"manual",
   "skills":[{"id":"bite","name":"Mordida","sp":12,"cooldownMs":8000},
             {"id":"howl","name":"Uivo Feroz","unlocked":false,"unlockLevel":10}]},
  {"id":"p2","name":"Bolt","level":3,"fainted":true,"faintedSecs":272},
  {"id":"p3","name":"Mel","level":2},
  {"id":"p4","name":"Garra Longa de Prata","level":9}]})";

// A test calls make() first, then feeds server messages, lets frames run and takes its picture.
// Windows are placed by hand before the shot so that the layout is the same on each run.
class PetScreens : public test::WindowTest {
 protected:
  PetScreens()
      : WindowTest({.viewport = {}, .shipped_data = true, .references = "tests/client/windows/pets/references/"}) {}
  engine::LogCapture logs;
  // A fixed seed, so that random draws repeat from run to run.
  engine::RngOverride rng{5};
  // Not owned: the tree's root holds the controller. Null until make() has run.
  PetController* pets = nullptr;
  int w = 1280, h = 720;

  void make(int width, int height) {
    w = width;
    h = height;
    scale_to(w, h);
    auto* layer = tree.get_root()->add_child<engine::CanvasLayer>("WindowLayer");
    auto p = std::make_unique<PetController>();
    // The layer is set before the controller joins the tree, so it is already there when the
    // controller starts up.
    p->set_layer(layer);
    pets = tree.get_root()->add_child(std::move(p));
    frames(0.05);
  }
  // Runs whole frames at 60 per second, rounded to the nearest: 0.5 s gives 30 and 0.05 s gives 3.
  void frames(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
      // The clock and the tree are advanced together, so code that reads the time and code that
      // adds up frame steps stay in line.
      clock.advance_usec(16'667);
      tree.step(1.0 / 60);
    }
  }
  // Uses the window's current size, so call it after frames have laid the window out. Rounding
  // keeps it on whole pixels; the tests run a few more frames before the shot.
  void centre(DraggableWindow* win) {
    win->set_position({std::round((float(w) - win->get_size().x) / 2), 60});
  }
  void shot(const char* file) { WindowTest::shot(file, w, h); }
};

TEST_F(PetScreens, PetWindowInManualModeWithALockedSkill) {
  make(1280, 720);
  feed(SEVEN);
  pets->window()->open();
  frames(0.5);
  centre(pets->window());
  pets->frame()->set_position({16, 200});
  frames(0.1);
  // Confirms that skillMode from the fed list reached the buttons before the picture is taken.
  EXPECT_TRUE(pets->window()->mode_button("manual")->is_pressed());
  shot("pet_window_1280x720.png");
}

TEST_F(PetScreens, EmptyState) {
  make(1280, 720);
  // No list has been fed, so the toggle brings up the pet window without a pet.
  pets->toggle_smart();
  frames(0.5);
  centre(pets->window());
  frames(0.1);
  shot("pet_empty_1280x720.png");
}

TEST_F(PetScreens, StableWithSevenPlacesAndAFaintedPetChosen) {
  make(1280, 720);
  feed(SEVEN);
  pets->stable()->open();
  // Place 1 is Bolt, whose 272 seconds give the 4:32 checked below.
  pets->stable()->press_place(1);
  pets->frame()->set_position({16, 200});
  frames(0.5);
  centre(pets->stable());
  frames(0.1);
  EXPECT_EQ(pets->stable()->status()->get_text(), "Desmaiado: volta em 4:32");
  shot("stable_1280x720.png");
}

TEST_F(PetScreens, FrameAndBanner) {
  make(1280, 720);
  feed(SEVEN);
  pets->frame()->set_position({16, 200});
  feed(R"({"type":"pet_recalled","reason":"owner_dead"})");
  frames(1.0);
  // The stance icon fills its button rather than a 9 px speck in it.
  const engine::Rect2 icon = pets->frame()->stance_button()->get_icon_rect();
  EXPECT_GE(icon.size.y, 16) << "the stance icon reads as an icon";
  shot("pet_frame_banner_1280x720.png");
}

TEST_F(PetScreens, TamingWheelStopsOnGreen) {
  make(1280, 720);
  // The tame item has to be in the inventory before the capture is requested, and its templateId
  // ends in the species of the target set next.
  auth->inventory_updated.emit(*engine::parse_json(R"([{"id":"t1","templateId":"tame_grey_wolf"}])"));
  pets->set_capture_target(Dict{{"monsterId", "m1"}, {"speciesId", "grey_wolf"}});
  pets->request_capture("");
  frames(0.4);
  // Answers for the same monster id as the target, before the result arrives.
  feed(R"({"type":"pet_capture_zone","monsterId":"m1"})");
  frames(0.4);
  feed(R"({"type":"pet_capture_result","success":true,"pet":{"name":"Lobinho"}})");
  // Waits out the whole spin and a little more, so that the angle is final and the text is up.
  frames(TameWheelModel::SPIN_SEC + 0.2);
  // Green wedges have even indexes, so a successful capture must stop on one of them.
  EXPECT_EQ(TameWheelModel::wedge_at_pointer(pets->tame_roulette()->model().angle()) % 2, 0);
  EXPECT_TRUE(pets->tame_roulette()->model().text_shown());
  shot("tame_wheel_success_1280x720.png");
}

TEST_F(PetScreens, CapturePromptAndStrikeOfThePreview) {
  make(1280, 720);
  pets->prompt()->show_target(Dict{{"name", "Lobo Cinzento"}, {"level", 4}, {"chance", 0.42}, {"hpPct", 0.3},
                                   {"itemName", "Coleira de Lobo"}});
  pets->prompt()->set_position({(1280 - PetDisplays::CAPTURE_WIDTH) / 2, 720 - 160});
  // An empty function takes the place of the sender, so the strike can run without a connection.
  pets->capture_minigame()->send = [](const std::string&) {};
  pets->capture_minigame()->start(Dict{{"sessionId", "s1"}, {"periodMs", 1900}, {"center", 0.6}, {"width", 0.2}});
  // Half a second is about a quarter of the 1900 ms period, which fixes the moment the picture
  // shows.
  frames(0.5);
  shot("capture_preview_1280x720.png");
}

}  // namespace
}  // namespace client
