// The skill effect preview's stations view: each capital workbench in turn,
// then the crafting window.
#include <gtest/gtest.h>

#include "client/dev/vfx/skill_capture_modes.h"
#include "client/world/places/craft_stations.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/offscreen_shot.h"
#include "skill_preview_fixture.h"

namespace client::dev::test {
namespace {

// Runs the view to its end against a small services.json written for the test. The stations'
// positions are sampled during the run, and the saved screenshots and the printed lines are
// checked once it stops.
TEST_F(SkillPreviewScreen, TheStationsViewUsesEachCapitalWorkbenchThenOpensTheCraftingWindow) {
  // Two capital forges (the later one is taken), a village altar (not the
  // capital's, so no enchanting round) and an alembic.
  ASSERT_TRUE(tmp.put("data/world/services.json", R"({"stations": {
    "capital": [
      {"id": "capital_forja_velha", "craft": "ferraria", "name": "Forja Velha", "sprite": "anvil",
       "x": 0, "y": 0, "w": 2, "h": 2, "use": [1, 2]},
      {"id": "capital_forja", "craft": "ferraria", "name": "Forja", "sprite": "anvil",
       "x": 10, "y": 4, "w": 2, "h": 2, "use": [11, 6]},
      {"id": "capital_alquimia", "craft": "alquimia", "name": "Mesa de Alquimia", "sprite": "alembic",
       "x": 20, "y": 0, "w": 2, "h": 2, "use": [21, 2]}],
    "vila": [
      {"id": "vila_altar", "craft": "encantamento", "name": "Altar", "sprite": "altar",
       "x": 30, "y": 0, "w": 2, "h": 2, "use": [31, 2]}]}})"));
  ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
  const std::string dir = tmp.file("stations");
  testing::internal::CaptureStdout();
  SkillVfxPreview* p = show({"--stationsview=" + dir});
  // Where the stations stand while each craft is shown.
  std::vector<engine::Vector2> placed;
  CraftStations* stations = nullptr;
  // At most 30 s of simulated time, about 600 frames of 0.05 s, so a view that never ends cannot
  // hang the test.
  for (double t = 0; t < 30 && !code; t += 0.05) {
    screen->frames(1, 0.05);
    if (!stations) stations = dynamic_cast<CraftStations*>(p->get_node_or_null("CraftStations"));
    // Keeps a position only when it differs from the last one kept, so standing still for many
    // frames gives one entry.
    if (stations && (placed.empty() || placed.back() != stations->get_position())) placed.push_back(stations->get_position());
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  // Three shots for each craft and one of the window. No encantamento file may appear, because the
  // altar belongs to vila.
  EXPECT_EQ(engine::files::list_files(dir),
            (std::vector<std::string>{"alquimia_0_perto.png", "alquimia_1_uso.png", "alquimia_2_levelup.png",
                                      "ferraria_0_perto.png", "ferraria_1_uso.png", "ferraria_2_levelup.png",
                                      "janela_alquimia.png"}));
  EXPECT_NE(out.find("janela visivel: true craft: alquimia\nPREVIEW_DONE stationsview\n"), std::string::npos) << out;
  ASSERT_NE(stations, nullptr);
  auto use_of = [&](const std::string& id) {
    for (const CraftStations::Record& r : stations->stations())
      if (r.def.id == id) return r.use;
    // ASSERT_* needs a function that returns void, so an unknown id is reported with ADD_FAILURE
    // and a zero vector is returned.
    ADD_FAILURE() << id;
    return engine::Vector2{};
  };
  // The whole node moves so that its position plus the use point equals this spot: a use point of
  // (100, 50) would put the node at (-70, -56).
  const engine::Vector2 at{30, -6};
  EXPECT_EQ(placed, (std::vector<engine::Vector2>{{0, 0}, at - use_of("capital_forja"), at - use_of("capital_alquimia")}))
      << "the stations first stand at the origin, then each shown craft's use point is beside the hero";
  auto image = [&](const std::string& name) {
    auto bytes = engine::files::read_all(dir + "/" + name);
    return bytes ? engine::Image::decode(*bytes, name) : std::nullopt;
  };
  const auto near = image("ferraria_0_perto.png"), level = image("ferraria_2_levelup.png"),
             window = image("janela_alquimia.png");
  // A missing or undecodable file leaves its optional empty, so the test must stop here before the
  // images are dereferenced below.
  ASSERT_TRUE(near && level && window);
  // The craft's level line rises over the hero (screen 520, 360), not over
  // where the stations were first laid out.
  const engine::Rect2i over_hero{380, 120, 280, 70};
  EXPECT_FALSE(engine::test::shows_text(*near, over_hero));
  EXPECT_TRUE(engine::test::shows_text(*level, over_hero)) << "Ferraria Nv 12!";
  EXPECT_NE(engine::test::dominant_colour(*window, {400, 400, 480, 150}),
            engine::test::dominant_colour(*near, {400, 400, 480, 150}))
      << "the crafting window covers the stage";
  // Copies the shots out of the temporary folder under a common prefix; one that cannot be read is
  // skipped.
  for (const std::string name : {"ferraria_0_perto.png", "ferraria_1_uso.png", "ferraria_2_levelup.png", "janela_alquimia.png"})
    if (auto bytes = engine::files::read_all(dir + "/" + name))
      engine::files::write_atomic(engine::test::OffscreenShot::output_dir() + "/capture_stations_" + name, *bytes);
}

}  // namespace
}  // namespace client::dev::test
