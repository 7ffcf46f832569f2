#pragma once
// Replays the stand-alone level-up effect at the centre of the visible area
// every few seconds with a rising level, so it can be watched and tuned on
// its own.
#include <string>

#include "engine/render/node_2d.h"

namespace client::dev {

inline constexpr const char* LEVEL_UP_TEST_SCENE = "scripts/effects/level_up_test";

namespace level_up_scene {
inline constexpr double PERIOD_S = 2.5;
inline constexpr int MAX_LEVEL = 99;
// The level after `level`: 1 after 0 and after 99.
int next_level(int level);
std::string trigger_line(int level);
}  // namespace level_up_scene

class LevelUpTest : public engine::Node2D {
 public:
  LevelUpTest();
  std::string_view get_class() const override { return "LevelUpTest"; }
  void _enter_tree() override;
  void _process(double delta) override;

  int level() const { return _level; }
  int triggers() const { return _triggers; }

 private:
  void _trigger();
  bool _started = false;
  double _counter = 0;
  int _level = 0;
  int _triggers = 0;
};

}  // namespace client::dev
