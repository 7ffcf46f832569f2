// The progress screens stand at the paths the presenters' screen table
// names for "skills", "map" and "bestiary", and each builds and waits
// safely when the run has no router to give it a presenter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_screen.h"
#include "client/ui/mobile/screens/progress/habilidades/skills_screen.h"
#include "client/ui/mobile/screens/progress/mapa/mapa_canvas.h"
#include "client/ui/mobile/screens/progress/mapa/map_screen.h"
#include "client/ui/mobile/screens/progress/register_progress_screens.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace client {
namespace {

// Scans the presenters' table and compares ids as std::string, by content rather than by pointer.
// An unknown id gives an empty path, which make then checks against the registry like any other.
std::string path_of(const char* id) {
  for (const auto& s : ActionsPresenter::SCREENS)
    if (std::string(s.id) == id) return s.script;
  return "";
}

TEST(RegisterProgressScreens, EachIdsPathMakesItsScreenAndAMissingRouterSendsNothing) {
  // The deferred queue outlives a single test, so calls left by an earlier one must not run
  // against this tree.
  engine::clear_deferred();
  engine::FakeClock clock{1'000'000'000};
  engine::ClockOverride guard{clock};
  engine::LogCapture log;
  engine::SceneRegistry registry;
  register_progress_screens(registry);
  engine::SceneTree tree;
  engine::Gui::of(tree).set_viewport_size({844, 390});
  auto* root = tree.get_root()->add_child<engine::Control>("Root");
  root->set_size({844, 390});

  auto make = [&](const char* id) -> MScreen* {
    const std::string path = path_of(id);
    EXPECT_TRUE(registry.has(path)) << id << " " << path;
    std::unique_ptr<engine::Node> node = registry.create(path);
    auto* screen = dynamic_cast<MScreen*>(node.get());
    EXPECT_NE(screen, nullptr) << id;
    if (!screen) return nullptr;
    // Ownership moves only after the cast succeeded; on the early return above, node still deletes
    // what was created. From here the tree owns the screen and the returned pointer is just a view
    // of it.
    node.release();
    root->add_child(std::unique_ptr<MScreen>(screen));
    screen->open_with(engine::Dict::object());
    tree.step(1.0 / 60);
    return screen;
  };
  auto* skills = dynamic_cast<SkillsScreen*>(make("skills"));
  ASSERT_NE(skills, nullptr);
  EXPECT_EQ(skills->list_state().kind(), MState::Kind::LOADING);
  auto* map = dynamic_cast<MapScreen*>(make("map"));
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->canvas().has_map());  // the background colour only
  EXPECT_EQ(map->canvas().view().centre(), engine::Vector2(1028, 1028));
  auto* bestiary = dynamic_cast<BestiaryScreen*>(make("bestiary"));
  ASSERT_NE(bestiary, nullptr);
  ASSERT_NE(bestiary->list_state(), nullptr);
  EXPECT_EQ(bestiary->list_state()->kind(), MState::Kind::LOADING);
  // No reply ever comes, so the list is still loading. The fake clock jumps 8 seconds while the
  // next step passes only a sixtieth, so the change to ERROR follows the clock, not the summed
  // step times.
  clock.advance_sec(8.0);
  tree.step(1.0 / 60);
  ASSERT_NE(bestiary->list_state(), nullptr);
  EXPECT_EQ(bestiary->list_state()->kind(), MState::Kind::ERROR);
  // Frees all three screens while the fake clock and registry still exist; skills, map and
  // bestiary dangle afterwards. The queue is cleared last, so calls queued during teardown are
  // dropped too.
  tree.get_root()->free_children();
  engine::clear_deferred();
}

}  // namespace
}  // namespace client
