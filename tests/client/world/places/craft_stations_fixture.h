#pragma once
// The crafting workbenches' ground: the village with a services file of
// workbenches outdoors and on interior floors, guild halls with posts and
// paving, their images, and every station effect recorded.
#include <string>
#include <vector>

#include "client/world/places/craft_stations.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "tests/client/world/places/village_fixture.h"

namespace client::test {

class CraftStationsTest : public VillagePlacesTest {
 protected:
  // Out of line: the village's files and images are written by one unit.
  CraftStationsTest();
  ~CraftStationsTest() override;
  void SetUp() override;
  CraftStations* enter();
  void press(engine::InputEvent e);
  engine::Node* held(const std::string& name);

  struct RecordingFx : EffectSprites {
    void play_sprite_at(const std::string& name, Vector2 pos, float scale, engine::Color, int z,
                        bool additive) override;
    struct Call {
      std::string name;
      Vector2 pos;
      float scale;
      int z;
      bool additive;
    };
    std::vector<Call> calls;
  } fx;
  engine::services::Scoped<EffectSprites> fx_guard{&fx};
  engine::FakeClock clock;
  engine::ClockOverride clock_guard{clock};
  CraftStations* stations = nullptr;
  bool consumed = false;
};

}  // namespace client::test
